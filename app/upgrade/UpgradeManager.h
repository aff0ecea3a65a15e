#pragma once

#include "UpgradeJsonHelper.h"

#include <QObject>
#include <QStringList>

#include <map>
#include <memory>
#include <string>
#include <vector>

class CHttpClient;
class DownloadeManager;
class QProgressBar;

// One program a device registered for upgrade. Texts are UTF-8 bytes.
struct OtaWorkerInfo
{
    qint32 type = 0;
    QByteArray otaKey;
    QByteArray versionName;
    QByteArray versionCode;
    QByteArray platform;
    QByteArray programName;
};

// The process-wide client of the update service: turns registered programs into the package list,
// keeps it in the package file, asks the service about each package and downloads what it names.
// Lives on the GUI thread; registrations from other threads are handed over to it.
class UpgradeManager : public QObject
{
    Q_OBJECT

public:
    // Made on the first call; null once the application object, and the manager with it, are gone.
    static UpgradeManager *instance();
    // For a bus thread: hands the registration to the manager's thread while the manager lives,
    // and drops it once it is gone.
    static void addWorkerFromBus(const OtaWorkerInfo &info);

    void loadKeyConfig();
    OtaKeyConfig &getOtaKeyConfig() { return keyConfig; }
    void addWorker(const OtaWorkerInfo &info);
    void rebuildPackageList();
    OtaPackageList &loadPackageList();
    void savePackageList();
    void checkForUpdates();
    void downloadPackages(std::map<std::string, QProgressBar *> &progressBars);
    static QString localMacAddress();
    // Lower-case hex MD5 of a whole file, read in pieces; empty when it cannot be opened or read.
    static QByteArray fileMd5(const QString &path);
    // Whether a file (its size and fileMd5) is what the service announced: readable, and of the
    // announced size and MD5 where the announcement carried them (size 0 and an empty MD5 carry none).
    static bool matchesAnnouncement(qint64 size, const QByteArray &md5, qint64 announcedSize,
                                    const QByteArray &announcedMd5);
    // Whether the file at `path` is the package `package` names, fit to hand to a device: the package
    // the service announced by its MD5 (by its size where only the size was announced), or, where
    // neither was announced, the file the program's own download left. A file that merely carries
    // the package's name is neither.
    static bool isDownloadedPackage(const OtaPackageInfo &package, const QString &path);

    // host[:port] of the update service, optionally after "http://" or "https://"; none is asked
    // until the owner names one.
    void setServiceHost(const QString &host) { serviceHost = host; }
    // Scheme and authority the service is asked at: the scheme the host names, else https, and
    // plain http for a service on this computer, whose answers cross no network.
    static QString serviceBaseUrl(const QString &host);
    QString packageFilePath() const;
    QString keyConfigFilePath() const;

signals:
    void signal_UpdateUpgradeInfo();

public slots:
    // Only a whole answer with status 200 changes the entry.
    void slot_httpGetRspReady(QString url, QByteArray data, int status);
    void slot_downloadFinished(QString filePath, QString url, bool success);

private:
    UpgradeManager();
    // The file name for the package at url, answered for package with this size and MD5.
    QString fileNameFor(const QString &url, const OtaPackageInfo &package, qint64 size, const QByteArray &md5);
    template <typename Rsp>
    bool takeAnswer(const QByteArray &data, OtaPackageInfo &package, bool (UpgradeJsonHelper::*parse)(
                        const QByteArray &, Rsp &, QString *) const);

    OtaKeyConfig keyConfig;
    std::map<QByteArray, OtaWorkerInfo> workers;
    OtaPackageList packages;
    std::shared_ptr<UpgradeJsonHelper> jsonHelper;
    std::shared_ptr<CHttpClient> httpClient;
    std::shared_ptr<DownloadeManager> downloader;
    // Key of the entry whose answer is awaited; looked up again on arrival, since the list may be
    // reloaded while a query waits.
    bool checking = false;
    QByteArray currentKey;
    // The package file was found not to be the program's list once, and said so in the log.
    bool foreignFileReported = false;
    QString downloadFolder;
    QStringList downloadUrls;
    // The file each download address of the last check goes to: packages whose addresses end
    // alike get files of their own, also beside the files that entries kept from earlier checks.
    std::map<QString, QString> fileNames;
    // The package files the list named when the last check began and that are still the package
    // their entry was announced with: files the program wrote as packages, which a download may
    // replace. Any other file in the folder is the user's.
    QStringList packageFiles;
    QString requestUrl;
    QString serviceHost;
};
