// Folders of coefficient files: one file per cabinet, matched to the blocks by the number in its
// name or, for one kind of sender card, by the cabinet names of the naming-rule table; and the
// reverse, every block's file written into a folder.

#include "CorrectDataHelperManger.h"
#include "CorrectNamingRules.h"

#include "ProjectClient/AppSettings.h"

#include "VDLUIHelper.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSet>

namespace CorrectManger {

namespace {

// The sender-card class whose walls name their cabinet files by the naming-rule table.
constexpr int kNamedCabinetsCardClass = 7;

CorrectDataHelperManger::FolderDialog &folderDialog()
{
    static CorrectDataHelperManger::FolderDialog dialog;
    return dialog;
}

QFileInfoList listFolder(const QString &folder)
{
    return QDir(folder).entryInfoList({QStringLiteral("*.bin"), QStringLiteral("*.png"), QStringLiteral("*.jpg"),
                                       QStringLiteral("*.bmp")},
                                      QDir::Files, QDir::Name);
}

// A positive integer, else 0.
int positiveNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value > 0 ? value : 0;
}

bool isInteger(const QString &text)
{
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

// Maps the file to the cabinet number. Of two files of one number a coefficient file is kept over a
// picture, else the later one is; refused names the file taken and the one left.
void mapFile(QMap<int, QString> &mapped, int number, const QFileInfo &file, QStringList &refused)
{
    const auto earlier = mapped.constFind(number);
    if (earlier != mapped.constEnd()) {
        const auto isBin = [](const QString &path) { return path.right(4).toLower() == QLatin1String(".bin"); };
        const bool keepEarlier = isBin(*earlier) && !isBin(file.fileName());
        const QString earlierName = QFileInfo(*earlier).fileName();
        refused.append(QCoreApplication::translate("CorrectManger::CorrectDataHelperManger",
                                                   "%1 was taken for cabinet %2, %3 of the same number was left")
                           .arg(keepEarlier ? earlierName : file.fileName(), QString::number(number),
                                keepEarlier ? file.fileName() : earlierName));
        if (keepEarlier)
            return;
    }
    mapped[number] = file.absoluteFilePath();
}

} // namespace

QString CorrectDataHelperManger::correctDataFolder()
{
    return VDLUIHelper::appDocumentsPath() + QStringLiteral("/CorrectData");
}

namespace {

// The path with every link of its existing part resolved; the part not yet there as written.
QString resolvedPath(const QString &path)
{
    QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    while (!absolute.isEmpty()) {
        const QString canonical = QFileInfo(absolute).canonicalFilePath();
        if (!canonical.isEmpty())
            return canonical + rest;
        const int slash = absolute.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            break;
        rest.prepend(absolute.mid(slash));
        absolute.truncate(slash);
    }
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

bool CorrectDataHelperManger::isInCorrectDataFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QString folder = resolvedPath(correctDataFolder());
    const QString resolved = resolvedPath(path);
    return resolved == folder || resolved.startsWith(folder + QLatin1Char('/'));
}

QString CorrectDataHelperManger::otherWallRefusal(const CardHandle &chosenFor)
{
    if (!chosenFor.isNull() && !chosenFor.connected())
        return chosenFor.goneText();
    return tr("The page now shows another sender card: nothing was imported.");
}

QString CorrectDataHelperManger::correctDataFolderRefusal()
{
    return tr("This folder is the program's work folder (%1), which it empties. Please choose another folder.")
        .arg(QDir::toNativeSeparators(correctDataFolder()));
}

void CorrectDataHelperManger::setFolderDialog(FolderDialog dialog)
{
    folderDialog() = std::move(dialog);
}

QString CorrectDataHelperManger::chooseFolder()
{
    const QString title = tr("Open Full Screen Data Directory");
    AppSettings &settings = appSettings();
    const QString folder = folderDialog()
                               ? folderDialog()(title, settings.lastOpenPath)
                               : QFileDialog::getExistingDirectory(nullptr, title, settings.lastOpenPath,
                                                                   QFileDialog::ShowDirsOnly
                                                                       | QFileDialog::DontResolveSymlinks);
    if (!folder.isEmpty()) {
        settings.lastOpenPath = folder;
        saveAppSettings();
    }
    return folder;
}

int CorrectDataHelperManger::loadMappedFiles(const QMap<int, QString> &files, bool samePrefix, QStringList &refused)
{
    ensureNumbers();
    QString prefix;
    int loaded = 0;
    QSet<int> reached;
    QList<CorrectDataHelper *> taken;
    for (const PortBlock &block : qAsConst(m_blocks)) {
        const auto file = files.constFind(block.index);
        if (file == files.constEnd() || !block.helper)
            continue;
        reached.insert(block.index);
        const QString name = QFileInfo(*file).fileName();
        // Files of one wall share the part of their names before the first "_".
        const QString first = QFileInfo(*file).baseName().section(QLatin1Char('_'), 0, 0);
        if (samePrefix && loaded != 0 && !isInteger(first) && first != prefix) {
            refused.append(tr("%1: its name does not begin with \"%2\" like the files before it").arg(name, prefix));
            continue;
        }
        if (!block.helper->setConvertFilePath(*file, 0)) {
            const QString why = block.helper->loadError();
            refused.append(why.isEmpty() ? tr("%1: unreadable, or not the size of cabinet %2").arg(name).arg(block.index)
                                         : tr("Cabinet %1: %2").arg(block.index).arg(why));
            continue;
        }
        // The card holds the block's earlier data: the next bypass send takes it, picked or not.
        markChangedSinceSend(block.helper);
        taken.append(block.helper);
        if (m_page)
            QMetaObject::invokeMethod(m_page, "AddCorrectFile", Qt::QueuedConnection, Q_ARG(int, block.index),
                                      Q_ARG(QString, *file));
        if (loaded == 0 && samePrefix && !isInteger(first))
            prefix = first;
        ++loaded;
    }
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        if (!reached.contains(file.key()))
            refused.append(tr("%1: the wiring has no cabinet %2").arg(QFileInfo(*file).fileName()).arg(file.key()));
    }
    forgetSeams(taken);
    return loaded;
}

int CorrectDataHelperManger::importNumberedFiles(QString &message, const QFileInfoList &files, bool countListed)
{
    QMap<int, QString> mapped;
    QStringList refused;
    for (const QFileInfo &file : files) {
        const int number = positiveNumber(file.baseName().section(QLatin1Char('_'), -1));
        if (!number) {
            if (countListed)
                refused.append(tr("%1: no cabinet number at the end of its name").arg(file.fileName()));
            continue;
        }
        mapFile(mapped, number, file, refused);
    }
    if (mapped.isEmpty()) {
        message = tr("No calibration files that meet the specifications!");
        return 0;
    }
    const int loaded = loadMappedFiles(mapped, true, refused);
    if (loaded < files.size()) {
        const int total = countListed ? files.size() : mapped.size();
        message = importFailureMessage(total, total - loaded, refused);
    }
    return loaded;
}

QString CorrectDataHelperManger::importFailureMessage(int total, int failed, const QStringList &refused)
{
    // The first line counts the files taken and the files refused apart.
    QString message = tr("%1 files were imported, %2 were refused. %3")
                          .arg(total - failed)
                          .arg(failed)
                          .arg(tr("Reason for failure: File name or size mismatch!"));
    for (const QString &file : refused)
        message += QLatin1Char('\n') + file;
    return message;
}

QString CorrectDataHelperManger::blocksRefusal() const
{
    QList<CorrectDataHelper *> helpers;
    blockEntries(helpers);
    return ownerRefusal(helpers);
}

int CorrectDataHelperManger::importCorrectFiles(QString &message, const QString &folder)
{
    qDebug() << "importCorrectFiles" << folder;
    if (m_blocks.isEmpty()) {
        message = tr("Modules without connection relationships!");
        return -1;
    }
    // The files' registers go to the blocks' card.
    if (const QString refusal = blocksRefusal(); !refusal.isEmpty()) {
        message = refusal;
        return -1;
    }
    if (!QDir(folder).exists()) {
        message = tr("%1 is no exists.").arg(folder);
        return 0;
    }
    return importNumberedFiles(message, listFolder(folder), false);
}

int CorrectDataHelperManger::importCorrectFilesByRules(QString &message, bool useDefaultFolder)
{
    qDebug() << "importCorrectFilesByRules" << useDefaultFolder;
    if (m_blocks.isEmpty()) {
        message = tr("Modules without connection relationships!");
        return -1;
    }
    // The files' registers go to the blocks' card.
    if (const QString refusal = blocksRefusal(); !refusal.isEmpty()) {
        message = refusal;
        return -1;
    }
    QString folder = correctDataFolder();
    if (!useDefaultFolder) {
        // The folder is chosen for the cabinets of the wall shown now.
        const CardHandle card = CardHandle::of(blocksCard());
        folder = chooseFolder();
        if (folder.isEmpty())
            return 0;
        // The wall the folder is for is no longer the one in use: its card went or another came
        // into use (whose pages now show their own work), or its cabinets were read anew.
        if (m_blocks.isEmpty() || blocksCard() != card.id() || !card.isCurrent()) {
            message = otherWallRefusal(card);
            return -1;
        }
        // Or another card came into use, its wiring not read.
        if (const QString refusal = blocksRefusal(); !refusal.isEmpty()) {
            message = refusal;
            return -1;
        }
        // The import's simulation empties the work folder: the user's other files there would go.
        if (isInCorrectDataFolder(folder)) {
            message = correctDataFolderRefusal();
            return -1;
        }
    }
    if (!QDir(folder).exists()) {
        message = tr("%1 is no exists.").arg(folder);
        return 0;
    }
    const QFileInfoList files = listFolder(folder);
    // The table names the cabinets of the card whose wiring built them, whatever cards are in use
    // besides.
    if (sendCard().cardClass() != kNamedCabinetsCardClass)
        return importNumberedFiles(message, files, true);

    QFile table(m_namingRulesPath);
    if (!table.open(QIODevice::ReadOnly)) {
        qWarning() << "CoefNamingRules.csv open error";
        return -1;
    }
    // Read whole: QString::fromUtf8() of a QByteArray ends at its first zero byte.
    const QByteArray text = table.readAll();
    const QMap<QString, int> rules = correctNamingRules(QString::fromUtf8(text.constData(), text.size()));
    QMap<int, QString> mapped;
    QStringList refused;
    for (const QFileInfo &file : files) {
        const auto number = rules.constFind(file.baseName());
        if (number != rules.constEnd())
            mapFile(mapped, *number, file, refused);
        else
            refused.append(tr("%1: its name is not in the naming rules").arg(file.fileName()));
    }
    if (mapped.isEmpty()) {
        message = tr("No calibration files that meet the specifications!");
        return 0;
    }
    const int loaded = loadMappedFiles(mapped, false, refused);
    if (loaded < files.size())
        message = importFailureMessage(files.size(), files.size() - loaded, refused);
    return loaded;
}

int CorrectDataHelperManger::exportCorrectData(QString &message, bool useDefaultFolder)
{
    ensureNumbers();
    if (m_blocks.isEmpty()) {
        message = tr("No calibration files that meet the specifications!");
        return -1;
    }
    // The work folder's files make the screen of the card in use (a whole-screen file, the
    // simulation): blocks of another card's wall are not written there. A folder the user picks
    // takes the document's own data, whichever card is in use: a file, nothing for a card.
    if (useDefaultFolder) {
        if (const QString refusal = blocksRefusal(); !refusal.isEmpty()) {
            message = refusal;
            return -1;
        }
    }
    const QString fallback = correctDataFolder();
    clearFolderFiles(fallback);
    QString target = fallback;
    if (!useDefaultFolder) {
        const quint64 takenBefore = m_blocksTaken;
        target = chooseFolder();
        if (target.isEmpty())
            return 0;
        // The folder dialog kept the event loop running: blocks taken away meanwhile (another
        // wiring read) took the data asked about with them, and other blocks are not what the user
        // chose to export.
        if (m_blocksTaken != takenBefore) {
            message = tr("The calibration data went with their wiring while the folder was chosen: nothing was "
                         "exported.");
            return -1;
        }
        // The next import, export or simulation would delete what went there.
        if (isInCorrectDataFolder(target)) {
            message = correctDataFolderRefusal();
            return -1;
        }
    } else {
        QDir().mkpath(target);
    }

    int total = 0;
    int written = 0;
    // Names written in this run: blocks loaded from files of one name (from different folders)
    // must not write over each other, so the later one fails and stays not exported.
    QMap<QString, quint16> taken;
    QStringList refused;
    // Blocks written whose file does not hold all of their data: they stay not exported.
    QStringList partial;
    // A folder the user picks also keeps seam values folded into data whose files went since
    // (a board's file reset): work no other road can save, which the one count asks about.
    const auto exported = [useDefaultFolder](const PortBlock &block) {
        return block.helper && (block.helper->hasCorrectData() || (!useDefaultFolder && block.helper->holdsUnexportedWork()));
    };
    const auto ownName = [](const PortBlock &block) {
        const QString path = block.helper->convertFilePath();
        return path.mid(qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/'))) + 1);
    };
    // In a folder the user picks, the names of the blocks' own files: a block with none does not
    // take one of them by its number, or it would write another cabinet's data over the file that
    // cabinet came from.
    QMap<QString, quint16> owned;
    for (const PortBlock &block : qAsConst(m_blocks)) {
        if (useDefaultFolder || !exported(block))
            continue;
        if (const QString own = ownName(block); !own.isEmpty() && !owned.contains(block.helper->exportName(own)))
            owned.insert(block.helper->exportName(own), block.index);
    }
    for (const PortBlock &block : qAsConst(m_blocks)) {
        if (!exported(block))
            continue;
        ++total;
        // The work folder's files make the screen in the order of their numbers: each goes under
        // its block's number, whatever file its data came from. Data no cabinet file gave (board
        // files only) go under the number too, as a folder import reads them back.
        const QString own = ownName(block);
        const QString name =
            block.helper->exportName(useDefaultFolder || own.isEmpty() ? QStringLiteral("%1.bin").arg(block.index) : own);
        // Written already in this run, or (for a name by number) another cabinet's own file.
        const QMap<QString, quint16> &holders = taken.contains(name) || !own.isEmpty() ? taken : owned;
        if (holders.contains(name)) {
            qWarning() << "exportCorrectData: block" << block.index << "would overwrite" << name;
            refused.append(tr("Cabinet %1: %2 is already written for cabinet %3")
                               .arg(block.index)
                               .arg(name)
                               .arg(holders.value(name)));
            continue;
        }
        taken.insert(name, block.index);
        QString error;
        if (!block.helper->exportTo(target + QLatin1Char('/') + name, &error)) {
            const QString notWritten = tr("Cabinet %1: %2 could not be written").arg(block.index).arg(name);
            refused.append(error.isEmpty() ? notWritten : notWritten + QStringLiteral(" (%1)").arg(error));
            continue;
        }
        ++written;
        // The work folder is emptied by the next import, export or simulation: data written
        // there is not kept.
        if (useDefaultFolder)
            continue;
        const QString shortfall = block.helper->exportShortfall(name);
        if (shortfall.isEmpty())
            block.helper->markExported();
        else
            partial.append(tr("Cabinet %1: %2: %3").arg(block.index).arg(name, shortfall));
    }
    if (total == 0) {
        message = noDataText();
        return 0;
    }
    if (written < total) {
        message = tr("A total of %1 files were exported, but %2 failed.").arg(total).arg(total - written);
        for (const QString &cabinet : qAsConst(refused))
            message += QLatin1Char('\n') + cabinet;
    }
    for (const QString &cabinet : qAsConst(partial))
        message += (message.isEmpty() ? QString() : QStringLiteral("\n")) + cabinet;
    return written;
}

bool CorrectDataHelperManger::markCorrectDataExported(int layers)
{
    bool all = true;
    for (const PortBlock &block : qAsConst(m_blocks)) {
        if (!block.helper || !block.helper->hasCorrectData())
            continue;
        if (block.helper->dataLayers() <= layers)
            block.helper->markExported();
        else
            all = false;
    }
    return all;
}

void CorrectDataHelperManger::clearFolderFiles(const QString &path)
{
    QDir folder(path);
    if (!folder.exists()) {
        qDebug() << "Directory does not exist: " << path;
        return;
    }
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted))
        folder.remove(name);
    qDebug() << "Directory cleared: " << path;
}

} // namespace CorrectManger
