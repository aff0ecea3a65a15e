#pragma once

#include "AutoBrightnessTypes.h"
#include "DAPITypes.h"
#include "VDLConnection.h"
#include "simwall_export.h"

#include <QByteArray>
#include <QList>
#include <QJsonObject>
#include <QMap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QUuid>
#include <QVector>

#include <array>

// The data of the simulated wall. Plain values: SimWall guards them with its lock and saves them.

// Coefficients a receiving card holds: what it uses now and what survives a power cycle.
struct SimCalibrationStore
{
    QByteArray live;
    QByteArray saved;

    void save() { saved = live; }
    void erase() { live.clear(), saved.clear(); }
    void reload() { live = saved; }
    bool operator==(const SimCalibrationStore &other) const { return live == other.live && saved == other.saved; }
};

// The parameter blocks of a receiving card: module, driver-chip and decoding-chip parameters, raw
// bytes as the card takes them. The first two are always 1024 bytes.
struct SimParamBlocks
{
    static constexpr int kFixedSize = 1024;

    QByteArray moduleParam = QByteArray(kFixedSize, '\0');
    QByteArray driveICParam = QByteArray(kFixedSize, '\0');
    QByteArray decodingICParam = QByteArray(kFixedSize, '\0');

    bool operator==(const SimParamBlocks &other) const
    {
        return moduleParam == other.moduleParam && driveICParam == other.driveICParam
            && decodingICParam == other.decodingICParam;
    }
    bool operator!=(const SimParamBlocks &other) const { return !(*this == other); }
};

struct SimReceivingCard
{
    static constexpr int kRegisterSpace = 0x10000;
    static constexpr quint32 kFeatureListAddress = 0x1000;
    static constexpr int kFeatureListSize = 1024;
    static constexpr quint32 kBoardWidthAddress = 2;
    static constexpr quint32 kBoardHeightAddress = 4;
    static constexpr int kFeatureBytesOffset = 112;
    static constexpr quint32 kGapSupportAddress = 147;
    // The gray table sits just past the register space and is written whole, in one of two sizes.
    static constexpr quint32 kGrayTableAddress = 0x10000;
    static constexpr int kGrayTableSizes[] = {12288, 16384};
    // A second, small register bank high in the address space (the passive-display picture
    // switch at 0x0200000A lives there); kept apart from the main space, which ends at 0x10000.
    static constexpr quint32 kDisplayBankAddress = 0x02000000;
    static constexpr int kDisplayBankSpace = 0x100;

    bool answers = true;
    // Bytes a register read answers at most, as a card whose reply is cut short; -1: all it was asked.
    int registerReplyLimit = -1;
    QString fpgaVersion;
    QString mcuVersion;
    // Byte 56 of the status record: 0 the versions go as their texts' characters, any other value
    // as the nine date-coded bytes below (year - 2000, month, day, build bits and major number,
    // minor, patch, three more).
    quint8 versionForm = 0;
    QByteArray fpgaVersionBytes;
    QByteArray mcuVersionBytes;
    quint8 protocolCode = 1;
    QByteArray pcbBlock = QByteArray(8, '\0');  // bytes 16..23 of the status record
    QSize boardSize;                            // LED board, at registers 2 and 4
    QSize cabinetSize;                          // bytes 37 and 39 of the status record
    quint8 chainDirection = 1;                  // byte 55: 1 the chain runs downward here, 0 upward
    QByteArray featureBytes;                    // feature list from byte 112 on
    bool featureListValid = true;               // the list starts with its magic
    quint32 packetsTotal = 0;
    quint32 packetsReceived = 0;
    quint32 packetsCorrect = 0;
    QString voltage;                            // bus monitor texts
    QString temperature;
    int endPointType = 1;
    // Classic monitor record: raw voltage and temperature bytes (unless given, those of the texts
    // above), power bits (bit 0 supply 1 off line, bit 1 supply 2 off line) and status bits (bit 0
    // display driver on, bit 1 main card).
    quint8 monitorVoltage = 0;
    quint8 monitorTemperature = 0;
    quint8 monitorPower = 0;
    quint8 monitorStatus = 0;
    // Byte 0 of register 147: not 0 when the card keeps seam data of its own (gap data).
    quint8 gapSupport = 0;
    // FPGA register space; bytes never written read as 0. Built from the fields above when the
    // wall loads; kept whole in the saved state once something has been written to it.
    QByteArray registers;
    bool registersWritten = false;
    // The high bank from kDisplayBankAddress on, empty until written; and the copy the save
    // command kept.
    QByteArray displayRegisters;
    QByteArray savedDisplayRegisters;
    SimCalibrationStore calibration;
    SimCalibrationStore lowGrayCalibration;
    SimCalibrationStore gapData;
    // The fine-grayscale gray table (written at kGrayTableAddress), empty until one is written.
    SimCalibrationStore grayData;
    // Parameters in use and the copy the save command kept, with the register bytes it kept
    // (empty until the first save).
    SimParamBlocks params;
    SimParamBlocks savedParams;
    QByteArray savedRegisters;

    // The raw monitor bytes a classic card reports for a supply voltage and a temperature given as
    // decimal text; 0 for a text that is no number.
    static quint8 rawMonitorVoltage(const QString &volts);
    static quint8 rawMonitorTemperature(const QString &celsius);

    // Lays the feature list and the board size into a fresh register space.
    void buildRegisters();
    // The register bytes at address, or an empty array when the range leaves the register space.
    // At the gray table's address: its first length bytes (empty when it holds fewer); a write
    // there replaces the table in use when it has one of the table's sizes and is refused else.
    QByteArray readRegisters(quint32 address, int length) const;
    bool writeRegisters(quint32 address, const QByteArray &bytes);
    // The save command: the parameter blocks and the register bytes in use become the kept copy.
    void saveParameters();
    // Off and on again: what the card kept replaces what it used.
    void powerCycle();
};

// One chain of receiving cards on an output, by port byte.
struct SimPort
{
    quint8 portByte = 0;
    QVector<SimReceivingCard> cards;
};

struct SimHdmiWindow
{
    QPoint pos;
    QSize size;
    QPoint savedPos;
    QSize savedSize;
};

// Settings of a card's HDMI chip that a reset returns to the described values.
struct SimHdmiSettings
{
    QSize displayArea = QSize(1920, 1080);      // the picture size the card loads
    quint8 multiScreenMode = DAPI::UI::EMultiScreenMode_Full;
    QByteArray windowSources = QByteArray::fromHex("02030401");  // split windows 1 to 4
    quint8 imageRatio = DAPI::UI::EImageRatio_Full;
    quint8 audioSource = 0;                     // window whose audio plays, 0 to 3
    QByteArray outputSources = QByteArray::fromHex("030205");     // HDMI Out 2, HDMI Out 1, DP Out
    quint8 windowShowStatus = 0x0F;             // bit n-1: window n shown in a custom layout
    quint16 userModeInUse = 0;                  // 0 none, 65535 a layout that is not stored

    bool operator==(const SimHdmiSettings &other) const
    {
        return displayArea == other.displayArea && multiScreenMode == other.multiScreenMode
               && windowSources == other.windowSources && imageRatio == other.imageRatio
               && audioSource == other.audioSource && outputSources == other.outputSources
               && windowShowStatus == other.windowShowStatus && userModeInUse == other.userModeInUse;
    }
};

// A split-screen layout the card stores: id 1-255, the name bytes as they came, the window whose
// audio plays (0 to 3) and the windows, each [x, y, width, height, source id, window number] (a
// described entry may hold fewer values, as a card can answer them).
struct SimUserMode
{
    quint8 id = 0;
    QByteArray name;
    quint8 audio = 0;
    QVector<QVector<quint16>> windows;

    bool operator==(const SimUserMode &other) const
    {
        return id == other.id && name == other.name && audio == other.audio && windows == other.windows;
    }
};

// What the sender-card item library shows of a card; items keep a copy for cards that are gone.
struct SimCardIdentity
{
    QUuid internalUuid;
    QUuid itemUuid;
    int senderCardClass = 0;
    int communType = 0;
    int status = 3;                  // 0 offline, 1 stand-by, 2 Android online, 3 online
    QString ip;
    quint16 port = 0;
    QString mac;
    QString deviceName;
    QString deviceTypeText;
    int backupType = DAPI::UI::ESENDBakeup_None;
    bool subCard = false;
    bool inInlineGroup = false;
    bool groupMainControl = false;
    bool keepsShownName = false;
    bool renamable = true;
    // Pixels one port, and one sub-port, of the card drives.
    int portLoadCapacity = 0xA0000;
    int subPortLoadCapacity = 0x500000;

    // A name the card keeps: not blank, at most 32 bytes of UTF-8.
    static bool isValidName(const QString &name)
    {
        const int bytes = name.trimmed().toUtf8().size();
        return bytes > 0 && bytes <= 32;
    }

    QString hostName() const { return QStringLiteral("%1:%2").arg(ip).arg(port); }
    // Classes 9 and 16 are network-attached cards reached over the message bus.
    bool isBus() const { return senderCardClass == 9 || senderCardClass == 16; }
};

// The sender card's own switches and test patterns, as the sender-card page sets them.
struct SimSenderSettings
{
    quint8 masterSwitch = 1;          // 0 when this card is the master of its pair
    bool screenBlack = false;         // classic cards; a bus card's are in its bus part
    bool screenLock = false;
    bool lowDelay = false;
    bool spreadSpectrum = false;
    quint8 protocolType = 0;          // 0 the 2.0 protocol, 1 the 3.x protocol
    quint8 nt68400Resolution = 0;     // 0 3840 x 2160, 1 1920 x 1080
    bool zoomMode = false;
    QSize zoomSize = QSize(0, 0);
    quint8 selfTestMode = DAPI::UI::EPictureTestMode_Normal;
    quint8 selfTestSpeed = 0;         // 0 to 7
    bool dcSelfTestOn = false;        // the DC self test of a class-7 card
    quint8 dcSelfTestMode = DAPI::UI::EDCPictureTestMode_Red;
    std::array<quint16, 3> dcSelfTestValues{};

    bool operator==(const SimSenderSettings &other) const
    {
        return masterSwitch == other.masterSwitch && screenBlack == other.screenBlack
               && screenLock == other.screenLock && lowDelay == other.lowDelay
               && spreadSpectrum == other.spreadSpectrum && protocolType == other.protocolType
               && nt68400Resolution == other.nt68400Resolution && zoomMode == other.zoomMode
               && zoomSize == other.zoomSize && selfTestMode == other.selfTestMode
               && selfTestSpeed == other.selfTestSpeed && dcSelfTestOn == other.dcSelfTestOn
               && dcSelfTestMode == other.dcSelfTestMode && dcSelfTestValues == other.dcSelfTestValues;
    }
};

struct SimSenderCard
{
    static constexpr int kRegisterSpace = 0x10000;
    static constexpr quint32 kFpgaVersionAddress = 2;

    SimCardIdentity identity;
    bool present = true;   // found by detection
    bool answers = true;   // answers device calls
    int maxPortCount = 4;
    int subPortCount = 0;
    int hdmiChipType = DAPI::UI::EHDMIChipType_None;
    bool android = false;
    int brightness = 100;
    bool hdmiByPass = false;
    bool correctionSwitch = false;    // calibration coefficients applied
    bool gapSwitch = false;           // seam coefficients applied
    QString mcuAppVersion;
    QString mcuBootVersion;
    QString fpgaVersion;
    QString hdmiVersion;
    QString androidVersion;
    QString distributeVersion;        // distribute box of a bus card
    QByteArray scRegisters;           // sender-card FPGA registers; unwritten bytes read as 0
    bool scRegistersWritten = false;
    QMap<int, SimHdmiWindow> hdmiWindows;
    // HDMI input: the 256-byte EDID image of each input channel (a channel never written reads as
    // zeros; classic cards use channel 1), and the 24-byte output timing record.
    QMap<int, QByteArray> edidImages;
    QByteArray advanceScreenPara = QByteArray(24, '\0');
    // Input sources the card offers (at most seven), its HDMI chip settings and the values a reset
    // returns them to, and the 5-byte answer on output timings from the PC (none by default).
    QList<DAPI::UI::tagHdmiSourceInfo> sources;
    SimHdmiSettings hdmi;
    SimHdmiSettings hdmiDescribed;
    QByteArray screenParaSupport = QByteArray(5, '\0');
    VDL::SingleSenderIPInfo ipInfo;
    VDL::HotspotInfo hotspot;
    QByteArray strategyTime;          // 8 BCD bytes of the last time stamp
    QList<VDL::tagAutoBrightnessStrategyInfo> strategies;  // automatic-brightness strategies, card order
    // Gamma: the 10-bit source and 24-bit gamma switches, and the last gamma table uploaded with its type.
    quint8 tenBitSource = 0;
    quint8 gamma24BitSwitch = 0;
    quint16 gammaTableType = 0;
    QByteArray gammaTable;
    SimSenderSettings settings;
    VDLConnection connection;
    QVector<SimPort> ports;
    // Link to a bus card, opened by naming its address and closed by the network checker.
    QString remoteIp;
    bool busLinkOpen = false;
    // Last value of the bit-error statistics switch; 1 also restarts the cards' packet counters.
    quint8 errorStatisticsSwitch = 0;
    // Smallest bandwidth the card gives a port (0 until one is set).
    quint16 minPortBandwidth = 0;
    // A bus card's simulated device: the loopback address it answers on (empty: it has none), and
    // what its bus services keep that the fields above do not hold, by description key (SimBusState).
    QString busAddress;
    QJsonObject busPart;
    // What the sender-card items reach of a card beside the brightness: its model name, the
    // contrast (0 to 100), the colour-temperature code (1 normal, 2 warm, 3 cool, 4 user) and the
    // red, green and blue gains (0 to 255).
    QString model;
    int contrast = 50;
    quint8 colourTemperature = 1;
    int gainRed = 100;
    int gainGreen = 100;
    int gainBlue = 100;
    // The rest of the video input's picture: saturation (0 to 100, only on cards that have it), audio
    // volume (0 to 100), the input source in use (a code of the source list), the text the card
    // gives of the signal it receives, and the brightness range of its receiving cards (0 restricted,
    // 1 complete; only on cards that have it). gainAnswer, when not empty, is what a gain read answers
    // in place of the three gains (a card that answers them wrongly).
    int saturation = 50;
    bool hasSaturation = false;
    int volume = 50;
    quint8 inputSource = DAPI::UI::EInputSource_HDMI1;
    QString inputSignal;
    quint8 brightnessRange = 1;
    bool hasBrightnessRange = false;
    QList<int> gainAnswer;
    // Device groups the card keeps, each as its record was written (17-byte group id, inline flag,
    // count, 0, count, member entries), in store order; and the one-byte registers that mark the
    // master of an inline group (209 to 211), only on cards that have them.
    QList<QByteArray> groups;
    QMap<quint8, quint8> groupRegisters;
    // Stored split-screen layouts, by id; the one in use is hdmi.userModeInUse.
    QVector<SimUserMode> userModes;

    static constexpr int kMaxUserModes = 4;
    // Stores a layout record (little-endian: i16 id, u8 audio window, u16 count n, n entries of
    // x, y, width, height as u16 and source id, window number as u8, u16 name length, the name).
    // Id -1 takes the lowest free id, a stored id is replaced. False, changing nothing, for a
    // malformed record, an id outside 1-255 or a fifth layout; *id gets the id stored under.
    bool storeUserMode(const QByteArray &record, quint8 *id = nullptr);
    // False for an id the card does not store. The layout in use, when removed, is in use no more.
    bool removeUserMode(quint16 id);
    const SimUserMode *userMode(quint16 id) const;

    static constexpr int kGroupIdSize = 17;
    static constexpr int kGroupRecordHead = 21;
    static constexpr int kGroupInfoRequestSize = 19;
    // Inserts the record, or replaces the one with its id; false for a malformed record or a full
    // store (the table counts groups in one byte).
    bool storeGroup(const QByteArray &record);
    bool removeGroup(const QByteArray &groupId);
    // The count byte, then the ids in store order.
    QByteArray groupTable() const;
    // What an info request for the id answers: inline flag, 0, count, 0, 0, member entries; empty
    // for an id the card does not keep.
    QByteArray groupInfo(const QByteArray &groupId) const;

    void buildRegisters();
    QByteArray readRegisters(quint32 address, int length) const;
    bool writeRegisters(quint32 address, const QByteArray &bytes);
    void restartPacketCounters();

    SimPort *portByByte(quint8 portByte);
    const SimPort *portByByte(quint8 portByte) const;
    // The receiving cards a port and card address name; 255 names every port or every card.
    QVector<SimReceivingCard *> receivingCards(quint8 portByte, quint16 card);
    QVector<const SimReceivingCard *> receivingCards(quint8 portByte, quint16 card) const;

    // The colour temperature of a code (1 to 4), as the library and the bus services set it: a
    // name the bus part held of its own list alone is no longer the current one.
    void setColourTemperature(quint8 code);
};

// Simulated bus devices answer only on this computer: a dotted IPv4 address in 127.0.0.0/8.
SIMWALL_EXPORT bool simIsLoopbackAddress(const QString &address);

// The names a bus card's colour-temperature service gives the codes 1 to 4 (normal, warm, cool,
// user): empty for another code, and 0 for another name.
SIMWALL_EXPORT QString simColourTemperatureName(quint8 code);
SIMWALL_EXPORT quint8 simColourTemperatureCode(const QString &name);

struct SimWallModel
{
    QString name;
    QVector<SimSenderCard> senderCards;

    SimSenderCard *card(const QUuid &internalUuid);
    const SimSenderCard *card(const QUuid &internalUuid) const;
    // Switches every receiving card off and on (SimReceivingCard::powerCycle).
    void powerCycle();
};
