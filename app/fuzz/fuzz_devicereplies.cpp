// libFuzzer target over what the devices answer: the reply packages of the communication engine, the
// receiving cards' 1024-byte feature list and the version texts of a receiving card's status record.
// The first input byte picks the decoder (a package kind, the feature list as given, cut or padded to
// its size, or behind its magic, or the status record); the rest is the data. Invariants: a package
// that decodes as valid, built again by its make() from the decoded values, decodes to the same
// values; a feature list's answers are the bits of its block; a version in character form is its
// sixteen characters.

#include <FuzzSupport.h>
#include <ProjectClient/AppSettings.h>
#include <RCVersionText.h>
#include <shell/ReCardFeatureList.h>
#include <VDLPackageInteCtrl.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstring>

using fuzzsupport::fail;

namespace {

// The settings file that the feature list writes lies in a folder of its own.
struct Fixture
{
    Fixture()
    {
        fuzzsupport::application<QCoreApplication>();
        setSettingsFilePath(dir.filePath(QStringLiteral("settings.ini")));
    }
    QTemporaryDir dir;
};

template<class P>
void byteValue(const QByteArray &data, quint8 (P::*get)() const)
{
    const P package(data);
    const quint8 value = (package.*get)();
    if (package.isValid() && (P::make(value).*get)() != value)
        fail("a one-byte reply built again reads another value");
    if (package.isValid() != !data.isEmpty() || (data.isEmpty() && value != 0))
        fail("a one-byte reply's validity or default is wrong");
}

template<class P>
void version(const QByteArray &data)
{
    const P package(data);
    const QString text = package.getVersion();
    // Bytes that are no UTF-8 come back as replacement characters, which may not fit the length byte.
    if (package.isValid() && text.toUtf8().size() <= 255 && P::make(text).getVersion() != text)
        fail("a version reply built again reads another version");
}

void registerReply(const QByteArray &data)
{
    const VDLPackageInteCtrl_ReadSCFPGARegister package(data);
    const QByteArray bytes = package.getReplyData();
    if (!package.isValid())
        return;
    if (bytes.size() != package.getLength())
        fail("a valid register reply holds fewer bytes than its length");
    const auto again = VDLPackageInteCtrl_ReadSCFPGARegister::make(package.getAddress(), bytes);
    if (!again.isValid() || again.getAddress() != package.getAddress() || again.getReplyData() != bytes)
        fail("a register reply built again reads other values");
}

void androidVersion(const QByteArray &data)
{
    const VDLPackageInteCtrl_ReadAndroidVersionNum package(data);
    const QString text = package.getVersion();
    if (package.isValid() && text.toUtf8().size() <= 0xffff
        && VDLPackageInteCtrl_ReadAndroidVersionNum::make(text).getVersion() != text)
        fail("an Android version reply built again reads another version");
}

void penetrate(const QByteArray &data)
{
    const VDLPackageInteCtrl_Penetrate package(data);
    const QByteArray reply = package.getReplyData();
    if (!package.isValid())
        return;
    const auto again = VDLPackageInteCtrl_Penetrate::make(package.getSubCommand(), reply);
    if (again.getSubCommand() != package.getSubCommand() || again.getReplyData() != reply || again.data() != data)
        fail("a pass-through reply built again differs");
}

void featureList(const QByteArray &block)
{
    ReCardFeatureList list;
    const bool decoded = list.decodeFeatureList(block);
    if (decoded != (block.size() == ReCardFeatureList::kSize))
        fail("a feature list of the wrong size was taken, or one of the right size refused");
    if (!decoded)
        return;
    const auto byteAt = [&block](int offset) { return quint8(block.at(offset)); };
    if (list.hyperBitType() != byteAt(118) || list.gapType() != byteAt(119)
        || list.fullGrayLayer() != qint8(byteAt(122)) || list.show10Bit() != bool(byteAt(115) & 2)
        || list.showColorGamutConver() != (byteAt(116) == 1) || list.showBaseColor() != bool(byteAt(124) & 8))
        fail("a feature list's answers are not the bits of its block");
    if (list.featureListIsValid() != block.startsWith("\x55\xAA\xCC\x33"))
        fail("a feature list's validity is not its magic");
}

void statusRecord(const QByteArray &data)
{
    VDL::RC::tagRCStatusInfo record;
    std::memset(&record, 0, sizeof record);
    std::memcpy(&record, data.constData(), std::min(sizeof record, std::size_t(data.size())));
    const QString mcu = rcMcuVersionText(record);
    const QString software = rcSoftwareVersionText(record);
    if (record.versionForm == 0 && (mcu.size() != 16 || software.size() != 16))
        fail("a version text in character form is not its sixteen characters");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *input, std::size_t size)
{
    fuzzsupport::silence();
    static Fixture fixture;
    if (size == 0 || size > 64 * 1024)
        return 0;
    const QByteArray data(reinterpret_cast<const char *>(input + 1), int(size - 1));
    switch (input[0] % 14) {
    case 0:
        byteValue(data, &VDLPackageInteCtrl_SCReadBrightness::getBrightness);
        break;
    case 1:
        byteValue(data, &VDLPackageInteCtrl_ReadVideoSourceBrightness::getBrightness);
        break;
    case 2:
        byteValue(data, &VDLPackageInteCtrl_ReadVideoSourceContrast::getContrast);
        break;
    case 3:
        byteValue(data, &VDLPackageInteCtrl_ReadVideoSourceColortemperature::getColortemperature);
        break;
    case 4:
        byteValue(data, &VDLPackageInteCtrl_ReadVideoSourceSaturation::getSaturation);
        break;
    case 5:
        registerReply(data);
        break;
    case 6:
        version<VDLPackageInteCtrl_ReadMCUAppVersion>(data);
        break;
    case 7:
        version<VDLPackageInteCtrl_ReadMCUBootVersion>(data);
        break;
    case 8:
        androidVersion(data);
        break;
    case 9:
        penetrate(data);
        break;
    case 10:
        featureList(data);
        break;
    case 11: {
        QByteArray block = data.left(ReCardFeatureList::kSize);
        featureList(block.append(QByteArray(ReCardFeatureList::kSize - block.size(), '\0')));
        break;
    }
    case 12: {
        QByteArray block = QByteArrayLiteral("\x55\xAA\xCC\x33") + data.left(ReCardFeatureList::kSize - 4);
        featureList(block.append(QByteArray(ReCardFeatureList::kSize - block.size(), '\0')));
        break;
    }
    default:
        statusRecord(data);
        break;
    }
    return 0;
}
