/*
 * Keeps one TCP socket to the pattern program on this PC and carries messages both ways. Connect
 * starts or ends the link, and Send_Data writes bytes that the caller has already encoded.
 * Incoming bytes pass from Read_Data through m_reader, which cuts them into messages, to dispatch,
 * which emits the matching signal.
 */
#include "Client.h"

#include <QDebug>
#include <QHostAddress>
#include <QTcpSocket>

Client::Client() : m_pSocket(new QTcpSocket(this)) {}

Client::~Client() = default;

bool Client::isConnected() const
{
    return m_pSocket->state() == QAbstractSocket::ConnectedState;
}

void Client::Connect(bool isConnect)
{
    if (!isConnect) {
        Close();
        return;
    }
    // Wired once: connecting again must not make every answer arrive twice.
    if (!m_bWired) {
        m_bWired = true;
        connect(m_pSocket, &QTcpSocket::readyRead, this, &Client::Read_Data);
        connect(m_pSocket, &QTcpSocket::stateChanged, this,
                [this](QAbstractSocket::SocketState state) { StateChanged(int(state)); });
        connect(m_pSocket, &QTcpSocket::errorOccurred, this, &Client::ErrorOccurred);
    }
    // abort() drops an old connection at once, so connectToHost starts from an idle socket.
    // Clearing the reader keeps half a message from that connection from running into the first
    // bytes of the new one.
    m_pSocket->abort();
    m_reader.clear();
    m_pSocket->connectToHost(QHostAddress(QHostAddress::LocalHost), m_port, QIODevice::ReadWrite);
    // Blocks the calling thread for up to kConnectWaitMs (30 seconds); callers learn the outcome
    // from isConnected().
    if (m_pSocket->waitForConnected(kConnectWaitMs))
        qDebug() << "Connect success";
}

void Client::StateChanged(int state)
{
    if (state == QAbstractSocket::UnconnectedState)
        qDebug() << "Connect UnconnectedState";
    else if (state == QAbstractSocket::ConnectedState)
        qDebug() << "Connect ConnectedState";
}

void Client::ErrorOccurred() {}

void Client::Close()
{
    m_pSocket->disconnectFromHost();
}

void Client::Send_Data(QByteArray data)
{
    m_pSocket->write(data);
    m_pSocket->flush();
}

void Client::Read_Data()
{
    m_reader.append(m_pSocket->readAll());
    GapProtocol::Message message;
    QString error;
    // One readyRead can bring several messages or only part of one, so the loop runs until the
    // reader has no further whole message.
    for (;;) {
        const auto status = m_reader.next(&message, &error);
        if (status == GapProtocol::MessageReader::Status::Error)
            qWarning() << "Gap pattern program sent a broken message:" << error;
        if (status != GapProtocol::MessageReader::Status::Message)
            return;
        dispatch(message);
    }
}

void Client::dispatch(GapProtocol::Message &message)
{
    // The signals pass references into message, which Read_Data reuses for the next one, so a
    // receiver must copy what it keeps. A name not listed here is dropped.
    if (message.name == GapProtocol::kSendVecRect)
        emit signal_SendVecData(message.rects, message.values);
    else if (message.name == GapProtocol::kGetUpdateGapData)
        emit signal_GetUpdateGapData(message.rects, message.values);
    else if (message.name == GapProtocol::kRequestGapData)
        emit signal_RequestGapData(message.flag);
    else if (message.name == GapProtocol::kGetFilePath)
        emit signal_SendGetFilePath(message.text);
}
