#pragma once

#include "AutoBrightnessTypes.h"
#include "DAPITypes.h"
#include "PortInfoEntity.h"
#include "RCMonitorInfo.h"
#include "dapi_export.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QUuid>

#include <string>

class VDLConnection;

namespace VDL {
namespace SCItem {
class VDLAbstractSCItem;
}
} // namespace VDL

// The device-control calls. Calls that talk to a card address the card in use (the current item
// of the sender-card item manager) and end with a synchronous flag and a time-out in milliseconds;
// a card that does not answer makes them return ER_Timeout at once. A Read operation asks the card
// and keeps the answer, the Get operation of the same name returns the kept answer without asking
// (a failed read keeps the previous answer and returns an empty array or list itself), and a Write
// operation sends. Replies of classic cards that pages show are also posted as reply packages to
// the receivers registered with VDLPackageDispatcher; cards on the message bus (isZBUS) post none.
namespace DAPI {

// Detection and the cards in use.
DAPI_EXPORT EResult StartDetectServer(quint16 intervalMs, quint16 timeoutMs, quint16 retries);
DAPI_EXPORT EResult StoptDetectServer();
DAPI_EXPORT EResult QuitDetectServer();
// Pause and resume the background check of the card in use; pairs nest.
DAPI_EXPORT EResult StopCurrentUsingItemDetectServer(bool sync, int timeoutMs);
DAPI_EXPORT EResult StartCurrentUsingItemDetectServer(bool sync, int timeoutMs);
DAPI_EXPORT EResult QuitDetectCoolingTime(const QUuid &internalUuid);
DAPI_EXPORT QList<VDL::SCItem::VDLAbstractSCItem *> GetAllItemList();
DAPI_EXPORT QList<VDL::SCItem::VDLAbstractSCItem *> GetUsingItemList();
DAPI_EXPORT VDL::SCItem::VDLAbstractSCItem *GetCurrentUsingItem();
DAPI_EXPORT VDL::SCItem::VDLAbstractSCItem *GetItemByInternalUuid(const QUuid &internalUuid);
DAPI_EXPORT EResult SetUsingItemByInternalUuid(const QUuid &internalUuid);
DAPI_EXPORT EResult ConnectItemByInternalUuid(const QUuid &internalUuid);
DAPI_EXPORT EResult DisconnectItemByInternalUuid(const QUuid &internalUuid);
// Opens the link to the bus card of that IP address: the next bus library calls go to it (to its
// simulated device, when the wall gives the card one). ER_NoDevice for an address of no card.
DAPI_EXPORT EResult SetRemoteIP(const QString &address);
DAPI_EXPORT EResult SetRemoteIP(const std::string &address);
// Where an echo reaches the network-attached card of that IP: its simulated device's loopback
// address, or the IP itself when that is a loopback address; empty otherwise, so that a network
// check never sends anything off this PC.
DAPI_EXPORT QString EchoAddress(const QString &ip);
// Closes the link to that bus card, also one that has gone, and no other; callable from any thread.
// ER_NotSupported for a card that is not on the bus, ER_NoDevice for an id of no card.
DAPI_EXPORT EResult ReadyExit3rd(const QUuid &internalUuid);
DAPI_EXPORT bool isZBUS();
// Shut-down: ReadyExit winds the library's threads down, CanExit answers 1 once they have ended.
DAPI_EXPORT EResult ReadyExit();
DAPI_EXPORT quint16 CanExit();
// Facts of the card in use (0, none or false without one).
DAPI_EXPORT int MaxPortCount();
DAPI_EXPORT int SubPortCount();
DAPI_EXPORT UI::EHDMIChipType SenderCardHdmiChipType();
DAPI_EXPORT bool HasAndroid();

// Brightness, 0 to 100. The last argument also stores the value in the card's flash.
DAPI_EXPORT EResult WriteBrightness(int brightness, bool sync, int timeoutMs, bool save);
DAPI_EXPORT EResult ReadBrightness(bool sync, int timeoutMs);
DAPI_EXPORT int GetBrightness();

// Registers. Receiving cards are addressed by port byte and card index; 255 addresses every port or
// every card (a read then answers with the first card that answers).
DAPI_EXPORT EResult WriteSCFPGARegister(quint32 address, const QByteArray &data, bool sync, int timeoutMs);
DAPI_EXPORT QByteArray ReadSCFPGARegister(quint32 address, quint16 length, bool sync, int timeoutMs);
DAPI_EXPORT QByteArray GetSCFPGARegister();
DAPI_EXPORT QByteArray ReadRCFPGARegister(quint8 port, quint8 card, quint32 address, quint16 length, bool sync, int timeoutMs);
DAPI_EXPORT QByteArray GetRCFPGARegister();
DAPI_EXPORT EResult WriteRCFPGARegister(quint8 port, quint8 card, quint32 address, const QByteArray &data, bool sync,
                                        int timeoutMs);
// Status records of cardCount cards from firstCard on one port (record version 1, the 64-byte
// record); a card that does not answer after retries more tries has no record.
DAPI_EXPORT QList<VDL::RC::tagRCStatusInfo> ReadRCStatusInfo(quint8 port, quint16 cardCount, quint16 firstCard,
                                                             quint8 recordVersion, quint8 retries, bool sync,
                                                             int timeoutMs);
// Status records of every card of every port.
DAPI_EXPORT QList<VDL::RC::tagRCStatusInfo> ReadRCStatusInfo(bool sync, int timeoutMs);
DAPI_EXPORT QList<VDL::RC::tagRCStatusInfo> GetRCStatusInfo();
// The records the last status read kept, by port number, each port's cards in chain order.
DAPI_EXPORT QMap<int, QList<VDL::RC::tagRCStatusInfo>> GetAllRCStatusInfo();
// Monitor records of a bus card in use: one per port that carries receiving cards, in port order,
// each with its cards in chain order (cards that do not answer are listed as not connected).
// Empty for a classic card and on failure.
DAPI_EXPORT std::vector<PortInfoEntity> ReadRCMonitorInfo3rd(bool sync, int timeoutMs);

// HDMI output windows. Save also stores the value in the card's flash.
DAPI_EXPORT EResult WriteHDIMIWindowSize(const QSize &size, UI::EHDMIChannel channel, bool sync, int timeoutMs);
DAPI_EXPORT EResult ReadHDIMIWindowSize(UI::EHDMIChannel channel, bool sync, int timeoutMs);
DAPI_EXPORT QSize GetHDIMIWindowSize();
DAPI_EXPORT EResult SaveHDIMIWindowSize(const QSize &size, UI::EHDMIChannel channel, bool sync, int timeoutMs);
DAPI_EXPORT EResult WriteHDIMIWindowPos(const QPoint &pos, UI::EHDMIChannel channel, bool sync, int timeoutMs);
DAPI_EXPORT EResult ReadHDIMIWindowPos(UI::EHDMIChannel channel, bool sync, int timeoutMs);
DAPI_EXPORT QPoint GetHDIMIWindowPos();
DAPI_EXPORT EResult SaveHDIMIWindowPos(const QPoint &pos, UI::EHDMIChannel channel, bool sync, int timeoutMs);
DAPI_EXPORT EResult WriteHDMIByPassStatus(quint8 byPass, bool sync, int timeoutMs);
DAPI_EXPORT EResult ReadHDMIByPassStatus(bool sync, int timeoutMs);
DAPI_EXPORT quint8 GetHDMIByPassStatus();

// The sender card's correction switch (calibration coefficients applied) and gap switch (seam
// coefficients applied). A read answers the one state byte, empty on failure.
DAPI_EXPORT QByteArray ReadSCCorrectionSwitch(bool sync, int timeoutMs);
DAPI_EXPORT quint8 GetSCCorrectionSwitch();
DAPI_EXPORT EResult WriteSCCorrectionSwitch(quint8 on, bool sync, int timeoutMs);
DAPI_EXPORT QByteArray ReadSCGapSwitch(bool sync, int timeoutMs);
DAPI_EXPORT quint8 GetSCGapSwitch();
DAPI_EXPORT EResult WriteSCGapSwitch(quint8 on, bool sync, int timeoutMs);

// The sender card's own switches and settings (DAPI_SenderCard.cpp). A byte read answers the one
// byte, empty on failure, and keeps it for its Get operation; a write takes the byte (non-zero = on
// for a switch). The black-screen, lock-screen and low-delay switches of a bus card are those its
// bus services keep.
DAPI_EXPORT QByteArray ReadSCScreenBlack(bool sync, int timeoutMs);
DAPI_EXPORT quint8 GetSCScreenBlack();
DAPI_EXPORT EResult WriteSCScreenBlack(quint8 on, bool sync, int timeoutMs);
DAPI_EXPORT QByteArray ReadSCScreenLock(bool sync, int timeoutMs);
DAPI_EXPORT quint8 GetSCScreenLock();
DAPI_EXPORT EResult WriteSCScreenLock(quint8 on, bool sync, int timeoutMs);
DAPI_EXPORT QByteArray ReadSCSpreadSpectrumSwitch(bool sync, int timeoutMs);
DAPI_EXPORT quint8 GetSCSpreadSpectrumSwitch();
DAPI_EXPORT EResult WriteSCSpreadSpectrumSwitch(quint8 on, bool sync, int timeoutMs);
DAPI_EXPORT QByteArray ReadSCLowDelay(bool sync, int timeoutMs);
DAPI_EXPORT quint8 GetSCLowDelay();
DAPI_EXPORT EResult WriteSCLowDelay(quint8 on, bool sync, int timeoutMs);
// The protocol of the receiving cards: 0 the 2.0 protocol, 1 the 3.x protocol ("3.0 System").
DAPI_EXPORT QByteArray ReadSCProtocolType(bool sync, int timeoutMs);
DAPI_EXPORT quint8 GetSCProtocolType();
DAPI_EXPORT EResult WriteSCProtocolType(quint8 on, bool sync, int timeoutMs);
// The switches WriteSC10BitSource and WriteSCErrorBitRateStatisticalSwitch set.
DAPI_EXPORT QByteArray ReadSC10BitSource(bool sync, int timeoutMs);
DAPI_EXPORT quint8 GetSC10BitSource();
DAPI_EXPORT QByteArray ReadSCErrorBitRateStatisticalSwitch(bool sync, int timeoutMs);
DAPI_EXPORT quint8 GetSCErrorBitRateStatisticalSwitch();
// Master of a sender-card pair: 0 when this card is the master, 1 otherwise.
DAPI_EXPORT EResult ReadSCMasterSwitch(bool sync, int timeoutMs);
DAPI_EXPORT quint8 GetSCMasterSwitch();
DAPI_EXPORT EResult WriteSCMasterSwitch(quint8 value, bool sync, int timeoutMs);
// Output resolution of the NT68400 chip: 0 3840 x 2160, 1 1920 x 1080; other values are refused
// with ER_InvalidParam.
DAPI_EXPORT QByteArray ReadSCNT68400Resolution(bool sync, int timeoutMs);
DAPI_EXPORT quint8 GetSCNT68400Resolution();
DAPI_EXPORT EResult WriteSCNT68400Resolution(quint8 value, bool sync, int timeoutMs);
// Zoom of the output picture: the switch, and the size it zooms to (each side 0 to 65535; a read
// answers 4 bytes, width and height little-endian).
DAPI_EXPORT QByteArray ReadSCZoomMode(bool sync, int timeoutMs);
DAPI_EXPORT quint8 GetSCZoomMode();
DAPI_EXPORT EResult WriteSCZoomMode(quint8 on, bool sync, int timeoutMs);
DAPI_EXPORT QByteArray ReadSCZoomSize(bool sync, int timeoutMs);
DAPI_EXPORT QSize GetSCZoomSize();
DAPI_EXPORT EResult WriteSCZoomSize(const QSize &size, bool sync, int timeoutMs);
// The built-in test pattern the card shows (a code outside UI::EPictureTestMode is refused with
// ER_InvalidParam) and the speed of the moving ones (0 to 7).
DAPI_EXPORT QByteArray ReadSCSelfTestMode(bool sync, int timeoutMs);
DAPI_EXPORT UI::EPictureTestMode GetSCSelfTestMode();
DAPI_EXPORT EResult WriteSCSelfTestMode(UI::EPictureTestMode mode, bool sync, int timeoutMs);
DAPI_EXPORT QByteArray ReadSCSelfTestModeSpeed(bool sync, int timeoutMs);
DAPI_EXPORT UI::EPictureTestModeSpeed GetSCSelfTestModeSpeed();
DAPI_EXPORT EResult WriteSCSelfTestModeSpeed(UI::EPictureTestModeSpeed speed, bool sync, int timeoutMs);
// The DC self test of a class-7 card: on, the mode (0 to 7) and three 16-bit values. The read
// fills the arguments only when it succeeds.
DAPI_EXPORT EResult WriteDCSelfTestMode(bool on, UI::EDCPictureTestMode mode, const quint16 (&values)[3], bool sync,
                                        int timeoutMs);
DAPI_EXPORT EResult ReadDCSelfTestMode(bool &on, UI::EDCPictureTestMode &mode, quint16 (&values)[3], bool sync,
                                       int timeoutMs);

// Output timing of the HDMI chip: the 24-byte record (little-endian: clock u32, then width, height,
// refresh in 0.1 Hz, h sync, h front, h back, v sync, v front, v back as u16, then the two sync
// polarities as bytes). After a write the card answers with a 25-byte total record: the record it
// now uses, then a byte that is non-zero when the written timing equalled the one it had.
DAPI_EXPORT EResult ReadHDIMIAdvanceScreenPara(bool sync, int timeoutMs);
DAPI_EXPORT QByteArray GetHDIMIAdvanceScreenPara();
DAPI_EXPORT EResult WriteHDIMIAdvanceScreenPara(const QByteArray &record, bool sync, int timeoutMs);
DAPI_EXPORT QByteArray GetHDMIAdvanceScreenParaTotal();
// EDID image (256 bytes) of an HDMI input channel; classic cards present channel 1. Empty on
// failure.
DAPI_EXPORT QByteArray GetEDIDData(int channel);
// Writes the whole image of a channel (length 256), or one 16-byte piece (index 0-15) of the
// channel 1 image (length 16).
DAPI_EXPORT quint16 writeHDMIEDID(int channelOrPiece, const QByteArray &data, int length);
// One 16-byte piece (index 0-15) of the channel 1 image, through the factory-test command.
DAPI_EXPORT EResult writeFacTest_UpdateEDID(quint8 piece, const QByteArray &data, int length, bool sync, int timeoutMs);
// One byte of the channel 1 image.
DAPI_EXPORT EResult writeEDIDStr(quint8 address, quint8 value, bool sync, int timeoutMs);

// Video inputs and loaded area of the HDMI chip (DAPI_HdmiInput.cpp). The source list is the card
// in use's, without traffic (empty without one). The display area is the picture size the card
// loads: empty until read; a write of a side outside 1..65535 is refused with ER_InvalidParam.
DAPI_EXPORT QList<UI::tagHdmiSourceInfo> SourceList();
DAPI_EXPORT EResult ReadHDIMIDisplayArea(UI::EHDMIChannel channel, bool sync, int timeoutMs);
DAPI_EXPORT QSize GetHDIMIDisplayArea();
DAPI_EXPORT EResult WriteHDIMIDisplayArea(const QSize &size, UI::EHDMIChannel channel, bool sync, int timeoutMs);

// Split screen, picture and outputs of the HDMI chip (DAPI_HdmiSplit.cpp). Values outside their
// enumeration, a window outside 1..4 and an audio window outside 0..3 are refused with
// ER_InvalidParam; a card without an HDMI chip answers ER_NotSupported.
DAPI_EXPORT EResult ReadHDMIMultiScreenMode(bool sync, int timeoutMs);
DAPI_EXPORT UI::EMultiScreenMode GetHDMIMultiScreenMode();
DAPI_EXPORT EResult WriteHDMIMultiScreenMode(UI::EMultiScreenMode mode, bool sync, int timeoutMs);
// The input source of each split window, window 1 first (one byte each, UI::EInputSource).
DAPI_EXPORT EResult ReadHDMIMultiScreenInputSource(UI::EHDMIChannel channel, bool sync, int timeoutMs);
DAPI_EXPORT QByteArray GetHDMIMultiScreenInputSource(UI::EHDMIChannel channel);
DAPI_EXPORT EResult WriteHDMIMultiScreenInputSource(UI::EInputSource source, quint8 window, bool sync, int timeoutMs);
DAPI_EXPORT EResult ReadHDMIImageRatio(bool sync, int timeoutMs);
DAPI_EXPORT UI::EImageRatio GetHDMIImageRatio();
DAPI_EXPORT EResult WriteHDMIImageRatio(UI::EImageRatio ratio, bool sync, int timeoutMs);
// The split window whose audio plays, 0 for window 1 to 3 for window 4.
DAPI_EXPORT EResult ReadHDIMIAudioSrc(UI::EHDMIChannel channel, bool sync, int timeoutMs);
DAPI_EXPORT quint8 GetHDIMIAudioSrc();
DAPI_EXPORT EResult WriteHDIMIAudioSrc(quint8 window, UI::EHDMIChannel channel, bool sync, int timeoutMs);
// What the outputs carry, in the order HDMI Out 2, HDMI Out 1, DP Out (one byte each,
// UI::EOutputSource).
DAPI_EXPORT EResult ReadHDMIOutputSource(UI::EHDMIChannel channel, bool sync, int timeoutMs);
DAPI_EXPORT QByteArray GetHDMIOutputSource();
DAPI_EXPORT EResult WriteHDMIOutputSource(UI::EOutputSource hdmiOut2, UI::EOutputSource hdmiOut1, UI::EOutputSource dpOut,
                                          UI::EHDMIChannel channel, bool sync, int timeoutMs);
// Bit n-1 set: split window n is shown in a custom layout.
DAPI_EXPORT EResult ReadHDIMIWindowShowStatus(UI::EHDMIChannel channel, bool sync, int timeoutMs);
DAPI_EXPORT quint8 GetHDIMIWindowShowStatus();
// Whether the card takes output timings from the PC: byte 0 non-zero when it does, bytes 1-4 its
// highest pixel clock in Hz (little-endian). Empty before the first successful read.
DAPI_EXPORT EResult ReadHDMIScreenParaSupportStatus(bool sync, int timeoutMs);
DAPI_EXPORT QByteArray GetHDMIScreenParaSupportStatus();
// Returns the display area, layout, sources, ratio, audio, outputs and user mode to the card's
// factory values.
DAPI_EXPORT EResult ResetHDMISetting(bool sync, int timeoutMs);
// The stored user mode the card plays: 0 none, 65535 a layout that is not stored.
DAPI_EXPORT EResult SetHDMIUserMode(quint16 id, bool sync, int timeoutMs);

// Stored user modes of the HDMI chip (DAPI_HdmiSplit.cpp): split-screen layouts of up to four
// windows that the card keeps under an id (1-255), at most four of them. The Get operations answer
// from the last successful list read: a count, the ids in index order, and per id its name bytes
// (empty for an unknown id), its windows ([x, y, width, height, source id, window number]; a card
// may answer fewer values) and its audio window; unknown ids and indexes answer 0 or empty.
DAPI_EXPORT EResult ReadHDMIAllUserModeList(bool sync, int timeoutMs);
// The list in one block: count, in-use id (u16 little-endian), then per mode its id, audio
// window, window count and windows (six u16 each, missing values 0), name length and name.
DAPI_EXPORT QByteArray GetHDMIAllUserModeList();
DAPI_EXPORT quint8 GetAllUserModeListCount();
DAPI_EXPORT quint8 GetUserModeID(int index);
DAPI_EXPORT QByteArray GetUserModeUserName(quint16 id);
DAPI_EXPORT quint16 GetUserModeInuseID();
DAPI_EXPORT quint16 GetUserModemScreenCount(quint16 id);
DAPI_EXPORT QList<quint16> GetUserModemScreenInfo(quint16 id, int index);
DAPI_EXPORT quint8 GetUserModevolume(quint16 id);
// Stores a layout record (little-endian: i16 id, -1 for a new mode; u8 audio window; u16 window
// count n; n entries of x, y, width, height as u16, source id and window number as u8; u16 name
// length; the name bytes). A malformed record or a fifth mode is refused with ER_InvalidParam.
DAPI_EXPORT EResult SaveHDMIUserMode(const QByteArray &record, bool sync, int timeoutMs);
// An id the card does not store is refused with ER_InvalidParam.
DAPI_EXPORT EResult DelHDMIUserMode(quint16 id, bool sync, int timeoutMs);
// Reads the position and size of split window 1-4 for GetHDIMIWindowPos and GetHDIMIWindowSize
// (a window never placed answers an empty size).
DAPI_EXPORT EResult ReadAllHDMIAdvanceData_PIP(UI::EHDMIChannel channel, quint8 window, bool sync, int timeoutMs);
// A custom layout in one call: the layout code, the four window sources (window 1 first), the
// shown windows (bit n-1 for window n), the audio window and window 1's place. Its window list
// (four rectangles in window order) follows with WriteUserModeWindowInfo; a rectangle of empty
// size leaves that window where it is.
DAPI_EXPORT EResult WriteUserModeInfo(quint8 mode, const QByteArray &sources, quint8 showBits, quint8 audio, const QPoint &pos,
                                      const QSize &size, UI::EHDMIChannel channel, bool sync, int timeoutMs);
DAPI_EXPORT EResult WriteUserModeWindowInfo(const QList<QRect> &windows, UI::EHDMIChannel channel, bool sync, int timeoutMs);
DAPI_EXPORT EResult WriteHDIMIWindowShowStatus(quint8 showBits, UI::EHDMIChannel channel, bool sync, int timeoutMs);
// The four window sources at once, window 1 first.
DAPI_EXPORT EResult WriteHDMIMultiScreenInputSourceList(const QByteArray &sources, bool sync, int timeoutMs);

// The wiring of the card in use. The object belongs to the library: null until the first
// successful read of the wall, then the same object, refreshed by every read (also after the wall
// has been replaced and read again).
DAPI_EXPORT VDLConnection *GetConnection();
DAPI_EXPORT EResult ReadConnection(bool sync, int timeoutMs);
// Sends a wiring to the card in use. Once the card has it, the library's object (GetConnection)
// holds the same wiring; a null connection is refused with ER_InvalidParam and changes nothing.
DAPI_EXPORT EResult WriteConnection(VDLConnection *connection, bool sync, int timeoutMs);
// The smallest bandwidth the card in use gives each port, or every card in use with allSenders
// (DAPI_Bandwidth.cpp).
DAPI_EXPORT EResult setMinPortBandwidth(quint16 width, bool allSenders);

// Calibration coefficients of the receiving cards: save to flash, erase, reload from flash; the
// LowGray forms act on the low-gray coefficients.
DAPI_EXPORT EResult WriteCalibrationDataSave(quint8 port, quint8 card, bool sync, int timeoutMs);
DAPI_EXPORT EResult WriteCalibrationDataErase(quint8 port, quint8 card, bool sync, int timeoutMs);
DAPI_EXPORT EResult WriteCalibrationDataReload(quint8 port, quint8 card, bool sync, int timeoutMs);
DAPI_EXPORT EResult WriteLowGrayCalibrationDataSave(quint8 port, quint8 card, bool sync, int timeoutMs);
DAPI_EXPORT EResult WriteLowGrayCalibrationDataErase(quint8 port, quint8 card, bool sync, int timeoutMs);
DAPI_EXPORT EResult WriteLowGrayCalibrationDataReload(quint8 port, quint8 card, bool sync, int timeoutMs);
// Seam coefficients of cards that keep gap data of their own (register 147): save to flash, reload.
DAPI_EXPORT EResult WriteGapDataSave(quint8 port, quint8 card, bool sync, int timeoutMs);
DAPI_EXPORT EResult WriteGapDataReload(quint8 port, quint8 card, bool sync, int timeoutMs);
// Empties the fine-grayscale gray table of the receiving cards, in use and kept.
DAPI_EXPORT EResult WriteGaryDataAutoErase(quint8 port, quint8 card, bool sync, int timeoutMs);

// Upgrades. UpgradeFile starts a transfer on the library's own thread and returns 1 at once (with
// the synchronous flag it waits up to the time-out for the end); it refuses while another upgrade
// runs (ER_Busy) and for empty or unreadable data (ER_FileError). The future reports progress
// 0..100 with a text and ends with kUpgradeSucceeded (0xF033) or another code. Without port and
// card, receiving-card upgrades go to every card.
DAPI_EXPORT EResult UpgradeFile(quint16 type, const QByteArray &data, quint8 port, quint16 card, bool sync, int timeoutMs);
DAPI_EXPORT EResult UpgradeFile(quint16 type, const QByteArray &data, bool sync, int timeoutMs);
DAPI_EXPORT EResult UpgradeFile(quint16 type, const QString &path, quint8 port, quint16 card, bool sync, int timeoutMs);
DAPI_EXPORT EResult UpgradeFile(quint16 type, const QString &path, bool sync, int timeoutMs);
// The running upgrade's future, or the last one's; a finished, canceled future before any.
DAPI_EXPORT QFuture<quint16> UpgradeFuture();
// Asks the running upgrade to stop; false when none runs.
DAPI_EXPORT bool CancelUpgrade();
// The result of the last finished upgrade; 0xE005 when none has finished.
DAPI_EXPORT quint16 UpgradeResult();
DAPI_EXPORT bool IsUpgradeSend();      // the running (or last) upgrade has sent data
DAPI_EXPORT bool IsUpgradeStarted();   // an upgrade has been started
DAPI_EXPORT bool IsUpgrading();        // an upgrade runs now
DAPI_EXPORT bool IsUpgradeFile();      // the running (or last) upgrade sends firmware, not correction data
DAPI_EXPORT bool IsUpgradeFinished();  // no upgrade runs
DAPI_EXPORT quint16 UpgradingFileType();
DAPI_EXPORT quint8 UpgradingPortIndex();
DAPI_EXPORT quint16 UpgradingModuleIndex();

// Identity of the card in use.
DAPI_EXPORT EResult WriteDeviceName(const QString &name, bool sync, int timeoutMs);
DAPI_EXPORT EResult ReadDeviceIPInfo(bool sync, int timeoutMs);
DAPI_EXPORT VDL::SingleSenderIPInfo GetDeviceIPInfo();
DAPI_EXPORT EResult WriteDeviceIPInfo(const VDL::SingleSenderIPInfo &info, bool sync, int timeoutMs);
DAPI_EXPORT EResult ReadHotspotInfo(bool sync, int timeoutMs);
DAPI_EXPORT VDL::HotspotInfo GetHotspotInfo();
DAPI_EXPORT EResult WriteHotspotInfo(const VDL::HotspotInfo &info, bool sync, int timeoutMs);
// The PC's local time as 8 packed-BCD bytes: year (low byte first), month, day, day of week
// (1 Monday .. 7 Sunday), hour, minute, second.
DAPI_EXPORT EResult SendTimeToTriggerBrightnessCtrlStrategy(const QByteArray &bcdTime, bool sync, int timeoutMs);

// Automatic-brightness strategies of the card in use (at most 30; DAPI_Strategy.cpp). A write takes
// the 22-byte record (id, start and end time as hour, minute, second, the screen and ambient limits,
// the brightness and time variations and the default brightness; 16-bit values little-endian) and
// the sensor type it is stored under: id 0xFFFF adds a strategy, another id replaces that one. The
// read keeps the card's list, in the card's order, for the two Get operations.
DAPI_EXPORT EResult WriteAutoVideoSourceBrightnessCtrlStrategy(const QString &deviceName, const QByteArray &record,
                                                               bool sync, int timeoutMs);
DAPI_EXPORT EResult ReadAutoVideoSourceBrightnessCtrlStrategy(bool sync, int timeoutMs);
DAPI_EXPORT QList<VDL::tagAutoBrightnessStrategyInfo> GetAutoVideoSourceBrightnessCtrlStrategy();
// Start time to end time of every strategy of the last list read.
DAPI_EXPORT QMap<QByteArray, QByteArray> GetItemAllStrategyTime();
DAPI_EXPORT EResult DeleteAutoVideoSourceBrightnessCtrlStrategy(quint16 id, bool sync, int timeoutMs);

// Gamma of the sender card: the 10-bit source switch and the 24-bit gamma switch (0 off, 1 on).
// The table itself goes to the card with UpgradeFile (kUpgradeGamma16Bit, kUpgradeGamma24Bit,
// kUpgradeGamma1024).
DAPI_EXPORT EResult WriteSC10BitSource(quint8 on, bool sync, int timeoutMs);
DAPI_EXPORT EResult WriteSC24BitGammaSwitch(quint8 on, bool sync, int timeoutMs);
// The switch as one byte; empty when the card did not answer.
DAPI_EXPORT QByteArray ReadSC24BitGammaSwitch(bool sync, int timeoutMs);
DAPI_EXPORT quint8 GetSC24BitGammaSwitch();
// Monitoring (DAPI_Monitor.cpp).
// Monitor records of the classic receiving cards on one port (255: every port), in port and chain
// order; a card that does not answer has no record. Empty for a bus card and on failure.
DAPI_EXPORT QList<VDL::RC::SRCMonitorInfo> ReadRCMonitorInfo(quint8 port, bool sync, int timeoutMs);
// The sender card's bit-error statistics switch: 1 clears the counters and holds them, 0 lets them
// count again.
DAPI_EXPORT EResult WriteSCErrorBitRateStatisticalSwitch(quint8 value, bool sync, int timeoutMs);

// Chip versions of the card in use (DAPI_Versions.cpp). A classic card also posts its reply: the
// MCU application (0xC13E) and boot-loader (0xC140) versions, the Android version (0xC312), the FPGA
// version register at address 2 (0xC016) and the HDMI chip's version (0xC012, sub-command 0xD001).
// A card without Android or an HDMI chip answers an empty version.
DAPI_EXPORT EResult ReadMCUAppVersion(bool sync, int timeoutMs);
DAPI_EXPORT QString GetMCUAppVersion();
DAPI_EXPORT EResult ReadMCUBootVersion(bool sync, int timeoutMs);
DAPI_EXPORT QString GetMCUBootVersion();
// The FPGA version register's bytes; empty on failure.
DAPI_EXPORT QByteArray ReadSCFPGAVersion(bool sync, int timeoutMs);
DAPI_EXPORT QString GetSCFPGAVersion();
DAPI_EXPORT EResult ReadAndroidVersion(bool sync, int timeoutMs);
DAPI_EXPORT QString GetAndroidVersion();
DAPI_EXPORT EResult ReadHDMIVersion(bool sync, int timeoutMs);
DAPI_EXPORT QString GetHDMIVersion();

// Observers (IService) of the bus devices' publications, handed to the control adapter; the one
// under the smallest id receives each publication, on the thread that delivers it. A bus card's
// upgrade on the simulated wall publishes its steps the same way ("v1/upgrade/upgradeProgress").
DAPI_EXPORT void registerModuleObserver(int id, void *observer);
// Only when the id holds this very observer; once it returns, no call of the observer runs.
DAPI_EXPORT void removeModuleObserver(int id, void *observer);

// Parameter blocks of the receiving cards (DAPI_RCParams.cpp): module parameters, driver-chip
// parameters (1024 bytes each) and decoding-chip parameters (any size but empty). A read answers
// with the block of the first addressed card that answers, empty on failure; a write of a block of
// the wrong size is refused with ER_InvalidParam.
DAPI_EXPORT QByteArray ReadModuleParam(quint8 port, quint8 card, bool sync, int timeoutMs);
DAPI_EXPORT EResult WriteModuleParam(quint8 port, quint8 card, const QByteArray &data, bool sync, int timeoutMs);
DAPI_EXPORT QByteArray ReadDriveICParam(quint8 port, quint8 card, bool sync, int timeoutMs);
DAPI_EXPORT EResult WriteDriveICParam(quint8 port, quint8 card, const QByteArray &data, bool sync, int timeoutMs);
DAPI_EXPORT QByteArray ReadDecodingICParam(quint8 port, quint8 card, bool sync, int timeoutMs);
DAPI_EXPORT EResult WriteDecodingICParam(quint8 port, quint8 card, const QByteArray &data, bool sync, int timeoutMs);
// Makes the addressed cards keep what they use now, over a power cycle: their three parameter
// blocks and their FPGA register bytes become the kept copy.
DAPI_EXPORT EResult WriteSaveRCParam(quint8 port, quint8 card, bool sync, int timeoutMs);

} // namespace DAPI
