#include "NetworkChecker.h"

#include "IcmpEcho.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QMutexLocker>
#include <QTimer>

namespace {
constexpr unsigned long kJoinPollMs = 20;
}

NetworkChecker::NetworkChecker()
    : m_checkTimer(new QTimer(this))
{
    // The timer path runs only while the checker runs; stopping leaves the timer as it is.
    connect(m_checkTimer, &QTimer::timeout, this, [this] {
        bool running = false;
        {
            QMutexLocker lock(&m_mutex);
            running = m_running;
        }
        if (running)
            checkConnection();
    });
}

NetworkChecker::~NetworkChecker()
{
    stopAndWait();
}

void NetworkChecker::setTargetIp(const QString &targetIp)
{
    QMutexLocker lock(&m_mutex);
    m_targetIp = targetIp;
}

QString NetworkChecker::targetIp() const
{
    QMutexLocker lock(&m_mutex);
    return m_targetIp;
}

void NetworkChecker::setCheckInterval(int intervalMs)
{
    {
        QMutexLocker lock(&m_mutex);
        m_checkInterval = intervalMs;
    }
    if (m_checkTimer->isActive())
        m_checkTimer->setInterval(intervalMs);
}

void NetworkChecker::setTimeout(int timeoutMs)
{
    QMutexLocker lock(&m_mutex);
    m_timeout = timeoutMs;
}

bool NetworkChecker::isConnected() const
{
    QMutexLocker lock(&m_mutex);
    return m_connected;
}

void NetworkChecker::start(Priority priority)
{
    {
        QMutexLocker lock(&m_mutex);
        if (!isRunning())
            m_stopPending = false;
    }
    QThread::start(priority);
}

void NetworkChecker::startNetworkChecker()
{
    QString targetIp;
    int interval = 0;
    {
        QMutexLocker lock(&m_mutex);
        m_running = true;
        targetIp = m_targetIp;
        interval = m_checkInterval;
    }
    if (targetIp.isEmpty()) {
        qWarning() << "Target IP is not set!";
        return;
    }
    m_checkTimer->start(interval);
}

void NetworkChecker::stopNetworkChecker()
{
    QMutexLocker lock(&m_mutex);
    m_running = false;
    // start() may have been called and the loop not yet begun: it must not begin then.
    if (isRunning())
        m_stopPending = true;
    m_wake.wakeAll();
}

void NetworkChecker::stopAndWait(QObject *lossReceiver)
{
    stopNetworkChecker();
    if (QThread::currentThread() == this)
        return;  // called from the loop itself: it ends when this call returns
    if (lossReceiver)
        disconnect(this, &NetworkChecker::connectionStatusChanged, lossReceiver, nullptr);
    while (!wait(kJoinPollMs)) {
        // A loss report that waits for the receiver's thread (this one) would never be handled.
        if (lossReceiver)
            QCoreApplication::removePostedEvents(lossReceiver, QEvent::MetaCall);
    }
}

void NetworkChecker::checkConnection()
{
    takeResult(echo(), Consequence::Always);
}

bool NetworkChecker::echo() const
{
    QString targetIp;
    int timeout = 0;
    {
        QMutexLocker lock(&m_mutex);
        targetIp = m_targetIp;
        timeout = m_timeout;
    }
    return IcmpEcho::ping(targetIp, timeout);
}

bool NetworkChecker::pauseWhileRunning()
{
    QMutexLocker lock(&m_mutex);
    const QDeadlineTimer deadline(qMax(m_timeout, 0));
    while (m_running && !deadline.hasExpired())
        m_wake.wait(&m_mutex, deadline);
    return m_running;
}

void NetworkChecker::run()
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_stopPending) {
            m_stopPending = false;
            return;
        }
        m_running = true;
    }
    while (pauseWhileRunning())
        takeResult(echo(), Consequence::WhileRunning);
    QMutexLocker lock(&m_mutex);
    m_running = false;
    m_stopPending = false;
}

void NetworkChecker::takeResult(bool answered, Consequence when)
{
    {
        QMutexLocker lock(&m_mutex);
        if (answered == m_connected)
            return;
        // An echo that outlived a stop says nothing about the card now in use.
        if (when == Consequence::WhileRunning && !m_running)
            return;
        m_connected = answered;
        if (answered)
            return;
    }
    qWarning() << "NetworkChecker: the sender card stopped answering";
    emit connectionStatusChanged(false);
}
