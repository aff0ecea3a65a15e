#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <map>

class QNetworkAccessManager;
class QNetworkReply;

// Queries the update service. get() waits in a local event loop until the answer has been emitted
// through httpGetRspReady, so the receiver's slot has run when get() returns. Redirects 301/302 are
// followed here and answered under the URL first asked.
class CHttpClient : public QObject
{
    Q_OBJECT

public:
    explicit CHttpClient(QObject *parent = nullptr);

    void get(const QString &url);

    // A stalled transfer ends with an error after this long (0: never).
    void setTransferTimeout(int msecs) { m_transferTimeout = msecs; }

signals:
    // status: the HTTP status of a whole answer; 0 when none arrived (no connection, a transfer cut
    // or timed out), whatever part of a body came.
    void httpGetRspReady(QString url, QByteArray data, int status);

public slots:
    void clearRp(QNetworkReply *rp);
    void onHttpGetRspProgress(qint64 bytesReceived, qint64 bytesTotal);
    void onHttpGetRspFinished();

private:
    QNetworkAccessManager *networkManager;
    std::map<QString, bool> pendingRequests;
    std::map<QString, QByteArray> responseBodies;
    std::map<QString, QString> redirectOrigins;
    QString extraHeaderValue;
    QString extraHeaderName;
    int m_transferTimeout = 30000;
};
