/*
 * Turns a simulated wall into JSON and back, for descriptions as well as for states saved from a
 * running wall. Reading starts in simWallFromJson, which takes the sender cards one by one; one
 * VDLJsonReader is handed down through the helpers, collects failures while reading goes on, and
 * is asked once at the end whether the result may replace the caller's model. Writing starts in
 * simWallToJson and goes through matching helpers that share the same keys, leaving out some
 * values that reading restores by itself. The order inside the reading functions matters: several
 * defaults are taken from values read earlier, such as the input source from the source list, the
 * ports from the connection and the saved parameters from the live ones.
 */
#include "SimWallJson.h"

#include "DeviceKey.h"

#include "SimStrategies.h"
#include "VDLJsonReader.h"

#include <QJsonArray>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace {

namespace Key {
// The reading and writing functions share these constants, so a spelling changed here changes both
// directions together. A state saved under the old spelling then counts as lacking that value and
// gets whatever the reading function does for an absent key.
const QString name = QStringLiteral("name");
const QString senderCards = QStringLiteral("senderCards");
const QString internalUuid = QStringLiteral("internalUuid");
const QString itemUuid = QStringLiteral("itemUuid");
// Named differently from its text because class is a C++ keyword; hotspotSwitch below has the same
// reason.
const QString cardClass = QStringLiteral("class");
const QString communType = QStringLiteral("communType");
const QString status = QStringLiteral("status");
const QString ip = QStringLiteral("ip");
const QString port = QStringLiteral("port");
const QString mac = QStringLiteral("mac");
const QString deviceName = QStringLiteral("deviceName");
const QString deviceType = QStringLiteral("deviceType");
const QString backupType = QStringLiteral("backupType");
const QString subCard = QStringLiteral("subCard");
const QString inlineGroup = QStringLiteral("inlineGroup");
const QString groupMainControl = QStringLiteral("groupMainControl");
const QString keepsShownName = QStringLiteral("keepsShownName");
const QString renamable = QStringLiteral("renamable");
const QString portLoadCapacity = QStringLiteral("portLoadCapacity");
const QString subPortLoadCapacity = QStringLiteral("subPortLoadCapacity");
const QString present = QStringLiteral("present");
const QString answers = QStringLiteral("answers");
const QString maxPortCount = QStringLiteral("maxPortCount");
const QString subPortCount = QStringLiteral("subPortCount");
const QString hdmiChipType = QStringLiteral("hdmiChipType");
const QString android = QStringLiteral("android");
const QString brightness = QStringLiteral("brightness");
const QString hdmiByPass = QStringLiteral("hdmiByPass");
const QString correctionSwitch = QStringLiteral("correctionSwitch");
const QString gapSwitch = QStringLiteral("gapSwitch");
const QString versions = QStringLiteral("versions");
const QString mcuApp = QStringLiteral("mcuApp");
const QString mcuBoot = QStringLiteral("mcuBoot");
const QString fpga = QStringLiteral("fpga");
const QString hdmi = QStringLiteral("hdmi");
const QString distribute = QStringLiteral("distribute");
const QString scRegisters = QStringLiteral("scRegisters");
const QString hdmiWindows = QStringLiteral("hdmiWindows");
const QString channel = QStringLiteral("channel");
const QString rect = QStringLiteral("rect");
const QString savedRect = QStringLiteral("savedRect");
const QString ipInfo = QStringLiteral("ipInfo");
const QString randomCode = QStringLiteral("randomCode");
const QString mode = QStringLiteral("mode");
const QString fixed = QStringLiteral("fixed");
const QString mask = QStringLiteral("mask");
const QString gateway = QStringLiteral("gateway");
const QString dns1 = QStringLiteral("dns1");
const QString dns2 = QStringLiteral("dns2");
const QString hotspot = QStringLiteral("hotspot");
const QString hotspotSwitch = QStringLiteral("switch");
const QString hidden = QStringLiteral("hidden");
const QString encryption = QStringLiteral("encryption");
const QString ssid = QStringLiteral("ssid");
const QString password = QStringLiteral("password");
const QString strategyTime = QStringLiteral("strategyTime");
const QString strategies = QStringLiteral("strategies");
const QString tenBitSource = QStringLiteral("tenBitSource");
const QString gamma24BitSwitch = QStringLiteral("gamma24BitSwitch");
const QString gammaTableType = QStringLiteral("gammaTableType");
const QString gammaTable = QStringLiteral("gammaTable");
const QString edid = QStringLiteral("edid");
const QString advanceScreenPara = QStringLiteral("advanceScreenPara");
const QString connection = QStringLiteral("connection");
const QString receivingCardDefaults = QStringLiteral("receivingCardDefaults");
const QString ports = QStringLiteral("ports");
const QString portByte = QStringLiteral("portByte");
const QString cards = QStringLiteral("cards");
const QString cabinetWidth = QStringLiteral("cabinetWidth");
const QString cabinetHeight = QStringLiteral("cabinetHeight");
const QString chainDirection = QStringLiteral("chainDirection");
const QString fpgaVersion = QStringLiteral("fpgaVersion");
const QString mcuVersion = QStringLiteral("mcuVersion");
const QString versionForm = QStringLiteral("versionForm");
const QString fpgaVersionBytes = QStringLiteral("fpgaVersionBytes");
const QString mcuVersionBytes = QStringLiteral("mcuVersionBytes");
const QString protocolCode = QStringLiteral("protocolCode");
const QString pcbBlock = QStringLiteral("pcbBlock");
const QString boardWidth = QStringLiteral("boardWidth");
const QString boardHeight = QStringLiteral("boardHeight");
const QString featureList = QStringLiteral("featureList");
const QString featureListValid = QStringLiteral("featureListValid");
const QString packetsTotal = QStringLiteral("packetsTotal");
const QString packetsReceived = QStringLiteral("packetsReceived");
const QString packetsCorrect = QStringLiteral("packetsCorrect");
const QString voltage = QStringLiteral("voltage");
const QString temperature = QStringLiteral("temperature");
const QString endPointType = QStringLiteral("endPointType");
const QString monitorVoltage = QStringLiteral("monitorVoltage");
const QString monitorTemperature = QStringLiteral("monitorTemperature");
const QString monitorPower = QStringLiteral("monitorPower");
const QString monitorStatus = QStringLiteral("monitorStatus");
const QString errorStatisticsSwitch = QStringLiteral("errorStatisticsSwitch");
const QString minPortBandwidth = QStringLiteral("minPortBandwidth");
const QString registers = QStringLiteral("registers");
const QString calibration = QStringLiteral("calibration");
const QString lowGrayCalibration = QStringLiteral("lowGrayCalibration");
const QString live = QStringLiteral("live");
const QString saved = QStringLiteral("saved");
const QString sources = QStringLiteral("sources");
const QString source = QStringLiteral("source");
// Has the same text as Key::hdmi. The two do not clash because they are used at different levels:
// this one in the sender card's object, the other one inside its "versions" object.
const QString hdmiSettings = QStringLiteral("hdmi");
const QString hdmiDescribed = QStringLiteral("hdmiDescribed");
const QString displayArea = QStringLiteral("displayArea");
const QString multiScreenMode = QStringLiteral("multiScreenMode");
const QString windowSources = QStringLiteral("windowSources");
const QString imageRatio = QStringLiteral("imageRatio");
const QString audioSource = QStringLiteral("audioSource");
const QString outputSources = QStringLiteral("outputSources");
const QString windowShowStatus = QStringLiteral("windowShowStatus");
const QString userModeInUse = QStringLiteral("userModeInUse");
const QString screenParaSupport = QStringLiteral("screenParaSupport");
const QString params = QStringLiteral("params");
const QString savedParams = QStringLiteral("savedParams");
const QString savedRegisters = QStringLiteral("savedRegisters");
const QString displayRegisters = QStringLiteral("displayRegisters");
const QString savedDisplayRegisters = QStringLiteral("savedDisplayRegisters");
const QString moduleParam = QStringLiteral("moduleParam");
const QString driveICParam = QStringLiteral("driveICParam");
const QString decodingICParam = QStringLiteral("decodingICParam");
const QString busAddress = QStringLiteral("busAddress");
const QString bus = QStringLiteral("bus");
// What bus parts of walls stored before kept of the picture: {"contrast": 0.25, "colortemp": "WARM",
// "rgbGains": {"type_R": 0.9, ...}}, in the bus services' own units.
const QString busContrast = QStringLiteral("contrast");
const QString busColortemp = QStringLiteral("colortemp");
// The bus part's own list of colour temperature names. It is read to decide whether a name without
// a code may stay in the bus part, and is itself left there.
const QString busColortemps = QStringLiteral("colortemps");
const QString busRgbGains = QStringLiteral("rgbGains");
const QString gapSupport = QStringLiteral("gapSupport");
const QString gapData = QStringLiteral("gapData");
const QString grayData = QStringLiteral("grayData");
const QString model = QStringLiteral("model");
const QString contrast = QStringLiteral("contrast");
const QString colourTemperature = QStringLiteral("colourTemperature");
const QString rgbGains = QStringLiteral("rgbGains");
const QString groups = QStringLiteral("groups");
const QString groupRegisters = QStringLiteral("groupRegisters");
const QString userModes = QStringLiteral("userModes");
const QString userModeId = QStringLiteral("id");
const QString userModeName = QStringLiteral("name");
const QString userModeAudio = QStringLiteral("audio");
const QString userModeWindows = QStringLiteral("windows");
const QString settings = QStringLiteral("settings");
const QString masterSwitch = QStringLiteral("masterSwitch");
const QString screenBlack = QStringLiteral("screenBlack");
const QString screenLock = QStringLiteral("screenLock");
const QString lowDelay = QStringLiteral("lowDelay");
const QString spreadSpectrum = QStringLiteral("spreadSpectrum");
const QString protocolType = QStringLiteral("protocolType");
const QString nt68400Resolution = QStringLiteral("nt68400Resolution");
const QString zoomMode = QStringLiteral("zoomMode");
const QString zoomSize = QStringLiteral("zoomSize");
const QString selfTestMode = QStringLiteral("selfTestMode");
const QString selfTestSpeed = QStringLiteral("selfTestSpeed");
const QString dcSelfTest = QStringLiteral("dcSelfTest");
const QString on = QStringLiteral("on");
const QString values = QStringLiteral("values");
const QString saturation = QStringLiteral("saturation");
const QString hasSaturation = QStringLiteral("hasSaturation");
const QString volume = QStringLiteral("volume");
const QString inputSource = QStringLiteral("inputSource");
const QString inputSignal = QStringLiteral("inputSignal");
const QString brightnessRange = QStringLiteral("brightnessRange");
const QString hasBrightnessRange = QStringLiteral("hasBrightnessRange");
const QString gainAnswer = QStringLiteral("gainAnswer");
} // namespace Key

// Uuids of cards whose description names none: stable, so a saved state still matches.
const QUuid kUuidNamespace(QStringLiteral("{6d1c0c38-52a4-4a43-9b3c-3f1b1f8e7a10}"));

// Two hex digits per byte with a space between bytes, so the bytes 0x01 0xff become "01 ff" and no
// bytes give an empty text. A field written with this must be read as hex and one written with
// base64Text as base64; changing one side alone makes saved states unreadable.
QString hexText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

// The form for register banks, parameter blocks, calibration stores and the gamma table, whose
// reading functions call reader.base64.
QString base64Text(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

// A shallow merge: a key in overrides replaces the whole value of base, nested objects included.
// With defaults {"calibration": {"live": A, "saved": B}} and a card {"calibration": {"live": C}}
// the result has no "saved" at all. The base comes in by value, so the caller's defaults stay as
// they were for the next card.
QJsonObject merged(QJsonObject base, const QJsonObject &overrides)
{
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// Both halves are written even when they are empty, so the object for a store has the same two
// keys in each saved state.
QJsonObject calibrationToJson(const SimCalibrationStore &store)
{
    return QJsonObject{{Key::live, base64Text(store.live)}, {Key::saved, base64Text(store.saved)}};
}

// An absent key, or a value that is no object, is read as an empty object, so a card that
// describes no calibration is accepted. The scope names the key in failures about the two halves.
SimCalibrationStore calibrationFromJson(VDLJsonReader &reader, const QJsonObject &json, const QString &key)
{
    VDLJsonReader::Scope scope(reader, key);
    const QJsonObject object = json.value(key).toObject();
    return SimCalibrationStore{reader.base64(object, Key::live), reader.base64(object, Key::saved)};
}

// The parameter blocks by key, each base64; blocks not given keep those of base.
struct ParamBlockKey
{
    // A reference rather than a copy. It stays valid because the keys are constants of this same
    // source file that live as long as the program.
    const QString &key;
    // A pointer to the member, which lets one loop read, compare and write whichever block the
    // entry names.
    QByteArray SimParamBlocks::*block;
    // True for a block that must have exactly SimParamBlocks::kFixedSize bytes; the others may
    // have any length.
    bool fixedSize;
};

// Reading and writing both walk this table, so a new parameter block needs an entry here and is
// then handled in both directions. An entry with the wrong fixedSize would either refuse good
// blocks or let blocks of a wrong length through.
const ParamBlockKey kParamBlockKeys[] = {
    {Key::moduleParam, &SimParamBlocks::moduleParam, true},
    {Key::driveICParam, &SimParamBlocks::driveICParam, true},
    {Key::decodingICParam, &SimParamBlocks::decodingICParam, false},
};

// The blocks parameter is both the base and the result: it comes in by value, given blocks are
// laid over it, and the caller's own copy stays unchanged. A fixed-size block of another length is
// reported and the base's block is kept in its place.
SimParamBlocks paramBlocksFromJson(VDLJsonReader &reader, const QJsonObject &json, const QString &key,
                                   SimParamBlocks blocks)
{
    VDLJsonReader::Scope scope(reader, key);
    const QJsonObject object = reader.object(json, key);
    for (const ParamBlockKey &entry : kParamBlockKeys) {
        if (!object.contains(entry.key))
            continue;
        const QByteArray bytes = reader.base64(object, entry.key);
        if (entry.fixedSize && bytes.size() != SimParamBlocks::kFixedSize)
            reader.fail(entry.key, QStringLiteral("expected %1 bytes").arg(SimParamBlocks::kFixedSize));
        else
            blocks.*entry.block = bytes;
    }
    return blocks;
}

// The blocks that differ from those of base (all of them for an empty base).
QJsonObject paramBlocksToJson(const SimParamBlocks &blocks, const SimParamBlocks *base)
{
    // A null base means that all blocks are written. With a base, a card that differs from it in
    // moduleParam alone gives an object with that one key, and a card that equals it gives an
    // empty object, which the caller can leave out.
    QJsonObject object;
    for (const ParamBlockKey &entry : kParamBlockKeys) {
        if (!base || blocks.*entry.block != (*base).*entry.block)
            object.insert(entry.key, base64Text(blocks.*entry.block));
    }
    return object;
}

// The base64 bytes under key into `bank` when they fit its `space` bytes; `bank` is left as it is when
// the key is absent. True when they were given and fit.
bool registerBankFromJson(VDLJsonReader &reader, const QJsonObject &json, const QString &key, int space,
                          const QString &spaceName, QByteArray &bank)
{
    // False covers two cases, an absent key and a bank that is too large; the second has also been
    // reported to the reader. A caller that ignores the result therefore loses no failure.
    if (!json.contains(key))
        return false;
    const QByteArray bytes = reader.base64(json, key);
    if (bytes.size() > space) {
        reader.fail(key, QStringLiteral("larger than the %1").arg(spaceName));
        return false;
    }
    // The bank takes the length of the given bytes. Fewer bytes than the space are accepted and
    // are not padded here.
    bank = bytes;
    return true;
}

// Reads one receiving card, from its own object or from that object merged over the defaults. An
// empty object is valid and gives a card that answers, with empty version texts and sizes of 0.
// The plain fields come first because the registers and some later defaults depend on them.
SimReceivingCard receivingCardFromJson(VDLJsonReader &reader, const QJsonObject &json)
{
    SimReceivingCard card;
    card.answers = reader.boolean(json, Key::answers, true);
    card.fpgaVersion = reader.string(json, Key::fpgaVersion);
    card.mcuVersion = reader.string(json, Key::mcuVersion);
    card.versionForm = quint8(reader.integer(json, Key::versionForm, 0, 0, 255));
    // Both version records go through the same limit of 9 bytes. A longer one is reported and cut,
    // so that the rest of the function works with a record of a legal length although the load
    // will be refused.
    const auto versionBytes = [&](const QString &key) {
        const QByteArray bytes = reader.hex(json, key);
        if (bytes.size() > 9)
            reader.fail(key, QStringLiteral("longer than 9 bytes"));
        return bytes.left(9);
    };
    card.fpgaVersionBytes = versionBytes(Key::fpgaVersionBytes);
    card.mcuVersionBytes = versionBytes(Key::mcuVersionBytes);
    card.protocolCode = quint8(reader.integer(json, Key::protocolCode, 1, 0, 255));
    // Without the key the card keeps the block that SimReceivingCard starts with. The writing
    // function puts the key out each time, so code that changes pcbBlock must keep it at 8 bytes,
    // or the saved state is refused at the next load.
    if (json.contains(Key::pcbBlock)) {
        card.pcbBlock = reader.hex(json, Key::pcbBlock);
        if (card.pcbBlock.size() != 8)
            reader.fail(Key::pcbBlock, QStringLiteral("expected 8 bytes"));
    }
    card.boardSize = QSize(int(reader.integer(json, Key::boardWidth, 0, 0, 65535)),
                           int(reader.integer(json, Key::boardHeight, 0, 0, 65535)));
    card.cabinetSize = QSize(int(reader.integer(json, Key::cabinetWidth, 0, 0, 65535)),
                             int(reader.integer(json, Key::cabinetHeight, 0, 0, 65535)));
    card.chainDirection = quint8(reader.integer(json, Key::chainDirection, 1, 0, 255));
    card.featureBytes = reader.hex(json, Key::featureList);
    // The described bytes start at kFeatureBytesOffset of the feature list, so just the space from
    // there to the end of the list is left for them.
    if (card.featureBytes.size() > SimReceivingCard::kFeatureListSize - SimReceivingCard::kFeatureBytesOffset)
        reader.fail(Key::featureList, QStringLiteral("longer than the feature list"));
    card.featureListValid = reader.boolean(json, Key::featureListValid, true);
    // The counters may use the full 32 bits, up to 4294967295. That limit does not fit a signed
    // 32-bit int, hence the LL on the constant and the conversion after the range check.
    card.packetsTotal = quint32(reader.integer(json, Key::packetsTotal, 0, 0, 0xffffffffLL));
    card.packetsReceived = quint32(reader.integer(json, Key::packetsReceived, 0, 0, 0xffffffffLL));
    card.packetsCorrect = quint32(reader.integer(json, Key::packetsCorrect, 0, 0, 0xffffffffLL));
    // These two texts have to be read before monitorVoltage and monitorTemperature, whose defaults
    // are computed from them.
    card.voltage = reader.string(json, Key::voltage);
    card.temperature = reader.string(json, Key::temperature);
    card.endPointType = int(reader.integer(json, Key::endPointType, 1, 0, 255));
    // A classic card reports the voltage and temperature it is described with.
    card.monitorVoltage = quint8(reader.integer(json, Key::monitorVoltage,
                                                SimReceivingCard::rawMonitorVoltage(card.voltage), 0, 255));
    // The text counts only while no raw value is given. A saved state contains the raw value, so
    // editing the temperature text in such a state leaves the monitored value as it was; the same
    // holds for the voltage.
    card.monitorTemperature = quint8(reader.integer(json, Key::monitorTemperature,
                                                    SimReceivingCard::rawMonitorTemperature(card.temperature), 0, 255));
    card.monitorPower = quint8(reader.integer(json, Key::monitorPower, 0, 0, 3));
    card.monitorStatus = quint8(reader.integer(json, Key::monitorStatus, 0, 0, 3));
    card.gapSupport = quint8(reader.integer(json, Key::gapSupport, 0, 0, 255));
    // Comes after the fields above and before the described registers. The bank from the JSON is
    // then written over what is built here and wins where the two differ; the other way round, a
    // saved register change could be lost at the next load.
    card.buildRegisters();
    const QString registerSpace = QStringLiteral("register space");
    // The bytes go in from address 0 on. A bank shorter than the register space covers just the
    // first addresses, and the registers after it stay as buildRegisters left them.
    if (QByteArray registers;
        registerBankFromJson(reader, json, Key::registers, SimReceivingCard::kRegisterSpace, registerSpace, registers))
        card.writeRegisters(0, registers);
    card.calibration = calibrationFromJson(reader, json, Key::calibration);
    card.lowGrayCalibration = calibrationFromJson(reader, json, Key::lowGrayCalibration);
    // The live blocks start from the zero-argument SimParamBlocks, the same base that
    // receivingCardToJson compares with. The two must stay the same, or a block left out on saving
    // would come back with other content.
    card.params = paramBlocksFromJson(reader, json, Key::params, SimParamBlocks());
    // The saved blocks start from the live ones, so the live ones must be read first. A card
    // without "savedParams" has saved exactly what it runs with, which is why the writing function
    // leaves the key out when both are equal.
    card.savedParams = paramBlocksFromJson(reader, json, Key::savedParams, card.params);
    // The result is not needed here: without the key the bank keeps its initial content, and a
    // bank that is too large has already made the load fail.
    registerBankFromJson(reader, json, Key::savedRegisters, SimReceivingCard::kRegisterSpace, registerSpace,
                         card.savedRegisters);
    const QString displayBank = QStringLiteral("high register bank");
    registerBankFromJson(reader, json, Key::displayRegisters, SimReceivingCard::kDisplayBankSpace, displayBank,
                         card.displayRegisters);
    registerBankFromJson(reader, json, Key::savedDisplayRegisters, SimReceivingCard::kDisplayBankSpace, displayBank,
                         card.savedDisplayRegisters);
    card.gapData = calibrationFromJson(reader, json, Key::gapData);
    card.grayData = calibrationFromJson(reader, json, Key::grayData);
    return card;
}

// The counterpart of receivingCardFromJson. Plain fields are written in any case, default or not;
// the registers, parameters and saved banks below are left out where reading gives the same
// content without them. The 32-bit counters go through qint64, which holds their whole range
// without a sign change.
QJsonObject receivingCardToJson(const SimReceivingCard &card)
{
    QJsonObject json{{Key::answers, card.answers},
                     {Key::fpgaVersion, card.fpgaVersion},
                     {Key::mcuVersion, card.mcuVersion},
                     {Key::versionForm, card.versionForm},
                     {Key::fpgaVersionBytes, hexText(card.fpgaVersionBytes)},
                     {Key::mcuVersionBytes, hexText(card.mcuVersionBytes)},
                     {Key::protocolCode, card.protocolCode},
                     {Key::pcbBlock, hexText(card.pcbBlock)},
                     {Key::boardWidth, card.boardSize.width()},
                     {Key::boardHeight, card.boardSize.height()},
                     {Key::cabinetWidth, card.cabinetSize.width()},
                     {Key::cabinetHeight, card.cabinetSize.height()},
                     {Key::chainDirection, card.chainDirection},
                     {Key::featureList, hexText(card.featureBytes)},
                     {Key::featureListValid, card.featureListValid},
                     {Key::packetsTotal, qint64(card.packetsTotal)},
                     {Key::packetsReceived, qint64(card.packetsReceived)},
                     {Key::packetsCorrect, qint64(card.packetsCorrect)},
                     {Key::voltage, card.voltage},
                     {Key::temperature, card.temperature},
                     {Key::endPointType, card.endPointType},
                     {Key::monitorVoltage, card.monitorVoltage},
                     {Key::monitorTemperature, card.monitorTemperature},
                     {Key::monitorPower, card.monitorPower},
                     {Key::monitorStatus, card.monitorStatus},
                     {Key::gapSupport, card.gapSupport},
                     {Key::calibration, calibrationToJson(card.calibration)},
                     {Key::lowGrayCalibration, calibrationToJson(card.lowGrayCalibration)},
                     {Key::gapData, calibrationToJson(card.gapData)},
                     {Key::grayData, calibrationToJson(card.grayData)}};
    // Registers that were not written are left out, and the next load builds them again from the
    // fields above.
    if (card.registersWritten)
        json.insert(Key::registers, base64Text(card.registers));
    // Only what differs from the defaults: most cards keep zeroed blocks and never save.
    const SimParamBlocks defaults;
    const QJsonObject params = paramBlocksToJson(card.params, &defaults);
    if (!params.isEmpty())
        json.insert(Key::params, params);
    // All blocks are written here, not just those that differ from the defaults, because reading
    // starts from the live blocks. If the live moduleParam is A and the saved one is still the
    // default, leaving the default out would bring the saved block back as A.
    if (card.savedParams != card.params)
        json.insert(Key::savedParams, paramBlocksToJson(card.savedParams, nullptr));
    // An empty bank stands for none, and an absent key leaves the bank of a new card alone. The
    // same goes for the two display banks below.
    if (!card.savedRegisters.isEmpty())
        json.insert(Key::savedRegisters, base64Text(card.savedRegisters));
    if (!card.displayRegisters.isEmpty())
        json.insert(Key::displayRegisters, base64Text(card.displayRegisters));
    if (!card.savedDisplayRegisters.isEmpty())
        json.insert(Key::savedDisplayRegisters, base64Text(card.savedDisplayRegisters));
    return json;
}

// Chains of receiving cards: as listed, or one card per cabinet of each port of the connection.
constexpr int kLastPortByte = 254;

// A "ports" list takes the place of the wiring completely, even when it is empty: the connection
// is then not looked at. Without the key, a connection port with three modules becomes a port with
// three receiving cards, each built from receivingCardDefaults or, when there are none, from an
// empty object.
QVector<SimPort> portsFromJson(VDLJsonReader &reader, const QJsonObject &json, const VDLConnection &connection)
{
    const QJsonObject defaults = reader.object(json, Key::receivingCardDefaults);
    QVector<SimPort> ports;
    if (!json.contains(Key::ports)) {
        for (const VDLSPort &port : connection.portList()) {
            // The wiring's reader refused a port byte above kLastPortByte: the ports written out
            // read again.
            VDLJsonReader::Scope scope(reader, QStringLiteral("connection port %1").arg(port.portByte));
            SimPort simPort{port.portByte, {}};
            // Only the number of modules counts. Each card is read anew from the same defaults, so
            // a fault in the defaults is met once per module, and not at all on a wall without
            // modules.
            for (int i = 0; i < port.moduleList().size(); ++i)
                simPort.cards.append(receivingCardFromJson(reader, defaults));
            ports.append(simPort);
        }
        return ports;
    }
    const QJsonArray portArray = reader.array(json, Key::ports);
    // Port bytes seen so far in this sender card. Other cards have a set of their own, so the same
    // byte may be used on two cards.
    QSet<int> seen;
    for (int p = 0; p < portArray.size(); ++p) {
        VDLJsonReader::Scope scope(reader, QStringLiteral("ports[%1]").arg(p));
        const QJsonObject portJson = portArray.at(p).toObject();
        // An entry that is no object is read as an empty one and gets port byte 0.
        SimPort port{quint8(reader.integer(portJson, Key::portByte, 0, 0, kLastPortByte)), {}};
        // Since a missing port byte counts as 0, two entries that both leave it out are refused
        // here as well. The port is still appended and its cards are read, so that their faults
        // are found in the same pass.
        if (seen.contains(port.portByte))
            reader.fail(Key::portByte, QStringLiteral("port byte %1 appears twice").arg(port.portByte));
        seen.insert(port.portByte);
        const QJsonArray cards = reader.array(portJson, Key::cards);
        for (int c = 0; c < cards.size(); ++c) {
            VDLJsonReader::Scope cardScope(reader, QStringLiteral("cards[%1]").arg(c));
            // The card's own keys win over the defaults, value by value as a whole. A saved state
            // has no defaults: senderCardToJson writes out each receiving card with its own
            // values, so later changes to single cards are kept apart.
            port.cards.append(receivingCardFromJson(reader, merged(defaults, cards.at(c).toObject())));
        }
        ports.append(port);
    }
    return ports;
}

// The channel is the key of the window map and is not part of the window, so it has to be passed
// in and stored beside the two rectangles.
QJsonObject windowToJson(int channel, const SimHdmiWindow &window)
{
    return QJsonObject{{Key::channel, channel},
                       {Key::rect, VDLJsonReader::rectToJson(QRectF(window.pos, window.size))},
                       {Key::savedRect, VDLJsonReader::rectToJson(QRectF(window.savedPos, window.savedSize))}};
}

// The result is a map by channel, so the order of the list does not matter except for repeated
// channels: the later entry replaces the earlier one without a failure. Two entries that both
// leave the channel out end as one window, the second, on channel 0.
QMap<int, SimHdmiWindow> windowsFromJson(VDLJsonReader &reader, const QJsonObject &json)
{
    QMap<int, SimHdmiWindow> windows;
    const QJsonArray array = reader.array(json, Key::hdmiWindows);
    for (int i = 0; i < array.size(); ++i) {
        VDLJsonReader::Scope scope(reader, QStringLiteral("hdmiWindows[%1]").arg(i));
        const QJsonObject object = array.at(i).toObject();
        const int channel = int(reader.integer(object, Key::channel, 0, 0, DAPI::UI::kHdmiChannelCount - 1));
        // Rectangles are read with fractions and rounded to whole numbers here, since the window
        // keeps integer positions and sizes.
        const QRect rect = reader.rect(object, Key::rect).toRect();
        // A window described with "rect" alone counts as saved in that same place. A state written
        // by windowToJson has both, so a window that was moved and not saved keeps the difference
        // over a restart.
        const QRect saved = object.contains(Key::savedRect) ? reader.rect(object, Key::savedRect).toRect() : rect;
        windows.insert(channel, SimHdmiWindow{rect.topLeft(), rect.size(), saved.topLeft(), saved.size()});
    }
    return windows;
}

// Expects the inner object itself, which the caller has already taken out of the card; the scope
// only gives failures their place. An empty object is valid and gives code 0, mode 1, no fixed
// address and empty texts.
VDL::SingleSenderIPInfo ipInfoFromJson(VDLJsonReader &reader, const QJsonObject &json)
{
    VDLJsonReader::Scope scope(reader, Key::ipInfo);
    VDL::SingleSenderIPInfo info;
    bool ok = true;
    // The code is a 64-bit number and is kept as text because a JSON number, held as a double, is
    // exact only up to 2 to the power of 53, or 9007199254740992. Larger codes could come back
    // changed. An empty text, a sign in front of a nonzero number or a value beyond 64 bits makes
    // the conversion fail.
    const QString code = reader.string(json, Key::randomCode, QStringLiteral("0"));
    info.strRandomCode = code.toULongLong(&ok);
    if (!ok)
        reader.fail(Key::randomCode, QStringLiteral("expected a decimal number in a text"));
    info.ucMode = quint8(reader.integer(json, Key::mode, 1, 0, 255));
    // The device structure holds a byte, the JSON a boolean. Any value but 0 is written as true
    // and comes back as 1, so this field must not carry more than yes or no.
    info.ucFixedIP = reader.boolean(json, Key::fixed, false) ? 1 : 0;
    info.strIP = reader.string(json, Key::ip);
    info.strSubnetMask = reader.string(json, Key::mask);
    info.strGateway = reader.string(json, Key::gateway);
    info.strDNS1 = reader.string(json, Key::dns1);
    info.strDNS2 = reader.string(json, Key::dns2);
    return info;
}

// The field names of the JSON differ from those of the structure; each pair here must match the
// one in ipInfoFromJson. The random code goes out as decimal text, which is the form that function
// insists on.
QJsonObject ipInfoToJson(const VDL::SingleSenderIPInfo &info)
{
    return QJsonObject{{Key::randomCode, QString::number(info.strRandomCode)},
                       {Key::mode, info.ucMode},
                       {Key::fixed, info.ucFixedIP != 0},
                       {Key::ip, info.strIP},
                       {Key::mask, info.strSubnetMask},
                       {Key::gateway, info.strGateway},
                       {Key::dns1, info.strDNS1},
                       {Key::dns2, info.strDNS2}};
}

// The switch, hidden and encryption fields stay plain bytes, not booleans, so any value from 0 to
// 255 survives saving and loading. With an empty object the hotspot is off and visible, with
// encryption 1.
VDL::HotspotInfo hotspotFromJson(VDLJsonReader &reader, const QJsonObject &json)
{
    VDLJsonReader::Scope scope(reader, Key::hotspot);
    VDL::HotspotInfo info;
    info.ucSwitch = quint8(reader.integer(json, Key::hotspotSwitch, 0, 0, 255));
    info.ucHidden = quint8(reader.integer(json, Key::hidden, 0, 0, 255));
    info.ucEncryption = quint8(reader.integer(json, Key::encryption, 1, 0, 255));
    info.strSSID = reader.string(json, Key::ssid);
    info.strPassword = reader.string(json, Key::password);
    return info;
}

QJsonObject hotspotToJson(const VDL::HotspotInfo &info)
{
    return QJsonObject{{Key::hotspotSwitch, info.ucSwitch},
                       {Key::hidden, info.ucHidden},
                       {Key::encryption, info.ucEncryption},
                       {Key::ssid, info.strSSID},
                       {Key::password, info.strPassword}};
}

// Without the key the uuid is computed from the seed alone, so the same seed gives the same uuid
// in each run. The seeds hold the card's index and name: the first card gets "internal/0/Sender1"
// and "item/0/Sender1", which differ, and so do the two uuids. Reordering or renaming cards in a
// description changes them. A given text that is no uuid reads as null and is refused, not
// replaced by a computed one.
QUuid uuidFromJson(VDLJsonReader &reader, const QJsonObject &json, const QString &key, const QString &seed)
{
    if (!json.contains(key))
        return QUuid::createUuidV5(kUuidNamespace, seed);
    const QUuid uuid(reader.string(json, key));
    if (uuid.isNull())
        reader.fail(key, QStringLiteral("expected a uuid"));
    return uuid;
}

// EDID images by channel ("edid": {"1": "00 ff ..."}) and the output timing record, each of a
// fixed size.
void edidFromJson(VDLJsonReader &reader, const QJsonObject &json, SimSenderCard &card)
{
    // A card without "edid" gives an empty object here, so the loop does nothing and the card
    // keeps the images it starts with.
    const QJsonObject images = reader.object(json, Key::edid);
    VDLJsonReader::Scope scope(reader, Key::edid);
    for (auto it = images.begin(); it != images.end(); ++it) {
        // Object keys are texts, so the channel has to be converted: "1" becomes 1, while "x"
        // leaves number false and is refused with the same message as a wrong channel or a wrong
        // image size.
        bool number = false;
        const int channel = it.key().toInt(&number);
        const QByteArray image = reader.hex(images, it.key());
        if (!number || channel < 0 || channel > 255 || image.size() != 256)
            reader.fail(it.key(), QStringLiteral("an EDID image is 256 bytes of a channel 0-255"));
        else
            card.edidImages.insert(channel, image);
    }
    if (json.contains(Key::advanceScreenPara)) {
        const QByteArray record = reader.hex(json, Key::advanceScreenPara);
        // The length is checked against the record that a new SimSenderCard holds, not against a
        // constant. If that default record changes its size, the 24 in the message has to change
        // with it, and states saved before are refused.
        if (record.size() != card.advanceScreenPara.size())
            reader.fail(Key::advanceScreenPara, QStringLiteral("the timing record is 24 bytes"));
        else
            card.advanceScreenPara = record;
    }
}

// Map keys become decimal texts, the form that edidFromJson converts back. Both entries are
// written in any case; a card without images has an empty object.
void edidToJson(const SimSenderCard &card, QJsonObject &json)
{
    QJsonObject images;
    for (auto it = card.edidImages.cbegin(); it != card.edidImages.cend(); ++it)
        images.insert(QString::number(it.key()), hexText(it.value()));
    json.insert(Key::edid, images);
    json.insert(Key::advanceScreenPara, hexText(card.advanceScreenPara));
}

// The input sources a card offers: [{"name": "HDMI1", "source": 2}, ...], at most seven.
QList<DAPI::UI::tagHdmiSourceInfo> sourcesFromJson(VDLJsonReader &reader, const QJsonObject &json)
{
    // The limit appears in the check and in the loop below. A list of eight fails the load, and
    // its eighth entry is not read, so the list never holds more than seven.
    constexpr int kMaxSources = 7;
    QList<DAPI::UI::tagHdmiSourceInfo> sources;
    const QJsonArray array = reader.array(json, Key::sources);
    if (array.size() > kMaxSources)
        reader.fail(Key::sources, QStringLiteral("a card offers at most %1 sources").arg(kMaxSources));
    for (int i = 0; i < array.size() && i < kMaxSources; ++i) {
        VDLJsonReader::Scope scope(reader, QStringLiteral("sources[%1]").arg(i));
        const QJsonObject entry = array.at(i).toObject();
        // The number is checked against the range of input codes before it becomes an enum value.
        // An entry without "source" counts as EInputSource_HDMI1.
        sources.append({reader.string(entry, Key::name),
                        DAPI::UI::EInputSource(reader.integer(entry, Key::source, DAPI::UI::EInputSource_HDMI1, 0,
                                                              DAPI::UI::kInputSourceCount - 1))});
    }
    return sources;
}

// Each source is stored as its number, not by name, so renumbering EInputSource would change the
// meaning of states already saved.
QJsonArray sourcesToJson(const QList<DAPI::UI::tagHdmiSourceInfo> &sources)
{
    QJsonArray array;
    for (const DAPI::UI::tagHdmiSourceInfo &entry : sources)
        array.append(QJsonObject{{Key::name, entry.name}, {Key::source, int(entry.source)}});
    return array;
}

// The HDMI chip settings: {"displayArea": [1920, 1080], "multiScreenMode": 3, "windowSources": "02 03 04 01",
// ...}; members left out keep the defaults of SimHdmiSettings. The area and the byte lists are taken as
// described, so that a description can hold what a card answers wrongly.
SimHdmiSettings hdmiSettingsFromJson(VDLJsonReader &reader, const QJsonObject &json, const QString &key)
{
    // Used for the current settings and for those a reset returns to, so the key is a parameter
    // and failures name the object they belong to.
    VDLJsonReader::Scope scope(reader, key);
    const QJsonObject object = reader.object(json, key);
    // Holds the default of each member. It is passed to the reads below as their fallback, so
    // defaults are changed in SimHdmiSettings and not here.
    SimHdmiSettings settings;
    if (object.contains(Key::displayArea)) {
        const QJsonArray area = reader.array(object, Key::displayArea);
        // A text, a fraction or a missing entry turns into -1, which the range check then refuses.
        // [1920, 1080] passes, while [1920, "1080"] gives 1920 and -1 and fails.
        const auto side = [&](int i) { return area.at(i).toInt(-1); };
        if (area.size() != 2 || side(0) < 0 || side(0) > 65535 || side(1) < 0 || side(1) > 65535)
            reader.fail(Key::displayArea, QStringLiteral("expected [width, height], each 0-65535"));
        else
            settings.displayArea = QSize(side(0), side(1));
    }
    settings.multiScreenMode = quint8(reader.integer(object, Key::multiScreenMode, settings.multiScreenMode, 0, 255));
    // An absent key keeps the default list, while a given empty text may clear it. This is why the
    // key is tested before reading.
    if (object.contains(Key::windowSources))
        settings.windowSources = reader.hex(object, Key::windowSources);
    settings.imageRatio = quint8(reader.integer(object, Key::imageRatio, settings.imageRatio, 0, 255));
    settings.audioSource = quint8(reader.integer(object, Key::audioSource, settings.audioSource, 0, 255));
    if (object.contains(Key::outputSources))
        settings.outputSources = reader.hex(object, Key::outputSources);
    settings.windowShowStatus = quint8(reader.integer(object, Key::windowShowStatus, settings.windowShowStatus, 0, 255));
    settings.userModeInUse = quint16(reader.integer(object, Key::userModeInUse, settings.userModeInUse, 0, 65535));
    return settings;
}

// All members are written, defaults too. A saved state therefore keeps its settings even if the
// defaults in SimHdmiSettings are changed later.
QJsonObject hdmiSettingsToJson(const SimHdmiSettings &settings)
{
    return QJsonObject{{Key::displayArea, QJsonArray{settings.displayArea.width(), settings.displayArea.height()}},
                       {Key::multiScreenMode, settings.multiScreenMode},
                       {Key::windowSources, hexText(settings.windowSources)},
                       {Key::imageRatio, settings.imageRatio},
                       {Key::audioSource, settings.audioSource},
                       {Key::outputSources, hexText(settings.outputSources)},
                       {Key::windowShowStatus, settings.windowShowStatus},
                       {Key::userModeInUse, settings.userModeInUse}};
}

// Stored split-screen layouts: [{"id": 1, "name": "d1 dd b2 a5 ca d2" (the name's bytes in hex),
// "audio": 0, "windows": [[x, y, width, height, source id, window number], ...]}, ...], at most
// four, ids 1-255 and distinct. A window of fewer than six values is kept as described.
QVector<SimUserMode> userModesFromJson(VDLJsonReader &reader, const QJsonObject &json)
{
    QVector<SimUserMode> modes;
    const QJsonArray array = reader.array(json, Key::userModes);
    // Reading goes on after this failure, so faults in the entries themselves are found too.
    if (array.size() > SimSenderCard::kMaxUserModes)
        reader.fail(Key::userModes, QStringLiteral("a card stores at most %1 user modes").arg(SimSenderCard::kMaxUserModes));
    for (int i = 0; i < array.size(); ++i) {
        VDLJsonReader::Scope scope(reader, QStringLiteral("userModes[%1]").arg(i));
        const QJsonObject object = array.at(i).toObject();
        SimUserMode mode;
        // The id falls back to 1 when it is left out, so two modes without ids are refused further
        // down as stored twice.
        mode.id = quint8(reader.integer(object, Key::userModeId, 1, 1, 255));
        mode.name = reader.hex(object, Key::userModeName);
        mode.audio = quint8(reader.integer(object, Key::userModeAudio, 0, 0, 255));
        const QJsonArray windows = reader.array(object, Key::userModeWindows);
        for (int w = 0; w < windows.size(); ++w) {
            // Checked before the conversion, which would quietly turn anything else into an empty
            // window. The break ends this mode's windows; the next mode is still read.
            if (!windows.at(w).isArray()) {
                reader.fail(Key::userModeWindows, QStringLiteral("expected a list of numbers per window"));
                break;
            }
            const QJsonArray values = windows.at(w).toArray();
            QVector<quint16> window;
            for (const QJsonValue &value : values) {
                const int number = value.toInt(-1);
                // The length of the window is tested along with each value, so a window of seven
                // numbers is refused at its first one. An empty window has no values to test and
                // is accepted. Testing isDouble refuses texts and booleans, and a fraction arrives
                // here as -1.
                if (!value.isDouble() || number < 0 || number > 65535 || values.size() > 6) {
                    reader.fail(Key::userModeWindows, QStringLiteral("expected up to six numbers 0-65535 per window"));
                    break;
                }
                window.append(quint16(number));
            }
            mode.windows.append(window);
        }
        // Compares with the modes taken over before this one. Reading through qAsConst keeps the
        // loop from detaching the shared container.
        for (const SimUserMode &other : qAsConst(modes)) {
            if (other.id == mode.id)
                reader.fail(Key::userModeId, QStringLiteral("id %1 is stored twice").arg(mode.id));
        }
        modes.append(mode);
    }
    // Modes are kept by rising id whatever their order in the list, so ids 3 and 1 end as 1 and 3.
    // In a load that succeeds the ids are distinct, so the order is fully determined.
    std::sort(modes.begin(), modes.end(), [](const SimUserMode &a, const SimUserMode &b) { return a.id < b.id; });
    return modes;
}

// Windows are written as bare lists of their values, so a window with fewer than six comes back
// with the same length. The name goes out as hex because it holds raw bytes, not text in a known
// encoding.
QJsonArray userModesToJson(const QVector<SimUserMode> &modes)
{
    QJsonArray array;
    for (const SimUserMode &mode : modes) {
        QJsonArray windows;
        for (const QVector<quint16> &window : mode.windows) {
            QJsonArray values;
            for (quint16 value : window)
                values.append(int(value));
            windows.append(values);
        }
        array.append(QJsonObject{{Key::userModeId, mode.id},
                                 {Key::userModeName, hexText(mode.name)},
                                 {Key::userModeAudio, mode.audio},
                                 {Key::userModeWindows, windows}});
    }
    return array;
}

// Sources, HDMI chip settings and the values a reset returns to (a saved state keeps them; a
// description gives them by its settings), and the answer on output timings.
void hdmiInputFromJson(VDLJsonReader &reader, const QJsonObject &json, SimSenderCard &card)
{
    // The sources must be in the card before pictureFromJson runs, which takes the default input
    // source from them.
    card.sources = sourcesFromJson(reader, json);
    card.hdmi = hdmiSettingsFromJson(reader, json, Key::hdmiSettings);
    // A description normally has no such key, so the reset values become a copy of the settings
    // just read. Say it gives multi-screen mode 3 and the program later sets 5: the saved state
    // then has 5 under "hdmi" and 3 under "hdmiDescribed". Without the second object, the next
    // load would make 5 the value to reset to.
    card.hdmiDescribed = json.contains(Key::hdmiDescribed) ? hdmiSettingsFromJson(reader, json, Key::hdmiDescribed)
                                                            : card.hdmi;
    if (json.contains(Key::screenParaSupport))
        card.screenParaSupport = reader.hex(json, Key::screenParaSupport);
    card.userModes = userModesFromJson(reader, json);
}

// The reset values are written even when they equal the current settings. Leaving them out would
// be harmless at that moment, but both objects in one state show plainly which is which.
void hdmiInputToJson(const SimSenderCard &card, QJsonObject &json)
{
    json.insert(Key::sources, sourcesToJson(card.sources));
    json.insert(Key::hdmiSettings, hdmiSettingsToJson(card.hdmi));
    json.insert(Key::hdmiDescribed, hdmiSettingsToJson(card.hdmiDescribed));
    json.insert(Key::screenParaSupport, hexText(card.screenParaSupport));
    json.insert(Key::userModes, userModesToJson(card.userModes));
}

// The simulated device of a bus card: its loopback address and the state of its bus services, kept
// as described (the bus device reads it by its own keys).
void busFromJson(VDLJsonReader &reader, const QJsonObject &json, SimSenderCard &card)
{
    card.busAddress = reader.string(json, Key::busAddress);
    // An empty address means that the card has no bus device, and passes. The address is refused
    // rather than replaced, so a simulated wall does not end up with a device address outside the
    // local machine.
    if (!card.busAddress.isEmpty() && !simIsLoopbackAddress(card.busAddress))
        reader.fail(Key::busAddress, QStringLiteral("a bus device answers only on a loopback address (127.x.y.z)"));
    // Needs the card's identity, so senderCardFromJson has to read the class before it calls this
    // function.
    if (!card.busAddress.isEmpty() && !card.identity.isBus())
        reader.fail(Key::busAddress, QStringLiteral("only bus cards (classes 9 and 16) have a bus device"));
    // Tested separately because toObject below turns a value of another type into an empty object,
    // which would look like a card without a bus part.
    if (json.contains(Key::bus) && !json.value(Key::bus).isObject())
        reader.fail(Key::bus, QStringLiteral("expected an object"));
    card.busPart = json.value(Key::bus).toObject();
}

// Model, picture settings and device groups: {"model": "Halvar Pro", "contrast": 50,
// "colourTemperature": 1, "rgbGains": [100, 100, 100], "groups": ["c2 ...", ...],
// "groupRegisters": "00 00 00"}; the registers 209 to 211 are there only when described.
void groupsFromJson(VDLJsonReader &reader, const QJsonObject &json, SimSenderCard &card)
{
    // Sets contrast, colour temperature and, when given, the gains of the card. busPictureFromJson
    // runs later and may replace those that the JSON does not contain.
    card.model = reader.string(json, Key::model);
    card.contrast = int(reader.integer(json, Key::contrast, 50, 0, 100));
    card.colourTemperature = quint8(reader.integer(json, Key::colourTemperature, 1, 1, 4));
    if (json.contains(Key::rgbGains)) {
        const QJsonArray gains = reader.array(json, Key::rgbGains);
        // Anything but a whole number becomes -1 and fails the range check. Gains are taken over
        // as a set of three: one bad value leaves all three at the card's defaults.
        const auto gain = [&](int i) { return gains.at(i).toInt(-1); };
        if (gains.size() != 3 || gain(0) < 0 || gain(0) > 255 || gain(1) < 0 || gain(1) > 255 || gain(2) < 0
            || gain(2) > 255)
            reader.fail(Key::rgbGains, QStringLiteral("expected [red, green, blue], each 0-255"));
        else
            card.gainRed = gain(0), card.gainGreen = gain(1), card.gainBlue = gain(2);
    }
    const QJsonArray groups = reader.array(json, Key::groups);
    for (int i = 0; i < groups.size(); ++i) {
        // The elements of a list have no key for the reader to look up, so the text is decoded
        // directly. QByteArray::fromHex skips characters that are not hex digits and reports
        // nothing; whether the bytes form a group is left to storeGroup.
        const QByteArray record = QByteArray::fromHex(groups.at(i).toString().toLatin1());
        if (!card.storeGroup(record))
            reader.fail(QStringLiteral("%1[%2]").arg(Key::groups).arg(i), QStringLiteral("not a group record"));
    }
    if (json.contains(Key::groupRegisters)) {
        const QByteArray values = reader.hex(json, Key::groupRegisters);
        if (values.size() != 3)
            reader.fail(Key::groupRegisters, QStringLiteral("expected the 3 bytes of registers 209 to 211"));
        // The bytes belong to consecutive addresses: "05 00 01" sets register 209 to 5, 210 to 0
        // and 211 to 1. The second bound keeps a list that is too long, and already reported, from
        // filling addresses beyond 211.
        for (int i = 0; i < values.size() && i < 3; ++i)
            card.groupRegisters.insert(quint8(209 + i), quint8(values.at(i)));
    }
}

// Whether the bus part describes a list of colour temperatures of its own that names this one (a
// list that does not read is the services' own, whose names all have codes).
bool ownColourTemperature(const QJsonObject &bus, const QString &name)
{
    // An absent list, or a value that is no list, gives an empty array. all_of holds for that one,
    // but it contains no name, so the answer is false. One element that is no text makes the whole
    // list count as unreadable.
    const QJsonArray names = bus.value(Key::busColortemps).toArray();
    const bool reads = std::all_of(names.begin(), names.end(), [](const QJsonValue &value) { return value.isString(); });
    return reads && names.contains(name);
}

// A bus card's contrast, colour temperature and gains are the card's own, which its bus services
// read and write as the device-control library does. A wall stored while the bus part kept them
// apart still loads: a value of its bus part counts where the card describes none of its own, and
// the bus part keeps them no longer. A colour-temperature name the library has no code for stays
// there when it is a name of the bus part's own list, as the bus services keep it; a value that
// does not read, or names no colour temperature of the card, is dropped, as the card's own is the
// one the bus services read then.
void busPictureFromJson(const QJsonObject &json, SimSenderCard &card)
{
    // A reference into the card: what is taken or removed below disappears from the card's own bus
    // part and so from the next saved state.
    QJsonObject &bus = card.busPart;
    // Turns a level of the bus services into the card's whole hundredths, or into nothing when it
    // is no number or out of range. 0.25 becomes 25 and 0.9 becomes 90. Rounding is needed: 2.55
    // times 100 is slightly below 255 in a double, and cutting it off would give 254.
    const auto hundredths = [](const QJsonValue &value, double most) -> std::optional<int> {
        const double level = value.toDouble(-1.0);
        if (!value.isDouble() || !(level >= 0.0 && level <= most))
            return std::nullopt;
        return int(std::lround(level * 100.0));
    };
    // take removes the value whether or not it reads, so a bad contrast is dropped along with a
    // good one. The test for the card's own key looks at the JSON and not at card.contrast, which
    // holds 50 by now even when nothing was described.
    const std::optional<int> contrast = hundredths(bus.take(Key::busContrast), 1.0);
    if (contrast && !json.contains(Key::contrast))
        card.contrast = *contrast;
    // Looked at without removing it, unlike contrast and gains, since a name from the bus part's
    // own list has to stay.
    const QJsonValue colortemp = bus.value(Key::busColortemp);
    // Code 0 stands for a name that has none. A name with a code leaves the bus part even when the
    // card describes its own colour temperature, which then keeps its value. An absent entry
    // reaches neither branch that removes something.
    if (const quint8 code = simColourTemperatureCode(colortemp.toString())) {
        bus.remove(Key::busColortemp);
        if (!json.contains(Key::colourTemperature))
            card.colourTemperature = code;
    } else if (!colortemp.isUndefined() && !(colortemp.isString() && ownColourTemperature(bus, colortemp.toString()))) {
        bus.remove(Key::busColortemp);
    }
    const QJsonObject gains = bus.take(Key::busRgbGains).toObject();
    // Pairs each channel's name in the bus part with the card's member for it, so that the three
    // go through the same steps.
    const std::pair<const char *, int SimSenderCard::*> channels[] = {
        {"type_R", &SimSenderCard::gainRed}, {"type_G", &SimSenderCard::gainGreen}, {"type_B", &SimSenderCard::gainBlue}};
    for (const auto &[channel, gain] : channels) {
        // The upper limit 2.55 corresponds to the card's largest gain, 255. A channel that is
        // missing or does not read leaves its gain alone, so {"type_R": 0.9} sets red to 90 and
        // keeps green and blue. Described gains win for all three channels.
        const std::optional<int> value = hundredths(gains.value(QLatin1String(channel)), 2.55);
        if (value && !json.contains(Key::rgbGains))
            card.*gain = *value;
    }
}

// Contrast, colour temperature and gains are written each time. A state written here thus has the
// card's own values, and busPictureFromJson will no longer prefer values from a bus part to them.
void groupsToJson(const SimSenderCard &card, QJsonObject &json)
{
    json.insert(Key::model, card.model);
    json.insert(Key::contrast, card.contrast);
    json.insert(Key::colourTemperature, card.colourTemperature);
    json.insert(Key::rgbGains, QJsonArray{card.gainRed, card.gainGreen, card.gainBlue});
    QJsonArray groups;
    for (const QByteArray &record : card.groups)
        groups.append(hexText(record));
    json.insert(Key::groups, groups);
    // One register is enough to have all three written, with 0 for those not set. If only 210 is
    // set, to 7, the text is "00 07 00", and after loading 209 and 211 exist too, with 0. An empty
    // map writes no key, which keeps a card without these registers as it is.
    if (!card.groupRegisters.isEmpty()) {
        QByteArray values;
        for (quint8 address : {209, 210, 211})
            values.append(char(card.groupRegisters.value(address)));
        json.insert(Key::groupRegisters, hexText(values));
    }
}

// The sender card's own switches and test patterns: {"masterSwitch": 1, "screenBlack": false, ...,
// "zoomSize": [w, h], "selfTestMode": 255, "dcSelfTest": {"on": false, "mode": 1, "values": [r, g, b]}}.
SimSenderSettings senderSettingsFromJson(VDLJsonReader &reader, const QJsonObject &json)
{
    // An absent object is read as an empty one, so each switch gets the default given in its own
    // line: the master switch on, the others off.
    const QJsonObject object = reader.object(json, Key::settings);
    VDLJsonReader::Scope scope(reader, Key::settings);
    SimSenderSettings settings;
    settings.masterSwitch = quint8(reader.integer(object, Key::masterSwitch, 1, 0, 1));
    settings.screenBlack = reader.boolean(object, Key::screenBlack, false);
    settings.screenLock = reader.boolean(object, Key::screenLock, false);
    settings.lowDelay = reader.boolean(object, Key::lowDelay, false);
    settings.spreadSpectrum = reader.boolean(object, Key::spreadSpectrum, false);
    settings.protocolType = quint8(reader.integer(object, Key::protocolType, 0, 0, 1));
    settings.nt68400Resolution = quint8(reader.integer(object, Key::nt68400Resolution, 0, 0, 1));
    settings.zoomMode = reader.boolean(object, Key::zoomMode, false);
    // Only tested when given; otherwise the size of a new SimSenderSettings stays. The sides
    // follow the rule of the HDMI display area, where -1 marks an entry that is no whole number.
    if (object.contains(Key::zoomSize)) {
        const QJsonArray size = reader.array(object, Key::zoomSize);
        const auto side = [&size](int i) { return size.at(i).toInt(-1); };
        if (size.size() != 2 || side(0) < 0 || side(0) > 65535 || side(1) < 0 || side(1) > 65535)
            reader.fail(Key::zoomSize, QStringLiteral("expected [width, height], each 0-65535"));
        else
            settings.zoomSize = QSize(side(0), side(1));
    }
    // The range only makes sure that the number fits a byte. Which of those bytes are test
    // patterns is decided by isPictureTestMode below, since not each value in the range is one.
    settings.selfTestMode = quint8(reader.integer(object, Key::selfTestMode, DAPI::UI::EPictureTestMode_Normal, 0, 255));
    if (!DAPI::UI::isPictureTestMode(settings.selfTestMode))
        reader.fail(Key::selfTestMode, QStringLiteral("not a test pattern code"));
    settings.selfTestSpeed = quint8(reader.integer(object, Key::selfTestSpeed, 0, 0, 7));
    {
        // The inner block limits dcScope, so failures on these values name both "settings" and
        // "dcSelfTest".
        const QJsonObject dc = reader.object(object, Key::dcSelfTest);
        VDLJsonReader::Scope dcScope(reader, Key::dcSelfTest);
        settings.dcSelfTestOn = reader.boolean(dc, Key::on, false);
        settings.dcSelfTestMode = quint8(reader.integer(dc, Key::mode, DAPI::UI::EDCPictureTestMode_Red, 0, 7));
        if (dc.contains(Key::values)) {
            const QJsonArray values = reader.array(dc, Key::values);
            // Values are stored while they are checked, and the loop ends at the first bad one.
            // With [100, 70000, 5] the first is stored, the second clears valid and the third is
            // not looked at. The half-filled settings do no harm, as the failure keeps the wall
            // from being used.
            bool valid = values.size() == 3;
            for (int i = 0; valid && i < 3; ++i) {
                const int value = values.at(i).toInt(-1);
                valid = value >= 0 && value <= 65535;
                if (valid)
                    settings.dcSelfTestValues[size_t(i)] = quint16(value);
            }
            if (!valid)
                reader.fail(Key::values, QStringLiteral("expected three values, each 0-65535"));
        }
    }
    return settings;
}

// The nested object mirrors the one that senderSettingsFromJson reads, and all three test values
// are written because that function refuses a list of any other length.
QJsonObject senderSettingsToJson(const SimSenderSettings &settings)
{
    const auto &values = settings.dcSelfTestValues;
    return QJsonObject{{Key::masterSwitch, settings.masterSwitch},
                       {Key::screenBlack, settings.screenBlack},
                       {Key::screenLock, settings.screenLock},
                       {Key::lowDelay, settings.lowDelay},
                       {Key::spreadSpectrum, settings.spreadSpectrum},
                       {Key::protocolType, settings.protocolType},
                       {Key::nt68400Resolution, settings.nt68400Resolution},
                       {Key::zoomMode, settings.zoomMode},
                       {Key::zoomSize, QJsonArray{settings.zoomSize.width(), settings.zoomSize.height()}},
                       {Key::selfTestMode, settings.selfTestMode},
                       {Key::selfTestSpeed, settings.selfTestSpeed},
                       {Key::dcSelfTest, QJsonObject{{Key::on, settings.dcSelfTestOn},
                                                     {Key::mode, settings.dcSelfTestMode},
                                                     {Key::values, QJsonArray{values[0], values[1], values[2]}}}}};
}

// The rest of the video input's picture: {"saturation": 50, "hasSaturation": true, "volume": 30,
// "inputSource": 2, "inputSignal": "1920x1080@60Hz", "brightnessRange": 1, "hasBrightnessRange": true,
// "gainAnswer": [1, 2]}. The input source is any input code (a card may report one its list lacks);
// without one it is the first of the source list's.
void pictureFromJson(VDLJsonReader &reader, const QJsonObject &json, SimSenderCard &card)
{
    card.saturation = int(reader.integer(json, Key::saturation, 50, 0, 100));
    card.hasSaturation = reader.boolean(json, Key::hasSaturation, false);
    card.volume = int(reader.integer(json, Key::volume, 50, 0, 100));
    // Relies on hdmiInputFromJson having filled the sources. If the first listed source has code 3
    // and no input source is given, the card starts on 3; with no sources it starts on
    // EInputSource_HDMI1. A given code is not compared with the list.
    const int firstSource = card.sources.isEmpty() ? DAPI::UI::EInputSource_HDMI1 : card.sources.first().source;
    card.inputSource = quint8(reader.integer(json, Key::inputSource, firstSource, 0, DAPI::UI::kInputSourceCount - 1));
    card.inputSignal = reader.string(json, Key::inputSignal);
    card.brightnessRange = quint8(reader.integer(json, Key::brightnessRange, 1, 0, 1));
    card.hasBrightnessRange = reader.boolean(json, Key::hasBrightnessRange, false);
    // The list may have any length, and an absent key leaves it empty. The first value outside 0
    // to 255 ends the loop, so one failure stands for the whole list.
    const QJsonArray answer = reader.array(json, Key::gainAnswer);
    for (int i = 0; i < answer.size(); ++i) {
        const int gain = answer.at(i).toInt(-1);
        if (gain < 0 || gain > 255) {
            reader.fail(Key::gainAnswer, QStringLiteral("expected gains of 0-255"));
            break;
        }
        card.gainAnswer.append(gain);
    }
}

void pictureToJson(const SimSenderCard &card, QJsonObject &json)
{
    json.insert(Key::saturation, card.saturation);
    json.insert(Key::hasSaturation, card.hasSaturation);
    json.insert(Key::volume, card.volume);
    json.insert(Key::inputSource, card.inputSource);
    json.insert(Key::inputSignal, card.inputSignal);
    json.insert(Key::brightnessRange, card.brightnessRange);
    json.insert(Key::hasBrightnessRange, card.hasBrightnessRange);
    // Written only when there is something in it; reading turns an absent key into an empty list
    // again.
    if (!card.gainAnswer.isEmpty()) {
        QJsonArray answer;
        for (int gain : card.gainAnswer)
            answer.append(gain);
        json.insert(Key::gainAnswer, answer);
    }
}

// The index is the card's place in the wall's list. It goes into the default name and into the
// seeds of computed uuids, so these depend on where the card stands.
SimSenderCard senderCardFromJson(VDLJsonReader &reader, const QJsonObject &json, int index)
{
    SimSenderCard card;
    SimCardIdentity &id = card.identity;
    // Read before the uuids, whose seeds contain it. Names count from 1, so the card at index 0 is
    // called Sender1.
    id.deviceName = reader.string(json, Key::deviceName, QStringLiteral("Sender%1").arg(index + 1));
    id.internalUuid = uuidFromJson(reader, json, Key::internalUuid, QStringLiteral("internal/%1/%2").arg(index).arg(id.deviceName));
    id.itemUuid = uuidFromJson(reader, json, Key::itemUuid, QStringLiteral("item/%1/%2").arg(index).arg(id.deviceName));
    id.senderCardClass = int(reader.integer(json, Key::cardClass, 0, 0, 255));
    id.communType = int(reader.integer(json, Key::communType, 0, 0, 255));
    id.status = int(reader.integer(json, Key::status, 3, 0, 3));
    id.ip = reader.string(json, Key::ip);
    id.port = quint16(reader.integer(json, Key::port, 0, 0, 65535));
    id.mac = reader.string(json, Key::mac);
    id.deviceTypeText = reader.string(json, Key::deviceType);
    id.backupType = int(reader.integer(json, Key::backupType, 0, 0, 3));
    id.subCard = reader.boolean(json, Key::subCard, false);
    id.inInlineGroup = reader.boolean(json, Key::inlineGroup, false);
    id.groupMainControl = reader.boolean(json, Key::groupMainControl, false);
    id.keepsShownName = reader.boolean(json, Key::keepsShownName, false);
    id.renamable = reader.boolean(json, Key::renamable, true);
    // The two load capacities default to 655360 and 5242880. Their range starts at 1, so a
    // described capacity of 0 is refused.
    id.portLoadCapacity = int(reader.integer(json, Key::portLoadCapacity, 0xA0000, 1, 0x7fffffff));
    id.subPortLoadCapacity = int(reader.integer(json, Key::subPortLoadCapacity, 0x500000, 1, 0x7fffffff));
    card.present = reader.boolean(json, Key::present, true);
    card.answers = reader.boolean(json, Key::answers, true);
    card.maxPortCount = int(reader.integer(json, Key::maxPortCount, 4, 0, 32));
    card.subPortCount = int(reader.integer(json, Key::subPortCount, 0, 0, 8));
    card.hdmiChipType = int(reader.integer(json, Key::hdmiChipType, DAPI::UI::EHDMIChipType_None, 0, 255));
    card.android = reader.boolean(json, Key::android, false);
    card.brightness = int(reader.integer(json, Key::brightness, 100, 0, 100));
    card.errorStatisticsSwitch = quint8(reader.integer(json, Key::errorStatisticsSwitch, 0, 0, 255));
    card.minPortBandwidth = quint16(reader.integer(json, Key::minPortBandwidth, 0, 0, 65535));
    card.hdmiByPass = reader.boolean(json, Key::hdmiByPass, false);
    card.correctionSwitch = reader.boolean(json, Key::correctionSwitch, false);
    card.gapSwitch = reader.boolean(json, Key::gapSwitch, false);
    {
        // The braces end this scope after the versions, so that failures further down are not
        // reported as part of them. Inside, Key::android names a version text; in the card's own
        // object the same key is a boolean.
        VDLJsonReader::Scope scope(reader, Key::versions);
        const QJsonObject versions = reader.object(json, Key::versions);
        card.mcuAppVersion = reader.string(versions, Key::mcuApp);
        card.mcuBootVersion = reader.string(versions, Key::mcuBoot);
        card.fpgaVersion = reader.string(versions, Key::fpga);
        card.hdmiVersion = reader.string(versions, Key::hdmi);
        card.androidVersion = reader.string(versions, Key::android);
        card.distributeVersion = reader.string(versions, Key::distribute);
    }
    // Follows the identity, the switches and the versions, and comes before the described bank,
    // which is written over the result. As with a receiving card, a saved bank must be the last to
    // write or its changes could be covered up.
    card.buildRegisters();
    if (QByteArray registers; registerBankFromJson(reader, json, Key::scRegisters, SimSenderCard::kRegisterSpace,
                                                   QStringLiteral("register space"), registers))
        card.writeRegisters(0, registers);
    card.hdmiWindows = windowsFromJson(reader, json);
    card.ipInfo = ipInfoFromJson(reader, reader.object(json, Key::ipInfo));
    card.hotspot = hotspotFromJson(reader, reader.object(json, Key::hotspot));
    card.strategyTime = reader.hex(json, Key::strategyTime);
    card.strategies = SimStrategies::fromJson(reader, reader.array(json, Key::strategies));
    card.tenBitSource = quint8(reader.integer(json, Key::tenBitSource, 0, 0, 1));
    card.gamma24BitSwitch = quint8(reader.integer(json, Key::gamma24BitSwitch, 0, 0, 1));
    card.gammaTableType = quint16(reader.integer(json, Key::gammaTableType, 0, 0, 65535));
    // Without the key the table of a new card stays in place; reading it regardless would replace
    // that with the bytes of an absent text.
    if (json.contains(Key::gammaTable))
        card.gammaTable = reader.base64(json, Key::gammaTable);
    card.settings = senderSettingsFromJson(reader, json);
    edidFromJson(reader, json, card);
    // Must stay before pictureFromJson, which needs the sources.
    hdmiInputFromJson(reader, json, card);
    pictureFromJson(reader, json, card);
    busFromJson(reader, json, card);
    // Must come before the next call: it sets the contrast and colour temperature to their
    // defaults when none are described, and would overwrite values that busPictureFromJson had
    // already moved from the bus part to the card.
    groupsFromJson(reader, json, card);
    // Comes last of these because it needs both the bus part from busFromJson and the picture
    // defaults from groupsFromJson.
    busPictureFromJson(json, card);
    {
        VDLJsonReader::Scope scope(reader, Key::connection);
        QString error;
        // A card without a connection is fine and keeps an empty VDLConnection. When its own
        // reading fails, the connection explains why in error, and the text is passed on with no
        // key, as the scope already names the place.
        if (json.contains(Key::connection) && !card.connection.fromJson(reader.object(json, Key::connection), &error))
            reader.fail({}, error);
    }
    // Needs the finished connection, because without a "ports" list the chains are derived from
    // it.
    card.ports = portsFromJson(reader, json, card.connection);
    return card;
}

QJsonObject senderCardToJson(const SimSenderCard &card)
{
    const SimCardIdentity &id = card.identity;
    QJsonArray windows;
    for (auto it = card.hdmiWindows.cbegin(); it != card.hdmiWindows.cend(); ++it)
        windows.append(windowToJson(it.key(), it.value()));
    // Ports are written out in full even when they first came from the connection. On the next
    // load the list takes precedence over the wiring, which keeps what was changed on the single
    // receiving cards.
    QJsonArray ports;
    for (const SimPort &port : card.ports) {
        QJsonArray cards;
        for (const SimReceivingCard &rc : port.cards)
            cards.append(receivingCardToJson(rc));
        ports.append(QJsonObject{{Key::portByte, port.portByte}, {Key::cards, cards}});
    }
    // Both uuids are written although they may have been computed. A card that is renamed later
    // therefore keeps them, while computing them anew from the new name would make it a different
    // card.
    QJsonObject json{{Key::internalUuid, id.internalUuid.toString()},
                     {Key::itemUuid, id.itemUuid.toString()},
                     {Key::cardClass, id.senderCardClass},
                     {Key::communType, id.communType},
                     {Key::status, id.status},
                     {Key::ip, id.ip},
                     {Key::port, id.port},
                     {Key::mac, id.mac},
                     {Key::deviceName, id.deviceName},
                     {Key::deviceType, id.deviceTypeText},
                     {Key::backupType, id.backupType},
                     {Key::subCard, id.subCard},
                     {Key::inlineGroup, id.inInlineGroup},
                     {Key::groupMainControl, id.groupMainControl},
                     {Key::keepsShownName, id.keepsShownName},
                     {Key::renamable, id.renamable},
                     {Key::portLoadCapacity, id.portLoadCapacity},
                     {Key::subPortLoadCapacity, id.subPortLoadCapacity},
                     {Key::present, card.present},
                     {Key::answers, card.answers},
                     {Key::maxPortCount, card.maxPortCount},
                     {Key::subPortCount, card.subPortCount},
                     {Key::hdmiChipType, card.hdmiChipType},
                     {Key::android, card.android},
                     {Key::brightness, card.brightness},
                     {Key::errorStatisticsSwitch, card.errorStatisticsSwitch},
                     {Key::minPortBandwidth, card.minPortBandwidth},
                     {Key::hdmiByPass, card.hdmiByPass},
                     {Key::correctionSwitch, card.correctionSwitch},
                     {Key::gapSwitch, card.gapSwitch},
                     {Key::versions, QJsonObject{{Key::mcuApp, card.mcuAppVersion},
                                                 {Key::mcuBoot, card.mcuBootVersion},
                                                 {Key::fpga, card.fpgaVersion},
                                                 {Key::hdmi, card.hdmiVersion},
                                                 {Key::android, card.androidVersion},
                                                 {Key::distribute, card.distributeVersion}}},
                     {Key::hdmiWindows, windows},
                     {Key::ipInfo, ipInfoToJson(card.ipInfo)},
                     {Key::hotspot, hotspotToJson(card.hotspot)},
                     {Key::strategyTime, hexText(card.strategyTime)},
                     {Key::strategies, SimStrategies::toJson(card.strategies)},
                     {Key::tenBitSource, card.tenBitSource},
                     {Key::gamma24BitSwitch, card.gamma24BitSwitch},
                     {Key::gammaTableType, card.gammaTableType},
                     {Key::gammaTable, base64Text(card.gammaTable)},
                     {Key::settings, senderSettingsToJson(card.settings)},
                     {Key::connection, card.connection.toJson()},
                     {Key::ports, ports}};
    // Left out while scRegistersWritten is false; senderCardFromJson then builds the registers
    // from the described fields.
    if (card.scRegistersWritten)
        json.insert(Key::scRegisters, base64Text(card.scRegisters));
    // These helpers add their keys straight to the card's object. Keys must therefore stay
    // distinct among them and the list above, since a second insert of a key replaces the first.
    edidToJson(card, json);
    hdmiInputToJson(card, json);
    pictureToJson(card, json);
    // An absent address and an empty one read the same, so neither this key nor an empty bus part
    // is written for cards without a bus device.
    if (!card.busAddress.isEmpty())
        json.insert(Key::busAddress, card.busAddress);
    if (!card.busPart.isEmpty())
        json.insert(Key::bus, card.busPart);
    groupsToJson(card, json);
    return json;
}

} // namespace

// Loads all or nothing: on false the model is untouched and error, if given, has the reader's
// explanation.
bool simWallFromJson(const QJsonObject &json, SimWallModel &model, QString *error)
{
    VDLJsonReader reader;
    // Filled in place of the caller's model, so that a failure at any card leaves no half-loaded
    // wall behind.
    SimWallModel loaded;
    loaded.name = reader.string(json, Key::name);
    // The list itself is required, so a JSON object that describes no wall is not taken for a wall
    // without cards. An empty list is accepted.
    if (!json.value(Key::senderCards).isArray())
        reader.fail(Key::senderCards, QStringLiteral("expected a list of sender cards"));
    const QJsonArray cards = reader.array(json, Key::senderCards);
    QSet<QUuid> uuids;
    // Device groups tell cards apart by this key alone: cards that share it would merge.
    std::set<std::string> deviceKeys;
    for (int i = 0; i < cards.size(); ++i) {
        VDLJsonReader::Scope scope(reader, QStringLiteral("senderCards[%1]").arg(i));
        // Skips the entry but keeps counting, so the cards after it are still read and reported
        // under their own positions.
        if (!cards.at(i).isObject()) {
            reader.fail({}, QStringLiteral("expected an object"));
            continue;
        }
        SimSenderCard card = senderCardFromJson(reader, cards.at(i).toObject(), i);
        // Also catches a uuid that was given on one card and equals the computed one of another.
        // The card is still checked further, so several faults can be found in one pass.
        if (uuids.contains(card.identity.internalUuid))
            reader.fail(Key::internalUuid, QStringLiteral("used by an earlier card"));
        uuids.insert(card.identity.internalUuid);
        const QUuid &itemUuid = card.identity.itemUuid;
        // The key is made from the first three fields of the item uuid, which are 8 of its 16
        // bytes. Two item uuids that differ only in their last 8 bytes give the same key and are
        // refused below, although the uuids themselves are different.
        const std::string deviceKey = DeviceKey::make(itemUuid.data1, itemUuid.data2, itemUuid.data3);
        if (deviceKeys.count(deviceKey) > 0)
            reader.fail(Key::itemUuid, QStringLiteral("gives the device key of an earlier card (%1)")
                                           .arg(QString::fromStdString(deviceKey)));
        deviceKeys.insert(deviceKey);
        loaded.senderCards.append(card);
    }
    // The one place where failures stop the load. Code added above may report and carry on, but it
    // must not touch the caller's model before this check.
    if (!reader.ok()) {
        if (error)
            *error = reader.error();
        return false;
    }
    model = loaded;
    return true;
}

// Gives an object that simWallFromJson accepts for a valid model. The list of cards is written
// even when it is empty, because reading insists on it.
QJsonObject simWallToJson(const SimWallModel &model)
{
    QJsonArray cards;
    for (const SimSenderCard &card : model.senderCards)
        cards.append(senderCardToJson(card));
    return QJsonObject{{Key::name, model.name}, {Key::senderCards, cards}};
}
