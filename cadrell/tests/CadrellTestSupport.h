/*
 * Gives the tests a second opinion on the library's output by running external tools as child
 * processes, fed through standard input and read from standard output. Tests ask haveTools first
 * and skip when a tool is missing, since the process helpers report most failures only as empty
 * output. The log capture works by swapping the global Qt message handler for its own lifetime,
 * and the remaining helpers make or read small files and byte buffers with predictable content.
 */
#pragma once

// Helpers shared by the library's tests: a capture of the Qt debug log, the python builder and parser of
// correction-data files (correct_file.py beside this file), and the openssl command.

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QtTest>

#include <cstdint>
#include <vector>

// Collects every Qt log line while alive.
class LogCapture
{
public:
    // The list is static and shared, so starting a second capture discards the lines of one still
    // alive.
    LogCapture() { s_lines.clear(); m_previous = qInstallMessageHandler(&LogCapture::handler); }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    const QStringList &lines() const { return s_lines; }
    // Matches a complete line exactly; hasPrefix and mentions are the looser tests.
    bool has(const QString &line) const { return s_lines.contains(line); }
    bool hasPrefix(const QString &prefix) const
    {
        for (const QString &line : s_lines) {
            if (line.startsWith(prefix))
                return true;
        }
        return false;
    }
    bool mentions(const QString &text) const
    {
        for (const QString &line : s_lines) {
            if (line.contains(text))
                return true;
        }
        return false;
    }

private:
    // Static because Qt takes a plain function pointer, which is also why the lines are static.
    // Messages are not passed on to the previous handler.
    static void handler(QtMsgType, const QMessageLogContext &, const QString &message) { s_lines.append(message); }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

namespace testsupport {

inline QString script() { return QStringLiteral(TEST_SOURCE_DIR "/correct_file.py"); }

inline bool haveTools()
{
    // Python is looked up at the path fixed at build time, openssl through the search path.
    return QFile::exists(QStringLiteral(TEST_PYTHON3)) && !QStandardPaths::findExecutable("openssl").isEmpty();
}

// Runs python3 correct_file.py with the arguments; stdout, or a failed QVERIFY-able empty array.
inline QByteArray runPython(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.start(QStringLiteral(TEST_PYTHON3), QStringList{script()} + arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    // Closing the channel gives the script its end of input; a script reading to the end would
    // otherwise wait until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning() << "correct_file.py failed:" << process.readAllStandardError();
        return {};
    }
    return process.readAllStandardOutput();
}

// A failed run leaves nothing to parse and gives an empty object, so comparisons on its fields
// fail.
inline QJsonObject parseFile(const QString &path, const QString &keyText = {})
{
    QStringList arguments{QStringLiteral("parse"), path};
    if (!keyText.isEmpty())
        arguments << keyText;
    return QJsonDocument::fromJson(runPython(arguments)).object();
}

// The AES key of a key text, derived here with Qt's own SHA-256 rather than the library's.
inline QByteArray deriveKey(const QByteArray &keyText, const QByteArray &salt = {})
{
    QByteArray digest = keyText + salt;
    // The first round hashes key text plus salt, and each later one hashes only the previous
    // 32-byte digest. The first 16 bytes make the AES-128 key.
    for (int round = 0; round < 10000; ++round)
        digest = QCryptographicHash::hash(digest, QCryptographicHash::Sha256);
    return digest.left(16);
}

// Output is returned even when openssl fails, so a caller that expects failure must look at
// exitCode.
inline QByteArray openssl(const QStringList &arguments, const QByteArray &input, int *exitCode = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("openssl"), arguments);
    process.waitForStarted();
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    if (exitCode)
        *exitCode = process.exitCode();
    return process.readAllStandardOutput();
}

inline QByteArray opensslDecrypt(const QByteArray &cipher, const QByteArray &key, int *exitCode = nullptr)
{
    // -K takes the raw key in hex, so openssl derives nothing itself; the IV's 32 hex digits make
    // one 16-byte block.
    return openssl({"enc", "-d", "-aes-128-cbc", "-K", QString::fromLatin1(key.toHex()), "-iv",
                    QString(32, QLatin1Char('0'))},
                   cipher, exitCode);
}

// A file that cannot be opened looks the same as an empty one.
inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Deterministic test bytes: byte i of a buffer seeded with `seed`.
inline std::vector<std::uint8_t> pattern(std::size_t size, int seed)
{
    std::vector<std::uint8_t> bytes(size);
    // The i >> 8 term keeps the bytes from repeating every 256: with seed 1, byte 0 is 31 and byte
    // 256 is 32.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = std::uint8_t((i * 7 + std::size_t(seed) * 31 + (i >> 8)) & 0xFF);
    return bytes;
}

inline QString hex(const std::vector<std::uint8_t> &bytes)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size())).toHex());
}

inline std::uint16_t u16(const std::vector<std::uint8_t> &bytes, std::size_t at)
{
    // Low byte first: 0x34, 0x12 reads as 0x1234. Both bytes must exist.
    return std::uint16_t(bytes[at] | (bytes[at + 1] << 8));
}

// An old-form file: `screens` whole screens of records with positions counted from (x0, y0).
inline QByteArray oldFormFile(int width, int height, int screens, int x0 = 0, int y0 = 0)
{
    QByteArray bytes;
    for (int g = 0; g < screens; ++g) {
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) {
                const int x = x0 + c;
                const int y = y0 + r;
                QByteArray record(22, '\0');
                // Both high bytes come before both low bytes, y ahead of x: x = 300, y = 2 is
                // stored as 00 01 02 2C.
                record[0] = char(y >> 8);
                record[1] = char(x >> 8);
                record[2] = char(y & 0xff);
                record[3] = char(x & 0xff);
                for (int k = 4; k < 22; ++k)
                    record[k] = char(g * 50 + r * 10 + c + k);
                bytes += record;
            }
        }
    }
    return bytes;
}

} // namespace testsupport
