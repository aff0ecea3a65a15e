#pragma once

#include <QCoreApplication>
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>

class QImage;

// Writes a file beside the one it replaces and puts it in place only once every byte is written and
// flushed: a full disk, a pulled stick or a read-only folder leaves the earlier file as it was and no
// temporary file behind. Each call writes the whole file; the object keeps what the last one met.
class WholeFile
{
    Q_DECLARE_TR_FUNCTIONS(WholeFile)
public:
    enum class Failure { None, Open, Write, Format, Name };

    explicit WholeFile(const QString &path);
    ~WholeFile();
    WholeFile(const WholeFile &) = delete;
    WholeFile &operator=(const WholeFile &) = delete;

    // `extra` may add QIODevice::Text, for line ends in the platform's way.
    bool write(const QByteArray &bytes, QIODevice::OpenMode extra = {});
    // For contents too large to hold at once: `produce` writes them to the device in pieces and
    // returns false when it could not make or write one.
    bool writeWith(const std::function<bool(QIODevice &)> &produce, QIODevice::OpenMode extra = {});
    // The picture as QImage::save() makes it, in `format` or else the format the suffix names.
    bool writeImage(const QImage &image, const char *format = nullptr, int quality = -1);

    // For contents that arrive over time, writeWith() in steps: open() starts the file beside the
    // target, device() takes the bytes, commit() puts the file in place once every byte it was given
    // is written and flushed, and cancel(), or the destructor, drops it.
    bool open(QIODevice::OpenMode extra = {});
    QIODevice *device() const;
    bool commit();
    void cancel();

    QString path() const { return m_path; }
    Failure failure() const { return m_failure; }
    // What failed, in the words the user reads; empty after a success.
    QString errorString() const;
    // The system's reason, for the log.
    QString systemError() const { return m_systemError; }

    // For tests of writers of many files: a write to one of these paths stops part way, as on a
    // full disk, until the list is set again. Set it while no write runs.
    static void setCutPaths(const QStringList &paths);

private:
    class Writer;

    bool fail(Failure failure, const QString &systemError);

    QString m_path;
    std::unique_ptr<Writer> m_file;
    QString m_placeAt; // where a file written under a shorter name goes on commit; empty when it needs no move
    Failure m_failure = Failure::None;
    QString m_systemError;
};
