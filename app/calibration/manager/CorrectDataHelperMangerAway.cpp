#include "CorrectDataHelperManger.h"

#include "shell/ICore.h"

#include <WholeFile.h>

#include <QDataStream>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

// The data of a document not shown: its blocks' records kept in a file of the card beside its work
// file, and let go; they come back, checked, before anything reads them.

namespace CorrectManger {

namespace {

// The file: these 8 bytes, then in a QDataStream (Qt 5.15, big-endian) the format version, the
// card's item uuid and each block's bytes (CorrectDataHelper::awayBytes), in the order the blocks
// went. Each block's bytes are checked against the digest the block kept when they went.
constexpr char kHeldMagic[] = "QCALHELD";
constexpr int kHeldMagicSize = 8;
constexpr qint32 kHeldVersion = 1;
constexpr int kHeldNoticeMs = 15000;

// The files of held data that managers of this run wrote and still need.
QSet<QString> &heldThisRun()
{
    static QSet<QString> held;
    return held;
}

} // namespace

void CorrectDataHelperManger::removeLeftovers()
{
    if (m_workFiles.keepsFiles())
        m_workFiles.removeLeftovers(heldThisRun());
}

void CorrectDataHelperManger::removeAwayFile()
{
    if (m_awayPath.isEmpty())
        return;
    heldThisRun().remove(m_awayPath);
    QFile::remove(std::exchange(m_awayPath, QString()));
}

void CorrectDataHelperManger::removeKeptFile()
{
    m_kept.clear();
    if (m_keptPath.isEmpty())
        return;
    heldThisRun().remove(m_keptPath);
    QFile::remove(std::exchange(m_keptPath, QString()));
}

bool CorrectDataHelperManger::keptFileHolds(const QString &path, const QUuid &owner,
                                            const QList<CorrectDataHelper *> &helpers) const
{
    if (m_keptPath != path || m_keptOwner != owner || std::size_t(helpers.size()) != m_kept.size())
        return false;
    for (int k = 0; k < helpers.size(); ++k) {
        if (m_kept[std::size_t(k)] != helpers[k] || helpers[k]->keptDigest().isEmpty())
            return false;
    }
    // A file removed, cut or written over meanwhile is written anew rather than found damaged on
    // the way back.
    const QFileInfo file(path);
    return file.exists() && file.size() == m_keptSize && file.lastModified() == m_keptTime;
}

QList<CorrectDataHelper *> CorrectDataHelperManger::helpersHeld() const
{
    QList<CorrectDataHelper *> helpers;
    for (const PortBlock &block : m_blocks) {
        if (block.helper)
            helpers.append(block.helper);
    }
    for (const auto &sets : m_parked) {
        for (const Parked &parked : sets.second) {
            for (const PortBlock &block : parked.blocks) {
                if (block.helper)
                    helpers.append(block.helper);
            }
        }
    }
    return helpers;
}

bool CorrectDataHelperManger::isBusy() const
{
    if ((m_waitLoop && m_waitLoop->isRunning()) || m_sendDialog || m_resultWatcher.isRunning() || !m_held.empty())
        return true;
    const QList<CorrectDataHelper *> helpers = helpersHeld();
    return std::any_of(helpers.cbegin(), helpers.cend(),
                       [](const CorrectDataHelper *helper) { return helper->isInUse() || helper->isRetired(); });
}

bool CorrectDataHelperManger::holdsDataAway() const
{
    return std::any_of(m_away.cbegin(), m_away.cend(),
                       [](const QPointer<CorrectDataHelper> &helper) { return helper && helper->isAway(); });
}

bool CorrectDataHelperManger::letDataGo()
{
    if (holdsDataAway())
        return true;
    // The file of data no block has any more.
    removeAwayFile();
    m_away.clear();
    if (m_card.isNull() || !m_workFiles.keepsFiles() || isBusy())
        return false;
    const QString path = m_workFiles.heldPathOf(m_card);
    QList<CorrectDataHelper *> helpers = helpersHeld();
    helpers.erase(std::remove_if(helpers.begin(), helpers.end(),
                                 [](const CorrectDataHelper *helper) { return !helper->holdsData(); }),
                  helpers.end());
    if (path.isEmpty() || helpers.isEmpty()) {
        removeKeptFile();
        return false;
    }
    // Work not exported goes only once its work file holds it: data that cannot come back take it
    // from there.
    const bool holdsWork = std::any_of(helpers.cbegin(), helpers.cend(),
                                       [](const CorrectDataHelper *helper) { return helper->holdsUnexportedWork(); });
    if (holdsWork) {
        m_workFiles.flush();
        if (!m_workFiles.holdsCurrentWork(m_card))
            return false;
    }
    // Data that came back from their file and were only read since go again without a write.
    const QUuid key = CardHandle::lastKnown(m_card).itemUuid();
    QVector<QByteArray> digests;
    digests.reserve(helpers.size());
    if (keptFileHolds(path, key, helpers)) {
        for (const CorrectDataHelper *helper : qAsConst(helpers))
            digests.append(helper->keptDigest());
        m_kept.clear();
        m_keptPath.clear();
    } else {
        removeKeptFile();
        // What an earlier run left there is no data of this one.
        removeLeftovers();
        WholeFile file(path);
        const bool written = file.writeWith([&](QIODevice &device) {
            if (device.write(kHeldMagic, kHeldMagicSize) != kHeldMagicSize)
                return false;
            QDataStream out(&device);
            out.setVersion(QDataStream::Qt_5_15);
            out << kHeldVersion << key.toString(QUuid::WithoutBraces) << quint32(helpers.size());
            for (const CorrectDataHelper *helper : qAsConst(helpers)) {
                const QByteArray bytes = helper->awayBytes();
                digests.append(CorrectDataHelper::digestOf(bytes));
                out << bytes;
                if (out.status() != QDataStream::Ok)
                    return false;
            }
            return true;
        });
        if (!written) {
            // Kept in memory: nothing goes that no file holds.
            qWarning().noquote() << "the calibration data of" << WorkFiles::cardName(m_card) << "stay in memory:"
                                 << file.errorString() << file.systemError();
            return false;
        }
    }
    for (int k = 0; k < helpers.size(); ++k) {
        helpers[k]->setBringBack([this] { bringDataBack(); });
        helpers[k]->letDataGo(digests[k]);
        m_away.push_back(helpers[k]);
    }
    m_awayPath = path;
    heldThisRun().insert(path);
    return true;
}

void CorrectDataHelperManger::bringDataBack()
{
    if (m_away.empty())
        return;
    const std::vector<QPointer<CorrectDataHelper>> away = std::exchange(m_away, {});
    const QString path = std::exchange(m_awayPath, QString());
    heldThisRun().remove(path);
    QVector<QByteArray> parts;
    QString owner;
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.read(kHeldMagicSize) == QByteArray(kHeldMagic, kHeldMagicSize)) {
            QDataStream in(&file);
            in.setVersion(QDataStream::Qt_5_15);
            qint32 version = 0;
            quint32 count = 0;
            in >> version >> owner >> count;
            if (in.status() == QDataStream::Ok && version == kHeldVersion && count == quint32(away.size())
                && QUuid(owner) == CardHandle::lastKnown(m_card).itemUuid()) {
                for (quint32 k = 0; k < count && in.status() == QDataStream::Ok; ++k) {
                    QByteArray bytes;
                    in >> bytes;
                    parts.append(bytes);
                }
                if (in.status() != QDataStream::Ok || !in.atEnd())
                    parts.clear();
            }
        }
    }
    QList<CorrectDataHelper *> lost;
    for (std::size_t k = 0; k < away.size(); ++k) {
        CorrectDataHelper *helper = away[k];
        if (!helper || !helper->isAway())
            continue;
        if (int(k) < parts.size() && helper->takeDataBack(parts[int(k)]))
            continue;
        lost.append(helper);
    }
    if (lost.isEmpty()) {
        // Kept while the data stay as they came back: a turn that only read them writes nothing.
        const QFileInfo file(path);
        m_kept = away;
        m_keptPath = path;
        m_keptOwner = QUuid(owner);
        m_keptSize = file.size();
        m_keptTime = file.lastModified();
        heldThisRun().insert(path);
        return;
    }
    // Never read as data again, never written over: the user or a developer may still want it.
    QString aside = path + QStringLiteral(".damaged");
    if (QFile::exists(aside))
        aside += QDateTime::currentDateTimeUtc().toString(QStringLiteral("-yyyyMMddHHmmsszzz"));
    const bool movedAside = QFile::exists(path) && QFile::rename(path, aside);
    // One that could not be moved stays as it is while this run lasts.
    if (!movedAside && QFile::exists(path))
        heldThisRun().insert(path);
    // Work not exported comes back from the card's work file, which held it as the data went.
    QList<CorrectDataHelper *> withWork;
    for (CorrectDataHelper *helper : qAsConst(lost)) {
        if (helper->holdsUnexportedWork())
            withWork.append(helper);
        helper->loseAwayData();
    }
    int workBack = 0;
    const WorkFiles::Walls walls = withWork.isEmpty() ? WorkFiles::Walls() : m_workFiles.reread(m_card);
    for (const WorkFiles::Wall &wall : walls) {
        for (const WorkFiles::Block &block : wall.blocks) {
            if (block.work.isEmpty())
                continue;
            const auto found = std::find_if(withWork.begin(), withWork.end(), [&block](CorrectDataHelper *helper) {
                return QRectF(helper->convertRect()) == block.rect && helper->port() == block.port
                       && helper->moduleIndex() == block.moduleIndex;
            });
            if (found != withWork.end() && (*found)->restoreWork(block.work)) {
                ++workBack;
                withWork.erase(found);
            }
        }
    }
    const QString text =
        tr("The calibration data of %1 kept in %2 while another card was shown could not be read back for %3 "
           "cabinet(s): the file is damaged or gone and was not read%4. %5 cabinet(s) took their work not exported "
           "back from the card's work file; %6 cabinet(s) with such work lost it; the others hold no data until "
           "their files are loaded again.")
            .arg(WorkFiles::cardName(m_card), QDir::toNativeSeparators(path))
            .arg(lost.size())
            .arg(movedAside ? tr(" (moved aside as %1)").arg(QDir::toNativeSeparators(aside)) : QString())
            .arg(workBack)
            .arg(withWork.size());
    qWarning().noquote() << text;
    Core::ICore::showStatusMessage(text, kHeldNoticeMs);
}

} // namespace CorrectManger
