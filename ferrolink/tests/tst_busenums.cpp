/*
 * Checks the conversion between bus enum values and their wire names in both directions, including
 * input that must be refused. codecs() wraps each enum's two template functions behind plain int
 * and string, and wireNames() holds the expected spellings, so the data functions can loop over
 * the enums and the tests pick the codec by name. Both maps need the same keys, because at()
 * throws on a name without a codec. Encoding an unknown value gives an empty text, while decoding
 * an unknown name throws.
 */
#include <BusEnums.h>

#include <QtTest>

#include <functional>
#include <map>
#include <stdexcept>

namespace {

// Both directions of one enum, by the enum's name, so one table of rows covers all ten.
struct Codec
{
    // Takes an int so that values outside the enum can be passed too.
    std::function<std::string(int)> toText;
    std::function<int(const std::string &)> fromText;
};

template<class E>
Codec codecOf()
{
    return {[](int value) { return ferrolink::enumToString(static_cast<E>(value)); },
            [](const std::string &text) { return static_cast<int>(ferrolink::enumFromString<E>(text)); }};
}

const std::map<QString, Codec> &codecs()
{
    static const std::map<QString, Codec> all = {
        {"EnumDeviceStatus", codecOf<EnumDeviceStatus>()},
        {"EnumMaintainStatus", codecOf<EnumMaintainStatus>()},
        {"EnumTestMode", codecOf<EnumTestMode>()},
        {"EnumTransferPackageResult", codecOf<EnumTransferPackageResult>()},
        {"EnumUpgradeType", codecOf<EnumUpgradeType>()},
        {"EnumUpgradeStatus", codecOf<EnumUpgradeStatus>()},
        {"EnumWirelessBrand", codecOf<EnumWirelessBrand>()},
        {"EnumRgbType", codecOf<EnumRgbType>()},
        {"EnumAmplifierType", codecOf<EnumAmplifierType>()},
        {"EnumSaveEndPointDataType", codecOf<EnumSaveEndPointDataType>()},
    };
    return all;
}

// The wire names by value, as the devices spell them.
const std::map<QString, QStringList> &wireNames()
{
    // A name's position is its value: UPGRADING at index 2 is EnumDeviceStatus 2. A name inserted
    // in the middle would shift the expected value of each one after it. EnumTransferPackageResult
    // lists its named values 0 to 4; 5 and 6 are covered by rows of their own.
    static const std::map<QString, QStringList> all = {
        {"EnumDeviceStatus", {"SLEEP", "WAKEUP", "UPGRADING"}},
        {"EnumMaintainStatus", {"START", "STOP", "PAUSE", "RUNNING", "CONTINUE"}},
        {"EnumTestMode",
         {"EPTM_RED", "EPTM_GREEN", "EPTM_BLUE", "EPTM_WHITE", "EPTM_YELLOW", "EPTM_PURPLE", "EPTM_CYAN",
          "EPTM_BLACK", "EPTM_LEFT_SLASH", "EPTM_RIGHT_SLASH", "EPTM_HORIZONTAL_SLASH", "EPTM_VERTICAL_SLASH",
          "EPTM_GRADIENT_RED", "EPTM_GRADIENT_GREEN", "EPTM_GRADIENT_BLUE", "EPTM_GRADIENT_WHITE", "EPTM_NORMAL"}},
        {"EnumTransferPackageResult",
         {"SUCCESS", "REJECT", "VERIFICATION_FAILED", "PACKAGE_TOO_LARGE", "FILE_EXISTED"}},
        {"EnumUpgradeType",
         {"HDMI", "FIRMWARE", "FPGA_SEND_CARD", "FPGA_RECEIVE_CARD", "FPGA_DISTRIBUTE_CARD", "APP", "LIDAR_TOUCH",
          "MCU_RECEIVE_CARD"}},
        {"EnumUpgradeStatus", {"SUCCESS", "FAIL", "UPGRADING", "COPYING", "ERASING"}},
        {"EnumWirelessBrand", {"BRAND_2_4_G", "BRAND_5G"}},
        {"EnumRgbType", {"type_R", "type_G", "type_B"}},
        {"EnumAmplifierType", {"TYPE_NORMAL"}},
        {"EnumSaveEndPointDataType", {"TYPE_CORRECT"}},
    };
    return all;
}

// Returns the message of the refusal, or "no error" when the name was accepted, so that a
// comparison with the expected message fails readably. An exception of another type is not caught
// here.
QString decodeError(const Codec &codec, const QString &text)
{
    try {
        codec.fromText(text.toStdString());
    } catch (const std::runtime_error &e) {
        return QString::fromLatin1(e.what());
    }
    return QStringLiteral("no error");
}

} // namespace

class tst_BusEnums : public QObject
{
    Q_OBJECT
private slots:
    void bothDirections_data();
    void bothDirections();
    void outsideTheTable_data();
    void outsideTheTable();
    void refusedNames_data();
    void refusedNames();
    void transferPackageResult();
    void namedFunctions();
};

void tst_BusEnums::bothDirections_data()
{
    QTest::addColumn<QString>("enumName");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    for (const auto &[enumName, names] : wireNames()) {
        for (int value = 0; value < names.size(); ++value)
            QTest::addRow("%s %d", qPrintable(enumName), value) << enumName << value << names[value];
    }
}

void tst_BusEnums::bothDirections()
{
    QFETCH(QString, enumName);
    QFETCH(int, value);
    QFETCH(QString, text);
    const Codec &codec = codecs().at(enumName);
    QCOMPARE(QString::fromStdString(codec.toText(value)), text);
    QCOMPARE(codec.fromText(text.toStdString()), value);
}

void tst_BusEnums::outsideTheTable_data()
{
    QTest::addColumn<QString>("enumName");
    QTest::addColumn<int>("value");
    for (const auto &[enumName, names] : wireNames()) {
        QTest::addRow("%s -1", qPrintable(enumName)) << enumName << -1;
        // The list size is the first value past the end, 3 for EnumDeviceStatus. For
        // EnumTransferPackageResult it would be 5, which has its own row below.
        if (enumName != QLatin1String("EnumTransferPackageResult"))
            QTest::addRow("%s past the end", qPrintable(enumName)) << enumName << int(names.size());
    }
    QTest::newRow("EnumTransferPackageResult 5 has no name") << "EnumTransferPackageResult" << 5;
    // 6 encodes to an empty text as well, but that text decodes back to it, unlike the other
    // values here.
    QTest::newRow("EnumTransferPackageResult 6 is the empty name") << "EnumTransferPackageResult" << 6;
    QTest::newRow("EnumTransferPackageResult 7") << "EnumTransferPackageResult" << 7;
}

void tst_BusEnums::outsideTheTable()
{
    QFETCH(QString, enumName);
    QFETCH(int, value);
    QCOMPARE(codecs().at(enumName).toText(value), std::string());
}

void tst_BusEnums::refusedNames_data()
{
    QTest::addColumn<QString>("enumName");
    QTest::addColumn<QString>("text");
    for (const auto &[enumName, names] : wireNames()) {
        // Variants of one valid name have to fail: SLEEP gives "sleep", "SLEEP ", "SLEE" and SLEEP
        // followed by a NUL.
        const QString first = names.first();
        QTest::addRow("%s lower case", qPrintable(enumName)) << enumName << first.toLower();
        QTest::addRow("%s trailing blank", qPrintable(enumName)) << enumName << first + QLatin1Char(' ');
        QTest::addRow("%s leading part", qPrintable(enumName)) << enumName << first.left(first.size() - 1);
        // toStdString() keeps the NUL in the length, so a comparison that stopped at it would
        // wrongly accept the name.
        QTest::addRow("%s with a NUL after it", qPrintable(enumName)) << enumName << first + QChar(0);
        // The empty text is a valid name for EnumTransferPackageResult, where it decodes to 6.
        if (enumName != QLatin1String("EnumTransferPackageResult"))
            QTest::addRow("%s empty", qPrintable(enumName)) << enumName << QString();
    }
    // COPYING belongs to EnumUpgradeStatus, so this row fails if the tables are mixed.
    QTest::newRow("a name of another enum") << "EnumDeviceStatus" << "COPYING";
    QTest::newRow("a test mode beyond the table") << "EnumTestMode" << "EPTM_NORMAL2";
}

void tst_BusEnums::refusedNames()
{
    QFETCH(QString, enumName);
    QFETCH(QString, text);
    QCOMPARE(decodeError(codecs().at(enumName), text), QStringLiteral("Invalid string for ") + enumName);
}

// Value 5, TRANSACT_ERROR, has no wire name in either direction; in proxyrows_upgrade.cpp it is
// the result of a refused call. Value 6, EMPTY_RESPONSE, is what the empty name decodes to.
void tst_BusEnums::transferPackageResult()
{
    QCOMPARE(EnumTransferPackageResultFromString(""), EnumTransferPackageResult::EMPTY_RESPONSE);
    QCOMPARE(int(EnumTransferPackageResultFromString("")), 6);
    QCOMPARE(int(EnumTransferPackageResult::TRANSACT_ERROR), 5);
    QVERIFY_EXCEPTION_THROWN(EnumTransferPackageResultFromString("TRANSACT_ERROR"), std::runtime_error);
}

void tst_BusEnums::namedFunctions()
{
    // 16 is the last test mode, so 17 and -1 step just outside the table at both ends.
    QCOMPARE(EnumTestModeToString(EnumTestMode(16)), std::string("EPTM_NORMAL"));
    QCOMPARE(EnumTestModeToString(EnumTestMode(17)), std::string());
    QCOMPARE(EnumTestModeToString(EnumTestMode(-1)), std::string());
    QCOMPARE(EnumTestModeFromString("EPTM_RED"), EnumTestMode::EPTM_RED);
    QCOMPARE(EnumUpgradeTypeFromString("FPGA_DISTRIBUTE_CARD"), EnumUpgradeType::FPGA_DISTRIBUTE_CARD);
    QCOMPARE(int(EnumUpgradeTypeFromString("MCU_RECEIVE_CARD")), 7);
    QCOMPARE(EnumMaintainStatusToString(EnumMaintainStatus(4)), std::string("CONTINUE"));
    QCOMPARE(EnumDeviceStatusToString(EnumDeviceStatus(3)), std::string());
    QCOMPARE(EnumDeviceStatusToString(EnumDeviceStatus::UPGRADING), std::string("UPGRADING"));

    // FPGA starts three valid names, and the decoder must not settle for a partial match. Reaching
    // QFAIL means that nothing was thrown.
    try {
        EnumUpgradeTypeFromString("FPGA");
        QFAIL("a leading part of a name was accepted");
    } catch (const std::runtime_error &e) {
        QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("Invalid string for EnumUpgradeType"));
    }
    try {
        EnumTestModeFromString("");
        QFAIL("the empty name was accepted");
    } catch (const std::runtime_error &e) {
        QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("Invalid string for EnumTestMode"));
    }
}

// No application object is created, as plain conversion functions need none. The moc file is
// included because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(tst_BusEnums)
#include "tst_busenums.moc"
