#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <QTest>

#include "zmq/ZbusTypes.h"

#include <glog/logging.h>

#include <atomic>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

inline ZbusBytes toBytes(const QByteArray &data)
{
    return ZbusBytes(data.begin(), data.end());
}

inline QByteArray fromBytes(const ZbusBytes &data)
{
    return QByteArray(reinterpret_cast<const char *>(data.data()), int(data.size()));
}

// The device side of the bus, played by zbus_peer.py (python3-zmq) on a random loopback address.
class ZbusPeer
{
public:
    explicit ZbusPeer(QString mode, QStringList arguments = {});
    ~ZbusPeer();

    // False with a reason when the peer cannot run; the reason starts with "SKIP" for a missing tool.
    bool start(QString *failure);
    std::string address() const { return m_address.toStdString(); }

    void command(const QJsonObject &command);
    // Consumes events in arrival order until one matches; the skipped ones are gone.
    std::optional<QJsonObject> next(const std::function<bool(const QJsonObject &)> &match, int timeoutMs = 15000);
    std::optional<QJsonObject> nextEvent(const QString &event, int timeoutMs = 15000);

    static QJsonArray hexFrames(const QList<QByteArray> &frames);
    static QList<QByteArray> frames(const QJsonObject &event);

private:
    void readAvailable();

    QString m_mode;
    QStringList m_arguments;
    QProcess m_process;
    QByteArray m_pending;
    QList<QJsonObject> m_events;
    QString m_address;
};

#define START_PEER(peer)                                                                                              \
    do {                                                                                                             \
        QString failure_;                                                                                            \
        if (!(peer).start(&failure_)) {                                                                              \
            if (failure_.startsWith(QLatin1String("SKIP")))                                                          \
                QSKIP(qPrintable(failure_));                                                                         \
            QFAIL(qPrintable(failure_));                                                                             \
        }                                                                                                            \
    } while (false)

// Collects what the transport writes to standard output (worker texts) while it lives. Standard
// output goes through one router for the whole run, set up as the program starts: a capture that
// ends leaves no stream pointing at it while a service thread may still be printing.
class StdoutCapture
{
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture &) = delete;
    StdoutCapture &operator=(const StdoutCapture &) = delete;
    std::string text() const;
    bool contains(const std::string &piece) const { return text().find(piece) != std::string::npos; }
    void clear();

private:
    friend class StdoutRouter;
    StdoutCapture *m_previous = nullptr;
    std::string m_text; // guarded by the router's mutex
};

// While it lives, every thread that writes to std::cout waits inside its write, as a thread of a
// loaded machine waits for a core; the test itself writes nothing to std::cout meanwhile.
class StdoutHold
{
public:
    StdoutHold();
    ~StdoutHold();
    StdoutHold(const StdoutHold &) = delete;
    StdoutHold &operator=(const StdoutHold &) = delete;
    // Writers waiting now.
    int waiting() const;
};

// Collects the Qt debug stream (the client's trace) while it lives.
class QtMessageCapture
{
public:
    QtMessageCapture();
    ~QtMessageCapture();
    QStringList lines() const;
    QStringList linesContaining(const QString &piece) const;
    void clear();

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message);
    static QtMessageCapture *s_current;
    mutable QMutex m_mutex;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

// Collects glog lines (the node's and the publisher's) while it lives.
class GlogCapture : public google::LogSink
{
public:
    GlogCapture();
    ~GlogCapture() override;
    void send(google::LogSeverity severity, const char *fullFilename, const char *baseFilename, int line,
              const google::LogMessageTime &time, const char *message, size_t messageLength) override;
    // Lines of that severity containing the piece.
    int count(google::LogSeverity severity, const std::string &piece) const;
    void clear();

private:
    mutable QMutex m_mutex;
    std::vector<std::pair<google::LogSeverity, std::string>> m_lines;
};

// Interrupts chosen threads with SIGUSR1, as a child process's end may interrupt whichever thread
// is waiting, and counts the signals the handler took. One at a time: the previous handler comes
// back when it ends.
class SignalSender
{
public:
    SignalSender();
    ~SignalSender();
    SignalSender(const SignalSender &) = delete;
    SignalSender &operator=(const SignalSender &) = delete;

    // The ids of this process's threads now: those a constructor adds are the ones it started.
    static QSet<qint64> threadIds();
    // One signal to each thread (those that ended are passed over); returns the signals taken so far.
    int interrupt(const QSet<qint64> &threads);
    int interrupt(std::thread &thread);
    int taken() const { return s_taken.load(); }
    void reset() { s_taken = 0; }

private:
    static std::atomic<int> s_taken;
    struct sigaction m_previous = {};
};

// Destroys the object on a thread of its own, calling `meanwhile` while it waits; true if the
// destruction ended within the time. Should it hang, the thread that owns the object is left behind.
template <typename T>
bool destroyedWhile(std::unique_ptr<T> object, const std::function<void()> &meanwhile, int timeoutMs = 15000)
{
    const auto destroyed = std::make_shared<std::atomic<bool>>(false);
    std::thread destroyer([destroyed, doomed = std::move(object)]() mutable {
        doomed.reset();
        *destroyed = true;
    });
    const bool ended = QTest::qWaitFor(
        [&] {
            meanwhile();
            return destroyed->load();
        },
        timeoutMs);
    if (ended)
        destroyer.join();
    else
        destroyer.detach();
    return ended;
}
