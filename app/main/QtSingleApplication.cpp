#include "QtSingleApplication.h"

#include "StartUpClock.h"

#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>

#include <unistd.h>

namespace {

// The peer confirms each message with this byte once it has read it whole: a copy that is alive
// but hung accepts the connection in the kernel yet never answers.
constexpr char kAck = '\x06';

QString runtimeFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

QString safeId(const QString &id)
{
    QString safe;
    for (const QChar c : id)
        safe.append(c.isLetterOrNumber() ? c : QLatin1Char('_'));
    return safe + QLatin1Char('-') + QString::number(::getuid());
}

} // namespace

QtSingleApplication::QtSingleApplication(const QString &id, int &argc, char **argv)
    : QApplication(argc, argv)
    , m_id(id)
    , m_lock(std::make_unique<QLockFile>(lockFilePath(id)))
{
    StartUpClock::mark("application");
    // No age makes a lock stale: only a holder that no longer exists frees it.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        listen();
    else
        m_running = true;
    StartUpClock::mark("single-instance");
}

QtSingleApplication::~QtSingleApplication()
{
    releaseInstanceLock();
}

QString QtSingleApplication::lockFilePath(const QString &id)
{
    return runtimeFolder() + QLatin1Char('/') + safeId(id) + QStringLiteral(".lock");
}

QString QtSingleApplication::serverName(const QString &id)
{
    return runtimeFolder() + QLatin1Char('/') + safeId(id) + QStringLiteral(".sock");
}

bool QtSingleApplication::listen()
{
    const QString name = serverName(m_id);
    // We hold the lock, so a socket file left behind belongs to a copy that is gone.
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name)) {
        qWarning() << "single instance: cannot listen on" << name << m_server->errorString();
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &QtSingleApplication::readMessage);
    return true;
}

void QtSingleApplication::readMessage()
{
    while (QLocalSocket *socket = m_server ? m_server->nextPendingConnection() : nullptr) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            QDataStream in(socket);
            in.startTransaction();
            QString message;
            in >> message;
            if (!in.commitTransaction())
                return;  // wait for the rest
            socket->write(&kAck, 1);
            socket->flush();
            emit messageReceived(message);
        });
    }
}

bool QtSingleApplication::sendMessage(const QString &message, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName(m_id));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    out << message;
    socket.write(block);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == kAck;
}

bool QtSingleApplication::takeOverInstance(int timeoutMs)
{
    if (!m_lock->tryLock(timeoutMs))
        return false;
    m_running = false;
    return listen();
}

void QtSingleApplication::setActivationWindow(QWidget *window, bool activateOnMessage)
{
    m_activationWindow = window;
    disconnect(m_activation);
    if (activateOnMessage)
        m_activation = connect(this, &QtSingleApplication::messageReceived, this, &QtSingleApplication::activateWindow);
}

void QtSingleApplication::activateWindow()
{
    QWidget *window = m_activationWindow;
    if (!window)
        return;
    // A hidden window comes forward as nothing: the window shown in its stead does (the start
    // window while the main window is hidden), a modal one first.
    if (!window->isVisible()) {
        window = activeModalWidget();
        if (!window || !window->isVisible()) {
            const QWidgetList tops = topLevelWidgets();
            const auto shown = std::find_if(tops.cbegin(), tops.cend(), [](const QWidget *top) {
                return top->isVisible() && (top->windowType() == Qt::Window || top->windowType() == Qt::Dialog);
            });
            window = shown == tops.cend() ? nullptr : *shown;
        }
        if (!window)
            return;
    }
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

void QtSingleApplication::releaseInstanceLock()
{
    m_activationWindow = nullptr;
    disconnect(m_activation);
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    if (m_lock)
        m_lock->unlock();
}
