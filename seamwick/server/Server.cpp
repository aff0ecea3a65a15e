/*
 * Accepts clients, cuts their byte streams into commands and turns each command into one signal.
 * Read_Data() passes every client to readFrom(), which feeds that client's own message reader and
 * hands whole messages to dispatch(), where a table picks the signal by command name. Picture
 * names go through claimPicturePath() first, which swaps the name for a path or refuses it. Input
 * that cannot be used ends in drop(), which logs and reports it but leaves the connection open.
 * m_listClient and m_incoming must change together, since readFrom() expects an entry for each
 * listed client.
 */
#include "Server.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

// Beyond this a socket stops taking bytes from the system until the reader has caught up.
constexpr qint64 kSocketReadBuffer = 1024 * 1024;
// Lower bound for the level of the show-image command: a client sending 128 gets 200, one sending
// 255 keeps 255.
constexpr int kMinShownLevel = 200;

using Handler = std::function<void(Server *, GapProtocol::Message &)>;

// One handler per command, by name; the reader has already checked the payload against the name.
const std::vector<std::pair<QString, Handler>> &handlers()
{
    using namespace GapProtocol;
    using M = Message;
    // Built once, on the first call. The handlers pass the message's own fields by reference, so a
    // slot may alter them, but they last only until readFrom() moves on to the next message.
    static const std::vector<std::pair<QString, Handler>> table{
        {kRectBackGround, [](Server *s, M &m) { emit s->signal_SendRectBackGround(m.rect); }},
        {kRectGeometry, [](Server *s, M &m) { emit s->signal_SendRectGeometry(m.rect); }},
        {kFilePath, [](Server *s, M &m) { emit s->signal_SendFilePath(m.text); }},
        {kPushVecRect, [](Server *s, M &m) { emit s->signal_SendPushVecRect(m.rects, m.values); }},
        {kPushRect, [](Server *s, M &m) { emit s->signal_SendPushRect(m.rect, m.value); }},
        {kPopVecData, [](Server *s, M &) { emit s->signal_SendPopVecData(); }},
        {kPopRect, [](Server *s, M &m) { emit s->signal_SendPopRect(m.rect); }},
        {kScreenDisplay, [](Server *s, M &m) { emit s->signal_SendScreenDisplay(m.flag); }},
        {kTimeMsec, [](Server *s, M &m) { emit s->signal_SendTimeMsec(m.number); }},
        {kImageMsec, [](Server *s, M &m) { emit s->signal_SendImageMsec(m.number); }},
        {kFPGAShowImage, [](Server *s, M &m) { emit s->signal_SendFPGAShowImage(m.flag, qMax(m.number, kMinShownLevel)); }},
        {kBlinkTimes, [](Server *s, M &m) { emit s->signal_SendBlinkTimes(m.number); }},
        {kGetVecData, [](Server *s, M &m) { emit s->signal_GetVecData(m.rects); }},
        {kScreenType, [](Server *s, M &m) { emit s->signal_ScreenType(EScreenType(m.number)); }},
        {kDataType, [](Server *s, M &m) { emit s->signal_DataType(EDataType(m.number)); }},
        {kGetFilePath, [](Server *s, M &m) { emit s->signal_GetFilePath(m.text); }},
        {kUpdateLineList, [](Server *s, M &m) { emit s->signal_SendUpdateLineList(m.rects, m.values); }},
        {kGetUpdateGapData, [](Server *s, M &m) { emit s->signal_GetUpdateGapData(m.rects); }},
        {kRequestGapData, [](Server *s, M &) { emit s->signal_RequestGapData(); }},
    };
    return table;
}

QString peerName(const QTcpSocket *socket)
{
    // Address and port together tell apart several clients of the same machine in the log.
    return QStringLiteral("%1:%2").arg(socket->peerAddress().toString()).arg(socket->peerPort());
}

} // namespace

Server::Server(const QHostAddress &address, quint16 port)
    : m_pTcpServer(new QTcpServer(this))
    , m_address(address)
    , m_port(port)
{
    // Lists the machine's addresses in the debug log only; the listener uses m_address.
    const QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
    for (const QHostAddress &local : addresses)
        qDebug().noquote() << local.toString();
    connect(m_pTcpServer, &QTcpServer::newConnection, this, &Server::server_New_Connect);
}

Server::~Server()
{
    // Stops new connections before the members go; the listener itself is a child and is deleted
    // by QObject.
    m_pTcpServer->close();
}

bool Server::isListening() const
{
    return m_pTcpServer->isListening();
}

quint16 Server::serverPort() const
{
    return m_pTcpServer->serverPort();
}

void Server::Listen(bool isListen)
{
    // Nothing is returned to the caller, so success has to be read from isListening().
    if (isListen) {
        if (m_pTcpServer->listen(m_address, m_port)) {
            qDebug().noquote() << QStringLiteral("服务器运行中...");
        } else {
            qDebug().noquote() << QStringLiteral("错误");
            qWarning().noquote() << QStringLiteral("Gap pattern server: cannot listen on %1 port %2: %3")
                                        .arg(m_address.toString()).arg(m_port).arg(m_pTcpServer->errorString());
        }
        return;
    }
    // m_pCurrentSocket is a QPointer and turns null when its socket is deleted, so a client that
    // left earlier is not touched here.
    if (m_pCurrentSocket && m_pCurrentSocket->state() == QAbstractSocket::ConnectedState)
        m_pCurrentSocket->disconnectFromHost();
    m_pTcpServer->close();
    qDebug().noquote() << QStringLiteral("服务器未打开");
}

void Server::server_New_Connect()
{
    // One newConnection signal may stand for several waiting sockets, so the queue is emptied each
    // time.
    while (QTcpSocket *socket = m_pTcpServer->nextPendingConnection()) {
        // With 16 clients listed the next one is cut off at once. It never enters the list or the
        // map, so disConnected() has nothing to undo for it.
        if (m_listClient.size() >= kMaxClients) {
            qWarning().noquote() << QStringLiteral("Gap pattern server: refused %1, already %2 clients")
                                        .arg(peerName(socket)).arg(kMaxClients);
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setReadBufferSize(kSocketReadBuffer);
        m_pCurrentSocket = socket;
        m_listClient.append(socket);
        auto incoming = std::make_unique<Incoming>();
        incoming->incompleteTimer = new QTimer(this);
        incoming->incompleteTimer->setSingleShot(true);
        // The timer carries the bare socket pointer, which dropIncomplete() uses as a lookup key
        // before anything else.
        connect(incoming->incompleteTimer, &QTimer::timeout, this, [this, socket] { dropIncomplete(socket); });
        m_incoming[socket] = std::move(incoming);
        connect(socket, &QTcpSocket::readyRead, this, &Server::Read_Data, Qt::UniqueConnection);
        connect(socket, &QTcpSocket::disconnected, this, &Server::disConnected);
    }
}

void Server::Read_Data()
{
    // Works on a copy, because a command may run the event loop and change m_listClient meanwhile.
    // The contains() test then skips clients that have left since the copy was made.
    const QList<QTcpSocket *> clients = m_listClient;
    for (QTcpSocket *socket : clients) {
        if (m_listClient.contains(socket))
            readFrom(socket);
    }
}

void Server::readFrom(QTcpSocket *socket)
{
    // at() throws when there is no entry, so callers must pass a socket that is still in
    // m_listClient.
    Incoming *incoming = m_incoming.at(socket).get();
    const QByteArray bytes = socket->readAll();
    if (bytes.isEmpty())
        return;
    incoming->reader.append(bytes);
    // One read may hold several commands, or only part of one; the loop runs until the reader
    // wants more bytes or reports an error.
    for (;;) {
        GapProtocol::Message message;
        QString error;
        const auto status = incoming->reader.next(&message, &error);
        if (status == GapProtocol::MessageReader::Status::Error) {
            drop(socket, error);
            break;
        }
        if (status == GapProtocol::MessageReader::Status::NeedMore)
            break;
        // A refused picture skips only its own command; the ones behind it in the buffer are still
        // carried out.
        if (message.name == GapProtocol::kGetFilePath && !claimPicturePath(socket, message.text))
            continue;
        dispatch(message);
        // A command may run the event loop (the pattern window's paint does); the client may be gone.
        const auto it = m_incoming.find(socket);
        // Comparing the entry as well as finding it matters: a new socket may have been given the
        // address of the deleted one, and its Incoming is a different object.
        if (it == m_incoming.end() || it->second.get() != incoming)
            return;
    }
    // Each arrival that leaves a partial message restarts the full wait. With the default of 2000
    // ms, bytes at 0 and again at 1500 ms are dropped at 3500 ms, not at 2000.
    if (incoming->reader.pendingBytes() > 0)
        incoming->incompleteTimer->start(m_incompleteTimeoutMs);
    else
        incoming->incompleteTimer->stop();
}

void Server::dispatch(GapProtocol::Message &message)
{
    // Names are unique in the table, so the search ends at the first match.
    for (const auto &[name, handler] : handlers()) {
        if (name == message.name) {
            handler(this, message);
            return;
        }
    }
}

bool Server::claimPicturePath(QTcpSocket *socket, QString &name)
{
    constexpr int kShownLength = 200;
    const QString folder = GapProtocol::pictureFolder();
    const QString path = folder + QLatin1Char('/') + name;
    QString problem = GapProtocol::pictureNameProblem(name);
    // Names already claimed in this run may be overwritten. The set starts empty with each Server,
    // so a file left from an earlier run counts as foreign.
    if (problem.isEmpty() && !m_writtenPictures.contains(name)) {
        const QFileInfo existing(path);
        // exists() follows links and is false for one whose target is missing, hence the separate
        // link test.
        if (existing.exists() || existing.isSymLink())
            problem = QStringLiteral("a file the program did not write stands there");
    }
    if (problem.isEmpty() && !QDir().mkpath(folder))
        problem = QStringLiteral("the folder %1 cannot be made").arg(folder);
    if (!problem.isEmpty()) {
        drop(socket, QStringLiteral("GetFilePath \"%1\" refused: %2").arg(name.left(kShownLength), problem));
        return false;
    }
    // The pictures are the user's; no other account reads or plants files there.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // From here a repeated request for this name passes the check above. The name is replaced by
    // the path only now, so a refusal still quotes what the client sent.
    m_writtenPictures.insert(name);
    name = path;
    return true;
}

void Server::drop(QTcpSocket *socket, const QString &reason)
{
    qWarning().noquote() << QStringLiteral("Gap pattern server: dropped input from %1: %2").arg(peerName(socket), reason);
    emit messageDropped(reason);
}

void Server::dropIncomplete(QTcpSocket *socket)
{
    // The entry may be gone or already complete when the timer fires; both cases end quietly.
    const auto it = m_incoming.find(socket);
    if (it == m_incoming.end() || it->second->reader.pendingBytes() == 0)
        return;
    // The text is made before clear(), which sets the byte count it quotes back to zero. Clearing
    // before drop() means listeners find the reader empty.
    const QString reason = QStringLiteral("truncated message: %1 bytes did not make up a whole command")
                               .arg(it->second->reader.pendingBytes());
    it->second->reader.clear();
    drop(socket, reason);
}

void Server::disConnected()
{
    qDebug().noquote() << QStringLiteral("disConnected()");
    // Finds the closed sockets by state, not by sender, and runs backwards so that removeAt() does
    // not shift entries still to be visited.
    for (int i = m_listClient.size() - 1; i >= 0; --i) {
        QTcpSocket *socket = m_listClient.at(i);
        if (socket->state() != QAbstractSocket::UnconnectedState)
            continue;
        m_listClient.removeAt(i);
        // Needs the map entry, so it comes before the erase; a half-sent command is thus reported
        // even when the client leaves before the timer fires.
        dropIncomplete(socket);
        const auto it = m_incoming.find(socket);
        if (it != m_incoming.end()) {
            delete it->second->incompleteTimer;
            m_incoming.erase(it);
        }
        // The socket may still be emitting the signal that led here, so it is deleted later, from
        // the event loop.
        socket->deleteLater();
    }
}

void Server::Send_Data(QByteArray data)
{
    if (data.isEmpty())
        return;
    // write() only queues the bytes, so a slow client does not hold up the others.
    for (QTcpSocket *socket : qAsConst(m_listClient))
        socket->write(data);
}
