/*
 * Runs the correction-data manager against real folders on disk and checks what its calls return,
 * the message they fill in, the files left behind and the data held for each cabinet. Before each
 * test init() makes a new manager and an empty temporary folder; buildWall() then gives the
 * manager a 2 x 2 wall whose cabinets have the keys 1 to 4. Folder choices come from lambdas
 * passed to setFolderDialog(), so no dialog opens. The work folder, the dialog hook, the
 * application settings and the cut paths live outside the manager, so a test that changes them
 * depends on their being put back before the next.
 */
#include "ProjectClient/AppSettings.h"
#include "calibration/convert/CorrectType.h"
#include "calibration/manager/CorrectDataHelperManger.h"

#include "CorrectHelperTestKit.h"
#include "FileFaults.h"
#include "ManagerTestKit.h"
#include "VDLUIHelper.h"
#include "WholeFile.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace binkit;
using namespace managerkit;
using CorrectManger::CorrectDataHelperManger;

// Stands in for the calibration page: records the files the manager announces.
class FakeCorrectPage : public QObject
{
    Q_OBJECT
public slots:
    // Calls arrive through the event loop, so the list fills only once events are processed; tests
    // wait for it with QTRY_COMPARE.
    void AddCorrectFile(int moduleindex, QString filepath) { added.append({moduleindex, filepath}); }

public:
    // Cabinet number and file path of each announcement, in order of arrival. The one page object
    // serves every test, so init() has to clear it.
    QList<QPair<int, QString>> added;
};

namespace {

const QString kSizeMismatch = QStringLiteral("Reason for failure: File name or size mismatch!");

// The count, then each file refused with its reason, a line each.
QString importFailure(int total, int failed, const QStringList &refused)
{
    // The total counts accepted and refused files together. With a total of 3 and 1 failed the
    // text starts "2 files were imported, 1 were refused." A file that merely lost to another of
    // the same number is in neither count, though it still gets its line.
    return QStringLiteral("%1 files were imported, %2 were refused. %3").arg(total - failed).arg(failed).arg(kSizeMismatch)
           + QLatin1Char('\n') + refused.join(QLatin1Char('\n'));
}

// The work folder, without a trailing separator, so callers add the slash themselves.
QString correctDataFolder()
{
    return VDLUIHelper::appDocumentsPath() + QStringLiteral("/CorrectData");
}

// Sorted by name so that a whole listing can be compared with a fixed list. Subfolders are left
// out, and a folder that does not exist also gives an empty list.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

// Folders of coefficient files and the manager: import by the number in the file name or by the
// naming-rule table, export under the loaded names, and the default correction files, all through
// real files read back by the correction-data library.
class tst_CorrectManagerFiles : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase() once, and init() and cleanup() around every test function and
    // every data row.
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a slot ending in _data with its namesake by name, so the two must be renamed
    // together.
    void importsByNumber_data();
    void importsByNumber();
    void importRefusals();
    void namingRules_data();
    void namingRules();
    void rulesNeedTheirCard();
    void rulesTableErrors();
    void exportRoundTrip();
    void exportPictures();
    void exportRefusals();
    void exportNumberNameLeavesOwnFile();
    void exportSameNames();

    void defaultFileRecords();
    void defaultFilesEveryLayer();
    void defaultFilesImported();
    void defaultFileRefusals();

private:
    // The default card class 2 makes imports go by the numbers in file names; the naming-rule
    // tests pass 7 to have the table used.
    bool buildWall(int cardClass = 2, int cards = 1);
    // A library-written file of the given size in the work folder.
    QString blockFile(const QString &name, QSize size = QSize(64, 32), int layers = 1);

    std::unique_ptr<CorrectDataHelperManger> m_manager;
    std::unique_ptr<QTemporaryDir> m_dir;
    FakeCorrectPage m_page;
};

void tst_CorrectManagerFiles::initTestCase()
{
    QVERIFY(initServices());
}

void tst_CorrectManagerFiles::init()
{
    // The correction type is set outside the manager, so it is put in place before each manager is
    // created.
    setCurrentCorrectType(CorrectType_8P);
    m_manager = std::make_unique<CorrectDataHelperManger>();
    m_manager->setPage(&m_page);
    // Announcements still queued from the test before.
    QCoreApplication::sendPostedEvents(&m_page);
    // Clearing comes after the delivery above; the other way round, late calls from the previous
    // test would land in this test's list.
    m_page.added.clear();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Tests rely on the folder being absent: rulesTableErrors() expects the message for a missing
    // folder, and QFile::copy() fails when its target already exists.
    QDir(correctDataFolder()).removeRecursively();
}

void tst_CorrectManagerFiles::cleanup()
{
    // The hook is static and the lambdas capture locals of the test by reference. Left in place,
    // it would refer to objects that are gone once the test has returned.
    CorrectDataHelperManger::setFolderDialog(nullptr);
    m_manager.reset();
}

// Lays out four cabinets of 64 x 32 pixels with boards of 32 x 16, hence the board files of that
// size in the export tests. A null connection ends the expression before the manager sees it, so
// callers need only check the result.
bool tst_CorrectManagerFiles::buildWall(int cardClass, int cards)
{
    VDLConnection *connection = loadWall(gridConnection(2, 2, QSize(64, 32)), QSize(32, 16), cardClass, cards);
    return connection && m_manager->initFromConnection(connection);
}

// Each layer gets the same coefficient type. A failed write returns an empty path, which callers
// can test or which makes a following QFile::copy() fail.
QString tst_CorrectManagerFiles::blockFile(const QString &name, QSize size, int layers)
{
    const QString path = m_dir->filePath(name);
    return writeHeadFile(path, size, std::vector<CorrectCoefType>(std::size_t(layers), CorrectCoefType(1))) ? path
                                                                                                          : QString();
}

void tst_CorrectManagerFiles::importsByNumber_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("loadedBlocks");
    QTest::addColumn<QString>("message");
    // A_1.bin sets the prefix "A" for the files after it, so B_3.bin is refused although cabinet 3
    // exists: 3 numbered files, 1 refused, 2 loaded.
    QTest::newRow("prefix of the first file") << QStringList{"A_1.bin", "A_2.bin", "B_3.bin"} << QList<int>{1, 2}
                                              << importFailure(3, 1, {"B_3.bin: its name does not begin with \"A\" like the files before it"});
    // The parts before the underscore differ, but numeric ones are not held to the common prefix.
    // The cabinet is the number after the underscore, so 7_2.bin goes to cabinet 2.
    QTest::newRow("numeric first parts always") << QStringList{"1_1.bin", "7_2.bin"} << QList<int>{1, 2} << QString();
    // Without an underscore the whole base name is the number. The expected list is ascending
    // because the test collects loaded cabinets from 1 to 4.
    QTest::newRow("bare numbers") << QStringList{"4.bin", "3.bin"} << QList<int>{3, 4} << QString();
    // One file is loaded and none refused, so the total is 1, yet the message is still given in
    // order to name the file that was left.
    QTest::newRow("later name of one number wins")
        << QStringList{"A_1.bin", "B_1.bin"} << QList<int>{1}
        << importFailure(1, 0, {"B_1.bin was taken for cabinet 1, A_1.bin of the same number was left"});
    // By name alone the picture would win here, since wall_3.png sorts after wall_3.bin. The kind
    // of file decides first, and the coefficient file is taken.
    QTest::newRow("a picture beside the cabinet's file")
        << QStringList{"wall_3.bin", "wall_3.png"} << QList<int>{3}
        << importFailure(1, 0, {"wall_3.bin was taken for cabinet 3, wall_3.png of the same number was left"});
    // Zero and negative numbers do not name a cabinet, and x.bin has no number, so no candidate
    // remains and the fixed message replaces the tally.
    QTest::newRow("nothing numbered") << QStringList{"x_0.bin", "x.bin", "y_-2.bin"} << QList<int>{}
                                      << QStringLiteral("No calibration files that meet the specifications!");
    // The 9 is read as a valid number, so the file counts in the total of 2; it is refused only
    // because the wall ends at cabinet 4.
    QTest::newRow("number without a block") << QStringList{"w_9.bin", "w_1.bin"} << QList<int>{1}
                                          << importFailure(2, 1, {"w_9.bin: the wiring has no cabinet 9"});
}

void tst_CorrectManagerFiles::importsByNumber()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, loadedBlocks);
    QFETCH(QString, message);
    QVERIFY(buildWall());
    for (const QString &name : names) {
        if (name.endsWith(QLatin1String(".png"))) {
            // The picture has the cabinet's own size, so a size mismatch cannot be the reason it
            // is left out.
            QImage picture(64, 32, QImage::Format_RGB32);
            picture.fill(QColor(100, 100, 100));
            QVERIFY(picture.save(m_dir->filePath(name)));
        } else {
            QVERIFY(!blockFile(name).isEmpty());
        }
    }
    QString said;
    // The return value counts cabinets loaded, not files found: two files of the same number give
    // 1.
    QCOMPARE(m_manager->importCorrectFiles(said, m_dir->path()), loadedBlocks.size());
    QCOMPARE(said, message);
    QList<int> loaded;
    for (quint16 n = 1; n <= 4; ++n) {
        if (m_manager->helperByKey(n)->isLoaded())
            loaded.append(n);
    }
    // A coefficient file of a number is taken over a picture of it.
    for (int n : qAsConst(loaded))
        QVERIFY(m_manager->helperByKey(quint16(n))->convertFilePath().endsWith(QLatin1String(".bin")));
    QCOMPARE(loaded, loadedBlocks);
    // Each load is announced to the page, queued, with the block number and the absolute path.
    QTRY_COMPARE(m_page.added.size(), loadedBlocks.size());
    // The announced path must be the very text the cabinet keeps, so the page can be matched to
    // the manager by comparing strings.
    for (const auto &added : qAsConst(m_page.added)) {
        QVERIFY(QFileInfo(added.second).isAbsolute());
        QCOMPARE(added.second, m_manager->helperByKey(quint16(added.first))->convertFilePath());
    }
}

// Separates the two results that load nothing: -1 when the import cannot start, as without a wall,
// and 0 when it ran but had nothing to load, as with a folder that is missing.
void tst_CorrectManagerFiles::importRefusals()
{
    QString said;
    QCOMPARE(m_manager->importCorrectFiles(said, m_dir->path()), -1);
    QCOMPARE(said, QStringLiteral("Modules without connection relationships!"));
    // The wall has to come after the first check, which needs a manager without connections.
    QVERIFY(buildWall());
    said.clear();
    const QString missing = m_dir->filePath(QStringLiteral("gone"));
    QCOMPARE(m_manager->importCorrectFiles(said, missing), 0);
    QCOMPARE(said, QStringLiteral("%1 is no exists.").arg(missing));

    // A file of the wrong size is refused by its block, which says why, and only lowers the count.
    QVERIFY(!blockFile(QStringLiteral("A_1.bin"), QSize(32, 32)).isEmpty());
    QVERIFY(!blockFile(QStringLiteral("A_2.bin")).isEmpty());
    QVERIFY(!blockFile(QStringLiteral("A_3.txt")).isEmpty());
    said.clear();
    // The total is 2, not 3: A_3.txt is passed over because of its extension and appears neither
    // in the count nor among the refusals.
    QCOMPARE(m_manager->importCorrectFiles(said, m_dir->path()), 1);
    QCOMPARE(said, importFailure(2, 1, {"Cabinet 1: A_1.bin holds 32 x 32 pixels, the cabinet is 64 x 32: it was not "
                                        "loaded."}));
    QVERIFY(!m_manager->helperByKey(1)->isLoaded());
    QVERIFY(m_manager->helperByKey(2)->isLoaded());
}

void tst_CorrectManagerFiles::namingRules_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QStringList>("expected");  // the file name each block loads, block 1 first
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("cards");  // sender cards in use, the first of which built the cabinets
    // Cells are numbered down each column before moving right: number = column x rows + row + 1,
    // counting from zero. In this table b is at column 1, row 0, so 1 x 2 + 0 + 1 = 3 and b.bin
    // goes to block 3.
    QTest::newRow("two rows, down the columns") << QByteArray("a,b\nc,d\n") << QStringList{"a", "c", "b", "d"} << QString() << 1;
    QTest::newRow("a second card connected") << QByteArray("a,b\nc,d\n") << QStringList{"a", "c", "b", "d"}
                                             << QString() << 2;
    // The last line counts as a row even without its line break; dropping it would leave one row
    // and number b as 2 instead of 3.
    QTest::newRow("last row without a line break") << QByteArray("a,b\nc,d") << QStringList{"a", "c", "b", "d"} << QString() << 1;
    // The empty line must not count as a third row. With three rows b would get the number 4 and
    // not 3.
    QTest::newRow("ended by an empty line") << QByteArray("a,b\r\nc,d\r\n\r\n") << QStringList{"a", "c", "b", "d"}
                                            << QString() << 1;
    // A spreadsheet saves a cleared row at the table's end as a line of empty cells.
    QTest::newRow("ended by a line of empty cells") << QByteArray("a,b\r\nc,d\r\n,\r\n\"\",\r\n")
                                                    << QStringList{"a", "c", "b", "d"} << QString() << 1;
    // Quotes around a cell and a stray carriage return before the comma are not part of the name,
    // so the first cell still matches a.bin.
    QTest::newRow("quotes and carriage returns") << QByteArray("\"a\"\r,\"b\"\r\n\"c\",d\r\n")
                                                 << QStringList{"a", "c", "b", "d"} << QString() << 1;
    // The name a stands in cells 1 and 2 and keeps 2, so block 1 gets nothing. No cell holds c, so
    // c.bin is refused: 4 files, 1 refused, 3 loaded.
    QTest::newRow("a name twice keeps its last cell") << QByteArray("a,b\na,d\n") << QStringList{"", "a", "b", "d"}
                                                      << importFailure(4, 1, {"c.bin: its name is not in the naming rules"}) << 1;
    // The text goes on past a zero byte.
    QTest::newRow("a zero byte in a cell of its own")
        << QByteArray("a,b,\0\nc,d,\n", 12) << QStringList{"a", "c", "b", "d"} << QString() << 1;
    // 46341 rows, the first of 46341 empty cells: its last cells would number past the integers.
    QTest::newRow("numbers beyond the integers name nothing")
        << QByteArray(46340, ',') + QByteArray(46340, '\n') + QByteArray("x\n") << QStringList{"", "", "", ""}
        << QStringLiteral("No calibration files that meet the specifications!") << 1;
}

void tst_CorrectManagerFiles::namingRules()
{
    QFETCH(QByteArray, table);
    QFETCH(QStringList, expected);
    QFETCH(QString, message);
    QFETCH(int, cards);
    // Card class 7 is what makes the import follow the table; rulesNeedTheirCard() shows class 2
    // ignoring it.
    QVERIFY(buildWall(7, cards));
    // The manager and its wall exist before the table is written, so the import has to read the
    // file at the time of the call.
    QVERIFY(writeBytes(m_manager->namingRulesPath(), table));
    QDir().mkpath(correctDataFolder());
    // All four files are there for every row, so a block without a file can only come from the
    // table. The copy also fails if blockFile() returned an empty path.
    for (const QString &name : QStringList{"a", "b", "c", "d"})
        QVERIFY(QFile::copy(blockFile(name + QStringLiteral(".bin")), correctDataFolder() + "/" + name + ".bin"));
    QString said;
    // With true the files come from the work folder and no dialog is asked; with false the folder
    // dialog supplies the source.
    const int loaded = m_manager->importCorrectFilesByRules(said, true);
    QCOMPARE(said, message);
    int wanted = 0;
    for (int n = 1; n <= 4; ++n) {
        const QString path = m_manager->helperByKey(quint16(n))->convertFilePath();
        const QString want = expected.at(n - 1);
        // An empty expected name means the block must have stayed without a file, not that the
        // check is skipped.
        if (want.isEmpty()) {
            QVERIFY2(path.isEmpty(), qPrintable(path));
            continue;
        }
        ++wanted;
        QCOMPARE(QFileInfo(path).fileName(), want + QStringLiteral(".bin"));
    }
    QCOMPARE(loaded, wanted);
    QTRY_COMPARE(m_page.added.size(), wanted);
}

void tst_CorrectManagerFiles::rulesNeedTheirCard()
{
    // Another card class: the numbers in the names, and the failure counts every file listed.
    QVERIFY(buildWall(2));
    // The table does name a, so a.bin would load if it were consulted; its refusal below for lack
    // of a number shows that it was not.
    QVERIFY(writeBytes(m_manager->namingRulesPath(), "a,b\nc,d\n"));
    for (const QString &name : QStringList{"a.bin", "B_2.bin", "B_3.bin"})
        QVERIFY(!blockFile(name).isEmpty());
    QString chosenStart;
    CorrectDataHelperManger::setFolderDialog([&](const QString &title, const QString &start) {
        chosenStart = start;
        return title == QStringLiteral("Open Full Screen Data Directory") ? m_dir->path() : QString();
    });
    // The dialog must open at the last used folder, and the folder picked must then replace it.
    appSettings().lastOpenPath = QStringLiteral("/start/here");
    QString said;
    QCOMPARE(m_manager->importCorrectFilesByRules(said, false), 2);
    QCOMPARE(said, importFailure(3, 1, {"a.bin: no cabinet number at the end of its name"}));
    QCOMPARE(chosenStart, QStringLiteral("/start/here"));
    QCOMPARE(appSettings().lastOpenPath, m_dir->path());
    // Reading the settings back from storage shows that the picked folder was saved and not just
    // changed in memory.
    loadAppSettings();
    QCOMPARE(appSettings().lastOpenPath, m_dir->path());

    // An empty path stands for a cancelled dialog: the result is 0 and no message is set, unlike
    // the refusals.
    CorrectDataHelperManger::setFolderDialog([](const QString &, const QString &) { return QString(); });
    said.clear();
    QCOMPARE(m_manager->importCorrectFilesByRules(said, false), 0);
    QVERIFY(said.isEmpty());

    // The work folder picked: the program empties it after an import, so it is refused as a source.
    QDir().mkpath(correctDataFolder());
    QVERIFY(QFile::copy(m_dir->filePath(QStringLiteral("B_2.bin")), correctDataFolder() + QStringLiteral("/B_2.bin")));
    QVERIFY(writeBytes(correctDataFolder() + QStringLiteral("/measurement-notes.txt"), "notes"));
    CorrectDataHelperManger::setFolderDialog([](const QString &, const QString &) { return correctDataFolder(); });
    // Cabinet 2 still holds B_2.bin from the import above. Without clearing and rebuilding, the
    // check that it is not loaded would fail whatever the refusal did.
    m_manager->clearHelpers();
    QVERIFY(buildWall(2));
    said.clear();
    QCOMPARE(m_manager->importCorrectFilesByRules(said, false), -1);
    QCOMPARE(said, CorrectDataHelperManger::correctDataFolderRefusal());
    QVERIFY(!m_manager->helperByKey(2)->isLoaded());
    // Both files must survive, the unrelated notes as well, since a refused import may not empty
    // the folder.
    QCOMPARE(filesIn(correctDataFolder()), (QStringList{"B_2.bin", "measurement-notes.txt"}));
}

void tst_CorrectManagerFiles::rulesTableErrors()
{
    QString said;
    QCOMPARE(m_manager->importCorrectFilesByRules(said, true), -1);
    QCOMPARE(said, QStringLiteral("Modules without connection relationships!"));
    QVERIFY(buildWall(7));
    said.clear();
    // The missing folder is reported with 0, and this check has to run before the folder is
    // created below.
    QCOMPARE(m_manager->importCorrectFilesByRules(said, true), 0);
    QCOMPARE(said, QStringLiteral("%1 is no exists.").arg(correctDataFolder()));

    QDir().mkpath(correctDataFolder());
    QVERIFY(QFile::copy(blockFile(QStringLiteral("a.bin")), correctDataFolder() + QStringLiteral("/a.bin")));
    // An empty table names nothing.
    QVERIFY(writeBytes(m_manager->namingRulesPath(), QByteArray()));
    said.clear();
    QCOMPARE(m_manager->importCorrectFilesByRules(said, true), 0);
    QCOMPARE(said, QStringLiteral("No calibration files that meet the specifications!"));
    // A table that cannot be opened.
    QVERIFY(QFile::remove(m_manager->namingRulesPath()));
    said.clear();
    // Unlike the empty table, which gives 0 and a message, a table that cannot be opened gives -1
    // and leaves the message empty.
    QCOMPARE(m_manager->importCorrectFilesByRules(said, true), -1);
    QVERIFY(said.isEmpty());
    // A new manager creates the table again, empty.
    CorrectDataHelperManger again;
    QVERIFY(QFile::exists(again.namingRulesPath()));
    QCOMPARE(QFileInfo(again.namingRulesPath()).size(), 0);
}

void tst_CorrectManagerFiles::exportRoundTrip()
{
    QVERIFY(buildWall());
    for (int n = 1; n <= 4; ++n)
        QVERIFY(m_manager->helperByKey(quint16(n))->setConvertFilePath(blockFile(QStringLiteral("W_%1.bin").arg(n))));
    QDir().mkpath(correctDataFolder());
    // A leftover with another extension shows that the export empties the folder rather than only
    // overwriting the numbered files.
    QVERIFY(writeBytes(correctDataFolder() + QStringLiteral("/stale.txt"), "old"));
    QString said;
    QCOMPARE(m_manager->exportCorrectData(said, true), 4);
    QVERIFY(said.isEmpty());
    // The work folder is read back as one screen by file number: each block under its number.
    QCOMPARE(filesIn(correctDataFolder()), (QStringList{"1.bin", "2.bin", "3.bin", "4.bin"}));
    // What the library reads from the written files is each block's data.
    for (int n = 1; n <= 4; ++n) {
        const ReadBack back = readBack(correctDataFolder() + QStringLiteral("/%1.bin").arg(n));
        QVERIFY(back.ok);
        QCOMPARE(back.layers.size(), 1);
        QCOMPARE(back.layers.first(), m_manager->helperByKey(quint16(n))->workingData());
    }
    // And they load back into a fresh wall, block by block.
    CorrectDataHelperManger fresh;
    QVERIFY(fresh.initFromConnection(DAPI::GetConnection()));
    QCOMPARE(fresh.importCorrectFiles(said, correctDataFolder()), 4);
    for (quint16 n = 1; n <= 4; ++n)
        QCOMPARE(fresh.helperByKey(n)->workingData(), m_manager->helperByKey(n)->workingData());

    // Into a folder the user picks; the default folder is emptied all the same.
    QTemporaryDir chosen;
    // From here the export goes to the picked folder, where files keep their loaded names, W_1.bin
    // and so on, instead of the bare numbers of the work folder.
    CorrectDataHelperManger::setFolderDialog([&](const QString &, const QString &) { return chosen.path(); });
    QCOMPARE(m_manager->exportCorrectData(said, false), 4);
    QCOMPARE(filesIn(chosen.path()), (QStringList{"W_1.bin", "W_2.bin", "W_3.bin", "W_4.bin"}));
    QVERIFY(filesIn(correctDataFolder()).isEmpty());

    // One cabinet's file cut part way: the others are written, it keeps its earlier file and is named.
    const QString cut = chosen.filePath(QStringLiteral("W_2.bin"));
    const QByteArray earlier("earlier W_2");
    QVERIFY(writeBytes(cut, earlier));
    said.clear();
    WholeFile::setCutPaths({cut});
    // The result is stored and the cut lifted before any check, because a failing QCOMPARE returns
    // at once and would leave the cut active for later tests.
    const int written = m_manager->exportCorrectData(said, false);
    WholeFile::setCutPaths({});
    QCOMPARE(written, 3);
    QCOMPARE(said, QStringLiteral("A total of 4 files were exported, but 1 failed.\nCabinet 2: W_2.bin could not be "
                                  "written (Export failed: the correction data could not be written.)"));
    QCOMPARE(FileFaults::fileBytes(cut), earlier);
    // The folder holds the four names and nothing else, so the interrupted write left no partial
    // file beside the earlier one.
    QCOMPARE(FileFaults::entries(chosen.path()), (QStringList{"W_1.bin", "W_2.bin", "W_3.bin", "W_4.bin"}));
}

void tst_CorrectManagerFiles::exportPictures()
{
    QVERIFY(buildWall());
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(QColor(200, 100, 50));
    QVERIFY(picture.save(m_dir->filePath(QStringLiteral("P_2.png"))));
    QString said;
    // The picture's name carries the number like a coefficient file's, and with no such file for
    // cabinet 2 the picture itself is loaded.
    QCOMPARE(m_manager->importCorrectFiles(said, m_dir->path()), 1);
    QTemporaryDir chosen;
    CorrectDataHelperManger::setFolderDialog([&](const QString &, const QString &) { return chosen.path(); });
    // In a picked folder the data goes out as a picture under its loaded name, P_2.png; only the
    // size is compared here.
    QCOMPARE(m_manager->exportCorrectData(said, false), 1);
    QImage written(chosen.filePath(QStringLiteral("P_2.png")));
    QCOMPARE(written.size(), QSize(64, 32));
    // The work folder, read back as a screen of coefficient files, gets the block's records.
    QCOMPARE(m_manager->exportCorrectData(said, true), 1);
    const ReadBack back = readBack(correctDataFolder() + QStringLiteral("/2.bin"));
    QVERIFY(back.ok);
    QCOMPARE(back.layers.value(0), m_manager->helperByKey(2)->workingData());
}

void tst_CorrectManagerFiles::exportRefusals()
{
    QString said;
    QCOMPARE(m_manager->exportCorrectData(said, true), -1);
    QCOMPARE(said, QStringLiteral("No calibration files that meet the specifications!"));
    QVERIFY(buildWall());
    QDir().mkpath(correctDataFolder());
    QVERIFY(writeBytes(correctDataFolder() + QStringLiteral("/stale.bin"), "old"));
    said.clear();
    // Nothing is loaded, so the result is 0, and yet the stale file is removed: the folder is
    // emptied before the export finds that it has no data.
    QCOMPARE(m_manager->exportCorrectData(said, true), 0);
    QCOMPARE(said, QStringLiteral("The correction data is empty. Please import and try again."));
    QVERIFY(filesIn(correctDataFolder()).isEmpty());

    // Cancelled: the default folder is already empty, the message stays.
    QVERIFY(m_manager->helperByKey(1)->setConvertFilePath(blockFile(QStringLiteral("C_1.bin"))));
    QVERIFY(writeBytes(correctDataFolder() + QStringLiteral("/stale.bin"), "old"));
    CorrectDataHelperManger::setFolderDialog([](const QString &, const QString &) { return QString(); });
    said = QStringLiteral("before");
    QCOMPARE(m_manager->exportCorrectData(said, false), 0);
    QCOMPARE(said, QStringLiteral("before"));
    QVERIFY(filesIn(correctDataFolder()).isEmpty());

    // A block whose data came from board files alone has no file name of its own: in a folder the
    // user picks, as in the work folder, it goes under its number.
    CorrectDataHelper *boards = m_manager->helperByKey(2);
    // The first board is made current before its file is loaded. The file is 32 x 16, the size of
    // one board, not of the cabinet.
    boards->setCurrentModule(boards->boards().firstKey());
    ModuleCorrectInfo entry = boards->boards().first();
    QVERIFY(boards->loadBoardFile(entry, blockFile(QStringLiteral("board.bin"), QSize(32, 16)), -1));
    QTemporaryDir chosen;
    CorrectDataHelperManger::setFolderDialog([&](const QString &, const QString &) { return chosen.path(); });
    said.clear();
    QCOMPARE(m_manager->exportCorrectData(said, false), 2);
    QVERIFY2(said.isEmpty(), qPrintable(said));
    // Cabinet 1 keeps its loaded name C_1.bin, while cabinet 2 falls back to 2.bin.
    QCOMPARE(filesIn(chosen.path()), (QStringList{"2.bin", "C_1.bin"}));
    said.clear();
    QCOMPARE(m_manager->exportCorrectData(said, true), 2);
    QVERIFY(said.isEmpty());
    QCOMPARE(filesIn(correctDataFolder()), (QStringList{"1.bin", "2.bin"}));
}

void tst_CorrectManagerFiles::exportNumberNameLeavesOwnFile()
{
    QVERIFY(buildWall());
    // Block 2 was loaded from the user's 1.bin; block 1 holds data of board files alone. An export
    // into the folder of 1.bin writes block 2's data there: block 1, which has no file of its own,
    // does not take that name and write another cabinet's data over the user's file.
    QTemporaryDir chosen;
    const QString own = chosen.filePath(QStringLiteral("1.bin"));
    QVERIFY(writeHeadFile(own, QSize(64, 32), {CorrectCoefType(1)}));
    QVERIFY(m_manager->helperByKey(2)->setConvertFilePath(own));
    CorrectDataHelper *boards = m_manager->helperByKey(1);
    boards->setCurrentModule(boards->boards().firstKey());
    ModuleCorrectInfo entry = boards->boards().first();
    QVERIFY(boards->loadBoardFile(entry, blockFile(QStringLiteral("board.bin"), QSize(32, 16)), -1));
    CorrectDataHelperManger::setFolderDialog([&](const QString &, const QString &) { return chosen.path(); });
    QString said;
    // Cabinet 1 comes first by number, but a loaded name goes before a fallback name, so 1.bin
    // belongs to cabinet 2. One of the two files is written and the other is reported.
    QCOMPARE(m_manager->exportCorrectData(said, false), 1);
    QCOMPARE(said, QStringLiteral("A total of 2 files were exported, but 1 failed.\nCabinet 1: 1.bin is already "
                                  "written for cabinet 2"));
    QCOMPARE(filesIn(chosen.path()), QStringList{"1.bin"});
    const ReadBack back = readBack(own);
    QVERIFY(back.ok);
    QCOMPARE(back.layers.first(), m_manager->helperByKey(2)->workingData());
    // A written cabinet no longer counts as unexported; exportSameNames() checks the opposite for
    // one that was refused.
    QVERIFY(!m_manager->helperByKey(2)->isUnexported());
}

void tst_CorrectManagerFiles::exportSameNames()
{
    QVERIFY(buildWall());
    // Blocks 1 and 3 loaded from files of one name in two folders, then adjusted apart.
    QTemporaryDir first, second;
    // The list is deliberately out of key order, 1, 3, 2, so that the order of loading and the
    // order of keys can be told apart.
    const QList<QPair<quint16, QString>> loads{{1, first.filePath(QStringLiteral("start.bin"))},
                                               {3, second.filePath(QStringLiteral("start.bin"))},
                                               {2, first.filePath(QStringLiteral("other.bin"))}};
    for (const auto &load : loads) {
        QVERIFY(writeHeadFile(load.second, QSize(64, 32), {CorrectCoefType(1)}));
        CorrectDataHelper *helper = m_manager->helperByKey(load.first);
        QVERIFY(helper->setConvertFilePath(load.second));
        ModuleCorrectInfo board = helper->boards().first();
        // Gives each cabinet its own rate, 0.6 for 1, 0.7 for 2 and 0.8 for 3. With equal data the
        // read-back below could not show whose file was written.
        board.rates[4] = 0.5 + 0.1 * load.first;
        helper->setModuleInfo(board.number, board, true);
    }
    QTemporaryDir chosen;
    CorrectDataHelperManger::setFolderDialog([&](const QString &, const QString &) { return chosen.path(); });
    QString said;
    // One file per name: the first block in key order keeps it, the second is not written over it.
    QCOMPARE(m_manager->exportCorrectData(said, false), 2);
    QCOMPARE(said, QStringLiteral("A total of 3 files were exported, but 1 failed.\nCabinet 3: start.bin is already "
                                  "written for cabinet 1"));
    QCOMPARE(filesIn(chosen.path()), (QStringList{"other.bin", "start.bin"}));
    const ReadBack back = readBack(chosen.filePath(QStringLiteral("start.bin")));
    QVERIFY(back.ok);
    QCOMPARE(back.layers.first(), m_manager->helperByKey(1)->workingData());
    QVERIFY(!m_manager->helperByKey(1)->isUnexported());
    QVERIFY(!m_manager->helperByKey(2)->isUnexported());
    // The refused cabinet stays marked as unexported, which keeps the manager reporting unsaved
    // data although two files were written.
    QVERIFY(m_manager->helperByKey(3)->isUnexported());
    QVERIFY(m_manager->hasUnsavedCorrectData());
}

void tst_CorrectManagerFiles::defaultFileRecords()
{
    // Two values unlike the defaults, so that both can be recognised at their places in the matrix
    // below.
    appSettings().defaultRr = 1000;
    appSettings().defaultBg = 7;
    saveAppSettings();
    appSettings().defaultRr = 1;  // the file holds the truth
    // The arguments are the size, the number of files and the number of layers. A width of 301
    // makes x reach 300, which needs both bytes of the coordinate.
    QCOMPARE(m_manager->writeDefaultCorrectFiles(QSize(301, 2), 2, 1), 0);
    // This path already ends in a separator, unlike that of correctDataFolder(), so file names are
    // appended directly.
    const QString folder = CorrectDataHelperManger::defaultCorrectDataFolder();
    QCOMPARE(filesIn(folder), (QStringList{"1.bin", "2.bin"}));
    const ReadBack back = readBack(folder + QStringLiteral("2.bin"));
    QVERIFY(back.ok);
    QCOMPARE(back.rect, CorrectRect(0, 0, 301, 2));
    QCOMPARE(back.types, std::vector<CorrectCoefType>{CorrectCoefType(1)});
    QCOMPARE(back.encrypted, 1);
    const QByteArray layer = back.layers.first();
    QCOMPARE(layer.size(), 301 * 2 * kRecord);
    QCOMPARE(layer.left(4), QByteArray("\x00\x00\x00\x00", 4));
    // The second record is x = 1 on row 0, so only the low byte of x is set.
    QCOMPARE(layer.mid(kRecord, 4), QByteArray("\x00\x00\x00\x01", 4));
    // x = 300 on row 1: y high, x high, y low, x low.
    QCOMPARE(layer.mid((301 + 300) * kRecord, 4), QByteArray("\x00\x01\x01\x2c", 4));
    // Entry 0 is the saved defaultRr and entry 7 the saved defaultBg; the other seven keep the
    // default values.
    const quint16 matrix[9] = {1000, 10, 10, 10, 52428, 10, 10, 7, 52428};
    // Records 0, 300 and 601 are the first, the last of row 0 and the last of all: 301 x 2 gives
    // 602 records.
    for (int i : {0, 300, 601}) {
        for (int e = 0; e < 9; ++e)
            QCOMPARE(entry(layer, i, e), matrix[e]);
    }
    // Puts the defaults back in memory and in the saved settings; defaultFilesImported() runs
    // later and expects 52428 and 10 from them.
    appSettings() = AppSettings();
    saveAppSettings();
}

void tst_CorrectManagerFiles::defaultFilesEveryLayer()
{
    const QString folder = CorrectDataHelperManger::defaultCorrectDataFolder();
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeBytes(folder + QStringLiteral("9.bin"), "stale"));
    // Emptying the folder may remove files only, so this subfolder has to outlast the call while
    // 9.bin goes.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("keep")));
    QCOMPARE(m_manager->writeDefaultCorrectFiles(QSize(4, 2), 1, 5), 0);
    QCOMPARE(filesIn(folder), QStringList{"1.bin"});
    QVERIFY(QDir(folder + QStringLiteral("keep")).exists());
    const ReadBack back = readBack(folder + QStringLiteral("1.bin"));
    QVERIFY(back.ok);
    QCOMPARE(back.types, std::vector<CorrectCoefType>(5, CorrectCoefType(1)));
    // All five layers must be identical, as one set of default coefficients fills each of them.
    for (const QByteArray &layer : back.layers)
        QCOMPARE(layer, back.layers.first());

    // Count 0: the folder is emptied and nothing written.
    QCOMPARE(m_manager->writeDefaultCorrectFiles(QSize(4, 2), 0, 1), 0);
    QVERIFY(filesIn(folder).isEmpty());
}

void tst_CorrectManagerFiles::defaultFilesImported()
{
    QVERIFY(buildWall());
    QCOMPARE(m_manager->writeDefaultCorrectFiles(QSize(64, 32), 4, 1), 0);
    QString said;
    // The default files are named 1.bin to 4.bin, which the import reads as bare cabinet numbers,
    // so they fit the wall without renaming.
    QCOMPARE(m_manager->importCorrectFiles(said, CorrectDataHelperManger::defaultCorrectDataFolder()), 4);
    QVERIFY(said.isEmpty());
    for (quint16 n = 1; n <= 4; ++n) {
        const QByteArray data = m_manager->helperByKey(n)->workingData();
        QCOMPARE(data.size(), 64 * 32 * kRecord);
        // Looks at the last pixel, record 64 x 32 - 1 = 2047, so a file filled only part way would
        // be noticed.
        QCOMPARE(entry(data, 64 * 32 - 1, 0), quint16(52428));
        QCOMPARE(entry(data, 64 * 32 - 1, 1), quint16(10));
    }
    QVERIFY(m_manager->hasLoadedCorrectData());
}

void tst_CorrectManagerFiles::defaultFileRefusals()
{
    const QString folder = CorrectDataHelperManger::defaultCorrectDataFolder();
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeBytes(folder + QStringLiteral("1.bin"), "kept"));
    // A width of zero or a negative height is refused before the folder is emptied, so the earlier
    // 1.bin survives. A count of 0, by contrast, is valid and does empty it.
    QCOMPARE(m_manager->writeDefaultCorrectFiles(QSize(0, 4), 3, 1), -1);
    QCOMPARE(m_manager->writeDefaultCorrectFiles(QSize(4, -1), 3, 1), -1);
    QCOMPARE(fileBytes(folder + QStringLiteral("1.bin")), QByteArray("kept"));
}

// The classes with Q_OBJECT are defined in this source file, so the generated moc code has to be
// included after them.
QTEST_MAIN(tst_CorrectManagerFiles)
#include "tst_correctmanagerfiles.moc"
