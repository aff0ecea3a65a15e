#pragma once

// Runs msgpack_peer.py (python3-msgpack) as the independent MessagePack peer of the record tests.

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>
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

// One peer process per mode, started at its first use and kept for the program's life: starting
// python3 and its msgpack for every row cost more than the rows themselves. It belongs to the
// application object (which ends it) and is used on the application's thread only.
inline QProcess *kept(const char *mode)
{
    static QHash<QByteArray, QPointer<QProcess>> peers;
    QPointer<QProcess> &process = peers[QByteArray(mode)];
    if (process && process->state() == QProcess::Running)
        return process;
    delete process;
    process = new QProcess(QCoreApplication::instance());
    process->start(QStringLiteral(TEST_PYTHON3), {QStringLiteral(TEST_SOURCE_DIR "/msgpack_peer.py"), QString::fromLatin1(mode)});
    process->waitForStarted(-1);
    return process;
}

// One output line per input line; empty when the peer cannot run here (see REQUIRE_PEER).
inline QStringList run(const char *mode, const QStringList &lines)
{
    if (!available() || lines.isEmpty())
        return {};
    const QByteArray input = lines.join(QLatin1Char('\n')).toUtf8() + '\n';
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || application->thread() != QThread::currentThread()) {
        QProcess process;
        process.start(QStringLiteral(TEST_PYTHON3), {QStringLiteral(TEST_SOURCE_DIR "/msgpack_peer.py"), QString::fromLatin1(mode)});
        process.write(input);
        process.closeWriteChannel();
        process.waitForFinished(-1);
        const QStringList out = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (process.exitCode() != 0 || out.size() != lines.size())
            qWarning("msgpack_peer.py %s failed: %s", mode, process.readAllStandardError().constData());
        return out;
    }
    QProcess *process = kept(mode);
    process->write(input);
    QStringList out;
    while (out.size() < lines.size()) {
        if (process->canReadLine()) {
            out << QString::fromUtf8(process->readLine()).chopped(1);
            continue;
        }
        // The peer ends only on input it cannot read: what it printed is on its error channel.
        if (process->state() != QProcess::Running || !process->waitForReadyRead(-1)) {
            qWarning("msgpack_peer.py %s failed: %s", mode, process->readAllStandardError().constData());
            break;
        }
    }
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
