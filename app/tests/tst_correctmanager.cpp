#include "calibration/convert/CorrectType.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/manager/WorkFiles.h"
#include "calibration/shared/CardMark.h"
#include "device/CardHandle.h"
#include "shell/ProgressMessageWnd.h"

#include "CorrectHelperTestKit.h"
#include "LogCapture.h"
#include "ManagerTestKit.h"

#include <WholeFile.h>

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDataStream>
#include <QApplication>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace binkit;
using namespace managerkit;
using CorrectManger::CorrectDataHelperManger;
using CorrectManger::PortBlock;

namespace {

// Answers each modal question "Discard" while `timer` runs.
void discardEachQuestion(QTimer &timer)
{
    QObject::connect(&timer, &QTimer::timeout, &timer, [] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *discard = modal ? modal->findChild<QAbstractButton *>(QStringLiteral("btnCancel")) : nullptr)
            discard->click();
    });
    timer.start(0);
}

QJsonObject module(int index, QRect rect)
{
    return QJsonObject{{QStringLiteral("index"), index},
                       {QStringLiteral("rect"), QJsonArray{rect.x(), rect.y(), rect.width(), rect.height()}}};
}

QJsonObject port(int byte, QRect rect, const QJsonArray &modules)
{
    return QJsonObject{{QStringLiteral("portByte"), byte},
                       {QStringLiteral("rect"), QJsonArray{rect.x(), rect.y(), rect.width(), rect.height()}},
                       {QStringLiteral("modules"), modules}};
}

QJsonObject connectionOf(const QJsonArray &ports, QSize cabinet)
{
    return QJsonObject{{QStringLiteral("row"), 1},
                       {QStringLiteral("col"), 1},
                       {QStringLiteral("moduleWidth"), cabinet.width()},
                       {QStringLiteral("moduleHeight"), cabinet.height()},
                       {QStringLiteral("ports"), ports}};
}

QList<QRectF> lineKeys(const CorrectManger::SeamLines &lines)
{
    return lines.keys();
}

// Nothing in the folder can be renamed, removed or created while it is immutable (for root too);
// false where the file system or the user cannot set that.
bool setImmutable(const QString &folder, bool on)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool set = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (set) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        set = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return set;
}

} // namespace

// The calibration manager built from connections read from the simulated wall: blocks, boards,
// their numbers and lookups, the load state of the wall, and the seam maps of the gap page.
class tst_CorrectManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void buildsBlocksAndBoards();
    void placementByPort();
    void subPortsOfOnePort();
    void sharedCabinetKeepsFirstPort();
    void boardsOnlyFromIndexZero();
    void noBoardSize_data();
    void noBoardSize();
    void boardsBeyondAShortCount_data();
    void boardsBeyondAShortCount();
    void keptCutStaysKept_data();
    void keptCutStaysKept();
    void boardsCountedByOneRule();
    void refusesEmptyConnections();
    void rebuildsBoards();
    void boardsCutDuringBoardLoad_data();
    void boardsCutDuringBoardLoad();
    void exportedBoardSeamsAreNoLoss();
    void wiringReadKeepsBoardSeams();
    void sameLayoutKeepsData();
    void boardSizeOfNoneKeepsBoards_data();
    void boardSizeOfNoneKeepsBoards();
    void parkedWorkOfEachLayoutStays();
    void eachCardItsOwnDocument();
    void oneQuestionPerDrop_data();
    void oneQuestionPerDrop();
    void oneCountOfUnexportedWork();
    void workAskedAboutIsExported_data();
    void workAskedAboutIsExported();
    void workFilesOutliveTheManager_data();
    void workFilesOutliveTheManager();
    void workFileFollowsTheCardToANewId();
    void gapModeSeamsAreWork_data();
    void gapModeSeamsAreWork();
    void dataOfADocumentNotShown_data();
    void dataOfADocumentNotShown();
    void documentsNotShownLetTheirDataGo();
    void heldFileKeptWhileUnchanged_data();
    void heldFileKeptWhileUnchanged();
    void leftoversOfAnEarlierRun();
    void noCardWorkStaysApart();
    void loadState();
    void layerAndRegisters();

    void seamLinesOfEveryEdge();
    void gapLineRects_data();
    void gapLineRects();
    void setAndCollectValues();
    void mergeRestartsFromFirstApplication();
    void rateEditBetweenSeamMerges();
    void boardFileBetweenSeamMerges();
    void rateEditOnAnotherLayer();
    void boardMergeRestoresPerCabinet();
    void boardMergeKeepsCabinetSeams();
    void mergeOnCabinetOffItsSize();
    void loadAndClearSeams();
    void mergeWithAnotherCardInUse();
    void folderImportKeepsRefusedSeams();
    void linesPickHelpers();

private:
    // A 2 x 2 wall of 64 x 32 cabinets with 32 x 16 boards, built into m_manager; with cards > 1
    // every card drives a wall of that layout, and card 1 is the one in use.
    bool buildGrid(QSize board = QSize(32, 16), int cards = 1);
    // A library-written file for the block; loaded into its helper.
    bool loadBlock(CorrectDataHelper *helper, const QString &name, int layers = 1);
    // Cabinet 3 of the blocks shown, loaded from `name` and adjusted; empty when the load failed.
    QByteArray adjustBlock(const QString &name);
    // Cabinet 4's last board (16) loaded from a board file of its own, the cabinet's only data; the
    // file's path, empty when the load failed.
    QString loadLastBoard();
    // Block 1's line given the seam value 160 and every value set merged, as the gap page's Send does.
    void mergeCabinetSeam(const QRect &line);
    // The first cabinet's data loaded, a value folded into its boards' edges; the cabinet, or none.
    CorrectDataHelper *foldFirstBoardSeam(const QSize &board = QSize(32, 16));

    // A manager made now (as at a start with the work folder `folder` set), its card card 1, the
    // wall built as buildGrid(32 x 16 boards, two cards) builds it. The caller resets the folder.
    bool cardOneKeepingFiles(const QString &folder);
    // Two cards driving the 2 x 2 wall, card 1 in use, its document built with cabinet 3 loaded and
    // adjusted; null when a step failed.
    CorrectDataHelperManger *cardOneAdjusted();

    std::unique_ptr<CorrectDataHelperManger> m_manager;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_CorrectManager::initTestCase()
{
    QVERIFY(initServices());
}

void tst_CorrectManager::init()
{
    setCurrentCorrectType(CorrectType_8P);
    m_manager = std::make_unique<CorrectDataHelperManger>();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

bool tst_CorrectManager::buildGrid(QSize board, int cards)
{
    VDLConnection *connection = loadWall(gridConnection(2, 2, QSize(64, 32)), board, 2, cards);
    return connection && m_manager->initFromConnection(connection);
}

bool tst_CorrectManager::cardOneKeepingFiles(const QString &folder)
{
    CorrectManger::WorkFiles::setFolder(folder);
    m_manager = std::make_unique<CorrectDataHelperManger>();
    m_manager->setCard(TestWall::uuidOf(1));
    return buildGrid(QSize(32, 16), 2);
}

QString tst_CorrectManager::loadLastBoard()
{
    CorrectDataHelper *last = m_manager->helperByKey(4);
    const QString boardFile = m_dir->filePath(QStringLiteral("board.bin"));
    if (!last || !writeHeadFile(boardFile, QSize(32, 16), {CorrectCoefType(1)}))
        return QString();
    last->setCurrentModule(16);
    ModuleCorrectInfo entry = last->boards().value(16);
    return last->loadBoardFile(entry, boardFile, -1) ? boardFile : QString();
}

QByteArray tst_CorrectManager::adjustBlock(const QString &name)
{
    CorrectDataHelper *helper = m_manager->helperByKey(3);
    if (!loadBlock(helper, name))
        return QByteArray();
    ModuleCorrectInfo board = helper->boards().value(4);
    board.rates[0] = 0.5;
    helper->setModuleInfo(4, board, true);
    return helper->workingData();
}

bool tst_CorrectManager::loadBlock(CorrectDataHelper *helper, const QString &name, int layers)
{
    const QString path = m_dir->filePath(name);
    return helper
           && writeHeadFile(path, helper->convertRect().size(),
                            std::vector<CorrectCoefType>(std::size_t(layers), CorrectCoefType(1)))
           && helper->setConvertFilePath(path);
}

void tst_CorrectManager::mergeCabinetSeam(const QRect &line)
{
    m_manager->setGapBlockDataA(1, line, QByteArray("\xA0\xA0\xA0", 3));
    QMap<QRectF, QByteArray> values;
    m_manager->collectGapRectsA(values);
    m_manager->mergeGapBlocksA(values);
}

CorrectDataHelper *tst_CorrectManager::foldFirstBoardSeam(const QSize &board)
{
    CorrectDataHelper *first = m_manager->helperByKey(1);
    if (!loadBlock(first, QStringLiteral("block.bin")))
        return nullptr;
    // The right edge of the cabinet's first board.
    m_manager->setGapBlockDataB(1, QRect(board.width() - 1, 0, 1, board.height()), QByteArray("\xA0\xA0\xA0", 3));
    QMap<QRectF, QByteArray> boardSeams;
    m_manager->collectGapRectsB(boardSeams);
    m_manager->mergeGapBlocksB(boardSeams);
    return first;
}

void tst_CorrectManager::buildsBlocksAndBoards()
{
    QObject page;
    m_manager->setPage(&page);
    QVERIFY(buildGrid());
    QCOMPARE(m_manager->blocks().size(), 4);
    QCOMPARE(m_manager->screenRect(), QRectF(0, 0, 128, 64));
    QCOMPARE(m_manager->moduleWidth(), qint16(64));
    QCOMPARE(m_manager->moduleHeight(), qint16(32));
    QCOMPARE(m_manager->boardSizes().value(0), QSize(32, 16));
    QCOMPARE(m_manager->boardSizes().value(1), QSize(32, 16));

    // Blocks down the columns: top-left 1, bottom-left 2, top-right 3, bottom-right 4.
    const QRect expected[] = {QRect(0, 0, 64, 32), QRect(0, 32, 64, 32), QRect(64, 0, 64, 32), QRect(64, 32, 64, 32)};
    for (int n = 1; n <= 4; ++n) {
        CorrectDataHelper *helper = m_manager->helperByKey(quint16(n));
        QVERIFY(helper);
        QCOMPARE(helper->convertRect(), expected[n - 1]);
        QCOMPARE(helper->blockIndex(), n);
        QCOMPARE(helper->port(), expected[n - 1].y() / 32);
        QCOMPARE(helper->moduleIndex(), expected[n - 1].x() / 64);
        QCOMPARE(helper->notifyTarget(), &page);
        const PortBlock block = m_manager->blockAt(QRectF(expected[n - 1]));
        QCOMPARE(block.index, quint16(n));
        QCOMPARE(block.boardCount, 4);
        QVERIFY(block.built);
        QCOMPARE(block.helper, helper);
    }
    QVERIFY(!m_manager->helperByKey(5));

    // Boards along the rows of the whole screen; inside a cabinet row by row.
    CorrectDataHelper *topRight = m_manager->helperByKey(3);
    QCOMPARE(topRight->boards().keys(), (QList<quint16>{3, 4, 7, 8}));
    const ModuleCorrectInfo board = topRight->boards().value(7);
    QCOMPARE(board.number, quint16(7));
    QCOMPARE(board.boardIndex, quint16(3));
    QCOMPARE(board.rect, QRectF(64, 16, 32, 16));
    QCOMPARE(board.localRect, QRectF(0, 16, 32, 16));
    QCOMPARE(board.blockIndex, qint16(3));
    QCOMPARE(board.helper, topRight);
    QCOMPARE(int(board.built), 1);
    QVERIFY(board.pixelData);
    QVERIFY(board.hasUnitRates());
    QCOMPARE(m_manager->helperByKey(2)->boards().keys(), (QList<quint16>{9, 10, 13, 14}));

    // Lookups by rectangle.
    QCOMPARE(m_manager->helperAt(QRectF(70, 40, 2, 2)), m_manager->helperByKey(4));
    QVERIFY(!m_manager->helperAt(QRectF(60, 10, 10, 2)));
    const PortBlock none = m_manager->blockAt(QRectF(200, 0, 1, 1));
    QVERIFY(none.rect.isNull());
    QCOMPARE(none.index, quint16(0xFFFF));
    QCOMPARE(none.boardCount, -1);
    QVERIFY(!none.helper);
    QVERIFY(!none.built);

    // Entries in key order: top, then left.
    QList<CorrectDataHelper *> entries;
    m_manager->blockEntries(entries);
    QCOMPARE(entries, (QList<CorrectDataHelper *>{m_manager->helperByKey(1), m_manager->helperByKey(3),
                                                  m_manager->helperByKey(2), m_manager->helperByKey(4)}));

    m_manager->clearHelpers();
    QVERIFY(m_manager->blocks().isEmpty());
    QVERIFY(m_manager->seamMapA().isEmpty());
    QVERIFY(m_manager->seamMapB().isEmpty());
    QVERIFY(m_manager->screenRect().isNull());
    QCOMPARE(m_manager->moduleWidth(), qint16(0));
    QCOMPARE(m_manager->boardSizes().size(), 2);
}

void tst_CorrectManager::placementByPort()
{
    VDLConnection *connection = loadWall(gridConnection(2, 2, QSize(64, 32)), QSize(32, 16));
    QVERIFY(connection);
    VDLConnection placed = *connection;
    placed.portPlacement = 1;
    QVERIFY(m_manager->initFromConnection(&placed));
    // Port 1's area (0, 32) is moved again by its own rectangle's corner.
    QVERIFY(m_manager->blockAt(QRectF(0, 64, 64, 32)).helper);
    QVERIFY(m_manager->blockAt(QRectF(64, 64, 64, 32)).helper);
    QCOMPARE(m_manager->screenRect(), QRectF(0, 0, 128, 96));
}

void tst_CorrectManager::subPortsOfOnePort()
{
    // Two adapter ports of port 1, one above the other, each chain placed from its own rectangle
    // as the diagram places it: every cabinet is a block of its own at its place on the screen.
    const QJsonArray ports{port(0, QRect(0, 0, 128, 32), {module(0, QRect(0, 0, 64, 32)), module(1, QRect(64, 0, 64, 32))}),
                           port(1 << 5, QRect(0, 32, 128, 32),
                                {module(0, QRect(0, 0, 64, 32)), module(1, QRect(64, 0, 64, 32))})};
    VDLConnection *connection = loadWall(connectionOf(ports, QSize(64, 32)), QSize(32, 16));
    QVERIFY(connection);
    QVERIFY(m_manager->initFromConnection(connection));
    QCOMPARE(m_manager->blocks().keys(), (QList<QRectF>{QRectF(0, 0, 64, 32), QRectF(64, 0, 64, 32),
                                                        QRectF(0, 32, 64, 32), QRectF(64, 32, 64, 32)}));
    QCOMPARE(m_manager->helperAt(QRectF(0, 32, 64, 32))->port(), 1 << 5);
}

void tst_CorrectManager::sharedCabinetKeepsFirstPort()
{
    const QJsonArray ports{port(0, QRect(0, 0, 64, 32), {module(0, QRect(0, 0, 64, 32))}),
                           port(1, QRect(0, 0, 64, 32), {module(3, QRect(0, 0, 64, 32))})};
    VDLConnection *connection = loadWall(connectionOf(ports, QSize(64, 32)), QSize(32, 16));
    QVERIFY(connection);
    QVERIFY(m_manager->initFromConnection(connection));
    QCOMPARE(m_manager->blocks().size(), 1);
    CorrectDataHelper *helper = m_manager->helperByKey(1);
    QCOMPARE(helper->port(), 0);
    QCOMPARE(helper->moduleIndex(), 0);
    QCOMPARE(helper->boards().size(), 4);
}

void tst_CorrectManager::boardsOnlyFromIndexZero()
{
    // The chain lists cabinet 1 before cabinet 0: the board count is known from cabinet 0 on.
    const QJsonArray ports{port(0, QRect(0, 0, 192, 32), {module(1, QRect(0, 0, 64, 32)), module(0, QRect(64, 0, 64, 32)),
                                                         module(2, QRect(128, 0, 64, 32))})};
    VDLConnection *connection = loadWall(connectionOf(ports, QSize(64, 32)), QSize(32, 16));
    QVERIFY(connection);
    QVERIFY(m_manager->initFromConnection(connection));
    QCOMPARE(m_manager->blockAt(QRectF(0, 0, 64, 32)).boardCount, 0);
    QVERIFY(m_manager->helperByKey(1)->boards().isEmpty());
    QCOMPARE(m_manager->blockAt(QRectF(64, 0, 64, 32)).boardCount, 4);
    QCOMPARE(m_manager->helperByKey(2)->boards().keys(), (QList<quint16>{1, 2, 5, 6}));
    QCOMPARE(m_manager->helperByKey(3)->boards().size(), 4);
}

void tst_CorrectManager::noBoardSize_data()
{
    QTest::addColumn<QSize>("cabinet");
    QTest::addColumn<QSize>("board");
    QTest::newRow("the card gives none") << QSize(64, 32) << QSize(0, 0);
    // As the strip refuses such a size: no boards over a cabinet's edge, none cut short.
    QTest::newRow("boards the cabinets do not split into") << QSize(64, 32) << QSize(48, 16);
    QTest::newRow("boards one side does not split into") << QSize(80, 32) << QSize(32, 16);
}

// The card's receiving cards give no LED-board size, or one its cabinets do not split into: the
// cabinets are built without boards, and the pages draw none.
void tst_CorrectManager::noBoardSize()
{
    QFETCH(QSize, cabinet);
    QFETCH(QSize, board);
    VDLConnection *connection = loadWall(gridConnection(2, 2, cabinet), board);
    QVERIFY(connection);
    QVERIFY(m_manager->initFromConnection(connection));
    QCOMPARE(m_manager->blocks().size(), 4);
    for (const PortBlock &block : m_manager->blocks()) {
        QCOMPARE(block.boardCount, 0);
        QVERIFY(block.helper->boards().isEmpty());
    }
    QVERIFY(m_manager->seamMapB().isEmpty());
    QCOMPARE(m_manager->seamMapA().size(), 4);
    QVERIFY(m_manager->cutBoardSize().isEmpty());
    QVERIFY(!m_manager->cutsOtherBoards(connection));
    QVERIFY(m_manager->applyBoardSize(connection));
    QVERIFY(m_manager->helperByKey(1)->boards().isEmpty());
}

void tst_CorrectManager::boardsBeyondAShortCount_data()
{
    QTest::addColumn<int>("cabinets");
    QTest::addColumn<QSize>("cabinet");
    QTest::addColumn<QSize>("board");
    QTest::addColumn<bool>("refused");
    QTest::newRow("one cabinet of 32768 boards") << 1 << QSize(256, 128) << QSize(1, 1) << false;
    QTest::newRow("two cabinets of 32768 boards: more than a wall numbers")
        << 2 << QSize(256, 128) << QSize(1, 1) << true;
    // 285 / 2 would leave a column of each cabinet without boards (65320 boards cut, 65550 boards'
    // areas), and 5 / 2 a column of 30000 pixels (60000 cut, 75000 by area): a size the cabinets do
    // not split into is refused, as the strip refuses it, and nothing is cut short.
    QTest::newRow("two cabinets whose boards would leave a column") << 2 << QSize(285, 230) << QSize(2, 1) << true;
    QTest::newRow("a cabinet whose boards by area would pass 16 bits") << 1 << QSize(5, 30000) << QSize(2, 1) << true;
}

// A cabinet cut into more boards than a 16-bit signed count holds (a card giving boards of one
// pixel): its count is not wrapped, and its work not exported comes back after a restart. A wall
// of more boards than its 16-bit board numbers hold is not cut into them: no two boards share a
// number and none is numbered as no board.
void tst_CorrectManager::boardsBeyondAShortCount()
{
    QFETCH(int, cabinets);
    QFETCH(QSize, cabinet);
    QFETCH(QSize, board);
    QFETCH(bool, refused);
    const QString folder = m_dir->filePath(QStringLiteral("work"));
    CorrectManger::WorkFiles::setFolder(folder);
    const auto noFolder = qScopeGuard([] { CorrectManger::WorkFiles::setFolder(QString()); });
    m_manager = std::make_unique<CorrectDataHelperManger>();
    VDLConnection *connection = loadWall(gridConnection(cabinets, 1, cabinet), board);
    LogCapture log;
    QVERIFY(connection && m_manager->initFromConnection(connection));
    QCOMPARE(m_manager->blocks().size(), cabinets);
    QSet<quint16> numbers;
    int boards = 0;
    for (const PortBlock &block : m_manager->blocks()) {
        for (const ModuleCorrectInfo &board : block.helper->boards()) {
            QVERIFY2(board.number != 0 && board.number != 0xFFFF, qPrintable(QString::number(board.number)));
            numbers.insert(board.number);
            ++boards;
        }
    }
    QCOMPARE(numbers.size(), boards);
    CorrectDataHelper *helper = m_manager->helperByKey(1);
    if (refused && cabinet.width() % board.width() != 0) {
        QCOMPARE(boards, 0);
        QVERIFY(m_manager->cutBoardSize().isEmpty());
        const QString said = QStringLiteral("LED boards of 2 x 1 pixels do not divide cabinets of %1 x %2 pixels: the "
                                            "cabinets are not cut into them.")
                                 .arg(cabinet.width())
                                 .arg(cabinet.height());
        QVERIFY2(log.all().contains(said), qPrintable(log.all()));
        return;
    }
    if (refused) {
        const QString said = QStringLiteral("LED boards of 1 x 1 pixels would cut the wall into 65536 boards, more "
                                            "than the 65534 it can number: the cabinets are not cut into them.");
        QVERIFY2(log.all().contains(said), qPrintable(log.all()));
        QCOMPARE(boards, 0);
        // The boards the data are cut by, which the pages draw and ask by, are none.
        QCOMPARE(m_manager->uniformBoardSize(), QSize(0, 0));
        // A size set on the page that would: the cabinets keep the boards they are cut into.
        m_manager->rebuildModuleData(16, 16);
        QCOMPARE(helper->boards().size(), 128);
        m_manager->rebuildModuleData(1, 1);
        QCOMPARE(helper->boards().size(), 128);
        QCOMPARE(helper->boards().first().localRect.size(), QSizeF(16, 16));
        QCOMPARE(m_manager->seamMapB().size(), 256);
        // The card's size applied again, and its wiring read again: still refused, the data keep
        // their boards and are said to be cut by them, also once the card gives no size.
        QVERIFY(m_manager->applyBoardSize(DAPI::GetConnection()));
        QCOMPARE(m_manager->uniformBoardSize(), QSize(16, 16));
        QCOMPARE(m_manager->cutBoardSize(), QSize(16, 16));
        // A value on the boards' edges stays with them: the size refused drops it not, and so asks
        // nothing first.
        QVERIFY(foldFirstBoardSeam(QSize(16, 16)));
        QVERIFY(m_manager->dropsBoardSeams(QSize(32, 32)));
        QVERIFY(!m_manager->dropsBoardSeams(QSize(1, 1)));
        QCOMPARE(DAPI::ReadConnection(true, 2000), DAPI::ER_Success);
        QVERIFY(m_manager->initFromConnection(DAPI::GetConnection()));
        QCOMPARE(m_manager->helperByKey(1), helper);
        QCOMPARE(helper->boards().size(), 128);
        QCOMPARE(m_manager->uniformBoardSize(), QSize(16, 16));
        QCOMPARE(CardHandle::inUse().WriteRCFPGARegister(0xFF, 0xFF, 2, QByteArray(4, '\0'), true, 2000),
                 DAPI::ER_Success);
        ProjectClient::instance()->eventDriver()->setModuleSize(QSize(0, 0));
        QCOMPARE(m_manager->cutBoardSize(), QSize(16, 16));
        return;
    }
    const int cut = (cabinet.width() / board.width()) * (cabinet.height() / board.height());
    QCOMPARE(boards, cabinets * cut);
    QCOMPARE(m_manager->blocks().first().boardCount, cabinet.width() * cabinet.height() / (board.width() * board.height()));
    QCOMPARE(helper->boards().size(), cut);
    QVERIFY(loadBlock(helper, QStringLiteral("cabinet.bin")));
    ModuleCorrectInfo adjustedBoard = helper->boards().value(helper->boards().firstKey());
    adjustedBoard.rates[0] = 0.5;
    helper->setModuleInfo(adjustedBoard.number, adjustedBoard, true);
    const QByteArray adjusted = helper->workingData();
    QVERIFY(helper->holdsUnexportedWork());
    const QString file = QDir(folder).filePath(CardHandle::of(TestWall::uuidOf(1)).itemUuid().toString(QUuid::WithoutBraces)
                                               + QStringLiteral(".calwork"));
    QTRY_VERIFY(QFile::exists(file));

    // The program starts again.
    m_manager.reset();
    m_manager = std::make_unique<CorrectDataHelperManger>();
    QCOMPARE(DAPI::ReadConnection(true, 2000), DAPI::ER_Success);
    QVERIFY(m_manager->initFromConnection(DAPI::GetConnection()));
    QVERIFY(!QFile::exists(file + QStringLiteral(".damaged")));
    QVERIFY(m_manager->hasUnsavedCorrectData());
    QCOMPARE(m_manager->helperByKey(1)->workingData(), adjusted);
}

void tst_CorrectManager::keptCutStaysKept_data()
{
    QTest::addColumn<QString>("step");
    // Boards of one pixel: 65536 on this wall, more than it numbers.
    QTest::newRow("a size the data refuse") << "refused";
    QTest::newRow("the card's wiring read again") << "read";
}

// A cut the user kept over the card's boards (the question about the values on the boards' edges
// closed) stays kept through a step that cuts nothing or asks nothing: a size the data refuse, or
// the card's wiring read again (the connection page's Read). The pages go on drawing the boards
// the data have, and the next step that would cut them asks again.
void tst_CorrectManager::keptCutStaysKept()
{
    QFETCH(QString, step);
    VDLConnection *connection = loadWall(gridConnection(2, 1, QSize(256, 128)), QSize(16, 16));
    QVERIFY(connection && m_manager->initFromConnection(connection));
    CorrectDataHelper *first = foldFirstBoardSeam(QSize(16, 16));
    QVERIFY(first);
    ProjectClient::instance()->eventDriver()->setModuleSize(QSize(32, 32));
    int asked = 0;
    const auto keep = [&asked] {
        ++asked;
        return false;
    };
    QVERIFY(!m_manager->cutAnewAllowed(QSize(), keep));
    QCOMPARE(asked, 1);
    QCOMPARE(m_manager->cutBoardSize(), QSize(16, 16));
    if (step == QLatin1String("refused")) {
        QVERIFY(!m_manager->cutAnewAllowed(QSize(1, 1), keep));
        QCOMPARE(asked, 1);
        QVERIFY(!m_manager->rebuildModuleData(1, 1));
    } else {
        QVERIFY(m_manager->initFromConnection(connection));
        QCOMPARE(m_manager->helperByKey(1), first);
    }
    QCOMPARE(first->boards().size(), 128);
    QVERIFY(first->holdsBoardSeams());
    QCOMPARE(m_manager->cutBoardSize(), QSize(16, 16));
    QVERIFY(m_manager->cutsOtherBoards(connection));
    QVERIFY(!m_manager->cutAnewAllowed(QSize(), keep));
    QCOMPARE(asked, 2);
    QCOMPARE(m_manager->cutBoardSize(), QSize(16, 16));
}

// Cabinets a chain lists before its cabinet 0 get no boards. A size is numbered or refused by one
// count for the cut and for the question before it: values on the boards' edges never go unasked.
void tst_CorrectManager::boardsCountedByOneRule()
{
    const QJsonArray ports{port(0, QRect(0, 0, 512, 128),
                                {module(1, QRect(0, 0, 256, 128)), module(0, QRect(256, 0, 256, 128))})};
    VDLConnection *connection = loadWall(connectionOf(ports, QSize(256, 128)), QSize(16, 16));
    QVERIFY(connection && m_manager->initFromConnection(connection));
    QVERIFY(m_manager->helperByKey(1)->boards().isEmpty());
    CorrectDataHelper *boarded = m_manager->helperByKey(2);
    QCOMPARE(boarded->boards().size(), 128);
    QVERIFY(loadBlock(boarded, QStringLiteral("block.bin")));
    // A line on the edges of the boarded cabinet's boards.
    const auto boardLines = m_manager->seamMapB();
    QVERIFY(!boardLines.isEmpty() && !boardLines.first().lines.isEmpty());
    m_manager->setGapBlockDataB(quint16(boardLines.firstKey()), boardLines.first().lines.first().rect,
                                QByteArray("\xA0\xA0\xA0", 3));
    QMap<QRectF, QByteArray> boardSeams;
    m_manager->collectGapRectsB(boardSeams);
    m_manager->mergeGapBlocksB(boardSeams);
    QVERIFY(m_manager->holdsBoardSeams());
    // Boards of one pixel: 32768 in the boarded cabinet, 65536 in both.
    const bool asks = m_manager->dropsBoardSeams(QSize(1, 1));
    ProjectClient::instance()->eventDriver()->setModuleSize(QSize(1, 1));
    QVERIFY(m_manager->applyBoardSize(connection));
    const bool cut = boarded->boards().size() != 128;
    QCOMPARE(asks, cut);
    QCOMPARE(m_manager->cutBoardSize(), cut ? QSize(1, 1) : QSize(16, 16));
}

void tst_CorrectManager::refusesEmptyConnections()
{
    QVERIFY(!m_manager->initFromConnection(nullptr));
    QVERIFY(buildGrid());
    VDLConnection empty;
    empty.addPort(VDLSPort(0, QRectF(0, 0, 64, 32)));
    QVERIFY(!m_manager->initFromConnection(&empty));
    QVERIFY(m_manager->blocks().isEmpty());
    QVERIFY(m_manager->seamMapA().isEmpty());
}

void tst_CorrectManager::rebuildsBoards()
{
    QVERIFY(buildGrid());
    CorrectDataHelper *first = m_manager->helperByKey(1);
    QVERIFY(loadBlock(first, QStringLiteral("block.bin")));
    ModuleCorrectInfo adjusted = first->boards().value(2);
    adjusted.rates[0] = 0.5;
    first->setModuleInfo(2, adjusted, true);
    // A cabinet seam on its top edge stays through the new cut; a board seam on board 1's right edge
    // has no board and no seam of the gap page left to stand for it, and leaves the data.
    mergeCabinetSeam(QRect(0, 0, 64, 1));
    const QByteArray data = first->workingData();
    m_manager->setGapBlockDataB(1, QRect(31, 0, 1, 16), QByteArray("\xA0\xA0\xA0", 3));
    QMap<QRectF, QByteArray> boardSeams;
    m_manager->collectGapRectsB(boardSeams);
    m_manager->mergeGapBlocksB(boardSeams);
    QCOMPARE(binkit::entry(first->workingData(), 5 * 64 + 31, 0), quint16(0xA041));
    // The last cabinet's data come from a board file alone.
    CorrectDataHelper *last = m_manager->helperByKey(4);
    const QString boardFile = loadLastBoard();
    QVERIFY(!boardFile.isEmpty());

    m_manager->rebuildModuleData(16, 16);
    // Eight boards per row of the screen: the first cabinet now holds 1..4 and 9..12 and nothing
    // of its old cut.
    QCOMPARE(first->boards().keys(), (QList<quint16>{1, 2, 3, 4, 9, 10, 11, 12}));
    QCOMPARE(first->boards().value(9).rect, QRectF(0, 16, 16, 16));
    QCOMPARE(first->boards().value(9).boardIndex, quint16(5));
    QCOMPARE(first->boards().value(9).blockIndex, qint16(1));
    QCOMPARE(m_manager->helperByKey(3)->boards().value(8).rect, QRectF(112, 0, 16, 16));
    QCOMPARE(m_manager->seamMapB().size(), 32);
    QCOMPARE(m_manager->seamMapA().size(), 4);
    QCOMPARE(m_manager->helperByKey(3)->convertRect(), QRect(64, 0, 64, 32));
    QCOMPARE(m_manager->blocks().first().boardCount, 8);
    // The cabinets keep their data. A new board starts from them as adjusted: its rates of 1.0
    // undo nothing of the old board's.
    QCOMPARE(first->workingData(), data);
    QVERIFY(first->isUnexported());
    first->setModuleInfo(3, first->boards().value(3), true);
    QCOMPARE(first->workingData(), data);
    // The board-file cabinet still holds its data: the new boards under the old one name its file.
    QVERIFY(last->hasCorrectData());
    QCOMPARE(last->boards().value(31).filePath, boardFile);
    QVERIFY(last->boards().contains(29) && last->boards().value(29).filePath.isEmpty());

    m_manager->rebuildModuleData(32, 32);
    QCOMPARE(first->boards().keys(), (QList<quint16>{1, 2}));
    QCOMPARE(first->boards().value(1).rect, QRectF(0, 0, 32, 32));
    QCOMPARE(first->boards().value(2).rect, QRectF(32, 0, 32, 32));
    QCOMPARE(m_manager->helperByKey(3)->boards().value(3).rect, QRectF(64, 0, 32, 32));

    // One board per cabinet: one entry per cabinet and per seam entry.
    m_manager->rebuildModuleData(64, 32);
    QCOMPARE(first->boards().keys(), QList<quint16>{1});
    QCOMPARE(first->boards().value(1).rect, QRectF(0, 0, 64, 32));
    QCOMPARE(m_manager->seamMapB().size(), 4);

    // Rates set under 3L went into layer 2: cut anew under 1L, the new boards start from them there
    // and nowhere else, whatever type their next adjustment is made under.
    setCurrentCorrectType(CorrectType_3L);
    QVERIFY(loadBlock(first, QStringLiteral("three.bin"), 3));
    const QByteArray three = first->workingData();
    ModuleCorrectInfo halved = first->boards().value(1);
    halved.rates[0] = 0.5;
    first->setModuleInfo(1, halved, true);
    const QByteArray rated = first->workingData();
    const int layer = 64 * 32;
    const int onBoard = 5 * 64 + 10;
    QVERIFY(binkit::entry(rated, 2 * layer + onBoard, 0) != binkit::entry(three, 2 * layer + onBoard, 0));
    setCurrentCorrectType(CorrectType_1L);
    m_manager->rebuildModuleData(16, 16);
    first->setModuleInfo(1, first->boards().value(1), true);
    QCOMPARE(binkit::entry(first->workingData(), onBoard, 0), binkit::entry(three, onBoard, 0));
    setCurrentCorrectType(CorrectType_3L);
    first->setModuleInfo(1, first->boards().value(1), true);
    QCOMPARE(first->workingData().mid(2 * layer * kRecord), rated.mid(2 * layer * kRecord));
}

// The boards cut anew while a board's load has a dialog open (the wiring read again with another
// board size): the file was chosen for a board there is no more, so nothing is loaded and the user
// is told; the boards are the new cut's alone.
void tst_CorrectManager::boardsCutDuringBoardLoad_data()
{
    QTest::addColumn<QString>("cutDuring");
    QTest::newRow("file dialog") << "file dialog";
    QTest::newRow("position question") << "position question";
    // The board is chosen for the menu; the boards are cut anew while the menu is open.
    QTest::newRow("board menu") << "board menu";
}

void tst_CorrectManager::boardsCutDuringBoardLoad()
{
    QFETCH(QString, cutDuring);
    const bool positionQuestion = cutDuring == QLatin1String("position question");
    QVERIFY(buildGrid());
    CorrectDataHelper *first = m_manager->helperByKey(1);
    QVERIFY(loadBlock(first, QStringLiteral("block.bin")));
    const QString boardFile = m_dir->filePath(QStringLiteral("board.bin"));
    const QString cabinetFile = m_dir->filePath(QStringLiteral("cabinet.bin"));
    QVERIFY(writeHeadFile(boardFile, QSize(32, 16), {CorrectCoefType(1)}));
    QVERIFY(writeHeadFile(cabinetFile, QSize(64, 32), {CorrectCoefType(1)}));
    if (positionQuestion) {
        // Board 2 holds a board file; a whole-cabinet file is chosen for it.
        first->setCurrentModule(2);
        ModuleCorrectInfo entry = first->boards().value(2);
        QVERIFY(first->loadBoardFile(entry, boardFile, -1));
    }
    const QByteArray data = first->workingData();
    const bool unexported = first->isUnexported();
    const auto cut = [this] { m_manager->rebuildModuleData(16, 16); };
    bool fileAsked = false;
    CorrectDataHelper::setFileDialog([&](bool, const QString &, const QString &, const QString &) {
        fileAsked = true;
        if (cutDuring == QLatin1String("file dialog"))
            cut();
        return CorrectDataHelper::FileChoice{positionQuestion ? cabinetFile : boardFile, QString()};
    });
    CorrectDataHelper::setBoardPositionChooser([&](QSize, QSize) {
        cut();
        return 1;
    });
    const auto noDialogs = qScopeGuard([] {
        CorrectDataHelper::setFileDialog({});
        CorrectDataHelper::setBoardPositionChooser({});
    });
    first->setCurrentModule(2);
    if (cutDuring == QLatin1String("board menu"))
        cut();
    {
        const LogCapture log;
        QVERIFY(!first->addCorrectFileFromPCB());
        QVERIFY(log.all().contains(QLatin1String("cut anew")));
    }
    // No file is asked for a board that is no longer there.
    QCOMPARE(fileAsked, cutDuring != QLatin1String("board menu"));
    QCOMPARE(first->isUnexported(), unexported);
    QCOMPARE(first->workingData(), data);
    QCOMPARE(first->currentModule(), CorrectDataHelper::kNoBoard);
    QCOMPARE(first->boards().keys(), (QList<quint16>{1, 2, 3, 4, 9, 10, 11, 12}));
    QCOMPARE(first->boards().value(2).rect, QRectF(16, 0, 16, 16));
    // Every board's file access object is its own and deleted once by the next cut.
    m_manager->rebuildModuleData(32, 16);
    QCOMPARE(first->boards().keys(), (QList<quint16>{1, 2, 5, 6}));
}

// A seam folded into the LED boards' edges leaves the data with the boards. Once the cabinet's data
// are exported, its file keeps them: another board size drops no work, and asks about none. Values
// not folded in yet are no file's.
void tst_CorrectManager::exportedBoardSeamsAreNoLoss()
{
    QVERIFY(buildGrid());
    CorrectDataHelper *first = foldFirstBoardSeam();
    QVERIFY(first && first->holdsBoardSeams());
    QVERIFY(m_manager->dropsBoardSeams(QSize(16, 16)));
    QCOMPARE(m_manager->boardSeamCabinets(), 1);

    QVERIFY(first->exportTo(m_dir->filePath(QStringLiteral("exported.bin"))));
    first->markExported();
    QVERIFY(!first->holdsUnexportedWork());
    QVERIFY(m_manager->holdsBoardSeams());
    QVERIFY(!m_manager->dropsBoardSeams(QSize(16, 16)));
    QCOMPARE(m_manager->boardSeamCabinets(), 0);

    // A value set and not folded in is asked about again.
    m_manager->setGapBlockDataB(1, QRect(31, 0, 1, 16), QByteArray("\xB0\xB0\xB0", 3));
    QVERIFY(m_manager->dropsBoardSeams(QSize(16, 16)));
    QCOMPARE(m_manager->boardSeamCabinets(), 1);
}

// The card's receiving cards were given other LED boards behind the data: the wiring read again
// (the connection page's Read) keeps the cabinets cut as they are while values on the old boards'
// edges are not exported, and the next step that cuts them asks. Once let go, the card's boards cut
// them.
void tst_CorrectManager::wiringReadKeepsBoardSeams()
{
    QVERIFY(buildGrid());
    CorrectDataHelper *first = foldFirstBoardSeam();
    QVERIFY(first && first->holdsBoardSeams());
    const QList<quint16> boards = first->boards().keys();
    ProjectClient::instance()->eventDriver()->setModuleSize(QSize(16, 16));
    QCOMPARE(DAPI::ReadConnection(true, 2000), DAPI::ER_Success);
    QVERIFY(m_manager->initFromConnection(DAPI::GetConnection()));
    QCOMPARE(m_manager->helperByKey(1), first);
    QCOMPARE(first->boards().keys(), boards);
    QVERIFY(first->holdsBoardSeams());
    QCOMPARE(m_manager->cutBoardSize(), QSize(32, 16));
    QVERIFY(m_manager->cutsOtherBoards(DAPI::GetConnection()));

    QVERIFY(m_manager->cutAnewAllowed(QSize(), [] { return true; }));
    QVERIFY(m_manager->applyBoardSize(DAPI::GetConnection()));
    QCOMPARE(m_manager->cutBoardSize(), QSize(16, 16));
    QCOMPARE(first->boards().first().rect.size(), QSizeF(16, 16));
    QVERIFY(!first->holdsBoardSeams());
}

void tst_CorrectManager::boardSizeOfNoneKeepsBoards_data()
{
    QTest::addColumn<QSize>("recut");
    QTest::addColumn<QSize>("given");  // what the receiving cards give then
    QTest::newRow("the boards the cabinets were built with") << QSize() << QSize(0, 0);
    QTest::newRow("boards of a size set since") << QSize(16, 16) << QSize(0, 0);
    QTest::newRow("the boards built with, then a size the cabinets do not split into") << QSize() << QSize(48, 16);
    QTest::newRow("boards of a size set since, then one the cabinets do not split into")
        << QSize(16, 16) << QSize(24, 16);
}

// The card's receiving cards give no LED-board size (their registers were written with zeros), or
// one its cabinets do not split into (refused as the strip refuses it): the wiring read again finds
// the same cabinets, still cut into the boards they had, also when a size set after the build cut
// them anew. A cabinet whose data came from a board file alone keeps that board and its work not
// exported.
void tst_CorrectManager::boardSizeOfNoneKeepsBoards()
{
    QFETCH(QSize, recut);
    QFETCH(QSize, given);
    QVERIFY(buildGrid());
    if (recut.isValid()) {
        ProjectClient::instance()->eventDriver()->setModuleSize(recut);
        QVERIFY(m_manager->applyBoardSize(DAPI::GetConnection()));
    }
    const QSize board = recut.isValid() ? recut : QSize(32, 16);
    CorrectDataHelper *last = m_manager->helperByKey(4);
    QCOMPARE(last->boards().first().rect.size(), QSizeF(board));
    const quint16 key = last->boards().lastKey();
    const QString boardFile = m_dir->filePath(QStringLiteral("board.bin"));
    QVERIFY(writeHeadFile(boardFile, board, {CorrectCoefType(1)}));
    last->setCurrentModule(key);
    ModuleCorrectInfo entry = last->boards().value(key);
    QVERIFY(last->loadBoardFile(entry, boardFile, -1));
    QVERIFY(last->holdsUnexportedWork());
    const QList<quint16> boards = last->boards().keys();
    // A value folded into the first cabinet's boards' edges, not exported.
    CorrectDataHelper *first = foldFirstBoardSeam(board);
    QVERIFY(first && first->holdsBoardSeams());

    QVERIFY(giveBoardSize(given));
    QCOMPARE(DAPI::ReadConnection(true, 2000), DAPI::ER_Success);
    QVERIFY(m_manager->initFromConnection(DAPI::GetConnection()));
    QCOMPARE(m_manager->helperByKey(4), last);
    QCOMPARE(last->boards().keys(), boards);
    QCOMPARE(last->boards().value(key).filePath, boardFile);
    QVERIFY(last->holdsUnexportedWork());
    QVERIFY(m_manager->hasUnsavedCorrectData());
    QCOMPARE(m_manager->cutBoardSize(), board);
    // Nor does a board size set anew while they give none, and nothing asks first as if it did:
    // neither for the wiring's boards nor for the card's own size (none), which the strip gives
    // back when its custom size is turned off.
    QVERIFY(!m_manager->cutsOtherBoards(DAPI::GetConnection()));
    QVERIFY(!m_manager->dropsBoardSeams(QSize(0, 0)));
    QVERIFY(m_manager->applyBoardSize(DAPI::GetConnection()));
    QCOMPARE(last->boards().keys(), boards);
    QVERIFY(last->holdsUnexportedWork());
    QVERIFY(first->holdsBoardSeams());
}

void tst_CorrectManager::sameLayoutKeepsData()
{
    QVERIFY(buildGrid(QSize(32, 16), 2));
    CorrectDataHelper *helper = m_manager->helperByKey(3);
    const QByteArray adjusted = adjustBlock(QStringLiteral("block.bin"));
    QVERIFY(!adjusted.isEmpty());
    QSignalSpy cleared(m_manager.get(), &CorrectDataHelperManger::sig_blocksCleared);

    // The wiring read again: the same cabinets, chains and boards keep their data and adjustments.
    QVERIFY(m_manager->initFromConnection(DAPI::GetConnection()));
    QCOMPARE(m_manager->helperByKey(3), helper);
    QCOMPARE(helper->workingData(), adjusted);
    QCOMPARE(helper->boards().value(4).rates[0], 0.5);
    QVERIFY(m_manager->hasUnsavedCorrectData());
    // The work came back, the mark of data not cured did not.
    QVERIFY(!m_manager->holdsUncured());
    QCOMPARE(m_manager->seamMapB().size(), 16);
    QVERIFY(cleared.isEmpty());

    // Another LED-board size: the same cabinets, cut into the new boards, with their data.
    QCOMPARE(m_manager->adjustedDroppedBy(loadWall(gridConnection(2, 2, QSize(64, 32)), QSize(16, 16), 2, 2)), 0);
    QVERIFY(m_manager->initFromConnection(DAPI::GetConnection()));
    QVERIFY(cleared.isEmpty());
    QCOMPARE(m_manager->helperByKey(3), helper);
    QCOMPARE(helper->workingData(), adjusted);
    QCOMPARE(helper->boards().keys(), (QList<quint16>{5, 6, 7, 8, 13, 14, 15, 16}));
    QCOMPARE(m_manager->seamMapB().size(), 32);
    QVERIFY(m_manager->hasUnsavedCorrectData());

    // The same layout read from another card: its cabinets are not those the data were loaded
    // and adjusted for, and the blocks go as for another layout.
    QVERIFY(TestWall::use(TestWall::uuidOf(2)));
    QCOMPARE(DAPI::ReadConnection(true, 2000), DAPI::ER_Success);
    QCOMPARE(m_manager->adjustedDroppedBy(DAPI::GetConnection()), 1);
    QVERIFY(m_manager->initFromConnection(DAPI::GetConnection()));
    QCOMPARE(cleared.size(), 1);
    QVERIFY(!m_manager->helperByKey(3)->hasCorrectData());
    QVERIFY(!m_manager->hasUnsavedCorrectData());
    // Read again from that card, its own blocks stay.
    helper = m_manager->helperByKey(3);
    QVERIFY(m_manager->initFromConnection(DAPI::GetConnection()));
    QCOMPARE(m_manager->helperByKey(3), helper);
    QCOMPARE(cleared.size(), 1);

    // Another layout: the blocks go, announced.
    QVERIFY(loadBlock(helper, QStringLiteral("block.bin")));
    QVERIFY(helperkit::adjustWork(*helper));
    VDLConnection *other = loadWall(gridConnection(3, 2, QSize(64, 32)), QSize(16, 16));
    QVERIFY(other);
    QCOMPARE(m_manager->adjustedDroppedBy(other), 1);
    QVERIFY(m_manager->initFromConnection(other));
    // The new wall's card in use is card 1: card 2's blocks are put aside for card 2. Card 1's, put
    // aside before, come back, but its new layout does not drop them: they go aside again. Each is
    // announced.
    QCOMPARE(cleared.size(), 3);
    QVERIFY(!m_manager->helperByKey(3)->hasCorrectData());
    QVERIFY(!m_manager->hasUnsavedCorrectData());

    // Card 1's first layout again: its work comes back, cut into the boards it had, whatever size
    // the driver holds meanwhile.
    VDLConnection *first = loadWall(gridConnection(2, 2, QSize(64, 32)), QSize(16, 16));
    QVERIFY(first);
    ProjectClient::instance()->eventDriver()->setModuleSize(QSize(32, 16));
    QVERIFY(m_manager->initFromConnection(first));
    helper = m_manager->helperByKey(3);
    QCOMPARE(helper->workingData(), adjusted);
    QCOMPARE(helper->boards().keys(), (QList<quint16>{5, 6, 7, 8, 13, 14, 15, 16}));
    QVERIFY(m_manager->hasUnsavedCorrectData());
}

void tst_CorrectManager::parkedWorkOfEachLayoutStays()
{
    // Card 1's work on its first wall, put aside when card 2's wiring is read.
    QVERIFY(buildGrid(QSize(32, 16), 2));
    const QByteArray adjusted = adjustBlock(QStringLiteral("first.bin"));
    QVERIFY(!adjusted.isEmpty());
    const auto readCard2 = [this] {
        return TestWall::use(TestWall::uuidOf(2)) && DAPI::ReadConnection(true, 2000) == DAPI::ER_Success
               && m_manager->initFromConnection(DAPI::GetConnection());
    };
    QVERIFY(readCard2());

    // Card 1 with another wall: the work put aside does not fit it and stays aside. Work on the
    // new wall is put aside in its turn when card 2's wiring is read again.
    VDLConnection *other = loadWall(gridConnection(3, 2, QSize(64, 32)), QSize(32, 16), 2, 2);
    QVERIFY(other);
    QVERIFY(m_manager->initFromConnection(other));
    CorrectDataHelper *helper = m_manager->helperByKey(3);
    QVERIFY(loadBlock(helper, QStringLiteral("other.bin")));
    QVERIFY(helperkit::adjustWork(*helper));
    QVERIFY(m_manager->hasUnsavedCorrectData());
    QVERIFY(readCard2());

    // Card 1's first wall again: the work on it comes back, which nobody let go.
    VDLConnection *first = loadWall(gridConnection(2, 2, QSize(64, 32)), QSize(32, 16), 2, 2);
    QVERIFY(first);
    QVERIFY(m_manager->initFromConnection(first));
    QCOMPARE(m_manager->helperByKey(3)->workingData(), adjusted);
}

CorrectDataHelperManger *tst_CorrectManager::cardOneAdjusted()
{
    if (!loadWall(gridConnection(2, 2, QSize(64, 32)), QSize(32, 16), 2, 2))
        return nullptr;
    CorrectDataHelperManger *document = CorrectManger::documentOf(CardHandle::inUse());
    if (!document->initFromConnection(DAPI::GetConnection()))
        return nullptr;
    CorrectDataHelper *helper = document->helperByKey(3);
    return loadBlock(helper, QStringLiteral("one.bin")) && helperkit::adjustWork(*helper) ? document : nullptr;
}

void tst_CorrectManager::eachCardItsOwnDocument()
{
    const auto forget = qScopeGuard([] { CorrectManger::clearDocuments(); });
    CorrectDataHelperManger *first = cardOneAdjusted();
    QVERIFY(first);
    const CardHandle one = CardHandle::inUse();
    CorrectDataHelper *helper = first->helperByKey(3);
    const QByteArray adjusted = helper->workingData();
    QSignalSpy cleared(first, &CorrectDataHelperManger::sig_blocksCleared);

    // Card 2 in use, its wiring (built alike) read: its own document, card 1's untouched.
    QVERIFY(TestWall::use(TestWall::uuidOf(2)));
    QCOMPARE(DAPI::ReadConnection(true, 2000), DAPI::ER_Success);
    const CardHandle two = CardHandle::inUse();
    CorrectDataHelperManger *second = CorrectManger::documentOf(two);
    QVERIFY(second != first);
    QVERIFY(second->initFromConnection(DAPI::GetConnection()));
    QVERIFY(!second->helperByKey(3)->hasCorrectData());
    QVERIFY(!second->hasUnsavedCorrectData());
    QVERIFY(cleared.isEmpty());
    QCOMPARE(first->helperByKey(3), helper);
    QVERIFY(first->hasUnsavedCorrectData());

    // Card 1's bytes bound for card 2 are refused, naming both cards; card 1 takes them.
    const QString refusal = two.workRefusal(first->dataOwner());
    QVERIFY2(refusal.contains(one.name()) && refusal.contains(two.name()), qPrintable(refusal));
    QVERIFY(one.workRefusal(first->dataOwner()).isEmpty());

    // Back to card 1: the same document, with its edits.
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    QCOMPARE(DAPI::ReadConnection(true, 2000), DAPI::ER_Success);
    QCOMPARE(CorrectManger::documentOf(CardHandle::inUse()), first);
    QVERIFY(first->initFromConnection(DAPI::GetConnection()));
    QCOMPARE(first->helperByKey(3), helper);
    QCOMPARE(helper->workingData(), adjusted);
    QVERIFY(cleared.isEmpty());
}

void tst_CorrectManager::oneQuestionPerDrop_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("drops");
    QTest::newRow("the same wiring read again") << "same" << false;
    QTest::newRow("another card's wiring read") << "other card" << false;
    QTest::newRow("another layout read") << "other layout" << true;
}

void tst_CorrectManager::oneQuestionPerDrop()
{
    QFETCH(QString, action);
    QFETCH(bool, drops);
    const auto forget = qScopeGuard([] { CorrectManger::clearDocuments(); });
    CorrectDataHelperManger *first = cardOneAdjusted();
    QVERIFY(first);
    const QByteArray adjusted = first->helperByKey(3)->workingData();

    // Each question whether the work may go is answered "Discard".
    QStringList asked;
    QTimer answerer;
    QPointer<QWidget> last;
    connect(&answerer, &QTimer::timeout, this, [&] {
        auto *question = qobject_cast<ProgressMessageWnd *>(QApplication::activeModalWidget());
        if (!question || question == last)
            return;
        last = question;
        asked.append(question->text());
        question->findChild<QAbstractButton *>(QStringLiteral("btnCancel"))->click();
    });
    answerer.start(5);
    VDLConnection *wiring = DAPI::GetConnection();
    if (action == QLatin1String("other layout")) {
        wiring = loadWall(gridConnection(3, 2, QSize(64, 32)), QSize(32, 16), 2, 2);
    } else if (action == QLatin1String("other card")) {
        QVERIFY(TestWall::use(TestWall::uuidOf(2)));
        QCOMPARE(DAPI::ReadConnection(true, 2000), DAPI::ER_Success);
    }
    QVERIFY(wiring);
    CorrectDataHelperManger *document = CorrectManger::documentOf(CardHandle::inUse());
    bool changed = false;
    QVERIFY(document->confirmWiringChange(wiring, [&] { return changed = document->initFromConnection(wiring); }));
    QVERIFY(changed);
    QCOMPARE(asked.size(), drops ? 1 : 0);
    if (drops) {
        QVERIFY(!document->hasUnsavedCorrectData());
    } else {
        QVERIFY(first->hasUnsavedCorrectData());
        QCOMPARE(first->helperByKey(3)->workingData(), adjusted);
    }
}

// The one count of work not exported, which every question before a drop and both pages' leave
// questions ask by: seams folded in and rates adjusted alike, each cabinet once, until exported.
void tst_CorrectManager::oneCountOfUnexportedWork()
{
    QVERIFY(buildGrid());
    CorrectDataHelper *first = m_manager->helperByKey(1);
    QVERIFY(loadBlock(first, QStringLiteral("first.bin")));
    QCOMPARE(m_manager->unexportedCabinets(), 0);
    mergeCabinetSeam(QRect(0, 0, 64, 1));
    QCOMPARE(m_manager->unexportedCabinets(), 1);
    QVERIFY(!adjustBlock(QStringLiteral("third.bin")).isEmpty());
    QCOMPARE(m_manager->unexportedCabinets(), 2);
    mergeCabinetSeam(QRect(0, 0, 64, 1));
    QCOMPARE(m_manager->unexportedCabinets(), 2);

    QVERIFY(first->exportTo(m_dir->filePath(QStringLiteral("exported.bin"))));
    first->markExported();
    QCOMPARE(m_manager->unexportedCabinets(), 1);
    QVERIFY(m_manager->hasUnsavedCorrectData());
}

void tst_CorrectManager::workAskedAboutIsExported_data()
{
    QTest::addColumn<bool>("boardFileReset");
    QTest::newRow("data from a board file alone") << false;
    QTest::newRow("seams folded in, then the board file reset") << true;
}

// Work the one count asks about is work an export into a folder the user picks can keep: a cabinet
// whose data came from a board file alone, and seam values folded in that stay after the board's
// file is reset (no file is named then, and the next import would drop them). Each is counted, and
// the export writes it under the cabinet's number and counts it as exported.
void tst_CorrectManager::workAskedAboutIsExported()
{
    QFETCH(bool, boardFileReset);
    QVERIFY(buildGrid());
    CorrectDataHelper *first = m_manager->helperByKey(1);
    const QString boardFile = m_dir->filePath(QStringLiteral("board.bin"));
    QVERIFY(writeHeadFile(boardFile, QSize(32, 16), {CorrectCoefType(1)}));
    const quint16 board = first->boards().firstKey();
    ModuleCorrectInfo entry = first->boards().value(board);
    QVERIFY(first->loadBoardFile(entry, boardFile, -1));
    if (boardFileReset) {
        // The top edge crosses both boards of the cabinet's first row: the other board keeps it.
        mergeCabinetSeam(QRect(0, 0, 64, 1));
        first->setCurrentModule(board);
        QVERIFY(first->deleteCorrectFileFromPCB());
        QVERIFY(!first->hasCorrectData());
    }
    const QByteArray work = first->workingData();
    QCOMPARE(m_manager->unexportedCabinets(), 1);
    QVERIFY(m_manager->hasUnsavedCorrectData());

    const QString folder = m_dir->filePath(QStringLiteral("exported"));
    QVERIFY(QDir().mkpath(folder));
    CorrectDataHelperManger::setFolderDialog([&folder](const QString &, const QString &) { return folder; });
    const auto noDialog = qScopeGuard([] { CorrectDataHelperManger::setFolderDialog({}); });
    QString message;
    QCOMPARE(m_manager->exportCorrectData(message, false), 1);
    QVERIFY2(message.isEmpty(), qPrintable(message));
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("1.bin")});
    const ReadBack back = readBack(QDir(folder).filePath(QStringLiteral("1.bin")));
    QVERIFY(back.ok);
    QCOMPARE(back.layers.size(), 1);
    QCOMPARE(back.layers.first(), work);
    QCOMPARE(m_manager->unexportedCabinets(), 0);
}

void tst_CorrectManager::workFilesOutliveTheManager_data()
{
    QTest::addColumn<bool>("otherCardWorks");
    // How card 1's file is spoiled between the runs: 0 not, 1 a byte flipped, 2 a cabinet's work
    // cut short, 3 a cabinet without work as large as no wall has, 4 boards of one pixel, 7 one
    // cabinet named twice, 8 a cabinet placed beyond any wall; 5 the file whole, the two cards
    // found again under each other's library ids.
    QTest::addColumn<int>("damaged");
    QTest::newRow("card's work over a restart") << false << 0;
    QTest::newRow("two cards' work, each back to its card") << true << 0;
    QTest::newRow("damaged file moved aside, not read") << false << 1;
    QTest::newRow("a cabinet's work cut short, the file whole") << false << 2;
    QTest::newRow("a cabinet larger than a wall has") << false << 3;
    QTest::newRow("a cabinet's boards not of its board count") << false << 4;
    QTest::newRow("the cards found again under each other's ids") << true << 5;
    // 6: the program dies while a run that redraws the wiring holds the work the user let go for
    // it; the file is as the run left it then.
    QTest::newRow("the program dies during a run the work was let go for") << false << 6;
    QTest::newRow("one cabinet named twice") << false << 7;
    QTest::newRow("a cabinet placed beyond any wall") << false << 8;
    // 9: the damaged file cannot be moved aside at the restart (the folder immutable), and can be
    // at the next change; 10: the file whole, and it cannot be removed once its work was exported.
    QTest::newRow("a damaged file that could not be moved aside") << false << 9;
    QTest::newRow("the file of work exported cannot be removed") << false << 10;
}

void tst_CorrectManager::workFilesOutliveTheManager()
{
    QFETCH(bool, otherCardWorks);
    QFETCH(int, damaged);
    const QString folder = m_dir->filePath(QStringLiteral("work"));
    CorrectManger::WorkFiles::setFolder(folder);
    const auto noFolder = qScopeGuard([] { CorrectManger::WorkFiles::setFolder(QString()); });
    m_manager = std::make_unique<CorrectDataHelperManger>();
    const auto mutableAgain = qScopeGuard([folder] { setImmutable(folder, false); });
    const auto read = [this](int card) {
        return TestWall::use(TestWall::uuidOf(card)) && DAPI::ReadConnection(true, 2000) == DAPI::ER_Success
               && m_manager->initFromConnection(DAPI::GetConnection());
    };

    // Card 1's cabinet adjusted, not exported: its file follows the change.
    QVERIFY(buildGrid(QSize(32, 16), 2));
    // Named by the card's item uuid, which stays the card's over runs (the library id need not).
    const QUuid card1Item = CardHandle::of(TestWall::uuidOf(1)).itemUuid();
    QVERIFY(!card1Item.isNull() && card1Item != TestWall::uuidOf(1));
    const QString card1File = QDir(folder).filePath(card1Item.toString(QUuid::WithoutBraces) + ".calwork");
    const QByteArray adjusted = adjustBlock(QStringLiteral("first.bin"));
    QVERIFY(!adjusted.isEmpty());
    QTRY_VERIFY(QFile::exists(card1File));
    QByteArray otherAdjusted;
    if (otherCardWorks) {
        // Card 2 in use: card 1's work is put aside, card 2's is its own.
        QVERIFY(read(2));
        // Data of two layers: they differ from card 1's.
        CorrectDataHelper *other = m_manager->helperByKey(3);
        QVERIFY(loadBlock(other, QStringLiteral("second.bin"), 2));
        ModuleCorrectInfo board = other->boards().value(4);
        board.rates[0] = 0.75;
        other->setModuleInfo(4, board, true);
        otherAdjusted = other->workingData();
        QVERIFY(otherAdjusted != adjusted);
    }

    QByteArray duringRun;
    if (damaged == 6) {
        // "Discard" to the question, then the run waits for the cards as a run does: whatever the
        // file holds then is all a crash leaves.
        QTimer answer;
        discardEachQuestion(answer);
        QVERIFY(m_manager->confirmWiringRun([&]() -> VDLConnection * {
            // Writes what is due, as the end of the program does.
            QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
            QFile file(card1File);
            if (file.open(QIODevice::ReadOnly))
                duringRun = file.readAll();
            return nullptr;
        }));
        QVERIFY(m_manager->hasUnsavedCorrectData());
    }

    // Card 1's data were sent and not cured: a power cycle takes them from its receiving cards.
    m_manager->markUncured(true, CardMark::CalibrationData);
    // The program ends with the work in memory (put aside or shown) and starts again.
    m_manager.reset();
    if (damaged == 6)
        QVERIFY(WholeFile(card1File).write(duringRun));
    if (damaged == 1 || damaged == 9) {
        QFile file(card1File);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(file.size() / 2));
        const char flipped = char(~file.peek(1).at(0));
        QVERIFY(file.putChar(flipped));
    } else if ((damaged > 1 && damaged < 5) || damaged == 7 || damaged == 8) {
        // Written as the program writes its files, with contents no build of a wall makes.
        QFile file(card1File);
        QVERIFY(file.open(QIODevice::ReadOnly));
        std::optional<CorrectManger::WorkFiles::Work> work = CorrectManger::WorkFiles::decode(file.readAll(), card1Item);
        file.close();
        QVERIFY(work && work->walls.size() == 1);
        QList<CorrectManger::WorkFiles::Block> &blocks = work->walls.first().blocks;
        const auto withWork = std::find_if(blocks.begin(), blocks.end(), [](const auto &b) { return !b.work.isEmpty(); });
        const auto without = std::find_if(blocks.begin(), blocks.end(), [](const auto &b) { return b.work.isEmpty(); });
        QVERIFY(withWork != blocks.end() && without != blocks.end());
        if (damaged == 2)
            withWork->work.chop(withWork->work.size() / 2);
        else if (damaged == 3)
            without->rect.setSize(QSizeF(40000, 32));
        else if (damaged == 4)
            without->boardSize = QSize(1, 1);
        else if (damaged == 8)
            without->rect.moveLeft(1e12);
        else
            blocks.append(CorrectManger::WorkFiles::Block{withWork->rect, without->port, without->moduleIndex,
                                                          without->boardCount, without->boardSize, QByteArray()});
        QVERIFY(WholeFile(card1File).write(CorrectManger::WorkFiles::encode(card1Item, *work)));
    }
    if (damaged == 5) {
        QVERIFY(SimWall::instance().write([](SimWallModel &model) {
            std::swap(model.card(TestWall::uuidOf(1))->identity.itemUuid,
                      model.card(TestWall::uuidOf(2))->identity.itemUuid);
            return true;
        }));
    }
    const QByteArray fileBytes = [&] {
        QFile file(card1File);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    m_manager = std::make_unique<CorrectDataHelperManger>();
    LogCapture log;
    if (damaged == 9 && !setImmutable(folder, true))
        QSKIP("the folder cannot be made immutable here");
    QVERIFY(read(1));
    CorrectDataHelper *helper = m_manager->helperByKey(3);
    if (damaged == 9) {
        // Not read, and left as it was; the user's next change neither writes over it nor is kept
        // until it is moved aside.
        QVERIFY(!helper->hasCorrectData());
        QVERIFY(setImmutable(folder, false));
        const QByteArray again = adjustBlock(QStringLiteral("again.bin"));
        QVERIFY(!again.isEmpty());
        QFile aside(card1File + QStringLiteral(".damaged"));
        QTRY_VERIFY(aside.exists());
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), fileBytes);
        QTRY_VERIFY(QFile::exists(card1File));
        QVERIFY2(log.all().contains(QStringLiteral("could not be moved aside")), qPrintable(log.all()));
        return;
    }
    if (damaged == 5) {
        // Each card's work goes back to that card, whatever id the library gives it now.
        QCOMPARE(helper->workingData(), otherAdjusted);
        QVERIFY(read(2));
        QCOMPARE(m_manager->helperByKey(3)->workingData(), adjusted);
        return;
    }
    if (damaged && damaged != 6 && damaged != 10) {
        QVERIFY(!helper->hasCorrectData());
        QVERIFY(!m_manager->hasUnsavedCorrectData());
        QVERIFY(!QFile::exists(card1File));
        QFile aside(card1File + QStringLiteral(".damaged"));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), fileBytes);
        QVERIFY2(log.all().contains(QStringLiteral("is damaged and was not read")), qPrintable(log.all()));
        return;
    }
    QCOMPARE(helper->workingData(), adjusted);
    QCOMPARE(helper->boards().value(4).rates[0], 0.5);
    QVERIFY(m_manager->hasUnsavedCorrectData());
    // Exported as the file it came from, and no longer kept.
    const QString exported = m_dir->filePath(QStringLiteral("exported.bin"));
    QVERIFY(helper->exportTo(exported));
    CorrectDataHelper reader;
    reader.setConvertRect(helper->convertRect());
    QVERIFY(reader.setConvertFilePath(exported));
    QCOMPARE(reader.workingData(), adjusted);
    if (otherCardWorks) {
        QVERIFY(read(2));
        QCOMPARE(m_manager->helperByKey(3)->workingData(), otherAdjusted);
        QVERIFY(read(1));
        QCOMPARE(m_manager->helperByKey(3)->workingData(), adjusted);
        helper = m_manager->helperByKey(3);
    }
    if (damaged == 10) {
        // The work would come back as not exported after a restart: said, not only in the log.
        QVERIFY(QFile::exists(card1File));
        if (!setImmutable(folder, true))
            QSKIP("the folder cannot be made immutable here");
        helper->markExported();
        QTRY_VERIFY2(log.all().contains(QStringLiteral("would come back as not exported")), qPrintable(log.all()));
        return;
    }
    helper->markExported();
    QTRY_VERIFY(!QFile::exists(card1File));
}

void tst_CorrectManager::gapModeSeamsAreWork_data()
{
    // 0 with a cabinet's work beside them, 1 alone; 2 the file of the first format (walls only)
    // read and written anew; 3 seam values in the file no seam has.
    QTest::addColumn<int>("kind");
    QTest::newRow("kept over a restart with the cabinets' work") << 0;
    QTest::newRow("kept over a restart alone, before any wiring read") << 1;
    QTest::newRow("a file of the first format still read") << 2;
    QTest::newRow("seam values no seam has: moved aside, not read") << 3;
}

// Gap mode's seam values not exported are the card's work as its cabinets' is: kept in its work
// file, a step merged into them, back after a restart, gone from the file once let go.
void tst_CorrectManager::gapModeSeamsAreWork()
{
    QFETCH(int, kind);
    const QString folder = m_dir->filePath(QStringLiteral("work"));
    CorrectManger::WorkFiles::setFolder(folder);
    const auto noFolder = qScopeGuard([] { CorrectManger::WorkFiles::setFolder(QString()); });
    m_manager = std::make_unique<CorrectDataHelperManger>();
    QVERIFY(buildGrid(QSize(32, 16), 2));
    const QUuid item = CardHandle::of(TestWall::uuidOf(1)).itemUuid();
    const QString path = QDir(folder).filePath(item.toString(QUuid::WithoutBraces) + ".calwork");
    const auto fileBytes = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QByteArray adjusted;
    if (kind != 1) {
        adjusted = adjustBlock(QStringLiteral("first.bin"));
        QVERIFY(!adjusted.isEmpty());
    }
    // Three values each; the second's red row alone, as a channel key chose it.
    using Seams = CorrectDataHelperManger::GapSeams;
    const QLineF across(0, 32, 64, 32);
    const QLineF down(64, 0, 64, 32);
    if (kind != 2) {
        m_manager->stepGapModeSeams({{across, QByteArray("\xC8\xC8\xC8", 3)}, {down, QByteArray("\x5A\x80\x80\x00", 4)}});
        m_manager->stepGapModeSeams({{across, QByteArray("\x96\x96\x96", 3)}});
        QVERIFY(m_manager->holdsGapModeSeams());
    }
    const Seams expected{{across, QByteArray("\x96\x96\x96", 3)}, {down, QByteArray("\x5A\x80\x80\x00", 4)}};
    QTRY_VERIFY(!fileBytes().isEmpty());
    if (kind == 2 || kind == 3) {
        std::optional<CorrectManger::WorkFiles::Work> work = CorrectManger::WorkFiles::decode(fileBytes(), item);
        QVERIFY(work);
        QByteArray bytes;
        if (kind == 3) {
            // One seam whose value has seven bytes.
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_5_15);
            out << quint32(1) << across << QByteArray(7, '\x80');
            work->gapSeams = bytes;
            bytes = CorrectManger::WorkFiles::encode(item, *work);
        } else {
            // The first format: no seam values after the walls, version 1.
            QDataStream in(CorrectManger::WorkFiles::encode(item, *work).mid(8));
            in.setVersion(QDataStream::Qt_5_15);
            qint32 version = 0;
            QByteArray contents, digest;
            in >> version >> contents >> digest;
            QCOMPARE(version, 2);
            contents.chop(4);
            bytes = QByteArray("QCALWORK");
            QDataStream out(&bytes, QIODevice::Append);
            out.setVersion(QDataStream::Qt_5_15);
            out << qint32(1) << contents << QCryptographicHash::hash(contents, QCryptographicHash::Sha256);
        }
        m_manager.reset();
        QVERIFY(WholeFile(path).write(bytes));
    } else {
        m_manager.reset();
    }

    // The program starts again.
    m_manager = std::make_unique<CorrectDataHelperManger>();
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    if (kind == 1) {
        // The gap page may draw the card's grid before any wiring is read.
        QCOMPARE(m_manager->gapModeSeams(), expected);
        m_manager->setGapModeSeams({});
        QTRY_VERIFY(!QFile::exists(path));
        return;
    }
    QCOMPARE(DAPI::ReadConnection(true, 2000), DAPI::ER_Success);
    LogCapture log;
    QVERIFY(m_manager->initFromConnection(DAPI::GetConnection()));
    if (kind == 3) {
        QVERIFY(!m_manager->holdsGapModeSeams());
        QVERIFY(!m_manager->hasUnsavedCorrectData());
        QVERIFY(QFile::exists(path + QStringLiteral(".damaged")));
        QVERIFY2(log.all().contains(QStringLiteral("is damaged and was not read")), qPrintable(log.all()));
        return;
    }
    QCOMPARE(m_manager->helperByKey(3)->workingData(), adjusted);
    if (kind == 2) {
        // Nothing of gap mode in that file; a step now is kept in the file of the new format.
        QVERIFY(m_manager->gapModeSeams().isEmpty());
        m_manager->stepGapModeSeams(expected);
        const auto kept = [&] {
            const std::optional<CorrectManger::WorkFiles::Work> work = CorrectManger::WorkFiles::decode(fileBytes(), item);
            return work && work->walls.size() == 1 && !work->gapSeams.isEmpty();
        };
        QTRY_VERIFY(kept());
    }
    QCOMPARE(m_manager->gapModeSeams(), expected);
    // Let go: the cabinet's work alone is kept, then nothing.
    m_manager->setGapModeSeams({});
    QVERIFY(!m_manager->holdsGapModeSeams());
    m_manager->helperByKey(3)->markExported();
    QTRY_VERIFY(!QFile::exists(path));
}

void tst_CorrectManager::dataOfADocumentNotShown_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("a card turn and back keeps every block's data") << "turn";
    QTest::newRow("an export while not shown writes its own data") << "export";
    QTest::newRow("a failed write keeps the data in memory") << "write fails";
    QTest::newRow("a damaged file on the way back is refused") << "damaged";
    QTest::newRow("a file gone on the way back is refused") << "gone";
}

// Card 1's document, not shown while card 2 is in use, lets its blocks' data go into a file beside
// its work file; they come back, checked, before anything reads them, and nothing not exported is
// lost on the way.
void tst_CorrectManager::dataOfADocumentNotShown()
{
    QFETCH(QString, step);
    const QString folder = m_dir->filePath(QStringLiteral("work"));
    const auto noFolder = qScopeGuard([] {
        CorrectManger::WorkFiles::setFolder(QString());
        WholeFile::setCutPaths({});
    });
    QVERIFY(cardOneKeepingFiles(folder));
    // Cabinet 3 adjusted (work not exported), cabinet 1 loaded of two layers and not adjusted,
    // cabinets 2 and 4 hold what a build gives.
    const QByteArray adjusted = adjustBlock(QStringLiteral("adjusted.bin"));
    QVERIFY(!adjusted.isEmpty());
    QVERIFY(loadBlock(m_manager->helperByKey(1), QStringLiteral("loaded.bin"), 2));
    struct Held
    {
        QByteArray working, base, seamBackup;
    };
    QVector<Held> before;
    for (quint16 n = 1; n <= 4; ++n) {
        const CorrectDataHelper *helper = m_manager->helperByKey(n);
        before.append({helper->workingData(), helper->baseData(), helper->seamBackup()});
    }
    const QUuid item = CardHandle::of(TestWall::uuidOf(1)).itemUuid();
    const QString held = QDir(folder).filePath(item.toString(QUuid::WithoutBraces) + ".calheld");
    // Card 2 taken into use: card 1's document is not shown.
    QVERIFY(TestWall::use(TestWall::uuidOf(2)));
    CorrectDataHelper *helper = m_manager->helperByKey(3);
    LogCapture log;

    if (step == "write fails") {
        WholeFile::setCutPaths({held});
        QVERIFY(!m_manager->letDataGo());
        QVERIFY(!m_manager->holdsDataAway());
        QVERIFY(!helper->isAway());
        QVERIFY(!QFile::exists(held));
    } else {
        QVERIFY(m_manager->letDataGo());
        QVERIFY(m_manager->holdsDataAway());
        QVERIFY(helper->isAway() && m_manager->helperByKey(1)->isAway());
        QVERIFY(QFile::exists(held));
        // Marks and counts stay without the data.
        QVERIFY(m_manager->hasUnsavedCorrectData());
        QCOMPARE(m_manager->unexportedCabinets(), 1);
        QVERIFY(helper->hasCorrectData());
    }
    if (step == "damaged" || step == "gone") {
        if (step == "gone") {
            QVERIFY(QFile::remove(held));
        } else {
            // Cut short, as a full disk leaves a file written in place.
            QFile file(held);
            QVERIFY(file.resize(file.size() / 2));
        }
        // Card 1 shown again: the work not exported is back from the card's work file; the block
        // that only held its file's data holds none, and says so.
        QVERIFY(TestWall::use(TestWall::uuidOf(1)));
        QCOMPARE(helper->workingData(), adjusted);
        QCOMPARE(helper->baseData(), before[2].base);
        QVERIFY(m_manager->hasUnsavedCorrectData());
        QVERIFY(!m_manager->holdsDataAway());
        QVERIFY(!m_manager->helperByKey(1)->hasCorrectData());
        QVERIFY2(log.all().contains(QStringLiteral("could not be read back")), qPrintable(log.all()));
        QCOMPARE(QFile::exists(held + QStringLiteral(".damaged")), step == "damaged");
        return;
    }
    if (step == "export") {
        // The export of a document not shown reads its own data back first.
        const QString exported = m_dir->filePath(QStringLiteral("exported.bin"));
        QVERIFY(helper->exportTo(exported));
        QVERIFY(!m_manager->holdsDataAway());
        CorrectDataHelper reader;
        reader.setConvertRect(helper->convertRect());
        QVERIFY(reader.setConvertFilePath(exported));
        QCOMPARE(reader.workingData(), adjusted);
    }
    // Card 1 shown again: every block's data byte for byte, the file kept for the next turn.
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    for (quint16 n = 1; n <= 4; ++n) {
        const CorrectDataHelper *shown = m_manager->helperByKey(n);
        QCOMPARE(shown->workingData(), before[n - 1].working);
        QCOMPARE(shown->baseData(), before[n - 1].base);
        QCOMPARE(shown->seamBackup(), before[n - 1].seamBackup);
        QVERIFY(!shown->isAway());
    }
    QVERIFY(m_manager->hasUnsavedCorrectData());
    QCOMPARE(QFile::exists(held), step != "write fails");
    QVERIFY2(!log.all().contains(QStringLiteral("could not be read back")), qPrintable(log.all()));
}

// The documents of the cards neither in use nor asked for let their data go once the event loop
// turns; the card in use's and the one asked for keep theirs. Card 3's document is made here, with
// the work folder set, as the program's are.
void tst_CorrectManager::documentsNotShownLetTheirDataGo()
{
    const QString folder = m_dir->filePath(QStringLiteral("work"));
    CorrectManger::WorkFiles::setFolder(folder);
    const auto noFolder = qScopeGuard([] {
        CorrectManger::clearDocuments();
        CorrectManger::WorkFiles::setFolder(QString());
    });
    QVERIFY(loadWall(gridConnection(2, 2, QSize(64, 32)), QSize(32, 16), 2, 3));
    QVERIFY(TestWall::use(TestWall::uuidOf(3)));
    QCOMPARE(DAPI::ReadConnection(true, 2000), DAPI::ER_Success);
    CorrectDataHelperManger *third = CorrectManger::documentOf(CardHandle::inUse());
    QVERIFY(third->initFromConnection(DAPI::GetConnection()));
    CorrectDataHelper *helper = third->helperByKey(3);
    QVERIFY(loadBlock(helper, QStringLiteral("third.bin")) && helperkit::adjustWork(*helper));
    const QByteArray adjusted = helper->workingData();

    // Card 1 taken into use and its document asked for: card 3's data go, card 1's stay.
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    QCOMPARE(DAPI::ReadConnection(true, 2000), DAPI::ER_Success);
    CorrectDataHelperManger *first = CorrectManger::documentOf(CardHandle::inUse());
    QVERIFY(first->initFromConnection(DAPI::GetConnection()));
    QTRY_VERIFY(third->holdsDataAway());
    QVERIFY(!first->holdsDataAway());
    QVERIFY(third->hasUnsavedCorrectData());

    // Card 3 shown again: its data back as they were.
    QVERIFY(TestWall::use(TestWall::uuidOf(3)));
    QCOMPARE(CorrectManger::documentOf(CardHandle::inUse()), third);
    QCOMPARE(helper->workingData(), adjusted);
    QVERIFY(!third->holdsDataAway());
}

void tst_CorrectManager::heldFileKeptWhileUnchanged_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("written");
    QTest::newRow("only read: the file is not written again") << "read" << false;
    QTest::newRow("another document made meanwhile leaves it") << "document" << false;
    QTest::newRow("a seam merged: written again, the merge kept") << "edit" << true;
    QTest::newRow("the file removed meanwhile: written again") << "gone" << true;
    QTest::newRow("the file cut meanwhile: written again") << "cut" << true;
}

// Card 1's data came back from their file as card 1 was shown again. The file stays while they are
// as they came back, and the next card turn lets them go into it unwritten; a change of the data or
// of the file writes it anew, and the data come back as they went.
void tst_CorrectManager::heldFileKeptWhileUnchanged()
{
    QFETCH(QString, step);
    QFETCH(bool, written);
    const QString folder = m_dir->filePath(QStringLiteral("work"));
    const auto noFolder = qScopeGuard([] {
        CorrectManger::WorkFiles::setFolder(QString());
        WholeFile::setCutPaths({});
    });
    QVERIFY(cardOneKeepingFiles(folder));
    QVERIFY(!adjustBlock(QStringLiteral("adjusted.bin")).isEmpty());
    QVERIFY(loadBlock(m_manager->helperByKey(1), QStringLiteral("loaded.bin")));
    const QUuid item = CardHandle::of(TestWall::uuidOf(1)).itemUuid();
    const QString held = QDir(folder).filePath(item.toString(QUuid::WithoutBraces) + ".calheld");
    QVERIFY(TestWall::use(TestWall::uuidOf(2)));
    QVERIFY(m_manager->letDataGo());
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    // Block 1 is the one a seam is merged into.
    CorrectDataHelper *helper = m_manager->helperByKey(1);
    const CorrectDataHelper *reader = helper;
    QByteArray data = reader->workingData();
    QVERIFY(!m_manager->holdsDataAway());
    QVERIFY(QFile::exists(held));
    LogCapture log;

    std::unique_ptr<CorrectDataHelperManger> other;
    if (step == "document") {
        other = std::make_unique<CorrectDataHelperManger>();
        other->setCard(TestWall::uuidOf(2));
    } else if (step == "edit") {
        mergeCabinetSeam(QRect(0, 0, 64, 1));
        QVERIFY(helper->workingData() != data);
        data = helper->workingData();
    } else if (step == "gone") {
        QVERIFY(QFile::remove(held));
    } else if (step == "cut") {
        QFile file(held);
        QVERIFY(file.resize(file.size() / 2));
    }
    // Card 2 in use again: a write of the file fails, so the data go only where none is needed.
    QVERIFY(TestWall::use(TestWall::uuidOf(2)));
    WholeFile::setCutPaths({held});
    QCOMPARE(m_manager->letDataGo(), !written);
    WholeFile::setCutPaths({});
    if (written)
        QVERIFY(m_manager->letDataGo());
    QVERIFY(helper->isAway());
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    QCOMPARE(reader->workingData(), data);
    QVERIFY(!m_manager->holdsDataAway());
    QVERIFY(m_manager->hasUnsavedCorrectData());
    QVERIFY2(!log.all().contains(QStringLiteral("could not be read back")), qPrintable(log.all()));
}

// A run that crashed or was killed leaves in the work folder the data of its documents not shown
// and a write it was cut in. No later run reads them, and they do not pile up: they go once a
// card's document is made; a file moved aside as damaged stays, and so does the work file.
void tst_CorrectManager::leftoversOfAnEarlierRun()
{
    const QString folder = m_dir->filePath(QStringLiteral("work"));
    const auto noFolder = qScopeGuard([] { CorrectManger::WorkFiles::setFolder(QString()); });
    QVERIFY(cardOneKeepingFiles(folder));
    const QByteArray adjusted = adjustBlock(QStringLiteral("adjusted.bin"));
    QVERIFY(!adjusted.isEmpty());
    const QUuid item = CardHandle::of(TestWall::uuidOf(1)).itemUuid();
    const QDir work(folder);
    const QString held = work.filePath(item.toString(QUuid::WithoutBraces) + ".calheld");
    const QString workFile = work.filePath(item.toString(QUuid::WithoutBraces) + ".calwork");
    // Card 2 in use: card 1's data go into their file. The run ends there without its own end,
    // which would remove the file: it is as the run left it.
    QVERIFY(TestWall::use(TestWall::uuidOf(2)));
    QVERIFY(m_manager->letDataGo());
    const QString kept = m_dir->filePath(QStringLiteral("kept"));
    QVERIFY(QFile::copy(held, kept));
    m_manager.reset();
    QVERIFY(QFile::exists(workFile));
    QVERIFY(QFile::rename(kept, held));
    // Besides it: a card's the next run never sees, a write cut short of each kind, a damaged
    // file moved aside.
    const QString otherCard = work.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + ".calheld");
    const QStringList leftovers{held, otherCard, held + QStringLiteral(".Ab3dE9"), workFile + QStringLiteral(".x7QpZ2")};
    for (const QString &path : leftovers.mid(1))
        QVERIFY(QFile::copy(held, path));
    const QString damaged = held + QStringLiteral(".damaged");
    QVERIFY(QFile::copy(held, damaged));

    // The next run: card 1's document is made.
    m_manager = std::make_unique<CorrectDataHelperManger>();
    m_manager->setCard(TestWall::uuidOf(1));
    for (const QString &path : leftovers)
        QVERIFY2(!QFile::exists(path), qPrintable(path));
    QVERIFY(QFile::exists(damaged));
    // Its work comes from the work file, and its own data go and come back.
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    QCOMPARE(DAPI::ReadConnection(true, 2000), DAPI::ER_Success);
    QVERIFY(m_manager->initFromConnection(DAPI::GetConnection()));
    CorrectDataHelper *helper = m_manager->helperByKey(3);
    QCOMPARE(helper->workingData(), adjusted);
    QVERIFY(m_manager->hasUnsavedCorrectData());
    QVERIFY(TestWall::use(TestWall::uuidOf(2)));
    QVERIFY(m_manager->letDataGo());
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    QCOMPARE(helper->workingData(), adjusted);
    QVERIFY(QFile::exists(held));
}

// A card found again under another library id keeps its document, whose work is already in
// memory: its wiring read under the new id takes no second copy from its own work file, and once
// exported nothing of it is kept.
void tst_CorrectManager::workFileFollowsTheCardToANewId()
{
    const QString folder = m_dir->filePath(QStringLiteral("work"));
    const auto noFolder = qScopeGuard([] { CorrectManger::WorkFiles::setFolder(QString()); });
    QVERIFY(cardOneKeepingFiles(folder));
    const QUuid item = CardHandle::of(TestWall::uuidOf(1)).itemUuid();
    const QString file = QDir(folder).filePath(item.toString(QUuid::WithoutBraces) + ".calwork");
    const QByteArray adjusted = adjustBlock(QStringLiteral("first.bin"));
    QVERIFY(!adjusted.isEmpty());
    QTRY_VERIFY(QFile::exists(file));

    // The card is now reached under the second id; its document follows it there.
    QVERIFY(SimWall::instance().write([](SimWallModel &model) {
        std::swap(model.card(TestWall::uuidOf(1))->identity.itemUuid, model.card(TestWall::uuidOf(2))->identity.itemUuid);
        return true;
    }));
    QCOMPARE(CardHandle::of(TestWall::uuidOf(2)).itemUuid(), item);
    m_manager->setCard(TestWall::uuidOf(2));
    QVERIFY(TestWall::use(TestWall::uuidOf(2)));
    QCOMPARE(DAPI::ReadConnection(true, 2000), DAPI::ER_Success);
    QVERIFY(m_manager->initFromConnection(DAPI::GetConnection()));
    CorrectDataHelper *helper = m_manager->helperByKey(3);
    QVERIFY(helper);
    QCOMPARE(helper->card(), TestWall::uuidOf(2));
    QCOMPARE(helper->workingData(), adjusted);

    helper->markExported();
    QVERIFY(!m_manager->hasUnsavedCorrectData());
    QTRY_VERIFY(!QFile::exists(file));
}

// Work made while no card was in use (a wiring from a file) stays in the no-card document; a run
// that brings a card into use leaves that card's work to the card's own document and its one file.
void tst_CorrectManager::noCardWorkStaysApart()
{
    const QString folder = m_dir->filePath(QStringLiteral("work"));
    CorrectManger::WorkFiles::setFolder(folder);
    const auto forget = qScopeGuard([] {
        CorrectManger::clearDocuments();
        CorrectManger::WorkFiles::setFolder(QString());
    });
    CorrectDataHelperManger *first = cardOneAdjusted();
    QVERIFY(first);
    const QUuid item = CardHandle::of(TestWall::uuidOf(1)).itemUuid();
    const QString file = QDir(folder).filePath(item.toString(QUuid::WithoutBraces) + ".calwork");
    VDLConnection wiring = *DAPI::GetConnection();

    for (int card : {2, 1})
        QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(card)), DAPI::ER_Success);
    QVERIFY(CardHandle::inUse().isNull());
    CorrectDataHelperManger *none = CorrectManger::documentOf(CardHandle());
    QVERIFY(none != first);
    QVERIFY(none->initFromConnection(&wiring));
    CorrectDataHelper *own = none->helperByKey(3);
    QVERIFY(loadBlock(own, QStringLiteral("none.bin")) && helperkit::adjustWork(*own));
    const QByteArray ownWork = own->workingData();

    // "Discard" to the question; the run connects card 1 and reads its wiring.
    QTimer answer;
    discardEachQuestion(answer);
    QVERIFY(none->confirmWiringRun([&]() -> VDLConnection * {
        if (!TestWall::connect(TestWall::uuidOf(1)) || DAPI::ReadConnection(true, 2000) != DAPI::ER_Success)
            return nullptr;
        return DAPI::GetConnection();
    }));
    answer.stop();
    QCOMPARE(CardHandle::inUse().id(), TestWall::uuidOf(1));
    for (const auto &block : none->blocks())
        QVERIFY(block.helper->card() != TestWall::uuidOf(1));
    QVERIFY(none->hasUnsavedCorrectData());
    QCOMPARE(none->helperByKey(3)->workingData(), ownWork);

    // An edit in the no-card document writes no file of card 1's (card 1's own document does).
    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
    QFile::remove(file);
    QVERIFY(helperkit::adjustWork(*none->helperByKey(3)));
    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
    QVERIFY(!QFile::exists(file));
}

void tst_CorrectManager::loadState()
{
    QVERIFY(!m_manager->hasLoadedCorrectData());
    QVERIFY(buildGrid());
    QVERIFY(!m_manager->hasLoadedCorrectData());
    QVERIFY(!m_manager->hasUnsavedCorrectData());
    QMap<quint16, QString> names;
    m_manager->moduleFileNames(names);
    QVERIFY(names.isEmpty());

    for (quint16 n : {1, 2, 3})
        QVERIFY(loadBlock(m_manager->helperByKey(n), QStringLiteral("block%1.bin").arg(n)));
    QVERIFY(!m_manager->hasLoadedCorrectData());
    // The last block through a board file of its own: one board with a file is enough.
    CorrectDataHelper *last = m_manager->helperByKey(4);
    QCOMPARE(last->boards().keys(), (QList<quint16>{11, 12, 15, 16}));
    const QString boardFile = m_dir->filePath(QStringLiteral("board.bin"));
    QVERIFY(writeHeadFile(boardFile, QSize(32, 16), {CorrectCoefType(1)}));
    last->setCurrentModule(15);
    ModuleCorrectInfo entry = last->boards().value(15);
    QVERIFY(last->loadBoardFile(entry, boardFile, -1));
    QVERIFY(m_manager->hasLoadedCorrectData());
    QVERIFY(m_manager->hasUnsavedCorrectData());

    names.clear();
    m_manager->moduleFileNames(names);
    // Boards without a file of their own take their block's file; the last block has none.
    QCOMPARE(names.size(), 13);
    QCOMPARE(names.value(9), QStringLiteral("block2.bin"));
    QCOMPARE(names.value(3), QStringLiteral("block3.bin"));
    QCOMPARE(names.value(15), QStringLiteral("board.bin"));
    QVERIFY(!names.contains(16));
}

void tst_CorrectManager::layerAndRegisters()
{
    QVERIFY(buildGrid());
    QVERIFY(loadBlock(m_manager->helperByKey(1), QStringLiteral("three.bin"), 3));
    m_manager->setLayerIndex(2);
    QCOMPARE(int(m_manager->currentLayer()), 2);
    QCOMPARE(int(m_manager->helperByKey(1)->currentLayer()), 2);
    QCOMPARE(int(m_manager->helperByKey(1)->pixelData()->m_curSegmentIndex), 2);
    // A block loaded after the choice works on the chosen layer too.
    CorrectDataHelper *later = m_manager->helperByKey(2);
    QVERIFY(loadBlock(later, QStringLiteral("later.bin"), 3));
    QCOMPARE(int(later->currentLayer()), 2);
    QCOMPARE(int(later->pixelData()->m_curSegmentIndex), 2);

    const std::vector<uint8_t> registers{1, 2, 3};
    m_manager->setRegisterValues(registers);
    QCOMPARE(m_manager->registerValues(), registers);
    QCOMPARE(m_manager->helperByKey(1)->registerValues(), registers);
    QCOMPARE(m_manager->helperByKey(1)->pixelData()->registerValues(), registers);
    QVERIFY(m_manager->helperByKey(3)->registerValues().empty());
}

void tst_CorrectManager::seamLinesOfEveryEdge()
{
    VDLConnection *connection = loadWall(gridConnection(2, 1, QSize(128, 128)), QSize(64, 64));
    QVERIFY(connection);
    QVERIFY(m_manager->initFromConnection(connection));
    const auto &a = m_manager->seamMapA();
    QCOMPARE(a.size(), 2);
    QCOMPARE(a.value(1).rect, QRectF(0, 0, 128, 128));
    QCOMPARE(a.value(1).blockIndex, quint16(1));
    // Ordered top, left, right, bottom.
    QCOMPARE(lineKeys(a.value(1).lines), (QList<QRectF>{QRectF(0, 0, 1, 128), QRectF(0, 0, 128, 1),
                                                        QRectF(127, 0, 1, 128), QRectF(0, 127, 128, 1)}));
    for (const auto &line : a.value(1).lines) {
        QCOMPARE(line.value, QByteArray("\x01\x01\x01", 3));
        QVERIFY(!line.selected);
        QVERIFY(line.coefficients.isEmpty());
    }
    const auto &b = m_manager->seamMapB();
    QCOMPARE(b.size(), 8);
    QCOMPARE(b.value(3).rect, QRectF(128, 0, 64, 64));
    QCOMPARE(b.value(3).boardIndex, quint16(1));
    QCOMPARE(b.value(3).blockIndex, quint16(2));
    QVERIFY(b.value(3).lines.contains(QRectF(191, 0, 1, 64)));
}

void tst_CorrectManager::gapLineRects_data()
{
    QTest::addColumn<QLineF>("line");
    QTest::addColumn<QVector<QRect>>("pieces");
    QTest::newRow("vertical") << QLineF(5, 10, 5, 20) << QVector<QRect>{{5, 10, 1, 1}, {5, 11, 1, 8}, {5, 19, 1, 1}};
    QTest::newRow("horizontal top seam") << QLineF(3, 7, 131, 7)
                                         << QVector<QRect>{{3, 7, 1, 1}, {4, 7, 126, 1}, {130, 7, 1, 1}};
    QTest::newRow("slanted: no inner run") << QLineF(0, 0, 4, 4)
                                           << QVector<QRect>{{0, 0, 1, 1}, {0, 0, 1, 1}, {3, 4, 1, 1}};
}

void tst_CorrectManager::gapLineRects()
{
    QFETCH(QLineF, line);
    QFETCH(QVector<QRect>, pieces);
    QCOMPARE(::gapLineRects(line.x1(), line.y1(), line.x2(), line.y2()), pieces);
}

void tst_CorrectManager::setAndCollectValues()
{
    QVERIFY(buildGrid());
    const QByteArray value("\x10\x20\x30", 3);
    // One pixel off the stored line: nothing changes.
    m_manager->setGapBlockDataA(1, QRect(0, 1, 64, 1), value);
    m_manager->setGapBlockDataA(9, QRect(0, 0, 64, 1), value);
    QVERIFY(!m_manager->seamChanged());
    QMap<QRectF, QByteArray> collected;
    m_manager->collectGapRectsA(collected);
    QVERIFY(collected.isEmpty());

    m_manager->setGapBlockDataA(1, QRect(63, 0, 1, 32), value);
    m_manager->setGapBlockDataA(3, QRect(64, 0, 1, 32), QByteArray("\x05\x05\x05", 3));
    m_manager->setGapBlockDataB(3, QRect(64, 0, 32, 1), value);
    QVERIFY(m_manager->seamChanged());
    m_manager->collectGapRectsA(collected);
    QCOMPARE(collected.size(), 2);
    QCOMPARE(collected.value(QRectF(63, 0, 1, 32)), value);
    QCOMPARE(collected.value(QRectF(64, 0, 1, 32)), QByteArray("\x05\x05\x05", 3));
    collected.clear();
    m_manager->collectGapRectsB(collected);
    QCOMPARE(collected.keys(), (QList<QRectF>{QRectF(64, 0, 32, 1)}));

    m_manager->resetGapBlocksA();
    m_manager->resetGapBlocksB();
    QVERIFY(!m_manager->seamChanged());
    QVERIFY(m_manager->seamFreshA());
    QVERIFY(m_manager->seamFreshB());
    collected.clear();
    m_manager->collectGapRectsA(collected);
    m_manager->collectGapRectsB(collected);
    QVERIFY(collected.isEmpty());
}

void tst_CorrectManager::mergeRestartsFromFirstApplication()
{
    QVERIFY(buildGrid());
    CorrectDataHelper *helper = m_manager->helperByKey(1);
    QVERIFY(loadBlock(helper, QStringLiteral("block.bin")));
    const QByteArray original = helper->workingData();
    const QRect right(63, 0, 1, 32);
    const QByteArray value("\x40\x40\x40", 3);

    // Fresh after a reset: the first merge applies without a restore request.
    m_manager->resetGapBlocksA();
    m_manager->setGapBlockDataA(1, right, value);
    QMap<QRectF, QByteArray> values;
    m_manager->collectGapRectsA(values);
    m_manager->mergeGapBlocksA(values);
    QVERIFY(!m_manager->seamChanged());
    QVERIFY(!m_manager->seamFreshA());
    const QByteArray once = helper->workingData();
    QVERIFY(once != original);
    QCOMPARE(helper->seamBackup(), original);
    // The line's pixels changed, the rest of the block did not.
    QCOMPARE(helperkit::area(once, 64, QRect(0, 0, 62, 32)), helperkit::area(original, 64, QRect(0, 0, 62, 32)));

    // A second merge starts again from the data before the first: values do not add up.
    m_manager->mergeGapBlocksA(values);
    QVERIFY(!helper->restoreRequest());
    QCOMPARE(helper->workingData(), once);

    // Lines without a value in the map are not applied.
    m_manager->mergeGapBlocksA({{QRectF(0, 0, 64, 1), value}});
    QCOMPARE(helper->workingData(), once);
}

void tst_CorrectManager::rateEditBetweenSeamMerges()
{
    QVERIFY(buildGrid());
    CorrectDataHelper *helper = m_manager->helperByKey(1);
    QVERIFY(helper);
    // The diagonal 0x8000 everywhere, the rest 0.
    QByteArray records;
    QVERIFY(CBinPixelData::makeDefaultCorrectData(helper->convertRect().size(), records, 1));
    for (int pixel = 0; pixel < 64 * 32; ++pixel) {
        for (const int diagonal : {0, 4, 8})
            setEntry(records, pixel, diagonal, 0x8000);
    }
    helper->setCorrectData(QStringLiteral("cabinet.bin"), records);
    const quint16 plain = 0x8000;
    QCOMPARE(entry(helper->workingData(), 10, 4), plain);
    const quint16 once = 0xA041;   // 0x8000 with the seam value 160 applied once
    // The top seam of the cabinet, its pixels on both of its top boards: (10, 0) on board 1,
    // (40, 0) on board 2.
    m_manager->resetGapBlocksA();
    mergeCabinetSeam(QRect(0, 0, 64, 1));
    QCOMPARE(entry(helper->workingData(), 10, 4), once);
    QCOMPARE(entry(helper->workingData(), 40, 4), once);

    // Board 2's colour rates edited: red's gain only.
    ModuleCorrectInfo board = helper->boards().value(2);
    QCOMPARE(board.rect, QRectF(32, 0, 32, 16));
    board.rates[0] = 1.25;
    helper->setModuleInfo(2, board, true);

    // Another seam value and Send: the top seam is in the data once, on the edited board too,
    // which keeps its rates.
    mergeCabinetSeam(QRect(0, 31, 64, 1));
    for (const int x : {0, 10, 40, 63})
        QCOMPARE(entry(helper->workingData(), x, 4), once);
    QCOMPARE(entry(helper->workingData(), 31 * 64 + 40, 4), once);
    QVERIFY(entry(helper->workingData(), 40, 0) > entry(helper->workingData(), 10, 0));

    // Initialize: the data with the rates and without the seams.
    QVERIFY(m_manager->clearCalculatedData());
    for (const int x : {10, 40, 31 * 64 + 40})
        QCOMPARE(entry(helper->workingData(), x, 4), plain);
    QCOMPARE(entry(helper->workingData(), 10, 0), plain);
    QCOMPARE(entry(helper->workingData(), 40, 0), quint16(0xA000));
}

void tst_CorrectManager::boardFileBetweenSeamMerges()
{
    QVERIFY(buildGrid());
    CorrectDataHelper *helper = m_manager->helperByKey(1);
    QVERIFY(loadBlock(helper, QStringLiteral("block.bin")));
    const QByteArray loaded = helper->workingData();
    // Board 1's green gain edited, then the top seam sent.
    ModuleCorrectInfo board1 = helper->boards().value(1);
    board1.rates[4] = 1.25;
    helper->setModuleInfo(1, board1, true);
    const int onBoard1 = 5 * 64 + 10;   // (10, 5): on board 1, on no seam
    const quint16 rated = entry(helper->workingData(), onBoard1, 4);
    const quint16 ratedOnSeam = entry(helper->workingData(), 10, 4);
    QVERIFY(rated != entry(loaded, onBoard1, 4));
    m_manager->resetGapBlocksA();
    mergeCabinetSeam(QRect(0, 0, 64, 1));
    const QByteArray seamed = helper->workingData();

    // A board file on board 2, (32, 0) to (63, 15): its records replace the block's there.
    const QString boardFile = m_dir->filePath(QStringLiteral("board2.bin"));
    QVERIFY(writeHeadFile(boardFile, QSize(32, 16), {CorrectCoefType(1)}, {}));
    const QByteArray board = screen(QSize(32, 16));
    helper->setCurrentModule(2);
    ModuleCorrectInfo board2 = helper->boards().value(2);
    QVERIFY(helper->loadBoardFile(board2, boardFile, -1));
    const int inside = 5 * 64 + 40;   // (40, 5): on board 2, on no seam
    QCOMPARE(entry(helper->workingData(), inside, 4), entry(board, 5 * 32 + 8, 4));

    // Another seam value and Send: the board keeps the file's records, board 1 and the top seam
    // are as before.
    mergeCabinetSeam(QRect(0, 31, 64, 1));
    QCOMPARE(entry(helper->workingData(), inside, 4), entry(board, 5 * 32 + 8, 4));
    QCOMPARE(entry(helper->workingData(), 10, 4), entry(seamed, 10, 4));
    QCOMPARE(entry(helper->workingData(), onBoard1, 4), rated);

    // Board 1's rates applied again: once, the seam on it once.
    helper->setModuleInfo(1, board1, true);
    QCOMPARE(entry(helper->workingData(), onBoard1, 4), rated);
    QCOMPARE(entry(helper->workingData(), 10, 4), entry(seamed, 10, 4));

    // Initialize: the file's board and the block's other records with their rates, without seams.
    QVERIFY(m_manager->clearCalculatedData());
    QCOMPARE(entry(helper->workingData(), inside, 4), entry(board, 5 * 32 + 8, 4));
    QCOMPARE(entry(helper->workingData(), onBoard1, 4), rated);
    QCOMPARE(entry(helper->workingData(), 10, 4), ratedOnSeam);

    // A cabinet without data when the seams were sent gets its data from a board file: the next
    // Send applies the seams to them, and Initialize leaves them without seams.
    CorrectDataHelper *empty = m_manager->helperByKey(2);
    QVERIFY(empty->workingData().isEmpty());
    m_manager->setGapBlockDataA(2, QRect(0, 32, 64, 1), QByteArray("\xA0\xA0\xA0", 3));
    QMap<QRectF, QByteArray> values;
    m_manager->collectGapRectsA(values);
    m_manager->mergeGapBlocksA(values);
    empty->setCurrentModule(9);
    ModuleCorrectInfo first = empty->boards().value(9);
    QVERIFY(empty->loadBoardFile(first, boardFile, -1));
    const QByteArray fromFile = empty->workingData();
    QVERIFY(!fromFile.isEmpty());
    m_manager->mergeGapBlocksA(values);
    QCOMPARE(empty->workingData().size(), fromFile.size());
    QVERIFY(entry(empty->workingData(), 10, 4) != entry(fromFile, 10, 4));
    QCOMPARE(entry(empty->workingData(), 5 * 64 + 10, 4), entry(fromFile, 5 * 64 + 10, 4));
    QVERIFY(m_manager->clearCalculatedData());
    QCOMPARE(empty->workingData(), fromFile);
}

void tst_CorrectManager::rateEditOnAnotherLayer()
{
    QVERIFY(buildGrid());
    CorrectDataHelper *helper = m_manager->helperByKey(1);
    // Three layers; the top seam sent under 3L goes into layer 2 alone.
    setCurrentCorrectType(CorrectType_3L);
    QVERIFY(loadBlock(helper, QStringLiteral("three.bin"), 3));
    const QByteArray loaded = helper->workingData();
    const int layer = 64 * 32;
    const int onSeam = 40;   // (40, 0): the top seam, on board 2
    m_manager->resetGapBlocksA();
    mergeCabinetSeam(QRect(0, 0, 64, 1));
    const QByteArray seamed = helper->workingData();
    QVERIFY(entry(seamed, 2 * layer + onSeam, 4) != entry(loaded, 2 * layer + onSeam, 4));
    QCOMPARE(seamed.left(2 * layer * kRecord), loaded.left(2 * layer * kRecord));

    // Under 1L board 2's red gain is edited: layer 0 takes the rate and no seam, layer 2 keeps
    // its seam once.
    setCurrentCorrectType(CorrectType_1L);
    ModuleCorrectInfo board = helper->boards().value(2);
    board.rates[0] = 1.25;
    helper->setModuleInfo(2, board, true);
    QCOMPARE(entry(helper->workingData(), onSeam, 4), entry(loaded, onSeam, 4));
    QVERIFY(entry(helper->workingData(), onSeam, 0) != entry(loaded, onSeam, 0));
    QCOMPARE(helper->workingData().mid(2 * layer * kRecord), seamed.mid(2 * layer * kRecord));

    // Initialize: no seam in any layer.
    QVERIFY(m_manager->clearCalculatedData());
    QCOMPARE(helper->workingData().mid(layer * kRecord), loaded.mid(layer * kRecord));
    QCOMPARE(entry(helper->workingData(), onSeam, 4), entry(loaded, onSeam, 4));
}

void tst_CorrectManager::boardMergeRestoresPerCabinet()
{
    QVERIFY(buildGrid());
    CorrectDataHelper *helper = m_manager->helperByKey(1);
    QVERIFY(loadBlock(helper, QStringLiteral("block.bin")));
    m_manager->resetGapBlocksB();
    const QByteArray value("\x30\x30\x30", 3);
    // Board 2 is the cabinet's second board (board 1 has no value).
    m_manager->setGapBlockDataB(2, QRect(32, 0, 32, 1), value);
    QMap<QRectF, QByteArray> values;
    m_manager->collectGapRectsB(values);
    m_manager->mergeGapBlocksB(values);
    const QByteArray once = helper->workingData();
    QVERIFY(!m_manager->seamFreshB());

    // Not fresh now: the second merge starts again from before the first, although the cabinet's
    // first board has no value.
    m_manager->mergeGapBlocksB(values);
    QCOMPARE(helper->workingData(), once);

    // With a value on the first board the cabinet starts again from before the seams.
    m_manager->clearCalculatedData();
    m_manager->setGapBlockDataB(1, QRect(0, 0, 32, 1), value);
    m_manager->setGapBlockDataB(2, QRect(32, 0, 32, 1), value);
    values.clear();
    m_manager->collectGapRectsB(values);
    m_manager->mergeGapBlocksB(values);
    const QByteArray both = helper->workingData();
    m_manager->mergeGapBlocksB(values);
    QCOMPARE(helper->workingData(), both);
}

void tst_CorrectManager::boardMergeKeepsCabinetSeams()
{
    QVERIFY(buildGrid());
    CorrectDataHelper *helper = m_manager->helperByKey(1);
    QVERIFY(loadBlock(helper, QStringLiteral("block.bin")));
    // A cabinet seam on the left edge, applied; then the board display (the cabinet values reset).
    m_manager->resetGapBlocksA();
    m_manager->setGapBlockDataA(1, QRect(0, 0, 1, 32), QByteArray("\x40\x40\x40", 3));
    QMap<QRectF, QByteArray> values;
    m_manager->collectGapRectsA(values);
    m_manager->mergeGapBlocksA(values);
    const int onSeam = 10 * 64;
    const quint16 seamed = entry(helper->workingData(), onSeam, 0);
    QVERIFY(seamed != entry(helper->seamBackup(), onSeam, 0));
    m_manager->resetGapBlocksA();
    m_manager->resetGapBlocksB();

    // Board seams away from that edge, merged twice: the cabinet seam stays.
    m_manager->setGapBlockDataB(2, QRect(32, 0, 32, 1), QByteArray("\x30\x30\x30", 3));
    values.clear();
    m_manager->collectGapRectsB(values);
    m_manager->mergeGapBlocksB(values);
    const QByteArray once = helper->workingData();
    QCOMPARE(entry(once, onSeam, 0), seamed);
    m_manager->mergeGapBlocksB(values);
    QCOMPARE(helper->workingData(), once);

    // Undoing every seam gives the data from before the first.
    QVERIFY(m_manager->clearCalculatedData());
    QVERIFY(entry(helper->workingData(), onSeam, 0) != seamed);
}

void tst_CorrectManager::mergeOnCabinetOffItsSize()
{
    // A narrower first cabinet: the second starts at x 96, which is no multiple of its width 128.
    const QJsonArray ports{port(0, QRect(0, 0, 224, 32),
                                {module(0, QRect(0, 0, 96, 32)), module(1, QRect(96, 0, 128, 32))})};
    VDLConnection *connection = loadWall(connectionOf(ports, QSize(128, 32)), QSize(0, 0));
    QVERIFY(connection);
    QVERIFY(m_manager->initFromConnection(connection));
    CorrectDataHelper *helper = m_manager->helperAt(QRectF(96, 0, 128, 32));
    QVERIFY(helper);
    QVERIFY(loadBlock(helper, QStringLiteral("edge.bin")));
    const QByteArray original = helper->workingData();
    m_manager->resetGapBlocksA();
    m_manager->setGapBlockDataA(quint16(helper->blockIndex()), QRect(96, 0, 1, 32), QByteArray("\x40\x40\x40", 3));
    QMap<QRectF, QByteArray> values;
    m_manager->collectGapRectsA(values);
    m_manager->mergeGapBlocksA(values);
    // The seam is the cabinet's own left column; its column 96 lies on no seam.
    const QByteArray merged = helper->workingData();
    QCOMPARE(entry(merged, 10 * 128, 0), quint16(0x7FFF));
    QCOMPARE(helperkit::area(merged, 128, QRect(1, 0, 127, 32)), helperkit::area(original, 128, QRect(1, 0, 127, 32)));
}

void tst_CorrectManager::loadAndClearSeams()
{
    QVERIFY(buildGrid());
    CorrectDataHelper *helper = m_manager->helperByKey(3);
    QVERIFY(loadBlock(helper, QStringLiteral("block.bin")));
    m_manager->loadGapBlockDataA();
    m_manager->loadGapBlockDataB();
    const auto lines = m_manager->seamMapA().value(3).lines;
    const QByteArray top = lines.value(QRectF(64, 0, 64, 1)).coefficients;
    QCOMPARE(top, helperkit::area(helper->workingData(), 64, QRect(0, 0, 64, 1)));
    const QByteArray right = lines.value(QRectF(127, 0, 1, 32)).coefficients;
    QCOMPARE(right, helperkit::area(helper->workingData(), 64, QRect(63, 0, 1, 32)));
    QCOMPARE(m_manager->seamMapB().value(4).lines.value(QRectF(96, 0, 1, 16)).coefficients,
             helperkit::area(helper->workingData(), 64, QRect(32, 0, 1, 16)));

    const QByteArray original = helper->workingData();
    m_manager->setGapBlockDataA(3, QRect(64, 0, 64, 1), QByteArray("\x50\x50\x50", 3));
    QMap<QRectF, QByteArray> values;
    m_manager->collectGapRectsA(values);
    m_manager->mergeGapBlocksA(values);
    QVERIFY(helper->workingData() != original);
    QVERIFY(m_manager->clearCalculatedData());
    QCOMPARE(helper->workingData(), original);
    QVERIFY(m_manager->seamFreshA());
    QVERIFY(m_manager->seamFreshB());
    QVERIFY(!m_manager->seamMapA().value(3).lines.value(QRectF(64, 0, 64, 1)).selected);

    // A rate, a seam, an export: Initialize leaves data that are in no file, which count as not
    // exported; once the rate alone is exported, Initialize leaves what the file holds.
    ModuleCorrectInfo board = helper->boards().first();
    board.rates[0] = 1.2;
    helper->setModuleInfo(board.number, board, true);
    const QString exported = m_dir->filePath(QStringLiteral("exported.bin"));
    for (const bool seamExported : {true, false}) {
        if (!seamExported) {
            QVERIFY(helper->exportTo(exported));
            helper->markExported();
        }
        m_manager->setGapBlockDataA(3, QRect(64, 0, 64, 1), QByteArray("\xA0\xA0\xA0", 3));
        values.clear();
        m_manager->collectGapRectsA(values);
        m_manager->mergeGapBlocksA(values);
        if (seamExported) {
            QVERIFY(helper->exportTo(exported));
            helper->markExported();
        }
        QVERIFY(!seamExported || !m_manager->hasUnsavedCorrectData());
        QVERIFY(m_manager->clearCalculatedData());
        QCOMPARE(helper->isUnexported(), seamExported);
        QCOMPARE(m_manager->hasUnsavedCorrectData(), seamExported);
    }
}

// Card 1's blocks while card 2 is in use: a seam merged as the gap page's Send merges it changes
// nothing of card 1's data; with card 1 in use again it goes into them.
void tst_CorrectManager::mergeWithAnotherCardInUse()
{
    QVERIFY(buildGrid(QSize(32, 16), 2));
    CorrectDataHelper *helper = m_manager->helperByKey(1);
    QVERIFY(loadBlock(helper, QStringLiteral("block.bin")));
    const QByteArray original = helper->workingData();
    QVERIFY(TestWall::use(TestWall::uuidOf(2)));
    mergeCabinetSeam(QRect(0, 0, 64, 1));
    QCOMPARE(helper->workingData(), original);
    QVERIFY(!m_manager->hasUnsavedCorrectData());

    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    mergeCabinetSeam(QRect(0, 0, 64, 1));
    const QByteArray seamed = helper->workingData();
    QVERIFY(seamed != original);

    // Nor do the seams go out of card 1's data while card 2 is in use: neither one line put back nor
    // the whole screen initialised; the line keeps its value.
    QVERIFY(TestWall::use(TestWall::uuidOf(2)));
    QVERIFY(!m_manager->putBackGapLines({QRect(0, 0, 64, 1)}, false));
    QVERIFY(!m_manager->clearCalculatedData());
    QCOMPARE(helper->workingData(), seamed);
    QVERIFY(m_manager->seamMapA().value(1).lines.value(QRectF(0, 0, 64, 1)).selected);
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    QVERIFY(m_manager->clearCalculatedData());
    QCOMPARE(helper->workingData(), original);
}

// A folder import resets the seams of the cabinets it loaded; a cabinet whose file it refused keeps
// its seam values, held once in its data.
void tst_CorrectManager::folderImportKeepsRefusedSeams()
{
    QVERIFY(buildGrid());
    CorrectDataHelper *refused = m_manager->helperByKey(1);
    CorrectDataHelper *loaded = m_manager->helperByKey(2);
    QVERIFY(loadBlock(refused, QStringLiteral("block1.bin")));
    QVERIFY(loadBlock(loaded, QStringLiteral("block2.bin")));
    m_manager->setGapBlockDataA(2, QRect(0, 32, 64, 1), QByteArray("\xA0\xA0\xA0", 3));
    mergeCabinetSeam(QRect(0, 0, 64, 1));
    const QByteArray seamed = refused->workingData();

    QDir folder(m_dir->path());
    QVERIFY(folder.mkdir(QStringLiteral("wall")) && folder.cd(QStringLiteral("wall")));
    QVERIFY(writeHeadFile(folder.filePath(QStringLiteral("wall_1.bin")), QSize(32, 32), {CorrectCoefType(1)}));
    QVERIFY(writeHeadFile(folder.filePath(QStringLiteral("wall_2.bin")), QSize(64, 32), {CorrectCoefType(1)}));
    QString message;
    QCOMPARE(m_manager->importCorrectFiles(message, folder.path()), 1);

    QVERIFY(!m_manager->seamMapA().value(2).lines.value(QRectF(0, 32, 64, 1)).selected);
    const CorrectManger::SeamLine kept = m_manager->seamMapA().value(1).lines.value(QRectF(0, 0, 64, 1));
    QVERIFY(kept.selected);
    QCOMPARE(kept.value, QByteArray("\xA0\xA0\xA0", 3));
    QCOMPARE(refused->workingData(), seamed);
    mergeCabinetSeam(QRect(0, 0, 64, 1));
    QCOMPARE(refused->workingData(), seamed);
}

void tst_CorrectManager::linesPickHelpers()
{
    QVERIFY(buildGrid());
    m_manager->gapLinesToBlocks({QLineF(10, 0, 10, 32), QLineF(0, 5, 64, 5), QLineF(64, 32, 128, 32),
                                 QLineF(500, 0, 500, 10)});
    // The same cabinet twice gives its helper once; a line along the top edge of a cabinet belongs
    // to it, not to the one above; a line outside the wall picks nothing.
    QCOMPARE(m_manager->sendList(), (QList<CorrectDataHelper *>{m_manager->helperByKey(1), m_manager->helperByKey(4)}));
}

QTEST_MAIN(tst_CorrectManager)
#include "tst_correctmanager.moc"
