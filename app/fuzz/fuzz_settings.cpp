// libFuzzer target over the files beside the program that users edit by hand. The first input byte
// picks the reader; the rest is the file:
//   0  the settings file (its values and stored password hashes), loaded, saved and loaded again
//   1  the product table (name, cabinet width, cabinet height per line)
// Invariants: a load changes no line of the file but an empty value it gives its default and a clear
// password it replaces by its hash, and a refused password line stays as written through a save; what
// a load takes saves to a file that loads to the same values; the product table is taken when it
// names a product, and every product has its size from a line of the file and writes a table that
// reads to the same products.

#include <FuzzSupport.h>
#include <ProjectClient/AppSettings.h>
#include <ProjectClient/DataManager.h>
#include <ProjectClient/PasswordHash.h>
#include <ProjectClient/SettingsFile.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <openssl/evp.h>

#include <cstdint>
#include <cstdio>

using fuzzsupport::fail;
using fuzzsupport::writeFile;

namespace {

const QString kPasswordKey = QStringLiteral("UIParam/password");
const QString kMasterKey = QStringLiteral("UIParam/masterPassword");

struct Fixture
{
    Fixture()
    {
        fuzzsupport::application<QCoreApplication>();
        // A stored hash of one iteration: the program's own take a tenth of a second each, which
        // would leave the target a few runs a second.
        const QByteArray salt("fuzz-salt-bytes!");
        QByteArray out(32, '\0');
        PKCS5_PBKDF2_HMAC("Wyncor", 6, reinterpret_cast<const unsigned char *>(salt.constData()), salt.size(), 1,
                          EVP_sha256(), out.size(), reinterpret_cast<unsigned char *>(out.data()));
        const auto base64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;
        storedHash = QStringLiteral("pbkdf2-sha256$1$%1$%2")
                         .arg(QString::fromLatin1(salt.toBase64(base64)), QString::fromLatin1(out.toBase64(base64)));
        if (!PasswordHash::isHash(storedHash))
            fail("the target's own password hash is no hash");
    }

    // A file name that no settings object of this process has read: QSettings keeps what it read of a
    // file while its size and time look the same.
    QString freshPath()
    {
        return dir.filePath(QStringLiteral("settings-%1.ini").arg(++files));
    }

    // The settings as they are before any file: the defaults, and both passwords in force and taken.
    void reset()
    {
        const QString path = freshPath();
        writeFile(path, QStringLiteral("[UIParam]\npassword=%1\nmasterPassword=%1\n").arg(storedHash).toUtf8());
        setSettingsFilePath(path);
        appSettings() = AppSettings();
        loadAppSettings();
        QFile::remove(path);
        if (settingsPasswordRefused() || appSettings().passwordHash != storedHash)
            fail("the settings could not be reset");
    }

    QTemporaryDir dir;
    QString storedHash;
    int files = 0;
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every key with its value as text, as QSettings reads a file.
QMap<QString, QString> valuesOf(const QString &path)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    QMap<QString, QString> values;
    for (const QString &key : settings.allKeys())
        values.insert(key, SettingsFile::text(settings.value(key)));
    return values;
}

void settingsFile(Fixture &fixture, const QByteArray &input)
{
    fixture.reset();
    const QString path = fixture.freshPath();
    const QString copy = fixture.freshPath();
    if (!writeFile(path, input) || !writeFile(copy, input))
        return;
    const QMap<QString, QString> given = valuesOf(copy);
    setSettingsFilePath(path);
    loadAppSettings();
    const bool passwordRefused = passwordLineRefused();
    const bool masterRefused = masterPasswordLineRefused();

    // The load changed only what it repairs: an empty value, a password written in clear.
    const QString loadedPath = fixture.freshPath();
    writeFile(loadedPath, readFile(path));
    const QMap<QString, QString> loaded = valuesOf(loadedPath);
    for (auto it = given.cbegin(); it != given.cend(); ++it) {
        const QString now = loaded.value(it.key());
        if (now == it.value() || (it.value().trimmed().isEmpty() && !input.isEmpty()))
            continue;
        if ((it.key() == kPasswordKey || it.key() == kMasterKey) && PasswordHash::isHash(now)
            && !PasswordHash::isHash(it.value()))
            continue;
        if (!loaded.contains(it.key()) && given.value(it.key()).isEmpty())
            continue;
        if (qEnvironmentVariableIsSet("FUZZ_DEBUG"))
            std::fprintf(stderr, "%s: [%s] -> [%s]\n", qPrintable(it.key()), it.value().toUtf8().toHex().constData(),
                         now.toUtf8().toHex().constData());
        fail("a load changed a line of the settings file that it did not repair");
    }

    // What was taken saves and loads to itself; a refused password line stays.
    if (!saveAppSettings())
        return;
    const QByteArray saved = readFile(path);
    const QString savedPath = fixture.freshPath();
    writeFile(savedPath, saved);
    const QMap<QString, QString> afterSave = valuesOf(savedPath);
    if (passwordRefused && afterSave.value(kPasswordKey) != given.value(kPasswordKey))
        fail("a refused password line did not stay as written through a save");
    if (masterRefused && afterSave.value(kMasterKey) != given.value(kMasterKey))
        fail("a refused master password line did not stay as written through a save");

    fixture.reset();
    const QString again = fixture.freshPath();
    writeFile(again, saved);
    setSettingsFilePath(again);
    loadAppSettings();
    if (!saveAppSettings())
        fail("settings that were saved once could not be saved again");
    const QString secondPath = fixture.freshPath();
    writeFile(secondPath, readFile(again));
    QMap<QString, QString> second = valuesOf(secondPath);
    QMap<QString, QString> first = afterSave;
    // A refused password line is no value the settings hold: the second load refuses it again.
    if (second != first)
        fail("settings that were saved load to other values");
    for (const QString &file : {path, copy, loadedPath, savedPath, again, secondPath})
        QFile::remove(file);
}

void productTable(Fixture &fixture, const QByteArray &input)
{
    const QString path = fixture.freshPath();
    if (!writeFile(path, input))
        return;
    DataManager table;
    const bool taken = table.loadFile(path);
    const QMap<QString, QPair<int, int>> products = table.products();
    if (taken == products.isEmpty())
        fail("a product table was taken without products, or refused with some");
    const QString text = QString::fromUtf8(input.constData(), input.size()).remove(QLatin1Char('\r'));
    // Every line of three fields or more whose second and third are positive numbers names a product.
    QMap<QString, QPair<int, int>> named;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char(','));
        bool widthRead = false;
        bool heightRead = false;
        const int width = fields.value(1).toInt(&widthRead);
        const int height = fields.value(2).toInt(&heightRead);
        if (fields.size() >= 3 && widthRead && heightRead && width > 0 && height > 0)
            named.insert(fields.at(0), {width, height});
    }
    if (products != named)
        fail("the products taken are not those the file's lines name");
    QByteArray written;
    for (auto it = products.cbegin(); it != products.cend(); ++it) {
        if (it.value().first <= 0 || it.value().second <= 0)
            fail("a product of no size was taken");
        if (!text.contains(it.key()))
            fail("a product was taken that the file does not name");
        written += it.key().toUtf8() + ',' + QByteArray::number(it.value().first) + ','
                   + QByteArray::number(it.value().second) + '\n';
    }
    if (taken) {
        writeFile(path, written);
        DataManager again;
        if (!again.loadFile(path) || again.products() != products)
            fail("a product table written again reads to other products");
    }
    QFile::remove(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzsupport::silence();
    static Fixture fixture;
    if (size == 0 || size > 64 * 1024)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data + 1), int(size - 1));
    if (data[0] % 2 == 0)
        settingsFile(fixture, input);
    else
        productTable(fixture, input);
    return 0;
}
