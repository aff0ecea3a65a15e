#include "CoefTestSupport.h"
#include "GapTestKit.h"
#include "ManagerTestKit.h"

#include "ProjectClient/AppSettings.h"
#include "calibration/bindata/PixelRecords.h"
#include "calibration/coefimage/SimulateCoeffImage.h"
#include "calibration/convert/CorrectType.h"
#include "calibration/dialogs/ResetPCBDlg.h"
#include "calibration/helper/CorrectDataHelper.h"
#include "calibration/helper/RectOrder.h"
#include "calibration/troubleshoot/CorrectGapTroubleshootWnd.h"
#include "gap/CustomScrollArea.h"
#include "gap/GapData.h"
#include "gap/GapDataHelper.h"
#include "calibration/dialogs/OperatingInstructionsDlg.h"
#include "calibration/page/MCCorrect_new.h"
#include "gap/mcgap_new.h"
#include "gap/mcgap_newForm.h"
#include "shell/MainWindow.h"
#include "shell/MaskWidget.h"
#include "shell/PageLinks.h"
#include "shell/PageNavigator.h"
#include "shell/ShellPages.h"

#include "BlinkDialog.h"

#include <CusGraphicsFrame.h>
#include <CusGraphicsLineItem.h>
#include <CusGraphicsScene.h>
#include <GraphicsMenuBar.h>
#include <GraphicsMouseOperationTipWnd.h>
#include <GraphicsWnd.h>
#include <InteractiveViewBase.h>
#include <ScreenPrintDlg.h>
#include <SeamLabel.h>
#include <cuswidget/MCCusSwitchButton.h>
#include <cuswidget/WheelAnimationButton.h>

#include <DataManager9K.h>

#include <QButtonGroup>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <memory>

using CorrectManger::CorrectDataHelperManger;
using namespace gapkit;

namespace {

// What an import or a new board size on the calibration page asks before the work of card 1 goes.
const char *const kAdjustedNotExported = "Calibration data adjusted on 1 cabinet(s) and not exported on Card1 would be lost.";

// The canvas the tests lay out: two rows of two 64 x 32 cabinets, as the wall of managerkit has.
constexpr int kRows = 2;
constexpr int kCols = 2;
constexpr int kCabinetW = 64;
constexpr int kCabinetH = 32;

QByteArray triple(int value)
{
    return QByteArray(3, char(value));
}

// The canvas as a view draws it, over this part of the scene.
QImage drawn(QGraphicsScene *scene, const QRectF &area)
{
    QImage image(area.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    scene->render(&painter, QRectF(image.rect()), area);
    return image;
}

} // namespace

class tst_GapPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void form_data();
    void form();
    void builtState();
    void boardSizeStripLinesUp();
    void windowReachesThePage();
    void keys_data();
    void keys();
    void wheel_data();
    void wheel();
    void eventFilter_data();
    void eventFilter();
    void sectionsFold();
    void smallHandlers();
    void troubleshootWindow();
    void boardSizeFrom9K_data();
    void boardSizeFrom9K();
    void markerTexts_data();
    void markerTexts();
    void setLineValueNeedsAShownMarker();
    void stepMarkersLookAsSetOnes_data();
    void stepMarkersLookAsSetOnes();
    void selectionFillsTheWheels();
    void narrowedToALoneSeamTakesEndValues();
    void focusSwitchCycles();
    void gapModeSendsValues();
    void gapModeWithoutSelection();
    void stepsOfAPassThenAnotherAction_data();
    void stepsOfAPassThenAnotherAction();
    void correctionModeWritesGapBlocks();
    void correctionModeSimulation();
    void correctionResetKeepsSharedPixel();
    void calibrationDataReplaced_data();
    void calibrationDataReplaced();
    void calibrationBoardSizeOffersBoardSeams_data();
    void calibrationBoardSizeOffersBoardSeams();
    void displaySwitchFoldsSteps();
    void partialImportDrawsThePreview();
    void correctionPreviewShowsTheData_data();
    void correctionPreviewShowsTheData();
    void correctionStepShowsEveryRectangle_data();
    void correctionStepShowsEveryRectangle();
    void destroyedPageFreesItsLinkOnce();
    void connectionRequestAsksOnce();

private:
    mcgap_new *page() const { return m_page.get(); }
    mcgap_newForm *ui() const { return m_page->ui; }
    CusGraphicsScene *canvas() const { return m_page->scene(); }
    void layOutCanvas();
    // The canvas seam whose line is this one in picture pixels.
    CusGraphicsLineItem *seam(const QLineF &line) const;
    void select(const QList<CusGraphicsLineItem *> &lines);
    // Puts the wall's connection into the calibration manager; false when that fails.
    bool loadManagerWall();
    // Correction mode on the laid-out canvas over the manager's wall (its seam maps), the page's
    // preview and `expected` set up alike over `screen` with the same coefficients; false when a
    // set-up fails.
    bool startCorrectionPreview(SimulateCoeffImage &expected, const QRectF &screen = QRectF(0, 0, 128, 64));
    // The same over the wall's default correction data: the first cabinet's helper, or null when a
    // set-up fails.
    CorrectDataHelper *startCorrectionData(SimulateCoeffImage &expected);
    // The record of the pixel at (x, y) of a cabinet's data.
    static QByteArray pixelOf(CorrectDataHelper *cabinet, int x, int y);
    // The window's calibration page over the canvas's grid.
    static MCCorrect_new *calibrationPage();

    std::unique_ptr<Core::Internal::MainWindow> m_window;
    std::unique_ptr<mcgap_new> m_page;
    QString m_settingsBefore;
    QTemporaryDir m_dir;

private:
    // The slot of the same name is a test function, not the event filter.
    using QObject::eventFilter;
};

void tst_GapPage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_settingsBefore = settingsFilePath();
    QVERIFY(managerkit::initServicesIn(m_dir.path()));
    QVERIFY(settingsFilePath().startsWith(m_dir.path()));
    QVERIFY(TestWall::loadAndConnect());
    SimWall::instance().callLog().clear();
    m_window = std::make_unique<Core::Internal::MainWindow>();
    // The window enters the screen page, which reloads the card in use when the entry arrives.
    QTRY_VERIFY(SimWall::instance().callLog().count(SimOp::ReadBrightnessRange) > 0);
}

void tst_GapPage::cleanupTestCase()
{
    m_window.reset();
    setSettingsFilePath(m_settingsBefore);
}

void tst_GapPage::init()
{
    setCurrentCorrectType(CorrectType_8P);
    m_page = std::make_unique<mcgap_new>();
    SimWall::instance().faults().clearAll();
    SimWall::instance().callLog().clear();
}

void tst_GapPage::cleanup()
{
    m_page.reset();
    CorrectManger::clearDocuments();
    appSettings() = AppSettings();
}

void tst_GapPage::layOutCanvas()
{
    m_page->m_pGraphicsWnd->directionalAddModules(kRows, kCols, kCabinetW, kCabinetH, false,
                                                  CusGraphicsScene::AlignCenter, true, true);
}

CusGraphicsLineItem *tst_GapPage::seam(const QLineF &line) const
{
    for (CusGraphicsLineItem *candidate : canvas()->lineItems()) {
        if (m_page->seamRecord(candidate, false).line == line)
            return candidate;
    }
    return nullptr;
}

void tst_GapPage::select(const QList<CusGraphicsLineItem *> &lines)
{
    for (CusGraphicsLineItem *line : lines) {
        QVERIFY(line);
        line->setSelected(true);
    }
}

bool tst_GapPage::loadManagerWall()
{
    VDLConnection *connection =
        managerkit::loadWall(managerkit::gridConnection(kCols, kRows, QSize(kCabinetW, kCabinetH)), QSize(32, 16));
    return connection && page()->document()->initFromConnection(connection);
}

bool tst_GapPage::startCorrectionPreview(SimulateCoeffImage &expected, const QRectF &screen)
{
    if (!loadManagerWall())
        return false;
    m_page->m_bGapSupport = false;
    layOutCanvas();
    const Matrix sound{40000, 100, 100, 100, 40000, 100, 100, 100, 40000};
    const QByteArray coefficients =
        records(QVector<Matrix>(int(screen.width() * screen.height()), sound), int(screen.width()));
    return m_page->m_SimulateCoeffImage->initCoeffImage(screen, coefficients, 2.2f, 3, 255, CorrectType_8P) == 0
           && expected.initCoeffImage(screen, coefficients, 2.2f, 3, 255, CorrectType_8P) == 0;
}

CorrectDataHelper *tst_GapPage::startCorrectionData(SimulateCoeffImage &expected)
{
    if (!startCorrectionPreview(expected))
        return nullptr;
    m_page->m_nRow = kRows;
    m_page->m_nCol = kCols;
    m_page->m_nModuleWidth = kCabinetW;
    m_page->m_nModuleHeight = kCabinetH;
    if (!m_page->importDefaultCorrectData())
        return nullptr;
    return page()->document()->blocks().first().helper;
}

MCCorrect_new *tst_GapPage::calibrationPage()
{
    auto *calibration = qobject_cast<MCCorrect_new *>(PageNavigator::instance()->page(ShellPages::kCorrect));
    if (calibration) {
        calibration->m_rows = kRows;
        calibration->m_cols = kCols;
        calibration->m_moduleWidth = kCabinetW;
        calibration->m_moduleHeight = kCabinetH;
    }
    return calibration;
}

QByteArray tst_GapPage::pixelOf(CorrectDataHelper *cabinet, int x, int y)
{
    QMap<QRectF, QByteArray> out;
    cabinet->readRectData({QRectF(x, y, 1, 1)}, out);
    return out.value(QRectF(x, y, 1, 1));
}

// ---- the form ----------------------------------------------------------------------------------

void tst_GapPage::form_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    const auto row = [](const char *name, const char *className, const char *text, const char *toolTip = "") {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(className) << QString::fromUtf8(text)
                            << QString::fromUtf8(toolTip);
    };
    row("splitter", "QSplitter", "");
    row("windowArea", "QFrame", "");
    row("graphicsFrame", "QFrame", "");
    row("label_focusSign", "QLabel", "Locking...");
    row("stackedWidget", "QStackedWidget", "");
    row("page_common", "QWidget", "");
    row("scrollArea", "CustomScrollArea", "");
    row("page_Troubleshoot", "QWidget", "");
    row("radioButton_DisplaySettings", "QRadioButton", "");
    row("label_7", "QLabel", "Display Settings");
    row("btnSwitchIndexVisibled", "MCCusSwitchButton", "Number");
    row("btn_SwitchOnGap", "MCCusSwitchButton", "Gap", "Enable gap");
    row("btn_SwitchByPass", "MCCusSwitchButton", "ByPass", "Enable ByPass");
    row("btn_SwitchOnMark", "MCCusSwitchButton", "Mark");
    row("label", "QLabel", "", "Brightness");
    row("hSliderBrightness_gap", "QSlider", "");
    row("spinBoxBrightness", "QSpinBox", "");
    row("radioButton_ScreenPrint", "QRadioButton", "");
    row("label_8", "QLabel", "Screen Print");
    row("btn_SwitchSimulate", "MCCusSwitchButton", "Simulate");
    row("radioButton_SendType", "QRadioButton", "");
    row("label_17", "QLabel", "Send Type");
    row("label_send", "QLabel", "");
    row("radioBtnSixPic", "QRadioButton", "6P");
    row("radioBtnEightPic", "QRadioButton", "8P");
    row("radioBtn10Pic", "QRadioButton", "10P");
    row("radioBtnLowGray", "QRadioButton", "Low Gray");
    row("radioBtnCH", "QRadioButton", "CH");
    row("radioButton_StartPos", "QRadioButton", "");
    row("label_14", "QLabel", "Start Pos");
    row("label_15", "QLabel", "X:");
    row("spinBoxStartX", "QSpinBox", "");
    row("label_16", "QLabel", "Y:");
    row("spinBoxStartY", "QSpinBox", "");
    row("radioButton_CoefficientAdjustment", "QRadioButton", "");
    row("label_2", "QLabel", "Coefficient Adjustment");
    row("btnSwitchExtremity", "MCCusSwitchButton", "extremity");
    row("label_3", "QLabel", "Form:");
    row("radioButton_fast", "QRadioButton", "Fast", "Fast");
    row("radioButton_common", "QRadioButton", "Standard", "Common");
    row("radioButton_highprecision", "QRadioButton", "High-pre...", "High-precision");
    // The key hint reads whole: a number key held with Up or Down.
    row("label_number4", "QLabel", "1-4");
    row("label_Plus", "QLabel", "+");
    row("label_Up", "QLabel", "\u2191");
    row("label_Or", "QLabel", "/");
    row("label_Down", "QLabel", "\u2193");
    row("label_4", "QLabel", "Upper-left");
    row("btnUpperleft", "WheelAnimationButton", "",
        "Upper-left value of the selected seams: turn the wheel, drag it or press Up or Down");
    row("label_5", "QLabel", "Average");
    row("btnAverage", "WheelAnimationButton", "",
        "Average value of the selected seams: turn the wheel, drag it or press Up or Down");
    row("label_6", "QLabel", "Bottom-right");
    row("btnBottomright", "WheelAnimationButton", "",
        "Bottom-right value of the selected seams: turn the wheel, drag it or press Up or Down");
    row("btnReset", "QPushButton", "Initialize", "Initialize to factory parameters");
    row("btnRevert", "QPushButton", "Reload");
    row("btnImport", "QPushButton", "Import");
    row("btnExport", "QPushButton", "Export");
    row("btnSend", "QPushButton", "Send");
    row("btnSolidify", "QPushButton", "Solidify");
    row("btnSimulateCoeffImage", "QToolButton", "");
    row("btnGapDetection", "QToolButton", "", "Gap detection");
    row("btnTroubleshoot", "QToolButton", "", "Troubleshoot");
}

void tst_GapPage::form()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    // The page's own widgets, not those of the panels it hosts.
    const QList<QWidget *> hosted{page()->m_pTroubleshootWnd,
                                  page()->m_pScreenPrintDlg,
                                  ResetPCBDlg::instance(),
                                  canvas()->operationMenuBar(),
                                  canvas()->mouseOperationTipWnd(),
                                  page()->m_pGraphicsWnd->getGraphicsFrame()};
    QList<QWidget *> found = page()->findChildren<QWidget *>(name);
    found.erase(std::remove_if(found.begin(), found.end(),
                               [&hosted](QWidget *widget) {
                                   return std::any_of(hosted.cbegin(), hosted.cend(), [widget](QWidget *panel) {
                                       return panel->isAncestorOf(widget);
                                   });
                               }),
                found.end());
    QCOMPARE(found.size(), 1);
    QWidget *widget = found.first();
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QString shown;
    if (auto *label = qobject_cast<QLabel *>(widget))
        shown = label->text();
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        shown = button->text();
    QCOMPARE(shown, text);
    QCOMPARE(widget->toolTip(), toolTip);
}

void tst_GapPage::builtState()
{
    mcgap_newForm *ui = this->ui();
    QCOMPARE(page()->windowTitle(), QStringLiteral("Form"));
    // Ranges of the boxes and the slider.
    QCOMPARE(ui->spinBoxStartX->minimum(), -999999999);
    QCOMPARE(ui->spinBoxStartY->maximum(), 999999999);
    QCOMPARE(ui->spinBoxBrightness->maximum(), 100);
    QCOMPARE(ui->hSliderBrightness_gap->maximum(), 100);
    QCOMPARE(ui->hSliderBrightness_gap->orientation(), Qt::Horizontal);
    // The panel: settings first, the troubleshooting window at 1.
    QCOMPARE(ui->stackedWidget->currentIndex(), 0);
    QCOMPARE(ui->stackedWidget->widget(1), static_cast<QWidget *>(page()->m_pTroubleshootWnd));
    QCOMPARE(ui->stackedWidget->widget(2), ui->page_Troubleshoot);
    QVERIFY(!ui->scrollArea->focusPolicy());
    QVERIFY(ui->scrollArea->widgetResizable());
    QVERIFY(ui->scrollArea->isWheelEnabled());
    // Step 2: hidden and checked mark switch, hidden simulation button, hidden average caption.
    QVERIFY(ui->btn_SwitchOnMark->isHidden());
    QVERIFY(ui->btn_SwitchOnMark->isChecked());
    QVERIFY(ui->btnSimulateCoeffImage->isHidden());
    QVERIFY(ui->label_5->isHidden());
    QVERIFY(ui->btn_SwitchOnGap->isCheckable());
    QVERIFY(ui->btn_SwitchByPass->isCheckable());
    // The wheel buttons: 1..255 at 128, standard stride, the drawn strip of 13 frames; all disabled.
    for (WheelAnimationButton *button : {ui->btnAverage, ui->btnUpperleft, ui->btnBottomright}) {
        QCOMPARE(button->minimum(), 1);
        QCOMPARE(button->maximum(), 255);
        QCOMPARE(button->value(), 128);
        QCOMPARE(button->getArrangeMode(), WheelAnimationButton::StrideStandard);
        QCOMPARE(button->frameCount(), 13);
        QVERIFY(!button->frame(0).isNull());
    }
    QVERIFY(ui->radioButton_common->isChecked());
    for (QFrame *frame : {ui->upperleftFrame, ui->averageFrame, ui->bottomrightFrame})
        QVERIFY(!frame->isEnabled());
    QVERIFY(ui->upperleftFrame->isHidden());
    QVERIFY(ui->bottomrightFrame->isHidden());
    // Correction types by their codes, the current one checked.
    const QList<QPair<QRadioButton *, int>> types{{ui->radioBtnSixPic, 1}, {ui->radioBtnEightPic, 2},
                                                  {ui->radioBtn10Pic, 3}, {ui->radioBtnLowGray, 4},
                                                  {ui->radioBtnCH, 9}};
    for (const auto &type : types)
        QCOMPARE(page()->m_pCorrectTypeGroup->id(type.first), type.second);
    QVERIFY(ui->radioBtnEightPic->isChecked());
    QVERIFY(page()->m_pCorrectTypeGroup->exclusive());
    // The import menu, the tips dialog, the shared board-size widget, the test-pattern panel.
    QCOMPARE(ui->btnImport->menu(), page()->m_pImportMenu);
    QCOMPARE(page()->m_pActionCorrectData->text(), QStringLiteral("CorrectData"));
    QCOMPARE(page()->m_pActionDefaultData->text(), QStringLiteral("DefaultData"));
    QVERIFY(page()->m_bWriteDefaultFiles);
    QVERIFY(page()->m_pSwitchTipsDlg);
    QCOMPARE(ResetPCBDlg::instance()->parentWidget(), ui->frame_resetPCBDlg);
    QCOMPARE(page()->m_pScreenPrintDlg->parentWidget(), ui->frame_ScreenPrint);
    QVERIFY(page()->m_pBinPixelData);
    QVERIFY(page()->m_SimulateCoeffImage);
    QCOMPARE(page()->m_pMaskWidget->size(), QSize(0, 0));
    QVERIFY(!page()->m_pGapData->isExternalProgram());
    QCOMPARE(page()->m_pGapDataHelper->gapData(), page()->m_pGapData);
    // The canvas: seams in focus, no PCB button, cells of border 8 in the page's colours.
    QCOMPARE(canvas()->focusObjectType(), CusGraphicsScene::LineFocus);
    QVERIFY(!canvas()->operationMenuBar()->findChild<QAbstractButton *>(QStringLiteral("btnPCB"))
         || !canvas()->operationMenuBar()->findChild<QAbstractButton *>(QStringLiteral("btnPCB"))->isEnabled());
    QVERIFY(canvas()->isShowMenuBar());
    QVERIFY(page()->m_pGraphicsWnd->getGraphicsFrame()->view()->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff);
    QVERIFY(ui->frame_focusSign->isHidden());
    layOutCanvas();
    const CusGraphicsRectItem *cell = canvas()->moduleItems().first();
    QCOMPARE(cell->getBorderSize(), 8);
    QCOMPARE(cell->getItemColor(), QColor(QStringLiteral("#27374D")));
    QCOMPARE(cell->getTextColor(), QColor(QStringLiteral("#A2AEBD")));
    QCOMPARE(cell->getBorderColor(), QColor(QStringLiteral("#435C7E")));
    QCOMPARE(page()->defaultLayerCount(), 1);
    setCurrentCorrectType(CorrectType_ALL);
    QCOMPARE(page()->defaultLayerCount(), 5);

    // Registered with the item manager: while values are not solidified the card is held.
    QVERIFY(!page()->blockDisConnectItem());
    page()->document()->markUncured(true, CardMark::NoKind);
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Blocked);
    page()->document()->markUncured(false, CardMark::AllKinds);
}

// The shared board-size strip reads as one of the panel's sections: its radio button and heading
// stand where theirs do, and the heading is drawn as theirs are.
void tst_GapPage::boardSizeStripLinesUp()
{
    mcgap_newForm *ui = this->ui();
    page()->resize(1200, 900);
    page()->show();
    QVERIFY(QTest::qWaitForWindowExposed(page()));
    QWidget *panel = ui->scrollAreaWidgetContents;
    auto *radio = ResetPCBDlg::instance()->findChild<QRadioButton *>(QStringLiteral("radioButton_ResetPCBDlg"));
    auto *caption = ResetPCBDlg::instance()->findChild<QLabel *>(QStringLiteral("label_ResetPCBSize"));
    QVERIFY(radio && caption);
    const auto left = [panel](QWidget *widget) { return widget->mapTo(panel, QPoint(0, 0)).x(); };
    QTRY_COMPARE(left(radio), left(ui->radioButton_DisplaySettings));
    QCOMPARE(left(caption), left(ui->label_7));
    QCOMPARE(caption->font(), ui->label_7->font());
}

void tst_GapPage::windowReachesThePage()
{
    auto *gap = qobject_cast<mcgap_new *>(PageNavigator::instance()->page(ShellPages::kGap));
    QVERIFY(gap);
    QCOMPARE(gap->window(), static_cast<QWidget *>(m_window.get()));
    for (const char *signature : {"slot_redrawGraphicsScene(int,int,int,int)",
                                  "slot_graphicsSceneModulesChanged(VDLConnection*)", "slot_mangerResetDone()",
                                  "blockDisConnectItem()", "sig_questSwitchConnectionPage()"})
        QVERIFY2(PageLinks::has(gap, signature), signature);
    // Its request for the connection page reaches the window, as the calibration page's does.
    SimWall::instance().callLog().clear();
    PageNavigator::instance()->switchTo(ShellPages::kScreen);
    // The screen page's reload on entry.
    QTRY_VERIFY(SimWall::instance().callLog().count(SimOp::ReadBrightnessRange) > 0);
    emit gap->sig_questSwitchConnectionPage();
    QCOMPARE(PageNavigator::instance()->currentName(), QByteArray(ShellPages::kConnection));
}

// ---- keys, wheel and focus ----------------------------------------------------------------------

void tst_GapPage::keys_data()
{
    QTest::addColumn<QString>("focusBefore");  // object name, empty for the page
    QTest::addColumn<bool>("press");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("channel");         // the helper's channel mode afterwards
    QTest::addColumn<QString>("focusAfter");  // "view" for the canvas view
    QTest::newRow("1 chooses red") << QString() << true << int(Qt::Key_1) << 0 << "btnAverage";
    QTest::newRow("2 chooses green") << QString() << true << int(Qt::Key_2) << 1 << "btnAverage";
    QTest::newRow("3 chooses blue") << QString() << true << int(Qt::Key_3) << 2 << "btnAverage";
    QTest::newRow("4 chooses all") << QString() << true << int(Qt::Key_4) << 3 << "btnAverage";
    QTest::newRow("another key") << QString() << true << int(Qt::Key_A) << 3 << "view";
    QTest::newRow("releasing 2") << "btnAverage" << false << int(Qt::Key_2) << 3 << "view";
    QTest::newRow("releasing 5") << "btnAverage" << false << int(Qt::Key_5) << 3 << "btnAverage";
    QTest::newRow("releasing 2 in start x") << "spinBoxStartX" << false << int(Qt::Key_2) << 3 << "spinBoxStartX";
    QTest::newRow("releasing 2 in start y") << "spinBoxStartY" << false << int(Qt::Key_2) << 3 << "spinBoxStartY";
    QTest::newRow("releasing 2 in board width") << "spinBox_Width" << false << int(Qt::Key_2) << 3
                                                << "spinBox_Width";
}

void tst_GapPage::keys()
{
    QFETCH(QString, focusBefore);
    QFETCH(bool, press);
    QFETCH(int, key);
    QFETCH(int, channel);
    QFETCH(QString, focusAfter);
    page()->show();
    QApplication::setActiveWindow(page());
    QVERIFY(QTest::qWaitForWindowActive(page()));
    // The average wheel takes the focus once seams are selected.
    ui()->averageFrame->setEnabled(true);
    QWidget *before = focusBefore.isEmpty() ? page() : page()->findChild<QWidget *>(focusBefore);
    QVERIFY(before);
    before->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), before);

    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier);
    if (press)
        page()->keyPressEvent(&event);
    else
        page()->keyReleaseEvent(&event);

    QCOMPARE(page()->m_pGapDataHelper->m_nChannelMode, channel);
    QWidget *expected = focusAfter == QLatin1String("view")
                            ? page()->m_pGraphicsWnd->getGraphicsFrame()->view()
                            : page()->findChild<QWidget *>(focusAfter);
    QTRY_COMPARE(QApplication::focusWidget(), expected);
}

void tst_GapPage::wheel_data()
{
    QTest::addColumn<QString>("over");  // where a real turn comes in; empty: sent to the page itself
    QTest::addColumn<int>("start");  // the seam's average before the turn
    QTest::addColumn<bool>("focusMode");
    QTest::addColumn<int>("focusKind");
    QTest::addColumn<bool>("frameEnabled");
    QTest::addColumn<int>("average");
    QTest::addColumn<int>("upperLeft");
    QTest::addColumn<int>("bottomRight");
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<int>("averageSignals");
    const QList<int> notch{120};
    // A step up of the standard stride is 2.
    QTest::newRow("average") << QString() << 128 << true << 2 << true << 130 << 128 << 128 << notch << 1;
    QTest::newRow("upper-left") << QString() << 128 << true << 1 << true << 128 << 130 << 128 << notch << 0;
    QTest::newRow("bottom-right") << QString() << 128 << true << 3 << true << 128 << 128 << 130 << notch << 0;
    QTest::newRow("frame disabled") << QString() << 128 << true << 2 << false << 128 << 128 << 128 << notch << 0;
    QTest::newRow("not in focus mode") << QString() << 128 << false << 2 << true << 128 << 128 << 128 << notch << 0;
    // A touchpad sends a notch in parts: one step all the same.
    QTest::newRow("average, a notch in eight parts") << QString() << 128 << true << 2 << true << 130 << 128 << 128
                                                     << QList<int>{15, 15, 15, 15, 15, 15, 15, 15} << 1;
    // A turn over a wheel button steps that button once, whatever the lock; the parents it travels
    // up through add nothing, neither the steps nor the parts of a notch.
    QTest::newRow("over the average wheel") << "btnAverage" << 128 << false << 2 << true << 130 << 128 << 128 << notch
                                            << 1;
    QTest::newRow("over the average wheel, locked") << "btnAverage" << 128 << true << 1 << true << 130 << 128 << 128
                                                    << notch << 1;
    QTest::newRow("over the average wheel, locked, two notches")
        << "btnAverage" << 128 << true << 2 << true << 132 << 128 << 128 << QList<int>{120, 120} << 2;
    QTest::newRow("over the average wheel, locked, in parts")
        << "btnAverage" << 128 << true << 2 << true << 130 << 128 << 128 << QList<int>{60, 60} << 1;
    // At a limit the value stays: the button's own signal, and nothing more.
    QTest::newRow("over the average wheel, locked, at the top")
        << "btnAverage" << 255 << true << 2 << true << 255 << 128 << 128 << notch << 1;
    // Locked, a turn over the canvas steps the active wheel.
    QTest::newRow("over the canvas, locked") << "view" << 128 << true << 2 << true << 130 << 128 << 128 << notch << 1;
    // Locked, a turn over the brightness slider is the slider's, also at its top where it cannot use
    // it: no seam value moves.
    QTest::newRow("over the brightness slider, locked")
        << "hSliderBrightness_gap" << 128 << true << 2 << true << 128 << 128 << 128 << notch << 0;
    QTest::newRow("over the brightness slider at its top, locked")
        << "hSliderBrightness_gap@top" << 128 << true << 2 << true << 128 << 128 << 128 << notch << 0;
    // Locked, on a page lower than its settings panel, a notch down over the panel beside its
    // controls scrolls the panel while it can; at its end it is left over, and steps no seam either.
    QTest::newRow("over the settings panel below its end, locked")
        << "label_Plus@belowEnd" << 128 << true << 2 << true << 128 << 128 << 128 << QList<int>{-120} << 0;
    QTest::newRow("over the settings panel at its end, locked")
        << "label_Plus@end" << 128 << true << 2 << true << 128 << 128 << 128 << QList<int>{-120} << 0;
}

void tst_GapPage::wheel()
{
    QFETCH(QString, over);
    QFETCH(int, start);
    QFETCH(bool, focusMode);
    QFETCH(int, focusKind);
    QFETCH(bool, frameEnabled);
    QFETCH(int, average);
    QFETCH(int, upperLeft);
    QFETCH(int, bottomRight);
    QFETCH(QList<int>, deltas);
    QFETCH(int, averageSignals);
    mcgap_newForm *ui = this->ui();
    layOutCanvas();
    CusGraphicsLineItem *line = seam(QLineF(0, 0, 0, 32));
    QVERIFY(line);
    line->setData(5, start);
    select({line});
    QCOMPARE(ui->btnAverage->value(), start);
    const bool panelEnd = over.endsWith(QLatin1String("@end"));
    const bool panelBelowEnd = over.endsWith(QLatin1String("@belowEnd"));
    over.remove(QLatin1String("@end")).remove(QLatin1String("@belowEnd"));
    page()->resize(1200, panelEnd || panelBelowEnd ? 420 : 900);
    page()->show();
    QVERIFY(QTest::qWaitForWindowExposed(page()));
    QGraphicsView *view = page()->m_pGraphicsWnd->getGraphicsFrame()->view();
    if (focusMode) {
        // The lock as the user switches it: the middle and right buttons together on the canvas.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), Qt::RightButton,
                          Qt::RightButton | Qt::MiddleButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &press);
    }
    QCOMPARE(ui->frame_focusSign->isHidden(), !focusMode);
    page()->m_nFocusKind = focusKind;
    for (QFrame *frame : {ui->upperleftFrame, ui->averageFrame, ui->bottomrightFrame})
        frame->setEnabled(frameEnabled);
    const bool atTop = over.endsWith(QLatin1String("@top"));
    over.remove(QLatin1String("@top"));
    QWidget *target = over.isEmpty()                   ? nullptr
                      : over == QLatin1String("view") ? view->viewport()
                                                      : page()->findChild<QWidget *>(over);
    if (auto *slider = qobject_cast<QAbstractSlider *>(target))
        slider->setValue(atTop ? slider->maximum() : (slider->minimum() + slider->maximum()) / 2);
    if (target) {
        ui->scrollArea->ensureWidgetVisible(target);
        // The pointer comes in over it first, as the user's does.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(target, &enter);
    }
    if (panelEnd || panelBelowEnd) {
        QScrollBar *panel = ui->scrollArea->verticalScrollBar();
        QVERIFY(panel->maximum() > 40);
        panel->setValue(panelEnd ? panel->maximum() : panel->maximum() - 40);
    }
    QSignalSpy panelScrolls(ui->scrollArea->verticalScrollBar(), &QScrollBar::valueChanged);
    QSignalSpy averageChanges(ui->btnAverage, &WheelAnimationButton::signalValueChanged);
    for (int delta : deltas) {
        if (target) {
            // As the window system delivers it: into the window at the pointer, travelling up from
            // the widget under it until one takes it.
            const QPoint at = target->mapTo(page(), target->rect().center());
            QCOMPARE(page()->childAt(at), target);
            QWheelEvent event(QPointF(at), QPointF(page()->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QSpontaneKeyEvent::setSpontaneous(&event);
            QApplication::instance()->notify(page()->windowHandle(), &event);
        } else {
            QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(page(), &event);
        }
    }
    QCOMPARE(ui->btnAverage->value(), average);
    QCOMPARE(ui->btnUpperleft->value(), upperLeft);
    QCOMPARE(ui->btnBottomright->value(), bottomRight);
    QCOMPARE(line->data(5).toInt(), average);
    QCOMPARE(averageChanges.count(), averageSignals);
    if (panelEnd || panelBelowEnd)
        QCOMPARE(panelScrolls.count(), panelBelowEnd ? 1 : 0);
}

void tst_GapPage::eventFilter_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("eventType");
    QTest::addColumn<bool>("frameEnabled");
    QTest::addColumn<int>("focusKind");
    QTest::newRow("press on upper-left") << "btnUpperleft" << int(QEvent::MouseButtonPress) << true << 1;
    QTest::newRow("wheel on bottom-right") << "btnBottomright" << int(QEvent::Wheel) << true << 3;
    QTest::newRow("press on average") << "btnAverage" << int(QEvent::MouseButtonPress) << true << 2;
    QTest::newRow("frame disabled") << "btnBottomright" << int(QEvent::MouseButtonPress) << false << 1;
    QTest::newRow("other event") << "btnBottomright" << int(QEvent::KeyPress) << true << 1;
}

void tst_GapPage::eventFilter()
{
    QFETCH(QString, button);
    QFETCH(int, eventType);
    QFETCH(bool, frameEnabled);
    QFETCH(int, focusKind);
    mcgap_newForm *ui = this->ui();
    for (QFrame *frame : {ui->upperleftFrame, ui->averageFrame, ui->bottomrightFrame})
        frame->setEnabled(frameEnabled);
    page()->m_nFocusKind = 1;
    QEvent event{QEvent::Type(eventType)};
    // The filter only looks; the event always goes on.
    QVERIFY(!page()->eventFilter(page()->findChild<QObject *>(button), &event));
    QCOMPARE(page()->m_nFocusKind, focusKind);
}

// ---- small handlers ------------------------------------------------------------------------------

void tst_GapPage::sectionsFold()
{
    mcgap_newForm *ui = this->ui();
    const QList<QPair<QAbstractButton *, QList<QWidget *>>> sections{
        {ui->radioButton_DisplaySettings, {ui->frame1, ui->settingsFrame, ui->frame_ScreenPrint}},
        {ui->radioButton_CoefficientAdjustment, {ui->frame8, ui->operationFrame, ui->frame_CoefficientTips}},
        {ui->radioButton_ScreenPrint, {ui->frame_ScreenPrint}},
        {ui->radioButton_SendType, {ui->frame4}},
        {ui->radioButton_StartPos, {ui->frame6}},
    };
    for (const auto &section : sections) {
        const QList<QWidget *> &frames = section.second;
        // One of them shown is enough to fold them all; a second click shows them all again.
        for (QWidget *frame : frames)
            frame->hide();
        frames.last()->show();
        section.first->click();
        for (QWidget *frame : frames)
            QVERIFY2(frame->isHidden(), qPrintable(frame->objectName()));
        section.first->click();
        for (QWidget *frame : frames)
            QVERIFY2(!frame->isHidden(), qPrintable(frame->objectName()));
    }
}

void tst_GapPage::smallHandlers()
{
    mcgap_newForm *ui = this->ui();
    // The start position moves the pattern window, the simulation and the test images. The page is
    // not shown: it leaves the board-size strip to the page shown.
    const QSize strip = ResetPCBDlg::instance()->moduleSize();
    page()->slot_redrawGraphicsScene(kRows, kCols, kCabinetW, kCabinetH);
    QVERIFY(page()->m_bRedrawPending);
    QCOMPARE(page()->m_pScreenPrintDlg->GetScreenType()->rect, QRectF(ui->spinBoxStartX->value(),
                                                                      ui->spinBoxStartY->value(), 128, 64));
    QCOMPARE(ResetPCBDlg::instance()->moduleSize(), strip);
    ui->spinBoxStartX->setValue(300);
    ui->spinBoxStartY->setValue(-200);
    QCOMPARE(page()->m_rectScreen, QRect(300, -200, 128, 64));
    // Geometry, then background: the window there, the picture at its corner.
    QCOMPARE(BlinkDialog::instance()->windowRect(), QRect(300, -200, 128, 64));
    QCOMPARE(BlinkDialog::instance()->imageRect(), QRect(0, 0, 128, 64));
    QCOMPARE(TestScreenHelper::screenOffset(), QPoint(300, -200));
    QCOMPARE(page()->m_pScreenPrintDlg->GetScreenType()->rect, QRectF(300, -200, 128, 64));
    page()->slot_graphicsSceneModulesChanged(nullptr);
    QVERIFY(!page()->m_bRedrawPending);

    // Correction types, to the process and the simulation.
    const QList<QPair<QRadioButton *, int>> types{{ui->radioBtnSixPic, CorrectType_6P},
                                                  {ui->radioBtn10Pic, CorrectType_10P},
                                                  {ui->radioBtnLowGray, CorrectType_2P_LowGray},
                                                  {ui->radioBtnCH, CorrectType_CH},
                                                  {ui->radioBtnEightPic, CorrectType_8P}};
    for (const auto &type : types) {
        type.first->click();
        QCOMPARE(currentCorrectType(), type.second);
    }
    // Speeds: steps 4, 2 and 1 on all three wheels.
    const QList<QPair<QRadioButton *, WheelAnimationButton::EWheelStride>> speeds{
        {ui->radioButton_fast, WheelAnimationButton::StrideFast},
        {ui->radioButton_highprecision, WheelAnimationButton::StrideFine},
        {ui->radioButton_common, WheelAnimationButton::StrideStandard}};
    for (const auto &speed : speeds) {
        speed.first->click();
        for (WheelAnimationButton *button : {ui->btnAverage, ui->btnUpperleft, ui->btnBottomright})
            QCOMPARE(button->getArrangeMode(), speed.second);
    }
    // The wheel buttons switch the panel's scrolling off while the pointer is over them.
    emit ui->btnUpperleft->signalEnableWheel(false);
    QVERIFY(!ui->scrollArea->isWheelEnabled());
    emit ui->btnUpperleft->signalEnableWheel(true);
    QVERIFY(ui->scrollArea->isWheelEnabled());
    // H on the canvas is not wired; the slot toggles the marks.
    page()->slot_flagStateChange();
    QVERIFY(!ui->btn_SwitchOnMark->isChecked());
    // The manager's reset refreshes the test pattern's cabinets.
    QVERIFY(loadManagerWall());
    page()->slot_mangerResetDone();
    QCOMPARE(page()->m_pScreenPrintDlg->GetScreenType()->modules.size(), 4);
    CorrectManger::clearDocuments();
}

void tst_GapPage::troubleshootWindow()
{
    mcgap_newForm *ui = this->ui();
    CorrectGapTroubleshootWnd *window = page()->m_pTroubleshootWnd;
    ui->btnTroubleshoot->click();
    QCOMPARE(ui->stackedWidget->currentWidget(), static_cast<QWidget *>(window));
    emit window->sig_closeTroubleshoot();
    QCOMPARE(ui->stackedWidget->currentIndex(), 0);

    // Its correction switch drives the gap button, its gap switch does not; no device traffic.
    emit window->sig_switchOnCorrectByDialog(true);
    QVERIFY(ui->btn_SwitchOnGap->isChecked());
    QCOMPARE(ui->btn_SwitchOnGap->toolTip(), QStringLiteral("Disable gap"));
    emit window->sig_switchOnGapByDialog(false);
    QVERIFY(ui->btn_SwitchOnGap->isChecked());
    emit window->sig_switchOnCorrectByDialog(false);
    QCOMPARE(ui->btn_SwitchOnGap->toolTip(), QStringLiteral("Enable gap"));
    emit window->sig_switchOnByPassByDialog(true);
    QVERIFY(ui->btn_SwitchByPass->isChecked());
    QCOMPARE(ui->btn_SwitchByPass->toolTip(), QStringLiteral("Disable ByPass"));
    emit window->sig_switchOnByPassByDialog(false);
    QCOMPARE(ui->btn_SwitchByPass->toolTip(), QStringLiteral("Enable ByPass"));
    QVERIFY(SimWall::instance().callLog().entries().isEmpty());

    // An inactive page passes its request for the connection page on and stays as it was.
    QSignalSpy request(page(), &mcgap_new::sig_questSwitchConnectionPage);
    emit window->sig_questSwitchConnectionPage();
    QCOMPARE(request.count(), 1);
    QVERIFY(!page()->m_programStopTimer.isActive());
    // An active page that may be left ("Leave" to its question) stops the pattern and starts the
    // program's stop timer.
    page()->m_bPageActive = true;
    page()->document()->markUncured(true, CardMark::NoKind);
    {
        MessageAnswers leave({0});
        emit window->sig_questSwitchConnectionPage();
    }
    QCOMPARE(request.count(), 2);
    QVERIFY(!page()->m_bPageActive);
    QVERIFY(!page()->document()->holdsUncured());
    QVERIFY(page()->m_programStopTimer.isActive());
    QCOMPARE(page()->m_programStopTimer.interval(), mcgap_new::kProgramStopMs);
    QVERIFY(!page()->m_pGapDataHelper->registerImage().at(0));
    // The operating instructions' request asks the same: staying keeps the page active with its
    // seams still to cure.
    page()->openInstructions();
    auto *instructions = page()->findChild<OperatingInstructionsDlg *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(instructions);
    page()->m_bPageActive = true;
    page()->document()->markUncured(true, CardMark::NoKind);
    {
        MessageAnswers stay({255});
        emit instructions->sig_questSwitchConnectionPage();
        const QString question = QStringLiteral("Gap data is not solidified, are you sure you want to leave?");
        QCOMPARE(stay.texts, QStringList{question});
    }
    QVERIFY(page()->m_bPageActive);
    QVERIFY(page()->blockDisConnectItem());
    QCOMPARE(request.count(), 2);
    delete instructions;
}

void tst_GapPage::boardSizeFrom9K_data()
{
    QTest::addColumn<uint>("address");
    QTest::addColumn<ushort>("length");
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("cabinet");  // the page's cabinet size; empty while no wiring was read
    // The image holds 0x0140 (320, little-endian) at address 2 and 0x00A0 (160) at address 4.
    QTest::newRow("width") << 2u << ushort(2) << false << 320 << 0 << QSize();
    QTest::newRow("height") << 4u << ushort(4) << false << 0 << 160 << QSize();
    // Four bytes from the width on hold the height too, as the calibration page reads them.
    QTest::newRow("width and height") << 2u << ushort(4) << false << 320 << 160 << QSize();
    QTest::newRow("other address") << 3u << ushort(2) << false << 0 << 0 << QSize();
    QTest::newRow("while active") << 2u << ushort(2) << true << 0 << 0 << QSize();
    QTest::newRow("answer too short") << 2u << ushort(1) << false << 0 << 0 << QSize();
    // The sides a board size chosen by hand may have: those the cabinet splits into.
    QTest::newRow("sides the cabinet splits into") << 2u << ushort(4) << false << 320 << 160 << QSize(640, 320);
    QTest::newRow("a width the cabinet does not split into") << 2u << ushort(4) << false << 0 << 0 << QSize(480, 320);
    QTest::newRow("a height above the cabinet's") << 4u << ushort(2) << false << 0 << 0 << QSize(640, 128);
}

void tst_GapPage::boardSizeFrom9K()
{
    QFETCH(uint, address);
    QFETCH(ushort, length);
    QFETCH(bool, active);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QSize, cabinet);
    DataManager9K *parameters = DataManager9K::instance();
    const QSignalBlocker quiet(parameters);
    QVERIFY(parameters->set9kPara(QByteArray::fromHex("40 01 a0 00"), 2, 4));
    page()->m_nModuleWidth = qMax(cabinet.width(), 0);
    page()->m_nModuleHeight = qMax(cabinet.height(), 0);
    page()->m_bPageActive = active;
    page()->slot_9KParaChanged(address, length);
    QCOMPARE(int(page()->m_pcbSize.width), width);
    QCOMPARE(int(page()->m_pcbSize.height), height);
    QCOMPARE(page()->m_bPcbSizeFrom9K, width || height);
}

// ---- seam values --------------------------------------------------------------------------------

void tst_GapPage::markerTexts_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("lowest") << 1 << "0.008";
    QTest::newRow("half") << 64 << "0.500";
    QTest::newRow("below neutral") << 127 << "0.992";
    QTest::newRow("neutral") << 128 << "1.000";
    QTest::newRow("above") << 200 << "1.567";
    QTest::newRow("highest") << 255 << "2.000";
}

void tst_GapPage::markerTexts()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(mcgap_new::rateText(value), text);
}

void tst_GapPage::setLineValueNeedsAShownMarker()
{
    layOutCanvas();
    CusGraphicsLineItem *line = canvas()->lineItems().first();
    // Held across the calls as a label: it shows the shared text of its value.
    auto *average = qobject_cast<SeamLabel *>(line->userObject(mcgap_new::Average));
    QVERIFY(average);
    QVERIFY(!average->isVisible());
    page()->setLineValue(line, mcgap_new::Average, 64, false);
    QCOMPARE(line->data(5).toInt(), 128);
    page()->setLineValue(line, mcgap_new::Average, 64, true);
    QCOMPARE(line->data(5).toInt(), 64);
    QCOMPARE(average->toPlainText(), QStringLiteral("0.500"));
    average->show();
    page()->setLineValue(line, mcgap_new::Average, 200, false);
    QCOMPARE(line->data(5).toInt(), 200);
    QCOMPARE(average->toPlainText(), QStringLiteral("1.567"));
    // A kind without a marker changes nothing.
    page()->setLineValue(line, 7, 1, true);
    QVERIFY(!line->data(10).isValid());
}

void tst_GapPage::stepMarkersLookAsSetOnes_data()
{
    QTest::addColumn<bool>("ends");
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<QList<int>>("values");
    QTest::newRow("every seam, two average steps") << false << QList<int>{mcgap_new::Average, mcgap_new::Average}
                                                    << QList<int>{64, 200};
    QTest::newRow("a lone seam's ends") << true << QList<int>{mcgap_new::UpperLeft, mcgap_new::BottomRight}
                                        << QList<int>{10, 250};
}

// A step's markers show their seams' values exactly as markers given them one by one do.
void tst_GapPage::stepMarkersLookAsSetOnes()
{
    QFETCH(bool, ends);
    QFETCH(QList<int>, kinds);
    QFETCH(QList<int>, values);
    layOutCanvas();
    if (ends) {
        ui()->btnSwitchExtremity->setChecked(true);
        select({seam(QLineF(0, 0, 0, 32))});
        page()->slot_selectedGraphicsLineItemsChaneged();
    } else {
        canvas()->setAllFocusTypeItemsSelected(true);
    }
    const QRectF area = canvas()->itemsBoundingRect();
    // And as a view shows it, with the program's style.
    QGraphicsView view(canvas());
    view.resize(400, 300);
    view.fitInView(area);
    const QImage before = drawn(canvas(), area);
    const QImage viewBefore = view.viewport()->grab().toImage();
    for (int i = 0; i < kinds.size(); ++i)
        page()->applyGapValue(kinds.at(i), values.at(i));
    const QImage afterStep = drawn(canvas(), area);
    const QImage viewAfterStep = view.viewport()->grab().toImage();
    QVERIFY(afterStep != before);
    QVERIFY(viewAfterStep != viewBefore);

    // The markers of the kinds stepped, given their seams' values one by one.
    const QSet<int> stepped(kinds.cbegin(), kinds.cend());
    int shown = 0;
    for (CusGraphicsLineItem *line : canvas()->lineItems()) {
        for (int kind : stepped) {
            const int value = line->data(kind + 3).toInt();
            page()->setLineValue(line, kind, value, false);
            auto *marker = qobject_cast<QGraphicsTextItem *>(line->userObject(kind));
            if (!marker->isVisible())
                continue;
            ++shown;
            QCOMPARE(marker->toPlainText(), mcgap_new::rateText(value));
        }
    }
    QCOMPARE(shown, ends ? 2 : canvas()->lineItems().size());
    QCOMPARE(drawn(canvas(), area), afterStep);
    QCOMPARE(view.viewport()->grab().toImage(), viewAfterStep);
}

void tst_GapPage::selectionFillsTheWheels()
{
    mcgap_newForm *ui = this->ui();
    layOutCanvas();
    // The left edge of the first cabinet: an outer seam of one line.
    CusGraphicsLineItem *outer = seam(QLineF(0, 0, 0, 32));
    CusGraphicsLineItem *shared = seam(QLineF(63, 0, 63, 32));
    QVERIFY(outer && shared);
    outer->setData(4, 10);
    outer->setData(5, 20);
    outer->setData(6, 30);
    select({outer});
    QCOMPARE(ui->btnUpperleft->value(), 10);
    QCOMPARE(ui->btnAverage->value(), 20);
    QCOMPARE(ui->btnBottomright->value(), 30);
    QVERIFY(ui->averageFrame->isEnabled());
    QVERIFY(ui->upperleftFrame->isEnabled());
    QVERIFY(page()->m_bSeamSelected);
    QCOMPARE(page()->m_selectedGapLines.size(), 1);
    QCOMPARE(page()->m_selectedGapLines.first().line, QLineF(0, 0, 0, 32));
    QVERIFY(page()->m_selectedGapLines.first().value.isEmpty());
    // A shared seam brings its twin: two lines, the ends still adjustable.
    select({shared});
    QCOMPARE(canvas()->selectedLineItems().size(), 3);
    QVERIFY(!ui->upperleftFrame->isEnabled());
    QCOMPARE(ui->btnAverage->value(), 128);
    QCOMPARE(outer->data(5).toInt(), 20);  // resetting the wheels changes no line
    canvas()->setAllFocusTypeItemsSelected(false);
    select({shared});
    QCOMPARE(canvas()->selectedLineItems().size(), 2);
    QVERIFY(ui->upperleftFrame->isEnabled());
    QVERIFY(ui->bottomrightFrame->isEnabled());

    // End markers: of the two lines of the shared seam, one shows its upper-left end, the other its
    // bottom-right end, only with the end values switched on.
    const QList<CusGraphicsLineItem *> twins = canvas()->selectedLineItems();
    ui->btnSwitchExtremity->setChecked(false);
    page()->slot_selectedGraphicsLineItemsChaneged();
    for (CusGraphicsLineItem *line : twins) {
        QVERIFY(!line->userObject(1)->isVisible());
        QVERIFY(!line->userObject(3)->isVisible());
    }
    ui->btnSwitchExtremity->setChecked(true);
    page()->slot_selectedGraphicsLineItemsChaneged();
    for (CusGraphicsLineItem *line : twins) {
        const bool side = line->data(1).toBool();
        QCOMPARE(line->userObject(1)->isVisible(), side);
        QCOMPARE(line->userObject(3)->isVisible(), !side);
    }

    // While a rubber band is drawn nothing reaches the pattern window.
    const QList<GapLineRecord> before = page()->m_selectedGapLines;
    canvas()->setRubberBandFrameSelecting(true);
    canvas()->setAllFocusTypeItemsSelected(false);
    QCOMPARE(page()->m_selectedGapLines.size(), before.size());
    canvas()->setRubberBandFrameSelecting(false);
    page()->slot_selectedGraphicsLineItemsChaneged();
    QVERIFY(page()->m_selectedGapLines.isEmpty());
    QVERIFY(!page()->m_bSeamSelected);

    // The wall goes (its card went, or the wiring is read again): no seam is left selected, and
    // nothing still counts as one.
    select({seam(QLineF(0, 0, 0, 32))});
    QVERIFY(page()->m_bSeamSelected);
    page()->m_pGraphicsWnd->resetGraphicsWnd();
    QVERIFY(canvas()->lineItems().isEmpty());
    QVERIFY(!page()->m_bSeamSelected);
    QVERIFY(!ui->averageFrame->isEnabled());
    QVERIFY(page()->m_selectedGapLines.isEmpty());
}

// Rows or columns (F4, F5) that leave one seam of a selection: the page enables its end wheels,
// and the values dialled there reach that seam.
void tst_GapPage::narrowedToALoneSeamTakesEndValues()
{
    mcgap_newForm *ui = this->ui();
    layOutCanvas();
    ui->btnSwitchExtremity->setChecked(true);
    CusGraphicsLineItem *outer = seam(QLineF(0, 0, 0, 32));
    CusGraphicsLineItem *shared = seam(QLineF(0, 31, 64, 31));
    QVERIFY(outer && shared);
    select({shared, outer});
    QCOMPARE(canvas()->selectedLineItems().size(), 3);
    canvas()->operationMenuBar()->SelectModeBtnClicked(2); // columns: the horizontal seam leaves
    QCOMPARE(canvas()->selectedLineItems(), QList<CusGraphicsLineItem *>{outer});
    QVERIFY(ui->upperleftFrame->isEnabled());
    page()->applyGapValue(mcgap_new::UpperLeft, 10);
    page()->applyGapValue(mcgap_new::BottomRight, 20);
    QCOMPARE(outer->data(4).toInt(), 10);
    QCOMPARE(outer->data(6).toInt(), 20);
}

void tst_GapPage::focusSwitchCycles()
{
    mcgap_newForm *ui = this->ui();
    page()->show();
    QApplication::setActiveWindow(page());
    QVERIFY(QTest::qWaitForWindowActive(page()));
    CusGraphicsFrame *frame = page()->m_pGraphicsWnd->getGraphicsFrame();
    // One seam selected: all three wheels can take the focus.
    for (QFrame *wheelFrame : {ui->upperleftFrame, ui->averageFrame, ui->bottomrightFrame})
        wheelFrame->setEnabled(true);
    // Without the end values the average keeps the focus.
    page()->m_nFocusKind = mcgap_new::BottomRight;
    emit frame->sig_requestFocusSwitch();
    QCOMPARE(page()->m_nFocusKind, int(mcgap_new::Average));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ui->btnAverage));
    // With them: average, upper-left, bottom-right, average.
    ui->btnSwitchExtremity->setChecked(true);
    ui->upperleftFrame->show();
    ui->bottomrightFrame->show();
    for (WheelAnimationButton *next : {ui->btnUpperleft, ui->btnBottomright, ui->btnAverage}) {
        emit frame->sig_requestFocusSwitch();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(next));
    }
    QCOMPARE(page()->m_nFocusKind, int(mcgap_new::Average));
    ui->btnSwitchExtremity->setEnabled(false);
    emit frame->sig_requestFocusSwitch();
    QCOMPARE(page()->m_nFocusKind, int(mcgap_new::Average));
    // The end values turned off while an end wheel has the focus: the average takes it back, and a
    // locked turn never steps the hidden wheel.
    ui->btnSwitchExtremity->setEnabled(true);
    emit frame->sig_requestFocusSwitch();
    emit frame->sig_requestFocusSwitch();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ui->btnBottomright));
    ui->btnSwitchExtremity->click();
    QVERIFY(!ui->btnSwitchExtremity->isChecked());
    QCOMPARE(page()->m_nFocusKind, int(mcgap_new::Average));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ui->btnAverage));
}

void tst_GapPage::gapModeSendsValues()
{
    mcgap_newForm *ui = this->ui();
    layOutCanvas();
    GapDataHelper *helper = page()->m_pGapDataHelper;
    QTRY_VERIFY(!helper->imageReady());
    CusGraphicsLineItem *line = seam(QLineF(0, 0, 0, 32));
    select({line});
    const QVector<QRect> pieces{QRect(0, 0, 1, 1), QRect(0, 1, 1, 30), QRect(0, 31, 1, 1)};

    // Green at 64, the average only: all three pixels carry it.
    helper->m_nChannelMode = 1;
    ui->btnAverage->SetCurrentValue(66);
    QVERIFY(ui->btnAverage->updateRollControl(-120));
    QCOMPARE(line->data(5).toInt(), 64);
    QCOMPARE(qobject_cast<QGraphicsTextItem *>(line->userObject(2))->toPlainText(), QStringLiteral("0.500"));
    const QByteArray green("\x00\x40\x00", 3);
    QCOMPARE(pushedAt(pieces).values, QVector<QByteArray>(3, green));
    QVERIFY(page()->document()->holdsUncured());
    QVERIFY(page()->m_bGapModified);
    QCOMPARE(gapRegisters(), allCards(0x02));
    QCOMPARE(helper->gapLines().first().value, triple(64));

    // With the end values on, the record carries upper-left, average and bottom-right.
    QTRY_VERIFY(!helper->imageReady());
    ui->btnSwitchExtremity->setChecked(true);
    page()->slot_selectedGraphicsLineItemsChaneged();
    helper->m_nChannelMode = 3;
    page()->applyGapValue(mcgap_new::UpperLeft, 10);
    QCOMPARE(line->data(4).toInt(), 10);
    QCOMPARE(helper->gapLines().first().value, QByteArray("\x0a\x40\x80", 3));
    QCOMPARE(pushedAt(pieces).values, (QVector<QByteArray>{triple(10), triple(64), triple(128)}));

    // Three steps in one pass: the first starts the window's pass, the others wait for its end;
    // then the last one's values reach the window, as the canvas shows them.
    QTRY_VERIFY(!helper->imageReady());
    ui->btnSwitchExtremity->setChecked(false);
    for (int value : {127, 126, 125}) {
        page()->applyGapValue(mcgap_new::Average, value);
        QVERIFY(helper->imageReady());
    }
    QCOMPARE(line->data(5).toInt(), 125);
    QTRY_COMPARE(pushedAt(pieces).values, QVector<QByteArray>(3, triple(125)));
}

void tst_GapPage::stepsOfAPassThenAnotherAction_data()
{
    QTest::addColumn<QString>("then");
    QTest::newRow("another seam clicked") << "click";
    QTest::newRow("an export") << "export";
    QTest::newRow("another colour key") << "key";
}

// Steps made while the window composes wait for the end of its pass; another seam clicked, or an
// export, before that end does not lose the last one.
void tst_GapPage::stepsOfAPassThenAnotherAction()
{
    QFETCH(QString, then);
    layOutCanvas();
    page()->m_pGapData->sendRectGeometry(QRect(0, 0, kCols * kCabinetW, kRows * kCabinetH));
    GapDataHelper *helper = page()->m_pGapDataHelper;
    QTRY_VERIFY(!helper->imageReady());
    select({seam(QLineF(0, 0, 0, 32))});
    const QVector<QRect> pieces{QRect(0, 0, 1, 1), QRect(0, 1, 1, 30), QRect(0, 31, 1, 1)};
    if (then == QLatin1String("key")) {
        // Steps in red; green chosen before the pass ends is for the next steps, not these.
        QTest::keyClick(page(), Qt::Key_1);
        for (int value : {127, 126})
            page()->applyGapValue(mcgap_new::Average, value);
        QVERIFY(helper->imageReady());
        QTest::keyClick(page(), Qt::Key_2);
        QTRY_VERIFY(!helper->imageReady());
        QCOMPARE(pushedAt(pieces).values, QVector<QByteArray>(3, QByteArray("\x7e\x00\x00", 3)));
        return;
    }
    for (int value : {127, 126})
        page()->applyGapValue(mcgap_new::Average, value);
    QVERIFY(helper->imageReady());
    if (then == QLatin1String("export")) {
        // The wall the canvas was laid out for is the page's, as its wiring would give it: with none
        // the export is refused.
        page()->m_nRow = kRows;
        page()->m_nCol = kCols;
        page()->m_nModuleWidth = kCabinetW;
        page()->m_nModuleHeight = kCabinetH;
        const QString path = m_dir.filePath(QStringLiteral("pass.png"));
        CorrectDataHelper::setFileDialog([path](bool, const QString &, const QString &, const QString &filters) {
            return CorrectDataHelper::FileChoice{path, filters};
        });
        const int result = page()->exportData();
        CorrectDataHelper::setFileDialog({});
        QCOMPARE(result, 1);
        QCOMPARE(QColor(QImage(path).pixel(0, 15)), QColor(126, 126, 126));
        return;
    }
    canvas()->setAllFocusTypeItemsSelected(false);
    select({seam(QLineF(63, 0, 63, 32))});
    QTRY_COMPARE(pushedAt(pieces).values, QVector<QByteArray>(3, triple(126)));
}

void tst_GapPage::gapModeWithoutSelection()
{
    layOutCanvas();
    SimWall::instance().callLog().clear();
    page()->applyGapValue(mcgap_new::Average, 20);
    QVERIFY(!page()->m_bGapModified);
    QVERIFY(!page()->document()->holdsUncured());
    QVERIFY(page()->m_pGapDataHelper->gapLines().isEmpty());
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteRCFPGARegister), 0);
    for (CusGraphicsLineItem *line : canvas()->lineItems())
        QCOMPARE(line->data(5).toInt(), 128);
}

void tst_GapPage::correctionModeWritesGapBlocks()
{
    QVERIFY(loadManagerWall());
    CorrectDataHelperManger *manager = page()->document();
    page()->m_bGapSupport = false;
    layOutCanvas();
    // The right edge of cabinet 1 (top left) and the top edge of cabinet 4 (bottom right).
    CusGraphicsLineItem *right = seam(QLineF(63, 0, 63, 32));
    CusGraphicsLineItem *top = seam(QLineF(64, 32, 128, 32));
    select({right, top});
    page()->applyGapValue(mcgap_new::Average, 100);
    QVERIFY(page()->m_bGapModified);
    QVERIFY(!page()->document()->holdsUncured());
    QVERIFY(manager->seamChanged());
    const CorrectManger::SeamLine first = manager->seamMapA().value(1).lines.value(QRectF(63, 0, 1, 32));
    QVERIFY(first.selected);
    QCOMPARE(first.value, triple(100));
    const CorrectManger::SeamLine fourth = manager->seamMapA().value(4).lines.value(QRectF(64, 32, 64, 1));
    QVERIFY(fourth.selected);
    QCOMPARE(fourth.value, triple(100));
    QVERIFY(!manager->seamMapA().value(2).lines.value(QRectF(64, 0, 1, 32)).selected);
    // The blocks the selected seams lie in are the ones to send: 1 and 4, and 2 for the other
    // line of each of the two shared seams.
    QCOMPARE(manager->sendList().size(), 3);

    // A switch to LED boards clears the cabinets' map; values then go to the boards' map.
    page()->m_pGraphicsWnd->addModule(4, 4, 32, 16, true);
    page()->m_pGraphicsWnd->switchModuleDisplayType(GraphicsWnd::PcbDisplay);
    QVERIFY(!manager->seamMapA().value(1).lines.value(QRectF(63, 0, 1, 32)).selected);
    CusGraphicsLineItem *board = seam(QLineF(31, 0, 31, 16));
    QVERIFY(board);
    select({board});
    page()->applyGapValue(mcgap_new::Average, 90);
    QCOMPARE(manager->seamMapB().value(1).lines.value(QRectF(31, 0, 1, 16)).value, triple(90));
    page()->commitGapBlocksB();
    QVERIFY(!manager->seamChanged());
    // In gap mode a switch clears nothing.
    page()->m_bGapSupport = true;
    page()->m_pGraphicsWnd->switchModuleDisplayType(GraphicsWnd::CabinetDisplay);
    QVERIFY(manager->seamMapB().value(1).lines.value(QRectF(31, 0, 1, 16)).selected);

    // Key 2 (green), a seam at 64, committed: as in the preview only the green row of the seam's
    // pixels changes; the red and blue rows keep what they were.
    page()->m_bGapSupport = false;
    page()->m_nRow = kRows;
    page()->m_nCol = kCols;
    page()->m_nModuleWidth = kCabinetW;
    page()->m_nModuleHeight = kCabinetH;
    // The seam values folded in go with the default data: the import's question lets them go.
    const auto importDefaults = [this] {
        MessageAnswers letGo({0});
        return page()->importDefaultCorrectData();
    };
    QVERIFY(importDefaults());
    CorrectDataHelper *cabinet = manager->blocks().first().helper;
    const QByteArray before = cabinet->workingData();
    QVERIFY(!before.isEmpty());
    canvas()->setAllFocusTypeItemsSelected(false);
    select({seam(QLineF(0, 0, 0, 32))});
    page()->m_pGapDataHelper->m_nChannelMode = 1;
    page()->applyGapValue(mcgap_new::Average, 64);
    page()->commitGapBlocksA();
    const QByteArray after = cabinet->workingData();
    QCOMPARE(after.size(), before.size());
    QList<int> changedEntries;
    for (int offset = 0; offset < after.size(); ++offset) {
        const int entry = (offset % 22 - 4) / 2;
        if (after.at(offset) != before.at(offset) && !changedEntries.contains(entry))
            changedEntries << entry;
    }
    std::sort(changedEntries.begin(), changedEntries.end());
    QVERIFY(!changedEntries.isEmpty());
    for (int entry : qAsConst(changedEntries))
        QVERIFY2(entry >= 3 && entry <= 5, qPrintable(QStringLiteral("entry %1 changed").arg(entry)));

    // The end values shown, the middle of the left seam at 100, its ends left at 128: the middle's
    // pixels take 100 / 128 of their data, its end pixels keep theirs.
    QVERIFY(importDefaults());
    const QByteArray plain = cabinet->workingData();
    const auto pixel = [cabinet](int x, int y) {
        QMap<QRectF, QByteArray> out;
        cabinet->readRectData({QRectF(x, y, 1, 1)}, out);
        return out.value(QRectF(x, y, 1, 1));
    };
    // Every entry of the record at (x, y) is the one of `from` times code / 128.
    const auto scaledBy = [&pixel](int x, int y, const QByteArray &from, int code) {
        const QByteArray now = pixel(x, y);
        if (now.size() != pixelrecords::kRecordSize)
            return QStringLiteral("%1,%2 holds %3 bytes").arg(x).arg(y).arg(now.size());
        for (int entry = 0; entry < pixelrecords::kEntries; ++entry) {
            const int before = pixelrecords::entry(from.constData(), entry);
            const int after = pixelrecords::entry(now.constData(), entry);
            if (after != qRound(before * code / 128.0))
                return QStringLiteral("%1,%2 entry %3: %4 from %5").arg(x).arg(y).arg(entry).arg(after).arg(before);
        }
        return QString();
    };
    const QByteArray end = pixel(0, 0);
    const QByteArray middle = pixel(0, 10);
    ui()->btnSwitchExtremity->setChecked(true);
    page()->m_pGapDataHelper->m_nChannelMode = 3;
    page()->applyGapValue(mcgap_new::Average, 100);
    page()->commitGapBlocksA();
    QVERIFY(cabinet->workingData() != plain);
    QCOMPARE(pixel(0, 0), end);
    QCOMPARE(scaledBy(0, 10, middle, 100), QString());

    // The top seam put back while the left seam, which shares its upper-left pixel, keeps an
    // upper-left value of 110: that pixel takes 110 / 128 of its data, the top seam's run its own.
    const QByteArray topRun = pixel(10, 0);
    canvas()->setAllFocusTypeItemsSelected(false);
    select({seam(QLineF(0, 0, 64, 0))});
    page()->applyGapValue(mcgap_new::Average, 90);
    canvas()->setAllFocusTypeItemsSelected(false);
    select({seam(QLineF(0, 0, 0, 32))});
    page()->applyGapValue(mcgap_new::UpperLeft, 110);
    manager->putBackGapLines({QRect(0, 0, 64, 1)}, false);
    page()->commitGapBlocksA();
    QCOMPARE(pixel(10, 0), topRun);
    QCOMPARE(scaledBy(0, 0, end, 110), QString());
    manager->clearHelpers();
}

void tst_GapPage::correctionModeSimulation()
{
    SimulateCoeffImage expected;
    QVERIFY(startCorrectionPreview(expected));
    SimulateCoeffImage *simulation = page()->m_SimulateCoeffImage;

    // Two outer seams of the first cabinet, green at 64.
    CusGraphicsLineItem *left = seam(QLineF(0, 0, 0, 32));
    CusGraphicsLineItem *other = seam(QLineF(0, 0, 64, 0));
    select({left, other});
    // Make the second line lie on the first one's rectangle, its marker hidden so it keeps 200.
    other->setData(5, 200);
    other->setRelativeLineF(left->relativeLineF());
    other->userObject(2)->hide();
    page()->m_pGapDataHelper->m_nChannelMode = 1;
    page()->applyGapValue(mcgap_new::Average, 64);
    QCOMPARE(left->data(5).toInt(), 64);
    QCOMPARE(other->data(5).toInt(), 200);
    // The later record on the same rectangle wins: 200 gives the data's rate, 1 + 72 / 127, on the
    // green row.
    const double rate = 1.0 + (200 - 128) / 127.0;
    QCOMPARE(expected.applyColorRate(QRectF(0, 0, 1, 32), 1, 1, 1, rate, rate, rate, 1, 1, 1), 0);
    QCOMPARE(simulation->image(), expected.image());
    QVERIFY(simulation->image() != SimulateCoeffImage().image());

    // Without the duplicate: the green row at 0.5 on its rectangle, the other channels as they were.
    canvas()->setAllFocusTypeItemsSelected(false);
    select({left});
    page()->applyGapValue(mcgap_new::Average, 64);
    QCOMPARE(expected.applyColorRate(QRectF(0, 0, 1, 32), 1, 1, 1, 0.5, 0.5, 0.5, 1, 1, 1), 0);
    QCOMPARE(simulation->image(), expected.image());

    // A simulation that is not set up fails the step, which is only logged; the seam keeps its value.
    simulation->resetInitState();
    page()->applyGapValue(mcgap_new::Average, 30);
    QCOMPARE(left->data(5).toInt(), 30);
}

// A seam put back by a reset shows its data again in the preview; the pixel it shares with a seam
// that keeps its value keeps that seam's rate.
void tst_GapPage::correctionResetKeepsSharedPixel()
{
    SimulateCoeffImage expected;
    QVERIFY(startCorrectionPreview(expected));
    SimulateCoeffImage *simulation = page()->m_SimulateCoeffImage;
    CusGraphicsLineItem *left = seam(QLineF(0, 0, 0, 32));
    CusGraphicsLineItem *top = seam(QLineF(0, 0, 64, 0));
    page()->m_pGapDataHelper->m_nChannelMode = 1;
    select({top});
    page()->applyGapValue(mcgap_new::Average, 90);
    canvas()->setAllFocusTypeItemsSelected(false);
    select({left});
    page()->applyGapValue(mcgap_new::Average, 64);
    canvas()->setAllFocusTypeItemsSelected(false);
    select({top});
    page()->slot_ResetParam(false);
    QCOMPARE(expected.applyColorRate(QRectF(0, 0, 1, 32), 1, 1, 1, 0.5, 0.5, 0.5, 1, 1, 1), 0);
    QCOMPARE(simulation->image(), expected.image());
    CorrectManger::clearDocuments();
}

// The calibration page's import replaces the data the gap page's seams are in: the export is
// offered first, as the gap page's own import offers it (a step not folded in yet is folded in).
// "Discard": the canvas and the seam maps start neutral on the new data, and the next Send folds none
// of the old values in; so after a file added to one cabinet. The question closed imports nothing:
// the step stays in the data and on the canvas; so for the whole-screen file, before it is chosen.
void tst_GapPage::calibrationDataReplaced_data()
{
    QTest::addColumn<QString>("import");
    QTest::addColumn<bool>("folded");
    QTest::addColumn<int>("answer");
    QTest::newRow("folded in, leave") << "menu" << true << 0;
    QTest::newRow("not folded in, question closed") << "menu" << false << 255;
    QTest::newRow("whole screen, question closed") << "whole screen" << true << 255;
    QTest::newRow("a cabinet's file added") << "cabinet" << true << 0;
    QTest::newRow("another cabinet's file added") << "another cabinet" << true << 0;
}

void tst_GapPage::calibrationDataReplaced()
{
    QFETCH(QString, import);
    QFETCH(bool, folded);
    QFETCH(int, answer);
    MCCorrect_new *calibration = calibrationPage();
    QVERIFY(calibration);
    SimulateCoeffImage expected;
    CorrectDataHelper *cabinet = startCorrectionData(expected);
    QVERIFY(cabinet);
    CorrectDataHelperManger *manager = page()->document();
    const auto pixel = [cabinet](int x, int y) { return pixelOf(cabinet, x, y); };
    const QByteArray plain = pixel(0, 10);
    CusGraphicsLineItem *left = seam(QLineF(0, 0, 0, 32));
    select({left});
    page()->applyGapValue(mcgap_new::Average, 90);
    if (folded)
        page()->commitGapBlocksA();
    if (import == QLatin1String("whole screen")) {
        QStringList chosen;
        CorrectDataHelper::setFileDialog([&chosen](bool, const QString &title, const QString &, const QString &) {
            chosen << title;
            return CorrectDataHelper::FileChoice{};
        });
        const auto noDialog = qScopeGuard([] { CorrectDataHelper::setFileDialog(nullptr); });
        MessageAnswers answers({answer});
        calibration->on_btnImport_3_clicked();
        QCOMPARE(answers.texts, QStringList{kAdjustedNotExported});
        QVERIFY(chosen.isEmpty());
    } else if (import == QLatin1String("menu")) {
        MessageAnswers answers({answer});
        calibration->importWith(calibration->m_actionDefaultData);
        QCOMPARE(answers.texts, QStringList{kAdjustedNotExported});
    } else {
        const QString file = QDir(CorrectDataHelperManger::defaultCorrectDataFolder()).filePath(QStringLiteral("1.bin"));
        CorrectDataHelper::setFileDialog([file](bool, const QString &, const QString &, const QString &filters) {
            return CorrectDataHelper::FileChoice{file, filters};
        });
        const auto noDialog = qScopeGuard([] { CorrectDataHelper::setFileDialog(nullptr); });
        QVERIFY(pixel(0, 10) != plain);
        // A cabinet's own load offers the export of that cabinet's work first; the other cabinet has none.
        MessageAnswers answers({answer});
        QVERIFY((import == QLatin1String("cabinet") ? cabinet : manager->helperByKey(3))->addCorrectFile());
        QCOMPARE(answers.texts, import == QLatin1String("cabinet")
                                    ? QStringList{kAdjustedNotExported}
                                    : QStringList{});
    }
    takeTips(PageNavigator::instance()->maskWidget());
    if (import == QLatin1String("another cabinet")) {
        // The seam of the cabinet not loaded keeps its value, and its data hold it once.
        const QByteArray folded = pixel(0, 10);
        QVERIFY(folded != plain);
        QCOMPARE(left->data(5).toInt(), 90);
        const CorrectManger::SeamLine kept = manager->seamMapA().value(1).lines.value(QRectF(0, 0, 1, 32));
        QVERIFY(kept.selected);
        QCOMPARE(int(quint8(kept.value.at(1))), 90);
        canvas()->setAllFocusTypeItemsSelected(false);
        select({left});
        page()->applyGapValue(mcgap_new::Average, 90);
        page()->commitGapBlocksA();
        QCOMPARE(pixel(0, 10), folded);
        page()->applyGapValue(mcgap_new::Average, 128);
        page()->commitGapBlocksA();
        QCOMPARE(pixel(0, 10), plain);
        manager->clearHelpers();
        return;
    }
    if (answer == 255) {
        QCOMPARE(left->data(5).toInt(), 90);
        QVERIFY(pixel(0, 10) != plain);
        QVERIFY(manager->hasUnsavedCorrectData());
        manager->clearHelpers();
        return;
    }
    QCOMPARE(pixel(0, 10), plain);
    QCOMPARE(left->data(5).toInt(), 128);
    QVERIFY(!manager->seamMapA().value(1).lines.value(QRectF(0, 0, 1, 32)).selected);

    // Another seam stepped and sent: the left one keeps the new data.
    canvas()->setAllFocusTypeItemsSelected(false);
    select({seam(QLineF(0, 0, 64, 0))});
    page()->applyGapValue(mcgap_new::Average, 100);
    page()->commitGapBlocksA();
    QCOMPARE(pixel(0, 10), plain);
    manager->clearHelpers();
}

// A value on an LED board's edge folded into the data, then another board size on the calibration
// page: it drops the value from the data with the boards, so the export is offered first, as the
// gap page offers it. The question closed keeps the boards, the value and the size; "Leave" goes on.
void tst_GapPage::calibrationBoardSizeOffersBoardSeams_data()
{
    // The data are cut into 32x16 boards and hold a value on a board edge; the calibration page
    // shows `pageSize` and is asked for `size`.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QSize>("pageSize");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QSize>("pageSizeAfter");
    // The boards the data are cut into before the value is set, when not those of their build.
    QTest::addColumn<QSize>("cut");
    // The size comes from the receiving cards' parameters (the page hidden) rather than the strip:
    // the data are cut after the question as for the strip's size, and keep their boards when it
    // is closed.
    QTest::addColumn<bool>("fromParameters");
    // A second size the parameters give while the question is open (empty: none). It is the
    // card's latest, and the open question already offers the export.
    QTest::addColumn<QSize>("later");
    const QSize built(32, 16);
    QTest::newRow("question closed")
        << 255 << QSize(32, 16) << QSize(16, 16) << true << true << QSize(32, 16) << built << false << QSize();
    QTest::newRow("leave") << 0 << QSize(32, 16) << QSize(16, 16) << true << false << QSize(16, 16) << built << false << QSize();
    // The page's own size may lag the data's boards (the gap page cut them meanwhile): what is
    // dropped decides the question, not what the page showed.
    QTest::newRow("the data's boards, the page showing others")
        << 255 << QSize(16, 16) << QSize(32, 16) << false << true << QSize(32, 16) << built << false << QSize();
    QTest::newRow("the page's size, the data's boards other, question closed")
        << 255 << QSize(16, 16) << QSize(16, 16) << true << true << QSize(16, 16) << built << false << QSize();
    // The advanced settings' board size cut the data into 16x16 boards: the size of their build
    // drops the value set on those.
    QTest::newRow("the data recut by the advanced settings, the size of their build")
        << 255 << QSize(16, 16) << QSize(32, 16) << true << true << QSize(16, 16) << QSize(16, 16) << false << QSize();
    QTest::newRow("the parameters' size, leave")
        << 0 << QSize(32, 16) << QSize(16, 16) << true << false << QSize(16, 16) << built << true << QSize();
    QTest::newRow("the parameters' size, question closed")
        << 255 << QSize(32, 16) << QSize(16, 16) << true << true << QSize(32, 16) << built << true << QSize();
    QTest::newRow("the parameters' size of the data's boards")
        << 255 << QSize(16, 16) << QSize(32, 16) << false << true << QSize(32, 16) << built << true << QSize();
    QTest::newRow("the parameters' size, another during the question")
        << 0 << QSize(32, 16) << QSize(16, 16) << true << false << QSize(64, 32) << built << true << QSize(64, 32);
}

void tst_GapPage::calibrationBoardSizeOffersBoardSeams()
{
    QFETCH(int, answer);
    QFETCH(QSize, pageSize);
    QFETCH(QSize, size);
    QFETCH(bool, asked);
    QFETCH(bool, kept);
    QFETCH(QSize, pageSizeAfter);
    QFETCH(QSize, cut);
    QFETCH(bool, fromParameters);
    QFETCH(QSize, later);
    MCCorrect_new *calibration = calibrationPage();
    QVERIFY(calibration);
    SimulateCoeffImage expected;
    CorrectDataHelper *cabinet = startCorrectionData(expected);
    QVERIFY(cabinet);
    CorrectDataHelperManger *manager = page()->document();
    const QByteArray plain = pixelOf(cabinet, 32, 5);
    if (cut != QSize(32, 16))
        manager->rebuildModuleData(quint16(cut.width()), quint16(cut.height()));
    page()->m_pGraphicsWnd->addModule(64 / cut.height(), 128 / cut.width(), cut.width(), cut.height(), true);
    page()->m_pGraphicsWnd->switchModuleDisplayType(GraphicsWnd::PcbDisplay);
    CusGraphicsLineItem *boardEdge = seam(QLineF(32, 0, 32, 16));
    select({boardEdge});
    page()->applyGapValue(mcgap_new::Average, 90);
    page()->commitGapBlocksB();
    const QByteArray seamed = pixelOf(cabinet, 32, 5);
    QVERIFY(seamed != plain);
    QVERIFY(manager->holdsBoardSeams());

    calibration->document()->setWiring(DAPI::GetConnection());
    calibration->m_pcbWidth = quint16(pageSize.width());
    calibration->m_pcbHeight = quint16(pageSize.height());
    calibration->m_resetPromptArmed = true;
    {
        const auto giveSides = [](QSize sides) {
            QByteArray bytes(4, '\0');
            qToLittleEndian<quint16>(quint16(sides.width()), bytes.data());
            qToLittleEndian<quint16>(quint16(sides.height()), bytes.data() + 2);
            return DataManager9K::instance()->set9kPara(bytes, 2, 4);
        };
        // The questions the later change asks of its own, answered alike.
        QStringList laterTexts;
        MessageAnswers answers({answer}, [&] {
            if (!later.isValid() || !laterTexts.isEmpty())
                return;
            laterTexts << QString();
            MessageAnswers nested({answer});
            QVERIFY(giveSides(later));
            laterTexts << nested.texts;
        });
        if (fromParameters) {
            calibration->m_pageActive = false;
            QVERIFY(giveSides(size));
        } else {
            calibration->slot_ResetPCBSize(size);
        }
        QCOMPARE(answers.texts, asked ? QStringList{kAdjustedNotExported}
                                      : QStringList());
        QCOMPARE(laterTexts.mid(1), QStringList());
    }
    takeTips(calibration);
    takeTips(PageNavigator::instance()->maskWidget());
    QCOMPARE(pixelOf(cabinet, 32, 5), kept ? seamed : plain);
    QCOMPARE(manager->holdsBoardSeams(), kept);
    QCOMPARE(cabinet->boards().first().rect.size(), kept ? QSizeF(cut) : QSizeF(later.isValid() ? later : size));
    QCOMPARE(QSize(calibration->m_pcbWidth, calibration->m_pcbHeight), pageSizeAfter);
    calibration->document()->setWiring(nullptr);
    manager->clearHelpers();
}

// A step on a cabinet seam, then the LED-board display: the step is folded into the data the
// preview already shows it in, before the cabinets' map starts neutral.
void tst_GapPage::displaySwitchFoldsSteps()
{
    SimulateCoeffImage expected;
    CorrectDataHelper *cabinet = startCorrectionData(expected);
    QVERIFY(cabinet);
    CorrectDataHelperManger *manager = page()->document();
    const QByteArray plain = pixelOf(cabinet, 0, 10);
    select({seam(QLineF(0, 0, 0, 32))});
    page()->applyGapValue(mcgap_new::Average, 100);
    page()->m_pGraphicsWnd->addModule(4, 4, 32, 16, true);
    page()->m_pGraphicsWnd->switchModuleDisplayType(GraphicsWnd::PcbDisplay);
    QVERIFY(!manager->seamMapA().value(1).lines.value(QRectF(0, 0, 1, 32)).selected);
    page()->commitPendingGapBlocks();
    const QByteArray now = pixelOf(cabinet, 0, 10);
    for (int entry = 0; entry < pixelrecords::kEntries; ++entry)
        QCOMPARE(pixelrecords::entry(now.constData(), entry),
                 quint16(qRound(pixelrecords::entry(plain.constData(), entry) * 100 / 128.0)));
    manager->clearHelpers();
}

// A folder whose file of the first cabinet loads and whose file of the second is refused: the
// first cabinet's data are replaced and the seam maps start neutral, and the preview, drawn with a
// seam sent before, shows the data as they are now, though the import says it failed.
void tst_GapPage::partialImportDrawsThePreview()
{
    SimulateCoeffImage expected;
    CorrectDataHelper *cabinet = startCorrectionData(expected);
    QVERIFY(cabinet);
    page()->updateScreenRect();
    page()->m_pScreenPrintDlg->SetRect(QRectF(page()->m_rectScreen));
    QVERIFY(page()->loadSimulationImage());
    const QImage plain = page()->m_SimulateCoeffImage->image();
    select({seam(QLineF(0, 0, 64, 0))});
    page()->applyGapValue(mcgap_new::Average, 90);
    page()->commitPendingGapBlocks();
    QVERIFY(page()->m_SimulateCoeffImage->image() != plain);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir defaults(CorrectDataHelperManger::defaultCorrectDataFolder());
    QVERIFY(QFile::copy(defaults.filePath(QStringLiteral("1.bin")), folder.filePath(QStringLiteral("1.bin"))));
    QFile refused(folder.filePath(QStringLiteral("2.bin")));
    QVERIFY(refused.open(QIODevice::WriteOnly) && refused.write(QByteArray(16, '\0')) == 16);
    refused.close();
    const QString chosen = folder.path();
    CorrectDataHelperManger::setFolderDialog([chosen](const QString &, const QString &) { return chosen; });
    {
        MessageAnswers leave({0});
        page()->m_pActionCorrectData->trigger();
    }
    CorrectDataHelperManger::setFolderDialog(nullptr);
    QCOMPARE(takeTips(PageNavigator::instance()->maskWidget()), QStringList{QStringLiteral("Import Fail!")});
    QCOMPARE(seam(QLineF(0, 0, 64, 0))->data(5).toInt(), 128);
    QCOMPARE(page()->m_SimulateCoeffImage->image(), plain);
    CorrectManger::clearDocuments();
}

struct SeamStep
{
    QLineF line;
    int kind;
    int value;
};
using SeamSteps = QList<SeamStep>;
// A rectangle of the green row at a seam value.
using GreenRates = QList<QPair<QRectF, int>>;
Q_DECLARE_METATYPE(SeamSteps)
Q_DECLARE_METATYPE(GreenRates)

void tst_GapPage::correctionPreviewShowsTheData_data()
{
    QTest::addColumn<bool>("ends");
    QTest::addColumn<SeamSteps>("steps");
    QTest::addColumn<GreenRates>("shown");
    QTest::addColumn<bool>("drawnAgain");  // after a Send the preview is drawn anew, then the last step repeated
    const QLineF left(0, 0, 0, 32);
    const QLineF top(0, 0, 64, 0);
    // The end values in use: an upper-left value scales the seam's first pixel alone.
    QTest::newRow("upper-left value") << true << SeamSteps{{left, mcgap_new::UpperLeft, 100}}
                                      << GreenRates{{QRectF(0, 0, 1, 1), 100}} << false;
    QTest::newRow("bottom-right value") << true << SeamSteps{{top, mcgap_new::BottomRight, 96}}
                                        << GreenRates{{QRectF(63, 0, 1, 1), 96}} << false;
    // The pixel two seams share takes the value of the one later in row order (the top seam),
    // whichever was stepped last.
    const GreenRates shared{{QRectF(0, 0, 1, 32), 96}, {QRectF(0, 0, 64, 1), 90}};
    QTest::newRow("shared pixel, top first") << false << SeamSteps{{top, mcgap_new::Average, 90}, {left, mcgap_new::Average, 96}}
                                             << shared << false;
    QTest::newRow("shared pixel, left first") << false << SeamSteps{{left, mcgap_new::Average, 96}, {top, mcgap_new::Average, 90}}
                                              << shared << false;
    // The data hold the values sent: each seam still shows its value once.
    QTest::newRow("shared pixel, drawn anew after a Send")
        << false << SeamSteps{{top, mcgap_new::Average, 90}, {left, mcgap_new::Average, 96}} << shared << true;
}

// What the preview shows on a seam's pixels is what the correction data take there once the seams
// are folded in.
void tst_GapPage::correctionPreviewShowsTheData()
{
    QFETCH(bool, ends);
    QFETCH(SeamSteps, steps);
    QFETCH(GreenRates, shown);
    QFETCH(bool, drawnAgain);
    SimulateCoeffImage expected;
    CorrectDataHelper *cabinet = startCorrectionData(expected);
    QVERIFY(cabinet);
    const auto pixel = [cabinet](const QPoint &point) { return pixelOf(cabinet, point.x(), point.y()); };
    QMap<std::pair<int, int>, QByteArray> plain;
    for (const auto &rect : qAsConst(shown))
        for (const QPoint &point : {rect.first.topLeft().toPoint(), rect.first.toRect().center()})
            plain[{point.x(), point.y()}] = pixel(point);

    ui()->btnSwitchExtremity->setChecked(true);
    ui()->btnSwitchExtremity->setChecked(ends);
    page()->m_pGapDataHelper->m_nChannelMode = 1;
    for (const SeamStep &step : qAsConst(steps)) {
        canvas()->setAllFocusTypeItemsSelected(false);
        select({seam(step.line)});
        page()->applyGapValue(step.kind, step.value);
    }
    QMap<std::pair<int, int>, int> codes;
    for (const auto &rect : qAsConst(shown)) {
        const double r = rect.second * 0.0078125;
        QCOMPARE(expected.applyColorRate(rect.first, 1, 1, 1, r, r, r, 1, 1, 1), 0);
        for (const QPoint &point : {rect.first.topLeft().toPoint(), rect.first.toRect().center()})
            codes[{point.x(), point.y()}] = rect.second;
    }
    QCOMPARE(page()->m_SimulateCoeffImage->image(), expected.image());

    // The data folded in: the green row of those pixels scaled by the same values.
    page()->commitGapBlocksA();
    for (auto it = codes.cbegin(); it != codes.cend(); ++it) {
        const QByteArray before = plain.value(it.key());
        const QByteArray now = pixel(QPoint(it.key().first, it.key().second));
        for (int entry = 3; entry < 6; ++entry)
            QCOMPARE(pixelrecords::entry(now.constData(), entry),
                     quint16(qRound(pixelrecords::entry(before.constData(), entry) * it.value() / 128.0)));
    }
    if (drawnAgain) {
        page()->updateScreenRect();
        page()->m_pScreenPrintDlg->SetRect(QRectF(page()->m_rectScreen));
        page()->on_btnSimulateCoeffImage_clicked();
        takeTips(PageNavigator::instance()->maskWidget());
        // A step to the value the seam holds changes nothing.
        const QImage drawn = page()->m_SimulateCoeffImage->image();
        page()->applyGapValue(steps.constLast().kind, steps.constLast().value);
        QCOMPARE(page()->m_SimulateCoeffImage->image(), drawn);
    }
}

void tst_GapPage::correctionStepShowsEveryRectangle_data()
{
    QTest::addColumn<QRectF>("screen");
    QTest::addColumn<int>("expectedRects");
    // Every seam of the 2 x 2 wall; two lines of a shared seam lie on rectangles of their own.
    QTest::newRow("picture over the wall") << QRectF(0, 0, 128, 64) << 16;
    // In row order the top seam of the top right cabinet is the first to reach past the picture:
    // the step ends there, the four rectangles before it shown.
    QTest::newRow("picture narrower than the wall") << QRectF(0, 0, 96, 64) << 4;
}

// The picture a step shows is the one of the rectangles applied and shown one at a time.
void tst_GapPage::correctionStepShowsEveryRectangle()
{
    QFETCH(QRectF, screen);
    QFETCH(int, expectedRects);
    SimulateCoeffImage expected;
    QVERIFY(startCorrectionPreview(expected, screen));
    SimulateCoeffImage *simulation = page()->m_SimulateCoeffImage;
    QSignalSpy rendered(simulation, &SimulateCoeffImage::sig_pixelOutofRate);

    canvas()->setAllFocusTypeItemsSelected(true);
    page()->applyGapValue(mcgap_new::Average, 100);

    QMap<QRectF, double> rates;
    for (CusGraphicsLineItem *line : canvas()->selectedLineItems())
        rates.insert(QRectF(mcgap_new::seamRect(page()->seamRecord(line, false).line)), line->data(5).toInt() * 0.0078125);
    QCOMPARE(rates.size(), 16);
    int applied = 0;
    for (auto it = rates.cbegin(); it != rates.cend(); ++it) {
        const double r = it.value();
        if (expected.applyColorRate(it.key(), r, r, r, r, r, r, r, r, r) != 0)
            break;
        ++applied;
    }
    QCOMPARE(applied, expectedRects);
    QCOMPARE(rendered.size(), expectedRects);
    QCOMPARE(simulation->image(), expected.image());
    QCOMPARE(simulation->shownImage(), expected.shownImage());
    QVERIFY(simulation->shownImage() != SimulateCoeffImage().shownImage());
}

void tst_GapPage::destroyedPageFreesItsLinkOnce()
{
    // The helper owns the link; the page frees the helper and the link goes with it, once.
    QPointer<GapData> link = page()->m_pGapData;
    QPointer<ResetPCBDlg> resetPcb = ResetPCBDlg::instance();
    m_page.reset();
    QVERIFY(link.isNull());
    // The shared board-size widget stays for the other pages.
    QVERIFY(!resetPcb.isNull());
    QVERIFY(!resetPcb->parent());

    mcgap_new second;
    QCOMPARE(ResetPCBDlg::instance()->parentWidget(), second.ui->frame_resetPCBDlg);
    second.slot_redrawGraphicsScene(kRows, kCols, kCabinetW, kCabinetH);
    second.ui->spinBoxStartX->setValue(40);
    QCOMPARE(BlinkDialog::instance()->windowRect().topLeft(), QPoint(40, second.ui->spinBoxStartY->value()));
}

// "Connect" in either page's guide with work not cured asks once; staying keeps the page current,
// with its work and the card's guard. (Last: entering the pages through the window leaves their
// tips holding the window activation the tests of keys and focus need.)
void tst_GapPage::connectionRequestAsksOnce()
{
    auto *gap = qobject_cast<mcgap_new *>(PageNavigator::instance()->page(ShellPages::kGap));
    QVERIFY(gap);
    auto *calibration = qobject_cast<MCCorrect_new *>(PageNavigator::instance()->page(ShellPages::kCorrect));
    QVERIFY(calibration);
    mcgap_new::s_instructionsDelayMs = 0;
    MCCorrect_new::setInstructionsDelay(0);
    if (Core::Internal::MainWindow::mode() != 1)
        m_window->enterProfessionalMode();
    const struct
    {
        QPushButton *button;
        AbstractWidget *page;
        const char *name;
        std::function<void(bool)> markNotCured;
    } pages[] = {{m_window->form().btnGap, gap, ShellPages::kGap,
                  [gap](bool on) { gap->document()->markUncured(on, on ? CardMark::NoKind : CardMark::AllKinds); }},
                 {m_window->form().btnCorrect, calibration, ShellPages::kCorrect, [calibration](bool on) {
                      calibration->document()->markUncured(on, on ? CardMark::NoKind : CardMark::AllKinds);
                  }}};
    for (const auto &shown : pages) {
        {
            // The card's cabinets hold no calibration data yet: entering in correction mode asks
            // where they come from (closed: none).
            MessageAnswers entry({255});
            shown.button->click();
        }
        // The guide's wiring check (the diagram holds no drawing here) leaves the card's wiring as read.
        QVERIFY(DAPI::GetConnection() && !DAPI::GetConnection()->portList().isEmpty());
        QCOMPARE(PageNavigator::instance()->currentName(), QByteArray(shown.name));
        auto *guide = shown.page->findChild<OperatingInstructionsDlg *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY2(guide, shown.name);
        shown.markNotCured(true);
        {
            MessageAnswers stay({255});
            emit guide->sig_questSwitchConnectionPage();
            QCOMPARE(stay.texts.size(), 1);
        }
        QCOMPARE(PageNavigator::instance()->currentName(), QByteArray(shown.name));
        QVERIFY(shown.page->blockDisConnectItem());
        shown.markNotCured(false);
    }
    m_window->form().btnScreen->click();
    QCOMPARE(PageNavigator::instance()->currentName(), QByteArray(ShellPages::kScreen));
    takeTips(PageNavigator::instance()->maskWidget());
}

QTEST_MAIN(tst_GapPage)
#include "tst_gappage.moc"
