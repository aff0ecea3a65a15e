#include "WorkFiles.h"

#include "device/CardHandle.h"
#include "shell/ICore.h"

#include <WholeFile.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <openssl/evp.h>

#include <algorithm>
#include <limits>

namespace CorrectManger {

namespace {

// The file: these 8 bytes, then in a QDataStream (Qt 5.15, big-endian) the format version, the
// contents as one byte array and the SHA-256 of those contents. Version 2 adds the gap-mode seam
// values after the walls; files of version 1 are still read.
constexpr char kMagic[] = "QCALWORK";
constexpr int kMagicSize = 8;
constexpr qint32 kWallsOnly = 1;
constexpr qint32 kVersion = 2;
constexpr int kNoticeMs = 15000;

QString s_folder;

// The SHA-256 the file keeps of its contents. A card's work runs to hundreds of megabytes, and it is
// digested at each write: the crypto library's digest takes a small part of the time Qt's takes.
QByteArray sha256Of(const char *data, int size)
{
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    if (EVP_Digest(data, size_t(size), reinterpret_cast<unsigned char *>(digest.data()), &length, EVP_sha256(),
                   nullptr)
        == 1) {
        digest.truncate(int(length));
        return digest;
    }
    return QCryptographicHash::hash(QByteArray::fromRawData(data, size), QCryptographicHash::Sha256);
}

} // namespace

QString WorkFiles::cardName(const QUuid &card)
{
    const QString name = CardHandle::lastKnown(card).name();
    return name.isEmpty() ? card.toString(QUuid::WithoutBraces) : name;
}

WorkFiles::WorkFiles(Collect collect)
    : m_collect(std::move(collect))
    , m_folder(s_folder)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { flush(); });
    // A change of the event loop's last turns is written before the program ends.
    if (QCoreApplication *application = QCoreApplication::instance())
        QObject::connect(application, &QCoreApplication::aboutToQuit, &m_timer, [this] { flush(); });
}

WorkFiles::~WorkFiles() = default;

void WorkFiles::setFolder(const QString &folder)
{
    s_folder = folder;
}

QString WorkFiles::folder()
{
    return s_folder;
}

QUuid WorkFiles::keyOf(const QUuid &card) const
{
    // The library's id of a card is its handle in this run; the item uuid is the card's over runs.
    // A card gone keeps the one it was seen with.
    const auto known = m_keys.constFind(card);
    if (known != m_keys.cend())
        return *known;
    const QUuid key = CardHandle::of(card).itemUuid();
    if (!key.isNull())
        m_keys.insert(card, key);
    return key;
}

QString WorkFiles::pathOf(const QUuid &card) const
{
    const QUuid key = keyOf(card);
    return key.isNull() ? QString()
                        : QDir(m_folder).filePath(key.toString(QUuid::WithoutBraces) + QStringLiteral(".calwork"));
}

QString WorkFiles::heldPathOf(const QUuid &card) const
{
    const QString path = pathOf(card);
    return path.isEmpty() ? path : path.left(path.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".calheld");
}

void WorkFiles::removeLeftovers(const QSet<QString> &heldNow) const
{
    if (m_folder.isEmpty())
        return;
    // Held data are a spill of the run that wrote them, checked against digests only that run had:
    // no later run can read them. The temporary names are those a whole-file write adds to its
    // target's (six characters after a dot); ".damaged" files have seven and stay.
    const QDir folder(m_folder);
    const QStringList held = folder.entryList({QStringLiteral("*.calheld")}, QDir::Files | QDir::Hidden);
    for (const QString &name : held) {
        const QString path = folder.filePath(name);
        if (!heldNow.contains(path) && !QFile::remove(path))
            qWarning() << "calibration data left by an earlier run could not be removed:" << path;
    }
    const QStringList cut = folder.entryList({QStringLiteral("*.calheld.??????"), QStringLiteral("*.calwork.??????")},
                                             QDir::Files | QDir::Hidden);
    for (const QString &name : cut)
        QFile::remove(folder.filePath(name));
}

void WorkFiles::touch(const QUuid &card)
{
    if (m_stopped || m_folder.isEmpty() || card.isNull())
        return;
    m_touched.insert(card);
    m_timer.start();
}

void WorkFiles::follow(const QUuid &before, const QUuid &after)
{
    if (before.isNull() || after.isNull() || before == after)
        return;
    if (m_read.contains(before))
        m_read.insert(after);
    // Nothing is left under `before`: a write of it would remove the file the card's work is in.
    if (m_touched.remove(before))
        touch(after);
}

void WorkFiles::flush()
{
    m_timer.stop();
    const QSet<QUuid> touched = std::exchange(m_touched, {});
    for (const QUuid &card : touched)
        write(card);
}

void WorkFiles::stop()
{
    m_timer.stop();
    m_touched.clear();
    m_stopped = true;
}

void WorkFiles::write(const QUuid &card)
{
    // Kept only once a write below succeeds.
    m_unkept.insert(card);
    const QString path = pathOf(card);
    // A card without an item uuid cannot be told from another over runs: its work is not kept.
    if (path.isEmpty()) {
        qWarning() << "calibration work of a card without an item uuid is not kept:" << card;
        return;
    }
    // A file not read yet holds work the manager does not: it stays until it is read.
    if (!m_read.contains(card) && QFile::exists(path)) {
        qWarning() << "work file not read yet, kept as it is:" << path;
        return;
    }
    m_read.insert(card);
    // A damaged file is written over only once it is moved aside (or gone).
    if (m_unmoved.contains(card) && QFile::exists(path) && !setAside(card))
        return;
    m_unmoved.remove(card);
    const Work work = m_collect(card);
    if (work.walls.isEmpty() && work.gapSeams.isEmpty()) {
        QFile file(path);
        if (file.exists() && !file.remove()) {
            const QString text = tr("The calibration work file of %1, %2, could not be removed (%3): its work, "
                                    "exported or let go, would come back as not exported after a restart.")
                                     .arg(cardName(card), QDir::toNativeSeparators(path), file.errorString());
            qWarning().noquote() << text;
            Core::ICore::showStatusMessage(text, kNoticeMs);
            return;
        }
        m_unkept.remove(card);
        return;
    }
    QDir().mkpath(m_folder);
    WholeFile file(path);
    if (!file.write(encode(keyOf(card), work))) {
        const QString text = tr("The calibration work on %1 that was not exported could not be kept in %2: %3")
                                 .arg(cardName(card), QDir::toNativeSeparators(path), file.errorString());
        qWarning().noquote() << text << file.systemError();
        Core::ICore::showStatusMessage(text, kNoticeMs);
        return;
    }
    m_unkept.remove(card);
}

WorkFiles::Walls WorkFiles::reread(const QUuid &card)
{
    m_read.remove(card);
    // Gap mode's seam values never leave the document: only the walls come back.
    return take(card).walls;
}

WorkFiles::Work WorkFiles::take(const QUuid &card)
{
    if (m_folder.isEmpty() || card.isNull() || m_read.contains(card))
        return {};
    m_read.insert(card);
    const QString path = pathOf(card);
    QFile file(path);
    if (path.isEmpty() || !file.exists())
        return {};
    std::optional<Work> work;
    if (file.open(QIODevice::ReadOnly))
        work = decode(file.readAll(), keyOf(card));
    file.close();
    if (work)
        return *work;
    setAside(card);
    return {};
}

bool WorkFiles::setAside(const QUuid &card)
{
    const QString path = pathOf(card);
    // Never read as work, never written over: the user or a developer may still want it.
    QString aside = path + QStringLiteral(".damaged");
    if (QFile::exists(aside))
        aside += QDateTime::currentDateTimeUtc().toString(QStringLiteral("-yyyyMMddHHmmsszzz"));
    QFile file(path);
    const bool moved = file.rename(aside);
    if (moved)
        m_unmoved.remove(card);
    else
        m_unmoved.insert(card);
    const QString text =
        moved ? tr("The calibration work file of %1 is damaged and was not read; it was moved aside as %2.")
                    .arg(cardName(card), QDir::toNativeSeparators(aside))
              : tr("The calibration work file of %1 is damaged and was not read; it could not be moved aside (%2) "
                   "and is left as it is, %3: the work on this card is not kept until it can be moved.")
                    .arg(cardName(card), file.errorString(), QDir::toNativeSeparators(path));
    qWarning().noquote() << text;
    Core::ICore::showStatusMessage(text, kNoticeMs);
    return moved;
}

QByteArray WorkFiles::encode(const QUuid &itemUuid, const Work &work)
{
    const Walls &walls = work.walls;
    // A card's work runs to hundreds of megabytes: the contents are streamed once, in place after
    // the header, into a buffer of their whole size, and their length is put before them after.
    qint64 expected = kMagicSize + 256 + work.gapSeams.size();
    for (const Wall &wall : walls) {
        expected += 64 + wall.boardSizes.size() * 9;
        for (const Block &block : wall.blocks)
            expected += 64 + block.work.size();
    }
    QByteArray bytes;
    bytes.reserve(int(std::min<qint64>(expected, std::numeric_limits<int>::max() / 2)));
    bytes.append(kMagic, kMagicSize);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly | QIODevice::Append);
    QDataStream out(&buffer);
    out.setVersion(QDataStream::Qt_5_15);
    out << kVersion << quint32(0);
    const int start = bytes.size();
    out << itemUuid.toString(QUuid::WithoutBraces) << quint32(walls.size());
    for (const Wall &wall : walls) {
        out << wall.cabinetSize << wall.rows << wall.columns << wall.builtBoardSize << wall.boardSizes
            << quint32(wall.blocks.size());
        for (const Block &block : wall.blocks)
            out << block.rect << block.port << block.moduleIndex << block.boardCount << block.boardSize << block.work;
    }
    out << work.gapSeams;
    const int length = bytes.size() - start;
    qToBigEndian(quint32(length), bytes.data() + start - int(sizeof(quint32)));
    out << sha256Of(bytes.constData() + start, length);
    return bytes;
}

std::optional<WorkFiles::Work> WorkFiles::decode(const QByteArray &bytes, const QUuid &itemUuid)
{
    if (!bytes.startsWith(QByteArray(kMagic, kMagicSize)))
        return std::nullopt;
    QDataStream in(bytes.mid(kMagicSize));
    in.setVersion(QDataStream::Qt_5_15);
    qint32 version = 0;
    QByteArray contents, digest;
    in >> version >> contents >> digest;
    if (in.status() != QDataStream::Ok || !in.atEnd() || (version != kVersion && version != kWallsOnly)
        || digest != sha256Of(contents.constData(), contents.size()))
        return std::nullopt;
    QDataStream body(contents);
    body.setVersion(QDataStream::Qt_5_15);
    QString owner;
    quint32 wallCount = 0;
    body >> owner >> wallCount;
    if (body.status() != QDataStream::Ok || QUuid(owner) != itemUuid)
        return std::nullopt;
    Work work;
    Walls &walls = work.walls;
    for (quint32 w = 0; w < wallCount && body.status() == QDataStream::Ok && !body.atEnd(); ++w) {
        Wall wall;
        quint32 blockCount = 0;
        body >> wall.cabinetSize >> wall.rows >> wall.columns >> wall.builtBoardSize >> wall.boardSizes >> blockCount;
        for (quint32 b = 0; b < blockCount && body.status() == QDataStream::Ok && !body.atEnd(); ++b) {
            Block block;
            body >> block.rect >> block.port >> block.moduleIndex >> block.boardCount >> block.boardSize >> block.work;
            wall.blocks.append(block);
        }
        if (quint32(wall.blocks.size()) != blockCount)
            return std::nullopt;
        walls.append(wall);
    }
    if (quint32(walls.size()) != wallCount)
        return std::nullopt;
    if (version != kWallsOnly)
        body >> work.gapSeams;
    if (body.status() != QDataStream::Ok || !body.atEnd())
        return std::nullopt;
    return work;
}

} // namespace CorrectManger
