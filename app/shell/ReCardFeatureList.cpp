/*
 * Turns the feature block of a receiving card into switches and small values, stores them in the
 * settings and answers questions about them. Control runs from setConnection through
 * readFeatureList to decodeFeatureList, which fills m_decoded by a table of byte offsets and
 * copies it to the settings. The accessors call refresh, then answer from m_decoded or, when
 * m_readConfig is set, from the settings by way of stored. Decoding, copying and key lookup share
 * the one table.
 */
#include "ReCardFeatureList.h"

#include "ProjectClient/SettingsFile.h"

#include <VDLConnection.h>

#include <QDebug>
#include <QSettings>

#include <algorithm>
#include <iterator>

namespace {

const QByteArray kMagic = QByteArrayLiteral("\x55\xAA\xCC\x33");
constexpr char kGroup[] = "UINewReCardFeatureList/";
constexpr int kProtocolOffset = 112;
constexpr int kHyperBitOffset = 118;
constexpr int kGapTypeOffset = 119;
constexpr int kFullGrayLayerOffset = 122;
constexpr int kLoggedBytes = 128;

// How a switch is read from its byte.
enum class Rule { NonZero, ExactlyOne, Bit };

// The bit is read for Rule::Bit alone, so rows with another rule leave it 0. The member pointer
// lets one loop write or copy the fields without naming them.
struct Switch
{
    const char *key;
    int offset;
    Rule rule;
    int bit;
    bool AppSettings::*member;
};

// Rows may share a byte: 0x05 at offset 115 turns ShowDeepColorGamma and ShowGammaMode on and
// leaves Show10Bit off. A row added here is decoded, copied to the settings and found by keyOf
// with no other change.
const Switch kSwitches[] = {
    {"ShowDualReceiverBackup", 113, Rule::NonZero, 0, &AppSettings::showDualReceiverBackup},
    {"ShowPointMapping", 114, Rule::NonZero, 0, &AppSettings::showPointMapping},
    {"ShowDeepColorGamma", 115, Rule::Bit, 0, &AppSettings::showDeepColorGamma},
    {"Show10Bit", 115, Rule::Bit, 1, &AppSettings::show10Bit},
    {"ShowGammaMode", 115, Rule::Bit, 2, &AppSettings::showGammaMode},
    {"ShowColorGamutConver", 116, Rule::ExactlyOne, 0, &AppSettings::showColorGamutConver},
    {"ShowGrayScale", 117, Rule::NonZero, 0, &AppSettings::showGrayScale},
    {"SendCorrectionCoeff", 120, Rule::ExactlyOne, 0, &AppSettings::sendCorrectionCoeff},
    {"ShowCorrectData_4P", 121, Rule::Bit, 0, &AppSettings::showCorrectData4P},
    {"ShowCorrectData_6P", 121, Rule::Bit, 1, &AppSettings::showCorrectData6P},
    {"ShowCorrectData_8P", 121, Rule::Bit, 2, &AppSettings::showCorrectData8P},
    {"ShowCorrectData_10P", 121, Rule::Bit, 3, &AppSettings::showCorrectData10P},
    {"ShowAdvancedColor", 121, Rule::Bit, 4, &AppSettings::showAdvancedColor},
    {"ShowFullGrayColor", 121, Rule::Bit, 5, &AppSettings::showFullGrayColor},
    {"ShowLowGray", 121, Rule::Bit, 6, &AppSettings::showLowGray},
    {"ShowPreviewScreen", 124, Rule::Bit, 0, &AppSettings::showPreviewScreen},
    {"ShowMultiBatchAdjust", 124, Rule::Bit, 1, &AppSettings::showMultiBatchAdjust},
    {"ShowRgbComponen", 124, Rule::Bit, 2, &AppSettings::showRgbComponen},
    {"ShowBaseColor", 124, Rule::Bit, 3, &AppSettings::showBaseColor},
    {"ReadWriteRePosition", 124, Rule::Bit, 4, &AppSettings::readWriteRePosition},
};

// The rules part ways above 1: a byte of 2 is on under NonZero, off under ExactlyOne, and under
// Bit is on just for bit 1.
bool decodeSwitch(const Switch &s, quint8 byte)
{
    switch (s.rule) {
    case Rule::NonZero:
        return byte != 0;
    case Rule::ExactlyOne:
        return byte == 1;
    case Rule::Bit:
        break;
    }
    return (byte >> s.bit) & 1;
}

const char *keyOf(bool AppSettings::*member)
{
    const auto row = std::find_if(std::cbegin(kSwitches), std::cend(kSwitches),
                                  [member](const Switch &s) { return s.member == member; });
    return row == std::cend(kSwitches) ? "" : row->key;
}

// The feature values of one settings table copied into another.
void copyFeatures(const AppSettings &from, AppSettings &to)
{
    for (const Switch &s : kSwitches)
        to.*(s.member) = from.*(s.member);
    // These three are numbers, not bool fields, so the table cannot carry them and each needs its
    // own line here and in decodeFeatureList.
    to.hyperBitType = from.hyperBitType;
    to.gapType = from.gapType;
    to.fullGrayLayer = from.fullGrayLayer;
}

} // namespace

ReCardFeatureList *ReCardFeatureList::instance()
{
    static ReCardFeatureList featureList;
    return &featureList;
}

bool ReCardFeatureList::hasMagic(const QByteArray &block)
{
    return block.size() == kSize && block.startsWith(kMagic);
}

ReCardFeatureList::ReCardFeatureList()
{
    m_readConfig = stored("IsReadConfig", &AppSettings::isReadConfig, false);
}

// Defined here because the header only forward-declares QSettings, and unique_ptr needs the
// complete type to delete it.
ReCardFeatureList::~ReCardFeatureList() = default;

// Only stores the two; validity and decoded values stay those of the last block until the next
// decode.
void ReCardFeatureList::setConnection(VDLConnection *connection, const CardHandle &card)
{
    m_connection = connection;
    m_card = card;
}

// Without a connection, or when the ports bring only short blocks, decodeFeatureList gets an empty
// or short one, returns false and marks the list invalid.
bool ReCardFeatureList::readFeatureList()
{
    m_raw.clear();
    QByteArray block;
    if (m_connection) {
        for (const VDLSPort &port : m_connection->portList()) {
            qInfo().nospace() << "port index " << port.portIndex();
            // Asked at the port byte: chains on a sub-port answer there only. A port that brings
            // nothing, or less than a list, gave no list, and the next port is asked; the library's
            // last block may be another card's.
            block = m_card.ReadRCFPGARegister(port.portByte, 0, kAddress, kSize, true, 2000);
            qInfo().noquote() << "First 128 bytes of Feature List:" << block.left(kLoggedBytes).toHex(' ');
            if (block.size() >= kSize)
                break;
        }
    }
    return decodeFeatureList(block);
}

// True means that a block of the right size came, not that its magic was found; m_valid keeps
// that. A block of another size leaves m_decoded and the protocol version alone.
bool ReCardFeatureList::decodeFeatureList(const QByteArray &block)
{
    m_raw = block;
    if (block.size() != kSize) {
        m_valid = false;
        return false;
    }
    m_valid = hasMagic(block);
    // The load comes before the features are copied into the settings, since a load after the copy
    // could replace the new values with the file's. It also brings m_readConfig up to date for the
    // test below.
    refresh();
    if (m_readConfig)
        return true;

    // The size check above keeps the offsets in range, and the cast keeps a byte such as 0x80 from
    // turning negative where char is signed.
    const auto byteAt = [&block](int offset) { return quint8(block.at(offset)); };
    static const char *const kProtocolVersions[] = {"2.0", "3.2", "3.3"};
    const quint8 protocol = byteAt(kProtocolOffset);
    if (std::size_t(protocol) < std::size(kProtocolVersions))
        m_protocolVersion = QString::fromLatin1(kProtocolVersions[protocol]);
    for (const Switch &s : kSwitches)
        m_decoded.*(s.member) = decodeSwitch(s, byteAt(s.offset));
    m_decoded.hyperBitType = byteAt(kHyperBitOffset);
    m_decoded.gapType = byteAt(kGapTypeOffset);
    // Read as signed: 0xFF becomes -1, not 255.
    m_decoded.fullGrayLayer = qint8(byteAt(kFullGrayLayerOffset));

    // A block without its magic is no feature list: the pages see it as invalid, and the switches
    // kept in the settings stay as the last valid list left them.
    if (!m_valid) {
        qWarning() << "Feature list without its magic; the settings keep the last valid list";
        return true;
    }
    copyFeatures(m_decoded, appSettings());
    saveAppSettings();
    return true;
}

bool ReCardFeatureList::featureListIsValid()
{
    qInfo().nospace() << "The Feature list is valid = " << int(m_valid);
    if (!m_valid)
        return false;
    loadAppSettings();
    // The answer from the settings overwrites m_valid, so once the key says false, later calls
    // stop at the check above until another block is decoded. A file without the key leaves the
    // list valid.
    m_valid = stored("featureListIsValid", &AppSettings::featureListIsValid, true);
    return m_valid;
}

bool ReCardFeatureList::featureListIsValidFor(const CardHandle &card)
{
    // The card is compared first, so a question about another card returns before m_valid can
    // change.
    return m_card == card && featureListIsValid();
}

void ReCardFeatureList::refresh()
{
    loadAppSettings();
    m_readConfig = stored("IsReadConfig", &AppSettings::isReadConfig, false);
}

template <typename T>
T ReCardFeatureList::stored(const char *key, T AppSettings::*member, T missing)
{
    // Start-up may move the settings file after the first use.
    if (!m_settings || m_settings->fileName() != settingsFilePath())
        m_settings = std::make_unique<SettingsFile>();
    // m_settings serves only to learn whether the key exists; sync first picks up what others have
    // written to the file.
    m_settings->sync();
    if (!m_settings->contains(QLatin1String(kGroup) + QLatin1String(key)))
        return missing;
    // The value as the program's settings took it from the file: one that is none of the field's
    // values (a number out of its range, a switch that is neither on nor off) was refused there,
    // and the field kept its value.
    return appSettings().*member;
}

bool ReCardFeatureList::flag(bool AppSettings::*member)
{
    refresh();
    return m_readConfig ? stored(keyOf(member), member, false) : m_decoded.*member;
}

bool ReCardFeatureList::showDualReceiverBackup()
{
    return flag(&AppSettings::showDualReceiverBackup);
}

bool ReCardFeatureList::showPointMapping()
{
    return flag(&AppSettings::showPointMapping);
}

bool ReCardFeatureList::show10Bit()
{
    return flag(&AppSettings::show10Bit);
}

bool ReCardFeatureList::showGammaMode()
{
    return flag(&AppSettings::showGammaMode);
}

bool ReCardFeatureList::showColorGamutConver()
{
    return flag(&AppSettings::showColorGamutConver);
}

bool ReCardFeatureList::showGrayScale()
{
    return flag(&AppSettings::showGrayScale);
}

bool ReCardFeatureList::sendCorrectionCoeff()
{
    return flag(&AppSettings::sendCorrectionCoeff);
}

bool ReCardFeatureList::showCorrectData_4P()
{
    return flag(&AppSettings::showCorrectData4P);
}

bool ReCardFeatureList::showCorrectData_6P()
{
    return flag(&AppSettings::showCorrectData6P);
}

bool ReCardFeatureList::showCorrectData_8P()
{
    return flag(&AppSettings::showCorrectData8P);
}

bool ReCardFeatureList::showCorrectData_10P()
{
    return flag(&AppSettings::showCorrectData10P);
}

bool ReCardFeatureList::showAdvancedColor()
{
    return flag(&AppSettings::showAdvancedColor);
}

bool ReCardFeatureList::showFullGrayColor()
{
    return flag(&AppSettings::showFullGrayColor);
}

bool ReCardFeatureList::showLowGray()
{
    return flag(&AppSettings::showLowGray);
}

bool ReCardFeatureList::showPreviewScreen()
{
    return flag(&AppSettings::showPreviewScreen);
}

bool ReCardFeatureList::showMultiBatchAdjust()
{
    return flag(&AppSettings::showMultiBatchAdjust);
}

bool ReCardFeatureList::showRgbComponen()
{
    return flag(&AppSettings::showRgbComponen);
}

bool ReCardFeatureList::showBaseColor()
{
    return flag(&AppSettings::showBaseColor);
}

quint8 ReCardFeatureList::hyperBitType()
{
    refresh();
    // The fallback is quint8(0) rather than 0 because T is deduced from both the member and the
    // fallback, and the two must agree.
    return m_readConfig ? stored("HyperBitType", &AppSettings::hyperBitType, quint8(0)) : m_decoded.hyperBitType;
}

quint8 ReCardFeatureList::gapType()
{
    refresh();
    return m_readConfig ? stored("GapType", &AppSettings::gapType, quint8(0)) : m_decoded.gapType;
}

int ReCardFeatureList::fullGrayLayer()
{
    refresh();
    return m_readConfig ? stored("FullGrayLayer", &AppSettings::fullGrayLayer, 0) : m_decoded.fullGrayLayer;
}
