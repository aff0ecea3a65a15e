#include "DownloadeManager.h"

#include <QDebug>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressBar>
#include <QSaveFile>

#include <limits>

DownloadeManager::DownloadeManager()
    : m_network(new QNetworkAccessManager(this))
{
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    connect(this, &DownloadeManager::fileDownloaded, this, &DownloadeManager::onFileDownloaded);
}

DownloadeManager::~DownloadeManager()
{
    // Unfinished files are dropped, never left half-written under their final names.
    for (auto &entry : urlFiles)
        delete entry.second;
}

void DownloadeManager::downloadFiles(QStringList urls, QString saveFolderPath,
                                     std::map<std::string, QProgressBar *> &mapProgressBar)
{
    progressBars.clear();
    for (const auto &entry : mapProgressBar)
        progressBars[entry.first] = entry.second;
    QMetaObject::invokeMethod(
        this, [this, urls, saveFolderPath] { runDownloads(urls, saveFolderPath); }, Qt::QueuedConnection);
}

void DownloadeManager::runDownloads(const QStringList &urls, const QString &saveFolderPath)
{
    for (const QString &text : urls) {
        const QUrl url(text);
        const QString name = url.fileName(QUrl::FullyDecoded);
        const QString path = saveFolderPath + QLatin1Char('/') + name;
        if (urlReplies.count(url))
            continue; // already on its way
        // A decoded name that is not a plain file name would write outside the folder.
        if (!name.isEmpty() && (QFileInfo(name).fileName() != name || name == QLatin1String("..")
                                || name.contains(QLatin1Char('\\')))) {
            qWarning() << "download refused, not a plain file name:" << text;
            emit downloadFinished(path, text, false);
            continue;
        }
        QProgressBar *bar = progressBarFor(text);
        if (QFileInfo::exists(path)) {
            if (bar) {
                bar->setMaximum(100);
                bar->setValue(100);
            }
            continue;
        }
        auto *file = new QSaveFile(path);
        if (!file->open(QIODevice::WriteOnly)) {
            qWarning() << "download target cannot be written:" << path << file->errorString();
            delete file;
            emit downloadFinished(path, text, false);
            continue;
        }
        QNetworkReply *reply = m_network->get(QNetworkRequest(url));
        reply->setProperty("url", text); // reported back as the caller wrote it
        urlBars[url] = bar;
        urlReplies[url] = reply;
        urlFiles[url] = file;
        connect(reply, &QNetworkReply::readyRead, this, [reply, file] { file->write(reply->readAll()); });
        connect(reply, &QNetworkReply::downloadProgress, this, &DownloadeManager::onDownloadProgress);
        connect(reply, &QNetworkReply::finished, this, [this, reply] { emit fileDownloaded(reply); });
    }
}

QProgressBar *DownloadeManager::progressBarFor(const QString &url) const
{
    QProgressBar *result = nullptr;
    for (const auto &entry : progressBars) {
        if (entry.second && url.contains(QString::fromStdString(entry.first))) {
            qDebug() << url << QString::fromStdString(entry.first) << entry.second->objectName();
            result = entry.second;
        }
    }
    return result;
}

QUrl DownloadeManager::urlOf(const QNetworkReply *reply) const
{
    for (const auto &entry : urlReplies)
        if (entry.second == reply)
            return entry.first;
    return {};
}

void DownloadeManager::onDownloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    const QUrl url = urlOf(qobject_cast<QNetworkReply *>(sender()));
    if (url.isEmpty() || bytesTotal <= 0)
        return;
    QProgressBar *bar = urlBars[url];
    if (!bar)
        return;
    // Packages beyond 2 GiB are shown in KiB so the bar's int range holds them.
    const qint64 unit = bytesTotal > std::numeric_limits<int>::max() ? 1024 : 1;
    bar->setMaximum(static_cast<int>(bytesTotal / unit));
    bar->setValue(static_cast<int>(bytesReceived / unit));
}

void DownloadeManager::onFileDownloaded(QNetworkReply *reply)
{
    const QUrl url = urlOf(reply);
    if (url.isEmpty()) {
        emit downloadFinished(QString(), QString(), false);
        return;
    }
    QSaveFile *file = urlFiles[url];
    file->write(reply->readAll());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    bool success = reply->error() == QNetworkReply::NoError && status == 200;
    if (!success) {
        qWarning() << "download failed:" << url.toString() << status << reply->errorString();
        file->cancelWriting();
    }
    success = file->commit() && success;
    reply->deleteLater();
    urlFiles.erase(url);
    urlReplies.erase(url);
    urlBars.erase(url);
    emit downloadFinished(file->fileName(), reply->property("url").toString(), success);
    delete file;
}
