#pragma once

// Runs msgpack_peer.py (python3-msgpack) as the independent MessagePack peer of the record tests.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <string>
#include <vector>

namespace peer {

inline bool available()
{
    static const bool found = [] {
        QProcess probe;
        probe.start(QStringLiteral(TEST_PYTHON3), {QStringLiteral("-c"), QStringLiteral("import msgpack")});
        return probe.waitForFinished(-1) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    }();
    return found;
}

// One output line per input line; empty when the peer cannot run here (see REQUIRE_PEER).
inline QStringList run(const char *mode, const QStringList &lines)
{
    if (!available() || lines.isEmpty())
        return {};
    QProcess process;
    process.start(QStringLiteral(TEST_PYTHON3), {QStringLiteral(TEST_SOURCE_DIR "/msgpack_peer.py"), QString::fromLatin1(mode)});
    process.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    process.closeWriteChannel();
    process.waitForFinished(-1);
    const QStringList out = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (process.exitCode() != 0 || out.size() != lines.size())
        qWarning("msgpack_peer.py %s failed: %s", mode, process.readAllStandardError().constData());
    return out;
}

inline QString hex(const std::vector<char> &bytes)
{
    return QString::fromLatin1(QByteArray(bytes.data(), int(bytes.size())).toHex());
}

inline QString hex(const std::string &bytes)
{
    return QString::fromLatin1(QByteArray(bytes.data(), int(bytes.size())).toHex());
}

inline std::vector<char> bytes(const QString &hexText)
{
    const QByteArray raw = QByteArray::fromHex(hexText.toLatin1());
    return std::vector<char>(raw.begin(), raw.end());
}

} // namespace peer

#define REQUIRE_PEER(condition)                                                                    \
    do {                                                                                           \
        if (!(condition))                                                                          \
            QSKIP("needs " TEST_PYTHON3 " with python3-msgpack");                                  \
    } while (false)
