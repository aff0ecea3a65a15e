#pragma once

#include <QCryptographicHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class WholeFile;

// Fetches the package files the update service named into one folder, side by side, and drives the
// progress bar of the program whose key occurs in the URL. A file is named after the last path
// segment of its URL unless its announcement names it otherwise. Only files the program wrote as
// packages are its own: one of them counts as downloaded when it is what the service announced (a
// package announced with neither MD5 nor size is fetched again, as nothing tells an older one from
// it), and a download replaces it once it has arrived whole and is what was announced. Any other
// file under the name stays, and the package goes beside it under the next free name.
class DownloadeManager : public QObject
{
    Q_OBJECT

public:
    // A package announced without a size is refused beyond this.
    static constexpr qint64 kMaxUnannouncedBytes = qint64(4) * 1024 * 1024 * 1024;

    DownloadeManager();
    ~DownloadeManager() override;

    // What the service announced for the package at url: the file's name in the folder, its size
    // and lower-case hex MD5 (0 and empty when not said). An address announced more than once must
    // match each announcement.
    void announce(const QString &url, const QString &fileName, qint64 size, const QByteArray &md5);
    void forgetAnnouncements();
    // The files the program wrote as packages; with those it writes itself while they hold what it
    // wrote, the only ones a download may replace.
    void setPackageFiles(const QStringList &paths);
    void setUnannouncedSizeLimit(qint64 bytes) { m_unannouncedLimit = bytes; }

    // Whether something other than one of ownFiles stands at path.
    static bool foreignFileAt(const QString &path, const QStringList &ownFiles);
    // The first of base, "1-base", "2-base", ... that taken() does not reject.
    static QString freeFileName(const QString &base, const std::function<bool(const QString &)> &taken);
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
        Transfer();
        ~Transfer();
        Transfer(const Transfer &) = delete;
        Transfer &operator=(const Transfer &) = delete;

        QNetworkReply *reply = nullptr;
        std::unique_ptr<WholeFile> file;
        QPointer<QProgressBar> bar;
        qint64 size = 0;
        QCryptographicHash md5{QCryptographicHash::Md5};
        qint64 limit = 0;        // bytes the package may have
        // What was announced for its address when it started; a later check, its failure or a late
        // answer changes nothing for it. None: it is kept as it arrives.
        std::vector<Expected> expected;
        bool ended = false;      // refused while it came: too large, or the file stopped taking bytes

        // Writes received bytes to the file and counts them into the sum and the size. Empty when the
        // file took them all; else why the transfer must end: they would take the file beyond its
        // limit (nothing is written then), or the file took fewer than it was given (a full disk).
        QString take(const QByteArray &bytes);
    };

    void runDownloads(const QStringList &urls, const QString &saveFolderPath);
    QString fileNameOf(const QUrl &url) const;
    bool matchesAnnouncement(const QUrl &url, qint64 size, const QByteArray &md5) const;
    static bool matchesAll(const std::vector<Expected> &expected, qint64 size, const QByteArray &md5);
    qint64 sizeLimitOf(const QUrl &url) const;
    // Ends a transfer that brings, or says it brings, more than its package may have, or whose file
    // stopped taking its bytes.
    void endTransfer(const QUrl &url, const QString &why);
    // Whether path holds what a download here wrote to it.
    bool ownFile(const QString &path) const;
    // Whether the service said the MD5 or the size of what url brings.
    bool announcesContent(const QUrl &url) const;
    QProgressBar *progressBarFor(const QString &url) const;
    QUrl urlOf(const QNetworkReply *reply) const;

    QNetworkAccessManager *m_network;
    std::map<QUrl, Transfer> m_transfers;
    std::map<QUrl, Announcement> m_announced;
    std::map<std::string, QPointer<QProgressBar>> progressBars;
    QStringList m_packageFiles;   // given by the owner
    std::map<QString, QByteArray> m_writtenFiles; // written here, with the MD5 of what was written
    int m_transferTimeout = 30000;
    qint64 m_unannouncedLimit = kMaxUnannouncedBytes;
};
