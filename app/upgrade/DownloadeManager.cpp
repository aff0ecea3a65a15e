#include "DownloadeManager.h"

#include "UpgradeManager.h"

#include <QDebug>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressBar>
#include <QSaveFile>

#include <algorithm>
#include <limits>

DownloadeManager::DownloadeManager()
    : m_network(new QNetworkAccessManager(this))
{
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    connect(this, &DownloadeManager::fileDownloaded, this, &DownloadeManager::onFileDownloaded);
}

// Unfinished files are dropped with their transfers, never left half-written under their final names.
DownloadeManager::~DownloadeManager() = default;

void DownloadeManager::announce(const QString &url, const QString &fileName, qint64 size, const QByteArray &md5)
{
    Announcement &announcement = m_announced[QUrl(url)];
    announcement.fileName = fileName;
    announcement.expected.push_back({size, md5.toLower()});
}

void DownloadeManager::forgetAnnouncements()
{
    m_announced.clear();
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

QString DownloadeManager::fileNameOf(const QUrl &url) const
{
    const auto announced = m_announced.find(url);
    if (announced != m_announced.end() && !announced->second.fileName.isEmpty())
        return announced->second.fileName;
    return url.fileName(QUrl::FullyDecoded);
}

bool DownloadeManager::matchesAnnouncement(const QUrl &url, qint64 size, const QByteArray &md5) const
{
    const auto announced = m_announced.find(url);
    if (announced == m_announced.end())
        return UpgradeManager::matchesAnnouncement(size, md5, 0, QByteArray());
    const std::vector<Expected> &expected = announced->second.expected;
    return std::all_of(expected.begin(), expected.end(), [&](const Expected &e) {
        return UpgradeManager::matchesAnnouncement(size, md5, e.size, e.md5);
    });
}

void DownloadeManager::runDownloads(const QStringList &urls, const QString &saveFolderPath)
{
    for (const QString &text : urls) {
        const QUrl url(text);
        if (m_transfers.count(url))
            continue; // already on its way; it ends, at the latest, when its transfer stalls
        const QString name = fileNameOf(url);
        const QString path = saveFolderPath + QLatin1Char('/') + name;
        // A decoded name that is not a plain file name would write outside the folder, or onto it.
        if (name.isEmpty() || QFileInfo(name).fileName() != name || name == QLatin1String("..")
            || name.contains(QLatin1Char('\\'))) {
            qWarning() << "download refused, not a plain file name:" << text;
            emit downloadFinished(path, text, false);
            continue;
        }
        const bool pathTaken = std::any_of(m_transfers.begin(), m_transfers.end(), [&path](const auto &entry) {
            return entry.second.file->fileName() == path;
        });
        if (pathTaken) {
            qWarning() << "download refused, another package is being written to" << path << ":" << text;
            emit downloadFinished(path, text, false);
            continue;
        }
        QProgressBar *bar = progressBarFor(text);
        if (QFileInfo(path).isFile()
            && matchesAnnouncement(url, QFileInfo(path).size(), UpgradeManager::fileMd5(path))) {
            if (bar) {
                bar->setMaximum(100);
                bar->setValue(100);
            }
            continue;
        }
        auto file = std::make_unique<QSaveFile>(path);
        if (!file->open(QIODevice::WriteOnly)) {
            qWarning() << "download target cannot be written:" << path << file->errorString();
            emit downloadFinished(path, text, false);
            continue;
        }
        QNetworkRequest request(url);
        request.setTransferTimeout(m_transferTimeout);
        QNetworkReply *reply = m_network->get(request);
        reply->setProperty("url", text); // reported back as the caller wrote it
        Transfer &transfer = m_transfers[url];
        transfer.reply = reply;
        transfer.file = std::move(file);
        transfer.bar = bar;
        connect(reply, &QNetworkReply::readyRead, this, [this, url] {
            const auto found = m_transfers.find(url);
            if (found == m_transfers.end())
                return;
            Transfer &t = found->second;
            t.take(t.reply->readAll());
        });
        connect(reply, &QNetworkReply::downloadProgress, this, &DownloadeManager::onDownloadProgress);
        connect(reply, &QNetworkReply::finished, this, [this, reply] { emit fileDownloaded(reply); });
    }
}

void DownloadeManager::Transfer::take(const QByteArray &bytes)
{
    file->write(bytes);
    md5.addData(bytes);
    size += bytes.size();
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
    for (const auto &entry : m_transfers)
        if (entry.second.reply == reply)
            return entry.first;
    return {};
}

void DownloadeManager::onDownloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    const QUrl url = urlOf(qobject_cast<QNetworkReply *>(sender()));
    if (url.isEmpty() || bytesTotal <= 0)
        return;
    QProgressBar *bar = m_transfers[url].bar;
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
    Transfer &transfer = m_transfers[url];
    transfer.take(reply->readAll());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    bool success = reply->error() == QNetworkReply::NoError && status == 200;
    if (!success) {
        qWarning() << "download failed:" << url.toString() << status << reply->errorString();
    } else if (!matchesAnnouncement(url, transfer.size, transfer.md5.result().toHex())) {
        qWarning() << "download dropped, it is not the announced package:" << url.toString();
        success = false;
    }
    // Whatever stood under the name before stays unless the whole, announced package came.
    if (!success)
        transfer.file->cancelWriting();
    success = transfer.file->commit() && success;
    const QString path = transfer.file->fileName();
    m_transfers.erase(url);
    reply->deleteLater();
    emit downloadFinished(path, reply->property("url").toString(), success);
}
