#pragma once

#include <QApplication>
#include <QPointer>

#include <memory>

class QLocalServer;
class QLockFile;

// An application that runs once per user and id: the first copy holds a lock file and listens on
// a local socket beside it; a later copy finds the lock, hands its message to the first copy and
// ends. Lock and socket live in the user's runtime folder.
class QtSingleApplication : public QApplication
{
    Q_OBJECT
public:
    QtSingleApplication(const QString &id, int &argc, char **argv);
    ~QtSingleApplication() override;

    QString id() const { return m_id; }
    // True when another copy held the lock at start.
    bool isRunning() const { return m_running; }
    // Delivered means the running copy confirmed the message within the time-out.
    bool sendMessage(const QString &message, int timeoutMs);
    // Makes this copy the running one when the lock has become free (the other copy ended).
    bool takeOverInstance(int timeoutMs);

    // A message (any text) from a later copy brings `window` to the front when activateOnMessage,
    // or the window shown in its stead while it is hidden.
    void setActivationWindow(QWidget *window, bool activateOnMessage = true);
    QWidget *activationWindow() const { return m_activationWindow; }
    void activateWindow();

    // Gives up the lock and the socket, so that a copy started from now on becomes the running one.
    void releaseInstanceLock();

    static QString lockFilePath(const QString &id);
    static QString serverName(const QString &id);

signals:
    void messageReceived(const QString &message);

private:
    bool listen();
    void readMessage();

    QString m_id;
    bool m_running = false;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    QPointer<QWidget> m_activationWindow;
    QMetaObject::Connection m_activation;
};
