#pragma once

#include <DAPI.h>
#include <DAPI_GrayData.h>
#include <DAPI_Picture.h>

#include <QString>
#include <QUuid>

#include <string>
#include <vector>

class PipModeEntity;
class Resolution;
class VDLConnection;
enum class EnumRgbType : std::int32_t;

namespace VDL {
namespace SCItem {
class VDLAbstractSCItem;
}
} // namespace VDL

// The one way the pages, dialogs and operations of the program reach a sender card: a handle that
// names one card, taken when the work read that card and kept for the life of the work. Every call
// made through it reaches that card and no other. A classic card that is not the current card is
// addressed for the call and the current card put back; a bus card is named on the bus for the call
// and the card in use named again after it. A call for a card that is no longer connected does
// nothing to any card and gives the library's failure result (ER_NoDevice, an empty value, 0 or
// false); goneText() says so in the user's words. The library's check of the card in use, which
// drops a card that stops answering and makes another card current, is held off for the call, so
// that it cannot turn the call to another card between the handle's look at its card and the call.
//
// The device library keeps one wiring object, refreshed by whichever wiring was read or written
// last. The handle hands it out only for the card it belongs to, so that one card's wiring is never
// taken for another's.
//
// Calls belong to the GUI thread; one that comes from another thread waits until a call under way
// has put the current card back, and the beginning and end of an addressed stretch (AddressedCard)
// wait for it too. During a stretch, such a call addresses its own card and puts the stretch's back.
class CardHandle
{
public:
    // Names no card: every call fails.
    CardHandle() = default;
    // The card in use now (none when no card is in use).
    static CardHandle inUse();
    // A card by its id; a null handle for an id the library does not know.
    static CardHandle of(const QUuid &card);
    static CardHandle of(const VDL::SCItem::VDLAbstractSCItem *item);
    // The card by its id, also once it went (a handle whose calls fail, naming the card as it was):
    // the work held for a card stays reachable after it left the library's list. A null handle for
    // an id never seen.
    static CardHandle lastKnown(const QUuid &card);

    QUuid id() const { return m_id; }
    bool isNull() const { return m_id.isNull(); }
    // A network-attached card, reached over the bus.
    bool isBus() const { return m_bus; }
    // The card's address as the library knows it now: a card can move (a fixed address written to
    // it, a new lease after it came back) while a page holds its handle. The address it had when
    // the handle was taken once the library no longer finds it.
    QString address() const;
    // The card's name as the library knows it (asked of the card), or else its address.
    QString name() const;
    // The card is connected (in use).
    bool connected() const;
    // The card is the current card of the library.
    bool isCurrent() const;
    bool operator==(const CardHandle &other) const { return m_id == other.m_id; }
    bool operator!=(const CardHandle &other) const { return m_id != other.m_id; }
    // "The card ... is no longer connected." for this card.
    QString goneText() const;
    // The failure a call of this card gave: goneText() when the card is gone, else empty.
    QString refusal() const { return connected() ? QString() : goneText(); }

    // Names this bus card on the bus, as the card every bus call goes to until another is named;
    // true for a classic card, which is never named.
    bool nameOnBus() const;
    // Closes the bus link of that card, also of one that has gone; callable from any thread.
    static DAPI::EResult closeBusLink(const QUuid &card);

    // The wiring: the library's object while it holds this card's wiring (read or written for it),
    // otherwise null. Reads and writes through the handle say whose wiring the object holds.
    VDLConnection *GetConnection() const;
    // Whether the wiring is the library's own object, into which every card's wiring is read in turn.
    static bool isLibraryWiring(const VDLConnection *wiring);
    // ER_Failed, the object as it was (or, when it held nothing, an empty wiring of no card), for a
    // wiring the program does not take (wiringRefusal).
    DAPI::EResult ReadConnection(bool sync, int timeoutMs) const;
    // ER_Failed, nothing sent, for a wiring the program does not take.
    DAPI::EResult WriteConnection(VDLConnection *connection, bool sync, int timeoutMs) const;

    // The card's operations, under the device library's names, arguments and results.
    int MaxPortCount() const;
    int SubPortCount() const;
    DAPI::UI::EHDMIChipType SenderCardHdmiChipType() const;
    bool HasAndroid() const;
    DAPI::EResult WriteBrightness(int brightness, bool sync, int timeoutMs, bool save) const;
    DAPI::EResult ReadBrightness(bool sync, int timeoutMs) const;
    int GetBrightness() const;
    DAPI::EResult WriteSCFPGARegister(quint32 address, const QByteArray &data, bool sync, int timeoutMs) const;
    QByteArray ReadSCFPGARegister(quint32 address, quint16 length, bool sync, int timeoutMs) const;
    QByteArray GetSCFPGARegister() const;
    QByteArray ReadRCFPGARegister(quint8 port, quint8 card, quint32 address, quint16 length, bool sync, int timeoutMs) const;
    QByteArray GetRCFPGARegister() const;
    DAPI::EResult WriteRCFPGARegister(quint8 port, quint8 card, quint32 address, const QByteArray &data, bool sync, int timeoutMs) const;
    // Bytes of calibration work (the register bytes of its data) bound for this card's receiving
    // cards. owner is the itemUuid() of the card the work was read for; null for work read while
    // no card was in use, which any card takes. Another card's work reaches no card: ER_Failed,
    // nothing written, and workRefusal() into refusal when given.
    DAPI::EResult writeWorkRegister(const QUuid &owner, quint8 port, quint8 card, quint32 address,
                                    const QByteArray &data, bool sync, int timeoutMs, QString *refusal = nullptr) const;
    // Why this card does not take the work of owner, naming both cards; empty when it does.
    QString workRefusal(const QUuid &owner) const;
    QList<VDL::RC::tagRCStatusInfo> ReadRCStatusInfo(quint8 port, quint16 cardCount, quint16 firstCard, quint8 recordVersion, quint8 retries, bool sync, int timeoutMs) const;
    QList<VDL::RC::tagRCStatusInfo> ReadRCStatusInfo(bool sync, int timeoutMs) const;
    QList<VDL::RC::tagRCStatusInfo> GetRCStatusInfo() const;
    QMap<int, QList<VDL::RC::tagRCStatusInfo>> GetAllRCStatusInfo() const;
    std::vector<PortInfoEntity> ReadRCMonitorInfo3rd(bool sync, int timeoutMs) const;
    DAPI::EResult WriteHDIMIWindowSize(const QSize &size, DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const;
    DAPI::EResult ReadHDIMIWindowSize(DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const;
    QSize GetHDIMIWindowSize() const;
    DAPI::EResult SaveHDIMIWindowSize(const QSize &size, DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const;
    DAPI::EResult WriteHDIMIWindowPos(const QPoint &pos, DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const;
    DAPI::EResult ReadHDIMIWindowPos(DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const;
    QPoint GetHDIMIWindowPos() const;
    DAPI::EResult SaveHDIMIWindowPos(const QPoint &pos, DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const;
    DAPI::EResult WriteHDMIByPassStatus(quint8 byPass, bool sync, int timeoutMs) const;
    DAPI::EResult ReadHDMIByPassStatus(bool sync, int timeoutMs) const;
    quint8 GetHDMIByPassStatus() const;
    QByteArray ReadSCCorrectionSwitch(bool sync, int timeoutMs) const;
    quint8 GetSCCorrectionSwitch() const;
    DAPI::EResult WriteSCCorrectionSwitch(quint8 on, bool sync, int timeoutMs) const;
    QByteArray ReadSCGapSwitch(bool sync, int timeoutMs) const;
    quint8 GetSCGapSwitch() const;
    DAPI::EResult WriteSCGapSwitch(quint8 on, bool sync, int timeoutMs) const;
    QByteArray ReadSCScreenBlack(bool sync, int timeoutMs) const;
    quint8 GetSCScreenBlack() const;
    DAPI::EResult WriteSCScreenBlack(quint8 on, bool sync, int timeoutMs) const;
    QByteArray ReadSCScreenLock(bool sync, int timeoutMs) const;
    quint8 GetSCScreenLock() const;
    DAPI::EResult WriteSCScreenLock(quint8 on, bool sync, int timeoutMs) const;
    QByteArray ReadSCSpreadSpectrumSwitch(bool sync, int timeoutMs) const;
    quint8 GetSCSpreadSpectrumSwitch() const;
    DAPI::EResult WriteSCSpreadSpectrumSwitch(quint8 on, bool sync, int timeoutMs) const;
    QByteArray ReadSCLowDelay(bool sync, int timeoutMs) const;
    quint8 GetSCLowDelay() const;
    DAPI::EResult WriteSCLowDelay(quint8 on, bool sync, int timeoutMs) const;
    QByteArray ReadSCProtocolType(bool sync, int timeoutMs) const;
    quint8 GetSCProtocolType() const;
    DAPI::EResult WriteSCProtocolType(quint8 on, bool sync, int timeoutMs) const;
    QByteArray ReadSC10BitSource(bool sync, int timeoutMs) const;
    quint8 GetSC10BitSource() const;
    QByteArray ReadSCErrorBitRateStatisticalSwitch(bool sync, int timeoutMs) const;
    quint8 GetSCErrorBitRateStatisticalSwitch() const;
    DAPI::EResult ReadSCMasterSwitch(bool sync, int timeoutMs) const;
    quint8 GetSCMasterSwitch() const;
    DAPI::EResult WriteSCMasterSwitch(quint8 value, bool sync, int timeoutMs) const;
    QByteArray ReadSCNT68400Resolution(bool sync, int timeoutMs) const;
    quint8 GetSCNT68400Resolution() const;
    DAPI::EResult WriteSCNT68400Resolution(quint8 value, bool sync, int timeoutMs) const;
    QByteArray ReadSCZoomMode(bool sync, int timeoutMs) const;
    quint8 GetSCZoomMode() const;
    DAPI::EResult WriteSCZoomMode(quint8 on, bool sync, int timeoutMs) const;
    QByteArray ReadSCZoomSize(bool sync, int timeoutMs) const;
    QSize GetSCZoomSize() const;
    DAPI::EResult WriteSCZoomSize(const QSize &size, bool sync, int timeoutMs) const;
    QByteArray ReadSCSelfTestMode(bool sync, int timeoutMs) const;
    DAPI::UI::EPictureTestMode GetSCSelfTestMode() const;
    DAPI::EResult WriteSCSelfTestMode(DAPI::UI::EPictureTestMode mode, bool sync, int timeoutMs) const;
    QByteArray ReadSCSelfTestModeSpeed(bool sync, int timeoutMs) const;
    DAPI::UI::EPictureTestModeSpeed GetSCSelfTestModeSpeed() const;
    DAPI::EResult WriteSCSelfTestModeSpeed(DAPI::UI::EPictureTestModeSpeed speed, bool sync, int timeoutMs) const;
    DAPI::EResult WriteDCSelfTestMode(bool on, DAPI::UI::EDCPictureTestMode mode, const quint16 (&values)[3], bool sync, int timeoutMs) const;
    DAPI::EResult ReadDCSelfTestMode(bool &on, DAPI::UI::EDCPictureTestMode &mode, quint16 (&values)[3], bool sync, int timeoutMs) const;
    DAPI::EResult ReadHDIMIAdvanceScreenPara(bool sync, int timeoutMs) const;
    QByteArray GetHDIMIAdvanceScreenPara() const;
    DAPI::EResult WriteHDIMIAdvanceScreenPara(const QByteArray &record, bool sync, int timeoutMs) const;
    QByteArray GetHDMIAdvanceScreenParaTotal() const;
    QByteArray GetEDIDData(int channel) const;
    quint16 writeHDMIEDID(int channelOrPiece, const QByteArray &data, int length) const;
    DAPI::EResult writeFacTest_UpdateEDID(quint8 piece, const QByteArray &data, int length, bool sync, int timeoutMs) const;
    DAPI::EResult writeEDIDStr(quint8 address, quint8 value, bool sync, int timeoutMs) const;
    QList<DAPI::UI::tagHdmiSourceInfo> SourceList() const;
    DAPI::EResult ReadHDIMIDisplayArea(DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const;
    QSize GetHDIMIDisplayArea() const;
    DAPI::EResult WriteHDIMIDisplayArea(const QSize &size, DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const;
    DAPI::EResult ReadHDMIMultiScreenMode(bool sync, int timeoutMs) const;
    DAPI::UI::EMultiScreenMode GetHDMIMultiScreenMode() const;
    DAPI::EResult WriteHDMIMultiScreenMode(DAPI::UI::EMultiScreenMode mode, bool sync, int timeoutMs) const;
    DAPI::EResult ReadHDMIMultiScreenInputSource(DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const;
    QByteArray GetHDMIMultiScreenInputSource(DAPI::UI::EHDMIChannel channel) const;
    DAPI::EResult WriteHDMIMultiScreenInputSource(DAPI::UI::EInputSource source, quint8 window, bool sync, int timeoutMs) const;
    DAPI::EResult ReadHDMIImageRatio(bool sync, int timeoutMs) const;
    DAPI::UI::EImageRatio GetHDMIImageRatio() const;
    DAPI::EResult WriteHDMIImageRatio(DAPI::UI::EImageRatio ratio, bool sync, int timeoutMs) const;
    DAPI::EResult ReadHDIMIAudioSrc(DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const;
    quint8 GetHDIMIAudioSrc() const;
    DAPI::EResult WriteHDIMIAudioSrc(quint8 window, DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const;
    DAPI::EResult ReadHDMIOutputSource(DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const;
    QByteArray GetHDMIOutputSource() const;
    DAPI::EResult WriteHDMIOutputSource(DAPI::UI::EOutputSource hdmiOut2, DAPI::UI::EOutputSource hdmiOut1, DAPI::UI::EOutputSource dpOut, DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const;
    DAPI::EResult ReadHDIMIWindowShowStatus(DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const;
    quint8 GetHDIMIWindowShowStatus() const;
    DAPI::EResult ReadHDMIScreenParaSupportStatus(bool sync, int timeoutMs) const;
    QByteArray GetHDMIScreenParaSupportStatus() const;
    DAPI::EResult ResetHDMISetting(bool sync, int timeoutMs) const;
    DAPI::EResult SetHDMIUserMode(quint16 id, bool sync, int timeoutMs) const;
    DAPI::EResult ReadHDMIAllUserModeList(bool sync, int timeoutMs) const;
    QByteArray GetHDMIAllUserModeList() const;
    quint8 GetAllUserModeListCount() const;
    quint8 GetUserModeID(int index) const;
    QByteArray GetUserModeUserName(quint16 id) const;
    quint16 GetUserModeInuseID() const;
    quint16 GetUserModemScreenCount(quint16 id) const;
    QList<quint16> GetUserModemScreenInfo(quint16 id, int index) const;
    quint8 GetUserModevolume(quint16 id) const;
    DAPI::EResult SaveHDMIUserMode(const QByteArray &record, bool sync, int timeoutMs) const;
    DAPI::EResult DelHDMIUserMode(quint16 id, bool sync, int timeoutMs) const;
    DAPI::EResult ReadAllHDMIAdvanceData_PIP(DAPI::UI::EHDMIChannel channel, quint8 window, bool sync, int timeoutMs) const;
    DAPI::EResult WriteUserModeInfo(quint8 mode, const QByteArray &sources, quint8 showBits, quint8 audio, const QPoint &pos, const QSize &size, DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const;
    DAPI::EResult WriteUserModeWindowInfo(const QList<QRect> &windows, DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const;
    DAPI::EResult WriteHDIMIWindowShowStatus(quint8 showBits, DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const;
    DAPI::EResult WriteHDMIMultiScreenInputSourceList(const QByteArray &sources, bool sync, int timeoutMs) const;
    DAPI::EResult setMinPortBandwidth(quint16 width, bool allSenders) const;
    DAPI::EResult WriteCalibrationDataSave(quint8 port, quint8 card, bool sync, int timeoutMs) const;
    DAPI::EResult WriteCalibrationDataErase(quint8 port, quint8 card, bool sync, int timeoutMs) const;
    DAPI::EResult WriteCalibrationDataReload(quint8 port, quint8 card, bool sync, int timeoutMs) const;
    DAPI::EResult WriteLowGrayCalibrationDataSave(quint8 port, quint8 card, bool sync, int timeoutMs) const;
    DAPI::EResult WriteLowGrayCalibrationDataErase(quint8 port, quint8 card, bool sync, int timeoutMs) const;
    DAPI::EResult WriteLowGrayCalibrationDataReload(quint8 port, quint8 card, bool sync, int timeoutMs) const;
    DAPI::EResult WriteGapDataSave(quint8 port, quint8 card, bool sync, int timeoutMs) const;
    DAPI::EResult WriteGapDataReload(quint8 port, quint8 card, bool sync, int timeoutMs) const;
    DAPI::EResult WriteGaryDataAutoErase(quint8 port, quint8 card, bool sync, int timeoutMs) const;
    DAPI::EResult UpgradeFile(quint16 type, const QByteArray &data, quint8 port, quint16 card, bool sync, int timeoutMs) const;
    DAPI::EResult UpgradeFile(quint16 type, const QByteArray &data, bool sync, int timeoutMs) const;
    DAPI::EResult UpgradeFile(quint16 type, const QString &path, quint8 port, quint16 card, bool sync, int timeoutMs) const;
    DAPI::EResult UpgradeFile(quint16 type, const QString &path, bool sync, int timeoutMs) const;
    DAPI::EResult WriteDeviceName(const QString &name, bool sync, int timeoutMs) const;
    DAPI::EResult ReadDeviceIPInfo(bool sync, int timeoutMs) const;
    VDL::SingleSenderIPInfo GetDeviceIPInfo() const;
    DAPI::EResult WriteDeviceIPInfo(const VDL::SingleSenderIPInfo &info, bool sync, int timeoutMs) const;
    DAPI::EResult ReadHotspotInfo(bool sync, int timeoutMs) const;
    VDL::HotspotInfo GetHotspotInfo() const;
    DAPI::EResult WriteHotspotInfo(const VDL::HotspotInfo &info, bool sync, int timeoutMs) const;
    DAPI::EResult SendTimeToTriggerBrightnessCtrlStrategy(const QByteArray &bcdTime, bool sync, int timeoutMs) const;
    DAPI::EResult WriteAutoVideoSourceBrightnessCtrlStrategy(const QString &deviceName, const QByteArray &record, bool sync, int timeoutMs) const;
    DAPI::EResult ReadAutoVideoSourceBrightnessCtrlStrategy(bool sync, int timeoutMs) const;
    QList<VDL::tagAutoBrightnessStrategyInfo> GetAutoVideoSourceBrightnessCtrlStrategy() const;
    QMap<QByteArray, QByteArray> GetItemAllStrategyTime() const;
    DAPI::EResult DeleteAutoVideoSourceBrightnessCtrlStrategy(quint16 id, bool sync, int timeoutMs) const;
    DAPI::EResult WriteSC10BitSource(quint8 on, bool sync, int timeoutMs) const;
    DAPI::EResult WriteSC24BitGammaSwitch(quint8 on, bool sync, int timeoutMs) const;
    QByteArray ReadSC24BitGammaSwitch(bool sync, int timeoutMs) const;
    quint8 GetSC24BitGammaSwitch() const;
    QList<VDL::RC::SRCMonitorInfo> ReadRCMonitorInfo(quint8 port, bool sync, int timeoutMs) const;
    DAPI::EResult WriteSCErrorBitRateStatisticalSwitch(quint8 value, bool sync, int timeoutMs) const;
    DAPI::EResult ReadMCUAppVersion(bool sync, int timeoutMs) const;
    QString GetMCUAppVersion() const;
    DAPI::EResult ReadMCUBootVersion(bool sync, int timeoutMs) const;
    QString GetMCUBootVersion() const;
    QByteArray ReadSCFPGAVersion(bool sync, int timeoutMs) const;
    QString GetSCFPGAVersion() const;
    DAPI::EResult ReadAndroidVersion(bool sync, int timeoutMs) const;
    QString GetAndroidVersion() const;
    DAPI::EResult ReadHDMIVersion(bool sync, int timeoutMs) const;
    QString GetHDMIVersion() const;
    QByteArray ReadModuleParam(quint8 port, quint8 card, bool sync, int timeoutMs) const;
    DAPI::EResult WriteModuleParam(quint8 port, quint8 card, const QByteArray &data, bool sync, int timeoutMs) const;
    QByteArray ReadDriveICParam(quint8 port, quint8 card, bool sync, int timeoutMs) const;
    DAPI::EResult WriteDriveICParam(quint8 port, quint8 card, const QByteArray &data, bool sync, int timeoutMs) const;
    QByteArray ReadDecodingICParam(quint8 port, quint8 card, bool sync, int timeoutMs) const;
    DAPI::EResult WriteDecodingICParam(quint8 port, quint8 card, const QByteArray &data, bool sync, int timeoutMs) const;
    DAPI::EResult WriteSaveRCParam(quint8 port, quint8 card, bool sync, int timeoutMs) const;
    DAPI::EResult WriteHDMIImageContrast(int contrast, bool sync, int timeoutMs, bool save) const;
    DAPI::EResult ReadHDMIImageContrast(bool sync, int timeoutMs) const;
    int GetHDMIImageContrast() const;
    DAPI::EResult WriteHDMIImageSaturation(int saturation, bool sync, int timeoutMs, bool save) const;
    DAPI::EResult ReadHDMIImageSaturation(bool sync, int timeoutMs) const;
    int GetHDMIImageSaturation() const;
    DAPI::EResult WriteHDIMIAudioVolume(int volume, DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const;
    DAPI::EResult ReadHDIMIAudioVolume(DAPI::UI::EHDMIChannel channel, bool sync, int timeoutMs) const;
    int GetHDIMIAudioVolume() const;
    DAPI::EResult WriteHDMIImageColorTtemperature(quint8 code, bool sync, int timeoutMs, bool save) const;
    DAPI::EResult ReadHDMIImageColorTtemperature(bool sync, int timeoutMs) const;
    quint8 GetHDMIImageColorTtemperature() const;
    DAPI::EResult WriteHDMIRGBGain(int red, int green, int blue, bool sync, int timeoutMs) const;
    DAPI::EResult ReadHDMIRGBGain(bool sync, int timeoutMs) const;
    QList<int> GetHDMIRGBGain() const;
    DAPI::EResult WriteHDMIInputSource(DAPI::UI::EInputSource source, bool sync, int timeoutMs) const;
    DAPI::EResult ReadHDMIInputSource(bool sync, int timeoutMs) const;
    quint8 GetHDMIInputSource() const;
    DAPI::EResult ReadHDMIInputSignalInfo(bool sync, int timeoutMs) const;
    QString GetHDMIInputSignalInfo() const;
    DAPI::EResult ReadBrightnessRange(bool sync, int timeoutMs) const;
    quint8 GetBrightnessRange() const;
    DAPI::EResult writeBrightnessRange(quint8 range, bool sync, int timeoutMs) const;
    DAPI::EResult WriteGaryDataSave(quint8 port, quint8 card, bool sync, int timeoutMs) const;
    DAPI::EResult WriteGaryDataErase(quint8 port, quint8 card, bool sync, int timeoutMs) const;
    DAPI::EResult WriteGaryDataReload(quint8 port, quint8 card, bool sync, int timeoutMs) const;
    // Operations of a bus card's services, as the control adapter gives them. The card need not be
    // in use (a group reaches its members whether they are or not), but the library must still find
    // it: a card detection no longer lists, like a classic card, is refused with false and nothing
    // is named. The card is named on the bus for each call, and the bus card in use named again
    // after it; with a classic card in use the bus is left naming the card called. False also when
    // the card cannot be named or does not reply in time.
    bool setBacklight(bool &ok, float backlight, bool sync, long long timeoutMs) const;
    bool setContrast(bool &ok, float ratio, bool sync, long long timeoutMs) const;
    bool setColorTemp(bool &ok, const std::string &colortemp, bool sync, long long timeoutMs) const;
    bool setRgbGain(bool &ok, EnumRgbType type, float value, bool sync, long long timeoutMs) const;
    bool allPipOptions(std::vector<PipModeEntity> &modes, bool sync, long long timeoutMs) const;
    bool insertPipInfo(bool &stored, const PipModeEntity &mode, bool sync, long long timeoutMs) const;
    bool deletePip(bool &deleted, int pipId, bool sync, long long timeoutMs) const;
    bool setCurPip(bool &set, int pipId, bool sync, long long timeoutMs) const;
    bool getCurPip(int &pipId, bool sync, long long timeoutMs) const;
    bool setArea(bool &set, const Resolution &area, bool save, bool sync, long long timeoutMs) const;
    bool getArea(Resolution &area, bool sync, long long timeoutMs) const;
    // Publishes the upgrade collection request to this bus card.
    bool OnTest(bool sync, long long timeoutMs) const;

    // Every card detection found, connected or not, in the library's order.
    static QList<CardHandle> detected();
    // What the library's item of the card holds, also of a card not in use: the id device groups
    // name it by (as it was when the handle was taken: it never changes), its class and status (0 offline, 1 stand-by, 2 Android online, 3 online), its
    // name and model as asked of the card (empty when it has none), and the group flags the
    // library keeps for it. Empty values, and flags left alone, for a card the library no longer
    // finds.
    QUuid itemUuid() const { return m_itemUuid; }
    int cardClass() const;
    int status() const;
    QString deviceName() const;
    QString modelName() const;
    bool inInlineGroup() const;
    void setInInlineGroup(bool inGroup) const;
    bool groupMainControl() const;
    void setGroupMainControl(bool mainControl) const;
    // Operations of the card's own item, under its names and arguments: they reach this card
    // whether or not it is in use, and leave the card in use alone. ER_NoDevice (empty values) for
    // a card the library no longer finds. The table, info and register values are those the last
    // read of this card fetched.
    DAPI::EResult setBrightness(int brightness, bool sync, int timeoutMs, bool save) const;
    DAPI::EResult setContrast(quint8 contrast, bool sync, int timeoutMs, bool save) const;
    DAPI::EResult setColourTemperature(quint8 code, bool sync, int timeoutMs, bool save) const;
    DAPI::EResult setRGBGain(int red, int green, int blue, bool sync, int timeoutMs) const;
    DAPI::EResult readGroupTable(bool sync, int timeoutMs) const;
    QByteArray groupTable() const;
    DAPI::EResult requestGroupInfo(const QByteArray &request, bool sync, int timeoutMs) const;
    QByteArray groupInfo() const;
    DAPI::EResult writeGroup(const QByteArray &record, bool sync, int timeoutMs) const;
    DAPI::EResult deleteGroup(const QByteArray &groupId, bool sync, int timeoutMs) const;
    DAPI::EResult writeRegister(quint8 address, quint8 value, bool sync, int timeoutMs) const;
    DAPI::EResult readRegister(quint8 address, bool sync, int timeoutMs) const;
    QMap<quint8, quint8> registerValues() const;

private:
    template <typename R, typename F>
    R reach(R failed, F &&call) const;
    template <typename F>
    bool reachOnBus(F &&call) const;
    template <typename R, typename F>
    R reachItem(R failed, F &&call) const;

    QUuid m_id;
    bool m_bus = false;
    QString m_address;
    QUuid m_itemUuid;
};
