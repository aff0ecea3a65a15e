#include "UpgradeManager.h"

#include "CHttpClient.h"
#include "DownloadeManager.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInterface>
#include <WholeFile.h>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <mutex>

namespace {
QByteArray readWhole(const QString &path, bool *exists = nullptr)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (exists)
        *exists = opened;
    return opened ? file.readAll() : QByteArray();
}

QString downloadLocation(const QString &current)
{
    const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::DownloadLocation);
    return locations.isEmpty() ? current : locations.first();
}

bool isThisComputer(const QString &host)
{
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

// The manager, once made, until the application object goes; bus threads reach it only under the lock.
std::mutex managerMutex;
UpgradeManager *liveManager = nullptr;
bool managerMade = false;
} // namespace

UpgradeManager *UpgradeManager::instance()
{
    const std::lock_guard<std::mutex> lock(managerMutex);
    if (!managerMade) {
        managerMade = true;
        liveManager = new UpgradeManager;
        // Deleted with the application's objects at exit; no thread finds it after that.
        if (QCoreApplication::instance())
            QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] {
                UpgradeManager *gone = nullptr;
                {
                    const std::lock_guard<std::mutex> guard(managerMutex);
                    std::swap(gone, liveManager);
                }
                delete gone;
            });
    }
    return liveManager;
}

void UpgradeManager::addWorkerFromBus(const OtaWorkerInfo &info)
{
    std::unique_lock<std::mutex> lock(managerMutex);
    UpgradeManager *manager = liveManager;
    if (!manager)
        return; // none made, or gone with the application at exit: nothing to register with
    if (QThread::currentThread() == manager->thread()) {
        lock.unlock();
        manager->addWorker(info);
        return;
    }
    // Posted under the lock, so the manager cannot go in between; a posted call dies with it.
    QMetaObject::invokeMethod(manager, [manager, info] { manager->addWorker(info); }, Qt::QueuedConnection);
}

UpgradeManager::UpgradeManager()
    : jsonHelper(std::make_shared<UpgradeJsonHelper>())
    , httpClient(std::make_shared<CHttpClient>())
    , downloader(std::make_shared<DownloadeManager>())
{
    // The downloader keeps only a whole package that is what the service announced.
    connect(downloader.get(), &DownloadeManager::downloadFinished, this, &UpgradeManager::slot_downloadFinished,
            Qt::DirectConnection);
    connect(httpClient.get(), &CHttpClient::httpGetRspReady, this, &UpgradeManager::slot_httpGetRspReady,
            Qt::DirectConnection);
}

QString UpgradeManager::packageFilePath() const { return UpgradeJsonHelper::packageFilePath(); }
QString UpgradeManager::keyConfigFilePath() const { return UpgradeJsonHelper::keyConfigFilePath(); }

void UpgradeManager::loadKeyConfig()
{
    keyConfig = OtaKeyConfig();
    bool exists = false;
    const QByteArray bytes = readWhole(keyConfigFilePath(), &exists);
    QString error;
    if (exists && !jsonHelper->keyConfigFromJson(bytes, keyConfig, &error))
        qWarning() << "key configuration" << keyConfigFilePath() << "ignored:" << error;
}

void UpgradeManager::addWorker(const OtaWorkerInfo &info)
{
    // Registrations arrive on the bus request thread; the lists and the file belong to this one.
    if (QThread::currentThread() != thread()) {
        addWorkerFromBus(info);
        return;
    }
    workers.emplace(info.otaKey, info);
    rebuildPackageList();
}

void UpgradeManager::rebuildPackageList()
{
    const QByteArray mac = localMacAddress().toUtf8();
    for (const auto &entry : workers) {
        const OtaWorkerInfo &worker = entry.second;
        OtaPackageInfo p;
        p.type = worker.type;
        const auto key = keyConfig.keyMap.find(worker.otaKey);
        p.otaKey = key == keyConfig.keyMap.end() ? QByteArray() : key->second;
        const auto priority = keyConfig.priorityMap.find(p.otaKey);
        p.priority = priority == keyConfig.priorityMap.end() ? 0 : priority->second;
        const auto size = keyConfig.sizeMap.find(p.otaKey);
        p.packageSize = size == keyConfig.sizeMap.end() ? 0 : size->second;
        p.programName = worker.programName;
        p.versionCode = worker.programName == "FpgaReceiveCard" ? "0.0.2" : "0.0.9";
        p.updateFailTimes = 5;
        p.platform = worker.platform;
        p.deviceMac = mac;
        packages.emplace(p.otaKey, p);
    }
    savePackageList();
}

OtaPackageList &UpgradeManager::loadPackageList()
{
    bool exists = false;
    const QByteArray bytes = readWhole(packageFilePath(), &exists);
    OtaPackageList loaded;
    QString error;
    if (!exists) {
        packages.clear();
    } else if (jsonHelper->packageListFromJson(bytes, loaded, &error)) {
        packages = std::move(loaded);
    } else {
        // A file there that is no package list of the program's (the user's own "1.json", or a
        // damaged one) is neither read nor replaced: the list known stays, for this run.
        qWarning() << "package file" << packageFilePath() << "not loaded, and left as it is:" << error;
    }
    return packages;
}

void UpgradeManager::savePackageList()
{
    const QString path = packageFilePath();
    bool exists = false;
    const QByteArray earlier = readWhole(path, &exists);
    OtaPackageList ignored;
    QString error;
    if (exists && !earlier.trimmed().isEmpty() && !jsonHelper->packageListFromJson(earlier, ignored, &error)) {
        if (!foreignFileReported) {
            qWarning() << "package file" << path << "is not the program's package list (" << error
                       << "): it is left as it is, and the list is kept for this run only";
            foreignFileReported = true;
        }
    } else {
        QDir().mkpath(QFileInfo(path).absolutePath());
        WholeFile(path).write(jsonHelper->packageListToJson(packages));
    }
    emit signal_UpdateUpgradeInfo();
}

void UpgradeManager::checkForUpdates()
{
    // Answers are awaited in a local event loop, where "DownLoad" can be pressed again: a second
    // round would move the entry awaited under the running one, and its answer would land there.
    if (checking)
        return;
    downloadUrls.clear();
    // What an earlier check said of an address no longer holds. The announcements are kept by the
    // downloader, apart from the package list: that list is reloaded from the package file (which
    // holds no address) while downloads run.
    downloader->forgetAnnouncements();
    fileNames.clear();
    downloadFolder = downloadLocation(downloadFolder);
    if (serviceHost.isEmpty()) {
        qWarning() << "no update service configured (UIControl/UpdateServerHost)";
        return;
    }
    // The list names a package's file from its answer on, before anything is downloaded, and the
    // user may save a file under that name later: only a file that is the package its entry was
    // announced with (MD5 and size), or what the program downloaded for it, is the program's. A
    // download may replace it in place.
    packageFiles.clear();
    for (const auto &entry : packages) {
        const OtaPackageInfo &p = entry.second;
        const QString path = QString::fromUtf8(p.filePath);
        const bool announced = !p.fileMd5.isEmpty() && QFileInfo(path).isFile()
                               && matchesAnnouncement(QFileInfo(path).size(), fileMd5(path), p.fileSize, p.fileMd5);
        if (announced || (!p.downloadedMd5.isEmpty() && isDownloadedPackage(p, path)))
            packageFiles << path;
    }
    const QString base = serviceBaseUrl(serviceHost);
    if (QUrl(base).scheme() == QLatin1String("http") && !isThisComputer(QUrl(base).host()))
        qWarning() << "update service" << base << "asked over plain http, as configured: its answers can be changed on the way";
    const QString mac = localMacAddress();
    std::vector<std::pair<QByteArray, OtaPackageInfo>> asked(packages.begin(), packages.end());
    checking = true;
    for (const auto &entry : asked) {
        currentKey = entry.first;
        // Each value is percent-encoded, so a key or version from a device cannot add or change query keys.
        QByteArray query;
        const auto add = [&query](const char *name, const QByteArray &value) {
            query += (query.isEmpty() ? "" : "&") + QByteArray(name) + '=' + QUrl::toPercentEncoding(value);
        };
        add("appKey", entry.second.otaKey);
        add("versionCode", entry.second.versionCode);
        add("platform", entry.second.platform);
        add("policyId", QByteArray());
        add("deviceMac", mac.toUtf8());
        requestUrl = base + QStringLiteral("/api/v1/update?") + QString::fromLatin1(query);
        httpClient->get(requestUrl);
    }
    checking = false;
    currentKey.clear();
}

template <typename Rsp>
bool UpgradeManager::takeAnswer(const QByteArray &data, OtaPackageInfo &package,
                                bool (UpgradeJsonHelper::*parse)(const QByteArray &, Rsp &, QString *) const)
{
    Rsp rsp;
    QString error;
    if (!((*jsonHelper).*parse)(data, rsp, &error)) {
        // A failed or garbled answer says nothing about updates: the entry keeps what it knew.
        qWarning() << "update answer for" << package.otaKey << "ignored:" << error;
        return false;
    }
    const QString url = QString::fromUtf8(rsp.downloadUrl);
    const QString fileName = fileNameFor(url, package, rsp.fileSize, rsp.fileMd5);
    const QByteArray filePath = (downloadFolder + QLatin1Char('/') + fileName).toUtf8();
    // Another package, or another file for it, is not downloaded yet.
    if (filePath != package.filePath || rsp.fileMd5 != package.fileMd5 || rsp.fileSize != package.fileSize)
        package.downloadedMd5.clear();
    package.fileMd5 = rsp.fileMd5;
    package.fileSize = rsp.fileSize;
    package.filePath = filePath;
    package.downloadUrl = rsp.downloadUrl;
    package.hasUpdate = rsp.hasUpdate;
    if constexpr (std::is_same_v<Rsp, InAppUpdateRsp>) {
        package.versionDesc = rsp.versionDesc;
    } else {
        package.versionDesc = rsp.updateDesc;
        package.priorityId = rsp.policyId;
    }
    if (rsp.hasUpdate && !url.isEmpty()) {
        downloader->announce(url, fileName, rsp.fileSize, rsp.fileMd5);
        downloadUrls.append(url);
    }
    return true;
}

QString UpgradeManager::fileNameFor(const QString &url, const OtaPackageInfo &package, qint64 size,
                                   const QByteArray &md5)
{
    if (url.isEmpty())
        return QString();
    const auto named = fileNames.find(url);
    if (named != fileNames.end())
        return named->second;
    const QString base = QUrl(url).fileName(QUrl::FullyDecoded);
    // An entry whose query failed keeps its file; only an entry announced with this very package
    // may share it.
    const auto samePackage = [size, &md5](const OtaPackageInfo &other) {
        return !md5.isEmpty() && other.fileSize == size && other.fileMd5.toLower() == md5.toLower();
    };
    // A file of the user's under the name stays; the package goes beside it.
    const auto taken = [&](const QString &name) {
        return std::any_of(fileNames.begin(), fileNames.end(), [&name](const auto &entry) { return entry.second == name; })
               || std::any_of(packages.begin(), packages.end(), [&](const auto &entry) {
                      const OtaPackageInfo &other = entry.second;
                      return &other != &package && !samePackage(other)
                             && QFileInfo(QString::fromUtf8(other.filePath)).fileName() == name;
                  })
               || DownloadeManager::foreignFileAt(downloadFolder + QLatin1Char('/') + name, packageFiles);
    };
    const QString name = DownloadeManager::freeFileName(base, taken);
    fileNames[url] = name;
    return name;
}

void UpgradeManager::slot_httpGetRspReady(QString url, QByteArray data, int status)
{
    if (!checking)
        return;
    const auto it = packages.find(currentKey);
    if (it == packages.end())
        return;
    if (status != 200) {
        // An error answer, or none, says nothing about updates: the entry keeps what it knew.
        qWarning() << "update answer for" << it->second.otaKey << "ignored: status" << status;
        return;
    }
    OtaPackageInfo &package = it->second;
    if (url.contains(QLatin1String("windows_app")))
        takeAnswer(data, package, &UpgradeJsonHelper::parseWindowsAppRsp);
    if (url.contains(QLatin1String("android_app")))
        takeAnswer(data, package, &UpgradeJsonHelper::parseAndroidAppRsp);
    if (url.contains(QLatin1String("android_rom")))
        takeAnswer(data, package, &UpgradeJsonHelper::parseAndroidRomRsp);
    if (url.contains(QLatin1String("in_app_update")))
        takeAnswer(data, package, &UpgradeJsonHelper::parseInAppUpdateRsp);
}

void UpgradeManager::downloadPackages(std::map<std::string, QProgressBar *> &progressBars)
{
    downloadFolder = downloadLocation(downloadFolder);
    downloader->setPackageFiles(packageFiles);
    downloader->downloadFiles(downloadUrls, downloadFolder, progressBars);
}

void UpgradeManager::slot_downloadFinished(QString filePath, QString url, bool success)
{
    // A file of the user's that took a package's name after the check keeps it: the downloader put
    // the package beside it, and the list must name that file, never the user's.
    const auto named = fileNames.find(url);
    if (success && named != fileNames.end()) {
        const QByteArray announced = (downloadFolder + QLatin1Char('/') + named->second).toUtf8();
        for (auto &entry : packages) {
            if (entry.second.filePath == announced)
                entry.second.filePath = filePath.toUtf8();
        }
    }
    // What the download left is the program's: "Upgrade" hands a device only that file, or one the
    // announcement vouches for.
    if (success) {
        const QByteArray md5 = fileMd5(filePath);
        for (auto &entry : packages) {
            if (entry.second.filePath == filePath.toUtf8())
                entry.second.downloadedMd5 = md5;
        }
    }
    savePackageList();
}

QString UpgradeManager::serviceBaseUrl(const QString &host)
{
    QString configured = host.trimmed();
    while (configured.endsWith(QLatin1Char('/')))
        configured.chop(1);
    if (configured.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || configured.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return configured;
    const bool local = isThisComputer(QUrl(QStringLiteral("http://") + configured).host());
    return (local ? QStringLiteral("http://") : QStringLiteral("https://")) + configured;
}

QByteArray UpgradeManager::fileMd5(const QString &path)
{
    QFile file(path);
    QCryptographicHash md5(QCryptographicHash::Md5);
    if (!file.open(QIODevice::ReadOnly) || !md5.addData(&file))
        return QByteArray();
    return md5.result().toHex();
}

bool UpgradeManager::matchesAnnouncement(qint64 size, const QByteArray &md5, qint64 announcedSize,
                                         const QByteArray &announcedMd5)
{
    return !md5.isEmpty() && (announcedSize <= 0 || size == announcedSize)
           && (announcedMd5.isEmpty() || md5 == announcedMd5.toLower());
}

bool UpgradeManager::isDownloadedPackage(const OtaPackageInfo &package, const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    const QByteArray md5 = fileMd5(path);
    if (md5.isEmpty())
        return false;
    // What was announced holds over the mark of a download: a file that is not it is no package.
    if (!package.fileMd5.isEmpty() || package.fileSize > 0)
        return matchesAnnouncement(QFileInfo(path).size(), md5, package.fileSize, package.fileMd5);
    // With neither an MD5 nor a size announced, only what the program's own download left is it.
    return !package.downloadedMd5.isEmpty() && md5 == package.downloadedMd5.toLower();
}

QString UpgradeManager::localMacAddress()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &i : interfaces) {
        const auto flags = i.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
            && !flags.testFlag(QNetworkInterface::IsLoopBack))
            return i.hardwareAddress().replace(QLatin1Char(':'), QLatin1Char('-'));
    }
    return QString();
}
