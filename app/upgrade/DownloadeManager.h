#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <map>
#include <string>

class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QSaveFile;

// Fetches the package files the update service named into one folder, side by side, each under the
// last path segment of its URL, and drives the progress bar of the program whose key occurs in the URL.
// A file appears under its final name only once it has arrived whole, so a file already in the folder
// is a finished download and is not fetched again.
class DownloadeManager : public QObject
{
    Q_OBJECT

public:
    DownloadeManager();
    ~DownloadeManager() override;

signals:
    void fileDownloaded(QNetworkReply *reply);
    // success is false when the server refused, the transfer broke or the file could not be written.
    void downloadFinished(QString filePath, QString url, bool success);

public slots:
    // Returns at once; the requests start from the event loop.
    void downloadFiles(QStringList urls, QString saveFolderPath,
                       std::map<std::string, QProgressBar *> &mapProgressBar);
    void onFileDownloaded(QNetworkReply *reply);
    void onDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);

private:
    void runDownloads(const QStringList &urls, const QString &saveFolderPath);
    QProgressBar *progressBarFor(const QString &url) const;
    QUrl urlOf(const QNetworkReply *reply) const;

    QNetworkAccessManager *m_network;
    std::map<QUrl, QPointer<QProgressBar>> urlBars;
    std::map<QUrl, QNetworkReply *> urlReplies;
    std::map<QUrl, QSaveFile *> urlFiles;
    std::map<std::string, QPointer<QProgressBar>> progressBars;
};
