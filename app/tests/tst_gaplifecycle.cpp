#include "GapTestKit.h"
#include "LogCapture.h"
#include "ManagerTestKit.h"

#include "ProjectClient/AppSettings.h"
#include "ProjectClient/EventDriver.h"
#include "ProjectClient/ProjectClient.h"
#include "calibration/coefimage/SimulateCoeffImage.h"
#include "calibration/convert/CorrectType.h"
#include "calibration/dialogs/GapDetectionDlg.h"
#include "calibration/dialogs/OperatingInstructionsDlg.h"
#include "calibration/dialogs/ResetPCBDlg.h"
#include "calibration/helper/CorrectDataHelper.h"
#include "calibration/bindata/CBinPixelData.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/shared/CorrectionPages.h"
#include "calibration/shared/ReceiverBit.h"
#include "connection/ConnectionConverter.h"
#include "device/CardHandle.h"
#include "gap/GapData.h"
#include "gap/GapDataHelper.h"
#include "gap/mcgap_new.h"
#include "gap/mcgap_newForm.h"
#include "shell/AbstractWidget.h"
#include "shell/DisconnectRequest.h"
#include "calibration/page/MCCorrect_new.h"
#include "shell/MainWindow.h"
#include "shell/MaskWidget.h"
#include "shell/PageLinks.h"
#include "shell/PageNavigator.h"
#include "shell/ProgressMessageWnd.h"
#include "shell/ReCardFeatureList.h"
#include "shell/ShellPages.h"

#include "BlinkDialog.h"
#include "GapPatternTypes.h"

#include <ConnectionDiagramScene.h>
#include <CusGraphicsLineItem.h>
#include <CusGraphicsScene.h>
#include <GraphicsMenuBar.h>
#include <DataManager9K.h>
#include <GraphicsWnd.h>
#include <ScreenPrintDlg.h>
#include <cuswidget/MCCusSwitchButton.h>
#include <cuswidget/WheelAnimationButton.h>

#include <QBuffer>
#include <QButtonGroup>
#include <QDir>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsTextItem>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>

#include <QtTest>

#include <memory>
#include <optional>

using CorrectManger::CorrectDataHelperManger;
using namespace gapkit;

namespace {

// DemoSender_A's shape: two chains of four 64 x 32 cabinets, boards of 32 x 16.
constexpr int kRows = 2;
constexpr int kCols = 4;
constexpr int kCabinetW = 64;
constexpr int kCabinetH = 32;
const QSize kBoard(32, 16);
// The guard's question before an import or a new board size drops gap mode's seam values.
const QByteArray kSecondsValue("\xAA\xAA\xAA", 3);
const QString kGapSeamsLost = QStringLiteral("Seam values set in gap mode and not exported on Card1 would be lost.");

QStringList opNames()
{
    QStringList names;
    for (const SimCall &call : SimWall::instance().callLog().entries())
        names << simOpName(call.op);
    return names;
}

// UIParam/LastOpenPath as python's configparser reads the settings file.
QString lastOpenPathOnDisk()
{
    static const char script[] = R"(
import configparser, sys
parser = configparser.ConfigParser(interpolation=None)
parser.optionxform = str
parser.read(sys.argv[1], encoding='utf-8')
sys.stdout.write(parser.get('UIParam', 'LastOpenPath', fallback='<none>'))
)";
    QProcess python;
    python.start(QStringLiteral(TEST_PYTHON3), {QStringLiteral("-c"), QString::fromLatin1(script), settingsFilePath()});
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return QStringLiteral("<python failed: %1>").arg(QString::fromLocal8Bit(python.readAllStandardError()));
    return QString::fromUtf8(python.readAllStandardOutput());
}

// Size and the colours at these points of a picture, as PIL reads it: "w h", then "r,g,b" each.
QStringList pictureOnDisk(const QString &path, const QList<QPoint> &points)
{
    static const char script[] = R"(
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert('RGB')
out = ['%d %d' % image.size]
for spec in sys.argv[2:]:
    x, y = (int(v) for v in spec.split(','))
    out.append('%d,%d,%d' % image.getpixel((x, y)))
sys.stdout.write('\n'.join(out))
)";
    QStringList args{QStringLiteral("-c"), QString::fromLatin1(script), path};
    for (const QPoint &point : points)
        args << QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
    QProcess python;
    python.start(QStringLiteral(TEST_PYTHON3), args);
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return {QStringLiteral("<python failed: %1>").arg(QString::fromLocal8Bit(python.readAllStandardError()))};
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'));
}

// The correction data of every cabinet of the work of the card (by default the card in use), one
// after the other; a card gone keeps its work.
QByteArray cabinetsDataOf(const QUuid &card)
{
    QByteArray all;
    const CardHandle handle = card.isNull() ? CardHandle::inUse() : CardHandle::lastKnown(card);
    for (const CorrectManger::PortBlock &block : CorrectManger::documentOf(handle)->blocks())
        all += block.helper ? block.helper->workingData() : QByteArray();
    return all;
}

QByteArray cabinetsData()
{
    return cabinetsDataOf(QUuid());
}

} // namespace

// Entering, leaving and connecting the gap page on walls built in code, its gap pictures and
// correction data as files, and the factory values of its seams.
class tst_GapLifecycle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void connectDrawsTheWall();
    void boardsKeptWithoutSize_data();
    void boardsKeptWithoutSize();
    void stripSizeTheDataRefuse();
    void connectWithoutAConnection_data();
    void connectWithoutAConnection();
    void connectSecondCard_data();
    void connectSecondCard();
    void marksAreTheCardsOnBothPages();
    void noExportQuestionAfterLeaving_data();
    void noExportQuestionAfterLeaving();
    void exportOfferedForACardThatGoes_data();
    void exportOfferedForACardThatGoes();
    void correctionWorkOfACardThatGoes_data();
    void correctionWorkOfACardThatGoes();
    void disconnect_data();
    void disconnect();
    void enterAndLeave();
    void instructionsOfAnotherCard_data();
    void instructionsOfAnotherCard();
    void leaveKeepsTheRegistersOtherBits_data();
    void leaveKeepsTheRegistersOtherBits();
    void anotherCardsWiring_data();
    void anotherCardsWiring();
    void anotherCardsSeamsWhileHidden();
    void keptWiringOfAnotherCard_data();
    void keptWiringOfAnotherCard();
    void boardSizeFrom9KOfAnotherCard_data();
    void boardSizeFrom9KOfAnotherCard();
    void leaveQuestion_data();
    void leaveQuestion();
    void boardSizeAfterLeaveQuestion_data();
    void boardSizeAfterLeaveQuestion();
    void brightnessReply();
    void brightnessOfASilentBusCard();
    void resetPcbSize_data();
    void resetPcbSize();
    void correctDataAskedForACardThatGoes();
    void exportedPicture();
    void exportWithoutAGrid();
    void wallBeyondThePatternWindow_data();
    void wallBeyondThePatternWindow();
    void aWallThatComesBackWider_data();
    void aWallThatComesBackWider();
    void resetAsTheCardChanges_data();
    void resetAsTheCardChanges();
    void wallOfACardGone_data();
    void wallOfACardGone();
    void importGapPicture_data();
    void importGapPicture();
    void importGapPictureOffersSeams_data();
    void importGapPictureOffersSeams();
    void seamsKeptForTheirCard_data();
    void seamsKeptForTheirCard();
    void seamsOfTheCardAskedAbout_data();
    void seamsOfTheCardAskedAbout();
    void seamsOfACardWithoutAGrid_data();
    void seamsOfACardWithoutAGrid();
    void besideValuesGoWithAnImport_data();
    void besideValuesGoWithAnImport();
    void lineRecordsOntoLines();
    void untouchedBoardEdgesOverAnExport();
    void boardEdgesShown_data();
    void boardEdgesShown();
    void boardSeamsOverARedraw_data();
    void boardSeamsOverARedraw();
    void seamsAtNeutralOverARestart_data();
    void seamsAtNeutralOverARestart();
    void factoryValuesDeclined();
    void factoryValuesOfASelection_data();
    void factoryValuesOfASelection();
    void factoryValuesOfAnotherCardsData();
    void correctionImport_data();
    void correctionImport();
    void correctionExport_data();
    void correctionExport();

private:
    mcgap_new *page() const { return m_page.get(); }
    mcgap_newForm *ui() const { return m_page->ui; }
    CusGraphicsScene *canvas() const { return m_page->m_pGraphicsWnd->getGraphicsScene(); }
    // The wall's card connected to the page, the driver's board size set; false when a step fails.
    bool connectPage();
    // The main window's connection page tells the other pages of the grid and the wiring of the
    // card in use, as it does once it read them.
    bool tellWiringInUse();
    // The calibration manager's blocks of the wall in code, the page in correction mode over its grid;
    // leftOut: the grid's last place holds no cabinet; cards: as many cards of that wiring, the
    // first in use.
    bool correctionModeWall(bool leftOut = false, int cards = 1);
    // The resetPcbSize rows of two cards with boards of their own.
    void resetPcbSizeOfAnotherCard(const QString &event);
    // The page's document cut from `wiring`, holding the default calibration data (the first
    // cabinet's into `held`), the page in gap mode or not, and 90 on the LED boards' edges half a
    // cabinet down.
    CorrectDataHelperManger *dataWithBoardSeam(VDLConnection *wiring, bool gapMode, QByteArray *held);
    // Two gap cards, the page on card 1; card 2's document holds kSecondsValue on `seam` (the first
    // seam of card 1's grid), not exported and marked.
    bool secondCardHoldsASeam(QLineF &seam);
    // The file dialogs answer with this path (empty: cancelled) and note their titles.
    void answerFiles(const QString &path);
    QString file(const QString &name) const { return m_dir.filePath(name); }

    std::unique_ptr<Core::Internal::MainWindow> m_window;
    std::unique_ptr<mcgap_new> m_page;
    QString m_settingsBefore;
    QTemporaryDir m_dir;
    QStringList m_dialogTitles;
};

void tst_GapLifecycle::initTestCase()
{
    // What the pages do while the mask holds them after an operation is not what these rows look
    // at: a short hold still runs its event loop.
    MaskWidget::setHoldTime(50);
    QVERIFY(m_dir.isValid());
    m_settingsBefore = settingsFilePath();
    QVERIFY(managerkit::initServicesIn(m_dir.path()));
    QVERIFY(settingsFilePath().startsWith(m_dir.path()));
    QVERIFY(TestWall::loadAndConnect(gapWall(1, kRows, kCols)));
    m_window = std::make_unique<Core::Internal::MainWindow>();
    mcgap_new::s_instructionsDelayMs = 0;
}

void tst_GapLifecycle::cleanupTestCase()
{
    CorrectDataHelper::setFileDialog({});
    m_window.reset();
    setSettingsFilePath(m_settingsBefore);
}

void tst_GapLifecycle::init()
{
    setCurrentCorrectType(CorrectType_8P);
    QVERIFY(TestWall::loadAndConnect(gapWall(1, kRows, kCols)));
    // The wall's register 147 decides the mode, not a feature list read before.
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    CorrectManger::clearDocuments();
    ProjectClient::instance()->eventDriver()->setModuleSize(QSize(0, 0));
    m_page = std::make_unique<mcgap_new>();
    m_dialogTitles.clear();
    answerFiles(QString());
    SimWall::instance().faults().clearAll();
    SimWall::instance().callLog().clear();
}

void tst_GapLifecycle::cleanup()
{
    m_page.reset();
    CorrectDataHelper::setFileDialog({});
    CorrectDataHelperManger::setFolderDialog(nullptr);
    takeTips(PageNavigator::instance()->maskWidget());
    appSettings() = AppSettings();
}

bool tst_GapLifecycle::connectPage()
{
    ProjectClient::instance()->eventDriver()->setModuleSize(kBoard);
    m_page->slot_ConnectItem();
    SimWall::instance().callLog().clear();
    return m_page->m_nRow == kRows && m_page->m_nCol == kCols;
}

bool tst_GapLifecycle::tellWiringInUse()
{
    VDLConnection *wiring = CardHandle::inUse().GetConnection();
    QObject *connection = m_window->page(ShellPages::kConnection);
    return wiring
           && QMetaObject::invokeMethod(connection, "sig_graphicsSceneModulesChanged", Q_ARG(int, wiring->row()),
                                        Q_ARG(int, wiring->col()), Q_ARG(int, wiring->moduleWidth()),
                                        Q_ARG(int, wiring->moduleHeight()))
           && QMetaObject::invokeMethod(connection, "sig_connectionChanged", Q_ARG(VDLConnection *, wiring));
}

bool tst_GapLifecycle::correctionModeWall(bool leftOut, int cards)
{
    const QJsonObject wiring = managerkit::gridConnection(kCols, kRows, QSize(kCabinetW, kCabinetH));
    VDLConnection *connection =
        managerkit::loadWall(leftOut ? managerkit::withoutLastCabinet(wiring) : wiring, kBoard, 2, cards);
    if (!connection || !page()->document()->initFromConnection(connection))
        return false;
    m_page->m_bGapSupport = false;
    m_page->slot_redrawGraphicsScene(kRows, kCols, kCabinetW, kCabinetH);
    return true;
}

void tst_GapLifecycle::answerFiles(const QString &path)
{
    CorrectDataHelper::setFileDialog([this, path](bool save, const QString &title, const QString &, const QString &filters) {
        m_dialogTitles << QStringLiteral("%1|%2|%3").arg(save ? "save" : "open", title, filters);
        return CorrectDataHelper::FileChoice{path, filters};
    });
}

// ---- connecting ---------------------------------------------------------------------------------

void tst_GapLifecycle::connectDrawsTheWall()
{
    onCard([](SimSenderCard &card) {
        card.gapSwitch = true;
        card.hdmiByPass = true;
    });
    QVERIFY(connectPage());
    QCOMPARE(page()->m_nModuleWidth, kCabinetW);
    QCOMPARE(page()->m_nModuleHeight, kCabinetH);
    QVERIFY(page()->m_bGapSupport);
    QVERIFY(ui()->btn_SwitchOnGap->isChecked());
    QCOMPARE(ui()->btn_SwitchOnGap->toolTip(), QStringLiteral("Disable gap"));
    QVERIFY(ui()->btn_SwitchByPass->isChecked());

    // The cabinets; the PCB button with a board size.
    const QAbstractButton *pcb = canvas()->operationMenuBar()->findChild<QAbstractButton *>(QStringLiteral("btnPCB"));
    QVERIFY(pcb && pcb->isEnabled());
    QCOMPARE(canvas()->moduleItems().size(), kRows * kCols);

    // Every canvas seam is a line of the pattern window, neutral.
    QVERIFY(!canvas()->lineItems().isEmpty());
    QVector<QRect> rects;
    for (const CusGraphicsLineItem *line : canvas()->lineItems())
        rects << mcgap_new::seamRect(page()->seamRecord(line, false).line);
    const QList<GapLineRecord> records = page()->m_pGapDataHelper->lineRecords();
    QVector<QRect> keys;
    for (const GapLineRecord &record : records)
        keys << GapDataHelper::boundingRect(record.line);
    for (const QRect &rect : qAsConst(rects))
        QVERIFY2(keys.contains(rect), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())));

    // The pattern window over the wall's area, set up for the blinking seams.
    const QRect screen(ui()->spinBoxStartX->value(), ui()->spinBoxStartY->value(), kCols * kCabinetW, kRows * kCabinetH);
    QCOMPARE(page()->m_rectScreen, screen);
    QCOMPARE(BlinkDialog::instance()->windowRect(), screen);
    QCOMPARE(BlinkDialog::instance()->imageRect(), QRect(QPoint(0, 0), screen.size()));

    // Connecting again reads the switches before the connection, the connection with 1000 ms.
    SimWall::instance().callLog().clear();
    page()->slot_ConnectItem();
    const QStringList ops = opNames();
    QVERIFY(ops.indexOf(QStringLiteral("ReadSCGapSwitch")) >= 0);
    QVERIFY(ops.indexOf(QStringLiteral("ReadSCGapSwitch")) < ops.indexOf(QStringLiteral("ReadConnection")));
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::ReadConnection).first().args, (QVariantList{true, 1000}));
}

void tst_GapLifecycle::boardsKeptWithoutSize_data()
{
    QTest::addColumn<QSize>("given");  // what the receiving cards give
    QTest::newRow("no size") << QSize(0, 0);
    QTest::newRow("a size the cabinets do not split into") << QSize(48, 16);
}

// The card's cabinets cut into boards, and then its receiving cards give no LED-board size (their
// registers written with zeros), or one the cabinets do not split into (refused as the strip
// refuses it): the data keep their boards, and the page connected again draws them and lets the
// user show them.
void tst_GapLifecycle::boardsKeptWithoutSize()
{
    QFETCH(QSize, given);
    QVERIFY(connectPage());
    const CorrectDataHelperManger *document = page()->document();
    QVERIFY(!document->blocks().isEmpty());
    QVERIFY(managerkit::giveBoardSize(given));
    page()->slot_ConnectItem();
    QCOMPARE(document->blocks().first().helper->boards().first().rect.size(), QSizeF(kBoard));
    QCOMPARE(QSize(page()->m_pcbSize.width, page()->m_pcbSize.height), kBoard);
    const QAbstractButton *pcb = canvas()->operationMenuBar()->findChild<QAbstractButton *>(QStringLiteral("btnPCB"));
    QVERIFY(pcb && pcb->isEnabled());
    page()->m_pGraphicsWnd->switchModuleDisplayType(GraphicsWnd::PcbDisplay);
    QCOMPARE(canvas()->moduleItems().size(), kRows * kCols * (kCabinetW / kBoard.width()) * (kCabinetH / kBoard.height()));
}

// The strip's size cuts a wall of 32 cabinets (65536 pixels) into boards of one pixel, more than
// the wall numbers: the data keep their boards, the card keeps its size, and the switch goes back,
// as for any size the page does not take.
void tst_GapLifecycle::stripSizeTheDataRefuse()
{
    constexpr int kChains = 4;
    constexpr int kChained = 8;
    QVERIFY(TestWall::loadAndConnect(gapWall(1, kChains, kChained)));
    ProjectClient::instance()->eventDriver()->setModuleSize(kBoard);
    {
        // The default data, as the page asks for data before seam work.
        MessageAnswers source({0});
        page()->slot_ConnectItem();
    }
    QCOMPARE(page()->m_nRow * page()->m_nCol, kChains * kChained);
    ResetPCBDlg *strip = ResetPCBDlg::instance();
    const QMetaObject::Connection heard =
        connect(strip, &ResetPCBDlg::sig_ResetPCBSize, page(), &mcgap_new::slot_ResetPCBSize);
    const auto unheard = qScopeGuard([heard] { QObject::disconnect(heard); });
    strip->setSizes(QSize(kCabinetW, kCabinetH), kBoard);
    for (const char *side : {"spinBox_Width", "spinBox_Height"})
        strip->findChild<QSpinBox *>(QLatin1String(side))->setValue(1);
    strip->on_spinBox_Width_editingFinished();
    strip->on_spinBox_Height_editingFinished();
    QCOMPARE(strip->resetSize(), QSize(1, 1));
    auto *enable = strip->findChild<MCCusSwitchButton *>(QStringLiteral("btnSwitchEnable"));
    const auto switchOff = qScopeGuard([enable] { enable->setSwitchStatus(false); });
    enable->click();
    QCOMPARE(ProjectClient::instance()->eventDriver()->moduleSize(CardHandle::inUse()), kBoard);
    QVERIFY(!enable->isChecked());
    QCOMPARE(QSize(page()->m_pcbSize.width, page()->m_pcbSize.height), kBoard);
    QCOMPARE(page()->document()->blocks().first().helper->boards().first().rect.size(), QSizeF(kBoard));
}

void tst_GapLifecycle::connectWithoutAConnection_data()
{
    QTest::addColumn<bool>("readFails");
    QTest::addColumn<int>("ports");
    QTest::newRow("read fails") << true << kRows;
    QTest::newRow("no rows") << false << 0;
}

void tst_GapLifecycle::connectWithoutAConnection()
{
    QFETCH(bool, readFails);
    QFETCH(int, ports);
    QVERIFY(TestWall::loadAndConnect(gapWall(1, ports, kCols)));
    onCard([](SimSenderCard &card) { card.gapSwitch = true; });
    if (readFails)
        SimWall::instance().faults().failNext(SimOp::ReadConnection);
    page()->document()->markUncured(true, CardMark::NoKind);
    // Without cards no register answers: the detection wizard is not what this is about.
    page()->m_bDetectionRunning = true;

    page()->slot_ConnectItem();
    QVERIFY(canvas()->moduleItems().isEmpty());
    QVERIFY(canvas()->lineItems().isEmpty());
    // The same card read again: its seams are still not cured.
    QVERIFY(page()->document()->holdsUncured());
    // The switch read before the connection stays.
    QVERIFY(ui()->btn_SwitchOnGap->isChecked());
    if (readFails)
        QVERIFY(!page()->m_pConnection);
}

void tst_GapLifecycle::connectSecondCard_data()
{
    QTest::addColumn<bool>("clearingRefused");  // card 1's receiving cards refuse the clearing of the gap-test bit
    QTest::newRow("card 1's wall cleared") << false;
    QTest::newRow("card 1's clearing refused") << true;
}

// A second card connected while the page shows the first: the page shows the new card, the first
// card's uncured seams stay its own, guard it, and are cured on it, not on the new card.
void tst_GapLifecycle::connectSecondCard()
{
    QFETCH(bool, clearingRefused);
    QVERIFY(TestWall::loadAndConnect(twoGapCards(kRows, kCols)));
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    QVERIFY(connectPage());
    setStoresLive(TestWall::uuidOf(1), &SimReceivingCard::gapData, QByteArrayLiteral("1"));
    setStoresLive(TestWall::uuidOf(2), &SimReceivingCard::gapData, QByteArrayLiteral("2"));
    // A seam of card 1 set to 200, not cured and not exported. Card 1's wall shows the seams being
    // set: its receiving cards are in gap-test mode.
    CusGraphicsLineItem *line = canvas()->lineItems().first();
    line->setSelected(true);
    page()->applyGapValue(mcgap_new::Average, 200);
    QVERIFY(page()->document()->holdsUncured());
    QVERIFY(page()->m_bGapModified);
    const QLineF seam = page()->seamRecord(line, false).line;
    // Every receiving card of that sender card holds this byte.
    const auto allAt = [](int card, quint8 value) {
        const QList<quint8> bytes = gapRegistersOf(TestWall::uuidOf(card));
        return !bytes.isEmpty() && std::all_of(bytes.cbegin(), bytes.cend(), [&](quint8 b) { return b == value; });
    };
    QVERIFY(allAt(1, 0x02));
    auto asked = std::make_unique<MessageAnswers>(QList<int>{1});

    // The second card is connected while a selected seam's menu is open: the canvas is rebuilt
    // under it, and neither entry, picked then, reaches the seam that went.
    QStringList entries;
    QTimer probe;
    probe.setSingleShot(true);
    connect(&probe, &QTimer::timeout, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
        // The cards' register, not a feature list the main window read meanwhile, decides the mode.
        ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
        if (clearingRefused)
            SimWall::instance().faults().failNext(SimOp::WriteRCFPGARegister);
        page()->slot_ConnectItem();
        for (QAction *action : menu->actions()) {
            entries << action->text();
            action->trigger();
        }
        menu->close();
    });
    probe.start(0);
    QGraphicsSceneContextMenuEvent menuEvent(QEvent::GraphicsSceneContextMenu);
    menuEvent.setScenePos(line->sceneBoundingRect().center());
    menuEvent.setReason(QGraphicsSceneContextMenuEvent::Mouse);
    QApplication::sendEvent(canvas(), &menuEvent);
    QCOMPARE(entries, (QStringList{QStringLiteral("deselect"), QStringLiteral("Adapt to current location")}));
    QCOMPARE(canvas()->moduleItems().size(), kCols);
    // Card 2's seams start neutral, also where card 1 has a seam on the same line.
    for (const CusGraphicsLineItem *fresh : canvas()->lineItems())
        QCOMPARE(mcgap_new::canvasValues(fresh), QByteArray(3, char(128)));
    // Nothing is asked: card 1's seam stays card 1's work not exported, in its document, with the
    // value it was set to; the modified mark is now the fresh canvas's.
    QVERIFY(asked->texts.isEmpty());
    asked.reset();
    CorrectDataHelperManger *firstWork = CorrectManger::documentOf(CardHandle::of(TestWall::uuidOf(1)));
    QVERIFY(firstWork->gapModeSeams().contains({seam, QByteArray("\x80\xC8\x80", 3)}));
    QVERIFY(!page()->m_bGapModified);
    QVERIFY(!page()->document()->holdsGapModeSeams());
    if (clearingRefused) {
        // Card 1's wall stays in gap-test mode, and a tip says so; leaving clears it.
        QVERIFY(allAt(1, 0x02));
        QCOMPARE(takeTips(page()),
                 QStringList{QStringLiteral(
                     "The wall of Card1 is still in gap-test mode: its receiving cards did not take the change.")});
        page()->m_bPageActive = true;
        MessageAnswers leave({0});
        QCOMPARE(page()->leavePage(), 1);
        QVERIFY(allAt(1, 0x00));
        QVERIFY(takeTips(page()).isEmpty());
        return;
    }
    // Card 1's wall shows its picture again; a seam set on card 2 puts card 2's wall in that mode.
    QVERIFY(allAt(1, 0x00));
    page()->m_pGapDataHelper->setGapTestBit(true);
    QVERIFY(allAt(2, 0x02));
    QVERIFY(!page()->document()->holdsUncured());
    QVERIFY(page()->blockDisConnectItem());
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Blocked);
    // Asked card by card: card 1 stays, and says which work holds it; card 2, without work of the
    // page, goes (and comes back).
    {
        DisconnectRequest request(TestWall::uuidOf(1));
        QCOMPARE(request.run(), quint16(DAPI::ER_Blocked));
        QCOMPARE(request.refusal(),
                 QStringLiteral("The card Card1 stays connected. Its seams on the Gap page are not solidified."));
    }
    {
        DisconnectRequest request(TestWall::uuidOf(2));
        QCOMPARE(request.run(), quint16(DAPI::ER_Success));
        QVERIFY(request.refusal().isEmpty());
    }
    page()->slot_DisConnectItem(TestWall::uuidOf(2));
    QVERIFY(page()->blockDisConnectItem());
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    page()->slot_ConnectItem();
    QCOMPARE(page()->pageCard(), TestWall::uuidOf(2));

    page()->m_bPageActive = true;
    MessageAnswers answers({1});
    QCOMPARE(page()->leavePage(), 1);
    // The seams are card 1's, not those of card 2 shown: the question says so.
    QCOMPARE(answers.texts,
             QStringList{QStringLiteral("Gap data is not solidified on Card1, are you sure you want to leave?")});
    QCOMPARE(takeTips(page()), QStringList{QStringLiteral("Curing successful!")});
    QCOMPARE(storesOf(TestWall::uuidOf(1), &SimReceivingCard::gapData).first(), (SimCalibrationStore{"1", "1"}));
    QCOMPARE(storesOf(TestWall::uuidOf(2), &SimReceivingCard::gapData).first(), (SimCalibrationStore{"2", {}}));
    QVERIFY(!page()->blockDisConnectItem());
    QVERIFY(allAt(1, 0x00));
    QVERIFY(allAt(2, 0x00));
}

// Data sent and not cured are the card's, whichever page sent them: the calibration page's leave
// question asks to cure what the gap page sent for the same card; a card turn and back shows each
// card's own kinds on both pages; and one cure saves each card's own stores.
void tst_GapLifecycle::marksAreTheCardsOnBothPages()
{
    const QUuid first = TestWall::uuidOf(1);
    const QUuid second = TestWall::uuidOf(2);
    QVERIFY(TestWall::loadAndConnect(twoGapCards(kRows, kCols)));
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    QVERIFY(connectPage());
    auto *calibration = qobject_cast<MCCorrect_new *>(PageNavigator::instance()->page(ShellPages::kCorrect));
    QVERIFY(calibration);
    calibration->showCard(first);
    setStoresLive(first, &SimReceivingCard::gapData, QByteArrayLiteral("seams"));
    setStoresLive(second, &SimReceivingCard::lowGrayCalibration, QByteArrayLiteral("low"));
    const SimCalibrationStore secondSeams = storesOf(second, &SimReceivingCard::gapData).first();
    canvas()->lineItems().first()->setSelected(true);
    page()->applyGapValue(mcgap_new::Average, 200);
    QVERIFY(page()->document()->holdsUncured());

    // Seen by the calibration page for card 1 as the page's own: closed, the user stays.
    QVERIFY(calibration->document()->holdsUncured());
    QVERIFY(calibration->blockDisConnectItem());
    calibration->m_pageActive = true;
    {
        MessageAnswers stay({ProgressMessageWnd::kClosedResult});
        QCOMPARE(calibration->leavePage(), 0);
        QCOMPARE(stay.texts,
                 QStringList{QStringLiteral("Correct data is not solidified, are you sure you want to leave?")});
    }
    calibration->m_pageActive = false;

    // Card 2 gets low-gray data sent from the calibration page.
    QVERIFY(TestWall::connect(second));
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    calibration->showCard(second);
    page()->showCard(second);
    QVERIFY(!page()->document()->holdsUncured());
    calibration->setUncured(second, true, CardMark::LowGrayData);
    // A turn and back: each page shows each card's own kinds.
    for (const QUuid &card : {first, second, first}) {
        QCOMPARE(DAPI::SetUsingItemByInternalUuid(card), DAPI::ER_Success);
        page()->showCard(card);
        calibration->showCard(card);
        const int kinds = card == first ? int(CardMark::GapData) : int(CardMark::LowGrayData);
        const QList<QUuid> marked = card == first ? QList<QUuid>{first, second} : QList<QUuid>{second, first};
        QCOMPARE(page()->document()->uncuredKinds(CardMark::NoKind), kinds);
        QCOMPARE(calibration->document()->uncuredKinds(CardMark::NoKind), kinds);
        QCOMPARE(page()->uncuredCards(), marked);
        QCOMPARE(calibration->uncuredCards(), marked);
    }

    // The gap page's "Solidify and export" cures card 1's seams and card 2's low-gray data, nothing
    // else, and the calibration page has nothing left to ask about.
    const QString exported = file(QStringLiteral("marks.png"));
    QFile::remove(exported);
    answerFiles(exported);
    page()->m_bPageActive = true;
    MessageAnswers solidify({1});
    QCOMPARE(page()->leavePage(), 1);
    QCOMPARE(solidify.texts.size(), 1);
    QCOMPARE(storesOf(first, &SimReceivingCard::gapData).first(), (SimCalibrationStore{"seams", "seams"}));
    QCOMPARE(storesOf(second, &SimReceivingCard::lowGrayCalibration).first(), (SimCalibrationStore{"low", "low"}));
    QCOMPARE(storesOf(second, &SimReceivingCard::gapData).first(), secondSeams);
    QVERIFY(calibration->uncuredCards().isEmpty());
    QVERIFY(!calibration->blockDisConnectItem());
    takeTips(page());
}

void tst_GapLifecycle::noExportQuestionAfterLeaving_data()
{
    QTest::addColumn<bool>("firstGoes");
    QTest::addColumn<bool>("correction");  // the changed mark is the calibration manager's
    QTest::newRow("another card connected") << false << false;
    QTest::newRow("the page's card goes") << true << false;
    QTest::newRow("correction mode, another card connected") << false << true;
    QTest::newRow("correction mode, the page's card goes") << true << true;
}

// The user left the page with its seams or correction data not exported ("Leave"); a card connected
// or gone while another page is shown asks nothing more from the hidden page.
void tst_GapLifecycle::noExportQuestionAfterLeaving()
{
    QFETCH(bool, firstGoes);
    QFETCH(bool, correction);
    QVERIFY(TestWall::loadAndConnect(twoGapCards(kRows, kCols)));
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    QVERIFY(connectPage());
    PageLinks::call(page(), "enterPage");
    for (OperatingInstructionsDlg *instructions : page()->findChildren<OperatingInstructionsDlg *>())
        instructions->close();
    QVERIFY(page()->m_bGapSupport);
    CorrectDataHelperManger *manager = page()->document();
    if (correction) {
        // The cabinets' correction data loaded, one board adjusted and not exported.
        const CardHandle card = CardHandle::of(TestWall::uuidOf(1));
        QCOMPARE(card.ReadConnection(true, 1000), DAPI::ER_Success);
        ProjectClient::instance()->eventDriver()->setModuleSize(kBoard);
        QVERIFY(manager->initFromConnection(card.GetConnection()));
        page()->m_bGapSupport = false;
        QVERIFY(page()->importDefaultCorrectData());
        takeTips(PageNavigator::instance()->maskWidget());
        CorrectDataHelper *helper = manager->blocks().first().helper;
        ModuleCorrectInfo adjusted = helper->boards().first();
        adjusted.rates[0] = 0.75;
        helper->setModuleInfo(adjusted.number, adjusted, true);
        QVERIFY(manager->hasUnsavedCorrectData());
    } else {
        page()->m_bGapModified = true;
    }
    {
        MessageAnswers leave({0});
        QCOMPARE(page()->leavePage(), 1);
        QCOMPARE(leave.texts, QStringList{QStringLiteral("The data has been modified. Please export before leaving.")});
    }
    QVERIFY(!page()->m_bPageActive);
    // The calibration page still finds the correction data not exported.
    QCOMPARE(manager->hasUnsavedCorrectData(), correction);

    CorrectDataHelperManger::setFolderDialog([this](const QString &title, const QString &) {
        m_dialogTitles << title;
        return QString();
    });
    MessageAnswers answers({1});
    if (firstGoes) {
        QVERIFY(unplug(TestWall::uuidOf(1)));
        page()->slot_DisConnectItem(TestWall::uuidOf(1));
    } else {
        QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
        page()->slot_graphicsSceneModulesChanged(nullptr);
    }
    QCoreApplication::processEvents();
    QCOMPARE(answers.texts, QStringList());
    QVERIFY(m_dialogTitles.isEmpty());
}

void tst_GapLifecycle::exportOfferedForACardThatGoes_data()
{
    QTest::addColumn<bool>("leaving");  // else the question comes as card 2 comes in
    QTest::newRow("another card comes in, then card 1 again, then leaving") << false;
    QTest::newRow("on leaving") << true;
}

// Card 1's changed seams are its work not exported. Another card coming in asks nothing: they stay
// in card 1's document and are on the canvas again with card 1, and leaving then asks once. Offered
// on leaving, card 1 goes while the question is up: its seams went with the canvas, so "Export"
// writes nothing more and says why; its disconnection offered them once more while the canvas
// still held them, and that export stays as written.
void tst_GapLifecycle::exportOfferedForACardThatGoes()
{
    QFETCH(bool, leaving);
    const QUuid first = TestWall::uuidOf(1);
    QVERIFY(TestWall::loadAndConnect(twoGapCards(kRows, kCols)));
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    QVERIFY(connectPage());
    const CardHandle firstCard = CardHandle::of(first);
    canvas()->lineItems().first()->setSelected(true);
    page()->applyGapValue(mcgap_new::Average, 200);
    page()->document()->markUncured(false, CardMark::AllKinds);
    QVERIFY(page()->m_bGapModified);
    const QString exported = file(QStringLiteral("gone.png"));
    QFile::remove(exported);
    answerFiles(exported);
    const QString question = QStringLiteral("The data has been modified. Please export before leaving.");
    if (!leaving) {
        const QLineF seam = page()->seamRecord(canvas()->lineItems().first(), false).line;
        const QPoint onSeam = gapLineRects(seam.x1(), seam.y1(), seam.x2(), seam.y2()).at(1).center();
        {
            MessageAnswers none({1});
            QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
            ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
            page()->slot_ConnectItem();
            QCOMPARE(page()->pageCard(), TestWall::uuidOf(2));
            QVERIFY(!page()->m_bGapModified);
            QVERIFY(TestWall::use(first));
            ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
            page()->slot_ConnectItem();
            QCOMPARE(page()->pageCard(), first);
            QVERIFY(none.texts.isEmpty());
        }
        const QList<CusGraphicsLineItem *> lines = canvas()->lineItems();
        const auto back = std::find_if(lines.cbegin(), lines.cend(), [&](const CusGraphicsLineItem *line) {
            return page()->seamRecord(line, false).line == seam;
        });
        QVERIFY(back != lines.cend());
        QCOMPARE(mcgap_new::canvasValues(*back), QByteArray("\x80\xC8\x80", 3));
        QVERIFY(page()->m_bGapModified);
        page()->m_bPageActive = true;
        MessageAnswers leave({1});
        QCOMPARE(page()->leavePage(), 1);
        QCOMPARE(leave.texts, QStringList{question});
        QCOMPARE(pictureOnDisk(exported, {onSeam}).value(1), QStringLiteral("200,200,200"));
        QVERIFY(!page()->document()->holdsGapModeSeams());
        return;
    }

    // "Export" to every question; card 1 is unplugged while the first is up.
    QStringList disconnectionAsked;
    MessageAnswers answers({1}, [&] {
        QVERIFY(unplug(first));
        MessageAnswers again({1});
        page()->slot_DisConnectItem(first);
        disconnectionAsked = again.texts;
    });
    page()->m_bPageActive = true;
    page()->leavePage();
    page()->m_bPageActive = false;
    QCOMPARE(answers.texts, QStringList{question});
    QCOMPARE(disconnectionAsked, QStringList{question});
    // The disconnection's export alone wrote the file; the leave's answer wrote nothing over it.
    QCOMPARE(m_dialogTitles.size(), 1);
    QVERIFY(QFile::exists(exported));
    QCOMPARE(takeTips(page()), QStringList{firstCard.goneText()});
}

void tst_GapLifecycle::correctionWorkOfACardThatGoes_data()
{
    QTest::addColumn<bool>("folded");    // the step folded into the data (as Send does) before the card goes
    QTest::addColumn<bool>("gapFound");  // the wizard then finds gap mode on card 1
    QTest::addColumn<int>("leave");      // -1: card 1 goes; else the page is left with this answer (1 "Export", 0 "Leave")
    QTest::newRow("a step folded in") << true << false << -1;
    QTest::newRow("a step not folded in yet") << false << false << -1;
    QTest::newRow("a step not folded in yet, then gap mode") << false << true << -1;
    QTest::newRow("a step folded in, then gap mode") << true << true << -1;
    QTest::newRow("gap mode, the page left with Export") << false << true << 1;
    QTest::newRow("gap mode, the page left with Leave") << true << true << 0;
    // 2: "Export", the correction data's folder dialog cancelled after the picture was written.
    QTest::newRow("gap mode, the data's folder cancelled") << false << true << 2;
    // 3: card 2 shown and card 1 again before the page is left with "Export".
    QTest::newRow("gap mode, card 2 shown between") << false << true << 3;
    // 4: card 2 shown and gone before card 1 is shown again.
    QTest::newRow("gap mode, card 2 shown and gone between") << false << true << 4;
    // 5: card 2 shown, its own correction step carried into gap mode, then card 1 again.
    QTest::newRow("gap mode, card 2's work carried too") << false << true << 5;
    // 6: as 5, then card 2 goes with the page hidden and comes and goes again while card 1 is in use
    // and the page shows no card.
    QTest::newRow("gap mode, a card goes while none is shown") << false << true << 6;
    // 7: card 1 goes with "Export" and the data's folder cancelled, then comes back.
    QTest::newRow("gap mode, the card goes and the data's export is not made") << false << true << 7;
    // 8: the page's gap data not cured too: left with "Solidify and export".
    QTest::newRow("gap mode, left with Solidify and export") << false << true << 8;
    QTest::newRow("correction mode, left with Solidify and export") << false << false << 8;
    // 9: card 1 goes with "Export" and the data's folder chosen while card 2 stays in use.
    QTest::newRow("gap mode, the card goes and the data are exported") << false << true << 9;
}

// Correction mode, card 2 beside card 1: card 1's seam step is offered for export once as card 1
// goes ("Leave"), also after the wizard took the page to gap mode, and card 1's data keep it while
// card 2 is shown, until card 1 is back. Left in gap mode instead, the page offers that step once,
// and "Export" writes the correction data.
void tst_GapLifecycle::correctionWorkOfACardThatGoes()
{
    QFETCH(bool, folded);
    QFETCH(bool, gapFound);
    QFETCH(int, leave);
    const QString modified = QStringLiteral("The data has been modified. Please export before leaving.");
    const QUuid first = TestWall::uuidOf(1);
    // Card 1 plugged back and read by the page, every question closed.
    const auto firstBack = [this, &first] {
        SimWall::instance().write([&](SimWallModel &model) { model.card(first)->present = true; });
        if (!TestWall::detect() || !TestWall::use(first))
            return false;
        ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
        MessageAnswers answers({255});
        page()->slot_ConnectItem();
        return page()->pageCard() == first;
    };
    QVERIFY(correctionModeWall(false, 2));
    page()->rebuildGapGrid();
    QVERIFY(page()->importDefaultCorrectData());
    takeTips(PageNavigator::instance()->maskWidget());
    page()->showCard(first);
    const QByteArray plain = cabinetsData();
    canvas()->lineItems().first()->setSelected(true);
    page()->applyGapValue(mcgap_new::Average, 64);
    if (folded)
        page()->commitPendingGapBlocks();
    if (gapFound) {
        // Gap mode's grid holds no seam map: the step is in the correction data from here on.
        MessageAnswers answers({0});
        page()->slot_ResetGapData(false);
        QVERIFY(page()->m_bGapSupport);
        QVERIFY(cabinetsData() != plain);
        takeTips(page());
    }
    if (leave >= 0) {
        const QString target = file(QStringLiteral("export_gapmode_%1_%2").arg(leave).arg(gapFound));
        QVERIFY(QDir().mkpath(target));
        CorrectDataHelperManger::setFolderDialog([&](const QString &, const QString &) { return target; });
        const QString picture = file(QStringLiteral("gapmode_%1_%2.png").arg(leave).arg(gapFound));
        answerFiles(picture);
        page()->m_bPageActive = true;
        // Correction mode writes no picture.
        bool pictureAsked = gapFound;
        const bool cure = leave == 8;
        if (cure) {
            page()->setUncured(first, true, page()->workKinds());
            leave = 1;
        }
        if (leave == 9) {
            // The gone card's own data go to the folder chosen, whichever card stays in use.
            MessageAnswers answers({1, 255});
            QVERIFY(unplug(first));
            page()->slot_DisConnectItem(first);
            QCOMPARE(answers.texts.value(0), modified);
            QVERIFY(!QDir(target).entryList(QDir::Files).isEmpty());
            QVERIFY(!CorrectManger::documentOf(CardHandle::lastKnown(first))->hasUnsavedCorrectData());
            return;
        }
        if (leave == 7) {
            // The data asked for and not exported stay offered once the card is back.
            CorrectDataHelperManger::setFolderDialog([](const QString &, const QString &) { return QString(); });
            {
                // Card 2, shown next, holds no data of its own: the question where they come from
                // is closed.
                MessageAnswers answers({1, 255});
                QVERIFY(unplug(first));
                page()->slot_DisConnectItem(first);
                QCOMPARE(answers.texts,
                         (QStringList{modified, QStringLiteral("Need to import a full screen correction file before "
                                                               "performing sewing operations")}));
            }
            QVERIFY(QFile::remove(picture));
            CorrectDataHelperManger::setFolderDialog([&](const QString &, const QString &) { return target; });
            QVERIFY(firstBack());
            QVERIFY(page()->m_bGapSupport);
            QVERIFY(!page()->m_bGapModified);
            takeTips(page());
            takeTips(PageNavigator::instance()->maskWidget());
            pictureAsked = false;
            leave = 1;
        }
        if (leave >= 3) {
            for (const QUuid &card : {TestWall::uuidOf(2), first}) {
                if (leave >= 5 && card == first) {
                    // Card 2, still in correction mode, takes a step of its own into gap mode too,
                    // on data imported for it: its own document held none.
                    QVERIFY(!page()->m_bGapSupport);
                    QVERIFY(!page()->document()->hasLoadedCorrectData());
                    QVERIFY(page()->importDefaultCorrectData());
                    page()->redrawPreview();
                    canvas()->lineItems().first()->setSelected(true);
                    page()->applyGapValue(mcgap_new::Average, 64);
                    MessageAnswers answers({0});
                    page()->slot_ResetGapData(false);
                    QVERIFY(page()->m_bGapSupport);
                    QVERIFY(page()->document()->hasUnsavedCorrectData());
                    takeTips(page());
                }
                if (leave == 6 && card == first) {
                    const QUuid second = TestWall::uuidOf(2);
                    page()->m_bPageActive = false;
                    {
                        MessageAnswers answers({0});
                        QVERIFY(unplug(second));
                        page()->slot_DisConnectItem(second);
                    }
                    // The page shows no card now: a card that goes is none of its own.
                    SimWall::instance().write([&](SimWallModel &model) { model.card(second)->present = true; });
                    QVERIFY(TestWall::detect());
                    QVERIFY(TestWall::connect(second));
                    QVERIFY(TestWall::use(first));
                    {
                        MessageAnswers answers({0});
                        QVERIFY(unplug(second));
                        page()->slot_DisConnectItem(second);
                        QCOMPARE(answers.texts, QStringList());
                    }
                    takeTips(page());
                    page()->m_bPageActive = true;
                }
                MessageAnswers answers({255});
                if (leave == 4 && card == first) {
                    QVERIFY(unplug(TestWall::uuidOf(2)));
                    page()->slot_DisConnectItem(TestWall::uuidOf(2));
                }
                QVERIFY(TestWall::use(card));
                ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
                page()->slot_ConnectItem();
                QCOMPARE(page()->pageCard(), card);
            }
            QVERIFY(page()->m_bGapSupport);
            // Card 1's seams carried into gap mode and not exported stayed its work while card 2
            // was shown: back on its canvas, they are left to export with its correction data.
            QVERIFY(page()->m_bGapModified);
            leave = 1;
        }
        if (leave == 2) {
            // The user stays: the picture counts as exported, the correction data are offered again.
            CorrectDataHelperManger::setFolderDialog([](const QString &, const QString &) { return QString(); });
            {
                MessageAnswers answers({1});
                QCOMPARE(page()->leavePage(), 0);
                QCOMPARE(answers.texts, QStringList{modified});
            }
            QVERIFY(QFile::exists(picture));
            QVERIFY(!page()->m_bGapModified);
            QVERIFY(page()->document()->hasUnsavedCorrectData());
            QVERIFY(QFile::remove(picture));
            CorrectDataHelperManger::setFolderDialog([&](const QString &, const QString &) { return target; });
            takeTips(page());
            pictureAsked = false;
            leave = 1;
        }
        {
            MessageAnswers answers({leave});
            QCOMPARE(page()->leavePage(), 1);
            QCOMPARE(answers.texts,
                     QStringList{cure ? QStringLiteral("Data should be solidified and exported, are you sure you "
                                                       "want to leave?")
                                      : modified});
        }
        // The wizard's new grid left the seams modified: the picture is written too, once.
        QCOMPARE(QFile::exists(picture), leave == 1 && pictureAsked);
        // Two files, one export asked for: its outcome is told once.
        QStringList told;
        if (cure)
            told << QStringLiteral("Curing successful! Next, start exporting the file");
        if (leave == 1)
            told << QStringLiteral("Export successful!");
        QCOMPARE(takeTips(page()), told);
        QCOMPARE(QDir(target).entryList(QDir::Files).isEmpty(), leave == 0);
        QCOMPARE(page()->document()->hasUnsavedCorrectData(), leave == 0);
        // Answered once: nothing asks about them again.
        MessageAnswers again({255});
        QVERIFY(page()->confirmLeave());
        QCOMPARE(again.texts, QStringList());
        return;
    }
    {
        MessageAnswers answers({0});
        QVERIFY(unplug(first));
        page()->slot_DisConnectItem(first);
        QCOMPARE(answers.texts, QStringList{modified});
    }
    // Card 1's own work, kept while card 1 is gone.
    const QByteArray held = cabinetsDataOf(first);
    QVERIFY(held != plain);
    {
        MessageAnswers answers({255});
        QVERIFY(TestWall::use(TestWall::uuidOf(2)));
        ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
        page()->slot_ConnectItem();
    }
    QCOMPARE(page()->pageCard(), TestWall::uuidOf(2));
    QVERIFY(firstBack());
    QVERIFY(cabinetsData() == held);
}

void tst_GapLifecycle::disconnect_data()
{
    QTest::addColumn<QString>("event");
    QTest::newRow("the page's card gone") << "page card gone";
    QTest::newRow("another card gone") << "other card gone";
    QTest::newRow("the page's card plugged back") << "page card back";
    QTest::newRow("the page left while its card was gone") << "page card back, left meanwhile";
    QTest::newRow("page's card gone, the connection page heard first") << "page card gone, wiring first";
}

void tst_GapLifecycle::disconnect()
{
    QFETCH(QString, event);
    const bool pageCardGone = event != QLatin1String("other card gone");
    const QUuid first = TestWall::uuidOf(1);
    QVERIFY(TestWall::loadAndConnect(twoGapCards(kRows, kCols)));
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    QCOMPARE(DAPI::SetUsingItemByInternalUuid(first), DAPI::ER_Success);
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    QVERIFY(connectPage());
    if (event.startsWith(QLatin1String("page card back"))) {
        const bool leftMeanwhile = event.endsWith(QLatin1String("left meanwhile"));
        // A seam set with the wheel, not cured: the page's wall in gap-test mode. Its cable is
        // pulled (the export offered is declined) and plugged back.
        setStoresLive(first, &SimReceivingCard::gapData, QByteArrayLiteral("seams"));
        canvas()->lineItems().first()->setSelected(true);
        page()->applyGapValue(mcgap_new::Average, 200);
        QVERIFY(page()->document()->holdsUncured());
        QCOMPARE(gapRegistersOf(first), allCards(0x02));
        {
            MessageAnswers declined({0});
            QVERIFY(unplug(first));
            page()->slot_DisConnectItem(first);
        }
        QVERIFY(!page()->blockDisConnectItem());
        if (leftMeanwhile) {
            // Card 2 has no work on it: leaving asks nothing, and cures nothing of the card gone.
            page()->m_bPageActive = true;
            MessageAnswers leave({0});
            QCOMPARE(page()->leavePage(), 1);
            QVERIFY(leave.texts.isEmpty());
            takeTips(page());
        }
        SimWall::instance().write([&](SimWallModel &model) { model.card(first)->present = true; });
        QVERIFY(TestWall::detect());
        QVERIFY(TestWall::use(first));
        ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
        if (leftMeanwhile) {
            // Plugged back while another page is shown: the connection page reads its wiring and
            // hands it to the hidden page; then the user comes back to the page.
            const CardHandle back = CardHandle::inUse();
            QCOMPARE(back.ReadConnection(true, 1000), DAPI::ER_Success);
            page()->slot_graphicsSceneModulesChanged(back.GetConnection());
            ProjectClient::instance()->eventDriver()->setModuleSize(kBoard);
            MessageAnswers entry({255});
            page()->enterPage();
            page()->m_bPageActive = false;
        } else {
            QVERIFY(connectPage());
        }
        QCOMPARE(gapRegistersOf(first), allCards(0x02));
        // Its receiving cards still hold the seams: the card is held for them again, and leaving
        // asks to solidify them, which cures them on it.
        QVERIFY(page()->document()->holdsUncured());
        QVERIFY(page()->blockDisConnectItem());
        QCOMPARE(DAPI::DisconnectItemByInternalUuid(first), DAPI::ER_Blocked);
        page()->m_bPageActive = true;
        MessageAnswers leave({1});
        QCOMPARE(page()->leavePage(), 1);
        QCOMPARE(leave.texts,
                 QStringList{QStringLiteral("Gap data is not solidified, are you sure you want to leave?")});
        QCOMPARE(storesOf(first, &SimReceivingCard::gapData).first(), (SimCalibrationStore{"seams", "seams"}));
        // Leaving takes the wall out of gap-test mode.
        QCOMPARE(gapRegistersOf(first), allCards(0x00));
        takeTips(page());
        return;
    }
    onCard([](SimSenderCard &card) { card.hdmiByPass = true; });
    page()->updateByPassButton(true);
    page()->updateGapButton(true);
    ui()->btnSwitchExtremity->setSwitchStatus(true);
    ui()->hSliderBrightness_gap->setValue(60);
    page()->document()->markUncured(true, CardMark::NoKind);
    page()->m_bGapModified = true;
    const QVector<QRect> seamRects{mcgap_new::seamRect(page()->seamRecord(canvas()->lineItems().first(), false).line)};
    const QSize stripBefore = ResetPCBDlg::instance()->moduleSize();
    QVERIFY(!BlinkDialog::instance()->windowRect().isEmpty());
    SimWall::instance().callLog().clear();
    // The export offered when the page's card goes writes its seams where the user says.
    const QString exported = file(QStringLiteral("disconnected.png"));
    QFile::remove(exported);
    answerFiles(exported);

    MessageAnswers answers({1});
    const QUuid gone = pageCardGone ? first : TestWall::uuidOf(2);
    QVERIFY(unplug(gone));
    if (event == QLatin1String("page card gone, wiring first")) {
        // The page is shown; the main window tells the connection page first, which announces the
        // wiring of the card left in use before the page hears of the disconnection.
        page()->m_bPageActive = true;
        const CardHandle left = CardHandle::inUse();
        QCOMPARE(left.id(), TestWall::uuidOf(2));
        QCOMPARE(left.ReadConnection(true, 1000), DAPI::ER_Success);
        page()->slot_graphicsSceneModulesChanged(left.GetConnection());
        page()->slot_DisConnectItem(gone);
        page()->m_bPageActive = false;
        // The card left in use is drawn, read afresh.
        QCOMPARE(page()->pageCard(), left.id());
        QCOMPARE(page()->m_nRow, 1);
        QCOMPARE(canvas()->moduleItems().size(), kCols);
        return;
    }
    page()->slot_DisConnectItem(gone);
    // Nothing is cured, on the card that went or in its place.
    QVERIFY(SimWall::instance().callLog().calls(SimOp::WriteGapDataSave).isEmpty());
    if (!pageCardGone) {
        // Another card: the page, its seams and their guard stay as they were, and nothing is asked.
        QVERIFY(answers.texts.isEmpty());
        QCOMPARE(canvas()->moduleItems().size(), kRows * kCols);
        QCOMPARE(page()->m_nRow, kRows);
        QVERIFY(page()->document()->holdsUncured());
        QVERIFY(page()->blockDisConnectItem());
        QVERIFY(ui()->btn_SwitchOnGap->isChecked());
        QVERIFY(!canvas()->lineItems().isEmpty());
        return;
    }
    // The page's card: only the export is offered, and whatever the answer the page forgets the card.
    QCOMPARE(answers.texts, QStringList{QStringLiteral("The data has been modified. Please export before leaving.")});
    QVERIFY(QFile::exists(exported));
    QCOMPARE(takeTips(page()), QStringList());
    QVERIFY(!page()->blockDisConnectItem());
    QVERIFY(canvas()->moduleItems().isEmpty());
    QCOMPARE(page()->m_nRow, 0);
    QCOMPARE(page()->m_nModuleWidth, 0);
    QVERIFY(page()->m_bGapSupport);
    QVERIFY(page()->m_bProbeGapSupport);
    QVERIFY(!page()->document()->holdsUncured());
    QVERIFY(!page()->m_pConnection);
    QVERIFY(!ui()->btn_SwitchOnGap->isChecked());
    QCOMPARE(ui()->btn_SwitchOnGap->toolTip(), QStringLiteral("Enable gap"));
    QVERIFY(!ui()->btn_SwitchByPass->isChecked());
    QVERIFY(!ui()->btnSwitchExtremity->isChecked());
    QVERIFY(ui()->upperleftFrame->isHidden());
    QCOMPARE(ui()->hSliderBrightness_gap->value(), 0);
    QVERIFY(ui()->frame3->isHidden());
    QVERIFY(ui()->frame4->isHidden());
    QVERIFY(!ui()->btnSend->isEnabled());
    QVERIFY(!ui()->btnImport->menu());
    // Nothing went to the card: the slider's move is no brightness write, and the pattern window
    // holds no seams any more.
    QVERIFY(SimWall::instance().callLog().calls(SimOp::WriteBrightness).isEmpty());
    QVERIFY(pushedAt(seamRects).values.isEmpty());
    // The page is not the one shown: the board-size strip stays the shown page's.
    QCOMPARE(ResetPCBDlg::instance()->moduleSize(), stripBefore);
}

// ---- entering and leaving -----------------------------------------------------------------------

void tst_GapLifecycle::enterAndLeave()
{
    QVERIFY(connectPage());
    mcgap_new::s_instructionsDelayMs = 150;
    QElapsedTimer clock;
    clock.start();
    PageLinks::call(page(), "enterPage");
    const qint64 firstEntryMs = clock.elapsed();
    mcgap_new::s_instructionsDelayMs = 0;
    QVERIFY(firstEntryMs >= 150);
    QVERIFY(page()->m_bPageActive);
    QVERIFY(page()->m_bEnterDone);
    QVERIFY(!page()->m_pConnection);  // forgotten once entered
    QCOMPARE(ResetPCBDlg::instance()->parentWidget(), ui()->frame_resetPCBDlg);
    // The grid of the connection held since the connect.
    QCOMPARE(canvas()->lineItems().isEmpty(), false);
    // The instructions once, without blocking.
    QList<OperatingInstructionsDlg *> instructions = page()->findChildren<OperatingInstructionsDlg *>();
    QCOMPARE(instructions.size(), 1);
    QVERIFY(instructions.first()->isVisible());
    QVERIFY(!instructions.first()->isModal());
    // Its × closes it.
    QPointer<OperatingInstructionsDlg> shown = instructions.first();
    QTest::mouseClick(shown->findChild<QAbstractButton *>(QStringLiteral("btnClose")), Qt::LeftButton);
    QTRY_VERIFY(!shown);
    page()->openInstructions();
    shown = page()->findChild<OperatingInstructionsDlg *>();
    QVERIFY(shown && shown->isVisible());

    // Nothing to keep: the page goes at once and lets the pattern window and the register go, and
    // the instructions with it; a step still waiting for the window's pass stays unsent.
    canvas()->lineItems().first()->setSelected(true);
    page()->applyGapValue(mcgap_new::Average, 100);
    page()->applyGapValue(mcgap_new::Average, 99);
    QVERIFY(page()->m_pGapDataHelper->imageReady());
    QCOMPARE(gapRegisters(), allCards(0x02));
    page()->m_bGapModified = false;
    page()->document()->markUncured(false, CardMark::AllKinds);
    QCOMPARE(PageLinks::ask<int>(page(), "leavePage").value_or(-2), 1);
    QTRY_VERIFY(!shown);
    QVERIFY(!page()->m_bPageActive);
    QCOMPARE(gapRegisters(), allCards(0x00));
    QVERIFY(!page()->m_pGapDataHelper->imageReady());
    QVERIFY(!BlinkDialog::instance()->isVisible());
    QVERIFY(!BlinkDialog::instance()->isVisible());
    QVERIFY(page()->m_programStopTimer.isActive());
    QCOMPARE(page()->m_programStopTimer.interval(), 90000);
    // Not active any more: no question.
    page()->document()->markUncured(true, CardMark::NoKind);
    QCOMPARE(page()->leavePage(), -1);
    page()->document()->markUncured(false, CardMark::AllKinds);

    // Entering again: no instructions; the reset strip's switch applies its size without a question.
    auto *enable = ResetPCBDlg::instance()->findChild<MCCusSwitchButton *>(QStringLiteral("btnSwitchEnable"));
    QVERIFY(enable);
    ResetPCBDlg::instance()->setSizes(QSize(kCabinetW, kCabinetH), QSize(16, 8));
    enable->setSwitchStatus(true);
    page()->m_bGapSupport = false;
    page()->m_bProbeGapSupport = false;
    MessageAnswers answers({255});
    page()->enterPage();
    enable->setSwitchStatus(false);
    QVERIFY(page()->findChildren<OperatingInstructionsDlg *>().isEmpty());
    QVERIFY(!page()->m_programStopTimer.isActive());
    QVERIFY(!answers.texts.contains(QStringLiteral("Need to import a full screen correction file before performing sewing operations")));
    QCOMPARE(ProjectClient::instance()->eventDriver()->moduleSize(), QSize(16, 8));
    QCOMPARE(page()->m_pcbSize.width, quint16(16));
    QVERIFY(page()->m_bEnterDone);

    // The cards refuse the clearing write: the page is left all the same, and a tip says that the
    // wall is still in gap-test mode.
    page()->m_bGapSupport = true;
    page()->m_pGapDataHelper->setGapTestBit(true);
    QCOMPARE(gapRegisters(), allCards(0x02));
    takeTips(page());
    SimWall::instance().faults().failNext(SimOp::WriteRCFPGARegister);
    QCOMPARE(page()->leavePage(), 1);
    QCOMPARE(gapRegisters(), allCards(0x02));
    QCOMPARE(takeTips(page()),
             QStringList{QStringLiteral(
                 "The wall is still in gap-test mode: its receiving cards did not take the change.")});
    page()->m_pGapDataHelper->setGapTestBit(false);
}

void tst_GapLifecycle::instructionsOfAnotherCard_data()
{
    QTest::addColumn<QString>("dialogSwitch");
    QTest::addColumn<QString>("pageSwitch");
    QTest::newRow("gap") << "btnGap" << "btn_SwitchOnGap";
    QTest::newRow("bypass") << "btnBypass" << "btn_SwitchByPass";
}

// The operating instructions opened for card 1 stay card 1's once the page shows card 2: a switch
// written there goes to card 1, and the page's switches, which show card 2's, do not take it.
void tst_GapLifecycle::instructionsOfAnotherCard()
{
    QFETCH(QString, dialogSwitch);
    QFETCH(QString, pageSwitch);
    QVERIFY(TestWall::loadAndConnect(twoGapCards(kRows, kCols)));
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    QVERIFY(connectPage());
    page()->openInstructions();
    QPointer<OperatingInstructionsDlg> dialog = page()->findChild<OperatingInstructionsDlg *>();
    QVERIFY(dialog);
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    page()->slot_ConnectItem();
    QCOMPARE(page()->pageCard(), TestWall::uuidOf(2));
    MCCusSwitchButton *shown = pageSwitch == QLatin1String("btn_SwitchOnGap") ? ui()->btn_SwitchOnGap
                                                                              : ui()->btn_SwitchByPass;
    QVERIFY(!shown->isChecked());

    auto *written = dialog->findChild<MCCusSwitchButton *>(dialogSwitch);
    QVERIFY(written && !written->isChecked());
    written->click();
    bool SimSenderCard::*which = dialogSwitch == QLatin1String("btnGap") ? &SimSenderCard::gapSwitch
                                                                        : &SimSenderCard::hdmiByPass;
    QVERIFY(senderSwitch(TestWall::uuidOf(1), which));
    QVERIFY(!senderSwitch(TestWall::uuidOf(2), which));
    QVERIFY(!shown->isChecked());
    delete dialog;
}

void tst_GapLifecycle::leaveKeepsTheRegistersOtherBits_data()
{
    QTest::addColumn<QString>("wall");
    QTest::addColumn<QByteArray>("before");  // register 94 of every receiving card when the page shows the card
    QTest::addColumn<bool>("refused");       // the cards refuse the leave's write
    QTest::addColumn<QByteArray>("stepped"); // after a wheel step put the wall in gap-test mode; empty: no step
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("stillInGapTest");
    QTest::addColumn<int>("unreadTips");     // tips naming the card that did not report, at the step and the leave
    // The wall's eight cards, chain by chain.
    const auto chains = [](quint8 first, quint8 second) {
        return QByteArray(kCols, char(first)) + QByteArray(kCols, char(second));
    };
    QTest::newRow("other bit") << QString() << chains(0x40, 0x40) << false << QByteArray() << chains(0x40, 0x40)
                               << false << 0;
    QTest::newRow("other bit and gap-test bit") << QString() << chains(0x42, 0x42) << false << QByteArray()
                                                << chains(0x40, 0x40) << false << 0;
    QTest::newRow("other bit, write refused") << QString() << chains(0x40, 0x40) << true << QByteArray()
                                              << chains(0x40, 0x40) << false << 0;
    QTest::newRow("gap-test bit, write refused") << QString() << chains(0x42, 0x42) << true << QByteArray()
                                                 << chains(0x42, 0x42) << true << 0;
    // No chain on the first output: each card's byte is read where the wall has cards.
    QTest::newRow("chains on port bytes 1 and 2") << "port bytes 1 and 2" << chains(0x40, 0x40) << false
                                                  << chains(0x42, 0x42) << chains(0x40, 0x40) << false << 0;
    // A card that does not answer gets no guessed byte: the change is refused with a tip naming it,
    // and no card is written. The cards kept their state: the leave speaks of no gap-test mode.
    QTest::newRow("first receiving card silent") << "first card silent" << chains(0x40, 0x40) << false
                                                 << chains(0x40, 0x40) << chains(0x40, 0x40) << false << 2;
    QTest::newRow("bytes differ between chains") << QString() << chains(0x40, 0x00) << false << chains(0x42, 0x02)
                                                 << chains(0x40, 0x00) << false << 0;
}

// A card shown afresh: the gap-test bit is set and cleared alone on each card, from what that card
// holds; a refused write speaks of gap-test mode only when the wall may be in it.
void tst_GapLifecycle::leaveKeepsTheRegistersOtherBits()
{
    QFETCH(QString, wall);
    QFETCH(QByteArray, before);
    QFETCH(bool, refused);
    QFETCH(QByteArray, stepped);
    QFETCH(QByteArray, after);
    QFETCH(bool, stillInGapTest);
    QFETCH(int, unreadTips);
    if (wall == QLatin1String("port bytes 1 and 2")) {
        QJsonObject description = gapWall(1, kRows, kCols);
        QJsonArray cards = description.value(QStringLiteral("senderCards")).toArray();
        QJsonObject card = cards.at(0).toObject();
        QJsonObject connection = card.value(QStringLiteral("connection")).toObject();
        QJsonArray ports = connection.value(QStringLiteral("ports")).toArray();
        for (int i = 0; i < ports.size(); ++i) {
            QJsonObject port = ports.at(i).toObject();
            port[QStringLiteral("portByte")] = i + 1;
            ports[i] = port;
        }
        connection[QStringLiteral("ports")] = ports;
        card[QStringLiteral("connection")] = connection;
        card[QStringLiteral("maxPortCount")] = kRows + 1;
        cards[0] = card;
        description[QStringLiteral("senderCards")] = cards;
        QVERIFY(TestWall::loadAndConnect(description));
        ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    }
    onCard([&](SimSenderCard &card) {
        int index = 0;
        for (SimPort &port : card.ports)
            for (SimReceivingCard &receiving : port.cards)
                receiving.writeRegisters(GapDataHelper::kGapTestRegister, before.mid(index++, 1));
        if (wall == QLatin1String("first card silent"))
            card.ports.first().cards.first().answers = false;
    });
    const auto held = [] {
        QByteArray bytes;
        for (quint8 byte : gapRegisters())
            bytes += char(byte);
        return bytes;
    };
    QVERIFY(connectPage());
    PageLinks::call(page(), "enterPage");
    QVERIFY(page()->m_bPageActive);
    for (OperatingInstructionsDlg *instructions : page()->findChildren<OperatingInstructionsDlg *>())
        instructions->close();
    takeTips(page());
    if (!stepped.isEmpty()) {
        page()->m_pGapDataHelper->setGapTestBit(true);
        QCOMPARE(held().toHex(), stepped.toHex());
    }
    if (refused)
        SimWall::instance().faults().failNext(SimOp::WriteRCFPGARegister);
    QCOMPARE(PageLinks::ask<int>(page(), "leavePage").value_or(-2), 1);
    QCOMPARE(held().toHex(), after.toHex());
    QStringList tips;
    for (int i = 0; i < unreadTips; ++i)
        tips << ReceiverBit::unreadText({{0, 0}});
    if (stillInGapTest)
        tips << QStringLiteral("The wall is still in gap-test mode: its receiving cards did not take the change.");
    QCOMPARE(takeTips(page()), tips);
}

void tst_GapLifecycle::anotherCardsWiring_data()
{
    QTest::addColumn<QList<int>>("before");  // register 94 of card 1's receiving cards, chain by chain
    QTest::addColumn<bool>("raised");        // the page put card 1's wall in gap-test mode
    QTest::addColumn<QList<int>>("after");
    QTest::newRow("page never shown, chains differ") << QList<int>{0x00, 0x40} << false << QList<int>{0x00, 0x40};
    QTest::newRow("gap-test mode raised") << QList<int>{0x40, 0x40} << true << QList<int>{0x40, 0x40};
}

// The page, hidden, follows the wiring of another card that comes into use: the wall of the card it
// showed gets back only what the page changed there, and nothing when it changed nothing.
void tst_GapLifecycle::anotherCardsWiring()
{
    QFETCH(QList<int>, before);
    QFETCH(bool, raised);
    QFETCH(QList<int>, after);
    QVERIFY(TestWall::loadAndConnect(twoGapCards(kRows, kCols)));
    onCard([&](SimSenderCard &card) {
        for (int chain = 0; chain < card.ports.size(); ++chain)
            for (SimReceivingCard &receiving : card.ports[chain].cards)
                receiving.writeRegisters(GapDataHelper::kGapTestRegister, QByteArray(1, char(before.value(chain))));
    });
    const auto chains = [] {
        QList<int> bytes;
        onCard([&](SimSenderCard &card) {
            for (const SimPort &port : card.ports)
                bytes << quint8(port.cards.first().readRegisters(GapDataHelper::kGapTestRegister, 1).at(0));
        });
        return bytes;
    };
    page()->slot_graphicsSceneModulesChanged(nullptr);
    QCOMPARE(page()->pageCard(), TestWall::uuidOf(1));
    if (raised)
        page()->m_pGapDataHelper->setGapTestBit(true);
    SimWall::instance().callLog().clear();

    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    page()->slot_graphicsSceneModulesChanged(nullptr);
    QCOMPARE(page()->pageCard(), TestWall::uuidOf(2));
    QCOMPARE(chains(), after);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteRCFPGARegister), raised ? 1 : 0);
}

// The page, hidden, hands its canvas to another card that comes into use: coming back, it shows
// that card's seams neutral, not values set on the card it showed before.
void tst_GapLifecycle::anotherCardsSeamsWhileHidden()
{
    QVERIFY(TestWall::loadAndConnect(twoGapCards(kRows, kCols)));
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    QVERIFY(connectPage());
    for (CusGraphicsLineItem *line : canvas()->lineItems())
        line->setSelected(true);
    page()->applyGapValue(mcgap_new::Average, 200);

    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    const CardHandle second = CardHandle::inUse();
    QCOMPARE(second.ReadConnection(true, 1000), DAPI::ER_Success);
    {
        MessageAnswers declined({0});
        page()->slot_graphicsSceneModulesChanged(second.GetConnection());
    }
    ProjectClient::instance()->eventDriver()->setModuleSize(kBoard);
    MessageAnswers entry({255});
    page()->enterPage();
    page()->m_bPageActive = false;
    QCOMPARE(page()->pageCard(), TestWall::uuidOf(2));
    QVERIFY(!canvas()->lineItems().isEmpty());
    for (const CusGraphicsLineItem *line : canvas()->lineItems())
        QCOMPARE(mcgap_new::canvasValues(line).toHex(), QByteArray(3, char(128)).toHex());
    for (const GapLineRecord &record : page()->m_pGapDataHelper->lineRecords())
        QCOMPARE(record.value.left(3).toHex(), QByteArray(3, char(128)).toHex());
    QVERIFY(!page()->m_bGapModified);
}

void tst_GapLifecycle::keptWiringOfAnotherCard_data()
{
    QTest::addColumn<bool>("ownObject");  // else the library's object
    QTest::newRow("library's object, card 2's wiring read into it") << false;
    QTest::newRow("connection page's own object of card 2") << true;
}

// The page, hidden, was given a wiring and card 1 is in use again without the page being told: the
// library's object given with card 1's wiring, which a read of card 2's wiring (one chain) rewrote
// in place; or an object of the connection page's own (one it sent as both sides) given while card
// 2 was in use. Entering draws card 1's two chains, not card 2's one.
void tst_GapLifecycle::keptWiringOfAnotherCard()
{
    QFETCH(bool, ownObject);
    static VDLConnection ownWiringOfCard2;
    QVERIFY(TestWall::loadAndConnect(twoGapCards(kRows, kCols)));
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    const CardHandle first = CardHandle::of(TestWall::uuidOf(1));
    if (!ownObject) {
        QCOMPARE(first.ReadConnection(true, 1000), DAPI::ER_Success);
        page()->slot_graphicsSceneModulesChanged(first.GetConnection());
    }
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    const CardHandle second = CardHandle::inUse();
    QCOMPARE(second.ReadConnection(true, 1000), DAPI::ER_Success);
    if (ownObject) {
        ownWiringOfCard2 = *second.GetConnection();
        page()->slot_graphicsSceneModulesChanged(&ownWiringOfCard2);
    }
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    ProjectClient::instance()->eventDriver()->setModuleSize(kBoard);
    MessageAnswers entry({255});
    page()->enterPage();
    page()->m_bPageActive = false;
    QCOMPARE(page()->pageCard(), TestWall::uuidOf(1));
    QCOMPARE((QList<int>{page()->m_nRow, page()->m_nCol}), (QList<int>{kRows, kCols}));
}

void tst_GapLifecycle::boardSizeFrom9KOfAnotherCard_data()
{
    QTest::addColumn<bool>("secondInUse");  // card 2 in use when the parameters change, else card 1
    // The page has read no wiring yet when the parameters give 48 x 16, which card 1's 64 x 32
    // cabinets do not split into; it is entered with card 1 then.
    QTest::addColumn<bool>("beforeWiring");
    QTest::newRow("card 2 in use, the page showing card 1") << true << false;
    QTest::newRow("taken for card 1, the page entered with card 2") << false << false;
    QTest::newRow("taken before any wiring, card 1's cabinets not split by it") << false << true;
}

// The parameters are those read or set for the card in use: the hidden page showing card 1 takes
// them for card 1 only, and entered with card 2 it cuts card 2's canvas by card 2's own boards.
void tst_GapLifecycle::boardSizeFrom9KOfAnotherCard()
{
    QFETCH(bool, secondInUse);
    QFETCH(bool, beforeWiring);
    QVERIFY(TestWall::loadAndConnect(twoGapCards(kRows, kCols)));
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    const CardHandle first = CardHandle::of(TestWall::uuidOf(1));
    QCOMPARE(first.ReadConnection(true, 1000), DAPI::ER_Success);
    page()->slot_graphicsSceneModulesChanged(first.GetConnection());
    QCOMPARE(page()->pageCard(), TestWall::uuidOf(1));
    if (secondInUse)
        QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    if (beforeWiring) {
        page()->m_nModuleWidth = 0;
        page()->m_nModuleHeight = 0;
    }
    QVERIFY(DataManager9K::instance()->set9kPara(QByteArray::fromHex(beforeWiring ? "30001000" : "40002000"), 2, 4));
    QCOMPARE(page()->m_bPcbSizeFrom9K, !secondInUse);
    if (secondInUse)
        return;
    const QUuid entered = TestWall::uuidOf(beforeWiring ? 1 : 2);
    if (!beforeWiring)
        QVERIFY(TestWall::connect(entered));
    ProjectClient::instance()->eventDriver()->setModuleSize(kBoard);
    MessageAnswers entry({255});
    page()->enterPage();
    page()->m_bPageActive = false;
    QCOMPARE(page()->pageCard(), entered);
    QCOMPARE(QSize(page()->m_pcbSize.width, page()->m_pcbSize.height), kBoard);
}

void tst_GapLifecycle::leaveQuestion_data()
{
    QTest::addColumn<bool>("notSolidified");
    QTest::addColumn<bool>("otherCard");     // the seams of another card in use are not cured either
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");         // 1 first button, 0 "Leave", 255 the close button
    QTest::addColumn<bool>("cureFails");
    QTest::addColumn<QString>("exportTo");   // the export dialog's file: "" cancelled
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("firstButton");
    QTest::addColumn<QStringList>("tips");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("notSolidifiedAfter");
    QTest::addColumn<bool>("modifiedAfter");

    const QString both = QStringLiteral("Data should be solidified and exported, are you sure you want to leave?");
    const QString cure = QStringLiteral("Gap data is not solidified, are you sure you want to leave?");
    const QString save = QStringLiteral("The data has been modified. Please export before leaving.");
    const QString good = QStringLiteral("gap.png");
    const QString missing = QStringLiteral("missing/gap.png");
    const QString cured = QStringLiteral("Curing successful! Next, start exporting the file");
    const QString notCured = QStringLiteral("Curing failed! Next, start exporting the file");
    const QString sAndE = QStringLiteral("Solidify and export");

    QTest::newRow("nothing to keep") << false << false << false << 1 << false << good << QString() << QString()
                                     << QStringList() << 1 << false << false;
    QTest::newRow("closed") << true << false << true << 255 << false << good << both << sAndE << QStringList() << 0
                            << true << true;
    // "Leave" answers for the seams' cure and export alike: neither is asked about again.
    QTest::newRow("leave") << true << false << true << 0 << false << good << both << sAndE << QStringList() << 1
                           << false << false;
    QTest::newRow("solidify and export") << true << false << true << 1 << false << good << both << sAndE
                                         << QStringList{cured, QStringLiteral("Export successful!")} << 1 << false
                                         << false;
    QTest::newRow("cure fails, export done") << true << false << true << 1 << true << good << both << sAndE
                                             << QStringList{notCured, QStringLiteral("Export successful!")} << 0
                                             << true << false;
    QTest::newRow("cured, export cancelled") << true << false << true << 1 << false << QString() << both << sAndE
                                             << QStringList{cured, QStringLiteral("Export failed!")} << 0 << false
                                             << true;
    // The picture not written says so once.
    QTest::newRow("cured, export into a missing folder")
        << true << false << true << 1 << false << missing << both << sAndE
        << QStringList{cured, QStringLiteral("Export failed!")} << 0 << false << true;
    QTest::newRow("solidify") << true << false << false << 1 << false << good << cure << QStringLiteral("Solidify")
                              << QStringList{QStringLiteral("Curing successful!")} << 1 << false << false;
    QTest::newRow("solidify fails") << true << false << false << 1 << true << good << cure << QStringLiteral("Solidify")
                                    << QStringList{QStringLiteral("Curing failed!")} << 0 << true << false;
    QTest::newRow("export") << false << false << true << 1 << false << good << save << QStringLiteral("Export")
                            << QStringList() << 1 << false << false;
    QTest::newRow("export cancelled") << false << false << true << 1 << false << QString() << save
                                      << QStringLiteral("Export") << QStringList() << 0 << false << true;
    QTest::newRow("export into a missing folder") << false << false << true << 1 << false << missing << save
                                                  << QStringLiteral("Export")
                                                  << QStringList{QStringLiteral("Export failed!")} << 0 << false
                                                  << true;
    // The question names the cards it covers once they are not the card shown alone.
    QTest::newRow("another card's seams, solidify")
        << false << true << false << 1 << false << good
        << QStringLiteral("Gap data is not solidified on Card2, are you sure you want to leave?")
        << QStringLiteral("Solidify") << QStringList{QStringLiteral("Curing successful!")} << 1 << false << false;
    QTest::newRow("both cards' seams and modified, closed")
        << true << true << true << 255 << false << good
        << QStringLiteral("The gap data of Card1, Card2 should be solidified and the data exported, are you sure you "
                          "want to leave?")
        << sAndE << QStringList() << 0 << true << true;
}

void tst_GapLifecycle::leaveQuestion()
{
    QFETCH(bool, notSolidified);
    QFETCH(bool, otherCard);
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, cureFails);
    QFETCH(QString, exportTo);
    QFETCH(QString, question);
    QFETCH(QString, firstButton);
    QFETCH(QStringList, tips);
    QFETCH(int, result);
    QFETCH(bool, notSolidifiedAfter);
    QFETCH(bool, modifiedAfter);

    const QString path = exportTo.isEmpty() ? QString() : file(exportTo);
    QFile::remove(path);
    answerFiles(path);
    if (otherCard) {
        // Card 2 beside card 1, its seams not cured, from when the page showed it.
        QVERIFY(TestWall::loadAndConnect(twoGapCards(kRows, kCols)));
        QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
        QCOMPARE(DAPI::SetUsingItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
        page()->setUncured(TestWall::uuidOf(2), true, CardMark::GapData);
        SimWall::instance().callLog().clear();
    }
    // The page shows its card's wall: an export saves the picture of it.
    QVERIFY(connectPage());
    if (cureFails)
        SimWall::instance().faults().failNext(SimOp::WriteGapDataSave);
    ProjectClient::instance()->eventDriver()->setModuleSize(QSize(8, 8));
    page()->m_bPageActive = true;
    page()->document()->markUncured(notSolidified, notSolidified ? CardMark::NoKind : CardMark::AllKinds);
    page()->m_bGapModified = modified;

    MessageAnswers answers({answer});
    QCOMPARE(page()->leavePage(), result);
    QCOMPARE(answers.texts, question.isEmpty() ? QStringList() : QStringList{question});
    if (!question.isEmpty())
        QCOMPARE(answers.buttons.first(), (QStringList{firstButton, QStringLiteral("Leave")}));
    QCOMPARE(takeTips(page()), tips);
    QCOMPARE(page()->m_bPageActive, result != 1);
    QCOMPARE(page()->document()->holdsUncured(), notSolidifiedAfter);
    QCOMPARE(page()->m_bGapModified, modifiedAfter);
    // The cure only on the first button of a question about it; the board size is let go.
    const int cures = answer == 1 ? int(notSolidified) + int(otherCard) : 0;
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::WriteGapDataSave).size(), cures);
    if (exportTo == QStringLiteral("gap.png") && (modified && answer == 1))
        QVERIFY(QFile::exists(path));
    // The board size is let go only by leaving.
    QCOMPARE(ProjectClient::instance()->eventDriver()->moduleSize() == QSize(8, 8), result != 1);
}

void tst_GapLifecycle::boardSizeAfterLeaveQuestion_data()
{
    addLeaveAnswerRows();
}

// Staying keeps the page hearing the reset-PCB widget and the driver its board size; leaving lets
// both go.
void tst_GapLifecycle::boardSizeAfterLeaveQuestion()
{
    QFETCH(bool, troubleshoot);
    QFETCH(int, answer);
    const bool stays = answer == 255;
    QVERIFY(connectPage());
    page()->m_bInstructionsShown = true;
    PageLinks::call(page(), "enterPage");
    QVERIFY(page()->m_bPageActive);
    // Gap mode: a new board size asks nothing.
    page()->m_bGapSupport = true;
    page()->document()->markUncured(true, CardMark::NoKind);
    const std::shared_ptr<EventDriver> driver = ProjectClient::instance()->eventDriver();
    driver->setModuleSize(QSize(16, 8));
    {
        MessageAnswers answers({answer});
        if (troubleshoot)
            page()->requestConnectionPage();
        else
            QCOMPARE(page()->leavePage(), stays ? 0 : 1);
        QCOMPARE(answers.texts.size(), 1);
    }
    QCOMPARE(page()->m_bPageActive, stays);
    QCOMPARE(driver->moduleSize() == QSize(16, 8), stays);
    // A size the cabinets split into, as the strip takes only such.
    QSize size(kCabinetW, kCabinetH);
    emit ResetPCBDlg::instance()->sig_ResetPCBSize(size);
    QCOMPARE(page()->m_pcbSize.width == kCabinetW, stays);
}

void tst_GapLifecycle::brightnessReply()
{
    QSlider *slider = ui()->hSliderBrightness_gap;
    QCOMPARE(page()->onParseReadBrightness(QByteArray(1, char(77))), quint16(1));
    QCOMPARE(slider->value(), 77);
    QCOMPARE(ui()->spinBoxBrightness->value(), 77);
    // What the card said does not go back to it.
    QVERIFY(SimWall::instance().callLog().calls(SimOp::WriteBrightness).isEmpty());

    // A reply without its byte leaves the slider.
    QCOMPARE(page()->onParseReadBrightness(QByteArray()), quint16(1));
    QCOMPARE(slider->value(), 77);

    // The user's change is written once.
    ui()->spinBoxBrightness->setValue(30);
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::WriteBrightness).size(), 1);
    QCOMPARE(onCard([](SimSenderCard &card) { return card.brightness; }), 30);
}

void tst_GapLifecycle::brightnessOfASilentBusCard()
{
    // The library keeps the classic card's 50 from its last brightness read; the bus card in use
    // holds 80 and does not answer.
    QVERIFY(TestWall::loadAndConnect(TestWall::twoCards()));
    QCOMPARE(DAPI::ReadBrightness(true, 2000), DAPI::ER_Success);
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(2))->brightness = 80; });
    ui()->hSliderBrightness_gap->setValue(33);
    SimWall::instance().faults().failNext(SimOp::ReadBrightness, SimFault::Timeout);
    page()->hookUpBrightness();
    QCOMPARE(ui()->hSliderBrightness_gap->value(), 33);

    // The user's change still reaches the card; an answer shows the card's own value.
    ui()->spinBoxBrightness->setValue(30);
    QCOMPARE(SimWall::instance().read([](const SimWallModel &model) { return model.card(TestWall::uuidOf(2))->brightness; }),
             30);
    page()->hookUpBrightness();
    QCOMPARE(ui()->hSliderBrightness_gap->value(), 30);
}

void tst_GapLifecycle::resetPcbSize_data()
{
    QTest::addColumn<QString>("event");
    QTest::newRow("one card") << "one card";
    // Card 1's cabinets of 64 x 32 cut by the custom size 32 x 32; card 2's of 256 x 128 into
    // boards of 128 x 64.
    QTest::newRow("the page's card gone with the custom size on") << "gone";
    // The same with card 2 unplugged before: no card stays in use until card 2 is back.
    QTest::newRow("the page's card gone with the custom size on, no card left") << "gone, none left";
    // Card 2 comes into use and its wiring cannot be read: the page shows it without a grid.
    QTest::newRow("turned to a card whose wiring could not be read") << "unread";
    QTest::newRow("entered with another card") << "entered";
    QTest::newRow("a size typed for the new card") << "typed";
    // The page showed card 2 last; the calibration page cuts card 1 by a custom size, and card 2
    // comes into use while neither page is shown: the custom size was card 1's.
    QTest::newRow("custom size of another card set on the calibration page") << "another card's custom size";
    // The page shows card 1 and has let its wiring go (as after entry); the connection page draws
    // card 2's: a new board size cuts card 1's own cabinets.
    QTest::newRow("the diagram showing another card") << "diagram of another card";
    // The same with card 2 in use, which the page has not heard of yet: the library holds no wiring
    // of card 1, and the diagram is card 2's.
    QTest::newRow("the diagram showing another card in use") << "diagram of another card in use";
    // The page shows card 1 and card 2 comes into use unheard: a size set then is card 1's, and
    // card 2, shown next, is cut by its own boards.
    QTest::newRow("a size set while another card came") << "size while another card came";
    // The same, and the page is left on card 2 and entered again on card 1: the size set for card 1
    // went with the page as a size set without a turn does, and card 1 is cut by its own boards.
    QTest::newRow("a size set, the page turned and left") << "size while another card came, left";
    // The calibration page, hidden, shows card 2; this page cut card 1 by a size of its own. Card 2
    // goes: card 1's data are still cut by that size, the one the page shows.
    QTest::newRow("a size set, the other page's card gone") << "other page's card gone";
    // This page cut card 1 by a size of its own and turned to card 2; card 1 goes and comes back:
    // its size is read again, as when it goes while shown.
    QTest::newRow("a size set, the card gone while another was shown") << "card gone unshown";
    // The page shows card 1 and cut it by a size once; card 2 comes into use and its wiring is read
    // before the page hears of it: a second size still cuts card 1 by card 1's own cabinets.
    QTest::newRow("another card's wiring read after a size") << "wiring of another card read";
    // Gap mode, a value on a board edge the new size lacks: card 2 comes into use and its wiring is
    // read while the question about the value is up, before the page hears of it. "Discard": the
    // size cuts card 1's data by card 1's own cabinets.
    QTest::newRow("another card's wiring read during the question in gap mode") << "wiring read asked";
    // Correction mode, a value on a board edge, the page showing other boards for card 1 than its
    // data are cut by: the page prepared again asks about the value, and card 2 comes into use and
    // its wiring is read meanwhile. "Discard": card 1's data are cut by the boards shown, on card
    // 1's own cabinets.
    QTest::newRow("another card's wiring read during the question of a preparation") << "wiring read asked, prepared";
    // The same preparation with the card's mode not told by its cards (the wizard's finding made
    // earlier): the detection wizard opens first, and card 2 comes into use and its wiring is read
    // while it is up. "Discard": card 1's data are cut by the boards shown, on its own cabinets.
    QTest::newRow("another card's wiring read during the wizard of a preparation") << "wiring read asked, wizard, prepared";
    // The wizard opened by the user on card 1: card 2 comes into use and its wiring is read while it
    // is up, and its finding then prepares the page for card 1. The same.
    QTest::newRow("another card's wiring read before the wizard's finding prepares") << "wiring read asked, finding, prepared";
    // Card 2 comes into use and its wiring is read before the page hears of it, and the user then
    // opens the wizard on card 1, the card the page shows: its finding prepares the page for card 1.
    // The same.
    QTest::newRow("another card's wiring read before the wizard opens") << "wiring read asked, finding, read first, prepared";
    // Card 2's wiring read before the page hears of it, and card 1's preparation then runs with its
    // mode told by its cards. The same.
    QTest::newRow("another card's wiring read before a preparation") << "wiring read asked, read first, prepared";
    QTest::newRow("seams set, not exported") << "seams";
    // The end value set with the ends shown, then the average with them hidden: the seam keeps all
    // three.
    QTest::newRow("an end value set, then the average without the ends") << "ends";
    QTest::newRow("a seam set on the red row") << "red seam";
    // Correction mode, a board seam stepped and sent: the board seams leave the data with their
    // boards, and the preview drawn with the step shows the data as they are now.
    QTest::newRow("board seam sent in correction mode") << "board seam";
    // Then gap mode, a value on a board edge the new size lacks, and the question about it closed:
    // the size is refused, and the data keep the board seam sent before.
    QTest::newRow("refused in gap mode, a board seam in the data") << "refused";
    // The same size taken: one question names both the board seam in the data and the value set in
    // gap mode. "Discard" lets both go; "Export" exports the data and the seam picture, then cuts.
    QTest::newRow("a board seam in the data and a value in gap mode, discarded") << "refused, discarded";
    QTest::newRow("a board seam in the data and a value in gap mode, exported") << "refused, exported";
    // Correction mode, a value on a board edge, the page left; the calibration page cuts the
    // cabinets into other boards ("Leave" to its export offer): the page entered again shows them,
    // its seams neutral, as the data and the preview are.
    QTest::newRow("boards cut anew on the calibration page") << "calibration";
    // Then a value on an edge of those boards, and another card connected while the page is shown
    // (the page reads its own card again): the page still cuts by the boards it shows, and the
    // value stays in the data without a question.
    QTest::newRow("boards cut on the calibration page, then a card connected") << "calibration then plugged";
    // Correction mode without data: the new size asks for them, and the preview shows those
    // imported.
    QTest::newRow("data asked for in correction mode") << "asked";
    // Gap mode, a value on a board edge the new size lacks and the export question closed: the
    // size is refused, and the calibration data keep their boards with the rates set on them.
    QTest::newRow("size refused in gap mode") << "rates kept";
    // Correction mode, a board seam sent on the strip's own size: entering the page again applies
    // the same boards, which drop nothing, and asks nothing.
    QTest::newRow("board seam kept over a new entry") << "entered again";
    // The same, the strip's switch on at another size as the page is entered, and the question
    // about the board seam closed: the page keeps its boards, the data theirs and the seam on
    // them, and the strip's switch goes back.
    QTest::newRow("board seam kept over an entry at another size, the question closed") << "entered again, closed";
    // Gap mode, a board seam in the calibration data and no value set in gap mode: a new size
    // asks about the seam, and with the question closed the data keep their boards and the seam;
    // the next size asks again, and "Discard" cuts them.
    QTest::newRow("board seam in the data, a size in gap mode, the question closed") << "kept in gap mode";
    // Correction mode prepared again with other boards shown than the data are cut by: the same.
    QTest::newRow("board seam in the data, prepared with other boards, the question closed") << "kept as prepared";
    // Gap mode, card 1's calibration data held, a value on a board edge the new size lacks; card 1
    // goes while the question about it is up: the size was asked for card 1's boards, and neither
    // card 2 nor card 1's data are cut by it.
    QTest::newRow("card gone during the question in gap mode") << "gone asked";
    // Correction mode, a board seam in card 1's data; "Export", and card 1 goes while the export's
    // folder is chosen: the export goes on, the size cuts nothing, and the page says why.
    QTest::newRow("card gone during the export in correction mode") << "gone exporting";
}

void tst_GapLifecycle::resetPcbSize()
{
    QFETCH(QString, event);
    if (event == QLatin1String("seams") || event == QLatin1String("ends") || event == QLatin1String("red seam")) {
        // A seam at 90, not exported: a new board size keeps it on the canvas and in the pattern
        // window, and asks nothing; after key 1 the window keeps it on the red row alone.
        QVERIFY(connectPage());
        page()->m_bEnterDone = true;
        CusGraphicsLineItem *line = canvas()->lineItems().first();
        const QLineF seam = page()->seamRecord(line, false).line;
        const int upperLeft = event == QLatin1String("ends") ? 10 : 128;
        if (upperLeft != 128) {
            ui()->btnSwitchExtremity->click();
            line->setSelected(true);
            page()->applyGapValue(mcgap_new::UpperLeft, upperLeft);
            QCOMPARE(line->data(4).toInt(), upperLeft);
            ui()->btnSwitchExtremity->click();
        }
        const QRect run = gapLineRects(seam.x1(), seam.y1(), seam.x2(), seam.y2()).at(1);
        const QByteArray shown =
            event == QLatin1String("red seam") ? QByteArray("\x5a\0\0", 3) : QByteArray(3, char(90));
        line->setSelected(true);
        if (event == QLatin1String("red seam"))
            page()->m_pGapDataHelper->m_nChannelMode = 0;
        page()->applyGapValue(mcgap_new::Average, 90);
        if (event != QLatin1String("ends"))
            QCOMPARE(pushedAt({run}).values.value(0).toHex(), shown.toHex());
        QVERIFY(page()->m_bGapModified);
        MessageAnswers answers({0});
        QSize size(16, 16);
        page()->slot_ResetPCBSize(size);
        QCOMPARE(page()->m_pcbSize.width, quint16(16));
        QVERIFY(answers.texts.isEmpty());
        CusGraphicsLineItem *kept = nullptr;
        for (CusGraphicsLineItem *candidate : canvas()->lineItems()) {
            if (page()->seamRecord(candidate, false).line == seam)
                kept = candidate;
        }
        QVERIFY(kept);
        QCOMPARE((QList<int>{kept->data(4).toInt(), kept->data(5).toInt(), kept->data(6).toInt()}),
                 (QList<int>{upperLeft, 90, 128}));
        QCOMPARE(pushedAt({run}).values.value(0).toHex(), shown.toHex());
        QVERIFY(page()->m_bGapModified);
        return;
    }
    if (event.startsWith(QLatin1String("calibration"))) {
        // A card read again says correction mode.
        if (event != QLatin1String("calibration"))
            QVERIFY(TestWall::loadAndConnect(gapWall(0, kRows, kCols)));
        {
            // A card in correction mode asks for data: closed, the row imports them itself.
            MessageAnswers none({ProgressMessageWnd::kClosedResult, ProgressMessageWnd::kClosedResult});
            QVERIFY(connectPage());
        }
        page()->m_bInstructionsShown = true;
        page()->m_bGapSupport = false;
        page()->m_bProbeGapSupport = false;
        page()->m_bRegisterAnswered = true;
        CorrectDataHelperManger *manager = page()->document();
        QVERIFY(manager->initFromConnection(page()->m_pConnection));
        QVERIFY(page()->importDefaultCorrectData());
        PageLinks::call(page(), "enterPage");
        page()->m_pGraphicsWnd->switchModuleDisplayType(GraphicsWnd::PcbDisplay);
        for (CusGraphicsLineItem *line : canvas()->lineItems()) {
            const QLineF drawn = page()->seamRecord(line, false).line;
            line->setSelected(drawn.y1() == kCabinetH / 2 && drawn.y2() == kCabinetH / 2);
        }
        page()->applyGapValue(mcgap_new::Average, 90);
        {
            MessageAnswers leave({0});
            QCOMPARE(page()->leavePage(), 1);
        }
        auto *calibration = qobject_cast<MCCorrect_new *>(PageNavigator::instance()->page(ShellPages::kCorrect));
        QVERIFY(calibration);
        calibration->document()->setWiring(DAPI::GetConnection());
        calibration->m_pcbWidth = quint16(kBoard.width());
        calibration->m_pcbHeight = quint16(kBoard.height());
        calibration->m_resetPromptArmed = true;
        QSize size(32, 32);
        {
            MessageAnswers leave({0});
            calibration->slot_ResetPCBSize(size);
            QCOMPARE(leave.texts.size(), 1);
        }
        calibration->document()->setWiring(nullptr);
        QVERIFY(!manager->holdsBoardSeams());
        // Leaving the calibration page lets the driver's size go.
        ProjectClient::instance()->eventDriver()->setModuleSize(QSize(0, 0));
        PageLinks::call(page(), "enterPage");
        QCOMPARE(QSize(page()->m_pcbSize.width, page()->m_pcbSize.height), size);
        QVERIFY(!canvas()->lineItems().isEmpty());
        for (CusGraphicsLineItem *line : canvas()->lineItems()) {
            const QLineF drawn = page()->seamRecord(line, false).line;
            QVERIFY2(line->data(5).toInt() == 128, qPrintable(QStringLiteral("y %1").arg(drawn.y1())));
            QVERIFY(drawn.y1() != kCabinetH / 2 || drawn.y2() != kCabinetH / 2);
        }
        if (event == QLatin1String("calibration"))
            return;
        for (CusGraphicsLineItem *line : canvas()->lineItems()) {
            const QLineF drawn = page()->seamRecord(line, false).line;
            line->setSelected(drawn.x1() == size.width() && drawn.x2() == size.width());
        }
        page()->applyGapValue(mcgap_new::Average, 90);
        QVERIFY(manager->holdsBoardSeams());
        {
            MessageAnswers answers({0});
            // The card is asked for its mode again, as on any card's read.
            page()->m_bProbeGapSupport = true;
            page()->slot_ConnectItem();
            QCOMPARE(answers.texts, QStringList());
        }
        QCOMPARE(QSize(page()->m_pcbSize.width, page()->m_pcbSize.height), size);
        QCOMPARE(manager->blocks().first().helper->boards().first().rect.size(), QSizeF(size));
        QVERIFY(manager->holdsBoardSeams());
        return;
    }
    if (event == QLatin1String("gone asked") || event == QLatin1String("gone exporting")) {
        const bool exporting = event == QLatin1String("gone exporting");
        QVERIFY(TestWall::loadAndConnect(twoGapCards(kRows, kCols)));
        const QUuid first = TestWall::uuidOf(1);
        QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
        QCOMPARE(DAPI::SetUsingItemByInternalUuid(first), DAPI::ER_Success);
        page()->m_bInstructionsShown = true;
        QVERIFY(connectPage());
        VDLConnection *wiring = page()->m_pConnection;
        PageLinks::call(page(), "enterPage");
        QVERIFY(page()->m_bPageActive);
        QByteArray held;
        CorrectDataHelperManger *manager = dataWithBoardSeam(wiring, !exporting, &held);
        QVERIFY(manager);
        const int cabinets = manager->blocks().size();
        if (exporting) {
            page()->commitPendingGapBlocks();
            QVERIFY(manager->holdsBoardSeams());
            held = manager->blocks().first().helper->workingData();
        }
        QVERIFY(exporting || page()->m_bGapModified);
        bool gone = false;
        // The questions asked.
        QStringList asked;
        const auto goes = [&] {
            if (std::exchange(gone, true))
                return;
            // The page asks about its seams once more as its card goes: "Leave". It then shows card
            // 2, whose own document holds no data: the question where they come from is closed.
            // During the export's folder dialog the outer answerer still answers, in turn: a second
            // one beside it would race it for each question.
            std::optional<MessageAnswers> leave;
            if (!exporting)
                leave.emplace(QList<int>{0, 255});
            QVERIFY(unplug(first));
            page()->slot_DisConnectItem(first);
            if (leave)
                asked << leave->texts;
        };
        const QString target = m_dir.filePath(QStringLiteral("gone_exporting"));
        QDir().mkpath(target);
        CorrectDataHelperManger::setFolderDialog([&](const QString &, const QString &) {
            goes();
            return target;
        });
        takeTips(page());
        {
            MessageAnswers answers(exporting ? QList<int>{1, 0, 255} : QList<int>{0, 255}, [&] {
                if (!exporting)
                    goes();
            });
            QSize size(32, 32);
            page()->slot_ResetPCBSize(size);
            QVERIFY(!answers.texts.isEmpty());
            asked << answers.texts;
        }
        QVERIFY(gone);
        if (exporting) {
            // Card 2 is shown with its own work, none of card 1's: correction mode asks for its data.
            QVERIFY2(asked.contains(QStringLiteral("Need to import a full screen correction file before performing "
                                                   "sewing operations")),
                     qPrintable(asked.join(QLatin1Char('|'))));
            QVERIFY(!page()->document()->hasLoadedCorrectData());
            QVERIFY(!QDir(target).isEmpty());
            const QStringList tips = takeTips(page());
            QVERIFY2(!tips.isEmpty() && tips.last().endsWith(QLatin1String("is no longer connected.")),
                     qPrintable(tips.join(QLatin1Char('|'))));
        }
        QCOMPARE(page()->pageCard(), TestWall::uuidOf(2));
        QCOMPARE(manager->blocks().size(), cabinets);
        QCOMPARE(manager->blocks().first().helper->card(), first);
        QCOMPARE(manager->blocks().first().helper->workingData(), held);
        QCOMPARE(manager->blocks().first().helper->boards().first().rect.size(), QSizeF(kBoard));
        page()->m_bPageActive = false;
        return;
    }
    if (event == QLatin1String("kept in gap mode") || event == QLatin1String("kept as prepared")) {
        const bool prepared = event == QLatin1String("kept as prepared");
        QVERIFY(connectPage());
        page()->m_bEnterDone = true;
        QByteArray held;
        CorrectDataHelperManger *manager = dataWithBoardSeam(page()->m_pConnection, false, &held);
        QVERIFY(manager);
        page()->commitPendingGapBlocks();
        QVERIFY(manager->holdsBoardSeams());
        const QByteArray seamed = manager->blocks().first().helper->workingData();
        const auto boardsOfData = [manager] {
            return manager->blocks().first().helper->boards().first().rect.size().toSize();
        };
        const auto shownBoards = [this] { return QSize(page()->m_pcbSize.width, page()->m_pcbSize.height); };
        QCOMPARE(boardsOfData(), kBoard);
        const QSize size(32, 32);
        const auto askedWith = [&](int answer) {
            MessageAnswers answers({answer});
            if (prepared) {
                ProjectClient::instance()->eventDriver()->setModuleSize(CardHandle::inUse(), size);
                page()->m_pcbSize = mcgap_new::PcbSize{quint16(size.width()), quint16(size.height())};
                page()->m_bProbeGapSupport = false;
                page()->m_bRegisterAnswered = true;
                page()->prepareCorrectionMode(page()->m_pConnection);
            } else {
                // No value set in gap mode: the seam lies in the calibration data only.
                page()->m_bGapSupport = true;
                page()->m_bGapModified = false;
                QSize asked = size;
                page()->slot_ResetPCBSize(asked);
            }
            return answers.texts;
        };
        const QStringList closed = askedWith(255);
        QCOMPARE(closed.size(), 1);
        QVERIFY2(closed.first().startsWith(QLatin1String("Calibration data adjusted on")), qPrintable(closed.first()));
        QCOMPARE(boardsOfData(), kBoard);
        QCOMPARE(shownBoards(), kBoard);
        QVERIFY(manager->holdsBoardSeams());
        QCOMPARE(manager->blocks().first().helper->workingData(), seamed);
        QCOMPARE(askedWith(0).size(), 1);
        QCOMPARE(boardsOfData(), size);
        QCOMPARE(shownBoards(), size);
        QVERIFY(!manager->holdsBoardSeams());
        page()->m_bPageActive = false;
        return;
    }
    if (event.startsWith(QLatin1String("refused"))) {
        const bool discarded = event.endsWith(QLatin1String("discarded"));
        const bool exported = event.endsWith(QLatin1String("exported"));
        QVERIFY(connectPage());
        page()->m_bEnterDone = true;
        page()->m_bGapSupport = false;
        CorrectDataHelperManger *manager = page()->document();
        QVERIFY(manager->initFromConnection(page()->m_pConnection));
        QVERIFY(page()->importDefaultCorrectData());
        page()->m_pGraphicsWnd->switchModuleDisplayType(GraphicsWnd::PcbDisplay);
        canvas()->lineItems().first()->setSelected(true);
        page()->applyGapValue(mcgap_new::Average, 90);
        page()->commitPendingGapBlocks();
        QVERIFY(manager->holdsBoardSeams());
        const QByteArray seamed = manager->blocks().first().helper->workingData();
        const QSize before(page()->m_pcbSize.width, page()->m_pcbSize.height);

        page()->m_bGapSupport = true;
        canvas()->setAllFocusTypeItemsSelected(false);
        CusGraphicsLineItem *boardEdge = nullptr;
        for (CusGraphicsLineItem *line : canvas()->lineItems()) {
            const QLineF drawn = page()->seamRecord(line, false).line;
            if (drawn.y1() == kCabinetH / 2 && drawn.y2() == kCabinetH / 2)
                boardEdge = line;
        }
        QVERIFY(boardEdge);
        boardEdge->setSelected(true);
        page()->applyGapValue(mcgap_new::Average, 90);
        QVERIFY(page()->m_bGapModified);
        const QLineF edgeLine = page()->seamRecord(boardEdge, false).line;
        QCOMPARE(page()->m_pGapDataHelper->heldValues(edgeLine).left(3), QByteArray("\x80\x5A\x80", 3));
        QSize size(32, 32);
        const QString picture = file(QStringLiteral("both.png"));
        const QString folder = m_dir.filePath(QStringLiteral("both"));
        QDir().mkpath(folder);
        answerFiles(picture);
        CorrectDataHelperManger::setFolderDialog([&](const QString &, const QString &) { return folder; });
        {
            MessageAnswers answers({discarded ? 0 : exported ? 1 : 255});
            page()->slot_ResetPCBSize(size);
            QCOMPARE(answers.texts.size(), 1);
            if (discarded || exported) {
                QVERIFY2(answers.texts.first().contains(QLatin1String("seam values set in gap mode")),
                         qPrintable(answers.texts.first()));
            }
        }
        if (discarded || exported) {
            QCOMPARE(QSize(page()->m_pcbSize.width, page()->m_pcbSize.height), size);
            QVERIFY(!manager->holdsBoardSeams());
            // The value on the old board's edge went with it (into the picture, when exported).
            QVERIFY(page()->m_pGapDataHelper->heldValues(edgeLine).left(3) != QByteArray("\x80\x5A\x80", 3));
            QCOMPARE(QFileInfo::exists(picture), exported);
            QCOMPARE(QDir(folder).isEmpty(), !exported);
            return;
        }
        QCOMPARE(QSize(page()->m_pcbSize.width, page()->m_pcbSize.height), before);
        QVERIFY(manager->holdsBoardSeams());
        QCOMPARE(manager->blocks().first().helper->workingData(), seamed);
        return;
    }
    if (event == QLatin1String("board seam") || event == QLatin1String("asked")) {
        QVERIFY(connectPage());
        page()->m_bEnterDone = true;
        page()->m_bGapSupport = false;
        const auto previewOfData = [this] {
            CBinPixelData loader;
            QByteArray screen;
            SimulateCoeffImage drawn;
            const tagScreenType request = *page()->m_pScreenPrintDlg->GetScreenType();
            if (!CorrectionPages::assembleScreenData(*page()->document(), loader, kRows, kCols, QSize(kCabinetW, kCabinetH), screen)
                || !CorrectionPages::renderCoeffSimulation(drawn, request, screen, page()->m_fGamma))
                return QImage();
            return drawn.image();
        };
        if (event == QLatin1String("asked")) {
            MessageAnswers answers({0});
            QSize size(32, 32);
            page()->slot_ResetPCBSize(size);
            QCOMPARE(answers.texts.size(), 1);
            QVERIFY(page()->document()->hasLoadedCorrectData());
            QVERIFY(page()->m_SimulateCoeffImage->isCoeffImageInit());
            QCOMPARE(page()->m_SimulateCoeffImage->image(), previewOfData());
            return;
        }
        QVERIFY(page()->document()->initFromConnection(page()->m_pConnection));
        QVERIFY(page()->importDefaultCorrectData());
        QVERIFY(page()->loadSimulationImage());
        page()->m_pGraphicsWnd->switchModuleDisplayType(GraphicsWnd::PcbDisplay);
        const QImage plain = previewOfData();
        QVERIFY(!plain.isNull());
        canvas()->lineItems().first()->setSelected(true);
        page()->applyGapValue(mcgap_new::Average, 90);
        page()->commitPendingGapBlocks();
        QVERIFY(page()->m_SimulateCoeffImage->image() != plain);
        // The board seam leaves the data with the old boards: its export is offered first.
        MessageAnswers answers({0});
        QSize size(32, 32);
        page()->slot_ResetPCBSize(size);
        QCOMPARE(answers.texts.size(), 1);
        QCOMPARE(page()->m_pcbSize.width, quint16(32));
        QCOMPARE(previewOfData(), plain);
        QCOMPARE(page()->m_SimulateCoeffImage->image(), plain);
        return;
    }
    if (event.startsWith(QLatin1String("entered again"))) {
        const bool otherSize = event.endsWith(QLatin1String("closed"));
        QVERIFY(connectPage());
        // The diagram holds the card's wiring, which the page's board size reads.
        QVERIFY(connectionToScene(ConnectionDiagramScene::instance(), page()->m_pConnection));
        const auto emptyDiagram = qScopeGuard([] { ConnectionDiagramScene::instance()->clearModuleItem(); });
        page()->m_bInstructionsShown = true;
        page()->m_bGapSupport = false;
        page()->m_bProbeGapSupport = false;
        CorrectDataHelperManger *manager = page()->document();
        QVERIFY(manager->initFromConnection(page()->m_pConnection));
        QVERIFY(page()->importDefaultCorrectData());
        {
            MessageAnswers answers({255});
            PageLinks::call(page(), "enterPage");
        }
        QVERIFY(page()->m_bPageActive && !page()->m_bGapSupport);
        QVERIFY(manager->hasLoadedCorrectData());
        auto *enable = ResetPCBDlg::instance()->findChild<MCCusSwitchButton *>(QStringLiteral("btnSwitchEnable"));
        QVERIFY(enable);
        const QSize own(32, 32);
        ResetPCBDlg::instance()->setSizes(QSize(kCabinetW, kCabinetH), own);
        QSize size = own;
        page()->slot_ResetPCBSize(size);
        QCOMPARE(QSize(page()->m_pcbSize.width, page()->m_pcbSize.height), own);
        page()->m_pGraphicsWnd->switchModuleDisplayType(GraphicsWnd::PcbDisplay);
        canvas()->lineItems().first()->setSelected(true);
        page()->applyGapValue(mcgap_new::Average, 90);
        page()->commitPendingGapBlocks();
        QVERIFY(manager->holdsBoardSeams());
        {
            MessageAnswers leave({0});
            QCOMPARE(PageLinks::ask<int>(page(), "leavePage").value_or(-2), 1);
        }
        const QByteArray data = manager->blocks().first().helper->workingData();
        ResetPCBDlg::instance()->setSizes(QSize(kCabinetW, kCabinetH), otherSize ? QSize(16, 16) : own);
        enable->setSwitchStatus(true);
        const auto switchOff = qScopeGuard([enable] { enable->setSwitchStatus(false); });
        MessageAnswers answers({255});
        page()->enterPage();
        QCOMPARE(QSize(page()->m_pcbSize.width, page()->m_pcbSize.height), own);
        QCOMPARE(enable->isChecked(), !otherSize);
        QCOMPARE(answers.texts.size(), otherSize ? 1 : 0);
        QCOMPARE(manager->blocks().first().helper->workingData(), data);
        QVERIFY(manager->holdsBoardSeams());
        return;
    }
    if (event == QLatin1String("rates kept")) {
        QVERIFY(connectPage());
        page()->m_bEnterDone = true;
        QVERIFY(page()->m_bGapSupport);
        CorrectDataHelperManger *manager = page()->document();
        QVERIFY(manager->initFromConnection(page()->m_pConnection));
        QVERIFY(page()->importDefaultCorrectData());
        CorrectDataHelper *helper = manager->blocks().first().helper;
        ModuleCorrectInfo board = helper->boards().first();
        board.rates[0] = 0.75;
        helper->setModuleInfo(board.number, board, true);
        const QByteArray adjusted = helper->workingData();
        const QList<ModuleCorrectInfo> boards = helper->boards().values();
        page()->m_pGraphicsWnd->switchModuleDisplayType(GraphicsWnd::PcbDisplay);
        CusGraphicsLineItem *edge = nullptr;
        for (CusGraphicsLineItem *line : canvas()->lineItems()) {
            const QLineF seam = page()->seamRecord(line, false).line;
            if (seam.y1() == seam.y2() && int(seam.y1()) % kCabinetH == kBoard.height())
                edge = line;
        }
        QVERIFY(edge);
        edge->setSelected(true);
        page()->applyGapValue(mcgap_new::Average, 90);
        QVERIFY(page()->m_bGapModified);
        MessageAnswers answers({255});
        QSize size(32, 32);
        page()->slot_ResetPCBSize(size);
        QCOMPARE(answers.texts.size(), 1);
        QCOMPARE(QSize(page()->m_pcbSize.width, page()->m_pcbSize.height), kBoard);
        QCOMPARE(helper->workingData(), adjusted);
        const auto key = [](const QList<ModuleCorrectInfo> &list) {
            QList<QPair<QRectF, double>> out;
            for (const ModuleCorrectInfo &info : list)
                out.append({info.rect, info.rates[0]});
            return out;
        };
        QCOMPARE(key(helper->boards().values()), key(boards));
        return;
    }
    if (event != QLatin1String("one card")) {
        resetPcbSizeOfAnotherCard(event);
        return;
    }
    // No connection read from a card: the page builds one from the diagram, once.
    QVERIFY(TestWall::load(gapWall(1, kRows, kCols)));
    QVERIFY(!DAPI::GetConnection());
    QSize size(16, 8);
    page()->slot_ResetPCBSize(size);
    VDLConnection *own = page()->m_ownConnection.get();
    QVERIFY(own);
    QCOMPARE(page()->m_pConnection, own);
    QCOMPARE(ProjectClient::instance()->eventDriver()->moduleSize(), size);
    QVERIFY(page()->m_bEnterDone);  // the entry's own reset asks nothing
    page()->m_pConnection = nullptr;
    page()->slot_ResetPCBSize(size);
    QCOMPARE(page()->m_ownConnection.get(), own);

    // After the entry, correction mode asks for correction data; gap mode does not.
    QVERIFY(TestWall::loadAndConnect(gapWall(1, kRows, kCols)));
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    QVERIFY(connectPage());
    page()->m_bGapSupport = true;
    MessageAnswers answers({255});
    page()->slot_ResetPCBSize(size);
    QVERIFY(answers.texts.isEmpty());
    QCOMPARE(page()->m_pcbSize.width, quint16(16));
    page()->m_bGapSupport = false;
    page()->slot_ResetPCBSize(size);
    QCOMPARE(answers.texts,
             QStringList{QStringLiteral("Need to import a full screen correction file before performing sewing operations")});

    // Cabinets loaded and a board adjusted: a new board size keeps their data, cut into its
    // boards, and asks nothing.
    QVERIFY(page()->importDefaultCorrectData());
    takeTips(PageNavigator::instance()->maskWidget());
    CorrectDataHelperManger *manager = page()->document();
    CorrectDataHelper *helper = manager->blocks().first().helper;
    ModuleCorrectInfo board = helper->boards().first();
    board.rates[0] = 0.75;
    helper->setModuleInfo(board.number, board, true);
    const QByteArray adjusted = helper->workingData();
    QVERIFY(manager->hasUnsavedCorrectData());
    LogCapture log;
    QSize smaller(8, 8);
    page()->slot_ResetPCBSize(smaller);
    QCOMPARE(answers.texts.size(), 1);
    QVERIFY(!log.all().contains(QStringLiteral("The cabinet layout changed")));
    QCOMPARE(manager->blocks().first().helper, helper);
    QCOMPARE(helper->workingData(), adjusted);
    QVERIFY(manager->hasUnsavedCorrectData());
    QCOMPARE(helper->boards().size(), (kCabinetW / 8) * (kCabinetH / 8));
    for (const ModuleCorrectInfo &cut : helper->boards())
        QCOMPARE(cut.rect.size(), QSizeF(8, 8));

    // Card 2, whose wall is built alike, became the card in use and its wiring could not be read:
    // the page shows card 2's own document. A new board size chosen there is card 2's: card 1's
    // cabinets keep their data and the boards they were cut into.
    QJsonObject second = gapWall(1, kRows, kCols).value(QStringLiteral("senderCards")).toArray().first().toObject();
    second[QStringLiteral("internalUuid")] = TestWall::uuidOf(2).toString();
    QJsonObject twoWalls = gapWall(1, kRows, kCols);
    QJsonArray cards = twoWalls.value(QStringLiteral("senderCards")).toArray();
    cards.append(second);
    twoWalls[QStringLiteral("senderCards")] = cards;
    QVERIFY(TestWall::loadAndConnect(twoWalls));
    QVERIFY(connectPage());
    page()->m_bGapSupport = false;
    // Card 1's board adjusted above counts as exported: the default data replace it unasked.
    for (const CorrectManger::PortBlock &block : manager->blocks())
        block.helper->markExported();
    QVERIFY(page()->importDefaultCorrectData());
    takeTips(PageNavigator::instance()->maskWidget());
    helper = manager->blocks().first().helper;
    board = helper->boards().first();
    board.rates[0] = 0.75;
    helper->setModuleInfo(board.number, board, true);
    const QByteArray cardOnes = helper->workingData();
    const QSizeF cardOnesBoards = helper->boards().first().rect.size();
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    SimWall::instance().faults().failNext(SimOp::ReadConnection);
    page()->slot_ConnectItem();
    QVERIFY(page()->document() != manager);
    QCOMPARE(manager->blocks().first().helper, helper);
    page()->slot_ResetPCBSize(size);
    QCOMPARE(manager->blocks().first().helper, helper);
    QCOMPARE(helper->workingData(), cardOnes);
    QVERIFY(manager->hasUnsavedCorrectData());
    QCOMPARE(helper->boards().first().rect.size(), cardOnesBoards);
}

CorrectDataHelperManger *tst_GapLifecycle::dataWithBoardSeam(VDLConnection *wiring, bool gapMode, QByteArray *held)
{
    CorrectDataHelperManger *manager = page()->document();
    if (!manager->initFromConnection(wiring))
        return nullptr;
    page()->m_bGapSupport = false;
    if (!page()->importDefaultCorrectData())
        return nullptr;
    page()->m_bGapSupport = gapMode;
    *held = manager->blocks().first().helper->workingData();
    page()->m_pGraphicsWnd->switchModuleDisplayType(GraphicsWnd::PcbDisplay);
    for (CusGraphicsLineItem *line : canvas()->lineItems()) {
        const QLineF drawn = page()->seamRecord(line, false).line;
        line->setSelected(drawn.y1() == kCabinetH / 2 && drawn.y2() == kCabinetH / 2);
    }
    page()->applyGapValue(mcgap_new::Average, 90);
    return manager;
}

void tst_GapLifecycle::resetPcbSizeOfAnotherCard(const QString &event)
{
    // Card 2: one chain of two cabinets of 256 x 128, boards of 128 x 64.
    QJsonObject wall = twoGapCards(kRows, kCols);
    QJsonArray cards = wall.value(QStringLiteral("senderCards")).toArray();
    QJsonObject second = cards.at(1).toObject();
    QJsonObject connection = second.value(QStringLiteral("connection")).toObject();
    connection[QStringLiteral("moduleWidth")] = 256;
    connection[QStringLiteral("moduleHeight")] = 128;
    QJsonArray modules;
    for (int m = 0; m < 2; ++m)
        modules.append(
            QJsonObject{{QStringLiteral("index"), m}, {QStringLiteral("rect"), QJsonArray{m * 256, 0, 256, 128}}});
    QJsonArray ports = connection.value(QStringLiteral("ports")).toArray();
    QJsonObject port = ports.at(0).toObject();
    port[QStringLiteral("rect")] = QJsonArray{0, 0, 512, 128};
    port[QStringLiteral("modules")] = modules;
    ports[0] = port;
    connection[QStringLiteral("ports")] = ports;
    second[QStringLiteral("connection")] = connection;
    QJsonObject receiving = second.value(QStringLiteral("receivingCardDefaults")).toObject();
    receiving[QStringLiteral("boardWidth")] = 128;
    receiving[QStringLiteral("boardHeight")] = 64;
    second[QStringLiteral("receivingCardDefaults")] = receiving;
    cards[1] = second;
    wall[QStringLiteral("senderCards")] = cards;
    const QUuid first = TestWall::uuidOf(1);
    QVERIFY(TestWall::loadAndConnect(wall));
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    QCOMPARE(DAPI::SetUsingItemByInternalUuid(first), DAPI::ER_Success);
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    const std::shared_ptr<EventDriver> driver = ProjectClient::instance()->eventDriver();

    ResetPCBDlg *reset = ResetPCBDlg::instance();
    auto *enable = reset->findChild<MCCusSwitchButton *>(QStringLiteral("btnSwitchEnable"));
    auto *height = reset->findChild<QSpinBox *>(QStringLiteral("spinBox_Height"));
    QVERIFY(enable && height);
    page()->m_bInstructionsShown = true;
    if (event == QLatin1String("another card's custom size")) {
        const QUuid secondCard = TestWall::uuidOf(2);
        QCOMPARE(DAPI::SetUsingItemByInternalUuid(secondCard), DAPI::ER_Success);
        page()->slot_ConnectItem();
        PageLinks::call(page(), "enterPage");
        QCOMPARE(page()->pageCard(), secondCard);
        QCOMPARE(page()->leavePage(), 1);
        // Card 1 comes into use, and the calibration page cuts its cabinets into boards of 32 x 32.
        QCOMPARE(DAPI::SetUsingItemByInternalUuid(first), DAPI::ER_Success);
        auto *calibration = qobject_cast<MCCorrect_new *>(PageNavigator::instance()->page(ShellPages::kCorrect));
        QVERIFY(calibration);
        calibration->m_instructionsShown = true;
        calibration->slot_ConnectItem();
        {
            MessageAnswers none({ProgressMessageWnd::kClosedResult, ProgressMessageWnd::kClosedResult});
            calibration->enterPage();
            QVERIFY(!enable->isChecked());
            height->setValue(32);
            reset->on_spinBox_Height_editingFinished();
            enable->click();
        }
        QVERIFY(enable->isChecked());
        QCOMPARE(QSize(calibration->m_pcbWidth, calibration->m_pcbHeight), QSize(32, 32));
        QCOMPARE(calibration->leavePage(), 1);
        // Card 2 comes into use while the connection page is shown, which hands its wiring over.
        QCOMPARE(DAPI::SetUsingItemByInternalUuid(secondCard), DAPI::ER_Success);
        QCOMPARE(CardHandle::inUse().ReadConnection(true, 1000), DAPI::ER_Success);
        page()->slot_graphicsSceneModulesChanged(CardHandle::inUse().GetConnection());
        PageLinks::call(page(), "enterPage");
        QCOMPARE(page()->pageCard(), secondCard);
        QVERIFY(!enable->isChecked());
        QCOMPARE(reset->resetSize(), QSize(128, 64));
        QCOMPARE(QSize(page()->m_pcbSize.width, page()->m_pcbSize.height), QSize(128, 64));
        QCOMPARE(driver->moduleSize(), QSize(128, 64));
        page()->m_bPageActive = false;
        return;
    }

    if (event == QLatin1String("other page's card gone")) {
        const QUuid secondCard = TestWall::uuidOf(2);
        QCOMPARE(DAPI::SetUsingItemByInternalUuid(secondCard), DAPI::ER_Success);
        auto *calibration = qobject_cast<MCCorrect_new *>(PageNavigator::instance()->page(ShellPages::kCorrect));
        QVERIFY(calibration);
        calibration->m_instructionsShown = true;
        calibration->slot_ConnectItem();
        QCOMPARE(calibration->pageCard(), secondCard);
        QCOMPARE(DAPI::SetUsingItemByInternalUuid(first), DAPI::ER_Success);
        page()->slot_ConnectItem();
        {
            MessageAnswers entry({255});
            PageLinks::call(page(), "enterPage");
        }
        QCOMPARE(page()->pageCard(), first);
        QSize size(32, 32);
        {
            MessageAnswers answers({255, 255});
            page()->slot_ResetPCBSize(size);
        }
        QVERIFY(unplug(secondCard));
        calibration->slot_DisConnectItem(secondCard);
        QCOMPARE(page()->pageCard(), first);
        QCOMPARE(QSize(page()->m_pcbSize.width, page()->m_pcbSize.height), size);
        QCOMPARE(CorrectionPages::boardSizeOf(CardHandle::of(first)), size);
        page()->m_bPageActive = false;
        return;
    }

    if (event == QLatin1String("card gone unshown")) {
        const QUuid secondCard = TestWall::uuidOf(2);
        page()->slot_ConnectItem();
        {
            MessageAnswers entry({255});
            PageLinks::call(page(), "enterPage");
        }
        QCOMPARE(page()->pageCard(), first);
        const QSize own(page()->m_pcbSize.width, page()->m_pcbSize.height);
        QSize size(32, 32);
        QVERIFY(own != size);
        {
            MessageAnswers answers({255, 255});
            page()->slot_ResetPCBSize(size);
        }
        QCOMPARE(CorrectionPages::boardSizeOf(CardHandle::of(first)), size);
        QCOMPARE(DAPI::SetUsingItemByInternalUuid(secondCard), DAPI::ER_Success);
        page()->slot_ConnectItem();
        QCOMPARE(page()->pageCard(), secondCard);
        QVERIFY(unplug(first));
        page()->slot_DisConnectItem(first);
        SimWall::instance().write([first](SimWallModel &model) { model.card(first)->present = true; });
        QVERIFY(TestWall::detect());
        QCOMPARE(DAPI::ConnectItemByInternalUuid(first), DAPI::ER_Success);
        QCOMPARE(CardHandle::of(first).ReadConnection(true, 1000), DAPI::ER_Success);
        QCOMPARE(CorrectionPages::boardSizeOf(CardHandle::of(first)), own);
        page()->m_bPageActive = false;
        return;
    }

    if (event.startsWith(QLatin1String("size while another card came"))) {
        page()->slot_ConnectItem();
        {
            MessageAnswers entry({255});
            PageLinks::call(page(), "enterPage");
        }
        QCOMPARE(page()->pageCard(), first);
        const QSize own(page()->m_pcbSize.width, page()->m_pcbSize.height);
        QVERIFY(!own.isEmpty() && own != QSize(32, 32));
        QCOMPARE(DAPI::SetUsingItemByInternalUuid(TestWall::uuidOf(2)), DAPI::ER_Success);
        QSize size(32, 32);
        {
            MessageAnswers answers({255, 255});
            page()->slot_ResetPCBSize(size);
        }
        QCOMPARE(QSize(page()->m_pcbSize.width, page()->m_pcbSize.height), size);
        QCOMPARE(driver->moduleSize(CardHandle::of(first)), size);
        page()->slot_ConnectItem();
        QCOMPARE(page()->pageCard(), TestWall::uuidOf(2));
        QCOMPARE(QSize(page()->m_pcbSize.width, page()->m_pcbSize.height), QSize(128, 64));
        QCOMPARE(driver->moduleSize(), QSize(128, 64));
        if (event.endsWith(QLatin1String("left"))) {
            QCOMPARE(page()->leavePage(), 1);
            QCOMPARE(DAPI::SetUsingItemByInternalUuid(first), DAPI::ER_Success);
            page()->slot_ConnectItem();
            {
                MessageAnswers entry({255});
                PageLinks::call(page(), "enterPage");
            }
            QCOMPARE(page()->pageCard(), first);
            QCOMPARE(driver->moduleSize(CardHandle::of(first)), own);
            QCOMPARE(QSize(page()->m_pcbSize.width, page()->m_pcbSize.height), own);
        }
        page()->m_bPageActive = false;
        return;
    }

    if (event == QLatin1String("wiring of another card read")) {
        const CardHandle shown = CardHandle::inUse();
        QCOMPARE(shown.ReadConnection(true, 1000), DAPI::ER_Success);
        page()->slot_ConnectItem();
        {
            MessageAnswers entry({255});
            PageLinks::call(page(), "enterPage");
        }
        QCOMPARE(page()->pageCard(), first);
        CorrectDataHelperManger *manager = page()->document();
        QVERIFY(manager->initFromConnection(shown.GetConnection()));
        const int cabinets = manager->blocks().size();
        for (QSize size : {QSize(32, 32), QSize(16, 16)}) {
            const bool before = size.width() == 32;
            MessageAnswers answers({255, 255});
            page()->slot_ResetPCBSize(size);
            if (before) {
                QCOMPARE(DAPI::SetUsingItemByInternalUuid(TestWall::uuidOf(2)), DAPI::ER_Success);
                QCOMPARE(CardHandle::inUse().ReadConnection(true, 1000), DAPI::ER_Success);
            }
        }
        QCOMPARE(page()->pageCard(), first);
        QCOMPARE(manager->blocks().size(), cabinets);
        for (const auto &block : manager->blocks())
            QCOMPARE(QRectF(block.helper->convertRect()).size().toSize(), QSize(kCabinetW, kCabinetH));
        page()->m_bPageActive = false;
        return;
    }

    if (event.startsWith(QLatin1String("wiring read asked"))) {
        const bool prepared = event.endsWith(QLatin1String("prepared"));
        const bool wizard = event.contains(QLatin1String("wizard"));
        const bool finding = event.contains(QLatin1String("finding"));
        const bool readFirst = event.contains(QLatin1String("read first"));
        // The main window's calibration page hears of the wirings told: it shows the card it showed
        // before for the rows after this one.
        auto *calibration = qobject_cast<MCCorrect_new *>(PageNavigator::instance()->page(ShellPages::kCorrect));
        QVERIFY(calibration);
        const ShownCard calibrationShown = calibration->m_shownCard;
        const auto showAsBefore = qScopeGuard([&] { calibration->m_shownCard = calibrationShown; });
        QVERIFY(connectPage());
        PageLinks::call(page(), "enterPage");
        QCOMPARE(page()->pageCard(), first);
        QByteArray held;
        CorrectDataHelperManger *manager = dataWithBoardSeam(CardHandle::inUse().GetConnection(), !prepared, &held);
        QVERIFY(manager);
        const int cabinets = manager->blocks().size();
        QVERIFY(prepared ? manager->holdsBoardSeams() : page()->m_bGapModified);
        const QSize size(32, 32);
        if (prepared) {
            // Boards of 32 x 32 shown for card 1, its data still cut by the boards before.
            driver->setModuleSize(CardHandle::of(first), size);
            page()->m_pcbSize = mcgap_new::PcbSize{quint16(size.width()), quint16(size.height())};
            page()->m_bEnterDone = true;
            page()->m_bProbeGapSupport = false;
            page()->m_bRegisterAnswered = !wizard;
            // As a card read while the page is shown leaves it: the library's wiring of the card.
            if (wizard || readFirst)
                page()->m_pConnection = CardHandle::inUse().GetConnection();
            // The connection page told the other pages of card 1's wiring as it read it.
            if (readFirst)
                QVERIFY(tellWiringInUse());
        }
        bool read = false;
        const auto readSecond = [&] {
            read = DAPI::SetUsingItemByInternalUuid(TestWall::uuidOf(2)) == DAPI::ER_Success
                   && CardHandle::inUse().ReadConnection(true, 1000) == DAPI::ER_Success;
        };
        // The wizard up: card 2's wiring read, then (its finding) the page prepared for card 1.
        QTimer wizardPoll;
        connect(&wizardPoll, &QTimer::timeout, [&] {
            if (auto *shown = qobject_cast<GapDetectionDlg *>(QApplication::activeModalWidget())) {
                wizardPoll.stop();
                if (!readFirst)
                    readSecond();
                if (finding)
                    page()->prepareCorrectionMode(page()->m_pConnection);
                shown->reject();
            }
        });
        if (wizard || finding)
            wizardPoll.start(5);
        // Card 2 came into use and the connection page read and told of its wiring before this page
        // heard of it.
        if (readFirst) {
            readSecond();
            QVERIFY(tellWiringInUse());
        }
        {
            MessageAnswers answers({0}, [&] {
                if (!wizard && !finding && !readFirst)
                    readSecond();
            });
            if (finding) {
                page()->on_btnGapDetection_clicked();
                // The wizard opened, and its finding prepared the page.
                QVERIFY(!wizardPoll.isActive());
            } else if (prepared) {
                page()->prepareCorrectionMode(page()->m_pConnection);
            } else {
                QSize asked = size;
                page()->slot_ResetPCBSize(asked);
            }
            QCOMPARE(answers.texts.size(), 1);
        }
        QVERIFY(read);
        QCOMPARE(page()->pageCard(), first);
        QCOMPARE(manager->blocks().size(), cabinets);
        QCOMPARE(manager->blocks().first().helper->card(), first);
        QCOMPARE(manager->blocks().first().helper->workingData(), held);
        for (const auto &block : manager->blocks())
            QCOMPARE(QRectF(block.helper->convertRect()).size().toSize(), QSize(kCabinetW, kCabinetH));
        QCOMPARE(manager->blocks().first().helper->boards().first().rect.size(), QSizeF(size));
        page()->m_bPageActive = false;
        return;
    }

    if (event.startsWith(QLatin1String("diagram of another card"))) {
        QCOMPARE(DAPI::SetUsingItemByInternalUuid(TestWall::uuidOf(2)), DAPI::ER_Success);
        QCOMPARE(CardHandle::inUse().ReadConnection(true, 1000), DAPI::ER_Success);
        QVERIFY(CardHandle::inUse().GetConnection());
        VDLConnection drawn = *CardHandle::inUse().GetConnection();
        QCOMPARE(DAPI::SetUsingItemByInternalUuid(first), DAPI::ER_Success);
        const CardHandle shown = CardHandle::inUse();
        QCOMPARE(shown.ReadConnection(true, 1000), DAPI::ER_Success);
        QVERIFY(shown.GetConnection());
        page()->slot_ConnectItem();
        {
            MessageAnswers entry({255});
            PageLinks::call(page(), "enterPage");
        }
        QCOMPARE(page()->pageCard(), first);
        QVERIFY(!page()->m_pConnection);
        CorrectDataHelperManger *manager = page()->document();
        QVERIFY(manager->initFromConnection(shown.GetConnection()));
        const int cabinets = manager->blocks().size();
        QVERIFY(connectionToScene(ConnectionDiagramScene::instance(), &drawn));
        const auto emptyDiagram = qScopeGuard([] { ConnectionDiagramScene::instance()->clearModuleItem(); });
        const bool otherInUse = event.endsWith(QLatin1String("in use"));
        if (otherInUse)
            QCOMPARE(DAPI::SetUsingItemByInternalUuid(TestWall::uuidOf(2)), DAPI::ER_Success);
        QSize size(32, 32);
        {
            MessageAnswers answers({255, 255});
            page()->slot_ResetPCBSize(size);
        }
        QCOMPARE(page()->pageCard(), first);
        QCOMPARE(manager->blocks().size(), cabinets);
        for (const auto &block : manager->blocks())
            QCOMPARE(QRectF(block.helper->convertRect()).size().toSize(), QSize(kCabinetW, kCabinetH));
        if (otherInUse) {
            QCOMPARE(DAPI::SetUsingItemByInternalUuid(first), DAPI::ER_Success);
            QCOMPARE(shown.ReadConnection(true, 1000), DAPI::ER_Success);
        }
        QVERIFY(shown.GetConnection());
        QCOMPARE(shown.GetConnection()->portList().size(), kRows);
        page()->m_bPageActive = false;
        return;
    }

    // The page shows card 1; the user cuts its cabinets into boards of 32 x 32.
    page()->slot_ConnectItem();
    PageLinks::call(page(), "enterPage");
    QVERIFY(page()->m_bPageActive);
    QVERIFY(!enable->isChecked());
    reset->setSizes(QSize(kCabinetW, kCabinetH), kBoard);
    height->setValue(32);
    reset->on_spinBox_Height_editingFinished();
    enable->click();
    QVERIFY(enable->isChecked());
    QCOMPARE(QSize(page()->m_pcbSize.width, page()->m_pcbSize.height), QSize(32, 32));

    // The calibration page the main window holds, not shown, hears of the disconnection too.
    AbstractWidget *calibration = m_window->page(ShellPages::kCorrect);
    QVERIFY(calibration);
    if (event == QLatin1String("entered")) {
        // Card 1 goes while the connection page is shown, which announces card 2's wiring; the
        // page is entered again with card 2.
        QCOMPARE(page()->leavePage(), 1);
        QVERIFY(unplug(first));
        page()->slot_DisConnectItem(first);
        calibration->slot_DisConnectItem(first);
        const CardHandle left = CardHandle::inUse();
        QCOMPARE(left.ReadConnection(true, 1000), DAPI::ER_Success);
        page()->slot_graphicsSceneModulesChanged(left.GetConnection());
        PageLinks::call(page(), "enterPage");
    } else if (event == QLatin1String("unread")) {
        // Card 2 comes into use and the page cannot read its wiring: the strip shows it, and neither
        // card 1's custom size nor card 1's own boards, which the switch gives back, become its size.
        const CardHandle second = CardHandle::of(TestWall::uuidOf(2));
        QCOMPARE(DAPI::SetUsingItemByInternalUuid(second.id()), DAPI::ER_Success);
        SimWall::instance().faults().failNext(SimOp::ReadConnection);
        page()->slot_ConnectItem();
        QVERIFY(!page()->m_pConnection);
        QCOMPARE(reset->card(), second.id());
        QVERIFY(!enable->isChecked());
        enable->click();
        enable->click();
        QVERIFY(driver->moduleSize(second) != kBoard);
        // Read at last, its cabinets are cut by its own boards.
        page()->slot_ConnectItem();
    } else if (event == QLatin1String("gone, none left")) {
        // Card 2 goes unshown, then card 1's cable is pulled while the page shows it: no card is
        // in use until card 2 is back, read by the connection page, which tells its grid to the
        // pages: the page not shown leaves the strip to the page shown.
        const QUuid secondCard = TestWall::uuidOf(2);
        QVERIFY(unplug(secondCard));
        page()->slot_DisConnectItem(secondCard);
        calibration->slot_DisConnectItem(secondCard);
        QVERIFY(unplug(first));
        page()->slot_DisConnectItem(first);
        calibration->slot_DisConnectItem(first);
        QVERIFY(page()->pageCard().isNull());
        // With no card in use the strip's switch cuts no card's boards: it goes back, and the
        // status bar says why rather than that a size was set.
        const bool on = enable->isChecked();
        const QSize cut(page()->m_pcbSize.width, page()->m_pcbSize.height);
        m_window->statusBar()->clearMessage();
        enable->click();
        QCOMPARE(enable->isChecked(), on);
        QCOMPARE(QSize(page()->m_pcbSize.width, page()->m_pcbSize.height), cut);
        QCOMPARE(m_window->statusBar()->currentMessage(), CardHandle().goneText());
        SimWall::instance().write([secondCard](SimWallModel &model) { model.card(secondCard)->present = true; });
        QVERIFY(TestWall::detect());
        QCOMPARE(DAPI::ConnectItemByInternalUuid(secondCard), DAPI::ER_Success);
        QCOMPARE(DAPI::SetUsingItemByInternalUuid(secondCard), DAPI::ER_Success);
        page()->slot_ConnectItem();
    } else {
        // Card 1's cable is pulled while the page shows it: the page shows card 2.
        QVERIFY(unplug(first));
        page()->slot_DisConnectItem(first);
        calibration->slot_DisConnectItem(first);
    }
    QCOMPARE(page()->pageCard(), TestWall::uuidOf(2));
    // Card 2 is cut by its own boards, and the strip says so: the custom size was card 1's.
    QVERIFY(!enable->isChecked());
    QCOMPARE(reset->resetSize(), QSize(128, 64));
    QCOMPARE(QSize(page()->m_pcbSize.width, page()->m_pcbSize.height), QSize(128, 64));
    // On and off again, the switch gives back card 2's boards, never card 1's.
    enable->click();
    enable->click();
    QVERIFY(!enable->isChecked());
    QCOMPARE(QSize(page()->m_pcbSize.width, page()->m_pcbSize.height), QSize(128, 64));
    QCOMPARE(driver->moduleSize(), QSize(128, 64));
    if (event == QLatin1String("typed")) {
        // A size that fits card 2's cabinets is taken.
        height->setValue(128);
        reset->on_spinBox_Height_editingFinished();
        QCOMPARE(reset->resetSize(), QSize(128, 128));
    }
    page()->m_bPageActive = false;
}

// ---- files --------------------------------------------------------------------------------------

// After a new board size the page asks for correction data; its card goes while the question is up:
// the answer imports nothing for it.
void tst_GapLifecycle::correctDataAskedForACardThatGoes()
{
    QVERIFY(connectPage());
    page()->m_bGapSupport = false;
    page()->m_bEnterDone = true;
    const QUuid first = TestWall::uuidOf(1);
    MessageAnswers answers({0}, [&] {
        QVERIFY(unplug(first));
        page()->slot_DisConnectItem(first);
    });
    QSize size(16, 8);
    page()->slot_ResetPCBSize(size);
    QCOMPARE(answers.texts,
             QStringList{QStringLiteral("Need to import a full screen correction file before performing sewing operations")});
    QVERIFY(!page()->document()->hasLoadedCorrectData());
}

void tst_GapLifecycle::exportedPicture()
{
    QVERIFY(connectPage());
    // One seam at 100, as the wheel pushes it.
    CusGraphicsLineItem *line = canvas()->lineItems().first();
    line->setSelected(true);
    page()->applyGapValue(mcgap_new::Average, 100);
    QVERIFY(page()->m_bGapModified);
    const QLineF seam = page()->seamRecord(line, false).line;
    const QVector<QRect> pieces = gapLineRects(seam.x1(), seam.y1(), seam.x2(), seam.y2());
    QCOMPARE(pieces.size(), 3);

    const QString path = file(QStringLiteral("exported.png"));
    answerFiles(path);
    QCOMPARE(page()->exportData(), 1);
    QCOMPARE(m_dialogTitles, QStringList{QStringLiteral("save|Save File|Gap File(*.png)")});
    QVERIFY(!page()->m_bGapModified);
    QVERIFY(takeTips(page()).isEmpty());
    QCOMPARE(page()->m_pGapData->filePath(), path);
    QCOMPARE(lastOpenPathOnDisk(), path);
    const QPoint inside = pieces.at(1).center();
    const QPoint away(pieces.at(1).x() < 2 ? 40 : 1, pieces.at(1).y() < 2 ? 20 : 1);
    QCOMPARE(pictureOnDisk(path, {inside, pieces.at(0).topLeft(), pieces.at(2).topLeft()}),
             (QStringList{QStringLiteral("%1 %2").arg(kCols * kCabinetW).arg(kRows * kCabinetH),
                          QStringLiteral("100,100,100"), QStringLiteral("100,100,100"),
                          QStringLiteral("100,100,100")}));
    QVERIFY(pictureOnDisk(path, {away}).value(1) != QStringLiteral("100,100,100"));

    // A folder that is not there: the failure shows, the seams stay modified, the path stays.
    page()->m_bGapModified = true;
    answerFiles(file(QStringLiteral("missing/exported.png")));
    QCOMPARE(page()->exportData(), -1);
    QCOMPARE(takeTips(page()), QStringList{QStringLiteral("Export failed!")});
    QVERIFY(page()->m_bGapModified);
    QCOMPARE(page()->m_pGapData->filePath(), path);

    // Into the work folder, which the next simulation empties: refused.
    const QString work = CorrectDataHelperManger::correctDataFolder() + QStringLiteral("/exported.png");
    answerFiles(work);
    QCOMPARE(page()->exportData(), -1);
    QCOMPARE(takeTips(page()), QStringList{CorrectDataHelperManger::correctDataFolderRefusal()});
    QVERIFY(!QFile::exists(work));
    QVERIFY(page()->m_bGapModified);

    // Cancelled: nothing.
    answerFiles(QString());
    QCOMPARE(page()->exportData(), 0);
    QVERIFY(takeTips(page()).isEmpty());
    QVERIFY(page()->m_bGapModified);

    // Another card comes in while the save dialog is up: the pattern window holds its seams now,
    // not those the export was asked for, and nothing is written.
    QVERIFY(TestWall::loadAndConnect(twoGapCards(kRows, kCols)));
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    QVERIFY(connectPage());
    page()->m_bGapModified = false;
    const QString late = file(QStringLiteral("late.png"));
    CorrectDataHelper::setFileDialog([this, late](bool, const QString &, const QString &, const QString &filters) {
        TestWall::connect(TestWall::uuidOf(2));
        ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
        page()->slot_ConnectItem();
        return CorrectDataHelper::FileChoice{late, filters};
    });
    QCOMPARE(page()->exportData(), -1);
    QCOMPARE(takeTips(page()), QStringList{QStringLiteral("The page shows another card now: nothing was done.")});
    QVERIFY(!QFile::exists(late));
}

void tst_GapLifecycle::exportWithoutAGrid()
{
    // Card 1's seams set and exported; then its card goes and the page draws no grid. The pattern
    // window holds no wall of the page's card: an export writes no picture over the earlier one and
    // says so.
    QVERIFY(connectPage());
    canvas()->lineItems().first()->setSelected(true);
    page()->applyGapValue(mcgap_new::Average, 100);
    const QString path = file(QStringLiteral("earlier.png"));
    answerFiles(path);
    QCOMPARE(page()->exportData(), 1);
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    const QByteArray picture = earlier.readAll();
    earlier.close();
    QVERIFY(unplug(TestWall::uuidOf(1)));
    page()->slot_DisConnectItem(TestWall::uuidOf(1));
    QCOMPARE(page()->drawnWall(), (QPair<qint64, qint64>(0, 0)));
    takeTips(page());
    QCOMPARE(page()->exportData(), -1);
    QCOMPARE(takeTips(page()).size(), 1);
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), picture);
}

void tst_GapLifecycle::wallOfACardGone_data()
{
    QTest::addColumn<bool>("unplugged");
    QTest::newRow("unplugged") << true;
    QTest::newRow("turnedToACardNotRead") << false;
}

void tst_GapLifecycle::wallOfACardGone()
{
    QFETCH(bool, unplugged);
    // A wall the pattern window cannot show is refused while its grid is drawn; once its card went,
    // or the page turned to a card whose wiring could not be read, the canvas draws none and the
    // page knows no wall, and a grid set for the next card decides alone.
    QVERIFY(TestWall::loadAndConnect(unplugged ? gapWall(1, 1, 257) : twoGapCards(1, 257)));
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    ProjectClient::instance()->eventDriver()->setModuleSize(kBoard);
    m_page->slot_ConnectItem();
    QCOMPARE(page()->m_nCol, 257);
    QVERIFY(!page()->patternRefusal().isEmpty());
    takeTips(page());
    if (unplugged) {
        page()->slot_DisConnectItem(TestWall::uuidOf(1));
    } else {
        QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
        SimWall::instance().faults().failNext(SimOp::ReadConnection);
        page()->slot_ConnectItem();
        QCOMPARE(page()->pageCard(), TestWall::uuidOf(2));
    }
    QCOMPARE(page()->drawnWall(), (QPair<qint64, qint64>(0, 0)));
    // A factory reset of no wall greys no seam of the page's card: it is refused as the export is,
    // and leaves no card marked not solidified.
    takeTips(page());
    const QList<QUuid> uncured = page()->uncuredCards();
    page()->slot_ResetParam(false);
    QCOMPARE(takeTips(page()), QStringList{QStringLiteral("No wall is shown: nothing was reset.")});
    QCOMPARE(page()->uncuredCards(), uncured);
    page()->slot_redrawGraphicsScene(1, 4, kCabinetW, kCabinetH);
    QCOMPARE(page()->patternRefusal(), QString());
}

void tst_GapLifecycle::wallBeyondThePatternWindow_data()
{
    QTest::addColumn<int>("cabinets");  // in one chain, 64 pixels each
    QTest::addColumn<int>("guide");     // the chain the setup guide sets while the page shows; 0 none
    QTest::addColumn<bool>("moved");    // then the start position moved one pixel right
    QTest::newRow("16384 pixels, the window's largest") << 256 << 0 << false;
    QTest::newRow("16448 pixels") << 257 << 0 << false;
    // The grid shown, and the seams the window holds, are those drawn: the picture is of that wall.
    QTest::newRow("16384 pixels, the guide sets 16448") << 256 << 257 << false;
    QTest::newRow("16448 pixels, the guide sets 256") << 257 << 4 << false;
    QTest::newRow("256 pixels, the guide sets 192, the start moved") << 4 << 3 << true;
}

void tst_GapLifecycle::wallBeyondThePatternWindow()
{
    QFETCH(int, cabinets);
    QFETCH(int, guide);
    QFETCH(bool, moved);
    const bool fits = cabinets * kCabinetW <= BlinkDialog::kMaxSide;
    const QString refusal =
        QStringLiteral("The wall is %1 x 32 pixels, more than the 16384 pixels a side the gap pattern window shows: no "
                       "seam pattern or gap picture of it can be made.")
            .arg(cabinets * kCabinetW);
    QVERIFY(TestWall::loadAndConnect(gapWall(1, 1, cabinets)));
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    ProjectClient::instance()->eventDriver()->setModuleSize(kBoard);
    m_page->slot_ConnectItem();
    QCOMPARE(page()->m_nCol, cabinets);
    QCOMPARE(takeTips(page()), fits ? QStringList() : QStringList{refusal});
    CusGraphicsLineItem *line = canvas()->lineItems().first();
    line->setSelected(true);
    // A step reaches the wall through the pattern window alone: on a wall it cannot show, it is
    // refused as said, and neither raises the cards' gap-test bit nor leaves them not cured.
    SimWall::instance().callLog().clear();
    page()->applyGapValue(mcgap_new::Average, 100);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteRCFPGARegister), fits ? 1 : 0);
    QCOMPARE(page()->uncuredCards().size(), fits ? 1 : 0);
    QCOMPARE(page()->m_bGapModified, fits);
    QCOMPARE(line->data(5).toInt(), fits ? 100 : 128);
    QCOMPARE(takeTips(page()), fits ? QStringList() : QStringList{refusal});
    // Nor is a factory reset of its seams said done, which the window's grey would be.
    page()->slot_ResetParam(false);
    QCOMPARE(page()->uncuredCards().size(), fits ? 1 : 0);
    QCOMPARE(takeTips(page()), fits ? QStringList{QStringLiteral("Reset successful!")} : QStringList{refusal});
    if (fits)
        page()->applyGapValue(mcgap_new::Average, 100);
    // The card's grid changed elsewhere: this page draws it when it is next entered.
    if (guide != 0)
        page()->slot_redrawGraphicsScene(1, guide, kCabinetW, kCabinetH);
    if (moved)
        ui()->spinBoxStartX->setValue(ui()->spinBoxStartX->value() + 1);

    // The export writes the pattern window's picture of the wall, which it cannot hold for a wider
    // one: refused before the file is asked for, the seams stay modified.
    const QString path = file(QStringLiteral("wide%1.png").arg(cabinets));
    answerFiles(path);
    QCOMPARE(page()->exportData(), fits ? 1 : -1);
    QCOMPARE(takeTips(page()), fits ? QStringList() : QStringList{refusal});
    QVERIFY(!page()->m_bGapModified);
    QCOMPARE(QFile::exists(path), fits);
    if (fits)
        QCOMPARE(pictureOnDisk(path, {}), QStringList{QStringLiteral("%1 32").arg(cabinets * kCabinetW)});

    // A picture cannot be of that wall either: refused before the file is asked for.
    m_dialogTitles.clear();
    answerFiles(fits ? path : QString());
    QCOMPARE(page()->importGapImage(), fits);
    QCOMPARE(m_dialogTitles.size(), fits ? 1 : 0);
    QCOMPARE(takeTips(page()), fits ? QStringList{QStringLiteral("Import successful!")} : QStringList{refusal});
}

void tst_GapLifecycle::aWallThatComesBackWider_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("unread");  // the card comes back with its wiring read failing: no wall
    for (const bool unread : {false, true}) {
        const char *how = unread ? ", its wiring not read" : "";
        QTest::addRow("reset%s", how) << "reset" << unread;
        // Asked without the question: the card goes and comes back while the grey is paused in.
        QTest::addRow("reset, the grey's pause%s", how) << "grey" << unread;
        QTest::addRow("export%s", how) << "export" << unread;
    }
}

void tst_GapLifecycle::aWallThatComesBackWider()
{
    // The card's wall fits the pattern window as the action starts; while its question or file
    // dialog is up the card goes and comes back with a wiring of 257 cabinets, 16448 pixels, or
    // with its wiring read failing, when no wall is drawn. The action is then on a wall the window
    // cannot show, or on none: refused as said, nothing written or marked.
    QFETCH(QString, action);
    QFETCH(bool, unread);
    const auto wiringOf = [](int cabinets) {
        return gapWall(1, 1, cabinets).value(QStringLiteral("senderCards")).toArray().at(0).toObject().value(
            QStringLiteral("connection"));
    };
    QJsonObject wall = gapWall(1, 1, 257);
    QJsonArray cards = wall.value(QStringLiteral("senderCards")).toArray();
    QJsonObject card = cards.at(0).toObject();
    card[QStringLiteral("connection")] = wiringOf(4);
    cards[0] = card;
    wall[QStringLiteral("senderCards")] = cards;
    QVERIFY(TestWall::loadAndConnect(wall));
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    ProjectClient::instance()->eventDriver()->setModuleSize(kBoard);
    m_page->slot_ConnectItem();
    QCOMPARE(page()->drawnWall(), (QPair<qint64, qint64>(4 * kCabinetW, kCabinetH)));
    takeTips(page());
    VDLConnection wide;
    QVERIFY(wide.fromJson(wiringOf(257).toObject(), nullptr));
    const QUuid first = TestWall::uuidOf(1);
    bool back = false;
    const auto comeBack = [&] {
        if (std::exchange(back, true))
            return;
        QVERIFY(unplug(first));
        page()->slot_DisConnectItem(first);
        SimWall::instance().write([&](SimWallModel &model) {
            model.card(first)->present = true;
            if (!unread)
                model.card(first)->connection = wide;
        });
        QVERIFY(TestWall::detect() && TestWall::use(first));
        ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
        if (unread)
            SimWall::instance().faults().failNext(SimOp::ReadConnection);
        page()->slot_ConnectItem();
    };
    const QString path = file(QStringLiteral("wider.png"));
    CorrectDataHelper::setFileDialog([&](bool, const QString &, const QString &, const QString &filters) {
        comeBack();
        return CorrectDataHelper::FileChoice{path, filters};
    });
    const auto noDialogHook = qScopeGuard([this] { answerFiles(QString()); });
    MessageAnswers answers({1}, comeBack);
    if (action == QLatin1String("reset")) {
        page()->slot_ResetParam(true);
    } else if (action == QLatin1String("grey")) {
        QTimer::singleShot(0, page(), comeBack);
        page()->slot_ResetParam(false);
    } else
        QCOMPARE(page()->exportData(), -1);
    QVERIFY(back);
    QCOMPARE(page()->pageCard(), first);
    const QPair<qint64, qint64> wallBack(unread ? 0 : 257 * kCabinetW, unread ? 0 : kCabinetH);
    QCOMPARE(page()->drawnWall(), wallBack);
    QVERIFY(page()->uncuredCards().isEmpty());
    QVERIFY(!page()->m_bGapModified);
    QVERIFY(!QFile::exists(path));
    const QStringList tips = takeTips(page());
    const QString refusal =
        !unread ? QStringLiteral("The wall is 16448 x 32 pixels, more than the 16384 pixels a side the gap pattern "
                                 "window shows: no seam pattern or gap picture of it can be made.")
        : action == QLatin1String("export") ? QStringLiteral("No wall is shown: nothing was exported.")
                                            : QStringLiteral("No wall is shown: nothing was reset.");
    QCOMPARE(tips.value(tips.size() - 1), refusal);
    QVERIFY2(!tips.contains(QStringLiteral("Reset successful!")), qPrintable(tips.join(QLatin1Char('\n'))));
}

void tst_GapLifecycle::resetAsTheCardChanges_data()
{
    QTest::addColumn<bool>("unplugged");
    // Card 2, whose document holds a value of its own on a seam of the same place, taken into use.
    QTest::newRow("card 2 shown") << false;
    // Card 1 gone; the question about its seams closed, which keeps them its work.
    QTest::newRow("card 1 unplugged") << true;
}

// Every seam of card 1 back at its factory value, asked without the question; while the grey is
// paused in the page turns to card 2, or card 1 goes. The reset is refused as said: card 1 keeps
// its value not exported and gets no mark, and card 2's seams in the pattern window keep theirs.
void tst_GapLifecycle::resetAsTheCardChanges()
{
    QFETCH(bool, unplugged);
    const QUuid first = TestWall::uuidOf(1);
    const QUuid second = TestWall::uuidOf(2);
    QLineF seam;
    QVERIFY(secondCardHoldsASeam(seam));
    const CardHandle firstHandle = CardHandle::of(first);
    CorrectDataHelperManger *firstWork = CorrectManger::documentOf(firstHandle);
    CusGraphicsLineItem *line = canvas()->lineItems().at(1);
    const QLineF stepped = page()->seamRecord(line, false).line;
    line->setSelected(true);
    page()->applyGapValue(mcgap_new::Average, 200);
    line->setSelected(false);
    firstWork->markUncured(false, CardMark::AllKinds);
    takeTips(page());
    MessageAnswers answers({255});
    QTimer::singleShot(0, page(), [&] {
        if (unplugged) {
            QVERIFY(unplug(first));
            page()->slot_DisConnectItem(first);
        } else {
            QVERIFY(TestWall::connect(second));
            ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
            page()->slot_ConnectItem();
        }
    });
    page()->slot_ResetParam(false);
    QVERIFY(page()->pageCard() != first);
    const QStringList tips = takeTips(page());
    QVERIFY2(!tips.contains(QStringLiteral("Reset successful!")), qPrintable(tips.join(QLatin1Char('\n'))));
    const QString refusal =
        unplugged ? firstHandle.goneText() : QStringLiteral("The page shows another card now: nothing was done.");
    QCOMPARE(tips.value(tips.size() - 1), refusal);
    QByteArray kept;
    for (const auto &entry : firstWork->gapModeSeams()) {
        if (entry.first == stepped)
            kept = entry.second;
    }
    QCOMPARE(kept.mid(1, 1), QByteArray(1, char(200)));
    QVERIFY(firstWork->gapModeModified());
    QVERIFY(!firstWork->holdsUncured());
    if (!unplugged) {
        QCOMPARE(page()->m_pGapDataHelper->heldValues(seam).left(3), kSecondsValue);
        QVERIFY(!CorrectManger::documentOf(CardHandle::of(second))->holdsUncured());
    }
}

void tst_GapLifecycle::importGapPicture_data()
{
    QTest::addColumn<QString>("name");        // empty: the dialog is cancelled
    QTest::addColumn<QByteArray>("content");  // empty: a real 8 x 4 picture
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("tips");
    QTest::addColumn<bool>("otherCard");      // another card comes in while the dialog is up
    QTest::addColumn<int>("exportedSeam");    // not 0: the picture is the page's export with a seam at it
    QTest::addColumn<bool>("seamSelected");   // that seam is selected when the picture is imported
    QTest::addColumn<int>("channel");         // the colour key the seam was set with (3: all channels)
    QTest::addColumn<bool>("newBoardSize");   // a new LED-board size after the import draws the grid anew
    QTest::addColumn<bool>("blackEnd");       // the exported seam's first pixel painted black in the picture

    const auto pngOf = [](const QSize &size) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::gray);
        image.save(&buffer, "PNG");
        return png;
    };
    // A picture of the wall's size, and a smaller one.
    const QByteArray png = pngOf(QSize(kCols * kCabinetW, kRows * kCabinetH));
    const QByteArray small = pngOf(QSize(40, 20));
    QByteArray wide;
    {
        QBuffer buffer(&wide);
        buffer.open(QIODevice::WriteOnly);
        QImage image(30000, 1, QImage::Format_RGB32);
        image.fill(Qt::gray);
        image.save(&buffer, "PNG");
    }
    const QStringList failed{QStringLiteral("File loading failed!")};
    const QStringList imported{QStringLiteral("Import successful!")};
    QTest::newRow("cancelled") << QString() << QByteArray() << false << QStringList() << false << 0 << false << 3
                               << false << false;
    QTest::newRow("not a picture") << "notes.png" << QByteArray("just some text\n") << false << failed << false << 0
                                   << false << 3 << false << false;
    QTest::newRow("corrupt") << "corrupt.png" << png.left(png.size() / 2) << false << failed << false << 0 << false
                             << 3 << false << false;
    QTest::newRow("30000 px wide") << "wide.png" << wide << false << failed << false << 0 << false << 3 << false << false;
    QTest::newRow("a picture") << "gap.png" << png << true << imported << false << 0 << false << 3 << false << false;
    // Its seam values lie where the export of this wall writes them: another size holds none.
    QTest::newRow("a picture of another size")
        << "small.png" << small << false
        << QStringList{QStringLiteral("The picture is 40 x 20 pixels, the wall 256 x 64: it holds no seam values of "
                                      "this wall.")}
        << false << 0 << false << 3 << false << false;
    // The seams take the picture's values, and the next export keeps them.
    QTest::newRow("a picture exported with a seam at 200") << "exported.png" << QByteArray() << true << imported
                                                           << false << 200 << false << 3 << false << false;
    // The wheels show the selected seam's values as the picture gave them: the next notch steps from
    // there.
    QTest::newRow("a picture exported with a seam at 200, the seam selected")
        << "exported.png" << QByteArray() << true << imported << false << 200 << true << 3 << false << false;
    // The picture's values are for the seams of the card it was chosen for.
    QTest::newRow("another card shown when chosen")
        << "gap.png" << png << false << QStringList{QStringLiteral("The page shows another card now: nothing was done.")}
        << true << 0 << false << 3 << false << false;
    // A seam set with the red key keeps its colour through a redraw of the grid.
    QTest::newRow("a picture exported with a red seam at 90, then a new board size")
        << "exported.png" << QByteArray() << true << imported << false << 90 << false << 0 << true << false;
    // A piece at 0 is black in every colour: the seam's other pieces tell its colour.
    QTest::newRow("a picture exported with a red seam at 90, its first pixel black, then a new board size")
        << "exported.png" << QByteArray() << true << imported << false << 90 << false << 0 << true << true;
}

void tst_GapLifecycle::importGapPicture()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, result);
    QFETCH(QStringList, tips);
    QFETCH(bool, otherCard);
    QFETCH(int, exportedSeam);
    QFETCH(bool, seamSelected);
    QFETCH(int, channel);
    QFETCH(bool, newBoardSize);
    QFETCH(bool, blackEnd);
    // A seam's value in the picture as its colour key writes it.
    const auto colourText = [channel](int value) {
        return channel == 0 ? QStringLiteral("%1,0,0").arg(value) : QStringLiteral("%1,%1,%1").arg(value);
    };

    if (otherCard) {
        QVERIFY(TestWall::loadAndConnect(twoGapCards(kRows, kCols)));
        ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    }
    QVERIFY(connectPage());
    QString path;
    if (!name.isEmpty()) {
        path = file(name);
        QFile::remove(path);
    }
    if (!content.isEmpty()) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    answerFiles(path);
    // The seam's pieces in the picture, where the export writes its values.
    const auto seamPoint = [this](const CusGraphicsLineItem *line) {
        const QLineF seam = page()->seamRecord(line, false).line;
        return gapLineRects(seam.x1(), seam.y1(), seam.x2(), seam.y2()).at(1).center();
    };
    if (exportedSeam != 0) {
        // The first seam set and exported; the program started again reads the card afresh, its
        // seams neutral: the picture holds them, no work file does.
        canvas()->lineItems().first()->setSelected(true);
        page()->m_pGapDataHelper->m_nChannelMode = channel;
        page()->applyGapValue(mcgap_new::Average, exportedSeam);
        QCOMPARE(page()->exportData(), 1);
        QCOMPARE(pictureOnDisk(path, {seamPoint(canvas()->lineItems().first())}).value(1), colourText(exportedSeam));
        if (blackEnd) {
            const QLineF seam = page()->seamRecord(canvas()->lineItems().first(), false).line;
            QImage picture(path);
            picture.setPixelColor(gapLineRects(seam.x1(), seam.y1(), seam.x2(), seam.y2()).at(0).center(), Qt::black);
            QVERIFY(picture.save(path));
        }
        m_page.reset();
        CorrectManger::clearDocuments();
        m_page = std::make_unique<mcgap_new>();
        QVERIFY(connectPage());
        QCOMPARE(canvas()->lineItems().first()->data(5).toInt(), 128);
        if (seamSelected)
            canvas()->lineItems().first()->setSelected(true);
        answerFiles(path);
        m_dialogTitles.clear();
    }
    if (otherCard) {
        CorrectDataHelper::setFileDialog([this, path](bool, const QString &title, const QString &, const QString &filters) {
            m_dialogTitles << QStringLiteral("open|%1|%2").arg(title, filters);
            TestWall::connect(TestWall::uuidOf(2));
            ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
            page()->slot_ConnectItem();
            return CorrectDataHelper::FileChoice{path, filters};
        });
    }
    // Also on disk: the window reloads the settings when a card is connected.
    appSettings().lastOpenPath = QStringLiteral("/before");
    saveAppSettings();
    page()->m_bGapModified = true;
    // Card 1's modified seams, when card 2 replaces them, are not exported.
    MessageAnswers noExport({0});

    QCOMPARE(page()->importGapImage(), result);
    QCOMPARE(m_dialogTitles, QStringList{QStringLiteral("open|Select File|Gap File(*.png)")});
    QCOMPARE(takeTips(page()), tips);
    // Only a picture changes the page: shown on the pattern window, nothing left unsolidified.
    QCOMPARE(page()->document()->holdsUncured(), result);
    QCOMPARE(page()->m_bGapModified, !result && !otherCard);
    QCOMPARE(appSettings().lastOpenPath, result ? path : QStringLiteral("/before"));
    QCOMPARE(page()->m_pGapDataHelper->picturePath(), result ? path : QString());
    QCOMPARE(page()->m_pGapDataHelper->screenType(), result ? int(eScreenPicture) : int(eScreenBlinkSeams));
    if (exportedSeam == 0)
        return;
    // The canvas holds the picture's value; another seam set now, the next export holds both.
    QList<CusGraphicsLineItem *> lines = canvas()->lineItems();
    CusGraphicsLineItem *first = lines.first();
    QCOMPARE(first->data(5).toInt(), exportedSeam);
    if (newBoardSize) {
        // The grid drawn anew: the seam keeps the picture's value and colour, on the canvas and
        // in the window.
        const QLineF seam = page()->seamRecord(first, false).line;
        QSize board(16, 16);
        page()->slot_ResetPCBSize(board);
        lines = canvas()->lineItems();
        first = *std::find_if(lines.cbegin(), lines.cend(), [&](const CusGraphicsLineItem *line) {
            return page()->seamRecord(line, false).line == seam;
        });
        QCOMPARE(first->data(5).toInt(), exportedSeam);
        const QVector<QByteArray> held =
            pushedAt(gapLineRects(seam.x1(), seam.y1(), seam.x2(), seam.y2())).values;
        QCOMPARE(held.value(1).toHex(), QByteArray::fromHex("5a0000").toHex());
    }
    QCOMPARE(ui()->btnAverage->value(), seamSelected ? exportedSeam : 128);
    CusGraphicsLineItem *second = lines.last();
    QVERIFY(page()->seamRecord(second, false).line != page()->seamRecord(first, false).line);
    canvas()->clearSelection();
    second->setSelected(true);
    page()->applyGapValue(mcgap_new::Average, 150);
    const QString again = file(QStringLiteral("again.png"));
    QFile::remove(again);
    answerFiles(again);
    QCOMPARE(page()->exportData(), 1);
    QCOMPARE(pictureOnDisk(again, {seamPoint(first), seamPoint(second)}).mid(1),
             (QStringList{colourText(exportedSeam), QStringLiteral("150,150,150")}));
}

void tst_GapLifecycle::importGapPictureOffersSeams_data()
{
    QTest::addColumn<int>("answer");  // to the export offer: 1 "Export", 0 "Leave", 255 closed; -1 nothing set
    QTest::newRow("seams set, not exported: Export") << 1;
    QTest::newRow("seams set, not exported: Leave") << 0;
    QTest::newRow("seams set, not exported: closed") << 255;
    QTest::newRow("nothing set") << -1;
}

// Gap mode: a seam set to 90 and not exported, then a picture with every pixel at 100 imported.
// The guard asks once, offering the 90's export; closed, nothing is imported. With nothing set,
// nothing is asked.
void tst_GapLifecycle::importGapPictureOffersSeams()
{
    QFETCH(int, answer);
    QVERIFY(connectPage());
    QVERIFY(page()->m_bGapSupport);
    const QString picture = file(QStringLiteral("hundred.png"));
    QImage image(kCols * kCabinetW, kRows * kCabinetH, QImage::Format_RGB32);
    image.fill(QColor(100, 100, 100));
    QVERIFY(image.save(picture));
    const QString exported = file(QStringLiteral("offered.png"));
    QFile::remove(exported);
    CorrectDataHelper::setFileDialog([&](bool save, const QString &, const QString &, const QString &filters) {
        return CorrectDataHelper::FileChoice{save ? exported : picture, filters};
    });
    CusGraphicsLineItem *first = canvas()->lineItems().first();
    if (answer != -1) {
        first->setSelected(true);
        page()->applyGapValue(mcgap_new::Average, 90);
        QVERIFY(page()->m_bGapModified);
    }

    MessageAnswers answers({answer});
    page()->on_btnImport_clicked();
    QCOMPARE(answers.texts, answer == -1 ? QStringList() : QStringList{kGapSeamsLost});
    if (answer != -1)
        QCOMPARE(answers.buttons.value(0), (QStringList{QStringLiteral("Export"), QStringLiteral("Discard")}));
    const bool imported = answer != ProgressMessageWnd::kClosedResult;
    QCOMPARE(page()->m_pGapDataHelper->picturePath(), imported ? picture : QString());
    QCOMPARE(first->data(5).toInt(), imported ? 100 : 90);
    QCOMPARE(page()->m_bGapModified, !imported);
    QCOMPARE(QFile::exists(exported), answer == 1);
    if (answer == 1) {
        const QLineF seam = page()->seamRecord(first, false).line;
        const QPoint middle = gapLineRects(seam.x1(), seam.y1(), seam.x2(), seam.y2()).at(1).center();
        QCOMPARE(pictureOnDisk(exported, {middle}).value(1), QStringLiteral("90,90,90"));
    }
}

void tst_GapLifecycle::seamsKeptForTheirCard_data()
{
    QTest::addColumn<QString>("event");
    // A seam set on card 1, card 2 shown and card 1 again: an import asks once, the guard.
    QTest::newRow("import after card 2 and back") << "import";
    // Card 1's document holds a seam from its work file (a restart) the page never drew: drawn
    // with card 1's grid, and leaving asks once.
    QTest::newRow("from the work file, leaving") << "restart";
    // The work file holds a value for a seam the wall no longer has (its wiring changed before the
    // restart): the canvas cannot show it, so neither the pattern window nor an export carries it.
    QTest::newRow("from the work file, a seam the wall lacks") << "stray";
    // With it a value of a seam the wall has, drawn: a card turn keeps the canvas's values in card
    // 1's document, and the value the canvas never drew stays there too.
    QTest::newRow("from the work file, a seam the wall lacks, a card turn") << "stray turn";
    // Leaving the page, or an export, lets go of what the page showed and what the export carried:
    // the values the wall lacks were neither, and no question was asked about them.
    QTest::newRow("from the work file, a seam the wall lacks, leaving") << "stray leave";
    QTest::newRow("from the work file, a seam the wall lacks, an export") << "stray export";
    QTest::newRow("from the work file, a seam the wall lacks at 128 in red, an export") << "stray red export";
    // Nothing set: a card turn and back, an import and leaving ask nothing.
    QTest::newRow("nothing set") << "nothing";
    // A picture imported, or a seam set and exported: card 2 shown and card 1 again shows card 1's
    // seams as they were, not modified, and the next export holds them.
    QTest::newRow("a picture imported, card 2 and back") << "picture";
    QTest::newRow("a seam exported, card 2 and back") << "exported";
    // A picture imported, then every seam back at its factory value while card 2 comes into use
    // during the busy window's wait: card 1 shows its factory values again, not the picture's.
    QTest::newRow("a picture imported, its seams reset as card 2 comes in") << "picture reset";
    // The same reset while card 1 goes during the busy window's wait and then comes back: the reset
    // was said done, so card 1 shows its factory values again, not the picture's.
    QTest::newRow("a picture imported, its seams reset as card 1 goes") << "gone picture reset";
    // Or while card 2 comes in and card 1 again during that wait: card 1 shows its factory values.
    QTest::newRow("a picture imported, its seams reset as card 2 comes in and card 1 again") << "back picture reset";
    // The same reset over a seam set since the picture, that work let go as the page is left: card 1
    // shows its factory values again too, not the picture's from before the reset.
    QTest::newRow("a picture imported, a seam set, all reset, left") << "picture work reset";
    // A cabinet's edge stepped in red and back to 128, then the program started again on what the
    // card's work file holds: the edge is back in red, in the window and in an export, as before.
    QTest::newRow("a colour row back at 128, over a restart") << "row restart";
    // A seam set, then every seam back to its factory value: the program started again shows the
    // factory value, not the one set before.
    QTest::newRow("factory values, over a restart") << "reset restart";
}

// Gap mode's seam values not exported are the work of the card they were set on.
void tst_GapLifecycle::seamsKeptForTheirCard()
{
    QFETCH(QString, event);
    const QUuid first = TestWall::uuidOf(1);
    QVERIFY(TestWall::loadAndConnect(twoGapCards(kRows, kCols)));
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    CorrectDataHelperManger *firstWork = CorrectManger::documentOf(CardHandle::of(first));
    QVERIFY(connectPage());
    const QLineF seam = page()->seamRecord(canvas()->lineItems().first(), false).line;
    if (event.startsWith(QStringLiteral("stray"))) {
        // One pixel beside a seam, and one beyond the wall's right edge.
        const QLineF beside = seam.translated(1, 1);
        const QLineF beyond(10 * kCols * kCabinetW, 0, 10 * kCols * kCabinetW, kCabinetH);
        const QByteArray ninety("\x5A\x5A\x5A", 3);
        CorrectDataHelperManger::GapSeams stored{{beside, ninety}, {beyond, ninety}};
        if (event == QStringLiteral("stray turn"))
            stored.append({seam, ninety});
        // Held at 128 in the red row alone, a value no grid gives: kept as the 90s are.
        const QByteArray redAt128("\x80\x80\x80\x00", 4);
        if (event == QStringLiteral("stray red export"))
            stored = {{beside, redAt128}, {beyond, redAt128}};
        firstWork->setGapModeSeams(stored);
        page()->slot_ConnectItem();
        for (const QLineF &line : {beside, beyond})
            QCOMPARE(page()->m_pGapDataHelper->heldValues(line).left(3), QByteArray());
        QCOMPARE(page()->m_bGapModified, event == QStringLiteral("stray turn"));
        if (event == QStringLiteral("stray"))
            return;
        MessageAnswers answers({0});
        if (event != QStringLiteral("stray turn")) {
            if (event == QStringLiteral("stray leave")) {
                page()->m_bPageActive = true;
                QCOMPARE(page()->leavePage(), 1);
            } else {
                const QString picture = file(QStringLiteral("exported.png"));
                CorrectDataHelper::setFileDialog([&](bool, const QString &, const QString &, const QString &filters) {
                    return CorrectDataHelper::FileChoice{picture, filters};
                });
                QCOMPARE(page()->exportData(), 1);
            }
            QCOMPARE(answers.texts, QStringList());
            const CorrectDataHelperManger::GapSeams kept = firstWork->gapModeSeams();
            for (const QLineF &line : {beside, beyond})
                QVERIFY(std::any_of(kept.cbegin(), kept.cend(), [&](const auto &held) { return held.first == line; }));
            return;
        }
        QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
        ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
        page()->slot_ConnectItem();
        QCOMPARE(page()->pageCard(), TestWall::uuidOf(2));
        QCOMPARE(answers.texts, QStringList());
        const CorrectDataHelperManger::GapSeams kept = firstWork->gapModeSeams();
        for (const QLineF &line : {beside, beyond, seam}) {
            QVERIFY2(std::any_of(kept.cbegin(), kept.cend(),
                                 [&](const auto &held) { return held.first == line && held.second.left(3) == ninety; }),
                     qPrintable(QStringLiteral("%1,%2 %3,%4").arg(line.x1()).arg(line.y1()).arg(line.x2()).arg(line.y2())));
        }
        return;
    }
    if (event.endsWith(QStringLiteral(" restart"))) {
        const bool reset = event == QStringLiteral("reset restart");
        canvas()->lineItems().first()->setSelected(true);
        page()->m_pGapDataHelper->m_nChannelMode = reset ? 3 : 0;
        page()->applyGapValue(mcgap_new::Average, 140);
        if (reset)
            page()->slot_ResetParam(false);
        else
            page()->applyGapValue(mcgap_new::Average, 128);
        const QByteArray held = reset ? QByteArray(3, char(128)) : QByteArray("\x80\x80\x80\x00", 4);
        QCOMPARE(page()->m_pGapDataHelper->heldValues(seam).toHex(), held.toHex());
        // What the work file holds after the step, read by the program started again.
        const CorrectDataHelperManger::GapSeams kept = firstWork->gapModeSeams();
        m_page.reset();
        CorrectManger::clearDocuments();
        firstWork->setGapModeSeams(kept);
        m_page = std::make_unique<mcgap_new>();
        QVERIFY(connectPage());
        QCOMPARE(page()->m_pGapDataHelper->heldValues(seam).toHex(), held.toHex());
        const QList<CusGraphicsLineItem *> lines = canvas()->lineItems();
        const auto line = std::find_if(lines.cbegin(), lines.cend(), [&](const CusGraphicsLineItem *drawn) {
            return page()->seamRecord(drawn, false).line == seam;
        });
        QVERIFY(line != lines.cend());
        QCOMPARE(mcgap_new::canvasValues(*line), QByteArray(3, char(128)));
        if (reset)
            return;
        QVERIFY(page()->m_bGapModified);
        const QString picture = file(QStringLiteral("red.png"));
        answerFiles(picture);
        QCOMPARE(page()->exportData(), 1);
        const QPoint middle = gapLineRects(seam.x1(), seam.y1(), seam.x2(), seam.y2()).at(1).center();
        QCOMPARE(pictureOnDisk(picture, {middle}).value(1), QStringLiteral("128,0,0"));
        return;
    }
    if (event == QStringLiteral("restart")) {
        // The card read as at the program's start, its document holding what its file kept.
        firstWork->setGapModeSeams({{seam, QByteArray("\x5A\x5A\x5A", 3)}});
        page()->slot_ConnectItem();
    }
    const auto lineOf = [&](const QLineF &record) -> CusGraphicsLineItem * {
        for (CusGraphicsLineItem *line : canvas()->lineItems()) {
            if (page()->seamRecord(line, false).line == record)
                return line;
        }
        return nullptr;
    };
    QVERIFY(lineOf(seam));
    MessageAnswers answers({0, 0, 0});
    if (event == QStringLiteral("restart")) {
        QCOMPARE(mcgap_new::canvasValues(lineOf(seam)), QByteArray(3, char(90)));
        QVERIFY(page()->m_bGapModified);
        page()->m_bPageActive = true;
        QCOMPARE(page()->leavePage(), 1);
        QCOMPARE(answers.texts, QStringList{QStringLiteral("The data has been modified. Please export before leaving.")});
        // "Leave": let go.
        QVERIFY(!firstWork->holdsGapModeSeams());
        return;
    }
    if (event == QStringLiteral("import")) {
        lineOf(seam)->setSelected(true);
        page()->applyGapValue(mcgap_new::Average, 90);
        QVERIFY(firstWork->holdsGapModeSeams());
    }
    const QString picture = file(QStringLiteral("hundred.png"));
    QImage image(kCols * kCabinetW, kRows * kCabinetH, QImage::Format_RGB32);
    image.fill(QColor(100, 100, 100));
    QVERIFY(image.save(picture));
    const QString exported = file(QStringLiteral("exported.png"));
    CorrectDataHelper::setFileDialog([&](bool save, const QString &, const QString &, const QString &filters) {
        return CorrectDataHelper::FileChoice{save ? exported : picture, filters};
    });
    // What card 1 shows before the turn, and shows again after it.
    QByteArray shown(3, char(128));
    if (event == QStringLiteral("picture")) {
        page()->on_btnImport_clicked();
        shown = QByteArray(3, char(100));
    } else if (event.endsWith(QStringLiteral("picture reset"))) {
        page()->on_btnImport_clicked();
        QCOMPARE(mcgap_new::canvasValues(lineOf(seam)), QByteArray(3, char(100)));
        const bool gone = event.startsWith(QStringLiteral("gone"));
        // Card 1 goes without a question about the picture's cure; the reset's own mark is asked
        // for below.
        CorrectManger::clearMarks();
        // Once the seams are reset, while the busy window waits: card 2 comes in (and card 1
        // again), or card 1 goes.
        QTimer turn;
        connect(&turn, &QTimer::timeout, this, [&] {
            if (mcgap_new::canvasValues(lineOf(seam)) != QByteArray(3, char(128)))
                return;
            turn.stop();
            if (gone) {
                QVERIFY(unplug(first));
                page()->slot_DisConnectItem(first);
                return;
            }
            QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
            ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
            page()->slot_ConnectItem();
            if (event.startsWith(QStringLiteral("back"))) {
                QVERIFY(TestWall::use(first));
                ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
                page()->slot_ConnectItem();
            }
        });
        turn.start(1);
        page()->slot_ResetParam(false);
        QVERIFY(takeTips(page()).contains(QStringLiteral("Reset successful!")));
        if (gone) {
            QVERIFY(page()->pageCard() != first);
            SimWall::instance().write([&](SimWallModel &model) { model.card(first)->present = true; });
            QVERIFY(TestWall::detect() && TestWall::use(first));
            ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
            page()->slot_ConnectItem();
        }
        QCOMPARE(page()->pageCard(), event == QStringLiteral("picture reset") ? TestWall::uuidOf(2) : first);
        // The grey reached card 1's receiving cards before the wait: the reset is not cured there,
        // whether or not card 1 was in use as the wait ended.
        QVERIFY(firstWork->holdsUncured());
    } else if (event == QStringLiteral("picture work reset")) {
        page()->on_btnImport_clicked();
        lineOf(seam)->setSelected(true);
        page()->applyGapValue(mcgap_new::Average, 90);
        lineOf(seam)->setSelected(false);
        page()->slot_ResetParam(false);
        QCOMPARE(mcgap_new::canvasValues(lineOf(seam)), shown);
        // "Leave" lets go of the work not exported.
        page()->m_bPageActive = true;
        QCOMPARE(page()->leavePage(), 1);
        QCOMPARE(answers.texts.size(), 1);
        answers.texts.clear();
    } else if (event == QStringLiteral("exported")) {
        lineOf(seam)->setSelected(true);
        page()->applyGapValue(mcgap_new::Average, 90);
        QCOMPARE(page()->exportData(), 1);
        shown = QByteArray("\x80\x5A\x80", 3);
    } else if (event == QStringLiteral("import")) {
        shown = QByteArray("\x80\x5A\x80", 3);
    }
    QCOMPARE(mcgap_new::canvasValues(lineOf(seam)), shown);
    QVERIFY(event == QStringLiteral("picture reset") || event == QStringLiteral("back picture reset")
                ? TestWall::use(TestWall::uuidOf(2))
                                                      : TestWall::connect(TestWall::uuidOf(2)));
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    page()->slot_ConnectItem();
    QCOMPARE(page()->pageCard(), TestWall::uuidOf(2));
    QVERIFY(TestWall::use(first));
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    page()->slot_ConnectItem();
    QCOMPARE(page()->pageCard(), first);
    QVERIFY(answers.texts.isEmpty());
    QCOMPARE(mcgap_new::canvasValues(lineOf(seam)), shown);
    if (event != QStringLiteral("nothing"))
        QCOMPARE(page()->m_pGapDataHelper->heldValues(seam).left(3), shown);
    QCOMPARE(page()->m_bGapModified, event == QStringLiteral("import"));
    if (event == QStringLiteral("picture") || event == QStringLiteral("exported") ||
        event.endsWith(QStringLiteral("picture reset")) || event == QStringLiteral("picture work reset")) {
        // An export writes what card 1 shows; nothing is left to export, and leaving asks nothing.
        QFile::remove(exported);
        QCOMPARE(page()->exportData(), 1);
        const QPoint middle = gapLineRects(seam.x1(), seam.y1(), seam.x2(), seam.y2()).at(1).center();
        QCOMPARE(pictureOnDisk(exported, {middle}).value(1), QStringLiteral("%1,%1,%1").arg(int(quint8(shown.at(1)))));
        page()->m_bPageActive = true;
        CorrectManger::clearMarks();
        QCOMPARE(page()->leavePage(), 1);
        QCOMPARE(answers.texts, QStringList());
        return;
    }

    page()->on_btnImport_clicked();
    QCOMPARE(answers.texts, event == QStringLiteral("import") ? QStringList{kGapSeamsLost} : QStringList());
    QCOMPARE(mcgap_new::canvasValues(lineOf(seam)), QByteArray(3, char(100)));
    QVERIFY(!firstWork->holdsGapModeSeams());
    page()->m_bPageActive = true;
    CorrectManger::clearMarks();
    QCOMPARE(page()->leavePage(), 1);
    QCOMPARE(answers.texts.size(), event == QStringLiteral("import") ? 1 : 0);
}

bool tst_GapLifecycle::secondCardHoldsASeam(QLineF &seam)
{
    if (!TestWall::loadAndConnect(twoGapCards(kRows, kCols)))
        return false;
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    if (!connectPage())
        return false;
    seam = page()->seamRecord(canvas()->lineItems().first(), false).line;
    CorrectDataHelperManger *secondWork = CorrectManger::documentOf(CardHandle::of(TestWall::uuidOf(2)));
    secondWork->setGapModeSeams({{seam, kSecondsValue}});
    secondWork->markGapModeModified(true);
    return true;
}

void tst_GapLifecycle::seamsOfTheCardAskedAbout_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("leaving") << "leave";
    QTest::newRow("card 1 goes") << "unplug";
    QTest::newRow("the wizard finds correction mode") << "wizard";
}

// Card 1's seams asked about, and card 2 taken into use while the question is up (the page shows
// it then): "Leave" lets go of nothing of card 2, whose values not exported were not asked about.
void tst_GapLifecycle::seamsOfTheCardAskedAbout()
{
    QFETCH(QString, road);
    const QUuid first = TestWall::uuidOf(1);
    const QUuid second = TestWall::uuidOf(2);
    QLineF seam;
    QVERIFY(secondCardHoldsASeam(seam));
    CorrectDataHelperManger *secondWork = CorrectManger::documentOf(CardHandle::of(second));
    const QByteArray value = kSecondsValue;
    canvas()->lineItems().at(1)->setSelected(true);
    page()->applyGapValue(mcgap_new::Average, 200);
    page()->document()->markUncured(false, CardMark::AllKinds);
    // The wizard's import chooses no file.
    CorrectDataHelper::setFileDialog(
        [](bool, const QString &, const QString &, const QString &filters) { return CorrectDataHelper::FileChoice{QString(), filters}; });
    bool turned = false;
    MessageAnswers answers({0}, [&] {
        if (std::exchange(turned, true))
            return;
        if (!TestWall::connect(second))
            return;
        ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
        page()->slot_ConnectItem();
    });
    if (road == QStringLiteral("leave")) {
        page()->m_bPageActive = true;
        page()->leavePage();
    } else if (road == QStringLiteral("unplug")) {
        QVERIFY(unplug(first));
        page()->slot_DisConnectItem(first);
    } else {
        page()->m_bDetectionRunning = true;
        page()->m_wizardCard = CardHandle::of(first);
        page()->slot_CorrectionData(true);
        page()->m_bDetectionRunning = false;
        page()->m_wizardCard = CardHandle();
    }
    QVERIFY(turned);
    QVERIFY(secondWork->gapModeSeams().contains({seam, value}));
    QVERIFY(secondWork->gapModeModified());
}

void tst_GapLifecycle::seamsOfACardWithoutAGrid_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("leaving") << "leave";
    QTest::newRow("the card goes") << "unplug";
    QTest::newRow("an export") << "export";
}

// Card 2's document holds a value not exported; the page turns to card 2 and its wiring cannot be
// read, so the page draws no grid: it showed none of card 2's values, and lets go of none.
void tst_GapLifecycle::seamsOfACardWithoutAGrid()
{
    QFETCH(QString, road);
    const QUuid second = TestWall::uuidOf(2);
    QLineF seam;
    QVERIFY(secondCardHoldsASeam(seam));
    CorrectDataHelperManger *secondWork = CorrectManger::documentOf(CardHandle::of(second));
    const QByteArray value = kSecondsValue;
    QVERIFY(TestWall::connect(second));
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    SimWall::instance().faults().failNext(SimOp::ReadConnection);
    page()->slot_ConnectItem();
    QCOMPARE(page()->pageCard(), second);
    QVERIFY(canvas()->lineItems().isEmpty());
    MessageAnswers answers({0});
    if (road == QStringLiteral("leave")) {
        page()->m_bPageActive = true;
        QCOMPARE(page()->leavePage(), 1);
    } else if (road == QStringLiteral("unplug")) {
        QVERIFY(unplug(second));
        page()->slot_DisConnectItem(second);
    } else {
        answerFiles(file(QStringLiteral("no grid.png")));
        page()->exportData();
    }
    QVERIFY(secondWork->gapModeSeams().contains({seam, value}));
    QVERIFY(secondWork->gapModeModified());
}

void tst_GapLifecycle::besideValuesGoWithAnImport_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("170 in every channel") << QByteArray("\xAA\xAA\xAA", 3);
    // Held at 128 in the red row alone: a value the grid does not give.
    QTest::newRow("128 in the red row") << QByteArray("\x80\x80\x80\x00", 4);
}

// The card's document keeps a value on an edge of 16 x 16 LED boards, which its own 32 x 16 boards
// lack, so the page cannot show it. A picture imported replaces the card's seam values: the import
// asks about that value first, and a later board size of 16 x 16 does not bring it back.
void tst_GapLifecycle::besideValuesGoWithAnImport()
{
    QFETCH(QByteArray, value);
    QVERIFY(TestWall::loadAndConnect(twoGapCards(kRows, kCols)));
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    QVERIFY(connectPage());
    const QLineF edge(16, 0, 16, 16);
    page()->document()->setGapModeSeams({{edge, value}});
    page()->slot_ConnectItem();
    QVERIFY(page()->m_pGapDataHelper->heldValues(edge).isEmpty());
    const QString picture = file(QStringLiteral("neutral.png"));
    QImage image(kCols * kCabinetW, kRows * kCabinetH, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    QVERIFY(image.save(picture));
    CorrectDataHelper::setFileDialog([&](bool, const QString &, const QString &, const QString &filters) {
        return CorrectDataHelper::FileChoice{picture, filters};
    });
    MessageAnswers answers({0});
    page()->on_btnImport_clicked();
    QCOMPARE(answers.texts, QStringList{kGapSeamsLost});
    QSize size(16, 16);
    page()->slot_ResetPCBSize(size);
    QVERIFY(page()->m_pGapDataHelper->heldValues(edge).left(3) != value);
    QVERIFY(!page()->document()->holdsGapModeSeams());
}

// Gap mode with the LED boards shown: the page's own picture, exported with an LED board's edge
// never stepped (which the pattern window does not hold, so the picture leaves it black), is
// imported again. That edge holds no value of 0, which no wheel gives: it comes back at 128.
void tst_GapLifecycle::untouchedBoardEdgesOverAnExport()
{
    QVERIFY(connectPage());
    page()->m_bInstructionsShown = true;
    canvas()->operationMenuBar()->displayGroup()->button(GraphicsWnd::PcbDisplay)->click();
    const QLineF seam(0, kBoard.height(), kBoard.width(), kBoard.height());
    const QList<CusGraphicsLineItem *> lines = canvas()->lineItems();
    const auto line = std::find_if(lines.cbegin(), lines.cend(), [&](const CusGraphicsLineItem *item) {
        return page()->seamRecord(item, false).line == seam;
    });
    QVERIFY(line != lines.cend());
    QVERIFY(page()->m_pGapDataHelper->heldValues(seam).isEmpty());
    const QString path = file(QStringLiteral("boards.png"));
    QFile::remove(path);
    answerFiles(path);
    QCOMPARE(page()->exportData(), 1);
    QVERIFY(page()->importGapImage());
    QCOMPARE(mcgap_new::canvasValues(*line).toHex(), QByteArray(3, char(128)).toHex());
    QCOMPARE(page()->m_pGapDataHelper->heldValues(seam).toHex(), QByteArray(3, char(128)).toHex());
}

void tst_GapLifecycle::lineRecordsOntoLines()
{
    QVERIFY(connectPage());
    const QList<CusGraphicsLineItem *> lines = canvas()->lineItems();
    QVERIFY(lines.size() >= 2);
    const auto values = [&](CusGraphicsLineItem *line) {
        return QList<int>{line->data(4).toInt(), line->data(5).toInt(), line->data(6).toInt()};
    };
    const QList<int> neutral{128, 128, 128};
    QCOMPARE(values(lines.at(0)), neutral);

    // The helper's own records find their lines: every line stays neutral.
    page()->applyLineRecords(page()->m_pGapDataHelper->lineRecords());
    for (CusGraphicsLineItem *line : lines)
        QCOMPARE(values(line), neutral);

    const QLineF first = page()->seamRecord(lines.at(0), false).line;
    const QLineF second = page()->seamRecord(lines.at(1), false).line;
    page()->applyLineRecords({{first, QByteArray("\x0a\x14\x1e", 3)},
                              {second, QByteArray("\x0a\x14", 2)},
                              {first.translated(0.5, 0), QByteArray("\x01\x01\x01", 3)}});
    QCOMPARE(values(lines.at(0)), (QList<int>{10, 20, 30}));
    QCOMPARE(values(lines.at(1)), neutral);
    // The markers show them.
    QCOMPARE(qobject_cast<QGraphicsTextItem *>(lines.at(0)->userObject(mcgap_new::Average))->toPlainText(),
             mcgap_new::rateText(20));
}

void tst_GapLifecycle::boardSeamsOverARedraw_data()
{
    QTest::addColumn<QString>("event");
    // Card 2 shown, then card 1 taken into use and the page entered: card 1's grid is drawn with
    // its values, then drawn again by the entry.
    QTest::newRow("card 2 shown, then card 1 entered") << "turn";
    // The wizard finds gap mode again on the card shown: the grid is drawn anew.
    QTest::newRow("gap mode found again") << "wizard";
    // A new board size lacks that edge: asked once, "Discard"; the value is gone from the window
    // and from card 1's document, and a card turn and back does not bring it back.
    QTest::newRow("a new board size, discarded") << "board size";
    // The same with the edge stepped in the red row and back to 128: the window holds it so, which
    // the grid does not give, and the new size asks about it as about any value.
    QTest::newRow("a new board size, the edge at 128 in red, discarded") << "red board size";
    // A picture imported first, 200 on every seam: the new size's question answered "Export". The
    // file holds every seam as set; the new grid shows the picture's values on the board edges it
    // shares with the old one, nothing is modified, and a card turn and back shows them again.
    QTest::newRow("a new board size over a picture, exported") << "exported board size";
    // Card 2 shown, card 1 taken into use again while the page is not shown, and the page entered
    // with the strip's switch on at another board size: the question closed, the size still cuts
    // the cabinets, the value stays card 1's, and its own board size shows it again.
    QTest::newRow("the strip's size at entry, the question closed") << "strip at entry";
}

// A value on an LED board's edge that is no cabinet's: a grid drawn anew with the same boards still
// has that seam, so nothing is asked and the value stays in the pattern window and on the canvas.
void tst_GapLifecycle::boardSeamsOverARedraw()
{
    QFETCH(QString, event);
    const QUuid first = TestWall::uuidOf(1);
    QVERIFY(TestWall::loadAndConnect(twoGapCards(kRows, kCols)));
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    QVERIFY(connectPage());
    page()->m_bInstructionsShown = true;
    QButtonGroup *display = canvas()->operationMenuBar()->displayGroup();
    display->button(GraphicsWnd::PcbDisplay)->click();
    // The top edge of the second row of boards, inside the first row of cabinets.
    const QLineF seam(0, kBoard.height(), kBoard.width(), kBoard.height());
    const auto lineOf = [&]() -> CusGraphicsLineItem * {
        for (CusGraphicsLineItem *line : canvas()->lineItems()) {
            if (page()->seamRecord(line, false).line == seam)
                return line;
        }
        return nullptr;
    };
    QVERIFY(lineOf());
    const QRect run = gapLineRects(seam.x1(), seam.y1(), seam.x2(), seam.y2()).at(1);
    const bool exported = event == QLatin1String("exported board size");
    if (exported) {
        QImage picture(kCols * kCabinetW, kRows * kCabinetH, QImage::Format_RGB888);
        picture.fill(QColor(200, 200, 200));
        const QString path = file(QStringLiteral("redraw.png"));
        QVERIFY(picture.save(path));
        answerFiles(path);
        QVERIFY(page()->importGapImage());
        QVERIFY(!page()->m_bGapModified);
    }
    lineOf()->setSelected(true);
    const bool red = event.startsWith(QLatin1String("red"));
    if (red)
        page()->m_pGapDataHelper->m_nChannelMode = 0;
    page()->applyGapValue(mcgap_new::Average, 90);
    const QByteArray pushed = red ? QByteArray("\x5a\0\0", 3) : QByteArray(3, char(90));
    QCOMPARE(pushedAt({run}).values.value(0).toHex(), pushed.toHex());
    if (red) {
        page()->applyGapValue(mcgap_new::Average, 128);
        QCOMPARE(page()->m_pGapDataHelper->heldValues(seam).toHex(), QByteArray("\x80\x80\x80\x00", 4).toHex());
    }
    if (event == QLatin1String("strip at entry")) {
        QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
        ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
        page()->slot_ConnectItem();
        QVERIFY(TestWall::use(first));
        ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
        page()->slot_ConnectItem();
        const auto kept = [&] {
            for (const auto &held : page()->document()->gapModeSeams()) {
                if (held.first == seam)
                    return held.second.toHex();
            }
            return QByteArray("none");
        };
        const QByteArray value = QByteArray("\x80\x5a\x80", 3).toHex();
        QCOMPARE(kept(), value);
        auto *enable = ResetPCBDlg::instance()->findChild<MCCusSwitchButton *>(QStringLiteral("btnSwitchEnable"));
        const QSize strip(16, 16);
        // The strip turned on for card 1 (on the calibration page, say).
        ResetPCBDlg::instance()->setCard(first);
        ResetPCBDlg::instance()->setSizes(QSize(kCabinetW, kCabinetH), strip);
        enable->setSwitchStatus(true);
        const auto switchOff = qScopeGuard([enable] { enable->setSwitchStatus(false); });
        MessageAnswers closed({255});
        page()->enterPage();
        QCOMPARE(closed.texts, QStringList{kGapSeamsLost});
        QCOMPARE(page()->pageCard(), first);
        QCOMPARE(QSize(page()->m_pcbSize.width, page()->m_pcbSize.height), strip);
        QCOMPARE(kept(), value);
        QVERIFY(page()->m_bGapModified);
        QSize own = kBoard;
        page()->slot_ResetPCBSize(own);
        QCOMPARE(closed.texts, QStringList{kGapSeamsLost});
        if (page()->m_pGraphicsWnd->displayType() != GraphicsWnd::PcbDisplay)
            display->button(GraphicsWnd::PcbDisplay)->click();
        QVERIFY(lineOf());
        QCOMPARE(mcgap_new::canvasValues(lineOf()).toHex(), value);
        QCOMPARE(page()->m_pGapDataHelper->heldValues(seam).left(3).toHex(), value);
        return;
    }
    MessageAnswers answers({exported ? 1 : 0, 0, 0});
    // Card 2 shown, then card 1 again.
    const auto turnAndBack = [&] {
        if (!TestWall::connect(TestWall::uuidOf(2)))
            return false;
        ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
        page()->slot_ConnectItem();
        if (page()->pageCard() != TestWall::uuidOf(2) || !TestWall::use(first))
            return false;
        ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
        page()->slot_ConnectItem();
        return page()->pageCard() == first;
    };
    if (event == QLatin1String("turn")) {
        QVERIFY(turnAndBack());
        PageLinks::call(page(), "enterPage");
        QCOMPARE(page()->pageCard(), first);
    } else if (event == QLatin1String("wizard")) {
        page()->m_wizardCard = page()->cardHandle();
        QVERIFY(page()->applyDetectedMode(page()->m_wizardCard, true));
        page()->m_wizardCard = CardHandle();
    } else {
        const QString path = file(QStringLiteral("redraw-exported.png"));
        answerFiles(path);
        page()->m_bEnterDone = true;
        QSize size(16, 16);
        page()->slot_ResetPCBSize(size);
        QCOMPARE(answers.texts, QStringList{kGapSeamsLost});
        if (exported) {
            // A board edge of both sizes, a cabinet's edge, and the edge set, in the file.
            const QLineF shared(kBoard.width(), 0, kBoard.width(), kBoard.height());
            const QLineF cabinet(0, 0, kCabinetW, 0);
            const auto middle = [](const QLineF &line) {
                return gapLineRects(line.x1(), line.y1(), line.x2(), line.y2()).at(1).center();
            };
            QCOMPARE(QSize(page()->m_pcbSize.width, page()->m_pcbSize.height), size);
            QCOMPARE(pictureOnDisk(path, {middle(seam), middle(shared), middle(cabinet)}),
                     (QStringList{QStringLiteral("%1 %2").arg(kCols * kCabinetW).arg(kRows * kCabinetH),
                                  QStringLiteral("90,90,90"), QStringLiteral("200,200,200"),
                                  QStringLiteral("200,200,200")}));
            QVERIFY(!page()->m_bGapModified);
            const auto shows = [&](const QLineF &line) {
                for (CusGraphicsLineItem *item : canvas()->lineItems()) {
                    if (page()->seamRecord(item, false).line == line)
                        return mcgap_new::canvasValues(item).toHex();
                }
                return QByteArray("none");
            };
            const QByteArray picture = QByteArray(3, char(200)).toHex();
            QCOMPARE(page()->m_pGraphicsWnd->displayType(), int(GraphicsWnd::PcbDisplay));
            QCOMPARE(shows(shared), picture);
            QCOMPARE(page()->m_pGapDataHelper->heldValues(shared).left(3).toHex(), picture);
            QVERIFY(turnAndBack());
            QCOMPARE(answers.texts, QStringList{kGapSeamsLost});
            QVERIFY(!page()->m_bGapModified);
            if (page()->m_pGraphicsWnd->displayType() != GraphicsWnd::CabinetDisplay)
                display->button(GraphicsWnd::CabinetDisplay)->click();
            QCOMPARE(shows(cabinet), picture);
            QCOMPARE(page()->m_pGapDataHelper->heldValues(cabinet).left(3).toHex(), picture);
            return;
        }
        QVERIFY(pushedAt({run}).values.value(0) != QByteArray(3, char(90)));
        const auto holdsSeam = [&] {
            const CorrectDataHelperManger::GapSeams kept = page()->document()->gapModeSeams();
            return std::any_of(kept.cbegin(), kept.cend(), [&](const auto &held) { return held.first == seam; });
        };
        QVERIFY(!holdsSeam());
        QVERIFY(turnAndBack());
        QCOMPARE(answers.texts, QStringList{kGapSeamsLost});
        QVERIFY(pushedAt({run}).values.value(0) != QByteArray(3, char(90)));
        QVERIFY(!holdsSeam());
        return;
    }
    QCOMPARE(answers.texts, QStringList());
    QCOMPARE(pushedAt({run}).values.value(0).toHex(), QByteArray(3, char(90)).toHex());
    QVERIFY(page()->m_bGapModified);
    if (page()->m_pGraphicsWnd->displayType() != GraphicsWnd::PcbDisplay)
        display->button(GraphicsWnd::PcbDisplay)->click();
    QVERIFY(lineOf());
    QCOMPARE(mcgap_new::canvasValues(lineOf()), QByteArray("\x80\x5A\x80", 3));
}

void tst_GapLifecycle::boardEdgesShown_data()
{
    QTest::addColumn<QString>("event");
    // An end value set with the ends shown, then the average with them hidden: the way to the
    // boards and back keeps all three.
    QTest::newRow("to the boards and back, the ends hidden") << "ends";
    // The picture holds the cabinets' seams too: they keep its values when shown again.
    QTest::newRow("a picture imported") << "import";
    QTest::newRow("a new board size") << "board size";
}

// A cabinet seam set (or given by a picture) while the LED boards' edges are shown on the canvas
// keeps its values on the canvas and the pattern window when the cabinets are shown again.
void tst_GapLifecycle::boardEdgesShown()
{
    QFETCH(QString, event);
    QVERIFY(connectPage());
    page()->m_bEnterDone = true;
    CusGraphicsLineItem *line = canvas()->lineItems().first();
    const QLineF seam = page()->seamRecord(line, false).line;
    const QRect run = gapLineRects(seam.x1(), seam.y1(), seam.x2(), seam.y2()).at(1);
    QButtonGroup *display = canvas()->operationMenuBar()->displayGroup();
    QList<int> values{10, 90, 128};
    line->setSelected(true);
    if (event == QLatin1String("ends")) {
        ui()->btnSwitchExtremity->click();
        page()->applyGapValue(mcgap_new::UpperLeft, 10);
        ui()->btnSwitchExtremity->click();
    } else {
        values = {128, 90, 128};
    }
    page()->applyGapValue(mcgap_new::Average, 90);
    // The window took the step.
    QTRY_VERIFY(!page()->m_pGapDataHelper->imageReady());
    display->button(1)->click();
    MessageAnswers answers({0});
    if (event == QLatin1String("import")) {
        QImage picture(kCols * kCabinetW, kRows * kCabinetH, QImage::Format_RGB888);
        picture.fill(QColor(128, 128, 128));
        for (const QRect &piece : gapLineRects(seam.x1(), seam.y1(), seam.x2(), seam.y2()))
            for (int y = piece.top(); y <= piece.bottom(); ++y)
                for (int x = piece.left(); x <= piece.right(); ++x)
                    picture.setPixelColor(x, y, QColor(200, 200, 200));
        const QString path = file(QStringLiteral("boards.png"));
        QVERIFY(picture.save(path));
        answerFiles(path);
        QVERIFY(page()->importGapImage());
        values = {200, 200, 200};
    } else if (event == QLatin1String("board size")) {
        QSize size(16, 16);
        page()->slot_ResetPCBSize(size);
    }
    display->button(0)->click();
    QVERIFY(answers.texts.isEmpty());
    CusGraphicsLineItem *kept = nullptr;
    for (CusGraphicsLineItem *candidate : canvas()->lineItems()) {
        if (page()->seamRecord(candidate, false).line == seam)
            kept = candidate;
    }
    QVERIFY(kept);
    QCOMPARE((QList<int>{kept->data(4).toInt(), kept->data(5).toInt(), kept->data(6).toInt()}), values);
    QCOMPARE(pushedAt({run}).values.value(0).toHex(), QByteArray(3, char(values.at(1))).toHex());
}

void tst_GapLifecycle::seamsAtNeutralOverARestart_data()
{
    QTest::addColumn<bool>("board");
    // Red steps leave a cabinet's edge on the window at 128 in red: after the restart the grid gives
    // that edge back in red, not grey.
    QTest::newRow("a cabinet's edge in one colour row") << false;
    // An LED board's edge the window holds at 128, which the grid of cabinets does not give back.
    QTest::newRow("an LED board's edge") << true;
}

// Gap mode: a seam stepped to 90 and back to 128, then the program started again (the card's work
// read back from what its work file holds): the pattern window holds the seam as it did before.
void tst_GapLifecycle::seamsAtNeutralOverARestart()
{
    QFETCH(bool, board);
    const QUuid first = TestWall::uuidOf(1);
    QVERIFY(connectPage());
    QVERIFY(page()->m_bGapSupport);
    page()->m_bInstructionsShown = true;
    if (board)
        canvas()->operationMenuBar()->displayGroup()->button(GraphicsWnd::PcbDisplay)->click();
    else
        page()->m_pGapDataHelper->m_nChannelMode = 0;
    const QLineF seam = board ? QLineF(0, kBoard.height(), kBoard.width(), kBoard.height())
                              : page()->seamRecord(canvas()->lineItems().first(), false).line;
    const QList<CusGraphicsLineItem *> lines = canvas()->lineItems();
    const auto line = std::find_if(lines.cbegin(), lines.cend(), [&](const CusGraphicsLineItem *item) {
        return page()->seamRecord(item, false).line == seam;
    });
    QVERIFY(line != lines.cend());
    (*line)->setSelected(true);
    page()->applyGapValue(mcgap_new::Average, 90);
    page()->applyGapValue(mcgap_new::Average, 128);
    const QByteArray held = board ? QByteArray(3, char(128)) : QByteArray("\x80\x80\x80\x00", 4);
    QCOMPARE(page()->m_pGapDataHelper->heldValues(seam).toHex(), held.toHex());

    // The program starts again: the card's document holds what its work file was last written
    // with, the values it kept after the steps.
    CorrectDataHelperManger *work = CorrectManger::documentOf(CardHandle::of(first));
    const CorrectDataHelperManger::GapSeams file = work->gapModeSeams();
    m_page.reset();
    work->setGapModeSeams(file);
    m_page = std::make_unique<mcgap_new>();
    QVERIFY(connectPage());
    QCOMPARE(page()->m_pGapDataHelper->heldValues(seam).toHex(), held.toHex());
    const QRect run = gapLineRects(seam.x1(), seam.y1(), seam.x2(), seam.y2()).at(1);
    QCOMPARE(pushedAt({run}).values.value(0).toHex(), board ? held.toHex() : QByteArray::fromHex("800000").toHex());
}

void tst_GapLifecycle::factoryValuesDeclined()
{
    QVERIFY(connectPage());
    const QString folder = CorrectDataHelperManger::defaultCorrectDataFolder();
    QDir(folder).removeRecursively();
    CusGraphicsLineItem *line = canvas()->lineItems().first();
    page()->setLineValue(line, mcgap_new::Average, 90, true);

    MessageAnswers answers({0});
    page()->slot_ResetParam();
    QCOMPARE(answers.texts,
             QStringList{QStringLiteral("Initialization will restore the [entire screen data] to factory settings. Are "
                                        "you sure you want to proceed?")});
    // The default files were written all the same; nothing else changed.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), kRows * kCols);
    QCOMPARE(line->data(5).toInt(), 90);
    QVERIFY(!page()->document()->holdsUncured());
    QVERIFY(takeTips(page()).isEmpty());
}

void tst_GapLifecycle::factoryValuesOfASelection_data()
{
    QTest::addColumn<bool>("otherCard");     // another card is connected while the question is up
    QTest::addColumn<bool>("cardGoes");      // the page's card goes during the busy window's wait
    QTest::addColumn<bool>("gapCardComes");  // card 1 in correction mode; card 2, in gap mode, comes in meanwhile
    QTest::addColumn<bool>("wholeScreen");   // no seam selected: the [entire screen data]
    QTest::addColumn<bool>("correction");    // correction mode, two seams committed
    QTest::addColumn<bool>("redrawn");       // the grid drawn anew after the seams were folded in
    QTest::addColumn<bool>("crossing");      // the other seam committed ends on a pixel of the one reset
    QTest::addColumn<bool>("boardSeam");     // a board seam lying on the one reset, set on the board display first
    QTest::addColumn<bool>("alone");         // seam A alone set: its reset brings the data back to the file's
    QTest::addColumn<bool>("newBoards");     // seam A's step folded in by a new LED-board size, which draws anew
    QTest::addColumn<bool>("stepAgain");     // seam B stepped to its value again after the reset
    QTest::newRow("initialized")
        << false << false << false << false << false << false << false << false << false << false << false;
    QTest::newRow("another card shown when answered")
        << true << false << false << false << false << false << false << false << false << false << false;
    QTest::newRow("the card gone during the busy window")
        << false << true << false << false << false << false << false << false << false << false << false;
    QTest::newRow("card 2 in gap mode comes in during the busy window")
        << false << false << true << false << false << false << false << false << false << false << false;
    QTest::newRow("the entire screen")
        << false << false << false << true << false << false << false << false << false << false << false;
    QTest::newRow("correction mode")
        << false << false << false << false << true << false << false << false << false << false << false;
    QTest::newRow("correction mode, a seam folded in before the grid was drawn anew")
        << false << false << false << false << true << true << false << false << false << false << false;
    // That pixel is the other seam's too: it keeps the other seam's value.
    QTest::newRow("correction mode, crossing seams folded in before the grid was drawn anew")
        << false << false << false << false << true << true << true << false << false << false << false;
    // The board seam is a seam of its own: it keeps its value on the cabinet seam's pixels.
    QTest::newRow("correction mode, a board seam on the seam reset")
        << false << false << false << false << true << false << false << true << false << false << false;
    QTest::newRow("correction mode, a board seam on the seam reset, the grid drawn anew")
        << false << false << false << false << true << true << false << true << false << false << false;
    // Nothing else set: the data are those of the file again, with nothing to export.
    QTest::newRow("correction mode, the only seam reset")
        << false << false << false << false << true << false << false << false << true << false << false;
    QTest::newRow("correction mode, the only seam reset after the grid was drawn anew")
        << false << false << false << false << true << true << false << false << true << false << false;
    QTest::newRow("correction mode, a seam folded in by a new board size")
        << false << false << false << false << true << true << false << false << false << true << false;
    // Seam B's value is in the data since its commit, and in the seam map: its preview shows it once.
    QTest::newRow("correction mode, the other seam stepped again after the reset")
        << false << false << false << false << true << false << false << false << false << false << true;
    QTest::newRow("correction mode, the only seam folded in by a new board size")
        << false << false << false << false << true << true << false << false << true << true << false;
}

void tst_GapLifecycle::factoryValuesOfASelection()
{
    QFETCH(bool, otherCard);
    QFETCH(bool, cardGoes);
    QFETCH(bool, gapCardComes);
    QFETCH(bool, wholeScreen);
    QFETCH(bool, correction);
    QFETCH(bool, redrawn);
    QFETCH(bool, crossing);
    QFETCH(bool, boardSeam);
    QFETCH(bool, alone);
    QFETCH(bool, newBoards);
    QFETCH(bool, stepAgain);
    if (correction) {
        // Seams A and B at 64 in the cabinets' correction data; A alone initialised: the data are
        // as with B alone, and B keeps 64 on the canvas.
        QVERIFY(correctionModeWall());
        page()->rebuildGapGrid();
        QVERIFY(page()->importDefaultCorrectData());
        takeTips(PageNavigator::instance()->maskWidget());
        if (boardSeam) {
            // A board seam on the first cabinet seam, at 200 in the data; the cabinets shown again.
            ProjectClient::instance()->eventDriver()->setModuleSize(kBoard);
            page()->refreshPcbSize();
            page()->rebuildGapGrid();
            const QRect onFirst = mcgap_new::seamRect(page()->seamRecord(canvas()->lineItems().first(), false).line);
            page()->m_pGraphicsWnd->switchModuleDisplayType(GraphicsWnd::PcbDisplay);
            const QList<CusGraphicsLineItem *> boardLines = canvas()->lineItems();
            const auto found = std::find_if(boardLines.cbegin(), boardLines.cend(), [&](const CusGraphicsLineItem *line) {
                const QRect rect = mcgap_new::seamRect(page()->seamRecord(line, false).line);
                return rect != onFirst && onFirst.contains(rect);
            });
            QVERIFY(found != boardLines.cend());
            canvas()->clearSelection();
            (*found)->setSelected(true);
            page()->applyGapValue(mcgap_new::Average, 200);
            page()->commitPendingGapBlocks();
            page()->m_pGraphicsWnd->switchModuleDisplayType(GraphicsWnd::CabinetDisplay);
        }
        // The preview shows the data; a seam's step changes it on the seam's pixels.
        QVERIFY(page()->loadSimulationImage());
        const QImage plain = page()->m_SimulateCoeffImage->image();
        const auto data = cabinetsData;
        const QByteArray before = data();
        const QList<CusGraphicsLineItem *> lines = canvas()->lineItems();
        CusGraphicsLineItem *a = lines.first();
        CusGraphicsLineItem *b = lines.last();
        if (crossing) {
            // A seam one of whose pieces lies on seam A.
            const QRect onSeamA = GapDataHelper::boundingRect(page()->seamRecord(a, false).line);
            const auto endsOnA = [&](const CusGraphicsLineItem *line) {
                const QLineF seam = page()->seamRecord(line, false).line;
                for (const QRect &piece : gapLineRects(seam.x1(), seam.y1(), seam.x2(), seam.y2())) {
                    if (onSeamA.contains(piece))
                        return true;
                }
                return false;
            };
            const auto found = std::find_if(lines.cbegin() + 1, lines.cend(), endsOnA);
            QVERIFY(found != lines.cend());
            b = *found;
        }
        const auto setSeam = [&](CusGraphicsLineItem *line, bool commit) {
            canvas()->clearSelection();
            line->setSelected(true);
            // Crossing seams of different values: their shared pixel tells whose value it keeps.
            page()->applyGapValue(mcgap_new::Average, crossing && line == b ? 200 : 64);
            if (commit)
                page()->commitPendingGapBlocks();
        };
        if (!alone)
            setSeam(b, true);
        const QLineF seamB = page()->seamRecord(b, false).line;
        const QPoint onB = gapLineRects(seamB.x1(), seamB.y1(), seamB.x2(), seamB.y2()).at(1).center();
        const QColor bShown(page()->m_SimulateCoeffImage->image().pixel(onB));
        const QByteArray onlyB = data();
        QVERIFY(alone || onlyB != before);
        setSeam(a, !newBoards);
        QVERIFY(!b->isSelected());
        QVERIFY(newBoards || data() != onlyB);
        const QLineF seamA = page()->seamRecord(a, false).line;
        const QPoint onA = gapLineRects(seamA.x1(), seamA.y1(), seamA.x2(), seamA.y2()).at(1).center();
        QVERIFY(page()->m_SimulateCoeffImage->image().pixel(onA) != plain.pixel(onA));
        if (redrawn) {
            // The canvas drawn anew shows every seam at 128; the data keep both seams. Seam A is
            // selected again on the new canvas.
            if (newBoards) {
                // No seam set on a board's edge: the new size asks nothing and folds the step in.
                // The page holds the card's wiring, as once connected: the new boards cut it.
                page()->m_pConnection = DAPI::GetConnection();
                MessageAnswers none({0});
                QSize size(16, 16);
                page()->slot_ResetPCBSize(size);
                QCOMPARE(none.texts, QStringList());
            } else {
                page()->rebuildGapGrid();
            }
            QVERIFY(data() != onlyB);
            a = nullptr;
            for (CusGraphicsLineItem *line : canvas()->lineItems()) {
                if (page()->seamRecord(line, false).line == seamA)
                    a = line;
            }
            QVERIFY(a);
            QCOMPARE(a->data(5).toInt(), 128);
            canvas()->clearSelection();
            a->setSelected(true);
        }
        page()->slot_selectedGraphicsLineItemsChaneged();
        MessageAnswers answers({1});
        page()->on_btnReset_clicked();
        QCOMPARE(answers.texts.size(), 1);
        QCOMPARE(takeTips(page()), QStringList{QStringLiteral("Reset successful!")});
        QCOMPARE(a->data(5).toInt(), 128);
        if (!redrawn && !alone)
            QCOMPARE(b->data(5).toInt(), 64);
        QVERIFY(data() == onlyB);
        // What is left to export is what the data hold beyond the file's.
        QCOMPARE(page()->document()->hasUnsavedCorrectData(), !alone);
        // The preview of seam A is back with its data.
        QCOMPARE(QColor(page()->m_SimulateCoeffImage->image().pixel(onA)), QColor(plain.pixel(onA)));
        if (stepAgain) {
            canvas()->clearSelection();
            b->setSelected(true);
            page()->applyGapValue(mcgap_new::Average, 64);
            QCOMPARE(QColor(page()->m_SimulateCoeffImage->image().pixel(onB)), bShown);
        }
        return;
    }
    if (otherCard || gapCardComes) {
        QVERIFY(TestWall::loadAndConnect(twoGapCards(kRows, kCols)));
        ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    }
    QVERIFY(connectPage());
    // Card 1's wall as one in correction mode; card 2's is still read for its own mode.
    if (gapCardComes)
        page()->m_bGapSupport = false;
    // Every seam at 90, as the wheel puts it on the pattern window; then the first alone selected.
    const QList<CusGraphicsLineItem *> lines = canvas()->lineItems();
    for (CusGraphicsLineItem *line : lines)
        line->setSelected(true);
    page()->applyGapValue(mcgap_new::Average, 90);
    canvas()->clearSelection();
    if (!wholeScreen)
        lines.first()->setSelected(true);
    page()->slot_selectedGraphicsLineItemsChaneged();
    QCOMPARE(page()->m_bSeamSelected, !wholeScreen);
    QCOMPARE(page()->m_selectedGapLines.isEmpty(), wholeScreen);
    for (CusGraphicsLineItem *line : lines)
        for (int kind : {mcgap_new::UpperLeft, mcgap_new::Average, mcgap_new::BottomRight})
            page()->setLineValue(line, kind, 90, true);
    ui()->btnAverage->SetCurrentValue(90);
    // Cured and exported already: no card that comes in asks for them.
    page()->m_bGapModified = false;
    page()->document()->markUncured(false, CardMark::AllKinds);


    if (otherCard) {
        // The question is about card 1's selected seams; card 2 comes in while it is up, and the
        // page shows card 2 when the user answers "OK".
        QTimer answerer;
        QStringList texts;
        connect(&answerer, &QTimer::timeout, this, [&] {
            auto *question = qobject_cast<ProgressMessageWnd *>(QApplication::activeModalWidget());
            if (!question || !texts.isEmpty())
                return;
            texts << question->text();
            QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
            ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
            page()->slot_ConnectItem();
            question->findChild<QAbstractButton *>(QStringLiteral("btnOK"))->click();
        });
        answerer.start(5);
        page()->on_btnReset_clicked();
        QCOMPARE(texts.size(), 1);
        QCOMPARE(page()->pageCard(), TestWall::uuidOf(2));
        // Nothing is initialized on card 2, and nothing marks its seams as not solidified.
        QCOMPARE(takeTips(page()),
                 QStringList{QStringLiteral("The page shows another card now: nothing was done.")});
        QVERIFY(!page()->document()->holdsUncured());
        QVERIFY(!page()->blockDisConnectItem());
        QCOMPARE(page()->m_pGapDataHelper->screenType(), int(eScreenBlinkSeams));
        return;
    }
    const QUuid first = TestWall::uuidOf(1);
    auto answers = std::make_unique<MessageAnswers>(QList<int>{1}, [&] {
        // Once the user said "OK", the busy window waits: the card's cable is pulled meanwhile, or
        // card 2 comes into use and the page shows it.
        if (cardGoes) {
            QTimer::singleShot(50, this, [&] {
                QVERIFY(unplug(first));
                page()->slot_DisConnectItem(first);
            });
        } else if (gapCardComes) {
            QTimer::singleShot(50, this, [&] {
                QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
                ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
                page()->slot_ConnectItem();
            });
        }
    });
    page()->on_btnReset_clicked();
    QCOMPARE(answers->texts,
             QStringList{wholeScreen ? QStringLiteral("Initialization will restore the [entire screen data] to factory "
                                                      "settings. Are you sure you want to proceed?")
                                     : QStringLiteral("Initialization will restore the [currently selected seam data] "
                                                      "to factory settings. Are you sure you want to proceed?")});
    if (gapCardComes) {
        // The reset is card 1's, in correction mode: its cure saves calibration data on card 1.
        QCOMPARE(page()->pageCard(), TestWall::uuidOf(2));
        QVERIFY(page()->m_bGapSupport);
        QCOMPARE(page()->uncuredCards(), QList<QUuid>{first});
        takeTips(page());
        answers.reset();
        SimWall::instance().callLog().clear();
        page()->m_bPageActive = true;
        MessageAnswers leave({1});
        QCOMPARE(page()->leavePage(), 1);
        QCOMPARE(leave.texts,
                 QStringList{QStringLiteral("Gap data is not solidified on Card1, are you sure you want to leave?")});
        QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteCalibrationDataSave), 1);
        QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteGapDataSave), 0);
        QVERIFY(page()->uncuredCards().isEmpty());
        takeTips(page());
        return;
    }
    if (cardGoes) {
        // The grey reached the card before it went, during the busy window's wait: plugged back,
        // it carries the reset's mark, and its disconnection is held as for any seams not cured.
        QVERIFY(page()->pageCard().isNull());
        SimWall::instance().write([&](SimWallModel &model) { model.card(first)->present = true; });
        QVERIFY(TestWall::detect());
        QVERIFY(TestWall::use(first));
        QCOMPARE(page()->uncuredCards(), QList<QUuid>{first});
        QVERIFY(page()->blockDisConnectItem());
        takeTips(page());
        return;
    }
    QCOMPARE(takeTips(page()), QStringList{QStringLiteral("Reset successful!")});
    QVERIFY(page()->document()->holdsUncured());
    // The seams asked about return to 128, the others keep 90 on the canvas, in the pattern window
    // and in the export; the wheels show 128.
    const QString exported = file(QStringLiteral("initialized.png"));
    QFile::remove(exported);
    answerFiles(exported);
    QCOMPARE(page()->exportData(), 1);
    QList<QPoint> runs;
    QStringList expected{QStringLiteral("%1 %2").arg(kCols * kCabinetW).arg(kRows * kCabinetH)};
    for (CusGraphicsLineItem *line : lines) {
        const QLineF seam = page()->seamRecord(line, false).line;
        const int value = wholeScreen || line->isSelected() ? 128 : 90;
        QCOMPARE((QList<int>{line->data(4).toInt(), line->data(5).toInt(), line->data(6).toInt()}),
                 (QList<int>{value, value, value}));
        // The run between the end pixels, which no other seam's piece covers.
        const QRect run = gapLineRects(seam.x1(), seam.y1(), seam.x2(), seam.y2()).at(1);
        QCOMPARE(pushedAt({run}).values, QVector<QByteArray>{QByteArray(3, char(value))});
        runs << run.center();
        expected << QStringLiteral("%1,%1,%1").arg(value);
    }
    QVERIFY(lines.first()->isSelected() != wholeScreen);
    QCOMPARE(pictureOnDisk(exported, runs), expected);
    for (WheelAnimationButton *wheel : {ui()->btnAverage, ui()->btnUpperleft, ui()->btnBottomright})
        QCOMPARE(wheel->value(), 128);
    // The pattern window shows the selection's grey patches.
    QCOMPARE(page()->m_pGapDataHelper->screenType(), int(eScreenGrey));
}

// Correction data of card 1's wall while card 2 is in use, its wiring not read: Initialize takes no
// seam out of them and says why; the seam keeps its value on the canvas and in the data.
void tst_GapLifecycle::factoryValuesOfAnotherCardsData()
{
    QVERIFY(correctionModeWall(false, 2));
    page()->rebuildGapGrid();
    QVERIFY(page()->importDefaultCorrectData());
    takeTips(PageNavigator::instance()->maskWidget());
    // The seams are card 1's work, looked at in its own document whichever card is in use.
    const auto data = [] { return cabinetsDataOf(TestWall::uuidOf(1)); };
    CusGraphicsLineItem *line = canvas()->lineItems().first();
    line->setSelected(true);
    page()->applyGapValue(mcgap_new::Average, 64);
    page()->commitPendingGapBlocks();
    const QByteArray seamed = data();
    QVERIFY(TestWall::use(TestWall::uuidOf(2)));
    for (const bool selection : {true, false}) {
        canvas()->clearSelection();
        line->setSelected(selection);
        page()->slot_selectedGraphicsLineItemsChaneged();
        MessageAnswers answers({1});
        page()->on_btnReset_clicked();
        QCOMPARE(answers.texts.size(), 1);
        QCOMPARE(takeTips(page()), QStringList{QStringLiteral("The calibration data are those of another sender card's "
                                                              "wall. Read the wiring of the card in use first.")});
        QCOMPARE(line->data(5).toInt(), 64);
        QVERIFY(data() == seamed);
    }
}

void tst_GapLifecycle::correctionImport_data()
{
    QTest::addColumn<QString>("action");      // "default", "correct" or "none"
    QTest::addColumn<QString>("folderFile");  // the one file of the folder chosen; none: the choice is cancelled
    QTest::addColumn<bool>("imported");
    QTest::addColumn<QStringList>("reason");  // the tip that says why
    QTest::newRow("default data") << "default" << QString() << true << QStringList();
    // A wall that leaves a place of its grid empty: a file for each cabinet there is, and the
    // cabinets' own result is the verdict (no screen can be simulated of them).
    QTest::newRow("default data, a place of the grid empty") << "default" << "left out" << true << QStringList();
    QTest::newRow("correction files, folder cancelled") << "correct" << QString() << false << QStringList();
    QTest::newRow("correction files, none of them numbered")
        << "correct" << "x.bin" << false << QStringList{"No calibration files that meet the specifications!"};
    QTest::newRow("no action") << "none" << QString() << false << QStringList();
    // Seam values folded into loaded data: the export is offered first, and the wizard finds gap
    // mode while the question is up. "Leave" imports nothing: neither the correction data asked
    // for nor a gap picture, and the data keep the seam.
    QTest::newRow("gap mode found while the export is offered")
        << "default" << "unsaved" << false << QStringList{"The page shows another card now: nothing was done."};
    // The wizard finds gap mode while the folder is chosen, and the canvas holds a gap value the
    // pattern window holds too: the data are imported, and the gap value stays on both.
    QTest::newRow("gap mode found while the folder is chosen") << "correct" << "gap mode" << true << QStringList();
}

void tst_GapLifecycle::correctionImport()
{
    QFETCH(QString, action);
    QFETCH(QString, folderFile);
    QFETCH(bool, imported);
    QFETCH(QStringList, reason);

    const bool leftOut = folderFile == QStringLiteral("left out");
    QVERIFY(correctionModeWall(leftOut));
    QDir(CorrectDataHelperManger::defaultCorrectDataFolder()).removeRecursively();
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString chosen;
    const bool unsaved = folderFile == QStringLiteral("unsaved");
    const bool gapWhileChoosing = folderFile == QStringLiteral("gap mode");
    QByteArray held;
    const auto data = cabinetsData;
    if (unsaved) {
        page()->rebuildGapGrid();
        QVERIFY(page()->importDefaultCorrectData());
        canvas()->lineItems().first()->setSelected(true);
        page()->applyGapValue(mcgap_new::Average, 64);
        page()->commitPendingGapBlocks();
        QVERIFY(page()->document()->hasUnsavedCorrectData());
        held = data();
        m_dialogTitles.clear();
    } else if (gapWhileChoosing) {
        // The default data's numbered files, outside the program's work folder.
        page()->rebuildGapGrid();
        QVERIFY(page()->importDefaultCorrectData());
        const QDir defaults(CorrectDataHelperManger::defaultCorrectDataFolder());
        for (const QString &name : defaults.entryList(QDir::Files))
            QVERIFY(QFile::copy(defaults.filePath(name), folder.filePath(name)));
        chosen = folder.path();
    } else if (!folderFile.isEmpty() && !leftOut) {
        QFile file(folder.filePath(folderFile));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(16, '\0')) == 16);
        chosen = folder.path();
    }
    CorrectDataHelperManger::setFolderDialog([this, chosen, gapWhileChoosing](const QString &, const QString &) {
        if (gapWhileChoosing) {
            page()->m_bGapSupport = true;
            canvas()->lineItems().first()->setSelected(true);
            page()->applyGapValue(mcgap_new::Average, 64);
        }
        return chosen;
    });
    takeTips(page());

    QAction *trigger = action == QStringLiteral("default")   ? page()->m_pActionDefaultData
                       : action == QStringLiteral("correct") ? page()->m_pActionCorrectData
                                                             : nullptr;
    MaskWidget *mask = PageNavigator::instance()->maskWidget();
    takeTips(mask);
    MessageAnswers answers({0}, [&] { page()->m_bGapSupport = true; });
    if (trigger)
        trigger->trigger();
    else
        page()->on_btnImport_clicked();
    if (unsaved) {
        // The guard's question: no question of the page's covers an import.
        QCOMPARE(answers.texts, QStringList{QStringLiteral("Calibration data adjusted on 1 cabinet(s) and not exported on "
                                                           "Card1 would be lost.")});
        QVERIFY(m_dialogTitles.isEmpty());
        QCOMPARE(takeTips(mask), QStringList());
        QCOMPARE(takeTips(page()), reason);
        QVERIFY(data() == held);
        QCOMPARE(canvas()->lineItems().first()->data(5).toInt(), 64);
        return;
    }
    QCOMPARE(answers.texts, QStringList());
    if (gapWhileChoosing) {
        QVERIFY(page()->document()->hasLoadedCorrectData());
        CusGraphicsLineItem *first = canvas()->lineItems().first();
        QCOMPARE(first->data(5).toInt(), 64);
        QCOMPARE(page()->m_pGapDataHelper->heldValues(page()->seamRecord(first, false).line).mid(1, 1), QByteArray(1, char(64)));
        return;
    }
    QCOMPARE(takeTips(mask), QStringList{imported ? QStringLiteral("Import Sucess!") : QStringLiteral("Import Fail!")});
    QCOMPARE(takeTips(page()), reason);
    QCOMPARE(page()->document()->hasLoadedCorrectData(), imported);
    if (imported) {
        QCOMPARE(QDir(CorrectDataHelperManger::defaultCorrectDataFolder()).entryList(QDir::Files).size(),
                 kRows * kCols - (leftOut ? 1 : 0));
        QCOMPARE(page()->m_coeffData.isEmpty(), leftOut);
        QVERIFY(page()->importDefaultCorrectData());
    }
}

void tst_GapLifecycle::correctionExport_data()
{
    QTest::addColumn<QString>("setup");  // "loaded", "cancel", "empty" or "blocked" (no file can be written)
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("tips");
    QTest::addColumn<int>("files");
    QTest::newRow("exported") << "loaded" << 1 << QStringList{"Export successful!"} << kRows * kCols;
    QTest::newRow("cancelled") << "cancel" << 0 << QStringList() << 0;
    QTest::newRow("nothing loaded") << "empty" << 1
                                    << QStringList{"The correction data is empty. Please import and try again."} << 0;
    // Each cabinet not written is named, in the order of the cabinets on the screen.
    QString failed = QStringLiteral("A total of 8 files were exported, but 8 failed.");
    for (const int cabinet : {1, 3, 5, 7, 2, 4, 6, 8})
        failed += QStringLiteral("\nCabinet %1: %1.bin could not be written (Export failed: the correction data could not be written.)").arg(cabinet);
    QTest::newRow("every file fails") << "blocked" << -1 << QStringList{failed} << 0;
}

void tst_GapLifecycle::correctionExport()
{
    QFETCH(QString, setup);
    QFETCH(int, result);
    QFETCH(QStringList, tips);
    QFETCH(int, files);

    QVERIFY(correctionModeWall());
    if (setup != QLatin1String("empty")) {
        QVERIFY(page()->importDefaultCorrectData());
        takeTips(PageNavigator::instance()->maskWidget());
    }
    const QString target = file(QStringLiteral("export_%1").arg(setup));
    QVERIFY(QDir().mkpath(target));
    // A folder under each file's name: every write fails.
    if (setup == QLatin1String("blocked")) {
        for (int number = 1; number <= kRows * kCols; ++number)
            QVERIFY(QDir().mkpath(QStringLiteral("%1/%2.bin").arg(target).arg(number)));
    }
    CorrectDataHelperManger::setFolderDialog(
        [&](const QString &, const QString &) { return setup == QLatin1String("cancel") ? QString() : target; });

    QCOMPARE(page()->exportData(), result);
    QCOMPARE(takeTips(page()), tips);
    QCOMPARE(QDir(target).entryList(QDir::Files).size(), files);
}

QTEST_MAIN(tst_GapLifecycle)
#include "tst_gaplifecycle.moc"
