#pragma once

#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

class QTimer;

// Watches one network-attached sender card while it is connected: sends ICMP echoes to its address
// over and over and, when a card that answered stops answering, reports the loss once. It closes no
// link: the card may stay in use (a page may refuse to let go of it), and its link is needed once it
// answers again; the row closes the link of a card that goes out of use. The sender-card row owns
// one checker and receives the loss queued: the checker never waits for the row, so the row can stop
// and join it at any time, also while it shows the loss.
class NetworkChecker : public QThread
{
    Q_OBJECT
public:
    NetworkChecker();
    // Stops and joins the thread (see stopAndWait).
    ~NetworkChecker() override;

    void setTargetIp(const QString &targetIp);
    QString targetIp() const;
    // Interval of the check timer (startNetworkChecker).
    void setCheckInterval(int intervalMs);
    // Echo time-out, also the pause between two echoes of the thread loop.
    void setTimeout(int timeoutMs);

    // Runs the thread loop (QThread::start), forgetting a stop left over from the previous run. A
    // checker whose previous loop has not ended yet is not started again: that loop ends at its
    // next turn.
    void start(Priority priority = InheritPriority);

    // The result of the last echo that changed it; false for a fresh checker.
    bool isConnected() const;

    // Ends the thread loop and waits for it; for the owner that goes away. lossReceiver is
    // disconnected, and a loss report that waits on it through a blocking queued connection is
    // dropped rather than delivered, so that a row being destroyed (which calls this with itself)
    // and the checker never wait on each other.
    void stopAndWait(QObject *lossReceiver = nullptr);

signals:
    void connectionStatusChanged(bool isConnected);

public slots:
    // Starts the timer path (one echo on this object's thread per check interval).
    void startNetworkChecker();
    // The thread loop ends at its next turn.
    void stopNetworkChecker();
    // One echo and its consequence.
    void checkConnection();

protected:
    void run() override;

private:
    enum class Consequence { Always, WhileRunning };
    // One echo to the target with the time-out as set now.
    bool echo() const;
    // Takes the echo's result; a change to not answering reports the loss.
    void takeResult(bool answered, Consequence when);
    // Sleeps the time-out unless stopped; false when stopped.
    bool pauseWhileRunning();

    QTimer *m_checkTimer = nullptr;
    // Guards the settings and flags below against the thread loop.
    mutable QMutex m_mutex;
    QWaitCondition m_wake;
    QString m_targetIp;
    int m_checkInterval = 5000;
    int m_timeout = 1000;
    bool m_connected = false;
    bool m_running = false;
    // A stop that came between start() and the first turn of the loop.
    bool m_stopPending = false;
};
