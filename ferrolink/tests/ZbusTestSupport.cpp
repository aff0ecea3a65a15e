/*
 * Drives the scripted bus peer as a child process and records what the running program prints or
 * logs and which signals its threads take. The peer has to be started before it is given commands;
 * after that JSON objects travel one to a line both ways, and its events queue up until a caller
 * takes them. The capture objects hook in when constructed and unhook when destroyed, and those
 * for standard output share one stream buffer that sits in std::cout from before main. A second
 * mutex in that buffer lets a test stall writers without blocking its own reads of the captured
 * text.
 */
#include "ZbusTestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

#include <atomic>
#include <iostream>
#include <streambuf>

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

ZbusPeer::ZbusPeer(QString mode, QStringList arguments)
    : m_mode(std::move(mode))
    , m_arguments(std::move(arguments))
{
}

ZbusPeer::~ZbusPeer()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.closeWriteChannel(); // the peer ends when its standard input closes
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool ZbusPeer::start(QString *failure)
{
    if (!QFileInfo::exists(QStringLiteral(TEST_PYTHON3))) {
        *failure = QStringLiteral("SKIP: python3 not found at " TEST_PYTHON3);
        return false;
    }
    // The peer's error texts go straight to the test's own error stream, so standard output
    // carries nothing but the lines of the protocol.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(TEST_PYTHON3),
                    QStringList{QStringLiteral(TEST_SOURCE_DIR "/zbus_peer.py"), m_mode} + m_arguments);
    if (!m_process.waitForStarted(10000)) {
        *failure = QStringLiteral("peer did not start: ") + m_process.errorString();
        return false;
    }
    // Waits in slices of 100 ms, so a peer that dies ends the loop early instead of using up the
    // 20 seconds. If no full line came, readLine gives what little there is and the READY check
    // below turns it into a failure text.
    QDeadlineTimer deadline(20000);
    while (!m_process.canReadLine() && !deadline.hasExpired() && m_process.state() == QProcess::Running)
        m_process.waitForReadyRead(100);
    const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
    if (line.startsWith(QLatin1String("MISSING"))) {
        *failure = QStringLiteral("SKIP: ") + line.mid(8) + QStringLiteral(" is not installed");
        return false;
    }
    if (!line.startsWith(QLatin1String("READY "))) {
        *failure = QStringLiteral("peer did not get ready: ") + line;
        return false;
    }
    m_address = line.mid(6);
    return true;
}

void ZbusPeer::command(const QJsonObject &command)
{
    // Compact JSON has no line breaks of its own, so the added newline marks the end of the
    // command. The wait pushes the bytes out without an event loop running.
    m_process.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    m_process.waitForBytesWritten(5000);
}

void ZbusPeer::readAvailable()
{
    // A read may stop in the middle of a line, so the unfinished rest stays in m_pending until its
    // newline arrives. Complete lines that are not a JSON object are dropped.
    m_pending += m_process.readAllStandardOutput();
    int end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        const QJsonDocument document = QJsonDocument::fromJson(line);
        if (document.isObject())
            m_events.append(document.object());
    }
}

std::optional<QJsonObject> ZbusPeer::next(const std::function<bool(const QJsonObject &)> &match, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // Reading comes before the checks of time and state, so a timeout of 0 still looks at what
        // has arrived, and the last lines of an ended peer can still match. Events behind the
        // match stay queued for the next call.
        readAvailable();
        while (!m_events.isEmpty()) {
            const QJsonObject event = m_events.takeFirst();
            if (match(event))
                return event;
        }
        if (deadline.hasExpired() || m_process.state() != QProcess::Running)
            return std::nullopt;
        m_process.waitForReadyRead(50);
    }
}

std::optional<QJsonObject> ZbusPeer::nextEvent(const QString &event, int timeoutMs)
{
    return next([&](const QJsonObject &e) { return e.value(QLatin1String("event")).toString() == event; },
                timeoutMs);
}

// JSON text cannot carry arbitrary bytes, so a frame travels as hex, two digits a byte. frames()
// is the reverse and gives an empty list when the event has no "frames" array.
QJsonArray ZbusPeer::hexFrames(const QList<QByteArray> &frames)
{
    QJsonArray array;
    for (const QByteArray &frame : frames)
        array.append(QString::fromLatin1(frame.toHex()));
    return array;
}

QList<QByteArray> ZbusPeer::frames(const QJsonObject &event)
{
    QList<QByteArray> frames;
    for (const QJsonValue &value : event.value(QLatin1String("frames")).toArray())
        frames.append(QByteArray::fromHex(value.toString().toLatin1()));
    return frames;
}

// Standard output for the whole run: what a thread prints goes to the capture alive at that moment,
// else where standard output went before. It is never taken down: a service thread may print at any
// time, also after the last capture and as the program ends.
class StdoutRouter : public std::streambuf
{
public:
    static StdoutRouter &instance()
    {
        static StdoutRouter *router = new StdoutRouter;
        return *router;
    }

    void attach(StdoutCapture *capture)
    {
        QMutexLocker lock(&m_mutex);
        capture->m_previous = m_capture;
        m_capture = capture;
    }

    void detach(StdoutCapture *capture)
    {
        QMutexLocker lock(&m_mutex);
        // Captures may end in any order. With C over B over A, detaching B links C to A, and C
        // goes on collecting.
        for (StdoutCapture **link = &m_capture; *link; link = &(*link)->m_previous) {
            if (*link == capture) {
                *link = capture->m_previous;
                break;
            }
        }
    }

    std::string text(const StdoutCapture *capture)
    {
        QMutexLocker lock(&m_mutex);
        return capture->m_text;
    }

    void clear(StdoutCapture *capture)
    {
        QMutexLocker lock(&m_mutex);
        capture->m_text.clear();
    }

    void hold() { m_hold.lock(); }
    void release() { m_hold.unlock(); }
    int waiting() const { return m_waiting.load(); }

protected:
    // No buffer area is set, so single characters arrive here one at a time. An end-of-file
    // argument carries nothing to write and is answered with success.
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        passHold();
        QMutexLocker lock(&m_mutex);
        if (!m_capture)
            return m_original->sputc(traits_type::to_char_type(c));
        m_capture->m_text += traits_type::to_char_type(c);
        return c;
    }

    std::streamsize xsputn(const char *s, std::streamsize n) override
    {
        passHold();
        QMutexLocker lock(&m_mutex);
        if (!m_capture)
            return m_original->sputn(s, n);
        m_capture->m_text.append(s, std::size_t(n));
        return n;
    }

    int sync() override
    {
        QMutexLocker lock(&m_mutex);
        return m_capture ? 0 : m_original->pubsync();
    }

private:
    StdoutRouter()
        : m_original(std::cout.rdbuf(this))
    {
    }

    // Taking m_hold and giving it back at once makes it a gate and not a lock on the output.
    // Writers pass it before they lock m_mutex; one stalled with m_mutex in hand would block
    // text() and clear() too. The count also includes a writer just passing the open gate.
    void passHold()
    {
        ++m_waiting;
        m_hold.lock();
        m_hold.unlock();
        --m_waiting;
    }

    QMutex m_hold;
    std::atomic<int> m_waiting{0};

    QMutex m_mutex;
    StdoutCapture *m_capture = nullptr;
    // Declared last, so the mutexes and the capture pointer exist before its initializer puts the
    // router into std::cout.
    std::streambuf *const m_original;
};

namespace {

// Before main, while no thread prints yet.
const struct InstallStdoutRouter {
    InstallStdoutRouter() { StdoutRouter::instance(); }
} s_installStdoutRouter;

} // namespace

StdoutCapture::StdoutCapture()
{
    StdoutRouter::instance().attach(this);
}

StdoutCapture::~StdoutCapture()
{
    StdoutRouter::instance().detach(this);
}

std::string StdoutCapture::text() const
{
    return StdoutRouter::instance().text(this);
}

void StdoutCapture::clear()
{
    StdoutRouter::instance().clear(this);
}

StdoutHold::StdoutHold()
{
    StdoutRouter::instance().hold();
}

StdoutHold::~StdoutHold()
{
    StdoutRouter::instance().release();
}

int StdoutHold::waiting() const
{
    return StdoutRouter::instance().waiting();
}

QtMessageCapture *QtMessageCapture::s_current = nullptr;

QtMessageCapture::QtMessageCapture()
{
    // Set before the handler goes in, so the first message finds its capture; the destructor
    // undoes the two in reverse order. Messages are stored and not passed on to the previous
    // handler.
    s_current = this;
    m_previous = qInstallMessageHandler(&QtMessageCapture::handle);
}

QtMessageCapture::~QtMessageCapture()
{
    qInstallMessageHandler(m_previous);
    s_current = nullptr;
}

void QtMessageCapture::handle(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (QtMessageCapture *capture = s_current) {
        QMutexLocker lock(&capture->m_mutex);
        capture->m_lines.append(message);
    }
}

QStringList QtMessageCapture::lines() const
{
    QMutexLocker lock(&m_mutex);
    return m_lines;
}

QStringList QtMessageCapture::linesContaining(const QString &piece) const
{
    return lines().filter(piece);
}

void QtMessageCapture::clear()
{
    QMutexLocker lock(&m_mutex);
    m_lines.clear();
}

GlogCapture::GlogCapture()
{
    google::AddLogSink(this);
}

GlogCapture::~GlogCapture()
{
    google::RemoveLogSink(this);
}

void GlogCapture::send(google::LogSeverity severity, const char *, const char *, int, const google::LogMessageTime &,
                       const char *message, size_t messageLength)
{
    QMutexLocker lock(&m_mutex);
    // The given length sets the end of the text, not a terminating zero.
    m_lines.emplace_back(severity, std::string(message, messageLength));
}

int GlogCapture::count(google::LogSeverity severity, const std::string &piece) const
{
    QMutexLocker lock(&m_mutex);
    int n = 0;
    // A line adds 1 if both conditions hold. An empty piece is found in every text, so it counts
    // all lines of the severity.
    for (const auto &[lineSeverity, text] : m_lines)
        n += lineSeverity == severity && text.find(piece) != std::string::npos;
    return n;
}

void GlogCapture::clear()
{
    QMutexLocker lock(&m_mutex);
    m_lines.clear();
}

std::atomic<int> SignalSender::s_taken{0};

SignalSender::SignalSender()
{
    s_taken = 0;
    // The zeroed flags leave out SA_RESTART, so a blocking system call that the signal breaks can
    // return with EINTR. The handler is a plain function pointer without an object, which is why
    // the counter is static.
    struct sigaction counting = {};
    counting.sa_handler = [](int) { ++s_taken; };
    sigemptyset(&counting.sa_mask);
    sigaction(SIGUSR1, &counting, &m_previous);
}

SignalSender::~SignalSender()
{
    sigaction(SIGUSR1, &m_previous, nullptr);
}

QSet<qint64> SignalSender::threadIds()
{
    QSet<qint64> ids;
    // Linux keeps one directory per thread here, named by the kernel thread id, the number tgkill
    // takes.
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks)
        ids.insert(task.toLongLong());
    return ids;
}

int SignalSender::interrupt(const QSet<qint64> &threads)
{
    for (const qint64 thread : threads)
        (void)syscall(SYS_tgkill, getpid(), pid_t(thread), SIGUSR1);
    // Delivery is not awaited, so the count may not include the signals just sent.
    return s_taken.load();
}

int SignalSender::interrupt(std::thread &thread)
{
    pthread_kill(thread.native_handle(), SIGUSR1);
    return s_taken.load();
}
