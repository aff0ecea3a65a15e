#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QSet>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QUuid>

#include <functional>
#include <optional>

namespace CorrectManger {

// The calibration work of each sender card that neither a file nor the card holds (data adjusted
// and not exported, also of walls put aside), kept in one work file per card in the program's data
// folder, so that a crash or a restart loses none of it. A file is written whole after the card's
// work changed and read when that card's wiring is first read; a damaged one is moved aside and
// said, never read as work.
class WorkFiles
{
    Q_DECLARE_TR_FUNCTIONS(CorrectManger::WorkFiles)
public:
    // One cabinet of a wall as its wiring placed it, with its work (CorrectDataHelper::unexportedWork).
    struct Block
    {
        QRectF rect;
        qint32 port = 0;
        qint32 moduleIndex = 0;
        // Kept in 16 bits, as many boards as a wall numbers.
        quint16 boardCount = 0;
        QSize boardSize;
        QByteArray work;  // empty for a cabinet without work
    };
    // The cabinets of one wall of the card.
    struct Wall
    {
        QSize cabinetSize;
        qint32 rows = 0;
        qint32 columns = 0;
        QSize builtBoardSize;
        QMap<quint8, QSize> boardSizes;
        QList<Block> blocks;
    };
    using Walls = QList<Wall>;
    // All of a card's work in its file: its walls, and the seam values set on the gap page in gap
    // mode and not exported, as the card's document gives them (empty for none).
    struct Work
    {
        Walls walls;
        QByteArray gapSeams;
    };
    // The work of a card as it is now.
    using Collect = std::function<Work(const QUuid &card)>;

    explicit WorkFiles(Collect collect);
    ~WorkFiles();
    WorkFiles(const WorkFiles &) = delete;
    WorkFiles &operator=(const WorkFiles &) = delete;

    // The folder of the work files of the managers made from now on; none (the default) keeps no files.
    static void setFolder(const QString &folder);
    static QString folder();
    // The card's name for the user (its id when it has none), also once it went.
    static QString cardName(const QUuid &card);
    // The file of a card (its library id) is named by its item uuid; none for a card without one.
    QString pathOf(const QUuid &card) const;
    // Beside it, the file that holds the card's data while its document is not shown
    // (CorrectDataHelperManger::letDataGo); none for a card without an item uuid.
    QString heldPathOf(const QUuid &card) const;
    // Removes from the folder what earlier runs left and nothing reads: files of data held while a
    // document was not shown that no manager of this run holds (`heldNow`), and temporary files of
    // writes a crash or a kill cut short. Files moved aside as damaged stay.
    void removeLeftovers(const QSet<QString> &heldNow) const;

    // Files are kept: a folder is set and the manager's end has not stopped them.
    bool keepsFiles() const { return !m_folder.isEmpty() && !m_stopped; }
    // The card's file holds its work as it is now: nothing is due, and the last write of it did
    // not fail (flush first).
    bool holdsCurrentWork(const QUuid &card) const { return !m_touched.contains(card) && !m_unkept.contains(card); }
    // The walls of the card's work file read again, also when take gave them before; none without
    // a file. A damaged file is moved aside and said, as take does.
    Walls reread(const QUuid &card);

    // The card's work changed: its file is written once the event loop runs again.
    void touch(const QUuid &card);
    // Writes the files of the cards touched now.
    void flush();
    // Touches are ignored from now on (the manager's own end drops nothing of the files).
    void stop();
    // The work of the card's work file, the first time the card is asked for; afterwards, and
    // without a file, none. A damaged file is moved aside and said.
    Work take(const QUuid &card);
    // The card known as `before` is now reached under the library id `after`, its work with it: a
    // file read under `before` is not read again under `after` (its work is already held), and
    // what was due under `before` is written under `after`.
    void follow(const QUuid &before, const QUuid &after);
    // The card's file, whose walls take gave but which holds what no wall of a card has, is moved
    // aside and said as a damaged one is. False when it could not be moved: it is then never
    // written over (each write of the card's work tries to move it aside again first).
    bool setAside(const QUuid &card);

    // For the card of that item uuid.
    static QByteArray encode(const QUuid &itemUuid, const Work &work);
    // Nothing for bytes encode did not make for this card (files of the first format hold walls
    // only).
    static std::optional<Work> decode(const QByteArray &bytes, const QUuid &itemUuid);

private:
    void write(const QUuid &card);
    // The card's item uuid, null when the library gives none.
    QUuid keyOf(const QUuid &card) const;

    Collect m_collect;
    QString m_folder;
    QSet<QUuid> m_touched;
    QSet<QUuid> m_read;
    // Cards whose damaged file could not be moved aside: it may be the only copy of work someone
    // can still recover.
    QSet<QUuid> m_unmoved;
    // Cards whose last write did not keep their work.
    QSet<QUuid> m_unkept;
    mutable QHash<QUuid, QUuid> m_keys;
    QTimer m_timer;
    bool m_stopped = false;
};

} // namespace CorrectManger
