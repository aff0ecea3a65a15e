#include "CHttpClient.h"

#include <QDebug>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

namespace {
// Bookkeeping follows the text the caller asked with, which a parsed QUrl may not give back verbatim.
const char *const kAskedUrl = "url";

QString askedUrl(const QNetworkReply *reply)
{
    const QVariant asked = reply->property(kAskedUrl);
    return asked.isValid() ? asked.toString() : reply->request().url().toString();
}

// True when the server's answer arrived whole: no error, or only the one its HTTP status stands for.
bool answeredWhole(const QNetworkReply *reply)
{
    const QNetworkReply::NetworkError error = reply->error();
    const bool transportError = (error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)
                                || (error >= QNetworkReply::ProtocolUnknownError
                                    && error <= QNetworkReply::ProtocolFailure);
    return !transportError && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}
} // namespace

CHttpClient::CHttpClient(QObject *parent)
    : QObject(parent)
    , networkManager(new QNetworkAccessManager(this))
{
    // Redirects are followed by hand so the answer reaches the caller under its own URL.
    networkManager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

void CHttpClient::get(const QString &url)
{
    const auto pending = pendingRequests.find(url);
    if (pending != pendingRequests.end() && pending->second)
        return;
    if (std::any_of(redirectOrigins.begin(), redirectOrigins.end(),
                    [&url](const auto &entry) { return entry.second == url; }))
        return;
    pendingRequests[url] = true;

    QNetworkRequest request(QUrl(url, QUrl::TolerantMode));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json;charset=utf-8"));
    if (!extraHeaderName.isEmpty())
        request.setRawHeader(extraHeaderName.toLocal8Bit(), extraHeaderValue.toUtf8());
    request.setTransferTimeout(m_transferTimeout);
    // TLS keeps Qt's defaults: the service's certificate is verified, since what it names gets installed.

    QNetworkReply *reply = networkManager->get(request);
    reply->setProperty(kAskedUrl, url);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(reply, &QNetworkReply::finished, this, &CHttpClient::onHttpGetRspFinished);
    connect(reply, &QNetworkReply::downloadProgress, this, &CHttpClient::onHttpGetRspProgress);
    loop.exec();
}

void CHttpClient::onHttpGetRspProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    const QString url = askedUrl(reply);
    qDebug() << "http get rsp progress:" << url << bytesReceived << "/" << bytesTotal;
    responseBodies[url].append(reply->readAll());
}

void CHttpClient::onHttpGetRspFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    const QString url = askedUrl(reply);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    // Whatever arrived after the last progress notice (or without any length announced) belongs to the body.
    QByteArray &body = responseBodies[url];
    body.append(reply->readAll());
    const QString origin = redirectOrigins[url];
    const QString answeredAs = origin.isEmpty() ? url : origin;

    if (status == 301 || status == 302) {
        if (!target.isEmpty()) {
            const QString next = reply->url().resolved(target).toString();
            redirectOrigins[next] = answeredAs;
            get(next);
        }
    } else {
        if (status == 200 && reply->error() == QNetworkReply::NoError) {
            if (origin.isEmpty())
                qDebug() << "http get rsp ok:" << url << "total size:" << body.size() << "bytes";
            else
                qDebug() << "http get rsp ok:" << url << "total size:" << body.size() << "bytes"
                         << "[redirect by]" << origin;
        } else {
            qDebug() << url << "[get error:" << status << "]" << reply->errorString();
        }
        const QByteArray data = body;
        emit httpGetRspReady(answeredAs, data, answeredWhole(reply) ? status : 0);
    }
    clearRp(reply);
}

void CHttpClient::clearRp(QNetworkReply *rp)
{
    if (!rp)
        return;
    const QString url = askedUrl(rp);
    responseBodies.erase(url);
    pendingRequests.erase(url);
    redirectOrigins.erase(url);
    qDebug() << "delete cache, url:" << url;
    rp->deleteLater();
}
