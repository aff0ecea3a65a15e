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
// Redirects followed in the query before this reply's request.
const char *const kRedirects = "redirects";
// Set on a reply cut off for its size: whatever it brought is no answer.
const char *const kTooLarge = "tooLarge";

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
    if (isInFlight(url))
        return;
    // Each hop is asked once the one before has been handled, so a long chain never deepens the stack.
    QString next = url;
    for (int redirects = 0; !next.isEmpty(); ++redirects)
        next = fetch(next, redirects);
}

bool CHttpClient::isInFlight(const QString &url) const
{
    const auto pending = pendingRequests.find(url);
    if (pending != pendingRequests.end() && pending->second)
        return true;
    return std::any_of(redirectOrigins.begin(), redirectOrigins.end(),
                       [&url](const auto &entry) { return entry.second == url; });
}

QString CHttpClient::fetch(const QString &url, int redirects)
{
    pendingRequests[url] = true;

    QNetworkRequest request(QUrl(url, QUrl::TolerantMode));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json;charset=utf-8"));
    if (!extraHeaderName.isEmpty())
        request.setRawHeader(extraHeaderName.toLocal8Bit(), extraHeaderValue.toUtf8());
    request.setTransferTimeout(m_transferTimeout);
    // TLS keeps Qt's defaults: the service's certificate is verified, since what it names gets installed.

    QNetworkReply *reply = networkManager->get(request);
    reply->setProperty(kAskedUrl, url);
    reply->setProperty(kRedirects, redirects);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(reply, &QNetworkReply::finished, this, &CHttpClient::onHttpGetRspFinished);
    connect(reply, &QNetworkReply::downloadProgress, this, &CHttpClient::onHttpGetRspProgress);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > kMaxAnswerBytes)
            refuseAnswerBeyondCap(reply, length.toLongLong());
    });
    loop.exec();

    const auto hop = nextHops.find(url);
    if (hop == nextHops.end())
        return QString();
    const QString next = hop->second;
    nextHops.erase(hop);
    return next;
}

QString CHttpClient::redirectRefusal(const QUrl &from, const QUrl &to, int redirects)
{
    if (redirects >= kMaxRedirects)
        return QStringLiteral("too many redirects (more than %1)").arg(kMaxRedirects);
    const QString scheme = to.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QStringLiteral("redirect to %1 refused: only http and https are followed").arg(to.toString());
    if (from.scheme().toLower() == QLatin1String("https") && scheme != QLatin1String("https"))
        return QStringLiteral("redirect to %1 refused: it would leave https").arg(to.toString());
    return QString();
}

void CHttpClient::refuseAnswerBeyondCap(QNetworkReply *reply, qint64 bytes)
{
    if (reply->property(kTooLarge).toBool())
        return;
    reply->setProperty(kTooLarge, true);
    qWarning().noquote() << "http get:" << askedUrl(reply) << "answer of" << bytes << "bytes is beyond"
                         << kMaxAnswerBytes << "bytes: dropped";
    // Finishes the reply at once; its handler hands the query on as unanswered.
    reply->abort();
}

void CHttpClient::onHttpGetRspProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    const QString url = askedUrl(reply);
    qDebug() << "http get rsp progress:" << url << bytesReceived << "/" << bytesTotal;
    if (reply->property(kTooLarge).toBool())
        return;
    if (qMax(bytesTotal, bytesReceived) > kMaxAnswerBytes) {
        refuseAnswerBeyondCap(reply, qMax(bytesTotal, bytesReceived));
        return;
    }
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
    if (!reply->property(kTooLarge).toBool()) {
        body.append(reply->readAll());
        if (body.size() > kMaxAnswerBytes)
            refuseAnswerBeyondCap(reply, body.size());
    }
    const bool tooLarge = reply->property(kTooLarge).toBool();
    const QString origin = redirectOrigins[url];
    const QString answeredAs = origin.isEmpty() ? url : origin;

    if (tooLarge) {
        emit httpGetRspReady(answeredAs, QByteArray(), 0);
    } else if (status == 301 || status == 302) {
        if (!target.isEmpty()) {
            const QUrl next = reply->url().resolved(target);
            const QString refusal = redirectRefusal(reply->url(), next, reply->property(kRedirects).toInt());
            if (!refusal.isEmpty()) {
                qWarning().noquote() << "http get:" << url << refusal;
                emit httpGetRspReady(answeredAs, QByteArray(), 0);
            } else if (!isInFlight(next.toString())) {
                // A hop back into its own chain ends it without an answer, as a redirect to itself does.
                redirectOrigins[next.toString()] = answeredAs;
                nextHops[url] = next.toString();
            }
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
