/*
 * Answers the driver over a pseudo-terminal. Bytes written to the slave side wake readMaster
 * through the notifier; it collects them into lines and replies to each from the queues, with
 * lines ending in "D2" served separately from other commands. Lines and replies are handled under
 * the mutex, as tests may call in from another thread.
 */
#include "FakePr740.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

FakePr740::FakePr740(QObject *parent)
    : QObject(parent)
{
    termios raw{};
    // Raw mode stops the terminal from echoing bytes or translating line ends, which would alter
    // both commands and replies.
    cfmakeraw(&raw);
    char name[128] = {};
    if (openpty(&m_master, &m_slave, name, &raw, nullptr) != 0) {
        // With both at -1, isValid() is false and the destructor closes nothing.
        m_master = m_slave = -1;
        return;
    }
    m_path = QString::fromLocal8Bit(name);
    // readMaster reads until nothing is left; on a blocking descriptor its last read would hang
    // the thread.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &FakePr740::readMaster);
}

FakePr740::~FakePr740()
{
    // Deleted before the descriptor closes, so the notifier never watches a closed one.
    delete m_notifier;
    if (m_master >= 0)
        close(m_master);
    if (m_slave >= 0)
        close(m_slave);
}

bool FakePr740::isValid() const
{
    return m_master >= 0;
}

QString FakePr740::portPath() const
{
    return m_path;
}

void FakePr740::queueReply(const QByteArray &reply, const QByteArray &later)
{
    QMutexLocker lock(&m_mutex);
    m_replies.append(qMakePair(reply, later));
}

void FakePr740::queueD2Reply(const QByteArray &reply)
{
    QMutexLocker lock(&m_mutex);
    m_d2Replies.append(reply);
}

void FakePr740::setProbeReply(const QByteArray &reply)
{
    QMutexLocker lock(&m_mutex);
    m_probeReply = reply;
}

void FakePr740::writeNow(const QByteArray &bytes)
{
    if (!bytes.isEmpty() && write(m_master, bytes.constData(), size_t(bytes.size())) != bytes.size())
        qWarning("FakePr740: short write");
}

void FakePr740::writeReadable(const QByteArray &bytes)
{
    writeNow(bytes);
    // The terminal hands written bytes on to its reading side asynchronously: wait until they are there.
    pollfd readable{m_slave, POLLIN, 0};
    // Waits up to 30 seconds. Polling the slave leaves the bytes there for the driver to read.
    if (poll(&readable, 1, 30000) != 1)
        qWarning("FakePr740: the bytes written did not reach the driver's side");
}

QByteArray FakePr740::received() const
{
    QMutexLocker lock(&m_mutex);
    return m_received;
}

void FakePr740::readMaster()
{
    char buffer[256];
    for (;;) {
        const ssize_t n = read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n; ++i) {
            QMutexLocker lock(&m_mutex);
            m_received += buffer[i];
            m_line += buffer[i];
            if (buffer[i] != '\n')
                continue;
            const QByteArray line = m_line;
            m_line.clear();
            // Remote-mode letters come without a line end: they lead the line of the next command.
            if (line.endsWith("D2\n")) {
                writeNow(m_d2Replies.isEmpty() ? m_probeReply : m_d2Replies.takeFirst());
            } else if (!m_replies.isEmpty()) {
                // With nothing queued, the command gets no answer.
                const QPair<QByteArray, QByteArray> reply = m_replies.takeFirst();
                writeNow(reply.first);
                // The second part is sent from the event loop 30 ms later, and is dropped if this
                // object is destroyed first.
                if (!reply.second.isEmpty())
                    QTimer::singleShot(30, this, [this, later = reply.second] { writeNow(later); });
            }
            // Released before the signal, so a directly connected slot can call queueReply() or
            // received() without deadlocking.
            lock.unlock();
            emit lineReceived(line);
        }
    }
}
