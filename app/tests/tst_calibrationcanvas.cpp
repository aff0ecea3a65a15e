#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/page/MCCorrect_new.h"
#include "calibration/page/MCCorrect_newForm.h"

#include "BinPixelTestKit.h"
#include "CalibrationCanvasKit.h"
#include "LogCapture.h"

#include "ProjectClient/AppSettings.h"
#include "calibration/coefimage/SimulateCoeffImage.h"
#include "calibration/dialogs/ResetPCBDlg.h"
#include "calibration/helper/BatchRecord.h"
#include "calibration/shared/CorrectionPages.h"
#include "calibration/send/TestScreenHelper.h"
#include "shell/ProgressMessageWnd.h"

#include <GraphicsMenuBar.h>
#include <GraphicsWnd.h>
#include <ScreenPrintDlg.h>
#include <TestToolDlg.h>
#include <cuswidget/MCCusSwitchButton.h>
#include <cuswidget/RoundedMenu.h>

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

using CorrectManger::CorrectDataHelperManger;
using CorrectManger::PortBlock;

// The calibration page's canvas with DemoSender_A's wiring: the geometry the connection page hands
// over, the cabinet grid and its LED boards, the two display types, labels of loaded files, the
// test pattern and its start position, the coefficient simulation, and the page's receiving-card
// registers with the read-back of a board's lamp-panel gains.
class tst_CalibrationCanvas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void connectionChanged_data();
    void connectionChanged();
    void redrawGeometry();
    void moduleGrid_data();
    void moduleGrid();
    void demoWall();
    void displayType_data();
    void displayType();
    void boardViewEnteredAgain();
    void boardsKeptWithoutSize_data();
    void boardsKeptWithoutSize();
    void fileLabels();
    void addCorrectFile();
    void keepLabelPrefix_data();
    void keepLabelPrefix();
    void contextMenu();
    void menuOfAnotherCardsBlock();
    void startPosition();
    void screenType_data();
    void screenType();
    void colourButtons_data();
    void colourButtons();
    void outOfRangeTip_data();
    void outOfRangeTip();
    void simulation();
    void simulationOfEditsAfterATurn();

    void readRouting_data();
    void readRouting();
    void readWithoutWiring();
    void staleAnswer();
    void silentCardGains();
    void batchReadBack_data();
    void batchReadBack();

private:
    CusGraphicsScene *scene() const { return m_page->m_graphicsWnd->getGraphicsScene(); }
    GraphicsMenuBar *menuBar() const { return scene()->operationMenuBar(); }
    QWidget *child(const char *name) const { return m_page->findChild<QWidget *>(QLatin1String(name)); }
    // The page shows LED boards, as after the user's click on the menu bar's PCB button.
    void showBoards() { emit menuBar()->sig_moduleDisplayTypeChanged(GraphicsWnd::PcbDisplay); }
    // Selects the cell of that module index alone and lets the page hear of it.
    CusGraphicsRectItem *select(int moduleIndex);
    QString path(const QString &name) const { return m_folder.filePath(name); }
    // Every block its own file, named by its number as the export keeps it.
    bool giveBlocksOwnFiles();

    QTemporaryDir m_folder;
    VDLConnection *m_connection = nullptr;
    std::unique_ptr<MCCorrect_new> m_page;
};

void tst_CalibrationCanvas::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QVERIFY(managerkit::initServices());
    setSettingsFilePath(path(QStringLiteral("settings.ini")));
    MCCorrect_new::setInstructionsDelay(0);
    qRegisterMetaType<tagScreenType>();
}

void tst_CalibrationCanvas::init()
{
    QFile::remove(path(QStringLiteral("state.json")));
    m_connection = calkit::loadDemoWall(path(QStringLiteral("state.json")));
    QVERIFY(m_connection);
    m_page = std::make_unique<MCCorrect_new>();
    m_page->m_instructionsShown = true;
    // As the main window does: the connection page's new wiring, then the entry.
    m_page->slot_graphicsSceneModulesChanged(m_connection);
    m_page->enterPage();
    // The entry's busy window goes now, so that only the tests' own messages remain.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_CalibrationCanvas::cleanup()
{
    m_page.reset();
    // The marks live in the cards' documents, which outlive the page: each test starts without.
    CorrectManger::clearMarks();
    TestToolDlg::instance()->setPatternVisible(false);
    SimWall::instance().faults().clearAll();
}

CusGraphicsRectItem *tst_CalibrationCanvas::select(int moduleIndex)
{
    scene()->clearSelection();
    CusGraphicsRectItem *item = calkit::cell(scene(), moduleIndex);
    if (item)
        item->setSelected(true);
    m_page->slot_ModuleItemSelectedChanged(item);
    return item;
}

void tst_CalibrationCanvas::connectionChanged_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("page shown: waits for the next entry") << true;
    QTest::newRow("page hidden: canvas reset") << false;
}

void tst_CalibrationCanvas::connectionChanged()
{
    QFETCH(bool, shown);
    showBoards();
    m_page->m_pageActive = shown;
    m_page->document()->markUncured(true, CardMark::NoKind);
    m_page->document()->markBatchesUnsaved(true);
    m_page->m_geometryPending = true;
    static_cast<MCCusSwitchButton *>(child("btnScreenPrint"))->setChecked(true);
    static_cast<QToolButton *>(child("btnR"))->setChecked(true);
    VDLConnection other;

    m_page->slot_graphicsSceneModulesChanged(&other);
    // The card's document follows its new wiring, also while the page is shown (drawn at the next entry).
    QVERIFY(m_page->document()->wiring() && *m_page->document()->wiring() == other);
    QCOMPARE(m_page->document()->holdsUncured(), shown);
    QCOMPARE(m_page->document()->holdsUnsavedBatches(), shown);
    QCOMPARE(m_page->m_geometryPending, shown);
    QCOMPARE(static_cast<MCCusSwitchButton *>(child("btnScreenPrint"))->isChecked(), shown);
    QCOMPARE(static_cast<QToolButton *>(child("btnR"))->isChecked(), shown);
    QCOMPARE(m_page->m_displayType, shown ? 1 : 0);
    QCOMPARE(scene()->moduleItems().isEmpty(), !shown);
    m_page->document()->setWiring(nullptr);
}

void tst_CalibrationCanvas::redrawGeometry()
{
    m_page->document()->setParamBoardSize(QSize(16, 16));
    auto *startX = static_cast<QSpinBox *>(child("spinBoxStartX"));
    startX->setValue(100);
    const int cells = scene()->moduleItems().size();
    m_page->slot_redrawGraphicsScene(4, 5, 128, 120);
    QCOMPARE(m_page->m_rows, 4);
    QCOMPARE(m_page->m_cols, 5);
    QCOMPARE(m_page->m_moduleWidth, 128);
    QCOMPARE(m_page->m_moduleHeight, 120);
    QVERIFY(m_page->m_geometryPending);
    QVERIFY(!m_page->document()->paramBoardSize());
    QVERIFY(!m_page->document()->wiring());
    const int startY = static_cast<QSpinBox *>(child("spinBoxStartY"))->value();
    QCOMPARE(m_page->m_screenPrintDlg->GetScreenType()->rect, QRectF(100, startY, 640, 480));
    QCOMPARE(ResetPCBDlg::instance()->moduleSize(), QSize(128, 120));
    // Nothing is drawn until the page is entered again.
    QCOMPARE(scene()->moduleItems().size(), cells);

    m_page->m_pageActive = false;
    m_page->enterPage();
    QCOMPARE(scene()->moduleItems().size(), 20);
    QVERIFY(!m_page->m_geometryPending);

    // A new geometry while a custom board size is in force: turned off, the switch gives back the
    // wall's own board size.
    ResetPCBDlg *reset = ResetPCBDlg::instance();
    reset->setSizes(QSize(calkit::kCabinet, calkit::kCabinet), calkit::kBoard);
    auto *height = reset->findChild<QSpinBox *>(QStringLiteral("spinBox_Height"));
    height->setValue(64);
    reset->on_spinBox_Height_editingFinished();
    auto *enable = reset->findChild<MCCusSwitchButton *>(QStringLiteral("btnSwitchEnable"));
    m_page->m_resetPromptArmed = false;
    enable->click();
    QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), QSize(64, 64));
    m_page->slot_redrawGraphicsScene(2, 4, calkit::kCabinet, calkit::kCabinet);
    QCOMPARE(reset->defaultPCBSize(), calkit::kBoard);
    m_page->m_resetPromptArmed = false;
    enable->click();
    QVERIFY(!enable->isChecked());
    QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), calkit::kBoard);

    // The manager rebuilt for another wiring hands the test pattern its cabinets.
    CorrectManger::clearDocuments();
    m_page->slot_mangerResetDone();
    QVERIFY(m_page->m_screenPrintDlg->GetScreenType()->modules.isEmpty());
}

void tst_CalibrationCanvas::moduleGrid_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QSize>("board");
    QTest::addColumn<int>("cabinets");
    QTest::addColumn<int>("boardRows");
    QTest::addColumn<int>("boardCols");
    QTest::newRow("4 x 5 cabinets, 64 x 32 boards") << 4 << 5 << QSize(64, 32) << 20 << 16 << 10;
    // The card's boards, which the cabinets do not split into: the page draws the data's own cut
    // (64 x 32), not 13 columns over the wall of which the data have 10.
    QTest::newRow("the card's boards not dividing the cabinets") << 4 << 5 << QSize(48, 40) << 20 << 16 << 10;
    QTest::newRow("board width 0: no board view") << 4 << 5 << QSize(0, 32) << 20 << 0 << 0;
    QTest::newRow("no rows: empty canvas") << 0 << 5 << QSize(64, 32) << 0 << 0 << 0;
    QTest::newRow("negative width: empty canvas") << 2 << 2 << QSize(64, 32) << 0 << 0 << 0;
}

void tst_CalibrationCanvas::moduleGrid()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QSize, board);
    QFETCH(int, cabinets);
    QFETCH(int, boardRows);
    QFETCH(int, boardCols);
    m_page->m_graphicsWnd->resetGraphicsWnd();
    m_page->m_rows = rows;
    m_page->m_cols = cols;
    m_page->m_moduleWidth = QByteArray(QTest::currentDataTag()).startsWith("negative") ? -128 : 128;
    m_page->m_moduleHeight = 128;
    if (QByteArray(QTest::currentDataTag()).startsWith("the card's")) {
        QVERIFY(managerkit::giveBoardSize(board));
        m_page->updateResetPCBSize();
    } else {
        m_page->m_pcbWidth = quint16(board.width());
        m_page->m_pcbHeight = quint16(board.height());
        m_page->applyPCBGeometry();
    }
    m_page->buildModuleGrid();

    QCOMPARE(scene()->moduleItems().size(), cabinets);
    // No file label is left; the page shows the cabinets' numbers.
    for (const CusGraphicsRectItem *item : scene()->moduleItems()) {
        QCOMPARE(item->getText(), MCCorrect_new::moduleNumberText(item->getModuleIndex()));
        QCOMPARE(item->getFontSize(), 20);
    }
    QCOMPARE(menuBar()->findChild<QToolButton *>(QStringLiteral("btnPCB"))->isEnabled(), board.width() != 0);
    if (cabinets == 0)
        return;
    QCOMPARE(scene()->getModulesAlign(), CusGraphicsScene::AlignCenter);
    m_page->m_graphicsWnd->switchModuleDisplayType(GraphicsWnd::PcbDisplay);
    QCOMPARE(scene()->moduleItems().size(), boardRows * boardCols);
    if (boardRows != 0) {
        QCOMPARE(scene()->rowCount(), boardRows);
        QCOMPARE(scene()->columnCount(), boardCols);
    }
}

void tst_CalibrationCanvas::demoWall()
{
    // Two rows of four 128 x 128 cabinets, numbered down the columns as the manager numbers its
    // blocks, each cell over its block.
    QCOMPARE(scene()->moduleItems().size(), 8);
    QCOMPARE(scene()->rowCount(), 2);
    QCOMPARE(scene()->columnCount(), 4);
    const CorrectDataHelperManger *manager = m_page->document();
    for (int index = 1; index <= 8; ++index) {
        const CusGraphicsRectItem *item = calkit::cell(scene(), index);
        QVERIFY(item);
        QCOMPARE(item->relativeSceneRect().size(), QSizeF(calkit::kCabinet, calkit::kCabinet));
        QCOMPARE(manager->blockAt(item->relativeSceneRect()).index, quint16(index));
    }
    // The board size comes from the cards, through the driver.
    QCOMPARE(m_page->m_pcbWidth, quint16(64));
    QCOMPARE(m_page->m_pcbHeight, quint16(32));
    QVERIFY(menuBar()->findChild<QToolButton *>(QStringLiteral("btnPCB"))->isEnabled());

    showBoards();
    QCOMPARE(scene()->moduleItems().size(), 64);
    QCOMPARE(static_cast<QLabel *>(child("title_setting"))->text(), QStringLiteral("Coefficient Adjustment"));
    // Board 1 of cabinet 3 (the third board along the first row) is numbered for its cabinet.
    const CusGraphicsRectItem *board = calkit::cell(scene(), 3);
    QCOMPARE(board->relativeSceneRect(), QRectF(128, 0, 64, 32));
    QCOMPARE(board->getText(), QStringLiteral("03-1"));
    emit menuBar()->sig_moduleDisplayTypeChanged(GraphicsWnd::CabinetDisplay);
    QCOMPARE(static_cast<QLabel *>(child("title_setting"))->text(), QStringLiteral("Screen settings"));
    QCOMPARE(scene()->moduleItems().size(), 8);
}

void tst_CalibrationCanvas::displayType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("pattern");
    QTest::addColumn<bool>("selected");
    QTest::newRow("cabinets") << 0 << false << false;
    QTest::newRow("cabinets, pattern on") << 0 << true << false;
    QTest::newRow("boards, none selected") << 1 << false << false;
    QTest::newRow("boards, pattern on, one selected") << 1 << true << true;
}

void tst_CalibrationCanvas::displayType()
{
    QFETCH(int, type);
    QFETCH(bool, pattern);
    QFETCH(bool, selected);
    static_cast<MCCusSwitchButton *>(child("btnScreenPrint"))->setChecked(pattern);
    if (selected)
        calkit::cell(scene(), 1)->setSelected(true);
    for (const char *name : {"label_adjust", "checkBox_Particle", "frame_14"})
        child(name)->show();
    m_page->slot_graphicsSceneDisplayModeChanged(type);

    const bool boards = type != 0;
    QCOMPARE(m_page->m_displayType, type);
    QCOMPARE(static_cast<QLabel *>(child("title_setting"))->text(),
             boards ? QStringLiteral("Coefficient Adjustment") : QStringLiteral("Screen settings"));
    QCOMPARE(child("label_screen")->isHidden(), !pattern);
    QCOMPARE(child("frame_screen_setting")->isHidden(), !pattern);
    QCOMPARE(child("frame_param")->isHidden(), !(boards && pattern));
    for (const char *name : {"label_tipicon", "frame_Adjust", "frame_13", "frame_11", "frame_16"})
        QVERIFY2(child(name)->isHidden() == !boards, name);
    // The multi-batch controls follow the boards' category as well, read after the table: the demo
    // wall's boards ("T58DualRec", no feature list) have none in either type.
    for (const char *name : {"MultiBatchAdjustment", "frame_3", "btnSwitch"})
        QVERIFY2(child(name)->isHidden(), name);
    for (const char *name : {"label_adjust", "checkBox_Particle", "frame_14"})
        QVERIFY2(child(name)->isHidden(), name);
    if (!boards)
        return;
    for (const char *name : {"frame_RR", "frame_GG", "frame_BB", "frameRed", "frameBlue", "frameGreen", "frame_param"})
        QVERIFY2(child(name)->isEnabled() == selected, name);
    QVERIFY(!child("checkBox_Particle")->isEnabled());
}

// Left in board view and entered again, the canvas draws the boards its page and menu bar say it
// shows.
void tst_CalibrationCanvas::boardViewEnteredAgain()
{
    menuBar()->findChild<QAbstractButton *>(QStringLiteral("btnPCB"))->click();
    QCOMPARE(scene()->moduleItems().size(), 64);
    QCOMPARE(m_page->leavePage(), 1);
    m_page->enterPage();
    QCOMPARE(m_page->m_displayType, int(GraphicsWnd::PcbDisplay));
    QCOMPARE(m_page->m_graphicsWnd->displayType(), int(GraphicsWnd::PcbDisplay));
    QVERIFY(menuBar()->findChild<QAbstractButton *>(QStringLiteral("btnPCB"))->isChecked());
    QCOMPARE(scene()->moduleItems().size(), 64);
    QCOMPARE(calkit::cell(scene(), 1)->relativeSceneRect(), QRectF(QPointF(0, 0), calkit::kBoard));
    QCOMPARE(calkit::cell(scene(), 1)->getText(), QStringLiteral("01-1"));
}

// The receiving cards give no LED-board size any more (their registers written with zeros), or one
// the cabinets do not split into (refused as the strip refuses it): the card's data stay cut into
// the boards they had, and the page entered again draws those boards and lets the user show them.
void tst_CalibrationCanvas::boardsKeptWithoutSize_data()
{
    QTest::addColumn<QSize>("given");  // what the receiving cards give
    QTest::newRow("no size") << QSize(0, 0);
    // Boards of 48 drawn over the wall's 512 pixels would be 10 columns, of which the data's cut of
    // each cabinet by them has 8.
    QTest::newRow("a size the cabinets do not split into") << QSize(48, 40);
}

void tst_CalibrationCanvas::boardsKeptWithoutSize()
{
    QFETCH(QSize, given);
    const CorrectDataHelperManger *document = m_page->document();
    QVERIFY(!document->blocks().isEmpty());
    QVERIFY(managerkit::giveBoardSize(given));
    QCOMPARE(m_page->leavePage(), 1);
    m_page->enterPage();
    QCOMPARE(document->blocks().first().helper->boards().first().rect.size(), QSizeF(calkit::kBoard));
    QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), calkit::kBoard);
    QVERIFY(menuBar()->findChild<QToolButton *>(QStringLiteral("btnPCB"))->isEnabled());
    showBoards();
    QCOMPARE(scene()->moduleItems().size(), 64);
    QCOMPARE(calkit::cell(scene(), 1)->relativeSceneRect(), QRectF(QPointF(0, 0), calkit::kBoard));
}

void tst_CalibrationCanvas::fileLabels()
{
    CorrectDataHelperManger *manager = m_page->document();
    CorrectDataHelper *third = manager->helperByKey(3);
    QVERIFY(third);
    const QString file = path(QStringLiteral("screen_a.bin"));
    QVERIFY(binkit::writeHeadFile(file, QSize(calkit::kCabinet, calkit::kCabinet), {CorrectCoefType(1)}));
    QVERIFY(third->setConvertFilePath(file));
    calkit::cell(scene(), 5)->setText(QStringLiteral("kept"));

    m_page->updateItemsText(GraphicsWnd::CabinetDisplay);
    const CusGraphicsRectItem *labelled = calkit::cell(scene(), 3);
    QCOMPARE(labelled->getText(), QStringLiteral("03-screen_a.bin"));
    QCOMPARE(manager->helperAt(labelled->relativeSceneRect()), third);
    // A cabinet without a loaded file keeps its label.
    QCOMPARE(calkit::cell(scene(), 5)->getText(), QStringLiteral("kept"));

    // Boards: every board of that cabinet, by its number in the cabinet.
    showBoards();
    int labelledBoards = 0;
    for (const CusGraphicsRectItem *item : scene()->moduleItems()) {
        if (third->boards().contains(quint16(item->getModuleIndex()))) {
            QCOMPARE(item->getText(), QStringLiteral("0%1-screen_a.bin").arg(item->getPCBSubIndex()));
            ++labelledBoards;
        } else {
            QVERIFY(!item->getText().endsWith(QLatin1String(".bin")));
        }
    }
    QCOMPARE(labelledBoards, 8);
}

void tst_CalibrationCanvas::addCorrectFile()
{
    CorrectDataHelperManger *manager = m_page->document();
    // Cabinets: the label lands on the cell of the block of that number.
    const PortBlock &sixth = *std::find_if(manager->blocks().cbegin(), manager->blocks().cend(),
                                           [](const PortBlock &block) { return block.index == 6; });
    m_page->AddCorrectFile(6, QStringLiteral("/data/six.bin"));
    const CusGraphicsRectItem *labelled = calkit::cell(scene(), 6);
    QCOMPARE(labelled->getText(), QStringLiteral("06-six.bin"));
    QCOMPARE(labelled->relativeSceneRect(), sixth.rect);
    QCOMPARE(labelled->getFontSize(), 20);

    // Boards: every board of the cabinet the file was loaded for, each with its number on it.
    showBoards();
    m_page->AddCorrectFile(6, QStringLiteral("/data/six.bin"));
    int labelledBoards = 0;
    for (const CusGraphicsRectItem *board : scene()->moduleItems()) {
        if (!sixth.rect.contains(board->relativeSceneRect())) {
            QVERIFY2(!board->getText().endsWith(QLatin1String("six.bin")), qPrintable(board->getText()));
            continue;
        }
        ++labelledBoards;
        QCOMPARE(board->getText(), QStringLiteral("0%1-six.bin").arg(board->getPCBSubIndex()));
    }
    QCOMPARE(labelledBoards, 8);
    // No block of that number: nothing changes.
    const QString before = calkit::cell(scene(), 9)->getText();
    m_page->AddCorrectFile(9, QStringLiteral("/data/nine.bin"));
    QCOMPARE(calkit::cell(scene(), 9)->getText(), before);

    // A label kept by prefix, a cancelled and a refused file.
    CusGraphicsRectItem *target = calkit::cell(scene(), 4);
    target->setText(QStringLiteral("05-a.bin"));
    m_page->singleAddCorrectFile(4, QStringLiteral("/data/12-b.bin"), false);
    QCOMPARE(target->getText(), QStringLiteral("05-12-b.bin"));
    m_page->singleAddCorrectFile(4, QStringLiteral("cancel"));
    QCOMPARE(target->getText(), QStringLiteral("05-12-b.bin"));
    m_page->singleAddCorrectFile(4, QString());
    QCOMPARE(target->getText(), QStringLiteral("05-12-b.bin"));
    const QList<ProgressMessageWnd *> tips = m_page->findChildren<ProgressMessageWnd *>();
    QVERIFY(std::any_of(tips.cbegin(), tips.cend(), [](const ProgressMessageWnd *tip) {
        return tip->text() == QLatin1String("Import failed! File length mismatch.");
    }));
}

void tst_CalibrationCanvas::keepLabelPrefix_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<uint>("cabinet");
    QTest::addColumn<uint>("board");
    QTest::addColumn<QString>("expected");
    QTest::newRow("digits only: cabinet and board") << "07-x" << "123" << 3u << 2u << "03-2";
    QTest::newRow("digits only, cabinet 10") << "07-x" << "123" << 10u << 2u << "10-2";
    QTest::newRow("other prefix: current kept") << "07-x" << "12-y" << 3u << 2u << "07-y";
    QTest::newRow("current without digits") << "abc" << "12-y" << 3u << 2u << "12-y";
    QTest::newRow("proposed without digits") << "07-x" << "y" << 3u << 2u << "y";
    QTest::newRow("same prefix") << "07-x" << "07-z" << 3u << 2u << "07-z";
    QTest::newRow("longer prefix replaced") << "05-a.bin" << "12-b.bin" << 1u << 1u << "05-b.bin";
}

void tst_CalibrationCanvas::keepLabelPrefix()
{
    QFETCH(QString, current);
    QFETCH(QString, proposed);
    QFETCH(uint, cabinet);
    QFETCH(uint, board);
    QFETCH(QString, expected);
    QCOMPARE(MCCorrect_new::keepLabelPrefix(current, proposed, cabinet, board), expected);
}

void tst_CalibrationCanvas::contextMenu()
{
    CorrectDataHelperManger *manager = m_page->document();
    const auto closeMenu = [] {
        QTimer::singleShot(0, [] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        });
    };
    // Cabinets: the block's correction menu.
    CusGraphicsRectItem *cabinet = calkit::cell(scene(), 2);
    QSignalSpy cabinetMenu(manager->helperByKey(2)->correctMenu(), &QMenu::aboutToShow);
    closeMenu();
    m_page->slot_contextMenuQuest(cabinet, QPoint(10, 10));
    QCOMPARE(cabinetMenu.count(), 1);

    // Boards: the block's board menu, for the board under the mouse.
    showBoards();
    CusGraphicsRectItem *board = calkit::cell(scene(), 11);
    CorrectDataHelper *helper = manager->helperAt(board->relativeSceneRect());
    QVERIFY(helper);
    QSignalSpy shown(helper->pcbMenu(), &QMenu::aboutToShow);
    closeMenu();
    m_page->slot_contextMenuQuest(board, QPoint(10, 10));
    QCOMPARE(shown.count(), 1);
    QCOMPARE(helper->currentModule(), quint16(11));

    // Another card comes into use while a cabinet's menu is open: an entry picked then reaches no
    // card (the block is still the other card's, whose wall the page no longer shows), never the
    // card now in use; once that card's wiring is read, the block goes, its menu with it, and
    // nothing of it is reached afterwards.
    const auto setStores = [](const QUuid &sender, const QByteArray &live) {
        SimWall::instance().write([&](SimWallModel &model) {
            for (SimPort &port : model.card(sender)->ports)
                for (SimReceivingCard &card : port.cards)
                    card.calibration = SimCalibrationStore{live, QByteArray()};
        });
    };
    const auto storesOf = [](const QUuid &sender) {
        return SimWall::instance().read([&](const SimWallModel &model) {
            QList<QByteArray> saved;
            for (const SimPort &port : model.card(sender)->ports)
                for (const SimReceivingCard &card : port.cards)
                    saved << card.calibration.saved;
            return saved;
        });
    };
    setStores(calkit::kDemoSenderA, "A");
    setStores(calkit::kDemoSenderB, "B");
    emit menuBar()->sig_moduleDisplayTypeChanged(GraphicsWnd::CabinetDisplay);
    CusGraphicsRectItem *second = calkit::cell(scene(), 2);
    QPointer<CorrectDataHelper> block = manager->helperAt(second->relativeSceneRect());
    QVERIFY(block);
    QPointer<QMenu> open;
    QTimer probe;
    probe.setSingleShot(true);
    connect(&probe, &QTimer::timeout, this, [&] {
        open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(open);
        QVERIFY(TestWall::connect(calkit::kDemoSenderB));
        m_page->slot_ConnectItem();
        for (QAction *action : open->actions()) {
            if (action->text() == QLatin1String("Save Correct Data"))
                action->trigger();
        }
        // The connection page reads the new card's wiring: the blocks are rebuilt for it.
        QCOMPARE(DAPI::ReadConnection(true, 1000), DAPI::ER_Success);
        manager->initFromConnection(DAPI::GetConnection());
        if (open)
            open->close();
    });
    probe.start(0);
    m_page->slot_contextMenuQuest(second, QPoint(10, 10));
    QVERIFY(open.isNull());
    QVERIFY(block.isNull());
    for (const QUuid &sender : {calkit::kDemoSenderA, calkit::kDemoSenderB}) {
        for (const QByteArray &saved : storesOf(sender))
            QVERIFY(saved.isEmpty());
    }
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteCalibrationDataSave), 0);
}

// DemoSender_B comes into use and the page shows it, while the blocks are still those DemoSender_A's
// wiring built (B's wiring not read for them): B's first board lies in one of A's blocks. It does
// not show A's board file as its label, and its menu does not open, so that nothing of it (a delete
// of A's data among them) is done from B's canvas; the page says why.
void tst_CalibrationCanvas::menuOfAnotherCardsBlock()
{
    CorrectDataHelperManger *manager = m_page->document();
    CorrectDataHelper *blockOfA = manager->helperByKey(1);
    QVERIFY(blockOfA);
    // A's board 1 holds a board file of its own.
    ModuleCorrectInfo boardOfA = blockOfA->boards().value(1);
    boardOfA.filePath = path(QStringLiteral("board1.bin"));
    blockOfA->setModuleInfo(1, boardOfA, false);
    QVERIFY(TestWall::connect(calkit::kDemoSenderB));
    QVERIFY(TestWall::use(calkit::kDemoSenderB));
    m_page->slot_ConnectItem();
    QCOMPARE(m_page->pageCard(), calkit::kDemoSenderB);
    emit menuBar()->sig_moduleDisplayTypeChanged(GraphicsWnd::PcbDisplay);
    CusGraphicsRectItem *board = calkit::cell(scene(), 1);
    QVERIFY(board);
    QCOMPARE(manager->helperAt(board->relativeSceneRect()), blockOfA);
    // The page turned to B shows B's own document: A's block is none of its cabinets.
    QVERIFY(m_page->document() != manager);
    const CorrectDataHelper *shown = m_page->document()->helperAt(board->relativeSceneRect());
    QVERIFY(!shown || shown->card() == calkit::kDemoSenderB);
    // B's board 1 is not labelled with A's file.
    QVERIFY2(!board->getText().contains(QLatin1String("board1.bin")), qPrintable(board->getText()));
    for (ProgressMessageWnd *tip : m_page->findChildren<ProgressMessageWnd *>())
        delete tip;

    QSignalSpy menuOfA(blockOfA->pcbMenu(), &QMenu::aboutToShow);
    QTimer::singleShot(0, [] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *action : menu->actions()) {
                if (action->text() == QLatin1String("Delete Correct File"))
                    action->trigger();
            }
            menu->close();
        }
    });
    m_page->slot_contextMenuQuest(board, QPoint(10, 10));
    QCOMPARE(blockOfA->boards().value(1).filePath, boardOfA.filePath);
    QCOMPARE(menuOfA.count(), 0);
}

void tst_CalibrationCanvas::startPosition()
{
    SimulateCoeffImage *simulation = m_page->simulateWnd();
    // The panel's R; its Normal pattern, the one it starts with, shows no window.
    m_page->m_screenPrintDlg->findChild<QRadioButton *>(QStringLiteral("radioButton_R"))->click();
    TestToolDlg::instance()->setPatternVisible(false);
    static_cast<QSpinBox *>(child("spinBoxStartY"))->setValue(20);
    static_cast<QSpinBox *>(child("spinBoxStartX"))->setValue(1920);
    QCOMPARE(m_page->m_screenPrintDlg->GetScreenType()->rect, QRectF(1920, 20, 512, 256));
    QVERIFY(TestToolDlg::instance()->isPatternVisible());
    QCOMPARE(TestToolDlg::instance()->currentRequest().type, 0);
    QCOMPARE(TestToolDlg::instance()->currentRequest().rect, QRectF(1920, 20, 512, 256));
    QCOMPARE(TestScreenHelper::screenOffset(), QPoint(1920, 20));
    QCOMPARE(simulation->pos(), QPoint(1920, 20));
}

void tst_CalibrationCanvas::screenType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("simulate");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<bool>("pattern");
    QTest::newRow("R") << 0 << false << "R" << true;
    QTest::newRow("G") << 1 << false << "G" << true;
    QTest::newRow("B") << 2 << false << "B" << true;
    QTest::newRow("3: red row") << 3 << false << "R" << true;
    QTest::newRow("4: green row") << 4 << false << "G" << true;
    QTest::newRow("5: blue row") << 5 << false << "B" << true;
    QTest::newRow("W") << 6 << false << "RGB" << true;
    QTest::newRow("Normal") << 7 << false << "RGB" << false;
    QTest::newRow("Module") << 8 << false << "RGB" << true;
    QTest::newRow("R, simulated") << 0 << true << "R" << false;
    QTest::newRow("W, simulated") << 6 << true << "RGB" << false;
    QTest::newRow("Normal, simulated") << 7 << true << "RGB" << false;
    QTest::newRow("PCB, simulated") << 9 << true << "RGB" << true;
}

void tst_CalibrationCanvas::screenType()
{
    QFETCH(int, type);
    QFETCH(bool, simulate);
    QFETCH(QString, rows);
    QFETCH(bool, pattern);
    child("btnSwitchSimulate")->setProperty("checked", simulate);
    SimulateCoeffImage *simulation = m_page->simulateWnd();
    simulation->show();
    tagScreenType request;
    request.type = type;
    {
        const LogCapture log;
        m_page->slot_ScreenType(request);
        QVERIFY(log.all().contains(QRegularExpression(QStringLiteral("^slot_ScreenType %1 ").arg(type),
                                                      QRegularExpression::MultilineOption)));
    }
    QCOMPARE(child("frame_RR")->isHidden(), !rows.contains(QLatin1Char('R')));
    QCOMPARE(child("frame_GG")->isHidden(), !rows.contains(QLatin1Char('G')));
    QCOMPARE(child("frame_BB")->isHidden(), !rows.contains(QLatin1Char('B')));
    QCOMPARE(TestToolDlg::instance()->isPatternVisible(), pattern);
    // The simulation shows only for a colour channel with the switch on.
    const bool channel = type <= 2 || type == 6;
    QCOMPARE(simulation->isHidden(), !(simulate && channel));
}

void tst_CalibrationCanvas::colourButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("rows");
    QTest::newRow("red") << "btnR" << "R";
    QTest::newRow("green") << "btnG" << "G";
    QTest::newRow("blue") << "btnB" << "B";
    QTest::newRow("white") << "btnWhite" << "RGB";
}

void tst_CalibrationCanvas::colourButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, rows);
    ScreenPrintDlg *panel = m_page->m_screenPrintDlg.get();
    // A pattern other than Normal, which shows no window.
    panel->findChild<QRadioButton *>(QStringLiteral("radioButton_Module"))->click();
    TestToolDlg::instance()->setPatternVisible(false);
    QSignalSpy requests(panel, &ScreenPrintDlg::signal_ScreenType);
    {
        // The panel's answer sets the rows again, by its own request; here the button's rows.
        const QSignalBlocker blocker(panel);
        static_cast<QToolButton *>(m_page->findChild<QToolButton *>(button))->click();
    }
    QCOMPARE(child("frame_RR")->isHidden(), !rows.contains(QLatin1Char('R')));
    QCOMPARE(child("frame_GG")->isHidden(), !rows.contains(QLatin1Char('G')));
    QCOMPARE(child("frame_BB")->isHidden(), !rows.contains(QLatin1Char('B')));
    QVERIFY(TestToolDlg::instance()->isPatternVisible());

    // Unblocked, the panel reports its request, whose type the button does not change.
    const int type = panel->GetScreenType()->type;
    m_page->findChild<QToolButton *>(button)->click();
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.first().first().value<tagScreenType>().type, type);
}

void tst_CalibrationCanvas::outOfRangeTip_data()
{
    QTest::addColumn<float>("rate");
    QTest::addColumn<QString>("tip");
    QTest::newRow("exactly 5 %") << 0.05f << "";
    QTest::newRow("under") << 0.01f << "";
    QTest::newRow("5.7 %") << 0.057f << "At present, the proportion of out-of-line pixels is adjusted to 5%!";
    QTest::newRow("all") << 1.0f << "At present, the proportion of out-of-line pixels is adjusted to 100%!";
}

void tst_CalibrationCanvas::outOfRangeTip()
{
    QFETCH(float, rate);
    QFETCH(QString, tip);
    m_page->slot_pixelOutofRate(rate);
    QStringList texts;
    for (const ProgressMessageWnd *window : m_page->findChildren<ProgressMessageWnd *>())
        texts << window->text();
    QCOMPARE(texts, tip.isEmpty() ? QStringList() : QStringList{tip});
}

bool tst_CalibrationCanvas::giveBlocksOwnFiles()
{
    const QString file = path(QStringLiteral("block.bin"));
    if (!binkit::writeHeadFile(file, QSize(calkit::kCabinet, calkit::kCabinet), {CorrectCoefType(1)}))
        return false;
    for (const PortBlock &block : m_page->document()->blocks()) {
        const QString own = path(QStringLiteral("screen_%1.bin").arg(block.index));
        QFile::remove(own);
        if (!QFile::copy(file, own) || !block.helper->setConvertFilePath(own))
            return false;
    }
    return true;
}

void tst_CalibrationCanvas::simulation()
{
    // Nothing loaded: nothing to simulate.
    QVERIFY(!m_page->prepareCoeffSimulation());
    QVERIFY(m_page->m_fullScreenCoefData.isEmpty());

    QVERIFY(giveBlocksOwnFiles());
    QFile::remove(QDir::current().filePath(QStringLiteral("correctData.bin")));
    QVERIFY(m_page->prepareCoeffSimulation());
    SimulateCoeffImage *simulation = m_page->m_simulateWnd.get();
    QVERIFY(simulation->isCoeffImageInit());
    QCOMPARE(simulation->image().size(), QSize(512, 256));
    QVERIFY(simulation->isHidden());
    // The assembled screen is written to the documents folder, never the current one.
    QVERIFY(QFile::exists(CorrectionPages::workingScreenFile()));
    QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("correctData.bin"))));

    // Selected boards are marked in the simulation while it is switched on; the mouse moves its arrow.
    child("btnSwitchSimulate")->setProperty("checked", true);
    select(2);
    QCOMPARE(simulation->markCount(), 1);
    select(-1);
    QCOMPARE(simulation->markCount(), 0);
    m_page->slot_mouseMove(QPoint(30, 40));
    QCOMPARE(simulation->cursorPos(), QPointF(30, 40));

    // A's coefficients are simulated over A's wall only: the page turned to B shows none of them,
    // and turned back to A shows A's again.
    simulation->setSimulateVisible(true);
    tagScreenType red;
    red.type = 0;
    m_page->slot_ScreenType(red);
    QVERIFY(simulation->isVisible());
    const QImage ofA = simulation->image();
    QVERIFY(TestWall::connect(calkit::kDemoSenderB));
    QVERIFY(TestWall::use(calkit::kDemoSenderB));
    m_page->slot_ConnectItem();
    QCOMPARE(m_page->pageCard(), calkit::kDemoSenderB);
    m_page->slot_ScreenType(red);
    QVERIFY(simulation->isHidden());
    QVERIFY(!simulation->isCoeffImageInit());
    QVERIFY(TestWall::use(calkit::kDemoSenderA));
    m_page->slot_ConnectItem();
    QCOMPARE(m_page->pageCard(), calkit::kDemoSenderA);
    m_page->slot_ScreenType(red);
    QVERIFY(simulation->isCoeffImageInit());
    QVERIFY(simulation->isVisible());
    QCOMPARE(simulation->image(), ofA);

    // A gone with no card in use: the page shows no card, and Simulate shows none of A's.
    for (const QUuid &card : {calkit::kDemoSenderB, calkit::kDemoSenderA}) {
        QCOMPARE(DAPI::DisconnectItemByInternalUuid(card), DAPI::ER_Success);
        m_page->slot_DisConnectItem(card);
    }
    QVERIFY(DAPI::GetUsingItemList().isEmpty());
    QVERIFY(m_page->pageCard().isNull());
    m_page->slot_ScreenType(red);
    QVERIFY(simulation->isHidden());
    QVERIFY(!simulation->isCoeffImageInit());
}

// A board's rates typed on A, the page turned to B and back: the simulation made anew shows A's
// edited data, and the same rates typed again change nothing in it (they are not applied twice).
void tst_CalibrationCanvas::simulationOfEditsAfterATurn()
{
    QVERIFY(giveBlocksOwnFiles());
    QVERIFY(m_page->prepareCoeffSimulation());
    SimulateCoeffImage *simulation = m_page->m_simulateWnd.get();
    tagScreenType red;
    red.type = 0;
    const auto typeRates = [&] {
        showBoards();
        select(2);
        static_cast<QDoubleSpinBox *>(child("doubleSpinBox_RR"))->setValue(0.5);
        m_page->on_pushButton_adjust_clicked();
        m_page->slot_ScreenType(red);
        return simulation->image();
    };
    const QImage edited = typeRates();
    QVERIFY(m_page->document()->hasUnsavedCorrectData());
    for (const QUuid &card : {calkit::kDemoSenderB, calkit::kDemoSenderA}) {
        QVERIFY(TestWall::use(card));
        m_page->slot_ConnectItem();
        QCOMPARE(m_page->pageCard(), card);
    }
    QVERIFY(simulation->isCoeffImageInit());
    QCOMPARE(typeRates(), edited);
}

void tst_CalibrationCanvas::readRouting_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("readPort");
    QTest::addColumn<int>("readCard");
    QTest::addColumn<bool>("ok");
    // A target of several cards reads one of those it names: the card given of the first port, or
    // card 0 of the port given. Only port 255 stands for every port: a port the wiring does not
    // have is read nowhere (read port -1).
    QTest::newRow("all ports: card 3 of the first port") << 255 << 3 << 0 << 3 << true;
    QTest::newRow("port beyond the card's ports: not read") << 4 << 3 << -1 << 3 << false;
    QTest::newRow("all cards of port 1: its card 0") << 1 << 255 << 1 << 0 << true;
    QTest::newRow("all cards of every port: card 0 of the first port") << 255 << 255 << 0 << 0 << true;
    QTest::newRow("port 1, card 2") << 1 << 2 << 1 << 2 << true;
    QTest::newRow("port 2, card 5: that card, which is not there") << 2 << 5 << 2 << 5 << false;
}

void tst_CalibrationCanvas::readRouting()
{
    QFETCH(int, port);
    QFETCH(int, card);
    QFETCH(int, readPort);
    QFETCH(int, readCard);
    QFETCH(bool, ok);
    // Six bytes: no read of the entry asked for as many, so no kept answer can stand in.
    const QByteArray marker("\x11\x22\x33\x44\x55\x66", 6);
    // Card 3 of every port, as a card the port beyond would wrongly stand for.
    calkit::writeCardRegisters(readPort < 0 ? 255 : quint8(readPort), quint16(readCard), 700, marker);
    SimWall::instance().callLog().clear();
    m_page->document()->setWiring(nullptr);

    QCOMPARE(m_page->readReceiverRegister(quint8(port), quint8(card), 700, 6), ok);
    const QVector<SimCall> reads = SimWall::instance().callLog().calls(SimOp::ReadRCFPGARegister);
    QCOMPARE(reads.isEmpty(), readPort < 0);
    if (readPort >= 0) {
        QCOMPARE(reads.first().args.at(0).toInt(), readPort);
        QCOMPARE(reads.first().args.at(1).toInt(), readCard);
    }
    QCOMPARE(m_page->registerData(), ok ? marker : QByteArray(6, '\0'));
}

void tst_CalibrationCanvas::readWithoutWiring()
{
    // A wall loaded again has no wiring read yet: the card's own is read, then its first port.
    QVERIFY(TestWall::load(SimWall::demoDescription()) && TestWall::detect() && TestWall::connect(calkit::kDemoSenderA));
    QVERIFY(!DAPI::GetConnection());
    const QByteArray record = BatchRecord{QRect(0, 0, 64, 32), BatchRecord::neutralGains()}.encode();
    calkit::writeCardRegisters(0, 0, 640, record);
    SimWall::instance().callLog().clear();
    m_page->document()->setWiring(nullptr);
    QVERIFY(m_page->readReceiverRegister(255, 255, 640, 26));
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::ReadConnection).size(), 1);
    QCOMPARE(m_page->registerData(), record);

    // A card whose wiring cannot be read: no register read, zeros.
    SimWall::instance().faults().failNext(SimOp::ReadConnection, SimFault::Timeout);
    SimWall::instance().callLog().clear();
    QVERIFY(!m_page->readReceiverRegister(255, 255, 640, 104));
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadRCFPGARegister), 0);
    QCOMPARE(m_page->registerData(), QByteArray(104, '\0'));
}

void tst_CalibrationCanvas::staleAnswer()
{
    // The kept answer of another read (1024 bytes of block 0) is not taken for a failed one.
    QVERIFY(!DAPI::ReadRCFPGARegister(0, 0, 0, 1024, true, 2000).isEmpty());
    SimWall::instance().faults().failNext(SimOp::ReadRCFPGARegister);
    QVERIFY(!m_page->readReceiverRegister(0, 0, 640, 104));
    QCOMPARE(m_page->registerData(), QByteArray(104, '\0'));

    // Nor one of the size asked for: it is the last read's, here another card's.
    const QByteArray record = BatchRecord{QRect(0, 0, 64, 32), BatchRecord::neutralGains()}.encode();
    calkit::writeCardRegisters(0, 0, 640, record);
    QCOMPARE(DAPI::ReadRCFPGARegister(0, 0, 640, 26, true, 2000), record);
    SimWall::instance().faults().failNext(SimOp::ReadRCFPGARegister);
    QVERIFY(!m_page->readReceiverRegister(0, 1, 640, 26));
    QCOMPARE(m_page->registerData(), QByteArray(26, '\0'));
}

void tst_CalibrationCanvas::silentCardGains()
{
    showBoards();
    // The top-left board of card 0 and of card 1 on port 0: the same rectangle on each card.
    const auto topLeftBoard = [this](int card) {
        for (const PortBlock &block : m_page->document()->blocks()) {
            if (!block.helper || block.helper->port() != 0 || block.helper->moduleIndex() != card)
                continue;
            for (CusGraphicsRectItem *item : scene()->moduleItems()) {
                if (item->relativeSceneRect() == QRectF(block.rect.topLeft(), QSizeF(64, 32)))
                    return item->getModuleIndex();
            }
        }
        return -1;
    };
    const int ofCard0 = topLeftBoard(0);
    const int ofCard1 = topLeftBoard(1);
    QVERIFY(ofCard0 > 0 && ofCard1 > 0);
    BatchRecord::Gains fives;
    fives.fill(5);
    calkit::writeCardRegisters(0, 0, 640, BatchRecord{QRect(0, 0, 64, 32), fives}.encode() + QByteArray(78, '\0'));
    select(ofCard0);
    QCOMPARE(child("spinBox_G_B")->property("value").toInt(), 5);

    // Card 1 does not answer: it shows the neutral gains, not card 0's.
    SimWall::instance().faults().failAlways(SimOp::ReadRCFPGARegister);
    select(ofCard1);
    QCOMPARE(m_page->registerData(), QByteArray(104, '\0'));
    QCOMPARE(child("spinBox_R")->property("value").toInt(), int(BatchRecord::kFullGain));
    QCOMPARE(child("spinBox_G_B")->property("value").toInt(), 0);

    // One gain typed: card 1's records cannot be read, so nothing is written (the board's other
    // gains there would go), none of card 0's least of all. Once card 1 answers, it gets what the
    // panel shows.
    child("spinBox_G_B")->setProperty("value", 7);
    QCOMPARE(calkit::cardRegisters(0, 1, 640, 104), QByteArray(104, '\0'));
    SimWall::instance().faults().clear(SimOp::ReadRCFPGARegister);
    child("spinBox_G_B")->setProperty("value", 8);
    BatchRecord::Gains written = BatchRecord::neutralGains();
    written[5] = 8;
    const QVector<BatchRecord> records = BatchRecord::decodeBlock(calkit::cardRegisters(0, 1, 640, 104));
    QCOMPARE(records.size(), 4);
    QCOMPARE(records.first().rect, QRect(0, 0, 64, 32));
    QCOMPARE(records.first().gains, written);
}

void tst_CalibrationCanvas::batchReadBack_data()
{
    QTest::addColumn<QList<QRect>>("rects");
    QTest::addColumn<bool>("failRead");
    QTest::addColumn<int>("shown");
    const QRect board(0, 0, 64, 32);
    QTest::newRow("second slot matches") << QList<QRect>{{64, 0, 64, 32}, board, {}, {}} << false << 1;
    QTest::newRow("two match: the lower slot") << QList<QRect>{{0, 32, 64, 32}, {}, board, board} << false << 2;
    QTest::newRow("none matches: neutral") << QList<QRect>{{64, 0, 64, 32}, {}, {}, {}} << false << -1;
    QTest::newRow("zero-sized slots are empty") << QList<QRect>{{0, 0, 0, 0}, {}, {}, {}} << false << -1;
    QTest::newRow("failed read: neutral") << QList<QRect>{board, {}, {}, {}} << true << -1;
}

void tst_CalibrationCanvas::batchReadBack()
{
    QFETCH(QList<QRect>, rects);
    QFETCH(bool, failRead);
    QFETCH(int, shown);
    // Slot n carries gains n + 1 everywhere, so the one shown tells which it was.
    QByteArray block;
    for (int n = 0; n < rects.size(); ++n) {
        BatchRecord record{rects.at(n), {}};
        record.gains.fill(quint16(n + 1));
        block += record.encode();
    }
    calkit::writeCardRegisters(0, 0, 640, block);
    if (failRead)
        SimWall::instance().faults().failAlways(SimOp::ReadRCFPGARegister);
    showBoards();
    // Board 1 is the top-left board of card 0 on port 0.
    child("spinBox_G_B")->setProperty("value", 7);

    QList<QSignalSpy *> spies;
    for (QSpinBox *box : m_page->findChildren<QSpinBox *>(QRegularExpression(QStringLiteral("^spinBox_[RGB]"))))
        spies << new QSignalSpy(box, QOverload<int>::of(&QSpinBox::valueChanged));
    for (QSlider *slider : m_page->findChildren<QSlider *>(QRegularExpression(QStringLiteral("^slider_[RGB]"))))
        spies << new QSignalSpy(slider, &QSlider::valueChanged);
    QCOMPARE(spies.size(), 18);
    select(1);
    for (QSignalSpy *spy : qAsConst(spies))
        QCOMPARE(spy->count(), 0);
    qDeleteAll(spies);

    const BatchRecord::Gains gains = shown < 0 ? BatchRecord::neutralGains() : [shown] {
        BatchRecord::Gains all;
        all.fill(quint16(shown + 1));
        return all;
    }();
    const char *const boxes[] = {"spinBox_R",   "spinBox_R_G", "spinBox_R_B", "spinBox_G_R", "spinBox_G",
                                 "spinBox_G_B", "spinBox_B_R", "spinBox_B_G", "spinBox_B"};
    const char *const sliders[] = {"slider_R",   "slider_R_G", "slider_R_B", "slider_G_R", "slider_G",
                                   "slider_G_B", "slider_B_R", "slider_B_G", "slider_B"};
    for (std::size_t i = 0; i < gains.size(); ++i) {
        QCOMPARE(child(boxes[i])->property("value").toInt(), int(gains[i]));
        QCOMPARE(child(sliders[i])->property("value").toInt(), int(gains[i]));
    }
}

QTEST_MAIN(tst_CalibrationCanvas)
#include "tst_calibrationcanvas.moc"
