#include "WholeFile.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QStringList>

#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Kept on the application object, not in a static: this library is linked into several shared
// libraries, each with statics of its own.
constexpr char kCutPaths[] = "wholeFileCutPaths";

bool isCut(const QString &path)
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && app->property(kCutPaths).toStringList().contains(path);
}

} // namespace

// A QSaveFile that remembers a write that took fewer bytes than it was given: the file system
// reports a disk that fills part way through a write as a short count, not as an error, and a
// writer that takes any count above zero for success (QTextStream does) would not notice.
class WholeFile::Writer : public QSaveFile
{
public:
    using QSaveFile::QSaveFile;

    bool cut() const { return m_cut; }
    int cutReason() const { return m_cutReason; }

protected:
    qint64 writeData(const char *data, qint64 len) override
    {
        errno = 0;
        const qint64 written = QSaveFile::writeData(data, len);
        if (written != len && !m_cut) {
            m_cut = true;
            m_cutReason = errno;
        }
        return written;
    }

private:
    bool m_cut = false;
    int m_cutReason = 0;
};

namespace {

// What QSaveFile adds to the target's name for its temporary file (".XXXXXX").
constexpr int kTemporarySuffix = 7;

// The longest file name, in bytes, the folder takes.
int longestName(const QString &folder)
{
#ifdef Q_OS_UNIX
    const long longest = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    if (longest > 0)
        return int(std::min<long>(longest, 4096));
#else
    Q_UNUSED(folder)
#endif
    return 255;
}

// The file a path names once its links are followed, as QSaveFile follows them: a link stays a link.
QString linkTarget(const QString &path)
{
    QFileInfo info(path);
    int depth = 128;
    while (--depth && info.isSymLink())
        info.setFile(info.symLinkTarget());
    return depth > 0 ? info.filePath() : path;
}

} // namespace

void WholeFile::setCutPaths(const QStringList &paths)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->setProperty(kCutPaths, paths);
}

WholeFile::WholeFile(const QString &path)
    : m_path(path)
{
}

// An unfinished file goes with the object: QSaveFile removes its temporary file.
WholeFile::~WholeFile() = default;

bool WholeFile::write(const QByteArray &bytes, QIODevice::OpenMode extra)
{
    return writeWith([&bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); }, extra);
}

bool WholeFile::writeWith(const std::function<bool(QIODevice &)> &produce, QIODevice::OpenMode extra)
{
    if (!open(extra))
        return false;
    if (!produce(*m_file)) {
        const int reason = m_file->cut() ? m_file->cutReason() : errno;
        const QString device = m_file->errorString();
        cancel();
        return fail(Failure::Write, reason ? QString::fromLocal8Bit(std::strerror(reason)) : device);
    }
    return commit();
}

bool WholeFile::open(QIODevice::OpenMode extra)
{
    cancel();
    m_failure = Failure::None;
    m_systemError.clear();
    // QSaveFile would rename its file over a device or a pipe of that name (as root, /dev/full).
    const QFileInfo existing(m_path);
    if (existing.exists() && !existing.isFile() && !existing.isDir())
        return fail(Failure::Open, QStringLiteral("not a regular file"));
    const QString target = linkTarget(m_path);
    const QFileInfo targetInfo(target);
    const int longest = longestName(targetInfo.absolutePath());
    const int length = QFile::encodeName(targetInfo.fileName()).size();
    if (length > longest)
        return fail(Failure::Name, QStringLiteral("the name has %1 bytes, the folder takes %2").arg(length).arg(longest));
    // QSaveFile writes to a temporary file in the same folder, named after the target, and renames it
    // over the target on commit(). Where that name would be too long for the folder, the file is
    // written under a short name beside the target and moved over it once whole.
    QString writeAt = target;
    m_placeAt.clear();
    if (length + kTemporarySuffix > longest) {
        do {
            writeAt = targetInfo.absolutePath() + QStringLiteral("/.whole-")
                      + QString::number(QRandomGenerator::global()->generate64(), 16);
        } while (QFileInfo(writeAt).exists() || QFileInfo(writeAt).isSymLink());
        m_placeAt = target;
    }
    m_file = std::make_unique<Writer>(writeAt);
    errno = 0;
    if (!m_file->open(QIODevice::WriteOnly | extra)) {
        const int reason = errno;
        const QString error = m_file->errorString();
        m_file.reset();
        return fail(reason == ENAMETOOLONG ? Failure::Name : Failure::Open, error);
    }
    // QSaveFile gives its file the target's permissions; the short name has no target to take them from.
    if (!m_placeAt.isEmpty() && targetInfo.exists())
        m_file->setPermissions(targetInfo.permissions());
    return true;
}

QIODevice *WholeFile::device() const
{
    return m_file.get();
}

bool WholeFile::commit()
{
    if (!m_file)
        return fail(Failure::Write, QStringLiteral("not open"));
    const std::unique_ptr<Writer> file = std::move(m_file);
    if (isCut(m_path))
        return fail(Failure::Write, QStringLiteral("cut short on purpose"));
    // The bytes may sit in the device's buffer, and commit() puts the temporary file in place even
    // when flushing them stopped short (a full disk): flush first, and commit only what was written.
    errno = 0;
    const bool flushed = !file->cut() && file->flush();
    if (!flushed) {
        // A write that stopped part way leaves errno, not the device's error string, with the reason.
        const int reason = file->cut() ? file->cutReason() : errno;
        return fail(Failure::Write, reason ? QString::fromLocal8Bit(std::strerror(reason))
                                           : file->cut() ? QStringLiteral("a write stopped part way")
                                                         : file->errorString());
    }
    if (!file->commit())
        return fail(Failure::Write, file->errorString());
    if (!m_placeAt.isEmpty()
        && std::rename(QFile::encodeName(file->fileName()).constData(), QFile::encodeName(m_placeAt).constData()) != 0) {
        const int reason = errno;
        QFile::remove(file->fileName());
        return fail(reason == ENAMETOOLONG ? Failure::Name : Failure::Write, QString::fromLocal8Bit(std::strerror(reason)));
    }
    return true;
}

void WholeFile::cancel()
{
    m_file.reset();
}

bool WholeFile::writeImage(const QImage &image, const char *format, int quality)
{
    m_failure = Failure::None;
    m_systemError.clear();
    // Encoded in memory first: an image handler does not always notice that the device stopped
    // taking bytes, and the file is written only once the whole picture is there.
    const QByteArray name = format && *format ? QByteArray(format) : QFileInfo(m_path).suffix().toLower().toLatin1();
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, name);
    writer.setQuality(quality);
    if (!writer.write(image))
        return fail(Failure::Format, writer.errorString());
    return write(encoded);
}

QString WholeFile::errorString() const
{
    switch (m_failure) {
    case Failure::None:
        return QString();
    case Failure::Open:
        return tr("File open failed.");
    case Failure::Write:
        return tr("Export failed: the file could not be written whole.");
    case Failure::Format:
        return tr("Export failed: pictures cannot be written in this format.");
    case Failure::Name:
        return tr("Export failed: the file name is too long.");
    }
    return QString();
}

bool WholeFile::fail(Failure failure, const QString &systemError)
{
    m_failure = failure;
    m_systemError = systemError;
    qWarning().noquote() << "Not written:" << QDir::toNativeSeparators(m_path) << "-" << systemError;
    return false;
}
