#pragma once

#include <QCryptographicHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QSaveFile;

// Fetches the package files the update service named into one folder, side by side, and drives the
// progress bar of the program whose key occurs in the URL. A file is named after the last path
// segment of its URL unless its announcement names it otherwise. A file already in the folder counts
// as downloaded only when it is what the service announced for it; a download replaces it only once
// it has arrived whole and is what was announced.
class DownloadeManager : public QObject
{
    Q_OBJECT

public:
    DownloadeManager();
    ~DownloadeManager() override;

    // What the service announced for the package at url: the file's name in the folder, its size
    // and lower-case hex MD5 (0 and empty when not said). An address announced more than once must
    // match each announcement.
    void announce(const QString &url, const QString &fileName, qint64 size, const QByteArray &md5);
    void forgetAnnouncements();
    // A transfer that receives nothing for this long ends as a failure.
    void setTransferTimeout(int msecs) { m_transferTimeout = msecs; }

signals:
    void fileDownloaded(QNetworkReply *reply);
    // success is false when the server refused, the transfer broke or stalled, the file is not what
    // was announced, or it could not be written.
    void downloadFinished(QString filePath, QString url, bool success);

public slots:
    // Returns at once; the requests start from the event loop.
    void downloadFiles(QStringList urls, QString saveFolderPath,
                       std::map<std::string, QProgressBar *> &mapProgressBar);
    void onFileDownloaded(QNetworkReply *reply);
    void onDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);

private:
    struct Expected
    {
        qint64 size = 0;
        QByteArray md5;
    };
    struct Announcement
    {
        QString fileName;
        std::vector<Expected> expected;
    };
    // A file on its way: written beside its final name, summed as it comes.
    struct Transfer
    {
        QNetworkReply *reply = nullptr;
        std::unique_ptr<QSaveFile> file;
        QPointer<QProgressBar> bar;
        qint64 size = 0;
        QCryptographicHash md5{QCryptographicHash::Md5};

        // Writes received bytes to the file and counts them into the sum and the size.
        void take(const QByteArray &bytes);
    };

    void runDownloads(const QStringList &urls, const QString &saveFolderPath);
    QString fileNameOf(const QUrl &url) const;
    bool matchesAnnouncement(const QUrl &url, qint64 size, const QByteArray &md5) const;
    QProgressBar *progressBarFor(const QString &url) const;
    QUrl urlOf(const QNetworkReply *reply) const;

    QNetworkAccessManager *m_network;
    std::map<QUrl, Transfer> m_transfers;
    std::map<QUrl, Announcement> m_announced;
    std::map<std::string, QPointer<QProgressBar>> progressBars;
    int m_transferTimeout = 30000;
};
