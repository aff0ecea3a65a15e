#include "BinPixelTestKit.h"
#include "GapTestKit.h"
#include "ManagerTestKit.h"

#include "ProjectClient/AppSettings.h"
#include "calibration/coefimage/SimulateCoeffImage.h"
#include "calibration/convert/CorrectType.h"
#include "calibration/dialogs/GapDetectionDlg.h"
#include "calibration/dialogs/OperatingInstructionsDlg.h"
#include "calibration/dialogs/ResetPCBDlg.h"
#include "calibration/dialogs/SwitchTipsDlg.h"
#include "calibration/helper/CorrectDataHelper.h"
#include "calibration/send/TestScreenHelper.h"
#include "calibration/shared/CorrectionPages.h"
#include "device/CardHandle.h"
#include "gap/GapDataHelper.h"
#include "gap/mcgap_new.h"
#include "gap/mcgap_newForm.h"
#include "shell/MainWindow.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ProgressMessageWnd.h"
#include "shell/ReCardFeatureList.h"

#include <CusGraphicsLineItem.h>
#include <CusGraphicsScene.h>
#include <GraphicsWnd.h>
#include <BlinkDialog.h>
#include <ScreenPrintDlg.h>
#include <TestToolDlg.h>
#include <cuswidget/MCCusSwitchButton.h>

#include "VDLUIHelper.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMovie>
#include <QPushButton>
#include <QPointer>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using CorrectManger::CorrectDataHelperManger;
using gapkit::gapWall;
using gapkit::MessageAnswers;
using gapkit::onCard;
using gapkit::takeTips;

Q_DECLARE_METATYPE(SimOp)

namespace {

constexpr int kCabinetW = 64;
constexpr int kCabinetH = 32;

// Runs f on every receiving card of the card in use.
void onReceivingCards(const std::function<void(SimReceivingCard &)> &f)
{
    onCard([&](SimSenderCard &card) {
        for (SimPort &port : card.ports)
            for (SimReceivingCard &rc : port.cards)
                f(rc);
    });
}

QList<QByteArray> fromReceivingCards(const std::function<QByteArray(const SimReceivingCard &)> &f)
{
    QList<QByteArray> values;
    onReceivingCards([&](SimReceivingCard &rc) { values << f(rc); });
    return values;
}

// The wall as if described with this gap-support byte on every receiving card.
void describeGapSupport(int gapSupport)
{
    onReceivingCards([&](SimReceivingCard &rc) {
        rc.gapSupport = quint8(gapSupport);
        rc.buildRegisters();
    });
}

QList<QByteArray> gapSupportBytes()
{
    return fromReceivingCards([](const SimReceivingCard &rc) { return rc.readRegisters(147, 1); });
}

QList<QByteArray> times(int count, const QByteArray &value)
{
    QList<QByteArray> values;
    for (int i = 0; i < count; ++i)
        values << value;
    return values;
}

QStringList opNames()
{
    QStringList names;
    for (const SimCall &call : SimWall::instance().callLog().entries())
        names << simOpName(call.op);
    return names;
}

// A feature list whose gap type is this one (byte 119), with its magic.
QByteArray featureList(quint8 gapType)
{
    QByteArray block(ReCardFeatureList::kSize, '\0');
    block.replace(0, 4, QByteArray::fromHex("55aacc33"));
    block[119] = char(gapType);
    return block;
}

// Runs the script on the wizard once it is up; any further wizard is counted and closed.
class WizardDriver : public QObject
{
public:
    explicit WizardDriver(std::function<void(GapDetectionDlg *)> script)
        : m_script(std::move(script))
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto *wizard = qobject_cast<GapDetectionDlg *>(QApplication::activeModalWidget());
            if (!wizard || wizard == first)
                return;
            if (first) {
                ++further;
                wizard->reject();
                return;
            }
            first = wizard;
            m_script(wizard);
        });
        m_poll.start(5);
    }

    QPointer<GapDetectionDlg> first;
    int further = 0;

private:
    std::function<void(GapDetectionDlg *)> m_script;
    QTimer m_poll;
};

void click(QWidget *dialog, const char *name)
{
    auto *button = dialog->findChild<QAbstractButton *>(QLatin1String(name));
    QVERIFY2(button, name);
    button->click();
}

} // namespace

// The gap page on the cards: gap mode or correction mode, the switches with their exclusivity
// question, brightness, sending, curing and recovering (also across a power cycle of the wall), the
// gap-detection wizard's results, and the simulated image of the correction data or the grey one.
class tst_GapCards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void gapSupportDecision_data();
    void gapSupportDecision();
    void gapSupportWithAnotherCardsList();
    void gapSwitch_data();
    void gapSwitch();
    void exclusivityQuestion_data();
    void exclusivityQuestion();
    void exclusivityQuestionOfAnotherCard_data();
    void exclusivityQuestionOfAnotherCard();
    void simulationOfEachCard_data();
    void simulationOfEachCard();
    void byPass_data();
    void byPass();
    void switchesWhileNoCardShown_data();
    void switchesWhileNoCardShown();
    void boardSizeSwitchWhileNoCardShown();
    void screenType_data();
    void screenType();
    void brightness();
    void send();
    void sendWhileTheCardChanges_data();
    void sendWhileTheCardChanges();
    void solidifyAndRecover_data();
    void solidifyAndRecover();
    void cureAfterTheModeChanged_data();
    void cureAfterTheModeChanged();
    void cureFailures();
    void greyPicture();
    void correctionSimulation();
    void prepareInGapMode();
    void prepareAsksUntilImportedOrClosed_data();
    void prepareAsksUntilImportedOrClosed();
    void prepareForACardThatGoes_data();
    void prepareForACardThatGoes();
    void prepareWithLoadedData();
    void prepareImportsDefaultData_data();
    void prepareImportsDefaultData();
    void prepareAsksBeforeAdjustedDataGo_data();
    void prepareAsksBeforeAdjustedDataGo();
    void prepareOpensTheWizard();
    void detectionPictures_data();
    void detectionPictures();
    void detectionOfAWallBeyondThePatternWindow_data();
    void detectionOfAWallBeyondThePatternWindow();
    void gridOfAnotherCardTold();
    void detectionRingsOverItsStars_data();
    void detectionRingsOverItsStars();
    void detectionOutlastsItsWait();
    void wizardStarsThenCorrectionFile();
    void wizardOpensNoSecondWizard();
    void wizardStaysWhileInstructionsShow();
    void wizardInstructionsLeaveThePage_data();
    void wizardInstructionsLeaveThePage();
    void wizardResetGapData_data();
    void wizardResetGapData();
    void wizardReload_data();
    void wizardReload();

private:
    mcgap_new *page() const { return m_page.get(); }
    mcgap_newForm *ui() const { return m_page->ui; }
    // The mode the cards decide, and detection of the page's own results from here on.
    void decideMode(int gapSupport);
    // A wall of `columns` x 1 cabinets in the calibration manager, each block loaded from a file whose
    // records carry the block's number; the page's grid follows. With `cards` sender cards of that
    // wiring in use, card 1 the card in use. False when a step fails.
    bool loadTwoCabinetData(int cards = 1);
    // A head-form file of one cabinet in `folder`, named after its block: binkit's screen of layer
    // `block`, whose entry m10 tells the block a record came from.
    static bool writeCabinetFile(const QString &folder, int block);
    // The page's canvas of one row of two cabinets in gap mode, its grid known, no card asked.
    void drawTwoCabinets();
    // Cards 1 and 2 connected, card 1 in use and read by the page, no feature list.
    bool showFirstOfTwoCards();
    QString statusMessage() const { return m_window->statusBar()->currentMessage(); }

    std::unique_ptr<Core::Internal::MainWindow> m_window;
    std::unique_ptr<mcgap_new> m_page;
    QString m_settingsBefore;
    QTemporaryDir m_dir;
};

void tst_GapCards::initTestCase()
{
    // What the pages do while the mask holds them after an operation is not what these rows look
    // at: a short hold still runs its event loop.
    MaskWidget::setHoldTime(50);
    QVERIFY(m_dir.isValid());
    m_settingsBefore = settingsFilePath();
    QVERIFY(managerkit::initServicesIn(m_dir.path()));
    QVERIFY(settingsFilePath().startsWith(m_dir.path()));
    QVERIFY(TestWall::loadAndConnect(gapWall(1)));
    m_window = std::make_unique<Core::Internal::MainWindow>();
    TestScreenHelper::setStepInterval(5);
    CorrectDataHelper::setSendWaitLimit(10000);
    mcgap_new::s_reloadWaitMs = 200;
}

void tst_GapCards::cleanupTestCase()
{
    m_window.reset();
    setSettingsFilePath(m_settingsBefore);
}

void tst_GapCards::init()
{
    setCurrentCorrectType(CorrectType_8P);
    QVERIFY(TestWall::loadAndConnect(gapWall(1)));
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    CorrectManger::clearDocuments();
    m_page = std::make_unique<mcgap_new>();
    m_window->statusBar()->clearMessage();
    SimWall::instance().callLog().clear();
}

void tst_GapCards::cleanup()
{
    m_page.reset();
    CorrectDataHelperManger::setFolderDialog(nullptr);
    takeTips(PageNavigator::instance()->maskWidget());
    appSettings() = AppSettings();
}

void tst_GapCards::decideMode(int gapSupport)
{
    describeGapSupport(gapSupport);
    m_page->updateGapSupportStatus();
    QCOMPARE(m_page->m_bGapSupport, gapSupport != 0);
    m_page->m_bProbeGapSupport = false;
    SimWall::instance().callLog().clear();
}

bool tst_GapCards::loadTwoCabinetData(int cards)
{
    VDLConnection *connection =
        managerkit::loadWall(managerkit::gridConnection(2, 1, QSize(kCabinetW, kCabinetH)), QSize(32, 16), 2, cards);
    CorrectDataHelperManger *manager = page()->document();
    if (!connection || !manager->initFromConnection(connection))
        return false;
    const QString folder = m_dir.filePath(QStringLiteral("blocks"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (int block = 1; block <= 2; ++block) {
        if (!writeCabinetFile(folder, block))
            return false;
    }
    QString message;
    if (manager->importCorrectFiles(message, folder) != 2 || !message.isEmpty())
        return false;
    m_page->slot_redrawGraphicsScene(1, 2, kCabinetW, kCabinetH);
    return true;
}

bool tst_GapCards::writeCabinetFile(const QString &folder, int block)
{
    const QSize size(kCabinetW, kCabinetH);
    CorrectDataReader writer;
    const CorrectRect rect(0, 0, size.width(), size.height());
    const QByteArray records = binkit::screen(size, block);
    return writer.initScreenInfo(rect, {CorrectCoefType(1)}, 1) == 0
           && writer.writeCorrectFile(QDir(folder).filePath(QStringLiteral("%1.bin").arg(block)).toStdString(), rect,
                                      {{CorrectCoefType(1), std::vector<std::uint8_t>(records.cbegin(), records.cend())}})
                  == 0;
}

bool tst_GapCards::showFirstOfTwoCards()
{
    if (!TestWall::loadAndConnect(gapkit::twoGapCards()) || !TestWall::connect(TestWall::uuidOf(2))
        || DAPI::SetUsingItemByInternalUuid(TestWall::uuidOf(1)) != DAPI::ER_Success)
        return false;
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    page()->slot_ConnectItem();
    return true;
}

void tst_GapCards::drawTwoCabinets()
{
    page()->m_bGapSupport = true;
    page()->m_nRow = 1;
    page()->m_nCol = 2;
    page()->m_nModuleWidth = kCabinetW;
    page()->m_nModuleHeight = kCabinetH;
    page()->updateScreenRect();
    page()->m_pGraphicsWnd->directionalAddModules(1, 2, kCabinetW, kCabinetH, false, CusGraphicsScene::AlignCenter,
                                                  true, true);
}

// ---- gap mode or correction mode -----------------------------------------------------------------

// Card 1's receiving cards gave a list of gap type 0; card 2 comes into use and its own list is not
// read (the connection page's read of its wiring failed). Card 2's register, which says gap mode,
// decides: card 1's list tells nothing of card 2's receiving cards.
void tst_GapCards::gapSupportWithAnotherCardsList()
{
    QVERIFY(TestWall::loadAndConnect(gapkit::twoGapCards()));
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    ReCardFeatureList::instance()->setConnection(nullptr, CardHandle::of(TestWall::uuidOf(1)));
    QVERIFY(ReCardFeatureList::instance()->decodeFeatureList(featureList(0)));
    WizardDriver driver([](GapDetectionDlg *wizard) { wizard->reject(); });
    {
        MessageAnswers none({255});
        page()->slot_ConnectItem();
    }
    QCOMPARE(page()->pageCard(), TestWall::uuidOf(2));
    QVERIFY(page()->m_bRegisterAnswered);
    QVERIFY(page()->m_bGapSupport);
    QVERIFY(ProjectClient::instance()->eventDriver()->isCorrectConfigSupported());
}

void tst_GapCards::gapSupportDecision_data()
{
    QTest::addColumn<int>("gapSupport");
    QTest::addColumn<QList<int>>("silentPorts");
    QTest::addColumn<int>("keptLength");     // a read of register 94 of this length before; 0 none
    QTest::addColumn<int>("gapType");        // of a valid feature list; -1 no valid list
    QTest::addColumn<bool>("senderAnswers");
    QTest::addColumn<bool>("gapMode");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("afterWizard");   // card 2 shown after the wizard chose correction mode for card 1

    const QString conn = QStringLiteral("ReadConnection");
    const QString reg = QStringLiteral("ReadRCFPGARegister");
    QTest::newRow("147 is 1") << 1 << QList<int>{} << 0 << -1 << true << true << true << QStringList{conn, reg}
                              << false;
    QTest::newRow("147 is 0") << 0 << QList<int>{} << 0 << -1 << true << false << true << QStringList{conn, reg}
                              << false;
    QTest::newRow("first port silent") << 0 << QList<int>{0} << 0 << -1 << true << false << true
                                       << QStringList{conn, reg, reg} << false;
    QTest::newRow("silent, nothing kept") << 0 << QList<int>{0, 1} << 0 << -1 << true << true << false
                                          << QStringList{conn, reg, reg} << false;
    // The kept answer of another read, even of this register's length, must not decide a silent
    // wall's mode.
    QTest::newRow("silent, one byte kept") << 0 << QList<int>{0, 1} << 1 << -1 << true << true << false
                                           << QStringList{conn, reg, reg} << false;
    QTest::newRow("silent, two bytes kept") << 1 << QList<int>{0, 1} << 2 << -1 << true << true << false
                                            << QStringList{conn, reg, reg} << false;
    QTest::newRow("GapType 0 forces correction") << 1 << QList<int>{} << 0 << 0 << true << false << true
                                                 << QStringList{conn, reg} << false;
    QTest::newRow("GapType 1 leaves the register") << 1 << QList<int>{} << 0 << 1 << true << true << true
                                                   << QStringList{conn, reg} << false;
    QTest::newRow("no connection") << 0 << QList<int>{} << 0 << 0 << false << true << false
                                   << QStringList{conn, conn, conn, conn, conn} << false;
    // The wizard's finding holds for its card: card 2, whose wall keeps gap data, is read for its
    // own mode.
    QTest::newRow("card 2 after a wizard on card 1") << 1 << QList<int>{} << 0 << -1 << true << true << true
                                                     << QStringList{conn, reg} << true;
}

void tst_GapCards::gapSupportDecision()
{
    QFETCH(int, gapSupport);
    QFETCH(QList<int>, silentPorts);
    QFETCH(int, keptLength);
    QFETCH(int, gapType);
    QFETCH(bool, senderAnswers);
    QFETCH(bool, gapMode);
    QFETCH(bool, answered);
    QFETCH(QStringList, calls);
    QFETCH(bool, afterWizard);

    if (afterWizard) {
        // Both walls keep gap data; the wizard on card 1 finds correction mode.
        QVERIFY(TestWall::loadAndConnect(gapkit::twoGapCards()));
        ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
        page()->slot_ConnectItem();
        QVERIFY(page()->m_bGapSupport);
        page()->m_bDetectionRunning = true;
        page()->m_wizardCard = page()->cardHandle();
        QVERIFY(page()->applyDetectedMode(page()->m_wizardCard, false));
        page()->m_bDetectionRunning = false;
        page()->m_wizardCard = CardHandle();
        QVERIFY(!page()->m_bGapSupport);
        // Card 2 is taken into use: its own register says gap mode, and no wizard opens for it.
        QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
        ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
        WizardDriver driver([](GapDetectionDlg *wizard) { wizard->reject(); });
        SimWall::instance().callLog().clear();
        page()->slot_ConnectItem();
        QCOMPARE(page()->pageCard(), TestWall::uuidOf(2));
        QCOMPARE(page()->m_bGapSupport, gapMode);
        QCOMPARE(page()->m_bRegisterAnswered, answered);
        QVERIFY(opNames().contains(QStringLiteral("ReadRCFPGARegister")));
        QVERIFY(driver.first.isNull());
        QVERIFY(!ui()->btnSend->isEnabled());
        return;
    }
    describeGapSupport(gapSupport);
    if (keptLength > 0)
        QCOMPARE(DAPI::ReadRCFPGARegister(0, 0, 94, quint16(keptLength), true, 2000).size(), keptLength);
    ReCardFeatureList::instance()->setConnection(nullptr, page()->cardHandle());
    if (gapType >= 0)
        QVERIFY(ReCardFeatureList::instance()->decodeFeatureList(featureList(quint8(gapType))));
    onCard([&](SimSenderCard &card) {
        card.answers = senderAnswers;
        for (int port : silentPorts)
            for (SimReceivingCard &rc : card.ports[port].cards)
                rc.answers = false;
    });
    // The other mode before, so that the decision shows.
    page()->m_bGapSupport = !gapMode;
    SimWall::instance().callLog().clear();

    page()->updateGapSupportStatus();
    QCOMPARE(page()->m_bGapSupport, gapMode);
    QCOMPARE(page()->m_bRegisterAnswered, answered);
    QCOMPARE(opNames(), calls);
    const QVector<SimCall> reads = SimWall::instance().callLog().calls(SimOp::ReadRCFPGARegister);
    for (int i = 0; i < reads.size(); ++i)
        QCOMPARE(reads.at(i).args, (QVariantList{i, 0, 147, 2, true, 2000}));
    QCOMPARE(ProjectClient::instance()->eventDriver()->isCorrectConfigSupported(), gapMode);

    // Once the wizard has decided, the cards are not asked again.
    page()->m_bProbeGapSupport = false;
    page()->m_bGapSupport = !gapMode;
    SimWall::instance().callLog().clear();
    page()->updateGapSupportStatus();
    QCOMPARE(page()->m_bGapSupport, !gapMode);
    QCOMPARE(opNames(), QStringList());
    QCOMPARE(ProjectClient::instance()->eventDriver()->isCorrectConfigSupported(), !gapMode);
}

// ---- switches -----------------------------------------------------------------------------------

void tst_GapCards::gapSwitch_data()
{
    QTest::addColumn<int>("gapSupport");
    QTest::addColumn<bool>("cardGapOn");
    QTest::addColumn<bool>("simulateOn");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<bool>("buttonOn");
    QTest::addColumn<QStringList>("switchCalls");
    QTest::addColumn<bool>("cardGapAfter");
    QTest::addColumn<bool>("cardCorrectionAfter");

    const QString readGap = QStringLiteral("ReadSCGapSwitch");
    const QString gap = QStringLiteral("WriteSCGapSwitch");
    const QString correction = QStringLiteral("WriteSCCorrectionSwitch");
    QTest::newRow("gap mode") << 1 << false << false << QString() << true << QStringList{gap} << true << false;
    QTest::newRow("gap mode, simulation on") << 1 << false << true << QString() << true << QStringList{gap} << true
                                             << false;
    QTest::newRow("gap mode, write fails") << 1 << false << false << gap << false << QStringList{gap} << false << false;
    QTest::newRow("correction mode") << 0 << false << false << QString() << true << QStringList{readGap, correction}
                                     << false << true;
    QTest::newRow("correction mode, gap switch on") << 0 << true << false << QString() << true
                                                    << QStringList{readGap, gap, correction} << false << true;
    QTest::newRow("correction mode, gap switch unanswered") << 0 << false << false << readGap << false
                                                            << QStringList{readGap} << false << false;
    QTest::newRow("correction mode, gap switch stays on") << 0 << true << false << gap << false
                                                          << QStringList{readGap, gap} << true << false;
    QTest::newRow("correction mode, write fails") << 0 << false << false << correction << false
                                                  << QStringList{readGap, correction} << false << false;
}

void tst_GapCards::gapSwitch()
{
    QFETCH(int, gapSupport);
    QFETCH(bool, cardGapOn);
    QFETCH(bool, simulateOn);
    QFETCH(QString, failing);
    QFETCH(bool, buttonOn);
    QFETCH(QStringList, switchCalls);
    QFETCH(bool, cardGapAfter);
    QFETCH(bool, cardCorrectionAfter);

    describeGapSupport(gapSupport);
    onCard([&](SimSenderCard &card) { card.gapSwitch = cardGapOn; });
    ui()->btn_SwitchSimulate->setSwitchStatus(simulateOn);
    if (!failing.isEmpty())
        SimWall::instance().faults().failNext(*simOpFromName(failing));
    SimWall::instance().callLog().clear();

    ui()->btn_SwitchOnGap->click();
    QCOMPARE(ui()->btn_SwitchOnGap->isChecked(), buttonOn);
    QCOMPARE(ui()->btn_SwitchOnGap->toolTip(), buttonOn ? QStringLiteral("Disable gap") : QStringLiteral("Enable gap"));
    // The mode is decided first, and all of it with the detection paused.
    const QStringList expected = QStringList{QStringLiteral("StopCurrentUsingItemDetectServer"),
                                             QStringLiteral("ReadConnection"), QStringLiteral("ReadRCFPGARegister")}
                                 + switchCalls + QStringList{QStringLiteral("StartCurrentUsingItemDetectServer")};
    QCOMPARE(opNames(), expected);
    QCOMPARE(onCard([](SimSenderCard &card) { return card.gapSwitch; }), cardGapAfter);
    QCOMPARE(onCard([](SimSenderCard &card) { return card.correctionSwitch; }), cardCorrectionAfter);
    QVERIFY(!page()->m_pSwitchTipsDlg->isVisible());
}

void tst_GapCards::exclusivityQuestion_data()
{
    QTest::addColumn<bool>("aboutGap");
    QTest::addColumn<bool>("continueBoth");
    QTest::addColumn<QList<int>>("correctionWrites");
    QTest::newRow("gap, turn off simulation") << true << false << QList<int>{1};
    QTest::newRow("gap, continue") << true << true << QList<int>{1};
    QTest::newRow("simulation, turn off gap") << false << false << QList<int>{0};
    QTest::newRow("simulation, continue") << false << true << QList<int>{};
}

void tst_GapCards::exclusivityQuestion()
{
    QFETCH(bool, aboutGap);
    QFETCH(bool, continueBoth);
    QFETCH(QList<int>, correctionWrites);

    decideMode(0);
    MCCusSwitchButton *subject = aboutGap ? ui()->btn_SwitchOnGap : ui()->btn_SwitchSimulate;
    MCCusSwitchButton *other = aboutGap ? ui()->btn_SwitchSimulate : ui()->btn_SwitchOnGap;
    if (aboutGap) {
        other->setSwitchStatus(true);
        page()->m_SimulateCoeffImage->setSimulateVisible(true);
    } else {
        page()->updateGapButton(true);
    }
    subject->click();

    // Asked, nothing written, the switch back as it was.
    QVERIFY(!subject->isChecked());
    QVERIFY(other->isChecked());
    SwitchTipsDlg *question = page()->m_pSwitchTipsDlg;
    QVERIFY(question->isVisible());
    QVERIFY(!question->isModal());
    QCOMPARE(question->pos(), subject->mapToGlobal(QPoint(0, subject->height())));
    QCOMPARE(question->findChild<QLabel *>(QStringLiteral("label_Text"))->text(),
             aboutGap ? QStringLiteral("Gap affects screen display. Please turn off simulation first.")
                      : QStringLiteral("Simulation mode affects display. Turn off Gap first."));
    QCOMPARE(question->findChild<QPushButton *>(QStringLiteral("btnCancel"))->text(),
             aboutGap ? QStringLiteral("Turn off simulation") : QStringLiteral("Turn off Gap"));
    QCOMPARE(question->findChild<QPushButton *>(QStringLiteral("btnOK"))->text(), QStringLiteral("Continue"));
    QVERIFY(!opNames().join(QLatin1Char(' ')).contains(QStringLiteral("Write")));

    click(question, continueBoth ? "btnOK" : "btnCancel");
    QVERIFY(subject->isChecked());
    QCOMPARE(other->isChecked(), continueBoth);
    QCOMPARE(page()->m_SimulateCoeffImage->isSimulateVisible(), ui()->btn_SwitchSimulate->isChecked());
    QCOMPARE(ui()->btn_SwitchOnGap->toolTip(),
             ui()->btn_SwitchOnGap->isChecked() ? QStringLiteral("Disable gap") : QStringLiteral("Enable gap"));
    QList<int> written;
    for (const SimCall &call : SimWall::instance().callLog().calls(SimOp::WriteSCCorrectionSwitch))
        written << call.args.first().toInt();
    QCOMPARE(written, correctionWrites);
}

// The preview of card 1's data is painted over card 1's wall only: the page turned to card 2 shows
// none of it, also when card 2 became the page's card through a grid drawn before the page heard of
// it (card 1 went, card 2 came into use, its board size was applied).
void tst_GapCards::simulationOfEachCard_data()
{
    QTest::addColumn<bool>("heard");
    QTest::newRow("page turned") << true;
    QTest::newRow("card taken by a grid drawn") << false;
}

void tst_GapCards::simulationOfEachCard()
{
    QFETCH(bool, heard);
    QVERIFY(loadTwoCabinetData(2));
    page()->showCard(TestWall::uuidOf(1));
    decideMode(0);
    QVERIFY(page()->loadSimulationImage());
    SimulateCoeffImage *simulation = page()->m_SimulateCoeffImage;
    ui()->btn_SwitchSimulate->setSwitchStatus(true);
    simulation->setSimulateVisible(true);
    tagScreenType red;
    red.type = 0;
    page()->slot_ScreenType(red);
    QVERIFY(simulation->isVisible());
    const QImage ofFirst = simulation->image();
    if (heard) {
        QVERIFY(TestWall::use(TestWall::uuidOf(2)));
        MessageAnswers none({255});
        page()->slot_ConnectItem();
    } else {
        QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
        {
            MessageAnswers none({255});
            page()->slot_DisConnectItem(TestWall::uuidOf(1));
        }
        QVERIFY(page()->m_shownCard.isNull());
        // The page shows no card: Simulate shows none of card 1's preview.
        page()->slot_ScreenType(red);
        QVERIFY(simulation->isHidden());
        QVERIFY(!simulation->isCoeffImageInit());
        QVERIFY(TestWall::use(TestWall::uuidOf(2)));
        page()->slot_redrawGraphicsScene(1, 2, kCabinetW, kCabinetH);
        QSize boards(32, 16);
        MessageAnswers none({255});
        page()->slot_ResetPCBSize(boards);
    }
    QCOMPARE(page()->m_shownCard.id(), TestWall::uuidOf(2));
    page()->slot_ScreenType(red);
    QVERIFY(simulation->isHidden());
    // Card 1 shown again has the preview of its own data again.
    if (heard) {
        QVERIFY(TestWall::use(TestWall::uuidOf(1)));
        MessageAnswers none({255});
        page()->slot_ConnectItem();
        QCOMPARE(page()->m_shownCard.id(), TestWall::uuidOf(1));
        page()->slot_ScreenType(red);
        QVERIFY(simulation->isCoeffImageInit());
        QVERIFY(simulation->isVisible());
        QCOMPARE(simulation->image(), ofFirst);
    }
    simulation->hideImage();
}

void tst_GapCards::exclusivityQuestionOfAnotherCard_data()
{
    QTest::addColumn<bool>("backUnheard");
    QTest::newRow("another card shown") << false;
    QTest::newRow("the card gone and back unheard") << true;
}

// The question about card 1's gap switch is answered once the page shows card 2, or shows none
// while card 1 came back before the page heard of it: no switch of either card is written, and the
// page says why.
void tst_GapCards::exclusivityQuestionOfAnotherCard()
{
    QFETCH(bool, backUnheard);
    const QUuid first = TestWall::uuidOf(1);
    const QUuid second = TestWall::uuidOf(2);
    QVERIFY(loadTwoCabinetData(2));
    page()->showCard(first);
    decideMode(0);
    ui()->btn_SwitchSimulate->setSwitchStatus(true);
    page()->m_SimulateCoeffImage->setSimulateVisible(true);
    ui()->btn_SwitchOnGap->click();
    SwitchTipsDlg *question = page()->m_pSwitchTipsDlg;
    QVERIFY(question->isVisible());

    if (backUnheard) {
        QCOMPARE(DAPI::DisconnectItemByInternalUuid(first), DAPI::ER_Success);
        {
            MessageAnswers none({255});
            page()->slot_DisConnectItem(first);
        }
        QCOMPARE(DAPI::ConnectItemByInternalUuid(first), DAPI::ER_Success);
    } else {
        QVERIFY(TestWall::use(second));
        MessageAnswers none({255});
        page()->slot_ConnectItem();
    }
    QCOMPARE(page()->m_shownCard.id(), backUnheard ? QUuid() : second);
    takeTips(page());
    SimWall::instance().callLog().clear();

    click(question, "btnOK");
    QVERIFY(!opNames().join(QLatin1Char(' ')).contains(QStringLiteral("Write")));
    QCOMPARE(takeTips(page()),
             QStringList{QStringLiteral("The question was about the switches of %1, which the page no longer shows: "
                                        "nothing was changed.")
                             .arg(CardHandle::of(first).name())});
}

void tst_GapCards::byPass_data()
{
    QTest::addColumn<int>("chip");
    QTest::addColumn<bool>("on");
    QTest::newRow("HDMI chip") << int(DAPI::UI::EHDMIChipType_Standard) << true;
    QTest::newRow("no HDMI chip") << int(DAPI::UI::EHDMIChipType_None) << false;
}

void tst_GapCards::byPass()
{
    QFETCH(int, chip);
    QFETCH(bool, on);
    onCard([&](SimSenderCard &card) { card.hdmiChipType = chip; });
    ui()->btn_SwitchByPass->click();
    QCOMPARE(ui()->btn_SwitchByPass->isChecked(), on);
    QCOMPARE(ui()->btn_SwitchByPass->toolTip(), on ? QStringLiteral("Disable ByPass") : QStringLiteral("Enable ByPass"));
    QCOMPARE(opNames(), (QStringList{"StopCurrentUsingItemDetectServer", "WriteHDMIByPassStatus",
                                     "StartCurrentUsingItemDetectServer"}));
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::WriteHDMIByPassStatus).first().args,
             (QVariantList{1, false, 2000}));
    QCOMPARE(onCard([](SimSenderCard &card) { return card.hdmiByPass; }), on);
}

void tst_GapCards::switchesWhileNoCardShown_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<SimOp>("write");
    QTest::addColumn<int>("writes");   // once the page heard of its card
    QTest::newRow("bypass") << "btn_SwitchByPass" << SimOp::WriteHDMIByPassStatus << 1;
    QTest::newRow("gap") << "btn_SwitchOnGap" << SimOp::WriteSCGapSwitch << 1;
    QTest::newRow("cure") << "btnSolidify" << SimOp::WriteGapDataSave << 1;
    QTest::newRow("recover") << "btnRevert" << SimOp::WriteGapDataReload << 1;
    // The run turns the gap switch on, and its end without a finding gives the card its own back.
    QTest::newRow("gap detection") << "btnGapDetection" << SimOp::WriteSCGapSwitch << 2;
}

// The page heard that its card went, with no card left in use, and the card was connected again
// before the page heard of it: the page shows no card, and a switch or data command clicked reaches
// none (a switch is put back). Once the page hears of the card, the control reaches it.
void tst_GapCards::switchesWhileNoCardShown()
{
    QFETCH(QString, button);
    QFETCH(SimOp, write);
    QFETCH(int, writes);
    const QUuid first = TestWall::uuidOf(1);
    page()->showCard(first);
    auto *control = page()->findChild<QAbstractButton *>(button);
    QVERIFY(control && !control->isChecked());
    // The gap-detection wizard, when it opens, starts a run and is closed.
    const auto wizardRun = [] {
        return std::make_unique<WizardDriver>([](GapDetectionDlg *wizard) {
            click(wizard, "pushButton_StartDetection");
            wizard->reject();
        });
    };
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(first), DAPI::ER_Success);
    page()->slot_DisConnectItem(first);
    QCOMPARE(DAPI::ConnectItemByInternalUuid(first), DAPI::ER_Success);
    SimWall::instance().callLog().clear();
    auto wizard = wizardRun();
    control->click();
    QCOMPARE(SimWall::instance().callLog().count(write), 0);
    QVERIFY(!control->isChecked());
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("The page shows no sender card yet: nothing was done."));

    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    page()->showCard(first);
    SimWall::instance().callLog().clear();
    wizard = wizardRun();
    control->click();
    const QVector<SimCall> calls = SimWall::instance().callLog().calls(write);
    QCOMPARE(calls.size(), writes);
    for (const SimCall &call : calls)
        QCOMPARE(call.card, first);
}

// As the switches above: the board-size strip's switch, turned on while the page shows no card and
// its card came back unheard, cuts nothing of that card (a cut drops the card's work not exported)
// and goes back.
void tst_GapCards::boardSizeSwitchWhileNoCardShown()
{
    const QUuid first = TestWall::uuidOf(1);
    page()->showCard(first);
    ResetPCBDlg *strip = ResetPCBDlg::instance();
    connect(strip, &ResetPCBDlg::sig_ResetPCBSize, page(), &mcgap_new::slot_ResetPCBSize, Qt::UniqueConnection);
    auto *enable = strip->findChild<MCCusSwitchButton *>(QStringLiteral("btnSwitchEnable"));
    QVERIFY(enable);
    enable->setSwitchStatus(false);
    strip->setSizes(QSize(kCabinetW, kCabinetH), QSize(16, 8));
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(first), DAPI::ER_Success);
    page()->slot_DisConnectItem(first);
    QCOMPARE(DAPI::ConnectItemByInternalUuid(first), DAPI::ER_Success);
    const QSize before = ProjectClient::instance()->eventDriver()->moduleSize(CardHandle::of(first));
    QVERIFY(before != QSize(16, 8));

    enable->click();
    QVERIFY(!enable->isChecked());
    QCOMPARE(ProjectClient::instance()->eventDriver()->moduleSize(CardHandle::of(first)), before);
    QVERIFY(!page()->m_boardSizeCards.contains(first));
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("The page shows no sender card yet: nothing was done."));
}

void tst_GapCards::screenType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("simulateOn");
    QTest::addColumn<QRgb>("pixel");          // of the grey picture, when the simulation shows
    QTest::addColumn<bool>("patternShown");
    const QRgb grey = qRgb(200, 200, 200);
    QTest::newRow("R") << 0 << true << qRgb(200, 0, 0) << false;
    QTest::newRow("B") << 2 << true << qRgb(0, 0, 200) << false;
    QTest::newRow("W") << 6 << true << grey << false;
    QTest::newRow("Normal") << 7 << true << QRgb(0) << false;
    QTest::newRow("module pattern") << 8 << true << QRgb(0) << true;
    QTest::newRow("R, simulation off") << 0 << false << QRgb(0) << true;
}

void tst_GapCards::screenType()
{
    QFETCH(int, type);
    QFETCH(bool, simulateOn);
    QFETCH(QRgb, pixel);
    QFETCH(bool, patternShown);

    page()->slot_redrawGraphicsScene(2, 2, kCabinetW, kCabinetH);
    QVERIFY(page()->loadSimulationImage());
    SimulateCoeffImage *simulation = page()->m_SimulateCoeffImage;
    ui()->btn_SwitchSimulate->setSwitchStatus(simulateOn);
    simulation->setSimulateVisible(simulateOn);
    QSignalSpy panelSignals(page()->m_pScreenPrintDlg, &ScreenPrintDlg::signal_IsShow);

    tagScreenType request;
    request.type = type;
    page()->slot_ScreenType(request);
    QCOMPARE(simulation->isVisible(), pixel != 0);
    if (pixel != 0)
        QCOMPARE(simulation->image().pixel(0, 0), pixel);
    QCOMPARE(TestToolDlg::instance()->isPatternVisible(), patternShown);
    QCOMPARE(panelSignals.count(), 0);
    simulation->hideImage();
    TestToolDlg::instance()->setPatternVisible(false);
}

// ---- brightness ---------------------------------------------------------------------------------

void tst_GapCards::brightness()
{
    QSlider *slider = ui()->hSliderBrightness_gap;
    QSpinBox *spinBox = ui()->spinBoxBrightness;
    const auto writes = [] {
        QList<int> values;
        for (const SimCall &call : SimWall::instance().callLog().calls(SimOp::WriteBrightness)) {
            if (call.args != (QVariantList{call.args.first(), false, 2000, false}))
                return QList<int>{-1};
            values << call.args.first().toInt();
        }
        return values;
    };

    // An edit of the spin box writes at once, with the detection paused.
    spinBox->setValue(40);
    QCOMPARE(opNames(), (QStringList{"StopCurrentUsingItemDetectServer", "WriteBrightness",
                                     "StartCurrentUsingItemDetectServer"}));
    QCOMPARE(slider->value(), 40);
    QCOMPARE(onCard([](SimSenderCard &card) { return card.brightness; }), 40);

    // Dragging writes nothing until the release, which writes the value reached.
    SimWall::instance().callLog().clear();
    slider->setSliderDown(true);
    slider->setValue(55);
    slider->setValue(57);
    QCOMPARE(spinBox->value(), 57);
    QCOMPARE(writes(), QList<int>{});
    slider->setSliderDown(false);
    QCOMPARE(writes(), QList<int>{57});

    // A value typed into the box goes out once it is finished, not at every keystroke.
    SimWall::instance().callLog().clear();
    spinBox->selectAll();
    QTest::keyClicks(spinBox, QStringLiteral("85"));
    QTest::keyClick(spinBox, Qt::Key_Return);
    QCOMPARE(writes(), QList<int>{85});

    // Connections made twice (as the page's entry does) still write once.
    SimWall::instance().callLog().clear();
    connect(spinBox, QOverload<int>::of(&QSpinBox::valueChanged), page(), &mcgap_new::slot_BrightnessValueChanged);
    spinBox->setValue(20);
    spinBox->setValue(21);
    QCOMPARE(writes(), (QList<int>{20, 21}));

    // A failed write is shown; the controls keep the value asked for.
    SimWall::instance().faults().failNext(SimOp::WriteBrightness);
    spinBox->setValue(90);
    QCOMPARE(statusMessage(), QStringLiteral("operation failed."));
    QCOMPARE(slider->value(), 90);
    QCOMPARE(onCard([](SimSenderCard &card) { return card.brightness; }), 21);
}

// ---- send, cure, recover ------------------------------------------------------------------------

void tst_GapCards::send()
{
    page()->m_bGapSupport = true;
    page()->on_btnSend_clicked();
    QCOMPARE(opNames(), QStringList());
    QCOMPARE(takeTips(page()), QStringList());

    page()->m_bGapSupport = false;
    page()->on_btnSend_clicked();
    QCOMPARE(takeTips(page()), QStringList{QStringLiteral("The correction data is empty. Please import and try again.")});
    QVERIFY(!page()->document()->holdsUncured());

    // Data loaded, but another send is running: the tip says so.
    QVERIFY(loadTwoCabinetData());
    {
        const TestScreenHelper::SendTurn running;
        page()->on_btnSend_clicked();
    }
    QCOMPARE(takeTips(page()),
             QStringList{QStringLiteral("Another calibration data send is running. Please wait until it ends.")});
    QVERIFY(!page()->document()->holdsUncured());
}

void tst_GapCards::sendWhileTheCardChanges_data()
{
    QTest::addColumn<bool>("cardGoes");     // else another card comes into use
    QTest::addColumn<bool>("secondGapMode");  // the card that comes in keeps gap data of its own
    QTest::newRow("the page's card goes") << true << false;
    QTest::newRow("another card comes into use") << false << false;
    QTest::newRow("another card in gap mode comes into use") << false << true;
}

// The page comes to show card 2 while card 1's data are on show: the data not cured are card 1's,
// and the page does not take them for card 2's (nor offer to cure card 2 for them).
void tst_GapCards::sendWhileTheCardChanges()
{
    QFETCH(bool, cardGoes);
    QFETCH(bool, secondGapMode);
    const QUuid first = TestWall::uuidOf(1);
    const QUuid second = TestWall::uuidOf(2);
    QVERIFY(loadTwoCabinetData(2));
    if (!cardGoes)
        QCOMPARE(DAPI::DisconnectItemByInternalUuid(second), quint16(DAPI::ER_Success));
    if (secondGapMode) {
        SimWall::instance().write([&](SimWallModel &model) {
            for (SimPort &port : model.card(second)->ports) {
                for (SimReceivingCard &rc : port.cards) {
                    rc.gapSupport = 1;
                    rc.buildRegisters();
                }
            }
        });
    }
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    page()->showCard(first);
    page()->m_bGapSupport = false;
    // Shown, the page draws the card left in use when its own goes.
    page()->m_bPageActive = true;
    auto none = std::make_unique<MessageAnswers>(QList<int>{255});

    bool changed = false;
    QTimer duringShow;
    connect(&duringShow, &QTimer::timeout, this, [&] {
        if (gapkit::sendsOnShow() == 0)
            return;
        duringShow.stop();
        if (cardGoes) {
            changed = gapkit::unplug(first);
            page()->slot_DisConnectItem(first);
        } else {
            changed = TestWall::connect(second);
            // The cards' register, not a feature list the main window read meanwhile, decides the mode.
            if (secondGapMode)
                ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
            page()->slot_ConnectItem();
        }
    });
    duringShow.start(0);
    page()->on_btnSend_clicked();
    page()->m_bPageActive = false;
    QVERIFY(changed);
    QCOMPARE(page()->pageCard(), second);
    QCOMPARE(page()->uncuredCards(), cardGoes ? QList<QUuid>() : QList<QUuid>{first});
    QVERIFY(!page()->document()->holdsUncured());
    takeTips(page());
    if (!secondGapMode)
        return;
    // Card 1's data were sent in correction mode: its cure saves calibration data there, whatever
    // the mode of the card the page shows now.
    QVERIFY(page()->m_bGapSupport);
    none.reset();
    SimWall::instance().callLog().clear();
    page()->m_bPageActive = true;
    MessageAnswers solidify({1});
    QCOMPARE(page()->leavePage(), 1);
    QCOMPARE(solidify.texts.size(), 1);
    QVERIFY(solidify.texts.first().startsWith(QLatin1String("Gap data is not solidified on ")));
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteCalibrationDataSave), 1);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteGapDataSave), 0);
    QVERIFY(page()->uncuredCards().isEmpty());
    takeTips(page());
}

using CalibrationStore = SimCalibrationStore SimReceivingCard::*;
Q_DECLARE_METATYPE(CalibrationStore)

void tst_GapCards::solidifyAndRecover_data()
{
    QTest::addColumn<bool>("gapMode");
    QTest::addColumn<bool>("lowGray");
    QTest::addColumn<CalibrationStore>("store");
    QTest::addColumn<QString>("saveOp");
    QTest::addColumn<QString>("reloadOp");
    QTest::addColumn<bool>("sentThenEightPic");  // the data sent with Send, the 8P type chosen since
    QTest::newRow("gap mode") << true << false << &SimReceivingCard::gapData << "WriteGapDataSave"
                              << "WriteGapDataReload" << false;
    QTest::newRow("correction mode") << false << false << &SimReceivingCard::calibration << "WriteCalibrationDataSave"
                                     << "WriteCalibrationDataReload" << false;
    QTest::newRow("low gray") << false << true << &SimReceivingCard::lowGrayCalibration
                              << "WriteLowGrayCalibrationDataSave" << "WriteLowGrayCalibrationDataReload" << false;
    // The cure saves the kind sent; the recovery restores the kind chosen now, and the low-gray
    // data stay uncured.
    QTest::newRow("low gray sent, another type chosen since")
        << false << true << &SimReceivingCard::lowGrayCalibration << "WriteLowGrayCalibrationDataSave"
        << "WriteCalibrationDataReload" << true;
}

void tst_GapCards::solidifyAndRecover()
{
    QFETCH(bool, gapMode);
    QFETCH(bool, lowGray);
    QFETCH(CalibrationStore, store);
    QFETCH(QString, saveOp);
    QFETCH(QString, reloadOp);
    QFETCH(bool, sentThenEightPic);

    page()->m_bGapSupport = gapMode;
    ui()->radioBtnLowGray->setChecked(lowGray);
    if (sentThenEightPic) {
        QVERIFY(loadTwoCabinetData());
        page()->m_bGapSupport = false;
        page()->on_btnSend_clicked();
        QTRY_COMPARE(gapkit::sendsOnShow(), 0);
        QVERIFY(page()->document()->holdsUncured());
        ui()->radioBtnEightPic->setChecked(true);
        takeTips(page());
        SimWall::instance().callLog().clear();
    }
    const auto setLive = [store](const QByteArray &data) {
        onReceivingCards([&](SimReceivingCard &rc) { (rc.*store).live = data; });
    };
    const auto live = [store] { return fromReceivingCards([&](const SimReceivingCard &rc) { return (rc.*store).live; }); };
    const int cards = live().size();

    setLive("sent");
    if (!sentThenEightPic)
        page()->document()->markUncured(true, CardMark::NoKind);
    ui()->btnSolidify->click();
    QCOMPARE(takeTips(page()), QStringList{QStringLiteral("Curing successful!")});
    QVERIFY(!page()->document()->holdsUncured());
    // The cure runs without pausing the detection, for every port and card.
    QCOMPARE(opNames(), QStringList{saveOp});
    QCOMPARE(SimWall::instance().callLog().entries().first().args, (QVariantList{255, 255, true, 2000}));

    // What was cured survives switching the wall off and on; what was not is lost.
    setLive("edited");
    TestWall::powerCycle();
    QCOMPARE(live(), times(cards, "sent"));

    SimWall::instance().callLog().clear();
    if (sentThenEightPic) {
        // Low-gray data sent again: the recovery of the normal data leaves them uncured.
        ui()->radioBtnLowGray->setChecked(true);
        page()->on_btnSend_clicked();
        QTRY_COMPARE(gapkit::sendsOnShow(), 0);
        ui()->radioBtnEightPic->setChecked(true);
        takeTips(page());
        SimWall::instance().callLog().clear();
        ui()->btnRevert->click();
        QCOMPARE(takeTips(page()),
                 QStringList{QStringLiteral("Successfully restored, please refer to the actual screen effect")});
        QCOMPARE(opNames(), QStringList{reloadOp});
        QVERIFY(page()->document()->holdsUncured());
        return;
    }
    setLive("edited again");
    page()->document()->markUncured(true, CardMark::NoKind);
    ui()->btnRevert->click();
    QCOMPARE(takeTips(page()),
             QStringList{QStringLiteral("Successfully restored, please refer to the actual screen effect")});
    QVERIFY(!page()->document()->holdsUncured());
    QCOMPARE(opNames(), QStringList{reloadOp});
    QCOMPARE(live(), times(cards, "sent"));
}

void tst_GapCards::cureAfterTheModeChanged_data()
{
    QTest::addColumn<bool>("imported");
    QTest::newRow("seams stepped") << false;
    QTest::newRow("a gap picture imported") << true;
}

// Seams stepped or imported in gap mode went to the cards' gap data: once correction mode was found
// since, their cure still saves the gap data.
void tst_GapCards::cureAfterTheModeChanged()
{
    QFETCH(bool, imported);
    drawTwoCabinets();
    if (imported) {
        QImage picture(2 * kCabinetW, kCabinetH, QImage::Format_RGB888);
        picture.fill(QColor(90, 90, 90));
        const QString path = m_dir.filePath(QStringLiteral("seams.png"));
        QVERIFY(picture.save(path));
        CorrectDataHelper::setFileDialog([path](bool, const QString &, const QString &, const QString &filters) {
            return CorrectDataHelper::FileChoice{path, filters};
        });
        const bool done = page()->importGapImage();
        CorrectDataHelper::setFileDialog({});
        QVERIFY(done);
    } else {
        page()->scene()->lineItems().first()->setSelected(true);
        page()->applyGapValue(mcgap_new::Average, 90);
    }
    QVERIFY(page()->document()->holdsUncured());
    page()->m_bGapSupport = false;
    takeTips(page());
    SimWall::instance().callLog().clear();
    ui()->btnSolidify->click();
    QCOMPARE(takeTips(page()), QStringList{QStringLiteral("Curing successful!")});
    QCOMPARE(opNames(), QStringList{QStringLiteral("WriteGapDataSave")});
}

void tst_GapCards::cureFailures()
{
    page()->m_bGapSupport = true;
    page()->document()->markUncured(true, CardMark::NoKind);
    SimWall::instance().faults().failNext(SimOp::WriteGapDataSave);
    ui()->btnSolidify->click();
    QCOMPARE(takeTips(page()), QStringList{QStringLiteral("Curing failed!")});
    QVERIFY(page()->document()->holdsUncured());

    SimWall::instance().faults().failNext(SimOp::WriteGapDataReload);
    ui()->btnRevert->click();
    QCOMPARE(takeTips(page()), QStringList{QStringLiteral("Recovery failed!")});
    QVERIFY(page()->document()->holdsUncured());
    // The busy windows are gone with their run.
    QCOMPARE(page()->findChildren<ProgressMessageWnd *>(QString(), Qt::FindDirectChildrenOnly).size(), 0);
}

// ---- the simulated image ------------------------------------------------------------------------

void tst_GapCards::greyPicture()
{
    page()->m_bGapSupport = true;
    QVERIFY(!page()->loadSimulationImage());  // no grid yet

    page()->slot_redrawGraphicsScene(2, 3, kCabinetW, kCabinetH);
    QVERIFY(page()->loadSimulationImage());
    SimulateCoeffImage *simulation = page()->m_SimulateCoeffImage;
    QVERIFY(simulation->isPictureImageInit());
    QVERIFY(!simulation->isVisible());
    const QImage image = simulation->image();
    QCOMPARE(image.size(), QSize(3 * kCabinetW, 2 * kCabinetH));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixel(x, y), qRgba(200, 200, 200, 255));
    QVERIFY(page()->m_coeffData.isEmpty());
}

void tst_GapCards::correctionSimulation()
{
    page()->m_bGapSupport = false;
    QVERIFY(!page()->loadSimulationImage());  // no correction data

    QVERIFY(loadTwoCabinetData());
    QFile::remove(CorrectionPages::workingScreenFile());
    QVERIFY(page()->loadSimulationImage());
    SimulateCoeffImage *simulation = page()->m_SimulateCoeffImage;
    QVERIFY(simulation->isCoeffImageInit());
    QVERIFY(!simulation->isVisible());
    QCOMPARE(simulation->image().size(), QSize(2 * kCabinetW, kCabinetH));

    // The two blocks side by side, each record renumbered to its place on the screen.
    const QByteArray &screen = page()->m_coeffData;
    const int width = 2 * kCabinetW;
    QCOMPARE(screen.size(), width * kCabinetH * binkit::kRecord);
    for (int y = 0; y < kCabinetH; y += 7) {
        for (int x = 0; x < width; x += 5) {
            const int i = y * width + x;
            QCOMPARE(binkit::position(screen, i), QPoint(x, y));
            QCOMPARE(binkit::origin(screen, i), QPoint(x % kCabinetW, y));
            QCOMPARE(int(binkit::entry(screen, i, 3)), x < kCabinetW ? 1 : 2);
        }
    }
    // The working file lies in the documents folder, readable by the correction-data library.
    QCOMPARE(CorrectionPages::workingScreenFile(), VDLUIHelper::appDocumentsPath() + QStringLiteral("/correctData.bin"));
    QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("correctData.bin"))));
    const binkit::ReadBack back = binkit::readBack(CorrectionPages::workingScreenFile());
    QVERIFY(back.ok);
    QCOMPARE(back.layers.value(0), screen);

    // Files that do not make the page's grid: false before anything is rendered.
    page()->slot_redrawGraphicsScene(1, 3, kCabinetW, kCabinetH);
    QVERIFY(!page()->loadSimulationImage());
    QVERIFY(simulation->isCoeffImageInit());
    QCOMPARE(simulation->image().size(), QSize(2 * kCabinetW, kCabinetH));
}

// ---- preparing correction mode ------------------------------------------------------------------

void tst_GapCards::prepareInGapMode()
{
    page()->slot_redrawGraphicsScene(2, 2, kCabinetW, kCabinetH);
    MessageAnswers answers({255});
    page()->prepareCorrectionMode(nullptr);
    QCOMPARE(answers.texts, QStringList());
    QVERIFY(page()->m_bGapSupport);
    QCOMPARE(page()->ui->btnGapDetection->property("mode").toString(), QStringLiteral("GapDetectionSuccess"));
    QVERIFY(ui()->frame3->isHidden());
    QVERIFY(ui()->frame4->isHidden());
    QVERIFY(!ui()->btnSend->isEnabled());
    QCOMPARE(ui()->btnImport->menu(), nullptr);
    QVERIFY(page()->m_SimulateCoeffImage->isPictureImageInit());
    // Nothing was imported: no word of an import.
    QCOMPARE(takeTips(PageNavigator::instance()->maskWidget()), QStringList());
}

void tst_GapCards::prepareAsksUntilImportedOrClosed_data()
{
    QTest::addColumn<bool>("wired");  // the manager knows the wall's two cabinets
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("shown");  // the modal windows in turn
    const QString question = QStringLiteral("Need to import a full screen correction file before performing sewing operations");
    // Files (refused: the manager has no cabinets), the refusal closed, the default data (not loaded),
    // then the window closed.
    QTest::newRow("no wiring") << false << QList<int>{1, 1, 0, 255}
                               << QStringList{question, QStringLiteral("Modules without connection relationships!"),
                                              question, question};
    // Every file is named with its reason.
    QTest::newRow("a short picture and a junk .bin")
        << true << QList<int>{1, 1, 255}
        << QStringList{question,
                       QStringLiteral("0 files were imported, 2 were refused. Reason for failure: File name "
                                      "or size mismatch!\nCabinet 1: 1.png could not be read in full: it was not loaded.\n"
                                      "Cabinet 2: 2.bin could not be read in full: it was not loaded."),
                       question};
}

void tst_GapCards::prepareAsksUntilImportedOrClosed()
{
    QFETCH(bool, wired);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, shown);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (wired) {
        VDLConnection *connection =
            managerkit::loadWall(managerkit::gridConnection(2, 1, QSize(kCabinetW, kCabinetH)), QSize(32, 16));
        QVERIFY(connection && page()->document()->initFromConnection(connection));
        QRandomGenerator random(106);
        const auto write = [&](const QString &name, int size) {
            QByteArray bytes(size, '\0');
            for (char &byte : bytes)
                byte = char(random.bounded(256));
            QFile file(folder.filePath(name));
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == size;
        };
        QVERIFY(write(QStringLiteral("1.png"), 5000));
        QVERIFY(write(QStringLiteral("2.bin"), 3000));
        QVERIFY(write(QStringLiteral("3.txt"), 100));  // not a correction file: not listed
        const QString chosen = folder.path();
        CorrectDataHelperManger::setFolderDialog([chosen](const QString &, const QString &) { return chosen; });
    }
    describeGapSupport(0);
    MessageAnswers answerer(answers);
    page()->prepareCorrectionMode(nullptr);
    // The refusal stays until it is closed, and only then does the question come again.
    QCOMPARE(answerer.texts, shown);
    QCOMPARE(answerer.buttons.first(), (QStringList{QStringLiteral("CorrectData "), QStringLiteral("DefaultData")}));
    QVERIFY(!page()->m_bGapSupport);
    QVERIFY(!ui()->frame3->isHidden());
    QVERIFY(!ui()->frame4->isHidden());
    QVERIFY(ui()->btnSend->isEnabled());
    QCOMPARE(ui()->btnImport->menu(), page()->m_pImportMenu);
    QCOMPARE(takeTips(PageNavigator::instance()->maskWidget()), QStringList{QStringLiteral("Import Fail!")});
    QCOMPARE(takeTips(page()), QStringList());
}

void tst_GapCards::prepareForACardThatGoes_data()
{
    QTest::addColumn<bool>("otherCard");  // another card, in gap mode, stays in use
    QTest::newRow("no card left") << false;
    QTest::newRow("another card shown in its place") << true;
}

// The card the question asks about goes while it is up: nothing more is asked or imported for it,
// whichever card the page shows then.
void tst_GapCards::prepareForACardThatGoes()
{
    QFETCH(bool, otherCard);
    const QUuid first = TestWall::uuidOf(1);
    if (otherCard) {
        QVERIFY(TestWall::loadAndConnect(gapkit::twoGapCards()));
        QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
        QCOMPARE(DAPI::SetUsingItemByInternalUuid(first), DAPI::ER_Success);
        ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
        page()->showCard(first);
        // Shown, the page draws the card left in use when its own goes.
        page()->m_bPageActive = true;
    }
    describeGapSupport(0);
    const QString question =
        QStringLiteral("Need to import a full screen correction file before performing sewing operations");
    // "DefaultData" for the card that goes while the question is up; any later question closed.
    bool unplugged = false;
    MessageAnswers answers({0, 255}, [&] {
        if (std::exchange(unplugged, true))
            return;
        QVERIFY(gapkit::unplug(first));
        page()->slot_DisConnectItem(first);
    });
    page()->prepareCorrectionMode(nullptr);
    page()->m_bPageActive = false;
    QCOMPARE(answers.texts, QStringList{question});
    QVERIFY(!page()->document()->hasLoadedCorrectData());
    // The page is in the mode of the card it shows, or in gap mode without a card.
    QVERIFY(page()->m_bGapSupport);
    QVERIFY(ui()->frame3->isHidden());
    QVERIFY(!ui()->btnSend->isEnabled());
    QCOMPARE(page()->pageCard(), otherCard ? TestWall::uuidOf(2) : QUuid());
}

void tst_GapCards::prepareWithLoadedData()
{
    QVERIFY(loadTwoCabinetData());  // its cards answer 0 in register 147
    MessageAnswers answers({255});
    page()->prepareCorrectionMode(nullptr);
    QCOMPARE(answers.texts, QStringList());
    QVERIFY(!page()->m_bGapSupport);
    QVERIFY(page()->m_SimulateCoeffImage->isCoeffImageInit());
    // The data were imported before: entering the page imports nothing.
    QCOMPARE(takeTips(PageNavigator::instance()->maskWidget()), QStringList());
}

void tst_GapCards::prepareImportsDefaultData_data()
{
    QTest::addColumn<bool>("leftOut");  // the grid's second place holds no cabinet
    QTest::newRow("both places") << false;
    // Default data for the one cabinet there is: it takes them, and the question is asked once
    // although no screen can be previewed of a grid with an empty place.
    QTest::newRow("a place of the grid empty") << true;
}

void tst_GapCards::prepareImportsDefaultData()
{
    QFETCH(bool, leftOut);
    const QJsonObject wiring = managerkit::gridConnection(2, 1, QSize(kCabinetW, kCabinetH));
    VDLConnection *connection =
        managerkit::loadWall(leftOut ? managerkit::withoutLastCabinet(wiring) : wiring, QSize(32, 16));
    QVERIFY(connection && page()->document()->initFromConnection(connection));
    page()->slot_redrawGraphicsScene(1, 2, kCabinetW, kCabinetH);
    describeGapSupport(0);
    MessageAnswers answers({0, 255});  // the default data; a second question closed
    page()->prepareCorrectionMode(nullptr);
    QCOMPARE(answers.texts.size(), 1);
    QVERIFY(page()->document()->hasLoadedCorrectData());
    QCOMPARE(QDir(CorrectDataHelperManger::defaultCorrectDataFolder()).entryList(QDir::Files).size(), leftOut ? 1 : 2);
    QCOMPARE(takeTips(PageNavigator::instance()->maskWidget()), QStringList{QStringLiteral("Import Sucess!")});
}

void tst_GapCards::prepareAsksBeforeAdjustedDataGo_data()
{
    QTest::addColumn<int>("guardAnswer");
    QTest::newRow("closed: the data stay") << 255;
    QTest::newRow("discarded: the default data come") << 0;
}

// Cabinet 1 holds data adjusted and not exported, cabinet 2 none: the wall lacks data, and the
// default data the entry's question imports replace cabinet 1's only after the one question before
// work not exported is dropped.
void tst_GapCards::prepareAsksBeforeAdjustedDataGo()
{
    QFETCH(int, guardAnswer);
    VDLConnection *connection =
        managerkit::loadWall(managerkit::gridConnection(2, 1, QSize(kCabinetW, kCabinetH)), QSize(32, 16));
    CorrectDataHelperManger *work = page()->document();
    QVERIFY(connection && work->initFromConnection(connection));
    page()->slot_redrawGraphicsScene(1, 2, kCabinetW, kCabinetH);
    const QString folder = m_dir.filePath(QStringLiteral("adjusted"));
    QDir().mkpath(folder);
    QVERIFY(writeCabinetFile(folder, 1));
    CorrectDataHelper *first = work->helperByKey(1);
    QVERIFY(first && first->setConvertFilePath(QDir(folder).filePath(QStringLiteral("1.bin")), 0));
    ModuleCorrectInfo board = first->boards().first();
    board.rates[0] = 0.5;
    first->setModuleInfo(first->boards().firstKey(), board, true);
    const QByteArray adjusted = first->workingData();
    QVERIFY(work->hasUnsavedCorrectData());
    QVERIFY(!work->hasLoadedCorrectData());

    describeGapSupport(0);
    // "DefaultData", then the guard's answer; the source question asked again is closed.
    MessageAnswers answers({0, guardAnswer, 255});
    page()->prepareCorrectionMode(nullptr);
    QVERIFY(answers.texts.size() >= 2);
    QCOMPARE(answers.texts.at(1), CorrectDataHelperManger::adjustedQuestion(1, page()->pageCard()).text);
    QCOMPARE(first->workingData() == adjusted, guardAnswer == 255);
    QCOMPARE(work->hasUnsavedCorrectData(), guardAnswer == 255);
    QCOMPARE(work->hasLoadedCorrectData(), guardAnswer != 255);
}

void tst_GapCards::prepareOpensTheWizard()
{
    onReceivingCards([](SimReceivingCard &rc) { rc.answers = false; });
    WizardDriver driver([](GapDetectionDlg *wizard) { click(wizard, "pushButton_Cancel_1"); });
    page()->prepareCorrectionMode(nullptr);
    QVERIFY(driver.first.isNull());  // it ran, and is gone
    QCOMPARE(driver.further, 0);
    QCOMPARE(page()->ui->btnGapDetection->property("mode").toString(), QStringLiteral("GapDetectionFailed"));
    QVERIFY(page()->m_bGapSupport);
    QVERIFY(!page()->m_bDetectionRunning);
}

// ---- the gap-detection wizard -------------------------------------------------------------------

void tst_GapCards::detectionPictures_data()
{
    QTest::addColumn<bool>("secondShown");
    QTest::newRow("the page's card") << false;
    // The wizard opened on card 1 (two chains of two cabinets); card 2 (one chain) comes into use
    // while it is up, and the page shows it; card 1 is in use again when the run starts.
    QTest::newRow("card 2 shown since the wizard opened") << true;
}

void tst_GapCards::detectionPictures()
{
    QFETCH(bool, secondShown);
    QList<QRect> shown;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<TestScreenHelper *>(widget) && widget->isVisible() && shown.isEmpty())
                shown << widget->geometry();
        }
    });
    if (secondShown) {
        const QUuid first = TestWall::uuidOf(1);
        const QUuid second = TestWall::uuidOf(2);
        QVERIFY(showFirstOfTwoCards());
        QVector<SimCall> writes;
        WizardDriver driver([&](GapDetectionDlg *wizard) {
            QCOMPARE(DAPI::SetUsingItemByInternalUuid(second), DAPI::ER_Success);
            page()->slot_ConnectItem();
            QCOMPARE(page()->pageCard(), second);
            // Card 1 is taken into use again; the page has not heard of it when the run starts.
            QCOMPARE(DAPI::SetUsingItemByInternalUuid(first), DAPI::ER_Success);
            SimWall::instance().callLog().clear();
            watch.start(1);
            click(wizard, "pushButton_StartDetection");
            writes = SimWall::instance().callLog().entries();
            wizard->reject();
        });
        page()->on_btnGapDetection_clicked();
        // Every call that reached a card reached card 1.
        QVERIFY(std::any_of(writes.cbegin(), writes.cend(), [](const SimCall &call) { return !call.card.isNull(); }));
        for (const SimCall &call : writes) {
            if (!call.card.isNull())
                QCOMPARE(call.card, first);
        }
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().size(), QSize(2 * kCabinetW, 2 * kCabinetH));
        return;
    }
    page()->slot_StartDetection();  // no grid: the switches, the pattern window, but nothing converted
    // The switches as they were are read first, for a run that ends without a finding.
    QCOMPARE(opNames(), (QStringList{"ReadSCCorrectionSwitch", "ReadSCGapSwitch", "WriteSCCorrectionSwitch",
                                     "WriteSCGapSwitch"}));
    QCOMPARE(page()->m_pGapDataHelper->picturePath(), QStringLiteral(":/Resources/Normal/GapDetection/Gap.png"));
    QVERIFY(onCard([](SimSenderCard &card) { return card.gapSwitch && card.correctionSwitch; }));

    // Stars on white for the cards, rings for the pattern window, one per 128-pixel tile.
    const QImage stars(QStringLiteral(":/Resources/Normal/GapDetection/Correct.png"));
    const QImage rings(QStringLiteral(":/Resources/Normal/GapDetection/Gap.png"));
    QCOMPARE(stars.size(), QSize(3840, 2160));
    QCOMPARE(rings.size(), stars.size());
    QCOMPARE(stars.pixel(64, 64), qRgb(96, 96, 96));
    QCOMPARE(stars.pixel(128 + 64, 128 + 64), qRgb(96, 96, 96));
    QCOMPARE(stars.pixel(2, 2), qRgb(255, 255, 255));
    QCOMPARE(rings.pixel(64, 64), rings.pixel(2, 2));
    QCOMPARE(rings.pixel(64 + 26, 64), qRgb(220, 220, 220));

    // With a grid the stars go to the cards as correction data.
    page()->slot_redrawGraphicsScene(2, 2, kCabinetW, kCabinetH);
    watch.start(1);
    page()->slot_StartDetection();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().size(), QSize(2 * kCabinetW, 2 * kCabinetH));
}

void tst_GapCards::detectionOfAWallBeyondThePatternWindow_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::newRow("16448 pixels wide") << 1 << 257;
    QTest::newRow("16448 pixels tall") << 514 << 1;
}

void tst_GapCards::detectionOfAWallBeyondThePatternWindow()
{
    // The rings reach the wall through the pattern window alone: of a wall it cannot show, the
    // wall would show the stars alone. Refused as said, before any switch is read or written and
    // before anything goes to the cards or the window.
    QFETCH(int, rows);
    QFETCH(int, cols);
    page()->slot_redrawGraphicsScene(rows, cols, kCabinetW, kCabinetH);
    takeTips(page());
    SimWall::instance().callLog().clear();
    const QString picture = page()->m_pGapDataHelper->picturePath();
    const bool started = page()->slot_StartDetection();
    QCOMPARE(opNames(), QStringList());
    QCOMPARE(page()->m_pGapDataHelper->picturePath(), picture);
    QVERIFY(!started);
    QVERIFY(!page()->m_detectionStarsSent);
    QCOMPARE(takeTips(page()),
             QStringList{QStringLiteral("The wall is %1 x %2 pixels, more than the 16384 pixels a side the gap pattern "
                                        "window shows: no seam pattern or gap picture of it can be made.")
                             .arg(cols * kCabinetW)
                             .arg(rows * kCabinetH)});
}

// The page, shown, shows card 1; card 2 comes into use and the connection page tells its grid before
// this page hears of card 2. The page keeps card 1's grid, and the strip card 1's cabinets, until it
// reads card 2 itself; a page not shown follows the card in use and takes it.
void tst_GapCards::gridOfAnotherCardTold()
{
    const QUuid first = TestWall::uuidOf(1);
    const QUuid second = TestWall::uuidOf(2);
    QVERIFY(showFirstOfTwoCards());
    page()->m_bPageActive = true;
    const QRect grid(page()->m_nCol, page()->m_nRow, page()->m_nModuleWidth, page()->m_nModuleHeight);
    QVERIFY(grid.x() > 0 && grid.y() > 0);
    const QSize strip = ResetPCBDlg::instance()->moduleSize();

    QCOMPARE(DAPI::SetUsingItemByInternalUuid(second), DAPI::ER_Success);
    page()->slot_redrawGraphicsScene(3, 5, 64, 64);
    QCOMPARE(page()->pageCard(), first);
    QCOMPARE(QRect(page()->m_nCol, page()->m_nRow, page()->m_nModuleWidth, page()->m_nModuleHeight), grid);
    QVERIFY(!page()->m_bRedrawPending);
    QCOMPARE(ResetPCBDlg::instance()->moduleSize(), strip);

    page()->m_bPageActive = false;
    page()->slot_redrawGraphicsScene(3, 5, 64, 64);
    QCOMPARE(QRect(page()->m_nCol, page()->m_nRow, page()->m_nModuleWidth, page()->m_nModuleHeight), QRect(5, 3, 64, 64));
    QVERIFY(page()->m_bRedrawPending);
}

void tst_GapCards::detectionRingsOverItsStars_data()
{
    QTest::addColumn<int>("told");  // cabinets of the grid told while the page shows four; 0 none
    QTest::newRow("the grid drawn") << 0;
    QTest::newRow("three cabinets told") << 3;
    QTest::newRow("five cabinets told") << 5;
}

void tst_GapCards::detectionRingsOverItsStars()
{
    // The page shows its card's four cabinets in one chain; the setup guide sets another grid for
    // the card while the page shows, which draws it when next entered. A detection started then
    // puts its stars over the card's screen: its rings are over the same screen, where the wall
    // shows them beside the stars. The window then holds the grid drawn again, whose seams a step
    // blinks in it.
    QFETCH(int, told);
    QVERIFY(TestWall::loadAndConnect(gapWall(1, 1, 4)));
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    page()->slot_ConnectItem();
    page()->m_bPageActive = true;
    const QRect drawn(page()->m_rectScreen.topLeft(), QSize(4 * kCabinetW, kCabinetH));
    QCOMPARE(BlinkDialog::instance()->windowRect(), drawn);
    if (told != 0)
        page()->slot_redrawGraphicsScene(1, told, kCabinetW, kCabinetH);
    const QRect stars(drawn.topLeft(), QSize((told != 0 ? told : 4) * kCabinetW, kCabinetH));
    QRect rings;
    QString picture;
    WizardDriver driver([&](GapDetectionDlg *wizard) {
        click(wizard, "pushButton_StartDetection");
        rings = BlinkDialog::instance()->windowRect();
        picture = page()->m_pGapDataHelper->picturePath();
        wizard->reject();
    });
    page()->on_btnGapDetection_clicked();
    QCOMPARE(picture, QStringLiteral(":/Resources/Normal/GapDetection/Gap.png"));
    QCOMPARE(page()->gridScreen().size(), stars.size());
    QCOMPARE(rings, stars);
    QCOMPARE(BlinkDialog::instance()->windowRect(), drawn);
}

void tst_GapCards::detectionOutlastsItsWait()
{
    // A screen of 1024 x 1024 is still being converted when a send that waits for nothing returns.
    page()->slot_redrawGraphicsScene(4, 4, 256, 256);
    CorrectDataHelper::setSendWaitLimit(0);
    const auto restore = qScopeGuard([] { CorrectDataHelper::setSendWaitLimit(10000); });
    QPointer<TestScreenHelper> run;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *screen = qobject_cast<TestScreenHelper *>(widget); screen && screen->isVisible() && !run)
                run = screen;
        }
    });
    watch.start(1);
    page()->slot_StartDetection();
    // The stars reach the screen once their conversion is over, and their run ends.
    QTRY_VERIFY_WITH_TIMEOUT(run, 60000);
    QCOMPARE(run->geometry().size(), QSize(1024, 1024));
    QTRY_VERIFY_WITH_TIMEOUT(!run || !run->isShowing(), 60000);
}

void tst_GapCards::wizardStarsThenCorrectionFile()
{
    // No card has told its mode yet; the user sees the stars and has a correction data file.
    page()->slot_redrawGraphicsScene(2, 2, kCabinetW, kCabinetH);
    CorrectDataHelperManger::setFolderDialog([](const QString &, const QString &) { return QString(); });
    // The wait page's loading sign animates only while that page shows, not on the pages around it.
    QList<QMovie::MovieState> loading;
    WizardDriver driver([&loading](GapDetectionDlg *wizard) {
        const QMovie *sign = wizard->findChild<QLabel *>(QStringLiteral("label_Icon_2"))->movie();
        loading << sign->state();
        click(wizard, "pushButton_StartDetection");
        loading << sign->state();
        click(wizard, "radioButton_Correct");
        click(wizard, "pushButton_OK_3");
        click(wizard, "pushButton_CorrectionData");
    });
    page()->on_btnGapDetection_clicked();
    QVERIFY(driver.first.isNull());
    QCOMPARE(driver.further, 0);
    QCOMPARE(loading, (QList<QMovie::MovieState>{QMovie::NotRunning, QMovie::NotRunning}));

    // Register 147 of every card is 0, and kept so.
    QCOMPARE(gapSupportBytes(), times(4, QByteArray(1, '\0')));
    TestWall::powerCycle();
    QCOMPARE(gapSupportBytes(), times(4, QByteArray(1, '\0')));
    QVERIFY(onCard([](SimSenderCard &card) { return card.correctionSwitch && !card.gapSwitch; }));
    const QStringList calls = opNames();
    const int save = calls.lastIndexOf(QStringLiteral("WriteSaveRCParam"));
    QVERIFY(save >= 3);
    QCOMPARE(calls.mid(save - 3, 4), (QStringList{"WriteSCCorrectionSwitch", "WriteSCGapSwitch", "WriteRCFPGARegister",
                                                  "WriteSaveRCParam"}));
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::WriteRCFPGARegister).last().args,
             (QVariantList{255, 255, 147, QByteArray(1, '\0'), true, 2000}));

    // Correction mode from now on: the send type and the send button show, the import asks for files.
    QVERIFY(!page()->m_bGapSupport);
    QVERIFY(!page()->m_bProbeGapSupport);
    QVERIFY(page()->m_bRegisterAnswered);
    QVERIFY(!ui()->frame3->isHidden());
    QVERIFY(ui()->btnSend->isEnabled());
    QCOMPARE(ui()->btnImport->menu(), page()->m_pImportMenu);
    QCOMPARE(page()->m_pImportMenu->activeAction(), page()->m_pActionCorrectData);
    QCOMPARE(ui()->btnGapDetection->property("mode").toString(), QStringLiteral("GapDetectionSuccess"));
    QVERIFY(!ProjectClient::instance()->eventDriver()->isCorrectConfigSupported());
}

void tst_GapCards::wizardOpensNoSecondWizard()
{
    // No card answers: preparing correction mode from inside the wizard must not open it again.
    onReceivingCards([](SimReceivingCard &rc) { rc.answers = false; });
    WizardDriver driver([](GapDetectionDlg *wizard) {
        click(wizard, "pushButton_StartDetection");
        click(wizard, "pushButton_NoCorrectionData");
    });
    page()->on_btnGapDetection_clicked();
    QCOMPARE(driver.further, 0);
    QVERIFY(!page()->m_bRegisterAnswered);
    QCOMPARE(page()->m_pImportMenu->activeAction(), page()->m_pActionDefaultData);
    // The page is free to open it again afterwards.
    WizardDriver again([](GapDetectionDlg *wizard) { click(wizard, "pushButton_Cancel_1"); });
    page()->prepareCorrectionMode(nullptr);
    QVERIFY(again.first.isNull());
    QCOMPARE(again.further, 0);
}

void tst_GapCards::wizardStaysWhileInstructionsShow()
{
    QPointer<OperatingInstructionsDlg> instructions;
    QPointer<GapDetectionDlg> firstWizard;
    {
        WizardDriver driver([&](GapDetectionDlg *wizard) {
            click(wizard, "pushButton_CheckConfig");
            instructions = wizard->findChild<OperatingInstructionsDlg *>();
        });
        page()->on_btnGapDetection_clicked();
        firstWizard = driver.first;
    }
    QVERIFY(instructions);
    QVERIFY(instructions->isVisible());
    QVERIFY(firstWizard);

    // Its switches and its "Connect" reach the page as those of the page's own guide do.
    QVERIFY(!ui()->btn_SwitchOnGap->isChecked());
    QVERIFY(!ui()->btn_SwitchByPass->isChecked());
    click(instructions, "btnGap");
    click(instructions, "btnBypass");
    QVERIFY(onCard([](SimSenderCard &card) { return card.hdmiByPass; }));
    QVERIFY(ui()->btn_SwitchOnGap->isChecked());
    QCOMPARE(ui()->btn_SwitchOnGap->toolTip(), QStringLiteral("Disable gap"));
    QVERIFY(ui()->btn_SwitchByPass->isChecked());
    page()->m_bPageActive = true;
    page()->document()->markUncured(true, CardMark::NoKind);
    QSignalSpy request(page(), &mcgap_new::sig_questSwitchConnectionPage);
    {
        MessageAnswers stay({255});
        click(instructions, "btnConnection");
        const QString question = QStringLiteral("Gap data is not solidified, are you sure you want to leave?");
        QCOMPARE(stay.texts, QStringList{question});
    }
    // The user stays: the page stays, and the main window is not asked to switch.
    QCOMPARE(request.count(), 0);
    QVERIFY(page()->m_bPageActive);
    page()->document()->markUncured(false, CardMark::AllKinds);

    // A second run ends the same way: both windows stay up.
    QPointer<OperatingInstructionsDlg> second;
    WizardDriver again([&](GapDetectionDlg *wizard) {
        click(wizard, "pushButton_CheckConfig");
        second = wizard->findChild<OperatingInstructionsDlg *>();
    });
    page()->on_btnGapDetection_clicked();
    QVERIFY(second && second != instructions);
    QVERIFY(instructions->isVisible());
    QVERIFY(second->isVisible());

    // They speak of this page: leaving it closes them all, and the wizards go with them.
    QCOMPARE(page()->leavePage(), 1);
    QTRY_VERIFY(!instructions || !instructions->isVisible());
    QTRY_VERIFY(!second || !second->isVisible());
    QTRY_VERIFY(firstWizard.isNull());
    QTRY_VERIFY(again.first.isNull());
}

// "Connect" in the instructions of a wizard still open lets the page go: those instructions close
// with it, also once the wizard closes after it.
void tst_GapCards::wizardInstructionsLeaveThePage_data()
{
    QTest::addColumn<QString>("finding"); // the wizard's button that ends the run once the page was left
    QTest::addColumn<bool>("preparation"); // the wizard opened by the page's preparation (no card told its mode)
    QTest::newRow("closed") << QString() << false;
    // The cards take the mode found; the page, no longer shown, is prepared at its next entry, and
    // nothing opens over the page shown now.
    QTest::newRow("correction mode found") << "pushButton_NoCorrectionData" << false;
    QTest::newRow("correction mode found, the wizard of a preparation") << "pushButton_NoCorrectionData" << true;
    // Gap mode found and "Initialize": the cards take gap mode; the initialisation, its tip and its
    // mark are for the page's next entry, not for the page shown now.
    QTest::newRow("gap mode found, initialised") << "pushButton_Reset" << false;
}

void tst_GapCards::wizardInstructionsLeaveThePage()
{
    QFETCH(QString, finding);
    QFETCH(bool, preparation);
    const bool gapMode = finding == QLatin1String("pushButton_Reset");
    if (!finding.isEmpty())
        drawTwoCabinets();
    // The card's gap data were sent and not cured: the leave question lets go of that mark.
    if (gapMode)
        page()->document()->markUncured(true, CardMark::GapData);
    if (preparation)
        onReceivingCards([](SimReceivingCard &rc) { rc.answers = false; });
    page()->m_bPageActive = true;
    QSignalSpy request(page(), &mcgap_new::sig_questSwitchConnectionPage);
    QPointer<OperatingInstructionsDlg> instructions;
    int fileDialogs = 0;
    CorrectDataHelper::setFileDialog([&fileDialogs](bool, const QString &, const QString &, const QString &) {
        ++fileDialogs;
        return CorrectDataHelper::FileChoice{};
    });
    const auto noDialog = qScopeGuard([] { CorrectDataHelper::setFileDialog({}); });
    MessageAnswers answers(gapMode ? QList<int>{0, 255} : QList<int>{255, 255});
    WizardDriver driver([&](GapDetectionDlg *wizard) {
        click(wizard, "pushButton_CheckConfig");
        instructions = wizard->findChild<OperatingInstructionsDlg *>();
        QVERIFY(instructions);
        click(instructions, "btnConnection");
        if (gapMode) {
            QCOMPARE(answers.texts, QStringList{QStringLiteral("Gap data is not solidified, are you sure you want to leave?")});
            answers.texts.clear();
        }
        if (finding.isEmpty())
            wizard->reject();
        else
            click(wizard, finding.toLatin1().constData());
    });
    if (preparation)
        page()->prepareCorrectionMode(page()->m_pConnection);
    else
        page()->on_btnGapDetection_clicked();
    QCOMPARE(request.count(), 1);
    QVERIFY(!page()->m_bPageActive);
    QTRY_VERIFY(!instructions || !instructions->isVisible());
    if (finding.isEmpty())
        return;
    QVERIFY(onCard([gapMode](SimSenderCard &card) { return card.correctionSwitch && card.gapSwitch == gapMode; }));
    if (!preparation)
        QCOMPARE(gapSupportBytes(), times(4, QByteArray(1, gapMode ? '\x01' : '\0')));
    QCOMPARE(answers.texts, QStringList());
    QVERIFY(!page()->document()->holdsUncured());
    QCOMPARE(gapkit::gapRegisters(), gapkit::allCards(0));
    QCOMPARE(fileDialogs, 0);
    QVERIFY(!page()->document()->hasLoadedCorrectData());
    QCOMPARE(takeTips(PageNavigator::instance()->maskWidget()), QStringList());
    QCOMPARE(takeTips(page()), QStringList());
    // Its next entry reads the mode from the cards and prepares the page for it.
    QVERIFY(page()->m_bProbeGapSupport);
}

void tst_GapCards::wizardResetGapData_data()
{
    QTest::addColumn<bool>("cardGoes");
    QTest::addColumn<QString>("finding");  // with a seam stepped before: the wizard's button that ends the run
    QTest::addColumn<int>("exportAnswer");  // to the offer of that seam's export: 0 "Leave", 1 "Export" (its file
                                            // dialog cancelled), 255 closed
    QTest::newRow("the save fails") << false << QString() << 0;
    QTest::newRow("page's card gone while the wizard is open") << true << QString() << 0;
    QTest::newRow("a seam set before the wizard") << false << "pushButton_Cancel_5" << 0;
    QTest::newRow("a seam set before the wizard, correction mode found") << false << "pushButton_NoCorrectionData"
                                                                         << 0;
    // The user stays with the seam: the finding changes neither the cards nor the page.
    QTest::newRow("correction mode found, the seam's export offer closed") << false << "pushButton_NoCorrectionData"
                                                                           << 255;
    QTest::newRow("correction mode found, the seam's export not made") << false << "pushButton_NoCorrectionData"
                                                                       << 1;
}

void tst_GapCards::wizardResetGapData()
{
    QFETCH(bool, cardGoes);
    QFETCH(QString, finding);
    QFETCH(int, exportAnswer);
    if (!finding.isEmpty()) {
        // Register 94 at 0 on every receiving card; a seam stepped puts the wall in gap-test mode.
        drawTwoCabinets();
        page()->scene()->lineItems().first()->setSelected(true);
        page()->applyGapValue(mcgap_new::Average, 90);
        QCOMPARE(gapkit::gapRegisters(), gapkit::allCards(0x02));
        // The seam not exported is let go ("Leave"); the correction data asked for is not given.
        MessageAnswers answers({exportAnswer, 255});
        CorrectDataHelper::setFileDialog([](bool, const QString &, const QString &, const QString &) {
            return CorrectDataHelper::FileChoice{};
        });
        const auto noDialog = qScopeGuard([] { CorrectDataHelper::setFileDialog({}); });
        WizardDriver driver([&finding](GapDetectionDlg *wizard) { click(wizard, finding.toLatin1().constData()); });
        const QList<QByteArray> modeBefore = gapSupportBytes();
        SimWall::instance().callLog().clear();
        page()->on_btnGapDetection_clicked();
        if (exportAnswer != 0) {
            // The guard's question: the finding would drop the seam's value.
            QCOMPARE(answers.texts, QStringList{QStringLiteral("Seam values set in gap mode and not exported on %1 would be lost.")
                                                    .arg(page()->cardHandle().name())});
            QCOMPARE(opNames().filter(QRegularExpression(QStringLiteral("^Write"))), QStringList());
            QCOMPARE(gapSupportBytes(), modeBefore);
            QVERIFY(page()->m_bGapSupport);
            QCOMPARE(page()->scene()->lineItems().first()->data(5).toInt(), 90);
            QVERIFY(page()->m_bGapModified);
            return;
        }
        // The cards keep register 94 as it was before the page raised the bit.
        QCOMPARE(fromReceivingCards([](const SimReceivingCard &rc) { return rc.savedRegisters.mid(94, 1); }),
                 times(4, QByteArray(1, '\0')));
        TestWall::powerCycle();
        QCOMPARE(gapkit::gapRegisters(), gapkit::allCards(0));
        return;
    }
    if (cardGoes) {
        // Cards 1 and 2 in use, the page shows card 1; card 2 works in correction mode.
        QVERIFY(TestWall::loadAndConnect(gapkit::twoGapCards()));
        QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
        QCOMPARE(DAPI::SetUsingItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
        ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
        SimWall::instance().write([](SimWallModel &model) {
            SimSenderCard &second = *model.card(TestWall::uuidOf(2));
            second.gapSwitch = false;
            for (SimPort &port : second.ports)
                for (SimReceivingCard &rc : port.cards) {
                    rc.gapSupport = 0;
                    rc.buildRegisters();
                }
        });
        page()->slot_ConnectItem();
        page()->m_bPageActive = true;
        const CardHandle wizardCard = CardHandle::of(TestWall::uuidOf(1));
        SimWall::instance().callLog().clear();
        // Card 1 goes while the wizard is up; the page shows card 2 (and asks for its correction
        // data, closed); the user presses "Cancel" on the wizard's success page.
        MessageAnswers close({255});
        WizardDriver driver([this](GapDetectionDlg *wizard) {
            QVERIFY(gapkit::unplug(TestWall::uuidOf(1)));
            page()->slot_DisConnectItem(TestWall::uuidOf(1));
            QCOMPARE(page()->pageCard(), TestWall::uuidOf(2));
            click(wizard, "pushButton_Cancel_5");
        });
        page()->on_btnGapDetection_clicked();
        page()->m_bPageActive = false;
        QVERIFY(!opNames().contains(QStringLiteral("WriteSaveRCParam")));
        QVERIFY(!opNames().contains(QStringLiteral("WriteSCGapSwitch")));
        const auto second = [](const SimWallModel &model) { return model.card(TestWall::uuidOf(2)); };
        QVERIFY(!SimWall::instance().read([&](const SimWallModel &model) { return second(model)->gapSwitch; }));
        QCOMPARE(SimWall::instance().read([&](const SimWallModel &model) {
                     return second(model)->ports.first().cards.first().readRegisters(147, 1);
                 }),
                 QByteArray(1, '\0'));
        QVERIFY(page()->m_bProbeGapSupport);
        QCOMPARE(takeTips(page()), QStringList{wizardCard.goneText()});
        return;
    }
    describeGapSupport(0);
    page()->m_bGapSupport = false;
    // The cabinet size is known already, as after the page's entry, whatever test ran before.
    page()->refreshPcbSize();
    SimWall::instance().callLog().clear();
    // The cards take gap mode, but do not keep it: the save fails.
    SimWall::instance().faults().failNext(SimOp::WriteSaveRCParam);
    page()->slot_ResetGapData(false);
    QCOMPARE(opNames(), (QStringList{"WriteSCCorrectionSwitch", "WriteSCGapSwitch", "WriteRCFPGARegister",
                                     "WriteSaveRCParam"}));
    QCOMPARE(statusMessage(), QStringLiteral("operation failed."));
    QVERIFY(page()->m_bGapSupport);
    QVERIFY(!page()->m_bProbeGapSupport);
    QVERIFY(onCard([](SimSenderCard &card) { return card.correctionSwitch && card.gapSwitch; }));
    QCOMPARE(gapSupportBytes(), times(4, QByteArray(1, '\x01')));
    TestWall::powerCycle();
    QCOMPARE(gapSupportBytes(), times(4, QByteArray(1, '\0')));
}

void tst_GapCards::wizardReload_data()
{
    QTest::addColumn<bool>("lowGray");
    QTest::addColumn<bool>("gapReloadFails");
    QTest::addColumn<bool>("cardGoes");
    QTest::addColumn<QString>("calibrationReload");
    QTest::addColumn<QString>("run");  // a detection run without a finding, its end; empty: the reload of a finding
    // Card 1's gap and calibration data sent and not cured, the page marking it: the stars ask first
    // ("Discard"), and the reload leaves no mark.
    QTest::addColumn<bool>("notCured");
    QTest::newRow("calibration") << false << false << false << "WriteCalibrationDataReload" << QString() << false;
    QTest::newRow("low gray, gap reload fails") << true << true << false << "WriteLowGrayCalibrationDataReload"
                                                << QString() << false;
    QTest::newRow("page's card gone during the wait") << false << false << true << QString() << QString() << false;
    // The stars sent, nothing chosen: the cards reload their kept data and both switches return.
    QTest::newRow("failed, OK") << false << false << false << "WriteCalibrationDataReload" << "pushButton_OK_7"
                                << false;
    QTest::newRow("closed on the pattern page") << false << false << false << "WriteCalibrationDataReload"
                                                << "closed" << false;
    QTest::newRow("a finding, data not cured") << false << false << false << "WriteCalibrationDataReload"
                                               << QString() << true;
    QTest::newRow("failed, OK, data not cured") << false << false << false << "WriteCalibrationDataReload"
                                                << "pushButton_OK_7" << true;
    QTest::newRow("closed on the pattern page, data not cured") << false << false << false
                                                                << "WriteCalibrationDataReload" << "closed" << true;
    // The user stays with the data: the question before the stars closed, or their cure failed. No
    // stars went out: the wizard is back at its start and asks for no finding, and the data, their
    // mark and the switches stay as they were.
    QTest::newRow("question before the stars closed") << false << false << false << QString() << "stayed" << true;
    QTest::newRow("cure before the stars fails") << false << false << false << QString() << "cure fails" << true;
}

void tst_GapCards::wizardReload()
{
    QFETCH(bool, lowGray);
    QFETCH(bool, gapReloadFails);
    QFETCH(bool, cardGoes);
    QFETCH(QString, calibrationReload);
    QFETCH(QString, run);
    QFETCH(bool, notCured);
    if (notCured) {
        SimWall::instance().write([](SimWallModel &model) {
            for (SimPort &port : model.card(TestWall::uuidOf(1))->ports)
                for (SimReceivingCard &card : port.cards) {
                    card.gapData = SimCalibrationStore{"adjusted", "old"};
                    card.calibration = SimCalibrationStore{"sent", "old"};
                }
        });
        page()->setUncured(page()->pageCard(), true, CardMark::GapData | CardMark::CalibrationData);
    }
    const bool stayed = run == QLatin1String("stayed") || run == QLatin1String("cure fails");
    const auto checkNoMark = qScopeGuard([&] {
        if (notCured && !QTest::currentTestFailed())
            QCOMPARE(page()->uncuredCards(), stayed ? QList<QUuid>{TestWall::uuidOf(1)} : QList<QUuid>());
    });
    if (!run.isEmpty()) {
        // Both switches off; the detection starts, sends its stars and ends without a finding.
        onCard([](SimSenderCard &card) {
            card.correctionSwitch = false;
            card.gapSwitch = false;
        });
        page()->slot_redrawGraphicsScene(2, 2, kCabinetW, kCabinetH);
        if (run == QLatin1String("cure fails"))
            SimWall::instance().faults().failNext(SimOp::WriteGapDataSave);
        bool atStart = false;
        WizardDriver driver([&](GapDetectionDlg *wizard) {
            click(wizard, "pushButton_StartDetection");
            if (stayed) {
                SimWall::instance().callLog().clear();
                // A finding given where the wizard asks for one.
                auto *finding = wizard->findChild<QAbstractButton *>(QStringLiteral("pushButton_OK_3"));
                if (finding->isVisible()) {
                    wizard->findChild<QRadioButton *>(QStringLiteral("radioButton_Gap"))->setChecked(true);
                    finding->click();
                }
                atStart = wizard->findChild<QAbstractButton *>(QStringLiteral("pushButton_StartDetection"))->isVisible();
                wizard->close();
                return;
            }
            QVERIFY(onCard([](SimSenderCard &card) { return card.correctionSwitch && card.gapSwitch; }));
            SimWall::instance().callLog().clear();
            if (run == QLatin1String("closed")) {
                wizard->close();
                return;
            }
            click(wizard, "pushButton_OK_3");
            click(wizard, run.toLatin1().constData());
        });
        MessageAnswers answers({run == QLatin1String("stayed") ? 255 : run == QLatin1String("cure fails") ? 1 : 0});
        page()->on_btnGapDetection_clicked();
        const QString name = CardHandle::of(TestWall::uuidOf(1)).name();
        QCOMPARE(answers.texts, notCured ? QStringList{QStringLiteral("Data sent and not solidified on %1 would be lost.").arg(name)}
                                         : QStringList());
        if (stayed) {
            for (const SimCall &call : SimWall::instance().callLog().entries())
                QVERIFY2(!simOpName(call.op).startsWith(QLatin1String("Write")), qPrintable(simOpName(call.op)));
            for (const SimCalibrationStore &store : gapkit::storesOf(TestWall::uuidOf(1), &SimReceivingCard::gapData))
                QCOMPARE(store.live, QByteArray("adjusted"));
            for (const SimCalibrationStore &store : gapkit::storesOf(TestWall::uuidOf(1), &SimReceivingCard::calibration))
                QCOMPARE(store.live, QByteArray("sent"));
            QVERIFY(onCard([](SimSenderCard &card) { return !card.correctionSwitch && !card.gapSwitch; }));
            QVERIFY(atStart);
            return;
        }
        const QStringList ops = opNames();
        QVERIFY(ops.contains(QStringLiteral("WriteGapDataReload")));
        QVERIFY(ops.contains(calibrationReload));
        QVERIFY(onCard([](SimSenderCard &card) { return !card.correctionSwitch && !card.gapSwitch; }));
        return;
    }
    const QUuid first = TestWall::uuidOf(1);
    const QUuid second = TestWall::uuidOf(2);
    const CardHandle firstCard = CardHandle::of(first);
    if (cardGoes) {
        // Cards 1 and 2 in use, the page shows card 1; card 2's receiving cards hold calibration
        // data sent, not cured.
        QVERIFY(showFirstOfTwoCards());
        page()->m_bPageActive = true;
        gapkit::setStoresLive(second, &SimReceivingCard::calibration, QByteArrayLiteral("sent"));
        SimWall::instance().callLog().clear();
    }
    ui()->radioBtnLowGray->setChecked(lowGray);
    if (gapReloadFails)
        SimWall::instance().faults().failNext(SimOp::WriteGapDataReload);

    // The wait keeps the event loop running: a timer fires between the two reloads.
    QStringList atTimer;
    QTimer::singleShot(20, this, [&] {
        atTimer = opNames();
        if (cardGoes) {
            // The page lets card 1 go and shows card 2.
            QVERIFY(gapkit::unplug(first));
            page()->slot_DisConnectItem(first);
            QCOMPARE(page()->pageCard(), second);
            SimWall::instance().callLog().clear();
        }
    });
    page()->slot_ReloadGapData(true);
    page()->m_bPageActive = false;
    QCOMPARE(atTimer, QStringList{"WriteGapDataReload"});
    if (cardGoes) {
        // Nothing more of the run reaches any card: no reload goes to card 2, now shown, whose data
        // stay sent, not kept.
        for (const SimCall &call : SimWall::instance().callLog().entries())
            QVERIFY2(!simOpName(call.op).endsWith(QLatin1String("Reload")),
                     qPrintable(simOpName(call.op) + QStringLiteral(" reached ") + call.card.toString()));
        for (const SimCalibrationStore &store : gapkit::storesOf(second, &SimReceivingCard::calibration))
            QCOMPARE(store, (SimCalibrationStore{"sent", {}}));
        QCOMPARE(takeTips(page()), QStringList{firstCard.goneText()});
        return;
    }
    QCOMPARE(opNames(), (QStringList{"WriteGapDataReload", calibrationReload}));
    QVERIFY(page()->m_bRegisterAnswered);
    QCOMPARE(statusMessage(), gapReloadFails ? QStringLiteral("operation failed.") : QString());
}

QTEST_MAIN(tst_GapCards)
#include "tst_gapcards.moc"
