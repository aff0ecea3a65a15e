#include "WholeFile.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QStringList>

#include <cerrno>
#include <cstring>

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

void WholeFile::setCutPaths(const QStringList &paths)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->setProperty(kCutPaths, paths);
}

WholeFile::WholeFile(const QString &path)
    : m_path(path)
{
}

bool WholeFile::write(const QByteArray &bytes, QIODevice::OpenMode extra)
{
    return writeWith([&bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); }, extra);
}

bool WholeFile::writeWith(const std::function<bool(QIODevice &)> &produce, QIODevice::OpenMode extra)
{
    m_failure = Failure::None;
    m_systemError.clear();
    // QSaveFile would rename its file over a device or a pipe of that name (as root, /dev/full).
    const QFileInfo existing(m_path);
    if (existing.exists() && !existing.isFile() && !existing.isDir())
        return fail(Failure::Open, QStringLiteral("not a regular file"));
    // QSaveFile writes to a temporary file in the same folder and renames it over the target on
    // commit(); the destructor removes the temporary file of a write that is not committed.
    QSaveFile file(m_path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | extra))
        return fail(Failure::Open, file.errorString());
    // The bytes may sit in the device's buffer, and commit() puts the temporary file in place even
    // when flushing them stopped short (a full disk): flush first, and commit only what was written.
    if (isCut(m_path)) {
        produce(file);
        return fail(Failure::Write, QStringLiteral("cut short on purpose"));
    }
    if (!produce(file) || !file.flush()) {
        // A write that stopped part way leaves errno, not the device's error string, with the reason.
        const int reason = errno;
        return fail(Failure::Write, reason ? QString::fromLocal8Bit(std::strerror(reason)) : file.errorString());
    }
    if (!file.commit())
        return fail(Failure::Write, file.errorString());
    return true;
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
