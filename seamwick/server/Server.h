#pragma once

#include "GapPatternTypes.h"
#include "GapProtocol.h"

#include <QPointer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QRect>
#include <QSet>
#include <QVector>

#include <map>
#include <memory>

class QTcpServer;
class QTcpSocket;
class QTimer;

// The gap pattern program's command server: takes commands from its clients and emits one signal
// per command with the payload; sends the window's answers to every client. Listens on the loopback
// address only, so nothing off this machine can drive the wall. Any program of any account on this
// machine can still connect, so a picture is written only under a plain name in the program's own
// picture folder, and never over a file the program did not write there.
class Server : public QObject
{
    Q_OBJECT
public:
    // Clients at once; the one real client is the main program, the rest is room for tools.
    static constexpr int kMaxClients = 16;
    // How long the start of a message waits for its rest before it is dropped as truncated.
    static constexpr int kIncompleteTimeoutMs = 2000;

    explicit Server(const QHostAddress &address = QHostAddress(QHostAddress::LocalHost),
                    quint16 port = GapProtocol::kPort);
    ~Server() override;

    bool isListening() const;
    quint16 serverPort() const;
    int clientCount() const { return m_listClient.size(); }
    void setIncompleteTimeout(int ms) { m_incompleteTimeoutMs = ms; }

signals:
    void signal_SendRectBackGround(QRect &rect);
    void signal_SendRectGeometry(QRect &rect);
    void signal_SendFilePath(QString &filePath);
    void signal_SendPushVecRect(QVector<QRect> &vecRect, QVector<QByteArray> &vecrgbByteArray);
    void signal_SendUpdateLineList(QVector<QRect> &vecRect, QVector<QByteArray> &vecrgbByteArray);
    void signal_SendPushRect(QRect &rect, QByteArray &rgbByteArray);
    void signal_SendPopVecData();
    void signal_SendPopRect(QRect &rect);
    void signal_SendScreenDisplay(bool isShow);
    void signal_SendTimeMsec(int msec);
    void signal_SendImageMsec(int msec);
    void signal_SendFPGAShowImage(bool isShowImage, int level);
    void signal_SendBlinkTimes(int blinkTimes);
    void signal_ScreenType(EScreenType eScreenType);
    void signal_DataType(EDataType eDataType);
    // The path in the picture folder of the name the client gave.
    void signal_GetFilePath(QString strFilePath);
    void signal_GetVecData(QVector<QRect> &vecRect);
    void signal_GetUpdateGapData(QVector<QRect> &vecRect);
    void signal_RequestGapData();
    // Bytes from a client that could not be carried out, and why; they are already logged.
    void messageDropped(const QString &reason);

public slots:
    void server_New_Connect();
    void Listen(bool isListen);
    void Read_Data();
    void disConnected();
    void Send_Data(QByteArray data);

private:
    struct Incoming {
        GapProtocol::MessageReader reader{GapProtocol::Direction::ToProgram};
        QTimer *incompleteTimer = nullptr;
    };

    void readFrom(QTcpSocket *socket);
    void dispatch(GapProtocol::Message &message);
    // Turns the picture name a client gave into its path in the picture folder; false, with the
    // refusal logged, when the name or what stands under it does not allow a picture there.
    bool claimPicturePath(QTcpSocket *socket, QString &name);
    void drop(QTcpSocket *socket, const QString &reason);
    void dropIncomplete(QTcpSocket *socket);

    QPointer<QTcpSocket> m_pCurrentSocket;   // the most recently accepted client
    QTcpServer *m_pTcpServer = nullptr;
    QList<QTcpSocket *> m_listClient;
    std::map<QTcpSocket *, std::unique_ptr<Incoming>> m_incoming;   // one per client in m_listClient
    QSet<QString> m_writtenPictures;   // names in the picture folder handed to the window
    QHostAddress m_address;
    quint16 m_port;
    int m_incompleteTimeoutMs = kIncompleteTimeoutMs;
};
