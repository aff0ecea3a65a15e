#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class QSocketNotifier;

// Plays the instrument on the master side of a pseudo-terminal; the driver opens the slave path.
// Lives on the thread that created it and answers from that thread's event loop, so a driver that
// blocks the same thread gets no answer (use writeNow() to preload one).
class FakePr740 : public QObject
{
    Q_OBJECT

public:
    explicit FakePr740(QObject *parent = nullptr);
    ~FakePr740() override;

    bool isValid() const;
    QString portPath() const;

    // The answer to the next command that ends with a line feed. A second part, when given, is
    // written a little later, so that the driver reads the answer in two pieces. An empty reply
    // is silence.
    void queueReply(const QByteArray &reply, const QByteArray &later = QByteArray());
    // Bytes written straight into the driver's input.
    void writeNow(const QByteArray &bytes);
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
    QByteArray m_received;
    QByteArray m_line;
    QList<QPair<QByteArray, QByteArray>> m_replies;
};
