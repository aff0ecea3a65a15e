#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>

class QSocketNotifier;

// Plays the instrument on the master side of a pseudo-terminal; the driver opens the slave path.
// Answers from the event loop of the thread it lives on, so a driver that blocks that thread gets no
// answer: move it to a thread of its own for such a driver (its calls may come from any thread).
class FakePr740 : public QObject
{
    Q_OBJECT

public:
    explicit FakePr740(QObject *parent = nullptr);
    ~FakePr740() override;

    bool isValid() const;
    QString portPath() const;

    // The answer to the next command that ends with a line feed, "D2" lines aside. A second part,
    // when given, is written a little later, so that the driver reads the answer in two pieces. An
    // empty reply is silence.
    void queueReply(const QByteArray &reply, const QByteArray &later = QByteArray());
    // "D2" lines (the driver's probe, and the command) take the answers queued here first, then the
    // standing answer: by default a status of 00000 with its fields; empty for a device that is
    // not the instrument and stays silent.
    void queueD2Reply(const QByteArray &reply);
    void setProbeReply(const QByteArray &reply);
    // Bytes written straight into the driver's input.
    void writeNow(const QByteArray &bytes);
    // The same, returning once the driver can read them.
    void writeReadable(const QByteArray &bytes);
    // Every byte the driver wrote, in order.
    QByteArray received() const;

signals:
    void lineReceived(const QByteArray &line);

private:
    void readMaster();

    int m_master = -1;
    int m_slave = -1; // kept open so the master never sees a hang-up between the driver's opens
    QString m_path;
    QSocketNotifier *m_notifier = nullptr;
    mutable QMutex m_mutex;   // guards what follows: tests read and queue from another thread
    QByteArray m_received;
    QByteArray m_line;
    QList<QPair<QByteArray, QByteArray>> m_replies;
    QList<QByteArray> m_d2Replies;
    QByteArray m_probeReply = "00000,0,0,0,0\r\n";
};
