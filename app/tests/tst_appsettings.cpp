#include "FileFaults.h"
#include "ProjectClient/AppSettings.h"
#include "ProjectClient/MasterPassword.h"

#include "LogCapture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The settings file: first start, load and save, repair of damaged keys, keys the program reads but
// never writes, and the professional-mode password kept as a hash. The file is read back by
// python's configparser as an independent reader.
class tst_AppSettings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void firstStartWritesEveryKey();
    void roundTrip();
    void missingEmptyOrUnreadableFile_data();
    void missingEmptyOrUnreadableFile();
    void emptyValueRestoresThatKeyAlone();
    void emptyValuesThatAreAllowed();
    void valuesThatDoNotFitTheirField_data();
    void valuesThatDoNotFitTheirField();
    void handWrittenKeysSurvive_data();
    void handWrittenKeysSurvive();
    void saveParamIsFixed();
    void passwordDefaultAndChange();
    void clearPasswordIsReplacedByItsHash_data();
    void clearPasswordIsReplacedByItsHash();
    void passwordsTheEntryCannotTake_data();
    void passwordsTheEntryCannotTake();
    void defaultFileIsInTheConfigurationFolder();
    void startWritesTheFileOnlyForAChange_data();
    void startWritesTheFileOnlyForAChange();
    void changeBackIsWrittenAfterASaveOfTheSameSizeAndTime();

private:
    QString path() const { return m_dir.filePath(QStringLiteral("VeltraQorinV2.ini")); }
    void writeFile(const QByteArray &content) const
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    QByteArray fileText() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // section -> key -> value, as configparser reads the file (keys keep their case).
    QVariantMap readWithPython() const;

    QTemporaryDir m_dir;
};

QVariantMap tst_AppSettings::readWithPython() const
{
    const char *script = R"(
import configparser, json, sys
parser = configparser.ConfigParser(interpolation=None)
parser.optionxform = str
parser.read(sys.argv[1], encoding="utf-8")
print(json.dumps({s: dict(parser[s]) for s in parser.sections()}))
)";
    QProcess python;
    python.start(QStringLiteral(TEST_PYTHON3), {QStringLiteral("-c"), QString::fromLatin1(script), path()});
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object().toVariantMap();
}

void tst_AppSettings::init()
{
    appSettings() = AppSettings();
    setSettingsFilePath(path());
    QFile::remove(path());
}

void tst_AppSettings::firstStartWritesEveryKey()
{
    if (!QFile::exists(QStringLiteral(TEST_PYTHON3)))
        QSKIP("python3 is not installed");
    // What start-up does: load (which finds no file and writes it), then save at once.
    loadAppSettings();
    saveAppSettings();
    const QVariantMap ini = readWithPython();
    QVERIFY(!ini.isEmpty());
    const auto value = [&ini](const char *group, const char *key) {
        return ini.value(QLatin1String(group)).toMap().value(QLatin1String(key)).toString();
    };
    QCOMPARE(ini.keys(), QStringList({"CorrectAdjustStep", "CorrectConfig", "CorrectDataLimit", "DefaultCorrectData",
                                      "SaveParam", "UIControl", "UINewReCardFeatureList", "UIParam"}));
    QCOMPARE(value("UIParam", "LastLanguage"), QString());
    QCOMPARE(value("UIParam", "LastConnectSCItemNet_port"), QStringLiteral("0"));
    QCOMPARE(value("UIControl", "MaxPortLoadPoint"), QStringLiteral("650000"));
    QCOMPARE(value("UIControl", "ShowRegister"), QStringLiteral("true"));
    QCOMPARE(value("UIControl", "EnableLog"), QStringLiteral("true"));
    QCOMPARE(value("UIControl", "EnableCommunicatLog"), QStringLiteral("false"));
    QCOMPARE(value("CorrectAdjustStep", "Normal"), QStringLiteral("\"0.01,0.0159,0.02,0.039,0.05\""));
    QCOMPARE(value("SaveParam", "RCParam"), QStringLiteral("10000"));
    QCOMPARE(value("SaveParam", "GaryData"), QStringLiteral("2000"));
    QCOMPARE(value("UINewReCardFeatureList", "gammaValue"), QStringLiteral("2.2"));
    QCOMPARE(value("UINewReCardFeatureList", "maxBlinkCount"), QStringLiteral("5"));
    QCOMPARE(value("UINewReCardFeatureList", "blinkTimeMsec"), QStringLiteral("1000"));
    QCOMPARE(value("UINewReCardFeatureList", "featureListIsValid"), QStringLiteral("true"));
    QCOMPARE(value("DefaultCorrectData", "Rr"), QStringLiteral("52428"));
    QCOMPARE(value("DefaultCorrectData", "Rg"), QStringLiteral("10"));
    QCOMPARE(value("DefaultCorrectData", "Bb"), QStringLiteral("52428"));
    QCOMPARE(value("CorrectDataLimit", "CT_10P"), QStringLiteral("\"0,65535,1,65535\""));
    QCOMPARE(value("CorrectConfig", "Support"), QStringLiteral("1"));
    QCOMPARE(ini.value(QStringLiteral("UIParam")).toMap().size(), 6);
    QCOMPARE(ini.value(QStringLiteral("UIControl")).toMap().size(), 7);
    QCOMPARE(ini.value(QStringLiteral("UINewReCardFeatureList")).toMap().size(), 27);
    QCOMPARE(ini.value(QStringLiteral("DefaultCorrectData")).toMap().size(), 9);
    QCOMPARE(ini.value(QStringLiteral("CorrectDataLimit")).toMap().size(), 6);
    // Written, never read: the feature list's hand-set switch stays out of the file.
    QVERIFY(!ini.value(QStringLiteral("UINewReCardFeatureList")).toMap().contains(QStringLiteral("ReadWriteRePosition")));
    // The password is a salted hash, never the clear text.
    QVERIFY2(value("UIParam", "password").startsWith(QStringLiteral("pbkdf2-sha256$")), qPrintable(value("UIParam", "password")));
    QVERIFY2(value("UIParam", "masterPassword").startsWith(QStringLiteral("pbkdf2-sha256$")),
             qPrintable(value("UIParam", "masterPassword")));
    QVERIFY(!fileText().contains("Wyncor"));
    QVERIFY(!fileText().contains("quietmaple"));
}

void tst_AppSettings::roundTrip()
{
    loadAppSettings();
    AppSettings &s = appSettings();
    s.lastOpenPath = QStringLiteral("/data/墙体");
    s.lastLanguage = QStringLiteral("zh_TW");
    s.lastConnectSCItemNetPort = 5200;
    s.enableLog = false;
    s.maxPortLoadPoint = 5000000000ULL;
    s.hyperBitType = 3;
    s.fullGrayLayer = -2;
    s.blinkTimeMsec = 250;
    s.defaultGg = 40000;
    s.limitCT4P = QStringLiteral("1,2,3,4");
    saveAppSettings();

    appSettings() = AppSettings();
    loadAppSettings();
    QCOMPARE(s.lastOpenPath, QStringLiteral("/data/墙体"));
    QCOMPARE(s.lastLanguage, QStringLiteral("zh_TW"));
    QCOMPARE(s.lastConnectSCItemNetPort, quint16(5200));
    QCOMPARE(s.enableLog, false);
    QCOMPARE(s.maxPortLoadPoint, quint64(5000000000ULL));
    QCOMPARE(s.hyperBitType, quint8(3));
    QCOMPARE(s.fullGrayLayer, -2);
    QCOMPARE(s.blinkTimeMsec, qint16(250));
    QCOMPARE(s.defaultGg, quint16(40000));
    QCOMPARE(s.limitCT4P, QStringLiteral("1,2,3,4"));

    // A save that fills the disk keeps the file saved before, and says it failed.
    const QByteArray before = fileText();
    s.lastLanguage = QStringLiteral("en");
    {
        const FileFaults::SizeLimit limit(100);
        QVERIFY(limit.active());
        QVERIFY(!saveAppSettings());
    }
    QCOMPARE(fileText(), before);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"VeltraQorinV2.ini"});
}

void tst_AppSettings::missingEmptyOrUnreadableFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("unreadable");
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("unreadable") << QByteArray("[UIControl]\nEnableLog=false\n") << true;
}

void tst_AppSettings::missingEmptyOrUnreadableFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, unreadable);
    if (!content.isNull())
        writeFile(content);
    if (unreadable) {
        QFile::setPermissions(path(), QFileDevice::Permissions());
        QFile probe(path());
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("this user reads files without read permission (root)");
    }
    appSettings().lastLanguage = QStringLiteral("en");
    QVERIFY(!validateSettingsFile());
    if (unreadable)
        QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Written again from the fields, with the configuration flag.
    QSettings ini(path(), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("UIParam/LastLanguage")).toString(), QStringLiteral("en"));
    QCOMPARE(ini.value(QStringLiteral("CorrectConfig/Support")).toInt(), 1);
    QCOMPARE(ini.value(QStringLiteral("SaveParam/RCParam")).toInt(), 10000);
}

void tst_AppSettings::emptyValueRestoresThatKeyAlone()
{
    // A key written twice is read as its last line says: an empty line above it is no damage.
    writeFile("[UIParam]\nLastLanguage=\nLastOpenPath=/walls\n[UIControl]\nEnableLog=\nShowRegister=false\n"
              "MaxPortLoadPoint=\nMaxPortLoadPoint=123\n[Custom]\nnote=\n");
    loadAppSettings();
    const AppSettings &s = appSettings();
    // Every sound key is kept ...
    QCOMPARE(s.lastOpenPath, QStringLiteral("/walls"));
    QCOMPARE(s.showRegister, false);
    QCOMPARE(s.maxPortLoadPoint, quint64(123));
    // ... the damaged one gets its default, in memory and in the file.
    QCOMPARE(s.enableLog, true);
    QSettings ini(path(), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("UIControl/EnableLog")).toString(), QStringLiteral("true"));
    QCOMPARE(ini.value(QStringLiteral("UIControl/ShowRegister")).toString(), QStringLiteral("false"));
    // Keys that are not ours stay as they are, empty or not.
    QVERIFY(ini.contains(QStringLiteral("Custom/note")));
    QCOMPARE(ini.value(QStringLiteral("Custom/note")).toString(), QString());
}

void tst_AppSettings::emptyValuesThatAreAllowed()
{
    // No update service is the default: an empty host is no damage.
    const QByteArray content("[UIParam]\nLastOpenPath=\nLastConnectSCItemNet_ip=\nLastLanguage=en\n"
                             "[UIControl]\nUpdateServerHost=\n");
    writeFile(content);
    appSettings().lastOpenPath = QStringLiteral("stale");
    appSettings().updateServerHost = QStringLiteral("stale");
    {
        LogCapture log;
        QVERIFY(validateSettingsFile());
        loadAppSettings();
        QCOMPARE(log.lines(), QStringList());
    }
    // Nothing was repaired, so nothing was written.
    QCOMPARE(fileText(), content);
    QCOMPARE(appSettings().updateServerHost, QString());
    QCOMPARE(appSettings().lastOpenPath, QString());
    QCOMPARE(appSettings().lastLanguage, QStringLiteral("en"));
}

void tst_AppSettings::valuesThatDoNotFitTheirField_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("loaded");   // as the next save writes the field
    QTest::addColumn<bool>("refused");
    // A value that is not one of its field's values is not taken: the field keeps what it held.
    QTest::newRow("16-bit coefficient, 1.0 in 16.16") << "DefaultCorrectData/Rr" << "65536" << "52428" << true;
    QTest::newRow("16-bit coefficient, negative") << "DefaultCorrectData/Rg" << "-1" << "10" << true;
    QTest::newRow("port above 65535") << "UIParam/LastConnectSCItemNet_port" << "70000" << "0" << true;
    QTest::newRow("signed 16-bit above its range") << "UINewReCardFeatureList/blinkTimeMsec" << "40000" << "1000" << true;
    QTest::newRow("signed 8-bit below its range") << "UINewReCardFeatureList/maxBlinkCount" << "-129" << "5" << true;
    QTest::newRow("8-bit above its range") << "UINewReCardFeatureList/HyperBitType" << "300" << "0" << true;
    QTest::newRow("signed 32-bit above its range") << "UINewReCardFeatureList/FullGrayLayer" << "2147483648" << "0" << true;
    QTest::newRow("64-bit overflow") << "UIControl/MaxPortLoadPoint" << "18446744073709551616" << "650000" << true;
    QTest::newRow("not a number") << "UIControl/MaxPortLoadPoint" << "lots" << "650000" << true;
    QTest::newRow("not a whole number") << "UINewReCardFeatureList/maxBlinkCount" << "2.5" << "5" << true;
    QTest::newRow("not a bool") << "UIControl/EnableLog" << "maybe" << "true" << true;
    // Values of the field load as they are, up to its limits.
    QTest::newRow("16-bit coefficient at its top") << "DefaultCorrectData/Rr" << "65535" << "65535" << false;
    QTest::newRow("signed 8-bit at its bottom") << "UINewReCardFeatureList/maxBlinkCount" << "-128" << "-128" << false;
    QTest::newRow("64-bit at its top") << "UIControl/MaxPortLoadPoint" << "18446744073709551615"
                                       << "18446744073709551615" << false;
    QTest::newRow("bool as a digit") << "UIControl/ShowRegister" << "0" << "false" << false;
    // An unquoted list keeps its commas.
    QTest::newRow("unquoted list") << "CorrectAdjustStep/Normal" << "0.5,0.25" << "0.5,0.25" << false;
    // QSettings reads a list with an item starting with "@" as a list of variants.
    QTest::newRow("unquoted list, an item starting with @")
        << "UIParam/LastOpenPath" << "/walls/hall,@north" << "/walls/hall,@north" << false;
}

void tst_AppSettings::valuesThatDoNotFitTheirField()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, loaded);
    QFETCH(bool, refused);
    const int slash = key.indexOf(QLatin1Char('/'));
    writeFile(QStringLiteral("[%1]\n%2=%3\n").arg(key.left(slash), key.mid(slash + 1), text).toUtf8());
    QStringList logged;
    {
        LogCapture log;
        loadAppSettings();
        logged = log.lines();
    }
    QVERIFY(saveAppSettings());
    QSettings ini(path(), QSettings::IniFormat);
    QCOMPARE(ini.value(key).toString(), loaded);
    // A refusal names the key and the value it found.
    QCOMPARE(logged.filter(key).filter(text).size(), refused ? 1 : 0);
}

void tst_AppSettings::handWrittenKeysSurvive_data()
{
    QTest::addColumn<QByteArray>("before"); // written by hand in front of the keys
    QTest::addColumn<QByteArray>("after");  // and behind them
    QTest::newRow("keys only") << QByteArray() << QByteArray();
    // Lines that are no setting are left out of the saved file, but do not stop the save.
    QTest::newRow("a note with #") << QByteArray("# written by hand, 15 Dec\n") << QByteArray();
    QTest::newRow("a line without =") << QByteArray("[UIParam]\npassword MyNewPassword1\n") << QByteArray();
    // QSettings reads an "=" in quotes or after ";" as no setting's, and the lines below as settings.
    QTest::newRow("a note holding = after ;") << QByteArray("# 15 Dec; was password=MyOldPassword1\n") << QByteArray();
    // A carriage return alone ends a line as a line feed does.
    QTest::newRow("a note ended by a carriage return") << QByteArray("# 15 Dec; by hand\rwho=installer\n") << QByteArray();
    QTest::newRow("a byte order mark") << QByteArray("\xEF\xBB\xBF") << QByteArray();
    QTest::newRow("a note after a section name") << QByteArray("[Notes] ; by hand\nwho=installer\n") << QByteArray();
    // A section name without its "]" still opens its section, as far as a note or the line's end.
    QTest::newRow("a section name cut by a note") << QByteArray("[Notes ; by hand]\nwho=installer\n") << QByteArray();
    QTest::newRow("a section name without its bracket") << QByteArray("[Notes\nwho=installer\n") << QByteArray();
    // Keys under an empty section name are read as "/key" and written under [General].
    QTest::newRow("an empty section name") << QByteArray("[Notes]\nwho=installer\n[]\nwhere=north\n") << QByteArray();
    QTest::newRow("a lone bracket") << QByteArray("[Notes]\nwho=installer\n[\nwhere=north\n") << QByteArray();
    QTest::newRow("a value going on over lines")
        << QByteArray("[Notes]\nwhy=set by hand \\\nfor the hall\nwhere=\"north\nside\"\n") << QByteArray();
    // A value is no empty one for holding a zero byte first: the settings read what follows it.
    QTest::newRow("a value starting with a zero byte")
        << QByteArray("[CorrectAdjustStep]\nFinely=\0\x30.5\n", 32) << QByteArray();
    // A quote left open runs to the end of the file: the value takes no line break more at each save.
    QTest::newRow("a quote left open to the end") << QByteArray() << QByteArray("[Notes]\nwhy=\"north\n");
}

void tst_AppSettings::handWrittenKeysSurvive()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    writeFile(before + "[UINewReCardFeatureList]\nReadWriteRePosition=true\n[Installer]\nchannel=beta\n"
              "[CorrectConfig]\nSupport=0\n" + after);
    QVariantMap handWritten;
    {
        QSettings file(path(), QSettings::IniFormat);
        file.setIniCodec("UTF-8");
        // QSettings lists a key under an empty section name as "/key" but gives no value for it.
        for (const QString &key : file.allKeys()) {
            if (file.value(key).isValid())
                handWritten.insert(key, file.value(key));
        }
    }
    loadAppSettings();
    QVERIFY(appSettings().readWriteRePosition);
    appSettings().readWriteRePosition = false;
    appSettings().lastLanguage = QStringLiteral("zh_CN");
    QVERIFY(saveAppSettings());
    QSettings ini(path(), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("UIParam/LastLanguage")).toString(), QStringLiteral("zh_CN"));
    QCOMPARE(ini.value(QStringLiteral("UINewReCardFeatureList/ReadWriteRePosition")).toString(), QStringLiteral("true"));
    QCOMPARE(ini.value(QStringLiteral("Installer/channel")).toString(), QStringLiteral("beta"));
    QCOMPARE(ini.value(QStringLiteral("CorrectConfig/Support")).toInt(), 0);
    for (auto it = handWritten.cbegin(); it != handWritten.cend(); ++it)
        QCOMPARE(ini.value(it.key()), it.value());
    // Saved, such a key stands under [General].
    if (before.contains("\nwhere=north\n"))
        QCOMPARE(ini.value(QStringLiteral("where")).toString(), QStringLiteral("north"));
    appSettings() = AppSettings();
    loadAppSettings();
    QVERIFY(appSettings().readWriteRePosition);
}

void tst_AppSettings::saveParamIsFixed()
{
    writeFile("[SaveParam]\nRCParam=5\nGaryData=7\n");
    loadAppSettings();
    saveAppSettings();
    QSettings ini(path(), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("SaveParam/RCParam")).toInt(), 10000);
    QCOMPARE(ini.value(QStringLiteral("SaveParam/GaryData")).toInt(), 2000);
}

void tst_AppSettings::passwordDefaultAndChange()
{
    loadAppSettings();
    QCOMPARE(defaultPassword(), QStringLiteral("Wyncor"));
    QVERIFY(checkPassword(QStringLiteral("Wyncor")));
    QVERIFY(!checkPassword(QStringLiteral("wyncor")));
    QVERIFY(!checkPassword(QString()));
    // The master password is a second setting with its own default, not a second default.
    QVERIFY(checkMasterPassword(defaultMasterPassword()));
    QVERIFY(!checkMasterPassword(QStringLiteral("Wyncor")));
    QVERIFY(!checkPassword(defaultMasterPassword()));

    setPassword(QStringLiteral("n3w-secret"));
    saveAppSettings();
    // The guide's read-back check goes through the same call, after a fresh load.
    appSettings() = AppSettings();
    loadAppSettings();
    QVERIFY(checkPassword(QStringLiteral("n3w-secret")));
    QVERIFY(!checkPassword(QStringLiteral("Wyncor")));
    QVERIFY(!fileText().contains("n3w-secret"));

    // Two hashes of one password differ: each has its own salt.
    const QString first = appSettings().passwordHash;
    setPassword(QStringLiteral("n3w-secret"));
    QVERIFY(appSettings().passwordHash != first);
}

void tst_AppSettings::clearPasswordIsReplacedByItsHash_data()
{
    QTest::addColumn<QByteArray>("before"); // written by hand above the section
    QTest::newRow("keys only") << QByteArray();
    QTest::newRow("a note with # above") << QByteArray("# new password, 15 Dec\n");
}

void tst_AppSettings::clearPasswordIsReplacedByItsHash()
{
    QFETCH(QByteArray, before);
    writeFile(before + "[UIParam]\nLastLanguage=en\npassword=OldClear1\nmasterPassword=OldMaster2\n");
    loadAppSettings();
    QVERIFY(checkPassword(QStringLiteral("OldClear1")));
    QVERIFY(checkMasterPassword(QStringLiteral("OldMaster2")));
    QVERIFY(!checkMasterPassword(defaultMasterPassword()));
    // The load that saw them wrote their hashes in their place, once: later loads read those.
    QVERIFY(!fileText().contains("OldClear1"));
    QVERIFY(!fileText().contains("OldMaster2"));
    QVERIFY(fileText().contains("LastLanguage=en"));
    QSettings ini(path(), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("UIParam/password")).toString(), appSettings().passwordHash);
    QVERIFY(ini.value(QStringLiteral("UIParam/password")).toString().startsWith(QStringLiteral("pbkdf2-sha256$")));
    QCOMPARE(ini.value(QStringLiteral("UIParam/masterPassword")).toString(), masterPasswordHash());
    QVERIFY(ini.value(QStringLiteral("UIParam/masterPassword")).toString().startsWith(QStringLiteral("pbkdf2-sha256$")));
    const QString hash = appSettings().passwordHash;
    loadAppSettings();
    QCOMPARE(appSettings().passwordHash, hash);

    // A hash that was tampered with matches nothing, not even its old password.
    QString tampered = ini.value(QStringLiteral("UIParam/password")).toString();
    tampered.chop(4);
    tampered += QStringLiteral("AAA=");
    appSettings().passwordHash = tampered;
    QVERIFY(!checkPassword(QStringLiteral("OldClear1")));
}

void tst_AppSettings::passwordsTheEntryCannotTake_data()
{
    QTest::addColumn<QByteArray>("line");  // as written by hand after "password="
    QTest::addColumn<QString>("password"); // what it would make the password
    QTest::addColumn<bool>("taken");
    // The password field takes 1 to 20 ASCII letters and digits: a password it cannot take would
    // lock the user out of the professional mode.
    QTest::newRow("20 letters and digits") << QByteArray("Abcdefghij0123456789") << "Abcdefghij0123456789" << true;
    QTest::newRow("quoted empty") << QByteArray("\"\"") << "" << false;
    QTest::newRow("a space inside") << QByteArray("My Pass1") << "My Pass1" << false;
    QTest::newRow("signs") << QByteArray("Pass-1!") << "Pass-1!" << false;
    QTest::newRow("a line break at the end") << QByteArray("\"Pass1\\n\"") << "Pass1\n" << false;
    QTest::newRow("21 characters") << QByteArray("Abcdefghij0123456789K") << "Abcdefghij0123456789K" << false;
    QTest::newRow("a damaged hash") << QByteArray("pbkdf2-sha256$99999999$AAAA$BBBB")
                                    << "pbkdf2-sha256$99999999$AAAA$BBBB" << false;
}

void tst_AppSettings::passwordsTheEntryCannotTake()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, password);
    QFETCH(bool, taken);
    // The lines written by hand in place of the hashes of the passwords in force; the program
    // starts afresh, with nothing of those passwords left.
    writeFile("[UIParam]\npassword=" + line + "\nmasterPassword=" + line + "\n");
    appSettings() = AppSettings();
    QStringList logged;
    {
        LogCapture log;
        loadAppSettings();
        logged = log.lines();
    }
    QCOMPARE(checkPassword(password), taken);
    QCOMPARE(checkMasterPassword(password), taken);
    QCOMPARE(settingsPasswordRefused(), !taken);
    // Refused, a line never puts the default of its key in force; the log names the key but shows
    // no password.
    QCOMPARE(checkPassword(defaultPassword()), false);
    QCOMPARE(checkMasterPassword(defaultMasterPassword()), false);
    QCOMPARE(logged.filter(QStringLiteral("UIParam/password")).size(), taken ? 0 : 1);
    if (!password.isEmpty())
        QCOMPARE(logged.filter(password).size(), 0);
    // Saved, the refused lines stay as they were read, for the user to correct; at the next start
    // they still put no default in force.
    const auto fileValue = [this](const char *key) { return QSettings(path(), QSettings::IniFormat).value(key); };
    const QVariant passwordLine = fileValue("UIParam/password");
    const QVariant masterLine = fileValue("UIParam/masterPassword");
    QVERIFY(saveAppSettings());
    if (!taken) {
        QCOMPARE(fileValue("UIParam/password"), passwordLine);
        QCOMPARE(fileValue("UIParam/masterPassword"), masterLine);
        appSettings() = AppSettings();
        loadAppSettings();
        QVERIFY(!checkPassword(defaultPassword()));
        QVERIFY(!checkMasterPassword(defaultMasterPassword()));
    }
    // A password set in the program replaces the refused line.
    setPassword(QStringLiteral("Foyer7"));
    QVERIFY(saveAppSettings());
    appSettings() = AppSettings();
    loadAppSettings();
    QVERIFY(checkPassword(QStringLiteral("Foyer7")));
}

QTEST_GUILESS_MAIN(tst_AppSettings)
// Before start-up names the file (tools, page tests), the settings go to the user's configuration
// folder: a file in the current folder would be shared by every program started there.
void tst_AppSettings::defaultFileIsInTheConfigurationFolder()
{
    setSettingsFilePath(QString());
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QCOMPARE(settingsFilePath(), QDir(folder).filePath(QStringLiteral("config.ini")));
    QVERIFY(QFileInfo(settingsFilePath()).isAbsolute());
    saveAppSettings();
    QVERIFY(QFileInfo::exists(settingsFilePath()));
}

void tst_AppSettings::startWritesTheFileOnlyForAChange_data()
{
    QTest::addColumn<QByteArray>("edit"); // added by hand below what the first start wrote
    QTest::addColumn<bool>("written");
    // The first start leaves the language empty (none chosen), its default.
    QTest::newRow("nothing changed") << QByteArray() << false;
    QTest::newRow("a key that is not ours") << QByteArray("[Installer]\nchannel=beta\n") << false;
    // The repairs a load makes still reach the file (a later line of a key wins).
    QTest::newRow("a clear password") << QByteArray("[UIParam]\npassword=Foyer7\n") << true;
    QTest::newRow("an empty value") << QByteArray("[UIControl]\nEnableLog=\n") << true;
    QTest::newRow("a value the field refuses") << QByteArray("[DefaultCorrectData]\nRr=65536\n") << true;
    QTest::newRow("a switch written as a digit") << QByteArray("[UIControl]\nShowRegister=0\n") << true;
}

// Every start saves the settings it loaded: a file that already holds them is left as it is, so
// that a start costs no write and flush of it.
void tst_AppSettings::startWritesTheFileOnlyForAChange()
{
    QFETCH(QByteArray, edit);
    QFETCH(bool, written);
    loadAppSettings();
    QVERIFY(saveAppSettings());
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::Append));
        file.write(edit);
    }
    // Dated long ago: a file written anew bears the time of its writing.
    const QDateTime longAgo(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }
    const QByteArray before = fileText();

    // The next start.
    appSettings() = AppSettings();
    loadAppSettings();
    QVERIFY(saveAppSettings());
    QCOMPARE(QFileInfo(path()).lastModified().toUTC() != longAgo, written);
    if (!written)
        QCOMPARE(fileText(), before);
    else
        QVERIFY(fileText() != before);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"VeltraQorinV2.ini"});
    if (edit.contains("Foyer7")) {
        QVERIFY(!fileText().contains("Foyer7"));
        QVERIFY(checkPassword(QStringLiteral("Foyer7")));
    }
}

// Where the file's time is coarse (a second or two on some disks and shares), two saves in a row
// can leave a file of the same size and the same time: the next save must still see what is on the
// disk, not what was read of the file before.
void tst_AppSettings::changeBackIsWrittenAfterASaveOfTheSameSizeAndTime()
{
    loadAppSettings();
    appSettings().maxBlinkCount = 5;
    QVERIFY(saveAppSettings());
    const QDateTime firstWritten = QFileInfo(path()).lastModified();
    const qint64 size = QFileInfo(path()).size();

    appSettings().maxBlinkCount = 6;
    QVERIFY(saveAppSettings());
    QVERIFY(fileText().contains("maxBlinkCount=6"));
    QCOMPARE(QFileInfo(path()).size(), size);
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(firstWritten, QFileDevice::FileModificationTime));
    }

    appSettings().maxBlinkCount = 5;
    QVERIFY(saveAppSettings());
    QVERIFY2(fileText().contains("maxBlinkCount=5"), fileText().constData());
}

#include "tst_appsettings.moc"
