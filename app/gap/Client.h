#pragma once

#include "GapProtocol.h"

#include <QObject>
#include <QRect>
#include <QVector>

class QTcpSocket;

// The TCP side of the gap pattern link, for when the pattern window runs as its own program on
// this PC. It sends finished messages and turns the program's answers into signals.
class Client : public QObject
{
    Q_OBJECT
public:
    static constexpr int kConnectWaitMs = 30000;

    Client();
    ~Client() override;

    // Where Connect(true) goes; the program always listens on the loopback port below.
    void setPort(quint16 port) { m_port = port; }
    bool isConnected() const;

signals:
    void signal_SendVecData(QVector<QRect> &vecRect, QVector<QByteArray> &vecrgbByteArray);
    void signal_SendGetFilePath(QString &strFilePath);
    void signal_GetUpdateGapData(QVector<QRect> &vecRect, QVector<QByteArray> &vecrgbByteArray);
    void signal_RequestGapData(bool isSendData);

public slots:
    void Connect(bool isConnect);
    void StateChanged(int state);
    void ErrorOccurred();
    void Read_Data();
    void Close();
    void Send_Data(QByteArray data);

private:
    void dispatch(GapProtocol::Message &message);

    QTcpSocket *m_pSocket;
    GapProtocol::MessageReader m_reader{GapProtocol::Direction::FromProgram};
    quint16 m_port = GapProtocol::kPort;
    bool m_bWired = false;
};
