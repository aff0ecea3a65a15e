#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <map>

class QNetworkAccessManager;
class QNetworkReply;

// Queries the update service. get() waits in a local event loop until the answer has been emitted
// through httpGetRspReady, so the receiver's slot has run when get() returns. Redirects 301/302 are
// followed here, one after another, and answered under the URL first asked.
class CHttpClient : public QObject
{
    Q_OBJECT

public:
    // Redirects followed for one query; a service that sends the client on further gets no answer.
    static constexpr int kMaxRedirects = 5;
    // The service's answers are flat JSON objects of a few hundred bytes; a longer one is cut off.
    static constexpr qint64 kMaxAnswerBytes = 1024 * 1024;

    explicit CHttpClient(QObject *parent = nullptr);

    void get(const QString &url);
    // Why a redirect from `from` to `to`, after `redirects` followed ones, is not followed; empty
    // when it is.
    static QString redirectRefusal(const QUrl &from, const QUrl &to, int redirects);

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
    // Sends one request and waits for its reply to be handled; the next address of a redirect that
    // is to be followed, else empty.
    QString fetch(const QString &url, int redirects);
    bool isInFlight(const QString &url) const;
    void refuseAnswerBeyondCap(QNetworkReply *reply, qint64 bytes);

    QNetworkAccessManager *networkManager;
    std::map<QString, bool> pendingRequests;
    std::map<QString, QByteArray> responseBodies;
    std::map<QString, QString> redirectOrigins;
    // For an asked URL whose reply was a redirect to follow: where it leads.
    std::map<QString, QString> nextHops;
    QString extraHeaderValue;
    QString extraHeaderName;
    int m_transferTimeout = 30000;
};
