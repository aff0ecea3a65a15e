#include "AppSettings.h"

#include "MasterPassword.h"
#include "PasswordHash.h"
#include "SettingsFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>
#include <QUuid>

#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace {

// Empty until set or first asked for; then the user's configuration folder, never the current folder
// (tools and tests that build pages without the start-up would otherwise share one file there).
QString s_settingsPath;
const QString kDefaultPassword = QStringLiteral("Wyncor");
const QString kDefaultMasterPassword = QStringLiteral("quietmaple");

// When a key is read back: always (a missing key gives the empty value), only when present, or
// never (written with a fixed value).
enum class Read { Always, WhenPresent, Never };

struct Entry
{
    const char *group;
    const char *key;
    Read read;
    bool written;
    std::function<QVariant(const AppSettings &)> get;     // the value as the file holds it
    // Takes the value from the file; false, leaving the field as it was, when it is none of the
    // field's values.
    std::function<bool(AppSettings &, const QVariant &)> set;
    // The file keeps the value as a hash: a clear value found there is replaced by its hash.
    bool hashed = false;
    // While true, saving leaves the file's line as it is (a refused password, for the user to correct).
    std::function<bool(const AppSettings &)> keepFileLine = nullptr;
    // Told when a key read only when present is missing from the file.
    std::function<void(AppSettings &)> whenAbsent = nullptr;
};

// A whole number that fits T; a number out of T's range is not cut to fit. A key missing from the
// file reads as 0.
template <typename T>
std::optional<T> asInteger(const QVariant &value)
{
    if (!value.isValid())
        return T(0);
    const QString text = SettingsFile::text(value).trimmed();
    bool ok = false;
    if constexpr (std::is_signed_v<T>) {
        const qlonglong n = text.toLongLong(&ok);
        if (ok && n >= std::numeric_limits<T>::min() && n <= std::numeric_limits<T>::max())
            return static_cast<T>(n);
    } else {
        const qulonglong n = text.toULongLong(&ok);
        if (ok && n <= std::numeric_limits<T>::max())
            return static_cast<T>(n);
    }
    return std::nullopt;
}

template <typename T>
Entry field(const char *group, const char *key, T AppSettings::*member, Read read = Read::WhenPresent)
{
    Entry entry{group, key, read, true, {}, {}};
    if constexpr (std::is_same_v<T, QString>) {
        entry.get = [member](const AppSettings &s) { return QVariant(s.*member); };
        entry.set = [member](AppSettings &s, const QVariant &v) {
            s.*member = SettingsFile::text(v);
            return true;
        };
    } else {
        if constexpr (std::is_same_v<T, bool>)
            entry.get = [member](const AppSettings &s) { return QVariant(s.*member); };
        else if constexpr (std::is_signed_v<T>)
            entry.get = [member](const AppSettings &s) { return QVariant(qlonglong(s.*member)); };
        else
            entry.get = [member](const AppSettings &s) { return QVariant(qulonglong(s.*member)); };
        entry.set = [member](AppSettings &s, const QVariant &v) {
            std::optional<T> taken;
            if constexpr (std::is_same_v<T, bool>)
                taken = SettingsFile::switchValue(v);
            else
                taken = asInteger<T>(v);
            if (taken)
                s.*member = *taken;
            return taken.has_value();
        };
    }
    return entry;
}

Entry fixedValue(const char *group, const char *key, int value)
{
    return {group, key, Read::Never, true, [value](const AppSettings &) { return QVariant(value); },
            [](AppSettings &, const QVariant &) { return true; }};
}

// A password kept as a salted hash: where its hash is kept for a settings object (empty: not set
// there), the clear default whose hash is made on first use, and whether the file's line of the
// program's own settings was refused.
struct PasswordSetting
{
    std::function<QString(const AppSettings &)> hash;
    std::function<void(AppSettings &, const QString &)> setHash;
    const QString *defaultPassword;
    bool *refused;
};

bool s_passwordRefused = false;
bool s_masterPasswordRefused = false;

// The master password's hash belongs to the program's settings alone, beside the table's fields.
QString s_masterPasswordHash;

const PasswordSetting kPassword{[](const AppSettings &s) { return s.passwordHash; },
                                [](AppSettings &s, const QString &hash) { s.passwordHash = hash; }, &kDefaultPassword,
                                &s_passwordRefused};
const PasswordSetting kMasterPassword{
    [](const AppSettings &s) { return &s == &appSettings() ? s_masterPasswordHash : QString(); },
    [](AppSettings &s, const QString &hash) {
        if (&s == &appSettings())
            s_masterPasswordHash = hash;
    },
    &kDefaultMasterPassword, &s_masterPasswordRefused};

bool refusedInFile(const AppSettings &s, const PasswordSetting &setting)
{
    return &s == &appSettings() && *setting.refused;
}

// The default is hashed on first use; the program's own settings keep that hash. While the file's
// line is refused no default stands in: no password of that key is in force (empty), unless one
// was before.
QString storedPasswordHash(const AppSettings &s, const PasswordSetting &setting)
{
    const QString stored = setting.hash(s);
    if (!stored.isEmpty() || refusedInFile(s, setting))
        return stored;
    const QString hash = PasswordHash::make(*setting.defaultPassword);
    if (&s == &appSettings())
        setting.setHash(appSettings(), hash);
    return hash;
}

Entry passwordEntry(const char *key, const PasswordSetting &setting)
{
    Entry entry{"UIParam", key, Read::WhenPresent, true,
                [setting](const AppSettings &s) { return QVariant(storedPasswordHash(s, setting)); },
                [setting](AppSettings &s, const QVariant &v) {
                    const QString text = SettingsFile::text(v);
                    // A clear password from an older file, or written by hand, is taken over and
                    // replaced by its hash; one the password field cannot take would shut the user
                    // out, and is refused. Anchored at the very end: "$" would also match before a
                    // closing line break.
                    static const QRegularExpression typeable(
                        QRegularExpression::anchoredPattern(PasswordHash::allowedPattern()));
                    const bool own = &s == &appSettings();
                    if (!PasswordHash::isHash(text) && !typeable.match(text).hasMatch()) {
                        // The line replaced the password the user had: the password in force this
                        // run stays, but the key's default never takes its place, which would open
                        // the professional mode with a published password.
                        if (own && !*setting.refused) {
                            *setting.refused = true;
                            const QString inForce = setting.hash(s);
                            if (!inForce.isEmpty() && PasswordHash::verify(*setting.defaultPassword, inForce))
                                setting.setHash(s, QString());
                        }
                        return false;
                    }
                    if (own)
                        *setting.refused = false;
                    setting.setHash(s, PasswordHash::isHash(text) ? text : PasswordHash::make(text));
                    return true;
                },
                true};
    entry.keepFileLine = [setting](const AppSettings &s) { return refusedInFile(s, setting); };
    // A line removed from the file brings the default back.
    entry.whenAbsent = [setting](AppSettings &s) {
        if (&s == &appSettings())
            *setting.refused = false;
    };
    return entry;
}

// Every key of the file, group by group in the order they are written.
const std::vector<Entry> &table()
{
    using S = AppSettings;
    static const std::vector<Entry> entries = {
        field("UIParam", "LastOpenPath", &S::lastOpenPath, Read::Always),
        field("UIParam", "LastLanguage", &S::lastLanguage, Read::Always),
        field("UIParam", "LastConnectSCItemNet_ip", &S::lastConnectSCItemNetIp, Read::Always),
        field("UIParam", "LastConnectSCItemNet_port", &S::lastConnectSCItemNetPort, Read::Always),
        passwordEntry("password", kPassword),
        passwordEntry("masterPassword", kMasterPassword),
        field("UIControl", "MaxPortLoadPoint", &S::maxPortLoadPoint),
        field("UIControl", "ShowRegister", &S::showRegister),
        field("UIControl", "EnableLog", &S::enableLog),
        field("UIControl", "EnableCommunicatLog", &S::enableCommunicatLog),
        field("UIControl", "RestartFromGuide", &S::restartFromGuide),
        field("UIControl", "ShowAdvancedVideoSettings", &S::showAdvancedVideoSettings),
        field("UIControl", "UpdateServerHost", &S::updateServerHost, Read::Always),
        field("CorrectAdjustStep", "Normal", &S::correctAdjustStepNormal),
        field("CorrectAdjustStep", "Finely", &S::correctAdjustStepFinely),
        fixedValue("SaveParam", "RCParam", 10000),
        fixedValue("SaveParam", "GaryData", 2000),
        field("UINewReCardFeatureList", "featureListIsValid", &S::featureListIsValid),
        field("UINewReCardFeatureList", "IsReadConfig", &S::isReadConfig),
        field("UINewReCardFeatureList", "ShowDualReceiverBackup", &S::showDualReceiverBackup),
        field("UINewReCardFeatureList", "ShowPointMapping", &S::showPointMapping),
        field("UINewReCardFeatureList", "ShowDeepColorGamma", &S::showDeepColorGamma),
        field("UINewReCardFeatureList", "Show10Bit", &S::show10Bit),
        field("UINewReCardFeatureList", "ShowGammaMode", &S::showGammaMode),
        field("UINewReCardFeatureList", "ShowColorGamutConver", &S::showColorGamutConver),
        field("UINewReCardFeatureList", "ShowGrayScale", &S::showGrayScale),
        field("UINewReCardFeatureList", "HyperBitType", &S::hyperBitType),
        field("UINewReCardFeatureList", "GapType", &S::gapType),
        field("UINewReCardFeatureList", "SendCorrectionCoeff", &S::sendCorrectionCoeff),
        field("UINewReCardFeatureList", "ShowCorrectData_4P", &S::showCorrectData4P),
        field("UINewReCardFeatureList", "ShowCorrectData_6P", &S::showCorrectData6P),
        field("UINewReCardFeatureList", "ShowCorrectData_8P", &S::showCorrectData8P),
        field("UINewReCardFeatureList", "ShowCorrectData_10P", &S::showCorrectData10P),
        field("UINewReCardFeatureList", "ShowAdvancedColor", &S::showAdvancedColor),
        field("UINewReCardFeatureList", "ShowFullGrayColor", &S::showFullGrayColor),
        field("UINewReCardFeatureList", "ShowLowGray", &S::showLowGray),
        field("UINewReCardFeatureList", "FullGrayLayer", &S::fullGrayLayer),
        field("UINewReCardFeatureList", "ShowPreviewScreen", &S::showPreviewScreen),
        field("UINewReCardFeatureList", "ShowMultiBatchAdjust", &S::showMultiBatchAdjust),
        field("UINewReCardFeatureList", "ShowRgbComponen", &S::showRgbComponen),
        field("UINewReCardFeatureList", "ShowBaseColor", &S::showBaseColor),
        field("UINewReCardFeatureList", "gammaValue", &S::gammaValue),
        [] {
            Entry e = field("UINewReCardFeatureList", "ReadWriteRePosition", &AppSettings::readWriteRePosition);
            e.written = false;
            return e;
        }(),
        field("UINewReCardFeatureList", "maxBlinkCount", &S::maxBlinkCount),
        field("UINewReCardFeatureList", "blinkTimeMsec", &S::blinkTimeMsec),
        field("DefaultCorrectData", "Rr", &S::defaultRr),
        field("DefaultCorrectData", "Rg", &S::defaultRg),
        field("DefaultCorrectData", "Rb", &S::defaultRb),
        field("DefaultCorrectData", "Gr", &S::defaultGr),
        field("DefaultCorrectData", "Gg", &S::defaultGg),
        field("DefaultCorrectData", "Gb", &S::defaultGb),
        field("DefaultCorrectData", "Br", &S::defaultBr),
        field("DefaultCorrectData", "Bg", &S::defaultBg),
        field("DefaultCorrectData", "Bb", &S::defaultBb),
        field("CorrectDataLimit", "CT_4P", &S::limitCT4P),
        field("CorrectDataLimit", "CT_6P", &S::limitCT6P),
        field("CorrectDataLimit", "CT_8P", &S::limitCT8P),
        field("CorrectDataLimit", "CT_10P", &S::limitCT10P),
        field("CorrectDataLimit", "CT_2P_Lowgray", &S::limitCT2PLowgray),
        field("CorrectDataLimit", "CT_default", &S::limitCTDefault),
    };
    return entries;
}

QString entryPath(const Entry &entry)
{
    return QString::fromLatin1(entry.group) + QLatin1Char('/') + QString::fromLatin1(entry.key);
}

// A key may stand empty in the file where its default is empty (no folder opened yet, no sender card
// connected, no language chosen, no update host, which means no update check): putting that
// default back would change nothing.
bool mayBeEmpty(const Entry &entry)
{
    static const AppSettings defaults;
    return SettingsFile::text(entry.get(defaults)).isEmpty();
}

} // namespace

AppSettings &appSettings()
{
    static AppSettings settings;
    return settings;
}

QString settingsFilePath()
{
    if (s_settingsPath.isEmpty()) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        QDir().mkpath(folder);
        s_settingsPath = QDir(folder).filePath(QStringLiteral("config.ini"));
    }
    return s_settingsPath;
}

void setSettingsFilePath(const QString &path)
{
    s_settingsPath = path;
}

bool validateSettingsFile()
{
    QFile file(settingsFilePath());
    if (file.size() == 0 || !file.open(QIODevice::ReadOnly)) {
        // The file is written afresh from the fields: no line of the old one stands any more.
        for (const Entry &entry : table()) {
            if (entry.whenAbsent)
                entry.whenAbsent(appSettings());
        }
        rewriteSettingsFile();
        return false;
    }
    file.close();
    // group/key of every key of ours whose value is empty although the key needs one, judged by the
    // value the load reads: a key written twice is read from its last line, so an empty line above
    // it is no damage.
    QStringList damaged;
    {
        const SettingsFile settings;
        for (const Entry &entry : table()) {
            const QString path = entryPath(entry);
            if (!entry.hashed && !mayBeEmpty(entry) && settings.contains(path)
                && SettingsFile::text(settings.value(path)).trimmed().isEmpty())
                damaged << path;
        }
    }
    if (damaged.isEmpty())
        return true;

    // Each damaged key of ours gets its default back; every sound key, and every key that is not
    // ours, stays as it is. An empty password is no damage: the load refuses it as it refuses any
    // password that is not 1 to 20 letters and digits, and no default password stands in for it.
    const AppSettings defaults;
    SettingsFile::write([&damaged, &defaults](QSettings &settings) {
        for (const Entry &entry : table()) {
            if (damaged.contains(entryPath(entry))) {
                qInfo().noquote() << "settings: restoring the default of" << entryPath(entry);
                settings.setValue(entryPath(entry), entry.get(defaults));
            }
        }
    });
    return true;
}

void loadAppSettings()
{
    if (!validateSettingsFile())
        return;
    SettingsFile settings;
    AppSettings &s = appSettings();
    QVariantMap hashedInFile;
    for (const Entry &entry : table()) {
        const QString path = entryPath(entry);
        const bool read = entry.read == Read::Always || (entry.read == Read::WhenPresent && settings.contains(path));
        if (!read) {
            if (entry.read == Read::WhenPresent && entry.whenAbsent)
                entry.whenAbsent(s);
            continue;
        }
        const QVariant value = settings.value(path);
        if (!entry.set(s, value)) {
            // A refused password is not written to the log, nor the hash of the one kept.
            qWarning().noquote() << "settings: ignoring" << path << "="
                                 << (entry.hashed ? QStringLiteral("(hidden)") : SettingsFile::text(value))
                                 << "(not a value of this setting); keeping"
                                 << (entry.hashed ? QStringLiteral("the password in force, if any")
                                                  : entry.get(s).toString());
        } else if (entry.hashed && !PasswordHash::isHash(SettingsFile::text(value))) {
            // A password written in clear by hand: its hash takes its place in the file now, once,
            // so that every later load reads that same hash.
            hashedInFile.insert(path, entry.get(s));
        }
    }
    if (!hashedInFile.isEmpty()) {
        SettingsFile::write([&hashedInFile](QSettings &file) {
            for (auto it = hashedInFile.cbegin(); it != hashedInFile.cend(); ++it)
                file.setValue(it.key(), it.value());
        });
    }
}

namespace {
bool writesField(const Entry &entry, const AppSettings &s)
{
    return entry.written && !(entry.keepFileLine && entry.keepFileLine(s));
}

void writeFields(QSettings &settings)
{
    const AppSettings &s = appSettings();
    for (const Entry &entry : table()) {
        if (writesField(entry, s))
            settings.setValue(entryPath(entry), entry.get(s));
    }
}

// Whether the file reads back every field a save writes as the save would write it: a plain text
// equal to the field's. A file QSettings cannot read whole (a line that is no setting) is saved
// anew, as every save does. Read from a copy under a name QSettings has not met: it keeps what it
// read of a file for as long as the file's size and time look the same, and a file written again
// within one tick of a coarse clock (a second or two on some disks and shares) keeps both.
bool fileHoldsFields()
{
    QFile file(settingsFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/settings-check-")
                        + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("-XXXXXX.ini"));
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
        return false;
    QSettings settings(copy.fileName(), QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    if (settings.status() != QSettings::NoError)
        return false;
    const AppSettings &s = appSettings();
    for (const Entry &entry : table()) {
        if (!writesField(entry, s))
            continue;
        const QVariant inFile = settings.value(entryPath(entry));
        if (inFile.type() != QVariant::String || inFile.toString() != entry.get(s).toString())
            return false;
    }
    return true;
}
} // namespace

bool saveAppSettings()
{
    // Every start saves what it loaded: a file that holds it already is not written again.
    if (fileHoldsFields())
        return true;
    return SettingsFile::write(writeFields);
}

void rewriteSettingsFile()
{
    SettingsFile::write([](QSettings &settings) {
        writeFields(settings);
        settings.setValue(QStringLiteral("CorrectConfig/Support"), 1);
    });
}

QString defaultPassword()
{
    return kDefaultPassword;
}

bool settingsPasswordRefused()
{
    return s_passwordRefused || s_masterPasswordRefused;
}

bool passwordLineRefused()
{
    return s_passwordRefused;
}

bool masterPasswordLineRefused()
{
    return s_masterPasswordRefused;
}

bool checkPassword(const QString &entry)
{
    return PasswordHash::verify(entry, storedPasswordHash(appSettings(), kPassword));
}

QString defaultMasterPassword()
{
    return kDefaultMasterPassword;
}

bool checkMasterPassword(const QString &entry)
{
    return PasswordHash::verify(entry, storedPasswordHash(appSettings(), kMasterPassword));
}

QString masterPasswordHash()
{
    return storedPasswordHash(appSettings(), kMasterPassword);
}

void setPassword(const QString &password)
{
    const QString hash = PasswordHash::make(password);
    if (hash.isEmpty())
        return;
    appSettings().passwordHash = hash;
    // The next save writes it in place of a refused line.
    s_passwordRefused = false;
}
