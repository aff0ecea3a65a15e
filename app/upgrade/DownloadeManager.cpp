/*
 * Downloads packages in parallel, writing each to a file that takes its final name once its size
 * and MD5 match what was announced. A queued call decides, address by address, whether to refuse,
 * skip or start a transfer, and under which name. Started transfers sit in a map keyed by parsed
 * URL, which the reply handlers search again at every signal because an entry can vanish between
 * two of them. Data arriving is checked against a limit, written and hashed in one step, and the
 * finish handler then commits or cancels the file. Announcements and the list of package files are
 * read when the queued call runs, so they must be in place by then.
 */
#include "DownloadeManager.h"

#include "DownloadName.h"
#include "UpgradeManager.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressBar>
#include <WholeFile.h>

#include <algorithm>
#include <limits>

namespace {
// The network layer reads no further ahead of the file than this.
constexpr qint64 kReadAheadBytes = 1024 * 1024;
} // namespace

DownloadeManager::DownloadeManager()
    : m_network(new QNetworkAccessManager(this))
{
    // The network manager follows redirects itself, except from https to http, so a transfer stays
    // filed under the address first asked.
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    connect(this, &DownloadeManager::fileDownloaded, this, &DownloadeManager::onFileDownloaded);
}

// Unfinished files are dropped with their transfers, never left half-written under their final names.
DownloadeManager::~DownloadeManager() = default;

// Defined here because the header only forward-declares WholeFile, and the unique_ptr needs the
// complete type to destroy it.
DownloadeManager::Transfer::Transfer() = default;
DownloadeManager::Transfer::~Transfer() = default;

void DownloadeManager::announce(const QString &url, const QString &fileName, qint64 size, const QByteArray &md5)
{
    // Keyed by the parsed address. A repeated announcement replaces the file name but adds to the
    // expectations: sizes 100 and then 120 for one address leave nothing that could match both, so
    // old announcements must be forgotten before a changed package is announced. The MD5 is
    // lowered because it is compared with toHex() output, which is lower case.
    Announcement &announcement = m_announced[QUrl(url)];
    announcement.fileName = fileName;
    announcement.expected.push_back({size, md5.toLower()});
}

void DownloadeManager::forgetAnnouncements()
{
    m_announced.clear();
}

void DownloadeManager::setPackageFiles(const QStringList &paths)
{
    m_packageFiles = paths;
}

bool DownloadeManager::foreignFileAt(const QString &path, const QStringList &ownFiles)
{
    // exists() follows links and is false for a dangling one, hence the separate link test.
    const QFileInfo info(path);
    // A link is never the program's: it would write wherever it points.
    if (!info.exists() && !info.isSymLink())
        return false;
    // Both sides are cleaned as text, so "a//b" and "a/b" compare equal without touching the disk.
    const QString clean = QDir::cleanPath(path);
    return info.isSymLink() || std::none_of(ownFiles.begin(), ownFiles.end(), [&clean](const QString &own) {
               return QDir::cleanPath(own) == clean;
           });
}

QString DownloadeManager::freeFileName(const QString &base, const std::function<bool(const QString &)> &taken)
{
    // Every candidate is built from base, giving "2-setup.exe" rather than "2-1-setup.exe", and
    // the prefix keeps the extension intact. An empty base comes back at once, without asking
    // taken().
    QString name = base;
    for (int n = 1; !base.isEmpty() && taken(name); ++n)
        name = QStringLiteral("%1-%2").arg(n).arg(base);
    return name;
}

void DownloadeManager::downloadFiles(QStringList urls, QString saveFolderPath,
                                     std::map<std::string, QProgressBar *> &mapProgressBar)
{
    // Transfers already running hold their own pointer to their bar, so replacing this map does
    // not disturb them. The stored values are QPointers, as a bar may be deleted before the queued
    // call reads them.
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
    // Decoding can yield a backslash (from %5C) or "..", and an address ending in a slash yields
    // an empty name, so the result has to pass isPlainDownloadName before it is used in a path.
    return url.fileName(QUrl::FullyDecoded);
}

bool DownloadeManager::matchesAnnouncement(const QUrl &url, qint64 size, const QByteArray &md5) const
{
    const auto announced = m_announced.find(url);
    return matchesAll(announced == m_announced.end() ? std::vector<Expected>() : announced->second.expected, size, md5);
}

bool DownloadeManager::matchesAll(const std::vector<Expected> &expected, qint64 size, const QByteArray &md5)
{
    // all_of over an empty list would be true without comparing anything; this hands the case to
    // UpgradeManager with the values for "not said".
    if (expected.empty())
        return UpgradeManager::matchesAnnouncement(size, md5, 0, QByteArray());
    return std::all_of(expected.begin(), expected.end(), [&](const Expected &e) {
        return UpgradeManager::matchesAnnouncement(size, md5, e.size, e.md5);
    });
}

void DownloadeManager::runDownloads(const QStringList &urls, const QString &saveFolderPath)
{
    for (const QString &text : urls) {
        // An address listed twice in one call is caught here too, since its first occurrence is
        // already in m_transfers by then.
        const QUrl url(text);
        if (m_transfers.count(url))
            continue; // already on its way; it ends, at the latest, when its transfer stalls
        const QString name = fileNameOf(url);
        QString path = saveFolderPath + QLatin1Char('/') + name;
        // A decoded name that is not a plain file name would write outside the folder, or onto it.
        if (!isPlainDownloadName(name)) {
            qWarning() << "download refused, not a plain file name:" << text;
            emit downloadFinished(path, text, false);
            continue;
        }
        // A package on its way is not yet on disk under its final name, so looking at the folder
        // alone would miss names already claimed.
        const auto beingWritten = [this](const QString &candidate) {
            return std::any_of(m_transfers.begin(), m_transfers.end(), [&candidate](const auto &entry) {
                return entry.second.file->path() == candidate;
            });
        };
        // What the program wrote here counts as its own only while it holds what was written: a file
        // the user saved over it since is the user's.
        const auto foreign = [this](const QString &candidate) {
            return foreignFileAt(candidate, m_packageFiles) && !ownFile(candidate);
        };
        if (foreign(path)) {
            // With the user's file at "app.exe" and a transfer writing "1-app.exe", this gives
            // "2-app.exe". A "1-app.exe" the program itself downloaded earlier is not foreign, so
            // that name is used again instead of copies piling up.
            const QString besides = freeFileName(name, [&](const QString &candidate) {
                const QString candidatePath = saveFolderPath + QLatin1Char('/') + candidate;
                return foreign(candidatePath) || beingWritten(candidatePath);
            });
            qInfo() << "a file the program did not download stands at" << path << ": the package goes to" << besides;
            path = saveFolderPath + QLatin1Char('/') + besides;
        }
        // Two addresses ending in the same file name meet here: the first keeps the name and the
        // second is reported as failed.
        if (beingWritten(path)) {
            qWarning() << "download refused, another package is being written to" << path << ":" << text;
            emit downloadFinished(path, text, false);
            continue;
        }
        QProgressBar *bar = progressBarFor(text);
        // A package announced with neither MD5 nor size may be a new one at the same address: nothing
        // tells the file here from it, so it is fetched again and replaces the file once whole.
        if (announcesContent(url) && QFileInfo(path).isFile()
            && matchesAnnouncement(url, QFileInfo(path).size(), UpgradeManager::fileMd5(path))) {
            // No transfer will drive the bar, so it is filled by hand. downloadFinished is not
            // emitted for a file that is already here.
            if (bar) {
                bar->setMaximum(100);
                bar->setValue(100);
            }
            continue;
        }
        // Opened before the request is sent, so an unwritable target costs no traffic.
        auto file = std::make_unique<WholeFile>(path);
        if (!file->open()) {
            qWarning() << "download target cannot be written:" << path << file->systemError();
            emit downloadFinished(path, text, false);
            continue;
        }
        QNetworkRequest request(url);
        request.setTransferTimeout(m_transferTimeout);
        QNetworkReply *reply = m_network->get(request);
        reply->setProperty("url", text); // reported back as the caller wrote it
        reply->setReadBufferSize(kReadAheadBytes);
        Transfer &transfer = m_transfers[url];
        transfer.reply = reply;
        transfer.file = std::move(file);
        transfer.bar = bar;
        transfer.limit = sizeLimitOf(url);
        if (const auto announced = m_announced.find(url); announced != m_announced.end())
            transfer.expected = announced->second.expected;
        connect(reply, &QNetworkReply::metaDataChanged, this, [this, url, reply] {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            const auto found = m_transfers.find(url);
            if (found != m_transfers.end() && length.isValid() && length.toLongLong() > found->second.limit)
                endTransfer(url, QStringLiteral("it brings %1 bytes, more than the %2 its package may have")
                                     .arg(length.toLongLong())
                                     .arg(found->second.limit));
        });
        connect(reply, &QNetworkReply::readyRead, this, [this, url] {
            const auto found = m_transfers.find(url);
            if (found == m_transfers.end() || found->second.ended)
                return;
            const QString refused = found->second.take(found->second.reply->readAll());
            if (!refused.isEmpty())
                endTransfer(url, refused);
        });
        connect(reply, &QNetworkReply::downloadProgress, this, &DownloadeManager::onDownloadProgress);
        connect(reply, &QNetworkReply::finished, this, [this, reply] { emit fileDownloaded(reply); });
    }
}

QString DownloadeManager::Transfer::take(const QByteArray &bytes)
{
    // Reaching the limit exactly is allowed: with 900 of 1000 bytes stored, 100 more pass and 101
    // are refused.
    if (size + bytes.size() > limit)
        return QStringLiteral("it brings %1 bytes, more than the %2 its package may have").arg(size + bytes.size()).arg(limit);
    const qint64 written = file->device()->write(bytes);
    if (written != bytes.size())
        return QStringLiteral("the file took %1 of %2 bytes: %3")
            .arg(qMax<qint64>(written, 0))
            .arg(bytes.size())
            .arg(file->device()->errorString());
    // Counted after the write succeeded, so sum and size describe the bytes the file accepted.
    md5.addData(bytes);
    size += bytes.size();
    return QString();
}

qint64 DownloadeManager::sizeLimitOf(const QUrl &url) const
{
    const auto announced = m_announced.find(url);
    if (announced == m_announced.end())
        return m_unannouncedLimit;
    // The maximum stands for "no size announced". Sizes 500, 0 and 300 give 300, the smallest,
    // because the package must match them all; a lone 0 falls back to the unannounced limit.
    qint64 limit = std::numeric_limits<qint64>::max();
    for (const Expected &e : announced->second.expected) {
        if (e.size > 0)
            limit = std::min(limit, e.size);
    }
    return limit == std::numeric_limits<qint64>::max() ? m_unannouncedLimit : limit;
}

void DownloadeManager::endTransfer(const QUrl &url, const QString &why)
{
    Transfer &transfer = m_transfers[url];
    if (transfer.ended)
        return;
    // Set before abort(), which runs the finish handler synchronously: the handler reads this flag
    // and erases the entry, so transfer must not be touched after the abort.
    transfer.ended = true;
    qWarning().noquote() << "download refused:" << url.toString() << "-" << why;
    // Finishes the reply at once; its handler drops what was written.
    transfer.reply->abort();
}

bool DownloadeManager::ownFile(const QString &path) const
{
    // The lookup and link test come first, so the file is read and hashed only when a record for
    // it exists.
    const auto written = m_writtenFiles.find(QDir::cleanPath(path));
    return written != m_writtenFiles.end() && !QFileInfo(path).isSymLink()
           && UpgradeManager::fileMd5(path) == written->second;
}

bool DownloadeManager::announcesContent(const QUrl &url) const
{
    const auto announced = m_announced.find(url);
    return announced != m_announced.end()
           && std::any_of(announced->second.expected.begin(), announced->second.expected.end(),
                          [](const Expected &e) { return e.size > 0 || !e.md5.isEmpty(); });
}

QProgressBar *DownloadeManager::progressBarFor(const QString &url) const
{
    // The last match in key order wins: for ".../toolbox.exe", the key "toolbox" sorts after
    // "tool" and takes precedence.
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
    // Matched by pointer, since a redirect changes the reply's own URL. An empty result means the
    // reply belongs to no current transfer.
    for (const auto &entry : m_transfers)
        if (entry.second.reply == reply)
            return entry.first;
    return {};
}

void DownloadeManager::onDownloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    const QUrl url = urlOf(qobject_cast<QNetworkReply *>(sender()));
    // The total is -1 while the server has not announced a length; the bar then stays as it is.
    if (url.isEmpty() || bytesTotal <= 0)
        return;
    QProgressBar *bar = m_transfers[url].bar;
    if (!bar)
        return;
    // Packages beyond 2 GiB are shown in KiB so the bar's int range holds them.
    const qint64 unit = bytesTotal > std::numeric_limits<int>::max() ? 1024 : 1;
    // The maximum goes first because QProgressBar ignores a value outside its range. A 3 GiB
    // package gets a maximum of 3145728.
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
    if (!transfer.ended) {
        // Takes what arrived after the last readyRead. The reply has already finished, so a
        // refusal here does not re-enter this handler through abort().
        const QString refused = transfer.take(reply->readAll());
        if (!refused.isEmpty())
            endTransfer(url, refused);
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    bool success = !transfer.ended && reply->error() == QNetworkReply::NoError && status == 200;
    if (!success && !transfer.ended) { // one refused while it came was logged then
        qWarning() << "download failed:" << url.toString() << status << reply->errorString();
    } else if (success && !matchesAll(transfer.expected, transfer.size, transfer.md5.result().toHex())) {
        qWarning() << "download dropped, it is not the announced package:" << url.toString();
        success = false;
    }
    // Whatever stood under the name before stays unless the whole, announced package came, and every
    // byte of it reached the disk.
    if (!success) {
        transfer.file->cancel();
    } else if (!transfer.file->commit()) {
        qWarning() << "download dropped, it could not be written whole:" << transfer.file->path()
                   << transfer.file->systemError();
        success = false;
    }
    const QString path = transfer.file->path();
    // Recorded under the cleaned path, as ownFile looks it up, so a later download may replace
    // this file while its content is unchanged.
    if (success)
        m_writtenFiles[QDir::cleanPath(path)] = transfer.md5.result().toHex();
    // Erasing destroys the transfer and its file object, which is why path was copied first. The
    // reply is deleted later because this runs inside its own signal, and its property is still
    // read below.
    m_transfers.erase(url);
    reply->deleteLater();
    emit downloadFinished(path, reply->property("url").toString(), success);
}
