#include "calibration/page/MCCorrect_new.h"
#include "calibration/page/MCCorrect_newForm.h"

#include "CalibrationWorkflowKit.h"
#include "GapTestKit.h"
#include "LogCapture.h"
#include "MessageBoxAnswerer.h"

#include "ProjectClient/AppSettings.h"
#include "ProjectClient/EventDriver.h"
#include "calibration/coefimage/SimulateCoeffImage.h"
#include "calibration/convert/CorrectType.h"
#include "calibration/dialogs/OperatingInstructionsDlg.h"
#include "calibration/dialogs/ResetPCBDlg.h"
#include "calibration/dialogs/SwitchTipsDlg.h"
#include "calibration/helper/CorrectDataHelper.h"
#include "calibration/send/TestScreenHelper.h"
#include "shell/DisconnectRequest.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ReCardFeatureList.h"

#include <DataManager9K.h>
#include <GraphicsWnd.h>
#include <ScreenPrintDlg.h>
#include <TestToolDlg.h>
#include <cuswidget/MCCusSwitchButton.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QtEndian>
#include <QtTest>

using CorrectManger::CorrectDataHelperManger;

namespace {

using calkit::callsOf;
using calkit::Ops;
using calkit::opsOf;

constexpr SimOp kNoFault = SimOp::ReadBrightness;  // an op the tested code never calls
const QVariantList kQuickPause{false, 30000};
const QVariantList kSyncPause{true, -1};
const QVariantList kSyncResume{true, 30000};
const gapkit::CardStore kCalibration = &SimReceivingCard::calibration;

// One register byte on every receiving card of DemoSender_A.
QList<quint8> byteOnCards(quint32 address)
{
    return SimWall::instance().read([&](const SimWallModel &model) {
        QList<quint8> bytes;
        for (const SimPort &port : model.card(calkit::kDemoSenderA)->ports)
            for (const SimReceivingCard &card : port.cards)
                bytes << quint8(card.readRegisters(address, 1).at(0));
        return bytes;
    });
}

void setAllCards(const std::function<void(SimReceivingCard &)> &change)
{
    SimWall::instance().write([&](SimWallModel &model) {
        for (SimPort &port : model.card(calkit::kDemoSenderA)->ports)
            for (SimReceivingCard &card : port.cards)
                change(card);
    });
}

// A feature list with its magic and these bytes from offset 112 on (hyper-bit type at 118, the
// switches at 121 and 124, the full-gray layers at 122).
QByteArray featureList(const QMap<int, quint8> &bytes)
{
    QByteArray list(ReCardFeatureList::kSize, '\0');
    list.replace(0, 4, QByteArrayLiteral("\x55\xAA\xCC\x33"));
    for (auto it = bytes.cbegin(); it != bytes.cend(); ++it)
        list[it.key()] = char(it.value());
    return list;
}

QString gridCell(QGridLayout *grid, QWidget *widget)
{
    const int index = grid->indexOf(widget);
    if (index < 0)
        return QStringLiteral("none");
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    return QStringLiteral("%1,%2").arg(row).arg(column);
}

// Runs python3 on a script with arguments; its output, or a null string when it cannot run.
QString python(const QString &script, const QStringList &arguments)
{
    const QString program = QStringLiteral(TEST_PYTHON3);
    if (!QFile::exists(program))
        return QString();
    QProcess process;
    process.start(program, QStringList{QStringLiteral("-c"), script} + arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("python failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
}

} // namespace

// The colour page as the hyper-bit switch reaches it: by name, through the navigator.
class ColourPageProbe : public QWidget
{
    Q_OBJECT
public:
    QList<QUuid> calls;
public slots:
    void slot_HyperBitClicked(bool) { calls << QUuid(); }
    void hyperBitClickedFor(const QUuid &card) { calls << card; }
};

Q_DECLARE_METATYPE(SimOp)
Q_DECLARE_METATYPE(Ops)
Q_DECLARE_METATYPE(SimCalibrationStore)

// The calibration page's switches, register tools, gray data, leave prompts and the sender card
// coming and going, on DemoSender_A of the simulated wall.
class tst_CalibrationSwitches : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void correctionSwitch_data();
    void correctionSwitch();
    void exclusivity_data();
    void exclusivity();
    void exclusivityOfAnotherCard_data();
    void exclusivityOfAnotherCard();
    void bypass_data();
    void bypass();
    void switchesWhileNoCardShown_data();
    void switchesWhileNoCardShown();
    void boardSizeSwitchWhileNoCardShown();
    void stripSizeTheDataRefuse();
    void stripOfACardWhoseWiringIsNotRead();
    void marksAndScreen();
    void switchesBeforeSimulation();
    void registerSwitches_data();
    void registerSwitches();
    void multiBatchCopyFollowsSwitch();
    void hyperBitRunsColourPage_data();
    void hyperBitRunsColourPage();
    void typeIndex();
    void constructionWritesNothing();
    void refreshAfterConnection_data();
    void refreshAfterConnection();
    void refreshWithoutWiringReadsTheCardInUse();
    void wiringOverwrittenByAnotherCard_data();
    void wiringOverwrittenByAnotherCard();
    void pcbCategory_data();
    void pcbCategory();
    void featureListButtons_data();
    void featureListButtons();
    void boardSizeFrom9K_data();
    void boardSizeFrom9K();
    void boardSizeFrom9KOfAnotherCard_data();
    void boardSizeFrom9KOfAnotherCard();
    void boardSizeAfterAnotherCardsWiringRead_data();
    void boardSizeAfterAnotherCardsWiringRead();

    void stretch_data();
    void stretch();
    void segmentStretches_data();
    void segmentStretches();
    void registerToolWrite();
    void registerToolRead_data();
    void registerToolRead();
    void registerToolTarget_data();
    void registerToolTarget();
    void registerToolOfEachCard_data();
    void registerToolOfEachCard();
    void grayImport_data();
    void grayImport();
    void grayTableOfEachCard();
    void grayCommands_data();
    void grayCommands();
    void headings();

    void leavePrompts_data();
    void leavePrompts();
    void leaveAsksForBatchesToo_data();
    void leaveAsksForBatchesToo();
    void leaveInactive();
    void boardSizeAfterLeaveQuestion_data();
    void boardSizeAfterLeaveQuestion();
    void grayFineAfterARefusedWrite();
    void connectItem_data();
    void connectItem();
    void disconnectItem_data();
    void disconnectItem();
    void disconnectWhileHidden();
    void otherCard_data();
    void otherCard();
    void cureOfACardGone_data();
    void cureOfACardGone();
    void customSizeEnteringWithAnotherCard();
    void customSizeWhileAnotherCardCame();
    void customSizeOfACardThatWent_data();
    void customSizeOfACardThatWent();
    void exportOfferWhileAnotherCardComes_data();
    void exportOfferWhileAnotherCardComes();
    void exportAllWhileAnotherCardComes();
    void instructionsOfAnotherCard_data();
    void instructionsOfAnotherCard();
    void resetPCBSize();
    void boardSizeAsksForTheCabinetsItDrops_data();
    void boardSizeAsksForTheCabinetsItDrops();

private:
    MCCorrect_newForm &ui() const { return *m_page->m_ui; }
    QString path(const QString &name) const { return m_folder.filePath(name); }
    QStringList takeTips() const
    {
        return gapkit::takeTips(m_page.get()) + gapkit::takeTips(PageNavigator::instance()->maskWidget());
    }
    // The default correction data loaded, their tips taken.
    void loadDefaultData();
    // Correction data loaded and one board changed, so that the manager holds unsaved data.
    void loadModifiedData();
    // Both demo cards in use, DemoSender_A the page's card and the card in use.
    void useBothCards();
    // The card drops off the wall, the detection notes it and the page hears of it.
    void unplug(const QUuid &card);
    // The user cuts the page card's boards (64 x 32) into boards of that height with the strip's switch.
    void cutByCustomHeight(int height);
    // DemoSender_A goes with no card left in use, and the page lets go of it; then it is connected
    // again before the page hears of it.
    void backUnheard();
    // DemoSender_A, gone, is connected again before the page hears of it.
    void connectUnheard();
    // A gray file made by python: the header of 512 bytes, then size table bytes.
    QString grayFile(const QString &name, int size) const;
    // A new page over m_connection, entered, its tips and the wall's calls gone.
    void openPage();

    QTemporaryDir m_folder;
    VDLConnection *m_connection = nullptr;
    std::unique_ptr<MCCorrect_new> m_page;
};

void tst_CalibrationSwitches::initTestCase()
{
    // What the page does while the mask holds it after an operation is not what these rows look
    // at: a short hold still runs its event loop.
    MaskWidget::setHoldTime(50);
    QVERIFY(m_folder.isValid());
    QVERIFY(calkit::initWorkflowRun(path(QStringLiteral("settings.ini"))));
}

void tst_CalibrationSwitches::init()
{
    m_connection = calkit::freshWorkflowWall(path(QStringLiteral("state.json")));
    QVERIFY(m_connection);
    openPage();
}

void tst_CalibrationSwitches::openPage()
{
    ProjectClient::instance()->eventDriver()->setPCBCategory(QString());
    m_page = std::make_unique<MCCorrect_new>();
    m_page->m_instructionsShown = true;
    m_page->slot_graphicsSceneModulesChanged(m_connection);
    m_page->enterPage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    takeTips();
    SimWall::instance().callLog().clear();
}

void tst_CalibrationSwitches::cleanup()
{
    m_page.reset();
    // Each test starts as the program does: no card's work or state from the one before.
    CorrectManger::clearDocuments();
    calkit::resetWorkflow();
}

void tst_CalibrationSwitches::loadDefaultData()
{
    m_page->m_actionDefaultData->trigger();
    CorrectDataHelperManger *manager = m_page->document();
    QTRY_VERIFY(!manager->blocks().isEmpty() && manager->blocks().first().helper
                && !manager->blocks().first().helper->boards().isEmpty());
    takeTips();
}

void tst_CalibrationSwitches::loadModifiedData()
{
    loadDefaultData();
    CorrectDataHelper *helper = m_page->document()->blocks().first().helper;
    const quint16 key = helper->boards().firstKey();
    ModuleCorrectInfo entry = helper->boards().value(key);
    entry.rates[0] = 1.25;
    helper->setModuleInfo(key, entry, true);
    QVERIFY(m_page->document()->hasUnsavedCorrectData());
}

QString tst_CalibrationSwitches::grayFile(const QString &name, int size) const
{
    const QString file = path(name);
    const QString out = python(QStringLiteral("import sys\n"
                                              "size = int(sys.argv[2])\n"
                                              "open(sys.argv[1], 'wb').write(b'H' * 512 + bytes(i % 251 for i in range(size)))\n"
                                              "print('written')\n"),
                               {file, QString::number(size)});
    return out == QLatin1String("written") ? file : QString();
}

// ---- correction and simulation ------------------------------------------------------------------

void tst_CalibrationSwitches::correctionSwitch_data()
{
    QTest::addColumn<bool>("byManager");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("fails");
    QTest::newRow("clicked on") << false << true << false;
    QTest::newRow("clicked off") << false << false << false;
    QTest::newRow("clicked on, refused") << false << true << true;
    QTest::newRow("manager on") << true << true << false;
    QTest::newRow("manager off, refused") << true << false << true;
}

void tst_CalibrationSwitches::correctionSwitch()
{
    QFETCH(bool, byManager);
    QFETCH(bool, on);
    QFETCH(bool, fails);
    ui().btnSwitchCorrect->setSwitchStatus(!on);
    SimWall::instance().write([&](SimWallModel &model) { model.card(calkit::kDemoSenderA)->correctionSwitch = !on; });
    SimWall::instance().faults().failNext(fails ? SimOp::WriteSCCorrectionSwitch : kNoFault, SimFault::Timeout);

    LogCapture log;
    if (byManager)
        emit m_page->document()->sig_SCCorrectionSwitch(on);
    else
        ui().btnSwitchCorrect->click();

    const QVector<SimCall> calls = callsOf({SimOp::StopCurrentUsingItemDetectServer, SimOp::WriteSCCorrectionSwitch,
                                            SimOp::StartCurrentUsingItemDetectServer});
    QCOMPARE(opsOf(calls), (Ops{SimOp::StopCurrentUsingItemDetectServer, SimOp::WriteSCCorrectionSwitch,
                                SimOp::StartCurrentUsingItemDetectServer}));
    QCOMPARE(calls.at(0).args, kQuickPause);
    QCOMPARE(calls.at(1).args, (QVariantList{on ? 1 : 0, true, 2000}));
    QCOMPARE(calls.at(2).args, kQuickPause);
    const bool cardSwitch =
        SimWall::instance().read([](const SimWallModel &model) { return model.card(calkit::kDemoSenderA)->correctionSwitch; });
    QCOMPARE(cardSwitch, fails ? !on : on);
    QCOMPARE(ui().btnSwitchCorrect->isChecked(), fails ? !on : on);
    QCOMPARE(log.all().contains(QStringLiteral("slot_SCCorrectionSwitch")), byManager);
}

void tst_CalibrationSwitches::exclusivity_data()
{
    QTest::addColumn<QString>("clicked");  // the switch turned on while the other one is on
    QTest::addColumn<QString>("answer");   // cancel, ok, close
    QTest::addColumn<bool>("correctAfter");
    QTest::addColumn<bool>("simulateAfter");
    for (const char *answer : {"cancel", "ok", "close"}) {
        const bool cancel = QLatin1String(answer) == QLatin1String("cancel");
        const bool close = QLatin1String(answer) == QLatin1String("close");
        // Cancel turns on the switch asked for and off the other; OK leaves both on; the close
        // button changes nothing.
        QTest::addRow("correct, %s", answer) << "correct" << answer << !close << !cancel;
        QTest::addRow("simulate, %s", answer) << "simulate" << answer << !cancel << !close;
    }
}

void tst_CalibrationSwitches::exclusivity()
{
    QFETCH(QString, clicked);
    QFETCH(QString, answer);
    QFETCH(bool, correctAfter);
    QFETCH(bool, simulateAfter);
    const bool askCorrect = clicked == QLatin1String("correct");
    MCCusSwitchButton *asked = askCorrect ? ui().btnSwitchCorrect : ui().btnSwitchSimulate;
    MCCusSwitchButton *other = askCorrect ? ui().btnSwitchSimulate : ui().btnSwitchCorrect;
    other->setSwitchStatus(true);
    asked->setSwitchStatus(false);
    SimWall::instance().write([](SimWallModel &model) { model.card(calkit::kDemoSenderA)->correctionSwitch = false; });
    m_page->show();

    asked->click();
    // Both as they were until the answer; the question sits under the clicked switch.
    SwitchTipsDlg *tip = m_page->m_switchTipsDlg.get();
    QVERIFY(tip->isVisible());
    QVERIFY(!tip->isModal());
    QCOMPARE(tip->pos(), asked->mapToGlobal(QPoint(0, asked->height())));
    QCOMPARE(tip->findChild<QLabel *>(QStringLiteral("label_Text"))->text(),
             askCorrect ? QStringLiteral("Calibration affects screen display. Please turn off simulation first.")
                        : QStringLiteral("Simulation mode affects display. Turn off calibration first."));
    QCOMPARE(tip->findChild<QPushButton *>(QStringLiteral("btnCancel"))->text(),
             askCorrect ? QStringLiteral("Turn off simulation") : QStringLiteral("Turn off calibration"));
    QCOMPARE(tip->findChild<QPushButton *>(QStringLiteral("btnOK"))->text(), QStringLiteral("Continue"));
    QVERIFY(!asked->isChecked());
    QVERIFY(other->isChecked());
    QVERIFY(callsOf({SimOp::WriteSCCorrectionSwitch}).isEmpty());

    const char *button = answer == QLatin1String("cancel") ? "btnCancel" : answer == QLatin1String("ok") ? "btnOK" : "btnClose";
    tip->findChild<QAbstractButton *>(QLatin1String(button))->click();
    QCOMPARE(ui().btnSwitchCorrect->isChecked(), correctAfter);
    QCOMPARE(ui().btnSwitchSimulate->isChecked(), simulateAfter);
    // The card's correction switch follows the page's where the answer wrote it.
    const bool cardSwitch =
        SimWall::instance().read([](const SimWallModel &model) { return model.card(calkit::kDemoSenderA)->correctionSwitch; });
    const bool written = !callsOf({SimOp::WriteSCCorrectionSwitch}).isEmpty();
    QCOMPARE(written, answer == QLatin1String("cancel") || (answer == QLatin1String("ok") && askCorrect));
    if (written)
        QCOMPARE(cardSwitch, correctAfter);

    // Turning a switch off never asks.
    tip->hide();
    ui().btnSwitchCorrect->setSwitchStatus(true);
    ui().btnSwitchSimulate->setSwitchStatus(true);
    asked->click();
    QVERIFY(!tip->isVisible());
    QVERIFY(!asked->isChecked());
}

void tst_CalibrationSwitches::exclusivityOfAnotherCard_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("answer");
    for (const char *answer : {"ok", "cancel"}) {
        QTest::addRow("another card into use, %s", answer) << "B in use" << answer;
        QTest::addRow("the page's card gone, %s", answer) << "A gone" << answer;
        QTest::addRow("the page's card gone and back unheard, %s", answer) << "A back unheard" << answer;
        QTest::addRow("asked with no card in use, A connected unheard, %s", answer) << "asked with none" << answer;
        QTest::addRow("asked with no card in use, A connected and shown, %s", answer) << "asked with none, A shown"
                                                                                      << answer;
    }
}

// The question about A's correction switch is answered once the page shows B, or shows none while
// A came back unheard of: the answer writes no card's switch and says why. A question asked while
// no card was in use is answered once A came into use, heard of or not: the answer reaches no card,
// and a page that shows A by then says when the question was asked, not that no card is connected.
void tst_CalibrationSwitches::exclusivityOfAnotherCard()
{
    QFETCH(QString, event);
    QFETCH(QString, answer);
    const bool shownAfterNone = event == QLatin1String("asked with none, A shown");
    const bool askedWithNone = event == QLatin1String("asked with none");
    const bool backUnheardOf = event == QLatin1String("A back unheard") || askedWithNone;
    if (askedWithNone || shownAfterNone) {
        unplug(calkit::kDemoSenderA);
        QVERIFY(DAPI::GetUsingItemList().isEmpty());
    } else if (!backUnheardOf) {
        useBothCards();
    }
    const CardHandle cardA = CardHandle::of(calkit::kDemoSenderA);
    ui().btnSwitchSimulate->setSwitchStatus(true);
    ui().btnSwitchCorrect->setSwitchStatus(false);
    SimWall::instance().write([](SimWallModel &model) {
        model.card(calkit::kDemoSenderA)->correctionSwitch = false;
        model.card(calkit::kDemoSenderB)->correctionSwitch = false;
    });
    m_page->show();
    ui().btnSwitchCorrect->click();
    SwitchTipsDlg *tip = m_page->m_switchTipsDlg.get();
    QVERIFY(tip->isVisible());

    if (event == QLatin1String("B in use")) {
        QCOMPARE(DAPI::SetUsingItemByInternalUuid(calkit::kDemoSenderB), DAPI::ER_Success);
        m_page->slot_ConnectItem();
    } else if (askedWithNone) {
        connectUnheard();
    } else if (shownAfterNone) {
        connectUnheard();
        m_page->slot_ConnectItem();
    } else if (backUnheardOf) {
        backUnheard();
    } else {
        unplug(calkit::kDemoSenderA);
    }
    QCOMPARE(m_page->m_shownCard.id(),
             backUnheardOf ? QUuid() : shownAfterNone ? calkit::kDemoSenderA : calkit::kDemoSenderB);
    takeTips();
    SimWall::instance().callLog().clear();

    tip->findChild<QAbstractButton *>(QLatin1String(answer == QLatin1String("ok") ? "btnOK" : "btnCancel"))->click();
    QVERIFY(callsOf({SimOp::WriteSCCorrectionSwitch}).isEmpty());
    const auto switchOf = [](const QUuid &card) {
        return SimWall::instance().read([&](const SimWallModel &model) { return model.card(card)->correctionSwitch; });
    };
    QVERIFY(!switchOf(calkit::kDemoSenderB));
    QVERIFY(!ui().btnSwitchCorrect->isChecked());
    QVERIFY(!switchOf(calkit::kDemoSenderA));
    // The page that shows no card says so on the status bar, as its switches do.
    const QString about = event == QLatin1String("A gone") ? cardA.goneText()
                          : askedWithNone ? QString()
                          : shownAfterNone
                              ? QStringLiteral("The question was asked while no sender card was in use: nothing was "
                                               "changed.")
                              : QStringLiteral("The question was about the switches of DemoSender_A, which the page no "
                                               "longer shows: nothing was changed.");
    const QStringList tips = takeTips();
    QVERIFY2(about.isEmpty() ? tips.isEmpty() : tips.contains(about), qPrintable(tips.join(QLatin1Char('|'))));
}

void tst_CalibrationSwitches::switchesBeforeSimulation()
{
    // Simulate on and Mark off before the first import made the simulation window.
    QVERIFY(!m_page->m_simulateWnd);
    ui().btnSwitchCorrect->setSwitchStatus(false);
    ui().btnSwitchSimulate->click();
    QVERIFY(ui().btnSwitchSimulate->isChecked());
    ui().btnSwitchMark->click();
    QVERIFY(!ui().btnSwitchMark->isChecked());
    m_page->m_actionDefaultData->trigger();
    QTRY_VERIFY(m_page->m_simulateWnd && m_page->m_simulateWnd->isCoeffImageInit());
    SimulateCoeffImage *simulation = m_page->m_simulateWnd.get();
    QVERIFY(!simulation->marksEnabled());

    // R: the simulated red channel takes the pattern's place.
    tagScreenType red = *m_page->m_screenPrintDlg->GetScreenType();
    red.type = 0;
    m_page->slot_ScreenType(red);
    QTRY_VERIFY(simulation->isVisible());
}

void tst_CalibrationSwitches::bypass_data()
{
    QTest::addColumn<bool>("byManager");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("fails");
    QTest::newRow("clicked on") << false << true << false;
    QTest::newRow("clicked off, refused") << false << false << true;
    QTest::newRow("manager on") << true << true << false;
    QTest::newRow("manager on, refused") << true << true << true;
}

void tst_CalibrationSwitches::bypass()
{
    QFETCH(bool, byManager);
    QFETCH(bool, on);
    QFETCH(bool, fails);
    ui().pushButton_ByPass->setSwitchStatus(!on);
    SimWall::instance().write([&](SimWallModel &model) { model.card(calkit::kDemoSenderA)->hdmiByPass = !on; });
    SimWall::instance().faults().failNext(fails ? SimOp::WriteHDMIByPassStatus : kNoFault, SimFault::Fail);

    LogCapture log;
    if (byManager)
        emit m_page->document()->sig_HDMIByPassStatus(on);
    else
        ui().pushButton_ByPass->click();

    const QVector<SimCall> calls = callsOf({SimOp::StopCurrentUsingItemDetectServer, SimOp::WriteHDMIByPassStatus,
                                            SimOp::StartCurrentUsingItemDetectServer});
    QCOMPARE(opsOf(calls), (Ops{SimOp::StopCurrentUsingItemDetectServer, SimOp::WriteHDMIByPassStatus,
                                SimOp::StartCurrentUsingItemDetectServer}));
    QCOMPARE(calls.at(0).args, kQuickPause);
    QCOMPARE(calls.at(1).args, (QVariantList{on ? 1 : 0, true, 2000}));
    QCOMPARE(calls.at(2).args, kQuickPause);
    const bool cardBypass =
        SimWall::instance().read([](const SimWallModel &model) { return model.card(calkit::kDemoSenderA)->hdmiByPass; });
    QCOMPARE(cardBypass, fails ? !on : on);
    QCOMPARE(ui().pushButton_ByPass->isChecked(), fails ? !on : on);
    QCOMPARE(log.all().contains(QStringLiteral("slot_HDMIByPassStatus")), byManager);
    QVERIFY(takeTips().isEmpty());
}

void tst_CalibrationSwitches::switchesWhileNoCardShown_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<SimOp>("write");
    QTest::newRow("correction") << "btnSwitchCorrect" << SimOp::WriteSCCorrectionSwitch;
    QTest::newRow("bypass") << "pushButton_ByPass" << SimOp::WriteHDMIByPassStatus;
    QTest::newRow("gray table write") << "pushButton_GrayWrite_2" << SimOp::WriteRCFPGARegister;
    QTest::newRow("gray auto-erase") << "pushButton_GaryAutoErase_2" << SimOp::WriteGaryDataAutoErase;
    QTest::newRow("segment table write") << "pushButtonWrite" << SimOp::WriteRCFPGARegister;
    QTest::newRow("gray fine switch") << "pushButton_delicacy" << SimOp::WriteRCFPGARegister;
    QTest::newRow("multi-batch switch") << "btnSwitch" << SimOp::WriteRCFPGARegister;
    QTest::newRow("multi-batch clean") << "btnClean" << SimOp::WriteRCFPGARegister;
    QTest::newRow("cure") << "btnSave" << SimOp::WriteSaveRCParam;
    QTest::newRow("reload") << "btnReload" << SimOp::WriteCalibrationDataReload;
    QTest::newRow("erase") << "btnErase" << SimOp::WriteCalibrationDataErase;
}

// The page's card went with no card left in use, and came back before the page heard of it: the
// page shows no card, and a switch, tool or data command clicked reaches none (a switch is put back). Once
// the page hears of the card, the control reaches it.
void tst_CalibrationSwitches::switchesWhileNoCardShown()
{
    QFETCH(QString, button);
    QFETCH(SimOp, write);
    auto *control = m_page->findChild<QAbstractButton *>(button);
    QVERIFY(control);
    auto *switchButton = qobject_cast<MCCusSwitchButton *>(control);
    if (switchButton)
        switchButton->setSwitchStatus(false);
    m_page->document()->setGrayTable(QByteArray(12288, '\x01'));
    MessageBoxAnswerer boxes;
    backUnheard();
    if (QTest::currentTestFailed())
        return;
    gapkit::MessageAnswers questions({1});
    takeTips();
    SimWall::instance().callLog().clear();
    control->click();
    QVERIFY(callsOf({write}).isEmpty());
    QCOMPARE(boxes.seen, QStringList());
    QCOMPARE(questions.texts, QStringList());
    QCOMPARE(takeTips(), QStringList());
    QVERIFY(!control->isChecked());

    m_page->slot_ConnectItem();
    takeTips();
    SimWall::instance().callLog().clear();
    control->click();
    const QVector<SimCall> calls = callsOf({write});
    QVERIFY(!calls.isEmpty());
    for (const SimCall &call : calls)
        QCOMPARE(call.card, calkit::kDemoSenderA);
}

// As the page's other commands: the board-size strip's switch, turned while the page shows no card
// and its card came back unheard, cuts nothing of that card (a cut drops its work not exported) and
// goes back.
void tst_CalibrationSwitches::boardSizeSwitchWhileNoCardShown()
{
    backUnheard();
    if (QTest::currentTestFailed())
        return;
    const CardHandle cardA = CardHandle::of(calkit::kDemoSenderA);
    const QSize before = ProjectClient::instance()->eventDriver()->moduleSize(cardA);
    QVERIFY(before != QSize(calkit::kBoard.width(), 64));
    cutByCustomHeight(64);
    QVERIFY(!ResetPCBDlg::instance()->findChild<MCCusSwitchButton *>(QStringLiteral("btnSwitchEnable"))->isChecked());
    QCOMPARE(ProjectClient::instance()->eventDriver()->moduleSize(cardA), before);
    takeTips();
}

// The strip's size cuts the demo wall's 131072 pixels into boards of one pixel, more than the wall
// numbers: the data keep their boards, the card keeps its size, and the switch goes back, as for
// any size the page does not take.
void tst_CalibrationSwitches::stripSizeTheDataRefuse()
{
    const CardHandle cardA = CardHandle::of(calkit::kDemoSenderA);
    const QSize before = ProjectClient::instance()->eventDriver()->moduleSize(cardA);
    QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), calkit::kBoard);
    ResetPCBDlg *reset = ResetPCBDlg::instance();
    reset->setSizes(QSize(calkit::kCabinet, calkit::kCabinet), calkit::kBoard);
    for (const char *side : {"spinBox_Width", "spinBox_Height"})
        reset->findChild<QSpinBox *>(QLatin1String(side))->setValue(1);
    reset->on_spinBox_Width_editingFinished();
    reset->on_spinBox_Height_editingFinished();
    QCOMPARE(reset->resetSize(), QSize(1, 1));
    m_page->m_resetPromptArmed = false;
    reset->findChild<MCCusSwitchButton *>(QStringLiteral("btnSwitchEnable"))->click();
    QVERIFY(!reset->findChild<MCCusSwitchButton *>(QStringLiteral("btnSwitchEnable"))->isChecked());
    QCOMPARE(ProjectClient::instance()->eventDriver()->moduleSize(cardA), before);
    QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), calkit::kBoard);
    QCOMPARE(m_page->document()->helperByKey(1)->boards().first().rect.size(), QSizeF(calkit::kBoard));
    takeTips();
}

// A goes while the page shows it, and B, in use then, is shown without its wiring: the strip shows
// B, and neither A's boards nor A's cabinets, which the switch would give, become B's size.
void tst_CalibrationSwitches::stripOfACardWhoseWiringIsNotRead()
{
    useBothCards();
    ResetPCBDlg *reset = ResetPCBDlg::instance();
    QCOMPARE(reset->card(), calkit::kDemoSenderA);
    const std::shared_ptr<EventDriver> driver = ProjectClient::instance()->eventDriver();
    QVERIFY(gapkit::unplug(calkit::kDemoSenderA));
    SimWall::instance().faults().failAlways(SimOp::ReadConnection);
    m_page->slot_DisConnectItem(calkit::kDemoSenderA);
    SimWall::instance().faults().clearAll();
    QCOMPARE(m_page->pageCard(), calkit::kDemoSenderB);
    QVERIFY(!m_page->document()->wiring());
    QCOMPARE(reset->card(), calkit::kDemoSenderB);
    auto *enable = reset->findChild<MCCusSwitchButton *>(QStringLiteral("btnSwitchEnable"));
    QVERIFY(!enable->isChecked());
    {
        // No wall of B is known: a size asks for data, and the question is closed.
        gapkit::MessageAnswers closed({255, 255});
        enable->click();
        enable->click();
    }
    const CardHandle cardB = CardHandle::of(calkit::kDemoSenderB);
    QVERIFY(driver->moduleSize(cardB) != calkit::kBoard);
    // Read at last, B's cabinets are cut by its own boards.
    m_page->slot_ConnectItem();
    QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), QSize(128, 64));
    takeTips();
}

void tst_CalibrationSwitches::marksAndScreen()
{
    m_page->simulateWnd();
    ui().btnSwitchMark->click();
    QVERIFY(!ui().btnSwitchMark->isChecked());
    m_page->slot_flagStateChange();
    QVERIFY(ui().btnSwitchMark->isChecked());
    m_page->slot_flagStateChange();
    QVERIFY(!ui().btnSwitchMark->isChecked());

    // The test image on: red when no colour was chosen, its frames shown; off hides them again.
    m_page->slot_graphicsSceneDisplayModeChanged(GraphicsWnd::PcbDisplay);
    ui().btnScreenPrint->setSwitchStatus(true);
    m_page->on_btnScreenPrint_clicked();
    QVERIFY(ui().btnR->isChecked());
    for (QWidget *shown : {static_cast<QWidget *>(ui().label_screen), static_cast<QWidget *>(ui().frame_screen_setting),
                           static_cast<QWidget *>(ui().frame_param)})
        QVERIFY(!shown->isHidden());
    QVERIFY(ui().label_adjust->isHidden());
    QVERIFY(ui().checkBox_Particle->isHidden());
    // Nothing selected: the board controls wait for a selection.
    QVERIFY(!ui().frame_RR->isEnabled());
    QVERIFY(!ui().frame_param->isEnabled());
    ui().btnScreenPrint->setSwitchStatus(false);
    m_page->on_btnScreenPrint_clicked();
    for (QWidget *hidden : {static_cast<QWidget *>(ui().label_screen), static_cast<QWidget *>(ui().frame_screen_setting),
                            static_cast<QWidget *>(ui().frame_param)})
        QVERIFY(hidden->isHidden());
}

// ---- register-backed switches --------------------------------------------------------------------

void tst_CalibrationSwitches::registerSwitches_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("before");     // the cards' byte and the page's copy before the click
    QTest::addColumn<bool>("broadcast");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<int>("written");    // the byte the cards hold afterwards
    QTest::addColumn<bool>("syncPause");
    QTest::addColumn<int>("odd");  // the byte port 1 card 1 holds instead of `before`; -1 none, -2 it is silent

    QTest::newRow("multi-batch on") << "btnSwitch" << 125 << 0x13 << true << false << 0x17 << true << -1;
    QTest::newRow("multi-batch off, no broadcast: every card all the same") << "btnSwitch" << 125 << 0x17 << false
                                                                            << false << 0x13 << true << -1;
    QTest::newRow("multi-batch refused") << "btnSwitch" << 125 << 0x13 << true << true << 0x13 << true << -1;
    QTest::newRow("hyper bit on") << "pushButton_Gray" << 102 << 0x05 << true << false << 0x85 << false << -1;
    QTest::newRow("hyper bit on, port 1 card 1") << "pushButton_Gray" << 102 << 0x05 << false << false << 0x85 << false
                                                 << -1;
    QTest::newRow("hyper bit refused") << "pushButton_Gray" << 102 << 0x05 << true << true << 0x05 << false << -1;
    QTest::newRow("grayscale fine on") << "pushButton_delicacy" << 92 << 0x21 << true << false << 0xA1 << false
                                       << -1;
    QTest::newRow("grayscale fine, port 1 card 1") << "pushButton_delicacy" << 92 << 0x21 << false << false << 0xA1
                                                   << false << -1;
    // Each card keeps the other bits of its own byte, read from that card.
    QTest::newRow("multi-batch, port 1 card 1 at 0x40") << "btnSwitch" << 125 << 0x00 << true << false << 0x04 << true
                                                        << 0x40;
    QTest::newRow("hyper bit, port 1 card 1 at 0x40") << "pushButton_Gray" << 102 << 0x00 << false << false << 0xC0
                                                      << false << 0x40;
    QTest::newRow("grayscale fine broadcast, port 1 card 1 at 0x40")
        << "pushButton_delicacy" << 92 << 0x00 << true << false << 0x80 << false << 0x40;
    QTest::newRow("hyper bit off, port 1 card 1 silent") << "pushButton_Gray" << 102 << 0x85 << true << false << 0x05
                                                         << false << -2;
    // Cards of different bytes are written one by one: one refusing its byte leaves none changed.
    QTest::newRow("multi-batch refused, port 1 card 1 at 0x40") << "btnSwitch" << 125 << 0x00 << true << true << 0x04
                                                                << true << 0x40;
}

void tst_CalibrationSwitches::registerSwitches()
{
    QFETCH(QString, button);
    QFETCH(int, address);
    QFETCH(int, before);
    QFETCH(bool, broadcast);
    QFETCH(bool, fails);
    QFETCH(int, written);
    QFETCH(bool, syncPause);
    QFETCH(int, odd);
    calkit::writeCardRegisters(255, 255, quint32(address), QByteArray(1, char(before)));
    if (odd >= 0)
        calkit::writeCardRegisters(1, 1, quint32(address), QByteArray(1, char(odd)));
    // A silent card answers nothing, and takes nothing.
    const bool silent = odd == -2;
    if (silent) {
        SimWall::instance().write([](SimWallModel &model) {
            model.card(calkit::kDemoSenderA)->ports[1].cards[1].answers = false;
        });
    }
    m_page->m_switchRegister = m_page->m_hyperBitRegister = m_page->m_grayFineRegister = quint8(before);
    auto *sw = m_page->findChild<MCCusSwitchButton *>(button);
    const bool wasOn = (before & (address == 125 ? 0x04 : 0x80)) != 0;
    sw->setSwitchStatus(wasOn);
    ui().pushButton_Broadcast->setSwitchStatus(broadcast);
    ui().spinBox_Port->setValue(1);
    ui().spinBox_Module->setValue(1);
    SimWall::instance().faults().failNext(fails ? SimOp::WriteRCFPGARegister : kNoFault, SimFault::Timeout);
    SimWall::instance().callLog().clear();

    sw->click();

    const QVector<SimCall> calls = callsOf({SimOp::StopCurrentUsingItemDetectServer, SimOp::WriteRCFPGARegister,
                                            SimOp::StartCurrentUsingItemDetectServer});
    const bool everyCard = broadcast || button == QLatin1String("btnSwitch");
    const quint8 bit = address == 125 ? 0x04 : 0x80;
    if (odd != -1) {
        // Every card written its own byte with the switch's bit changed; none guessed for a card
        // that did not answer: the change is then refused, and no card written.
        QList<quint8> expected;
        for (int port = 0; port < 2; ++port) {
            for (int card = 0; card < 4; ++card) {
                const bool oddCard = port == 1 && card == 1;
                const quint8 held = quint8(oddCard && odd >= 0 ? odd : before);
                const bool reached = (everyCard || oddCard) && !silent && !fails;
                expected << (reached ? quint8((written & bit) ? held | bit : held & ~bit) : held);
            }
        }
        QCOMPARE(byteOnCards(quint32(address)), expected);
        const QStringList tips = takeTips();
        QCOMPARE(tips.size(), 1);
        if (silent) {
            QVERIFY(tips.first().startsWith(QLatin1String("Executing failed!")));
            QVERIFY(tips.first().contains(QLatin1String("port 1 card 1")));
        } else {
            QCOMPARE(tips.first(), fails ? QStringLiteral("Executing failed!") : QStringLiteral("Executing successful!"));
        }
        QCOMPARE(sw->isChecked(), silent || fails ? wasOn : !wasOn);
        return;
    }
    const QVariantList target{everyCard ? 255 : 1, everyCard ? 255 : 1, address, QByteArray(1, char(fails ? written ^ (address == 125 ? 0x04 : 0x80) : written)), true, 2000};
    if (syncPause) {
        QCOMPARE(opsOf(calls), (Ops{SimOp::StopCurrentUsingItemDetectServer, SimOp::WriteRCFPGARegister,
                                    SimOp::StartCurrentUsingItemDetectServer}));
        QCOMPARE(calls.at(0).args, kSyncPause);
        QCOMPARE(calls.at(2).args, kSyncResume);
    } else {
        QCOMPARE(opsOf(calls), Ops{SimOp::WriteRCFPGARegister});
    }
    const SimCall &write = calls.at(syncPause ? 1 : 0);
    QCOMPARE(write.args, target);
    QCOMPARE(takeTips(), QStringList{fails ? "Executing failed!" : "Executing successful!"});
    QCOMPARE(sw->isChecked(), fails ? wasOn : !wasOn);
    // Every card, or only card 1 of port 1.
    QList<quint8> expected;
    for (int port = 0; port < 2; ++port)
        for (int card = 0; card < 4; ++card)
            expected << quint8(everyCard || (port == 1 && card == 1) ? written : before);
    QCOMPARE(byteOnCards(quint32(address)), expected);
}

// A refused multi-batch write puts the copy back with the switch: the next click asks for the
// same change again, not for the opposite of what the switch shows.
void tst_CalibrationSwitches::multiBatchCopyFollowsSwitch()
{
    calkit::writeCardRegisters(255, 255, 125, QByteArray(1, '\x01'));
    m_page->m_switchRegister = 0x01;
    ui().btnSwitch->setSwitchStatus(false);
    SimWall::instance().faults().failNext(SimOp::WriteRCFPGARegister, SimFault::Fail);
    ui().btnSwitch->click();
    QVERIFY(!ui().btnSwitch->isChecked());
    QCOMPARE(m_page->m_switchRegister, quint8(0x01));
    ui().btnSwitch->click();
    QVERIFY(ui().btnSwitch->isChecked());
    QCOMPARE(byteOnCards(125).first(), quint8(0x05));
    QCOMPARE(m_page->m_switchRegister, quint8(0x05));
}

void tst_CalibrationSwitches::hyperBitRunsColourPage_data()
{
    QTest::addColumn<bool>("linked");
    QTest::addColumn<bool>("fails");
    QTest::newRow("linked") << true << false;
    QTest::newRow("linked, write refused") << true << true;
    QTest::newRow("not linked") << false << false;
}

void tst_CalibrationSwitches::hyperBitRunsColourPage()
{
    QFETCH(bool, linked);
    QFETCH(bool, fails);
    ColourPageProbe colour;
    QVERIFY(PageNavigator::instance()->addPage("PageMCColorCtrl", &colour, false));
    ui().pushButton_isLinked->setSwitchStatus(linked);
    SimWall::instance().faults().failNext(fails ? SimOp::WriteRCFPGARegister : kNoFault, SimFault::Fail);
    ui().pushButton_Gray->click();
    QCOMPARE(colour.calls, linked ? QList<QUuid>{calkit::kDemoSenderA} : QList<QUuid>{});

    // Another card came into use since the page showed its card: the gamma follows the hyper bit of
    // the card the page wrote, not of the card now in use.
    if (!linked || fails)
        return;
    const QUuid other(QStringLiteral("{0b7e5a52-3c1d-4f0e-9a57-1d2f3a4b5c02}"));
    QVERIFY(TestWall::connect(other));
    QVERIFY(TestWall::use(other));
    colour.calls.clear();
    ui().pushButton_Gray->click();
    QCOMPARE(colour.calls, QList<QUuid>{calkit::kDemoSenderA});
    QVERIFY(DAPI::DisconnectItemByInternalUuid(other) == DAPI::ER_Success);
    QVERIFY(TestWall::use(calkit::kDemoSenderA));

    // The page's card went with none left in use and came back before the page heard of it: the
    // click is for no card, and the colour page hears of none.
    backUnheard();
    if (QTest::currentTestFailed())
        return;
    SimWall::instance().callLog().clear();
    colour.calls.clear();
    ui().pushButton_Gray->click();
    QCOMPARE(colour.calls, QList<QUuid>{});
    QVERIFY(callsOf({SimOp::WriteRCFPGARegister}).isEmpty());
}

// ---- type index ---------------------------------------------------------------------------------

void tst_CalibrationSwitches::typeIndex()
{
    ui().pushButton_Broadcast->setSwitchStatus(false);
    ui().spinBox_Port->setValue(1);
    ui().spinBox_Module->setValue(2);
    ui().comboBox_Type->setCurrentIndex(2);
    const QVector<SimCall> writes = callsOf({SimOp::WriteRCFPGARegister});
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes.first().args, (QVariantList{1, 2, 91, QByteArray(1, '\x02'), true, 2000}));
    QVERIFY(ui().radioBtnALL->isChecked());
    QCOMPARE(currentCorrectType(), int(CorrectType_4L));
    QVERIFY(takeTips().isEmpty());

    // The senior box lays out every type and takes the index back when unticked.
    ui().checkBox->click();
    QVERIFY(!ui().radioBtn4P->isHidden());
    QVERIFY(!ui().radioBtnCH->isHidden());
    QVERIFY(ui().radioBtnEightPic->isChecked());
    ui().checkBox->click();
    QVERIFY(ui().radioBtnCH->isHidden());
    QVERIFY(ui().radioBtnALL->isChecked());
    QCOMPARE(callsOf({SimOp::WriteRCFPGARegister}).size(), 1);
}

// Filling the type list at construction shows the general kind and writes nothing to the cards.
void tst_CalibrationSwitches::constructionWritesNothing()
{
    m_page.reset();
    SimWall::instance().callLog().clear();
    MCCorrect_new page;
    QVERIFY(callsOf({SimOp::WriteRCFPGARegister}).isEmpty());
    auto *combo = page.findChild<QComboBox *>(QStringLiteral("comboBox_Type"));
    QCOMPARE(combo->currentIndex(), 0);
    QVERIFY(!page.findChild<QRadioButton *>(QStringLiteral("radioBtn10Pic"))->isHidden());
    QVERIFY(page.findChild<QRadioButton *>(QStringLiteral("radioBtnEightPic"))->isChecked());
}

// ---- refresh after a connection -------------------------------------------------------------------

void tst_CalibrationSwitches::refreshAfterConnection_data()
{
    QTest::addColumn<bool>("answers");
    QTest::addColumn<bool>("validList");
    QTest::addColumn<int>("hyperBitType");
    QTest::addColumn<bool>("blockKept");  // the library's last answer is a block of 1024 of another read
    QTest::addColumn<QUuid>("listOf");    // the card whose receiving cards gave the feature list
    const QUuid a = calkit::kDemoSenderA;
    QTest::newRow("register bits") << true << false << 0 << false << a;
    QTest::newRow("feature list: hyper bit on, written at once") << true << true << 1 << false << a;
    QTest::newRow("feature list: hyper bit off, written at once") << true << true << 0 << false << a;
    // Read behind DemoSender_B: it tells nothing of A's receiving cards, whose own bits show.
    QTest::newRow("feature list of another card: hyper bit off, not written")
        << true << true << 0 << false << calkit::kDemoSenderB;
    QTest::newRow("no card answers") << false << false << 0 << false << a;
    QTest::newRow("no card answers, a block kept") << false << true << 1 << true << a;
}

void tst_CalibrationSwitches::refreshAfterConnection()
{
    QFETCH(bool, answers);
    QFETCH(bool, validList);
    QFETCH(int, hyperBitType);
    QFETCH(bool, blockKept);
    QFETCH(QUuid, listOf);
    const bool ownList = validList && listOf == calkit::kDemoSenderA;
    // Chip 0xA1, type index 2, grayscale fine and hyper bit set with other bits, multi-batch on.
    QByteArray block(1024, '\0');
    block[19] = char(0xA1);
    block[91] = 2;
    block[92] = char(0x83);
    block[102] = char(0x81);
    block[125] = 0x05;
    calkit::writeCardRegisters(255, 255, 0, block);
    SimWall::instance().write([](SimWallModel &model) { model.card(calkit::kDemoSenderA)->hdmiByPass = true; });
    if (!answers) {
        // The library keeps the last answer of any read: none of it may pass for this one.
        const quint16 keptLength = blockKept ? 1024 : 24;
        QCOMPARE(DAPI::ReadRCFPGARegister(0, 0, blockKept ? 0 : 608, keptLength, true, 2000).size(), int(keptLength));
        setAllCards([](SimReceivingCard &card) { card.answers = false; });
    }
    if (listOf != calkit::kDemoSenderA)
        QVERIFY(TestWall::connect(listOf));
    ReCardFeatureList::instance()->setConnection(nullptr, CardHandle::of(listOf));
    if (validList)
        QVERIFY(ReCardFeatureList::instance()->decodeFeatureList(featureList({{118, quint8(hyperBitType)}, {121, 0x7f}})));
    QVERIFY(TestWall::use(calkit::kDemoSenderA));
    // What the page showed before: the opposite of the block where it answers, and what a refresh
    // from zeros would change where nothing answers.
    for (MCCusSwitchButton *sw : {ui().btnSwitch, ui().pushButton_delicacy, ui().pushButton_Gray})
        sw->setSwitchStatus(!answers);
    ui().pushButton_ByPass->setSwitchStatus(false);
    ui().pushButton_Gray->setEnabled(false);
    {
        const QSignalBlocker blocker(ui().comboBox_Type);
        ui().comboBox_Type->setCurrentIndex(answers ? 0 : 1);
    }
    m_page->m_chipCode = answers ? 0 : 0x55;
    SimWall::instance().callLog().clear();

    m_page->slot_connect(true);

    const QVector<SimCall> reads = callsOf({SimOp::ReadRCFPGARegister});
    QVERIFY(!reads.isEmpty());
    QCOMPARE(reads.first().args.mid(2, 2), (QVariantList{0, 1024}));
    // Taken from the block, or kept.
    QVERIFY(ui().btnSwitch->isChecked());
    QVERIFY(ui().pushButton_delicacy->isChecked());
    QCOMPARE(ui().comboBox_Type->currentIndex(), answers ? 2 : 1);
    QCOMPARE(m_page->m_chipCode, quint8(answers ? 0xA1 : 0x55));
    QCOMPARE(ui().pushButton_Gray->isChecked(), !answers || !ownList || hyperBitType != 0);
    QCOMPARE(ui().pushButton_Gray->isEnabled(), answers && !ownList);
    // Only a valid feature list of the card's own receiving cards writes the hyper bit, keeping the
    // byte's other bits.
    const QVector<SimCall> writes = callsOf({SimOp::WriteRCFPGARegister});
    if (answers && ownList) {
        QCOMPARE(writes.size(), 1);
        QCOMPARE(writes.first().args.mid(0, 4),
                 (QVariantList{255, 255, 102, QByteArray(1, char(hyperBitType ? 0x81 : 0x01))}));
    } else {
        QVERIFY(writes.isEmpty());
    }
    // The bypass switch follows the sender card whether receiving cards answer or not.
    QVERIFY(ui().pushButton_ByPass->isChecked());
    QCOMPARE(callsOf({SimOp::ReadHDMIByPassStatus}).first().args, (QVariantList{false, 2000}));
}

// The page holds no wiring (the connection page drew a new grid); the wiring the library kept is
// another card's, which wires port 0 only, where the card in use has no answering receiving card.
void tst_CalibrationSwitches::refreshWithoutWiringReadsTheCardInUse()
{
    const QUuid other(QStringLiteral("{0b7e5a52-3c1d-4f0e-9a57-1d2f3a4b5c02}"));
    QVERIFY(TestWall::connect(other));
    QCOMPARE(DAPI::ReadConnection(true, 1000), DAPI::ER_Success);
    QVERIFY(TestWall::use(calkit::kDemoSenderA));
    m_page->slot_redrawGraphicsScene(2, 4, 128, 128);
    QByteArray block(1024, '\0');
    block[19] = char(0xA1);
    block[125] = 0x05;
    calkit::writeCardRegisters(255, 255, 0, block);
    SimWall::instance().write([](SimWallModel &model) {
        for (SimReceivingCard &card : model.card(calkit::kDemoSenderA)->ports[0].cards)
            card.answers = false;
    });
    ui().btnSwitch->setSwitchStatus(false);
    m_page->m_chipCode = 0x55;
    SimWall::instance().callLog().clear();

    m_page->slot_connect(true);

    // The card's own wiring, read now: its port 1 answers.
    QCOMPARE(m_page->m_chipCode, quint8(0xA1));
    QVERIFY(ui().btnSwitch->isChecked());
    QVERIFY(!callsOf({SimOp::ReadConnection}).isEmpty());
    QCOMPARE(callsOf({SimOp::ReadRCFPGARegister}).last().args.at(0).toInt(), 1);
    QVERIFY(DAPI::DisconnectItemByInternalUuid(other) == DAPI::ER_Success);
}

void tst_CalibrationSwitches::wiringOverwrittenByAnotherCard_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("refresh") << "refresh";
    QTest::newRow("multi-batch switch") << "switch";
    QTest::newRow("page entered") << "enter";
    QTest::newRow("page entered, the connection page's own wiring of B") << "enter, own wiring";
}

// The page shows DemoSender_A and holds the wiring the library kept for it; while the page is not
// told, DemoSender_B came into use and its wiring was read into the library's object (B wires port
// 0 with two cards), then A is in use again. The page walks A's own ports: a refresh finds port 1
// answering where port 0 does not, and the switch keeps each card's own byte 125 on both ports.
// Entering the page draws A's cabinets (2 x 4 of 128 x 128), not B's; also when the page, hidden,
// was last given a wiring of the connection page's own (one it sent as both sides) while B was in
// use, and A came back into use unheard.
void tst_CalibrationSwitches::wiringOverwrittenByAnotherCard()
{
    QFETCH(QString, action);
    static VDLConnection ownWiringOfB;
    useBothCards();
    QVERIFY(TestWall::use(calkit::kDemoSenderB));
    QCOMPARE(CardHandle::inUse().ReadConnection(true, 1000), DAPI::ER_Success);
    QVERIFY(TestWall::use(calkit::kDemoSenderA));
    QCOMPARE(m_page->pageCard(), calkit::kDemoSenderA);
    QByteArray block(1024, '\0');
    block[19] = char(0xA1);
    calkit::writeCardRegisters(255, 255, 0, block);
    calkit::writeCardRegisters(0, 255, 125, QByteArray(1, '\x10'));
    calkit::writeCardRegisters(1, 255, 125, QByteArray(1, '\x20'));
    if (action.startsWith(QLatin1String("enter"))) {
        m_page->m_pageActive = false;
        if (action == QLatin1String("enter, own wiring")) {
            QVERIFY(TestWall::use(calkit::kDemoSenderB));
            ownWiringOfB = *CardHandle::inUse().GetConnection();
            m_page->slot_graphicsSceneModulesChanged(&ownWiringOfB);
            QVERIFY(TestWall::use(calkit::kDemoSenderA));
        }
        m_page->enterPage();
        QCOMPARE((QList<int>{m_page->m_rows, m_page->m_cols, m_page->m_moduleWidth, m_page->m_moduleHeight}),
                 (QList<int>{2, 4, calkit::kCabinet, calkit::kCabinet}));
    } else if (action == QLatin1String("refresh")) {
        SimWall::instance().write([](SimWallModel &model) {
            for (SimReceivingCard &card : model.card(calkit::kDemoSenderA)->ports[0].cards)
                card.answers = false;
        });
        m_page->m_chipCode = 0x55;
        m_page->slot_connect(true);
        QCOMPARE(m_page->m_chipCode, quint8(0xA1));
    } else {
        ui().btnSwitch->setSwitchStatus(true);
        m_page->on_btnSwitch_clicked(true);
        QCOMPARE(byteOnCards(125), (QList<quint8>{0x14, 0x14, 0x14, 0x14, 0x24, 0x24, 0x24, 0x24}));
    }
}

// ---- PCB category and feature list ----------------------------------------------------------------

void tst_CalibrationSwitches::pcbCategory_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("list");        // -1 no valid list, else the multi-batch bit of a valid one
    QTest::addColumn<int>("displayType");
    QTest::addColumn<QString>("cell");    // btnSwitch's cell
    QTest::addColumn<bool>("batchShown");
    QTest::addColumn<bool>("advanced");
    QTest::addColumn<bool>("otherCard");  // the list was read behind another card

    for (const char *known : {"Pm70", "Pm80", "Pm81", "Pm81P"})
        QTest::addRow("%s, boards", known) << known << -1 << 1 << "3,1" << true << true << false;
    QTest::newRow("Pm81P, cabinets") << "Pm81P" << -1 << 0 << "3,1" << false << true << false;
    QTest::newRow("pm81p is not known") << "pm81p" << -1 << 1 << "1,0" << false << false << false;
    QTest::newRow("T58DualRec") << "T58DualRec" << -1 << 1 << "1,0" << false << false << false;
    QTest::newRow("list allows batches, unknown board") << "T58DualRec" << 1 << 1 << "3,1" << true << false << false;
    QTest::newRow("list refuses batches, known board") << "Pm80" << 0 << 1 << "1,0" << false << true << false;
    QTest::newRow("another card's list refuses batches, known board")
        << "Pm80" << 0 << 1 << "3,1" << true << true << true;
}

void tst_CalibrationSwitches::pcbCategory()
{
    QFETCH(QString, category);
    QFETCH(int, list);
    QFETCH(int, displayType);
    QFETCH(QString, cell);
    QFETCH(bool, batchShown);
    QFETCH(bool, advanced);
    QFETCH(bool, otherCard);
    ReCardFeatureList::instance()->setConnection(
        nullptr, CardHandle::of(otherCard ? calkit::kDemoSenderB : calkit::kDemoSenderA));
    if (list >= 0)
        QVERIFY(ReCardFeatureList::instance()->decodeFeatureList(featureList({{124, quint8(list << 1)}})));
    ProjectClient::instance()->eventDriver()->setPCBCategory(category);
    m_page->m_pcbCategory.clear();
    m_page->m_cardConnected = true;

    LogCapture log;
    m_page->slot_graphicsSceneDisplayModeChanged(displayType);

    QCOMPARE(m_page->m_pcbCategory, category);
    QVERIFY(log.all().contains(QStringLiteral("updatePCBCategory()")));
    QCOMPARE(gridCell(ui().gridLayout_11, ui().btnSwitch), cell);
    for (QWidget *batch : {static_cast<QWidget *>(ui().btnSwitch), static_cast<QWidget *>(ui().frame_3),
                           static_cast<QWidget *>(ui().MultiBatchAdjustment)})
        QCOMPARE(!batch->isHidden(), batchShown);
    QCOMPARE(!ui().pushButton_delicacy->isHidden(), advanced);
    QCOMPARE(!ui().LowGrayFrame->isHidden(), advanced);

    // Read once per connection: another category on the card shows only after a new connection.
    ProjectClient::instance()->eventDriver()->setPCBCategory(QStringLiteral("Pm70"));
    m_page->updatePCBCategory();
    QCOMPARE(m_page->m_pcbCategory, category);
    // Without a card nothing is read.
    m_page->m_pcbCategory.clear();
    m_page->m_cardConnected = false;
    m_page->updatePCBCategory();
    QCOMPARE(m_page->m_pcbCategory, QString());
}

void tst_CalibrationSwitches::featureListButtons_data()
{
    QTest::addColumn<bool>("cardInUse");
    QTest::addColumn<int>("layers");      // byte 122; -1 no valid list
    QTest::addColumn<int>("pictures");    // bits 0..3 and 6 (Low Gray) of byte 121
    QTest::addColumn<QString>("enabled"); // 4P 6P 8P 10P LowGray 1L 2L 3L 4L as 0/1
    QTest::addColumn<bool>("otherCard");  // the list was read behind another card
    QTest::newRow("no list: all") << true << -1 << 0 << "111111111" << false;
    QTest::newRow("one layer") << true << 1 << 0x4F << "111111000" << false;
    QTest::newRow("two layers") << true << 2 << 0x4F << "111111100" << false;
    QTest::newRow("three layers") << true << 3 << 0x4F << "111111110" << false;
    QTest::newRow("layers 0: all four") << true << 0 << 0x4F << "111111111" << false;
    QTest::newRow("layers 5: all four") << true << 5 << 0x4F << "111111111" << false;
    QTest::newRow("pictures 6P and 10P refused, no Low Gray") << true << 4 << 0x05 << "101001111" << false;
    QTest::newRow("no card in use: nothing changes") << false << 1 << 0x00 << "000000000" << false;
    QTest::newRow("valid list of another card: all") << true << 1 << 0x00 << "111111111" << true;
}

void tst_CalibrationSwitches::featureListButtons()
{
    QFETCH(bool, cardInUse);
    QFETCH(int, layers);
    QFETCH(int, pictures);
    QFETCH(QString, enabled);
    QFETCH(bool, otherCard);
    ReCardFeatureList::instance()->setConnection(
        nullptr, CardHandle::of(otherCard ? calkit::kDemoSenderB : calkit::kDemoSenderA));
    QRadioButton *const buttons[] = {ui().radioBtn4P, ui().radioBtnSixPic, ui().radioBtnEightPic, ui().radioBtn10Pic,
                                     ui().radioBtnLowGray, ui().radioBtn1L, ui().radioBtn2L, ui().radioBtn3L,
                                     ui().radioBtn4L};
    for (QRadioButton *button : buttons)
        button->setEnabled(false);
    if (layers >= 0)
        QVERIFY(ReCardFeatureList::instance()->decodeFeatureList(
            featureList({{121, quint8(pictures)}, {122, quint8(layers)}})));
    if (!cardInUse)
        QCOMPARE(DAPI::DisconnectItemByInternalUuid(calkit::kDemoSenderA), DAPI::ER_Success);

    m_page->applyFeatureListToPicButtons();
    m_page->applyFeatureListToLayerButtons();
    m_page->applyFeatureListToLowGrayButton();
    QString shown;
    for (QRadioButton *button : buttons)
        shown += button->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(shown, enabled);
}

void tst_CalibrationSwitches::boardSizeFrom9K_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QSize>("board");   // the board size afterwards, from 10 x 20
    QTest::addColumn<bool>("taken");    // the 9K flag set
    // "read": the page read the wiring; "none": it read none, the data it cuts are there;
    // "read after": it read none, the wiring is read when it is entered after the change.
    QTest::addColumn<QString>("wiring");
    QTest::newRow("width and height") << false << 2 << QByteArray::fromHex("20001000") << QSize(32, 16) << true << "read";
    QTest::newRow("width") << false << 2 << QByteArray::fromHex("8000") << QSize(128, 20) << true << "read";
    QTest::newRow("height") << false << 4 << QByteArray::fromHex("1000") << QSize(10, 16) << true << "read";
    QTest::newRow("three bytes: the width") << false << 2 << QByteArray::fromHex("400020") << QSize(64, 20) << true << "read";
    QTest::newRow("untabled address") << false << 6 << QByteArray::fromHex("4000") << QSize(10, 20) << false << "read";
    QTest::newRow("page active") << true << 2 << QByteArray::fromHex("40002000") << QSize(10, 20) << false << "read";
    // Sides the cabinet does not split into are refused, as the strip refuses them.
    QTest::newRow("a width the cabinet does not split into")
        << false << 2 << QByteArray::fromHex("3000") << QSize(10, 20) << false << "read";
    QTest::newRow("four bytes, the height not a divisor")
        << false << 2 << QByteArray::fromHex("20003000") << QSize(10, 20) << false << "read";
    QTest::newRow("a height of 0") << false << 4 << QByteArray::fromHex("0000") << QSize(10, 20) << false << "read";
    QTest::newRow("a width above the cabinet's") << false << 2 << QByteArray::fromHex("ffff") << QSize(10, 20) << false << "read";
    // 2 x 1 boards would cut the eight cabinets into 65536 boards, more than the wall numbers: the
    // data keep their boards, and the page draws no others.
    QTest::newRow("a size cutting the wall into more boards than it numbers")
        << false << 2 << QByteArray::fromHex("02000100") << QSize(10, 20) << false << "read";
    QTest::newRow("no wiring read, a width the data's cabinets do not split into")
        << false << 2 << QByteArray::fromHex("3000") << QSize(10, 20) << false << "none";
    QTest::newRow("no wiring read, the data's cabinets split into it")
        << false << 2 << QByteArray::fromHex("20001000") << QSize(32, 16) << true << "none";
    QTest::newRow("no wiring read nor data, then a wiring it does not split")
        << false << 2 << QByteArray::fromHex("30001000") << QSize(48, 16) << true << "read after";
}

void tst_CalibrationSwitches::boardSizeFrom9K()
{
    QFETCH(bool, active);
    QFETCH(int, address);
    QFETCH(QByteArray, value);
    QFETCH(QSize, board);
    QFETCH(bool, taken);
    QFETCH(QString, wiring);
    m_page->m_pageActive = active;
    m_page->m_pcbWidth = 10;
    m_page->m_pcbHeight = 20;
    m_page->document()->setParamBoardSize(std::nullopt);
    CorrectDataHelper *helper = m_page->document()->blocks().first().helper;
    const QSizeF boardsBefore = helper->boards().first().rect.size();
    const QSize cardBoards = ProjectClient::instance()->eventDriver()->moduleSize();
    if (wiring != QLatin1String("read")) {
        m_page->m_moduleWidth = 0;
        m_page->m_moduleHeight = 0;
    }
    if (wiring == QLatin1String("read after")) {
        CorrectManger::clearDocuments();
        helper = nullptr;
    }
    QVERIFY(DataManager9K::instance()->set9kPara(value, uint(address), ushort(value.size())));
    QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), board);
    QCOMPARE(m_page->document()->paramBoardSize().has_value(), taken);
    // A whole board size rebuilds the manager's boards at that size; a size not taken cuts nothing.
    if (taken && board == QSize(32, 16))
        QCOMPARE(helper->boards().first().rect.size(), QSizeF(32, 16));
    if (!taken && helper)
        QCOMPARE(helper->boards().first().rect.size(), boardsBefore);
    // A size the cabinets of the wiring read later do not split into gives way to the card's.
    if (wiring == QLatin1String("read after")) {
        gapkit::MessageAnswers none({0});
        m_page->enterPage();
        takeTips();
        QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), cardBoards);
    }
}

// The parameters are those the receiving-card page read or set for the card in use. The page
// (left, with A's data loaded) takes them for the card it shows only, and cuts the data only when
// they are that card's wall's: A's cabinets keep A's boards, and a size taken for A does not
// follow the page to B.
void tst_CalibrationSwitches::boardSizeFrom9KOfAnotherCard_data()
{
    QTest::addColumn<QString>("cards");
    QTest::addColumn<QSize>("page");   // the page's board size afterwards
    QTest::addColumn<QSize>("data");   // the boards A's data are cut into afterwards, when still held
    QTest::newRow("B in use, the page showing A") << "B in use" << calkit::kBoard << calkit::kBoard;
    QTest::newRow("B in use and shown, the data A's") << "B shown" << QSize(32, 16) << calkit::kBoard;
    QTest::newRow("taken for A, the page entered with B") << "B entered" << QSize(128, 64) << QSize();
    // A's size stays A's while the page shows B for a while: entered with A again, the page cuts
    // A's boards by it, as A's data are cut.
    QTest::newRow("taken for A, B shown and A again, the page entered with A")
        << "A again" << QSize(32, 16) << QSize(32, 16);
    // A's size asks for the export of a board seam; B comes into use and its parameters are read
    // while the question is open, before the page hears of B: A's boards are A's parameters'.
    QTest::newRow("B in use during the question of A's size")
        << "B during the question" << QSize(128, 64) << QSize(128, 64);
    // The page let go of A when A went and shows none since; A came back into use unheard of. B
    // is in use for a while during the question of A's size, and A again when it closes.
    QTest::newRow("B in use for a while during the question, the page showing none")
        << "B during the question, none shown" << QSize(128, 64) << QSize(128, 64);
    // The same, but B stays in use: the question's card is no longer the page's, and B's size,
    // which came during it, is the one the page enters with B.
    QTest::newRow("B in use from the question on, the page showing none")
        << "B during the question, none shown, B stays" << QSize(32, 16) << QSize();
    // A's size asks for the export of a board seam, and the question is closed or the export's
    // folder dialog cancelled: A's data keep their boards and the page draws them.
    QTest::newRow("the question of A's size closed") << "closed" << calkit::kBoard << calkit::kBoard;
    QTest::newRow("the export of A's size cancelled") << "cancelled" << calkit::kBoard << calkit::kBoard;
}

void tst_CalibrationSwitches::boardSizeFrom9KOfAnotherCard()
{
    QFETCH(QString, cards);
    QFETCH(QSize, page);
    QFETCH(QSize, data);
    useBothCards();
    loadDefaultData();
    CorrectDataHelper *helper = m_page->document()->blocks().first().helper;
    QCOMPARE(helper->card(), calkit::kDemoSenderA);
    QCOMPARE(helper->boards().first().rect.size(), QSizeF(calkit::kBoard));
    {
        gapkit::MessageAnswers leave({0});
        QCOMPARE(m_page->leavePage(), 1);
    }
    const bool noneShown = cards.startsWith(QLatin1String("B during the question, none shown"));
    const bool bStays = cards.endsWith(QLatin1String("B stays"));
    if (noneShown) {
        unplug(calkit::kDemoSenderA);
        QVERIFY(m_page->m_shownCard.isNull());
        SimWall::instance().write([](SimWallModel &model) { model.card(calkit::kDemoSenderA)->present = true; });
        QVERIFY(TestWall::detect());
        QVERIFY(TestWall::use(calkit::kDemoSenderA));
    }
    const bool kept = cards == QLatin1String("closed") || cards == QLatin1String("cancelled");
    int foldersAsked = 0;
    CorrectDataHelperManger::setFolderDialog([&](const QString &, const QString &) {
        ++foldersAsked;
        return QString();
    });
    const auto noFolder = qScopeGuard([] { CorrectDataHelperManger::setFolderDialog({}); });
    if (cards.startsWith(QLatin1String("B during the question")) || kept) {
        CorrectDataHelperManger *manager = m_page->document();
        const QRectF line = manager->seamMapB().first().lines.firstKey();
        manager->setGapBlockDataB(quint16(manager->seamMapB().firstKey()), line.toRect(), QByteArray("\x40\x40\x40", 3));
        QMap<QRectF, QByteArray> values;
        manager->collectGapRectsB(values);
        manager->mergeGapBlocksB(values);
        QVERIFY(manager->dropsBoardSeams(QSize(128, 64)));
        gapkit::MessageAnswers leave({kept ? (cards == QLatin1String("cancelled") ? 1 : 255) : 0}, [=] {
            if (kept)
                return;
            QCOMPARE(DAPI::SetUsingItemByInternalUuid(calkit::kDemoSenderB), DAPI::ER_Success);
            QVERIFY(DataManager9K::instance()->set9kPara(QByteArray::fromHex("20001000"), 2, 4));
            if (noneShown && !bStays)
                QCOMPARE(DAPI::SetUsingItemByInternalUuid(calkit::kDemoSenderA), DAPI::ER_Success);
        });
        QVERIFY(DataManager9K::instance()->set9kPara(QByteArray::fromHex("80004000"), 2, 4));
        QCOMPARE(leave.texts, QStringList{QStringLiteral("Calibration data adjusted on 1 cabinet(s) and not exported on DemoSender_A would be lost.")});
        takeTips();
        QCOMPARE(foldersAsked, int(cards == QLatin1String("cancelled")));
        if (kept) {
            QVERIFY(manager->holdsBoardSeams());
            QVERIFY(!manager->paramBoardSize());
        }
    } else {
        if (cards != QLatin1String("B entered") && cards != QLatin1String("A again"))
            QCOMPARE(DAPI::SetUsingItemByInternalUuid(calkit::kDemoSenderB), DAPI::ER_Success);
        if (cards == QLatin1String("B shown"))
            m_page->showCard(calkit::kDemoSenderB);
        QVERIFY(DataManager9K::instance()->set9kPara(QByteArray::fromHex("20001000"), 2, 4));
    }
    if (cards == QLatin1String("A again")) {
        QCOMPARE(DAPI::SetUsingItemByInternalUuid(calkit::kDemoSenderB), DAPI::ER_Success);
        m_page->showCard(calkit::kDemoSenderB);
        QCOMPARE(DAPI::SetUsingItemByInternalUuid(calkit::kDemoSenderA), DAPI::ER_Success);
        m_page->showCard(calkit::kDemoSenderA);
        gapkit::MessageAnswers none({0});
        m_page->enterPage();
        takeTips();
    }
    if (cards == QLatin1String("B entered") || bStays) {
        // A's data stay cut into A's boards; B's size waits for B's entry.
        if (bStays)
            QCOMPARE(helper->boards().first().rect.size(), QSizeF(calkit::kBoard));
        else
            QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), QSize(32, 16));
        QCOMPARE(DAPI::SetUsingItemByInternalUuid(calkit::kDemoSenderB), DAPI::ER_Success);
        gapkit::MessageAnswers none({0});
        m_page->enterPage();
        takeTips();
    }
    QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), page);
    if (data.isValid())
        QCOMPARE(helper->boards().first().rect.size(), QSizeF(data));
}

void tst_CalibrationSwitches::boardSizeAfterAnotherCardsWiringRead_data()
{
    QTest::addColumn<bool>("told");
    QTest::newRow("read") << false;
    // The connection page tells the page of B's grid and wiring once it read them, the page being
    // shown: A's document keeps A's wiring all the same.
    QTest::newRow("read and told") << true;
}

// B comes into use and its wiring is read before the page hears of B: a board size chosen on A's
// page then cuts A's cabinets, drawn by A's wiring, and A's data stay A's.
void tst_CalibrationSwitches::boardSizeAfterAnotherCardsWiringRead()
{
    QFETCH(bool, told);
    useBothCards();
    loadDefaultData();
    const QRect grid(m_page->m_cols, m_page->m_rows, m_page->m_moduleWidth, m_page->m_moduleHeight);
    CorrectDataHelper *helper = m_page->document()->blocks().first().helper;
    QCOMPARE(DAPI::SetUsingItemByInternalUuid(calkit::kDemoSenderB), DAPI::ER_Success);
    const CardHandle cardB = CardHandle::inUse();
    QCOMPARE(cardB.ReadConnection(true, 1000), DAPI::ER_Success);
    if (told) {
        const VDLConnection *wiring = cardB.GetConnection();
        QVERIFY(wiring);
        const QSize strip = ResetPCBDlg::instance()->moduleSize();
        // A grid unlike A's, told as the card in use's: the page, showing A, keeps A's.
        m_page->slot_redrawGraphicsScene(wiring->row() + 1, wiring->col() + 2, wiring->moduleWidth(), wiring->moduleHeight());
        QCOMPARE(QRect(m_page->m_cols, m_page->m_rows, m_page->m_moduleWidth, m_page->m_moduleHeight), grid);
        QVERIFY(!m_page->m_geometryPending);
        QCOMPARE(ResetPCBDlg::instance()->moduleSize(), strip);
        m_page->slot_graphicsSceneModulesChanged(cardB.GetConnection());
    }
    QCOMPARE(m_page->pageCard(), calkit::kDemoSenderA);
    QSize size(32, 16);
    {
        gapkit::MessageAnswers none({0});
        m_page->slot_ResetPCBSize(size);
        QVERIFY(none.texts.isEmpty());
    }
    takeTips();
    QCOMPARE(QRect(m_page->m_cols, m_page->m_rows, m_page->m_moduleWidth, m_page->m_moduleHeight), grid);
    QCOMPARE(m_page->document()->blocks().first().helper, helper);
    QCOMPARE(helper->card(), calkit::kDemoSenderA);
    QCOMPARE(helper->boards().first().rect.size(), QSizeF(32, 16));
}

// ---- register tool --------------------------------------------------------------------------------

void tst_CalibrationSwitches::stretch_data()
{
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("stretch");
    QTest::newRow("1: beyond 32 bits") << 1 << 0;
    QTest::newRow("2: beyond 32 bits") << 2 << 0;
    QTest::newRow("3: box limit") << 3 << 999999999;
    QTest::newRow("4: box limit") << 4 << 999999999;
    QTest::newRow("65535") << 65535 << 65537;
    QTest::newRow("0: no segment") << 0 << 0;
}

void tst_CalibrationSwitches::stretch()
{
    QFETCH(int, end);
    QFETCH(int, stretch);
    ui().spinBox->setValue(0);
    ui().spinBox_2->setValue(12);
    ui().spinBox_2->setValue(end);
    QCOMPARE(ui().spinBox_3->value(), stretch);
    // The later boxes follow the first end, and cannot go below it.
    for (QSpinBox *box : {ui().spinBox_8, ui().spinBox_9, ui().spinBox_11, ui().spinBox_12}) {
        QCOMPARE(box->value(), end);
        QCOMPARE(box->minimum(), end);
    }
}

// A later segment's start and end redo that segment's stretch only, and the boxes after them follow.
void tst_CalibrationSwitches::segmentStretches_data()
{
    QTest::addColumn<int>("segment");
    QTest::newRow("first") << 0;
    QTest::newRow("second") << 1;
    QTest::newRow("third") << 2;
}

void tst_CalibrationSwitches::segmentStretches()
{
    QFETCH(int, segment);
    QSpinBox *const starts[] = {ui().spinBox, ui().spinBox_8, ui().spinBox_11};
    QSpinBox *const ends[] = {ui().spinBox_2, ui().spinBox_9, ui().spinBox_12};
    QSpinBox *const stretches[] = {ui().spinBox_3, ui().spinBox_7, ui().spinBox_10};
    // Every segment a stretch of its own first: 100 to 356, 356 to 612, 612 to 868.
    for (int n = 0; n < 3; ++n) {
        starts[n]->setValue(100 + 256 * n);
        ends[n]->setValue(356 + 256 * n);
    }
    for (QSpinBox *box : stretches)
        QCOMPARE(box->value(), 16777216);

    starts[segment]->setValue(1000);
    ends[segment]->setValue(1016);
    for (int n = 0; n < 3; ++n) {
        // 4294967296 / 16; a later segment is squeezed to nothing, an earlier one keeps its stretch.
        const int expected = n == segment ? 268435456 : n > segment ? 0 : 16777216;
        QCOMPARE(stretches[n]->value(), expected);
        if (n > segment) {
            QCOMPARE(starts[n]->value(), 1016);
            QCOMPARE(ends[n]->minimum(), 1016);
        }
    }
}

// First end 65535, "写入": the table as an independent reader finds it in the saved wall.
void tst_CalibrationSwitches::registerToolWrite()
{
    ui().spinBox_2->setValue(65535);
    ui().pushButtonWrite->click();
    const QByteArray expected = QByteArray::fromHex("0000FFFF01000100FFFFFFFF00000000FFFFFFFF00000000");
    QCOMPARE(calkit::cardRegisters(1, 3, 608, 24), expected);
    const QVector<SimCall> writes = callsOf({SimOp::WriteRCFPGARegister});
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes.first().args.mid(0, 3), (QVariantList{255, 255, 608}));

    const QString out = python(QStringLiteral(
        "import base64, json, struct, sys\n"
        "wall = json.load(open(sys.argv[1]))['wall']\n"
        "sender = [c for c in wall['senderCards'] if '0b7e5a52' in c['internalUuid']][0]\n"
        "registers = base64.b64decode(sender['ports'][0]['cards'][0]['registers'])\n"
        "print(' '.join(str(v) for v in struct.unpack_from('<HHiHHiHHi', registers, 608)))\n"),
        {path(QStringLiteral("state.json"))});
    if (out.isNull())
        QSKIP("python3 is not installed");
    QCOMPARE(out, QStringLiteral("0 65535 65537 65535 65535 0 65535 65535 0"));
}

namespace {

// A segment table of three (start, end, stretch) segments as the cards keep it.
QByteArray segmentTable(const QList<qint64> &values)
{
    QByteArray table(24, '\0');
    for (int segment = 0; segment < 3; ++segment) {
        qToLittleEndian(quint16(values.at(segment * 3)), table.data() + segment * 8);
        qToLittleEndian(quint16(values.at(segment * 3 + 1)), table.data() + segment * 8 + 2);
        qToLittleEndian(qint32(values.at(segment * 3 + 2)), table.data() + segment * 8 + 4);
    }
    return table;
}

} // namespace

void tst_CalibrationSwitches::registerToolRead_data()
{
    QTest::addColumn<QList<qint64>>("onCards");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("tip");
    QTest::newRow("three segments") << QList<qint64>{100, 300, 21474836, 300, 4000, 1137385, 4000, 65535, 70000}
                                    << true << true << QString();
    // Read then written back unchanged: the boxes take the bytes, not what their coupling makes of them.
    QTest::newRow("unused third segment") << QList<qint64>{0, 255, 16843009, 256, 1023, 5599696, 0, 0, 0} << true
                                          << true << QString();
    QTest::newRow("segments out of order") << QList<qint64>{500, 600, 7, 100, 200, 8, 0, 65535, 9} << true << true
                                           << QString();
    QTest::newRow("no answer: the boxes stay")
        << QList<qint64>{100, 300, 21474836, 300, 4000, 1137385, 4000, 65535, 70000} << false << false << QString();
    QTest::newRow("a stretch the boxes cannot show")
        << QList<qint64>{0, 1, -1, 1, 2, 2147483647, 2, 3, 0} << true << false
        << QStringLiteral("The segment table read cannot be shown: a stretch value is out of range.");
}

// "读取" shows exactly the table the cards hold, and "写入" right after it gives them the same
// table; a table the boxes cannot show, or no answer, leaves the boxes as they were.
void tst_CalibrationSwitches::registerToolRead()
{
    QFETCH(QList<qint64>, onCards);
    QFETCH(bool, answers);
    QFETCH(bool, shown);
    QFETCH(QString, tip);
    const QByteArray table = segmentTable(onCards);
    calkit::writeCardRegisters(255, 255, 608, table);
    QSpinBox *const boxes[] = {ui().spinBox, ui().spinBox_2, ui().spinBox_3, ui().spinBox_8, ui().spinBox_9,
                               ui().spinBox_7, ui().spinBox_11, ui().spinBox_12, ui().spinBox_10};
    for (int i = 0; i < 9; ++i)
        boxes[i]->setValue(i % 3 == 2 ? 5 : 10);
    QList<qint64> before;
    for (QSpinBox *box : boxes)
        before << box->value();
    takeTips();

    setAllCards([answers](SimReceivingCard &card) { card.answers = answers; });
    LogCapture log;
    ui().pushButtonRead->click();
    setAllCards([](SimReceivingCard &card) { card.answers = true; });
    QCOMPARE(callsOf({SimOp::ReadRCFPGARegister}).first().args.mid(2, 2), (QVariantList{608, 24}));
    QList<qint64> after;
    for (QSpinBox *box : boxes)
        after << box->value();
    QCOMPARE(after, shown ? onCards : before);
    QCOMPARE(takeTips(), tip.isEmpty() ? QStringList() : QStringList{tip});
    if (answers)
        QVERIFY(log.all().contains(QString::fromLatin1(table.left(8).toHex(' ').toUpper())));

    ui().pushButtonWrite->click();
    QCOMPARE(calkit::cardRegisters(1, 3, 608, 24), segmentTable(after));
}

// With "广播" off the tool reads a card it writes, not card 0 of the first port: the given card, the
// first card of the given port for every card of it, the given card of the first port for that card
// of every port. A port byte with a sub-port is above the card's port count and names one port all
// the same.
void tst_CalibrationSwitches::registerToolTarget_data()
{
    QTest::addColumn<bool>("subPorts");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("module");
    QTest::addColumn<QVariantList>("read");
    // Receiving cards as (port, card).
    QTest::addColumn<QList<QPoint>>("written");
    QTest::newRow("card 2 of port 1") << false << 1 << 2 << QVariantList{1, 2} << QList<QPoint>{{1, 2}};
    QTest::newRow("every card of port 1") << false << 1 << 255 << QVariantList{1, 0}
                                          << QList<QPoint>{{1, 0}, {1, 3}};
    QTest::newRow("card 2 of every port") << false << 255 << 2 << QVariantList{0, 2}
                                          << QList<QPoint>{{0, 2}, {1, 2}};
    QTest::newRow("card 0 of port byte 0x21") << true << 0x21 << 0 << QVariantList{0x21, 0}
                                              << QList<QPoint>{{0x21, 0}};
}

void tst_CalibrationSwitches::registerToolTarget()
{
    QFETCH(bool, subPorts);
    QFETCH(int, port);
    QFETCH(int, module);
    QFETCH(QVariantList, read);
    QFETCH(QList<QPoint>, written);
    if (subPorts) {
        m_page.reset();
        m_connection = calkit::loadDemoWall(path(QStringLiteral("state.json")), calkit::subPortDemoWall());
        QVERIFY(m_connection);
        openPage();
    }
    const QList<qint64> first{0, 100, 42949672, 100, 200, 42949672, 200, 300, 42949672};
    const QList<qint64> chosen{10, 1000, 4338350, 1000, 2000, 4294967, 2000, 4000, 2147483};
    calkit::writeCardRegisters(255, 255, 608, segmentTable(first));
    calkit::writeCardRegisters(quint8(port), quint16(module), 608, segmentTable(chosen));
    ui().pushButton_Broadcast->setSwitchStatus(false);
    ui().spinBox_Port->setValue(port);
    ui().spinBox_Module->setValue(module);

    ui().pushButtonRead->click();
    QCOMPARE(callsOf({SimOp::ReadRCFPGARegister}).first().args.mid(0, 4), (read + QVariantList{608, 24}));
    ui().spinBox_12->setValue(4001);
    ui().pushButtonWrite->click();
    QList<qint64> edited = chosen;
    edited[7] = 4001;
    edited[8] = 2146410;
    for (const QPoint &card : written)
        QCOMPARE(calkit::cardRegisters(quint8(card.x()), quint16(card.y()), 608, 24), segmentTable(edited));
    QCOMPARE(calkit::cardRegisters(0, 0, 608, 24), segmentTable(first));
}

// The segment table read or typed on A's page is A's: the page turned to B writes none of it to
// B's cards, and writes B's own table once it was read there.
void tst_CalibrationSwitches::registerToolOfEachCard_data()
{
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("bAnswers");
    QTest::newRow("read on A") << true << true;
    QTest::newRow("typed on A") << false << true;
    // B's cards do not answer the read: the boxes still show A's table, which B does not get.
    QTest::newRow("typed on A, B silent") << false << false;
}

void tst_CalibrationSwitches::registerToolOfEachCard()
{
    QFETCH(bool, read);
    QFETCH(bool, bAnswers);
    const QList<qint64> onA{100, 300, 21474836, 300, 4000, 1137385, 4000, 65535, 70000};
    const QList<qint64> onB{0, 255, 16843009, 256, 1023, 5599696, 0, 0, 0};
    const auto tableOfB = [] {
        return SimWall::instance().read([](const SimWallModel &model) {
            return model.card(calkit::kDemoSenderB)->ports.first().cards.first().readRegisters(608, 24);
        });
    };
    calkit::writeCardRegisters(255, 255, 608, segmentTable(onA));
    SimWall::instance().write([&](SimWallModel &model) {
        for (SimReceivingCard *card : model.card(calkit::kDemoSenderB)->receivingCards(255, 255))
            card->writeRegisters(608, segmentTable(onB));
    });
    if (read)
        ui().pushButtonRead->click();
    else
        ui().spinBox_12->setValue(65535);
    QCOMPARE(ui().spinBox_12->value(), 65535);

    QVERIFY(TestWall::connect(calkit::kDemoSenderB));
    m_page->slot_ConnectItem();
    QCOMPARE(m_page->pageCard(), calkit::kDemoSenderB);
    takeTips();
    ui().pushButtonWrite->click();
    QCOMPARE(tableOfB(), segmentTable(onB));
    QCOMPARE(takeTips(), QStringList{m_page->registerToolRefusal(calkit::kDemoSenderA)});

    const auto answerOnB = [](bool answers) {
        SimWall::instance().write([answers](SimWallModel &model) {
            for (SimReceivingCard *card : model.card(calkit::kDemoSenderB)->receivingCards(255, 255))
                card->answers = answers;
        });
    };
    answerOnB(bAnswers);
    ui().pushButtonRead->click();
    answerOnB(true);
    if (!bAnswers) {
        QCOMPARE(ui().spinBox_12->value(), 65535);
        ui().pushButtonWrite->click();
        QCOMPARE(tableOfB(), segmentTable(onB));
        QCOMPARE(takeTips(), QStringList{m_page->registerToolRefusal(calkit::kDemoSenderA)});
        return;
    }
    QCOMPARE(ui().spinBox_9->value(), 1023);
    ui().spinBox_12->setValue(4000);
    ui().pushButtonWrite->click();
    QList<qint64> written = onB;
    written[7] = 4000;
    written[8] = 1073741;
    QCOMPARE(tableOfB(), segmentTable(written));
    QCOMPARE(takeTips(), QStringList());
}

// ---- gray data -------------------------------------------------------------------------------------

// A gray table imported on A's page is A's work: the page turned to B writes none of it to B's
// cards, and A's page has it again once it shows A.
void tst_CalibrationSwitches::grayTableOfEachCard()
{
    const QString file = grayFile(QStringLiteral("table.bin"), 12288);
    if (file.isEmpty())
        QSKIP("python3 could not write the gray file");
    CorrectDataHelper::setFileDialog([&](bool, const QString &, const QString &, const QString &) {
        return CorrectDataHelper::FileChoice{file, QString()};
    });
    {
        MessageBoxAnswerer boxes;
        ui().pushButton_GrayFileImport_2->click();
        QCOMPARE(boxes.seen, QStringList{"|Import successful!"});
    }
    const auto write = [this] {
        SimWall::instance().callLog().clear();
        MessageBoxAnswerer boxes;
        ui().pushButton_GrayWrite_2->click();
        return qMakePair(boxes.seen, callsOf({SimOp::WriteRCFPGARegister}).size());
    };
    QVERIFY(TestWall::connect(calkit::kDemoSenderB));
    m_page->slot_ConnectItem();
    QCOMPARE(m_page->pageCard(), calkit::kDemoSenderB);
    QCOMPARE(write(), qMakePair(QStringList{"Write Param|invalid parameter"}, 0));

    QVERIFY(TestWall::use(calkit::kDemoSenderA));
    m_page->slot_ConnectItem();
    QCOMPARE(m_page->pageCard(), calkit::kDemoSenderA);
    const auto written = write();
    QCOMPARE(written.first, QStringList{"Write Param|Write successfully!"});
    QVERIFY(written.second > 0);

    // A file chosen on A's page while B came into use and the page turned to it is A's choice:
    // B's page takes none of it.
    bool turned = false;
    CorrectDataHelper::setFileDialog([&](bool, const QString &, const QString &, const QString &) {
        turned = TestWall::use(calkit::kDemoSenderB);
        m_page->slot_ConnectItem();
        return CorrectDataHelper::FileChoice{file, QString()};
    });
    {
        MessageBoxAnswerer boxes;
        ui().pushButton_GrayFileImport_2->click();
        QCOMPARE(boxes.seen, QStringList());
    }
    QVERIFY(turned);
    QCOMPARE(m_page->pageCard(), calkit::kDemoSenderB);
    QCOMPARE(write(), qMakePair(QStringList{"Write Param|invalid parameter"}, 0));
}

void tst_CalibrationSwitches::grayImport_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");         // table bytes after the header; -1 a folder of that name
    QTest::addColumn<QString>("imported");
    QTest::addColumn<QString>("written");  // the write's box, empty when nothing is sent
    QTest::newRow("16384") << "table.bin" << 16384 << "Import successful!" << "Write Param|Write successfully!";
    QTest::newRow("12288") << "table.bin" << 12288 << "Import successful!" << "Write Param|Write successfully!";
    // A table the cards do not take is refused at once; the one imported before stays.
    QTest::newRow("16000: refused for writing")
        << "odd.bin" << 16000
        << "Import failed! The gray table holds 16000 bytes; the receiving cards take 12288 or 16384 bytes."
        << "Write Param|invalid parameter";
    QTest::newRow("upper-case .BIN") << "table.BIN" << 16384 << "Import failed!" << "Write Param|invalid parameter";
    QTest::newRow("header only: old table kept") << "empty.bin" << 0 << "Import failed!" << "Write Param|invalid parameter";
    QTest::newRow("unreadable") << "folder.bin" << -1 << "Import failed!" << "Write Param|invalid parameter";
}

void tst_CalibrationSwitches::grayImport()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(QString, imported);
    QFETCH(QString, written);
    QString file = path(name);
    if (size < 0)
        QVERIFY(QDir().mkpath(file));
    else
        file = grayFile(name, size);
    if (file.isEmpty())
        QSKIP("python3 could not write the gray file");
    QStringList dialogs;
    CorrectDataHelper::setFileDialog([&](bool save, const QString &title, const QString &, const QString &filters) {
        dialogs << QStringLiteral("%1|%2|%3").arg(save ? "save" : "open", title, filters);
        return CorrectDataHelper::FileChoice{file, QString()};
    });
    m_page->document()->setGrayTable(QByteArray(7, 'x'));  // an earlier import's table

    LogCapture log;
    {
        MessageBoxAnswerer boxes;
        ui().pushButton_GrayFileImport_2->click();
        QCOMPARE(boxes.seen, QStringList{"|" + imported});
        // Over the page, not wherever a window without a parent opens.
        QCOMPARE(boxes.parents, QList<QWidget *>{m_page.get()});
    }
    QCOMPARE(dialogs, QStringList{"open|open gray file|graybin files(*.bin)"});
    QCOMPARE(appSettings().lastOpenPath, file);
    QCOMPARE(m_page->m_grayFilePath, file);
    const bool taken = imported == QLatin1String("Import successful!");
    QCOMPARE(m_page->document()->grayTable().size(), taken ? size : 7);
    if (size < 0)
        QVERIFY(log.all().contains(QStringLiteral("Failed to open file for reading")));

    SimWall::instance().callLog().clear();
    {
        MessageBoxAnswerer boxes;
        ui().pushButton_GrayWrite_2->click();
        QCOMPARE(boxes.seen, QStringList{written});
        QCOMPARE(boxes.parents, QList<QWidget *>{m_page.get()});
    }
    const QVector<SimCall> calls = callsOf({SimOp::StopCurrentUsingItemDetectServer, SimOp::WriteRCFPGARegister,
                                            SimOp::StartCurrentUsingItemDetectServer});
    if (!written.endsWith(QLatin1String("successfully!"))) {
        QVERIFY(calls.isEmpty());
        return;
    }
    QCOMPARE(opsOf(calls), (Ops{SimOp::StopCurrentUsingItemDetectServer, SimOp::WriteRCFPGARegister,
                                SimOp::StartCurrentUsingItemDetectServer}));
    QCOMPARE(calls.at(0).args, kSyncPause);
    QCOMPARE(calls.at(1).args.mid(0, 3), (QVariantList{255, 255, 0x10000}));
    QCOMPARE(calls.at(2).args, kSyncResume);
    // Every card holds the table as python wrote it after the header.
    const QString out = python(QStringLiteral(
        "import base64, json, sys\n"
        "wall = json.load(open(sys.argv[1]))['wall']\n"
        "sender = [c for c in wall['senderCards'] if '0b7e5a52' in c['internalUuid']][0]\n"
        "table = open(sys.argv[2], 'rb').read()[512:]\n"
        "print(all(base64.b64decode(card['grayData']['live']) == table for port in sender['ports'] for card in port['cards']))\n"),
        {path(QStringLiteral("state.json")), file});
    QCOMPARE(out, QStringLiteral("True"));
}

void tst_CalibrationSwitches::grayCommands_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<SimOp>("op");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("box");
    QTest::addColumn<SimCalibrationStore>("after");  // from live "in use", kept "kept"
    QTest::newRow("auto-erase") << "pushButton_GaryAutoErase_2" << SimOp::WriteGaryDataAutoErase << false
                                << "AutoErase Param|AutoErase successfully!" << SimCalibrationStore();
    QTest::newRow("save") << "pushButton_GarySave_2" << SimOp::WriteGaryDataSave << false << "Save Param|Save successfully!"
                          << SimCalibrationStore{"in use", "in use"};
    QTest::newRow("save fails") << "pushButton_GarySave_2" << SimOp::WriteGaryDataSave << true << "Save Param|Save failed!"
                                << SimCalibrationStore{"in use", "kept"};
    QTest::newRow("erase") << "pushButton_GrayErase_2" << SimOp::WriteGaryDataErase << false
                           << "Erase Param|Erase successfully!" << SimCalibrationStore();
    QTest::newRow("reload") << "pushButton_GrayReload_2" << SimOp::WriteGaryDataReload << false
                            << "Reload Param|Reload successfully!" << SimCalibrationStore{"kept", "kept"};
    QTest::newRow("reload fails") << "pushButton_GrayReload_2" << SimOp::WriteGaryDataReload << true
                                  << "Reload Param|Reload failed!" << SimCalibrationStore{"in use", "kept"};
}

void tst_CalibrationSwitches::grayCommands()
{
    QFETCH(QString, button);
    QFETCH(SimOp, op);
    QFETCH(bool, fails);
    QFETCH(QString, box);
    QFETCH(SimCalibrationStore, after);
    setAllCards([](SimReceivingCard &card) { card.grayData = SimCalibrationStore{"in use", "kept"}; });
    SimWall::instance().faults().failNext(fails ? op : kNoFault, SimFault::Timeout);
    MessageBoxAnswerer boxes;
    m_page->findChild<QPushButton *>(button)->click();
    QCOMPARE(boxes.seen, QStringList{box});
    const QVector<SimCall> calls =
        callsOf({SimOp::StopCurrentUsingItemDetectServer, op, SimOp::StartCurrentUsingItemDetectServer});
    QCOMPARE(opsOf(calls), (Ops{SimOp::StopCurrentUsingItemDetectServer, op, SimOp::StartCurrentUsingItemDetectServer}));
    QCOMPARE(calls.at(0).args, kQuickPause);
    QCOMPARE(calls.at(1).args, (QVariantList{255, 255, true, 2000}));
    QCOMPARE(calls.at(2).args, kQuickPause);
    const SimCalibrationStore left = SimWall::instance().read(
        [](const SimWallModel &model) { return model.card(calkit::kDemoSenderA)->ports.last().cards.last().grayData; });
    QCOMPARE(left, after);
}

void tst_CalibrationSwitches::headings()
{
    const QList<QPair<QString, QStringList>> sections{
        {"radioButton_Switch", {"frame_15"}},
        {"radioButton_ScreenPrint", {"frame_ScreenPrint"}},
        {"radioButton_CoefficientAdjust", {"frame_Adjust", "frame_13", "frame_11"}},
        {"radioButton_MultiBatchAdjustment", {"MultiBatchAdjustment"}},
        {"radioButton_CorrectType", {"frame_12"}},
        {"radioButton_sendType", {"frame_19"}},
        {"radioButton_CorrectDeal", {"operationBtnFrame"}},
        {"radioButton_GrayscaleFine", {"LowGrayFrame"}},
    };
    for (const auto &[heading, names] : sections) {
        QList<QWidget *> frames;
        for (const QString &name : names)
            frames << m_page->findChild<QWidget *>(name);
        // One part shown folds the whole section; then it opens whole.
        for (QWidget *frame : frames)
            frame->hide();
        frames.first()->show();
        m_page->findChild<QAbstractButton *>(heading)->click();
        for (QWidget *frame : frames)
            QVERIFY2(frame->isHidden(), qPrintable(heading));
        m_page->findChild<QAbstractButton *>(heading)->click();
        for (QWidget *frame : frames)
            QVERIFY2(!frame->isHidden(), qPrintable(heading));
    }
    ui().btnTroubleshoot->click();
    QCOMPARE(ui().stackedWidget->currentIndex(), 1);
}

// ---- leaving ----------------------------------------------------------------------------------------

namespace {

// The leave questions of the calibration page.
const QString kLeaveBoth = QStringLiteral("Correct data should be solidified and exported, are you sure you want to leave?");
const QString kLeaveUncured = QStringLiteral("Correct data is not solidified, are you sure you want to leave?");
const QString kLeaveModified = QStringLiteral("The corrected data has been modified. Please export before leaving.");
const QString kLeaveBatches = QStringLiteral("The adjustment parameters for multiple batches of light panels have not "
                                             "been saved yet. Please save before leaving.");

} // namespace

void tst_CalibrationSwitches::leavePrompts_data()
{
    QTest::addColumn<QString>("pending");   // cured, exported, batches, cured+exported
    QTest::addColumn<int>("answer");
    QTest::addColumn<SimOp>("failing");
    QTest::addColumn<bool>("exportCancelled");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("first");
    QTest::addColumn<Ops>("ops");
    QTest::addColumn<int>("result");

    const QString &both = kLeaveBoth;
    const QString &uncured = kLeaveUncured;
    const QString &modified = kLeaveModified;
    const QString &batches = kLeaveBatches;
    const Ops cureOps{SimOp::WriteSaveRCParam, SimOp::WriteCalibrationDataSave};

    QTest::newRow("both: cure and export") << "sent+modified" << 1 << kNoFault << false << both << "Solidify and export"
                                           << Ops{SimOp::WriteCalibrationDataSave} << 1;
    QTest::newRow("both: cure fails, stays") << "sent+modified" << 1 << SimOp::WriteCalibrationDataSave << false << both
                                             << "Solidify and export" << Ops{SimOp::WriteCalibrationDataSave} << 0;
    QTest::newRow("both: export cancelled, stays") << "sent+modified" << 1 << kNoFault << true << both
                                                   << "Solidify and export" << Ops{SimOp::WriteCalibrationDataSave} << 0;
    QTest::newRow("both: leave") << "sent+modified" << 0 << kNoFault << false << both << "Solidify and export" << Ops{}
                                 << 1;
    QTest::newRow("both: closed") << "sent+modified" << 255 << kNoFault << false << both << "Solidify and export" << Ops{}
                                  << 0;
    QTest::newRow("sent: cure") << "sent" << 1 << kNoFault << false << uncured << "Solidify" << cureOps << 1;
    QTest::newRow("sent: cure fails, stays") << "sent" << 1 << SimOp::WriteSaveRCParam << false << uncured << "Solidify"
                                             << cureOps << 0;
    QTest::newRow("sent: leave") << "sent" << 0 << kNoFault << false << uncured << "Solidify" << Ops{} << 1;
    QTest::newRow("sent: closed") << "sent" << 255 << kNoFault << false << uncured << "Solidify" << Ops{} << 0;
    QTest::newRow("modified: export") << "modified" << 1 << kNoFault << false << modified << "Export" << Ops{} << 1;
    QTest::newRow("modified: export cancelled, stays") << "modified" << 1 << kNoFault << true << modified << "Export"
                                                       << Ops{} << 0;
    QTest::newRow("modified: leave") << "modified" << 0 << kNoFault << false << modified << "Export" << Ops{} << 1;
    QTest::newRow("batches: save") << "batches" << 1 << kNoFault << false << batches << "Save"
                                   << Ops{SimOp::WriteSaveRCParam} << 1;
    QTest::newRow("batches: save fails, stays") << "batches" << 1 << SimOp::WriteSaveRCParam << false << batches << "Save"
                                                << Ops{SimOp::WriteSaveRCParam} << 0;
    QTest::newRow("batches: closed") << "batches" << 255 << kNoFault << false << batches << "Save" << Ops{} << 0;
    QTest::newRow("nothing pending") << "" << 1 << kNoFault << false << "" << "" << Ops{} << 1;
    // The work is that of the card shown before: the question names the card it covers.
    QTest::newRow("another card's, sent: cure")
        << "sent, another card's" << 1 << kNoFault << false
        << "Correct data is not solidified on DemoSender_A, are you sure you want to leave?" << "Solidify" << cureOps
        << 1;
    // A's data modified and not exported are A's document's, kept in its work file: B's page asks
    // about the cure it covers only.
    QTest::newRow("another card's, both: leave")
        << "sent+modified, another card's" << 0 << kNoFault << false
        << "Correct data is not solidified on DemoSender_A, are you sure you want to leave?" << "Solidify" << Ops{}
        << 1;
    QTest::newRow("another card's, batches: closed")
        << "batches, another card's" << 255 << kNoFault << false
        << "The adjustment parameters for multiple batches of light panels on DemoSender_A have not been saved yet. "
           "Please save before leaving."
        << "Save" << Ops{} << 0;
    // A's "Grayscale Fine" is off; B, shown since, has it on: A's gray data are not erased.
    QTest::newRow("Grayscale Fine off on A, on on B shown")
        << "sent, another card's, Grayscale Fine on B" << 1 << kNoFault << false
        << "Correct data is not solidified on DemoSender_A, are you sure you want to leave?" << "Solidify" << cureOps
        << 1;
    // The cure saves what was sent to the card, not the type chosen since for another card.
    QTest::newRow("low gray sent to A, B shown with 8P")
        << "low gray sent, B shown with 8P" << 1 << kNoFault << false
        << "Correct data is not solidified on DemoSender_A, are you sure you want to leave?" << "Solidify"
        << Ops{SimOp::WriteSaveRCParam, SimOp::WriteLowGrayCalibrationDataSave} << 1;
    // "Low Gray" chosen and "Grayscale Fine" off when asked; B, connected while the question is up,
    // puts the type back to 8P and its "Grayscale Fine" on.
    QTest::newRow("Solidify, card B connected while asked")
        << "low gray sent, B connected while asked" << 1 << kNoFault << false << uncured << "Solidify"
        << Ops{SimOp::WriteSaveRCParam, SimOp::WriteLowGrayCalibrationDataSave} << 1;
    // A's data are not exported while B is in use: the user stays with them.
    QTest::newRow("Solidify and export, card B connected while asked")
        << "low gray sent+modified, B connected while asked" << 1 << kNoFault << false << both << "Solidify and export"
        << Ops{SimOp::WriteLowGrayCalibrationDataSave} << 0;
}

void tst_CalibrationSwitches::leavePrompts()
{
    QFETCH(QString, pending);
    QFETCH(int, answer);
    QFETCH(SimOp, failing);
    QFETCH(bool, exportCancelled);
    QFETCH(QString, question);
    QFETCH(QString, first);
    QFETCH(Ops, ops);
    QFETCH(int, result);
    const bool otherCard = pending.contains(QLatin1String("another card's"));
    const bool lowGraySent = pending.startsWith(QLatin1String("low gray sent"));
    const bool bWhileAsked = pending.contains(QLatin1String("B connected while asked"));
    if (pending.contains(QLatin1String("modified")))
        loadModifiedData();
    if (lowGraySent)
        ui().radioBtnLowGray->setChecked(true);
    if (pending == QLatin1String("low gray sent, B shown with 8P")) {
        // Low-gray data sent to A; B shown since, and the 8P type chosen for B's work.
        loadDefaultData();
        m_page->on_btnSend_clicked();
        QTRY_COMPARE(gapkit::sendsOnShow(), 0);
        QVERIFY(m_page->document()->holdsUncured());
        QVERIFY(TestWall::connect(calkit::kDemoSenderB));
        m_page->slot_ConnectItem();
        ui().radioBtnEightPic->setChecked(true);
    } else {
        const bool sent = pending.contains(QLatin1String("sent"));
        m_page->document()->markUncured(sent, sent ? CardMark::NoKind : CardMark::AllKinds);
    }
    if (bWhileAsked) {
        // Grayscale Fine (bit 7 of byte 92) on on B's cards only.
        SimWall::instance().write([](SimWallModel &model) {
            for (SimPort &port : model.card(calkit::kDemoSenderB)->ports)
                for (SimReceivingCard &card : port.cards)
                    card.writeRegisters(92, QByteArray(1, '\x80'));
        });
        QVERIFY(!ui().pushButton_delicacy->isChecked());
    }
    m_page->document()->markBatchesUnsaved(pending.startsWith(QLatin1String("batches")));
    const bool grayFineOnB = pending.contains(QLatin1String("Grayscale Fine on B"));
    if (grayFineOnB) {
        // A's cards use and keep a gray table; B's have Grayscale Fine (bit 7 of byte 92) on.
        gapkit::setStoresLive(calkit::kDemoSenderA, &SimReceivingCard::grayData, QByteArrayLiteral("gray"));
        SimWall::instance().write([](SimWallModel &model) {
            for (SimPort &port : model.card(calkit::kDemoSenderA)->ports)
                for (SimReceivingCard &card : port.cards)
                    card.grayData.save();
            for (SimPort &port : model.card(calkit::kDemoSenderB)->ports)
                for (SimReceivingCard &card : port.cards)
                    card.writeRegisters(92, QByteArray(1, '\x80'));
        });
    }
    if (otherCard) {
        // The work is DemoSender_A's; the page shows DemoSender_B, connected since.
        QVERIFY(TestWall::connect(calkit::kDemoSenderB));
        gapkit::MessageAnswers none({1});
        m_page->slot_ConnectItem();
        QVERIFY(none.texts.isEmpty());
        QVERIFY(!m_page->document()->holdsUncured() && !m_page->document()->holdsUnsavedBatches());
        QCOMPARE(ui().pushButton_delicacy->isChecked(), grayFineOnB);
    }
    const QString target = path(QStringLiteral("export_%1").arg(qHash(QString::fromLatin1(QTest::currentDataTag()))));
    QDir().mkpath(target);
    CorrectDataHelperManger::setFolderDialog([&](const QString &, const QString &) {
        return exportCancelled ? QString() : target;
    });
    SimWall::instance().faults().failNext(failing, SimFault::Fail);
    SimWall::instance().callLog().clear();
    {
        // The cure's waits after its commands are the data test's; here they would only take time.
        QSettings settings(settingsFilePath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("SaveParam/RCParam"), 0);
        settings.setValue(QStringLiteral("SaveParam/GaryData"), 0);
    }

    if (lowGraySent) {
        gapkit::setStoresLive(calkit::kDemoSenderA, &SimReceivingCard::lowGrayCalibration, QByteArrayLiteral("sent"));
        gapkit::setStoresLive(calkit::kDemoSenderA, kCalibration, QByteArrayLiteral("A"));
        gapkit::setStoresLive(calkit::kDemoSenderB, kCalibration, QByteArrayLiteral("B"));
    }

    bool bConnected = false;
    gapkit::MessageAnswers answers({answer}, [&] {
        if (!bWhileAsked || bConnected)
            return;
        bConnected = TestWall::connect(calkit::kDemoSenderB);
        m_page->slot_ConnectItem();
    });
    QCOMPARE(m_page->leavePage(), result);
    QCOMPARE(answers.texts, question.isEmpty() ? QStringList() : QStringList{question});
    if (!question.isEmpty())
        QCOMPARE(answers.buttons.first(), (QStringList{first, "Leave"}));
    const QVector<SimCall> calls = callsOf({SimOp::WriteSaveRCParam, SimOp::WriteGaryDataAutoErase,
                                            SimOp::WriteCalibrationDataSave, SimOp::WriteLowGrayCalibrationDataSave});
    QCOMPARE(opsOf(calls), ops);
    if (bWhileAsked) {
        QVERIFY(bConnected);
        // B's state came with it: the controls no longer show what the user was asked with.
        QVERIFY(!ui().radioBtnLowGray->isChecked());
        QVERIFY(ui().pushButton_delicacy->isChecked());
    }
    if (lowGraySent) {
        // A's low-gray data kept, its other data not touched, B not touched.
        QCOMPARE(gapkit::storesOf(calkit::kDemoSenderA, &SimReceivingCard::lowGrayCalibration).first(),
                 (SimCalibrationStore{"sent", "sent"}));
        QCOMPARE(gapkit::storesOf(calkit::kDemoSenderA, kCalibration).first(), (SimCalibrationStore{"A", {}}));
        QCOMPARE(gapkit::storesOf(calkit::kDemoSenderB, kCalibration).first(), (SimCalibrationStore{"B", {}}));
    }
    if (grayFineOnB) {
        const SimCalibrationStore gray{"gray", "gray"};
        QCOMPARE(gapkit::storesOf(calkit::kDemoSenderA, &SimReceivingCard::grayData).first(), gray);
    }
    // "Solidify and export" and "Save" give the cards 2000 ms.
    if (pending.startsWith(QLatin1String("sent+modified")) || pending.startsWith(QLatin1String("batches"))) {
        for (const SimCall &call : calls)
            QCOMPARE(call.args, (QVariantList{255, 255, true, 2000}));
    }
    // Left: the marks cleared and the page inactive; closed: nothing changed.
    QCOMPARE(m_page->m_pageActive, result != 1);
    if (result == 1)
        QVERIFY(!m_page->blockDisConnectItem());
    if (answer == 255)
        QCOMPARE(m_page->blockDisConnectItem(), pending != QLatin1String("modified"));
    takeTips();
}

// Lamp-panel records not saved besides calibration data not cured or not exported: the question
// about the data goes first, then the one about the records unless the answer saved them too.
void tst_CalibrationSwitches::leaveAsksForBatchesToo_data()
{
    QTest::addColumn<QString>("pending");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<Ops>("ops");
    QTest::addColumn<int>("result");

    QTest::newRow("export, then save")
        << "modified" << QList<int>{1, 1} << QStringList{kLeaveModified, kLeaveBatches} << Ops{SimOp::WriteSaveRCParam} << 1;
    QTest::newRow("leave, then closed: stays")
        << "modified" << QList<int>{0, 255} << QStringList{kLeaveModified, kLeaveBatches} << Ops{} << 0;
    QTest::newRow("cure and export, then save")
        << "sent+modified" << QList<int>{1, 1} << QStringList{kLeaveBoth, kLeaveBatches}
        << Ops{SimOp::WriteCalibrationDataSave, SimOp::WriteSaveRCParam} << 1;
    // The cure's parameter save keeps the records as "Save" does: nothing more to ask.
    QTest::newRow("cure saves them") << "sent" << QList<int>{1} << QStringList{kLeaveUncured}
                                     << Ops{SimOp::WriteSaveRCParam, SimOp::WriteCalibrationDataSave} << 1;
}

void tst_CalibrationSwitches::leaveAsksForBatchesToo()
{
    QFETCH(QString, pending);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, questions);
    QFETCH(Ops, ops);
    QFETCH(int, result);
    if (pending.contains(QLatin1String("modified")))
        loadModifiedData();
    if (pending.contains(QLatin1String("sent")))
        m_page->document()->markUncured(true, CardMark::NoKind);
    m_page->document()->markBatchesUnsaved(true);
    const QString target = path(QStringLiteral("export_%1").arg(qHash(QString::fromLatin1(QTest::currentDataTag()))));
    QDir().mkpath(target);
    CorrectDataHelperManger::setFolderDialog([&](const QString &, const QString &) { return target; });
    {
        QSettings settings(settingsFilePath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("SaveParam/RCParam"), 0);
        settings.setValue(QStringLiteral("SaveParam/GaryData"), 0);
    }
    SimWall::instance().callLog().clear();
    gapkit::MessageAnswers asked(answers);
    QCOMPARE(m_page->leavePage(), result);
    QCOMPARE(asked.texts, questions);
    QCOMPARE(opsOf(callsOf({SimOp::WriteSaveRCParam, SimOp::WriteGaryDataAutoErase, SimOp::WriteCalibrationDataSave,
                            SimOp::WriteLowGrayCalibrationDataSave})),
             ops);
    QCOMPARE(m_page->blockDisConnectItem(), result != 1);
    takeTips();
}

// An inactive page lets go without asking, and no longer hears the reset-PCB widget.
void tst_CalibrationSwitches::leaveInactive()
{
    m_page->m_pageActive = false;
    m_page->document()->markUncured(true, CardMark::NoKind);
    gapkit::MessageAnswers answers({1});
    QCOMPARE(m_page->leavePage(), -1);
    QVERIFY(answers.texts.isEmpty());
    const quint16 width = m_page->m_pcbWidth;
    QSize size(width + 8, 16);
    emit ResetPCBDlg::instance()->sig_ResetPCBSize(size);
    QCOMPARE(m_page->m_pcbWidth, width);
}

void tst_CalibrationSwitches::boardSizeAfterLeaveQuestion_data()
{
    gapkit::addLeaveAnswerRows();
}

// Staying keeps the page hearing the reset-PCB widget and the driver its board size; leaving lets
// both go.
void tst_CalibrationSwitches::boardSizeAfterLeaveQuestion()
{
    QFETCH(bool, troubleshoot);
    QFETCH(int, answer);
    const bool stays = answer == 255;
    m_page->document()->markUncured(true, CardMark::NoKind);
    const std::shared_ptr<EventDriver> driver = ProjectClient::instance()->eventDriver();
    driver->setModuleSize(QSize(16, 8));
    {
        gapkit::MessageAnswers answers({answer});
        if (troubleshoot)
            m_page->requestConnectionPage();
        else
            QCOMPARE(m_page->leavePage(), stays ? 0 : 1);
        QCOMPARE(answers.texts.size(), 1);
    }
    QCOMPARE(m_page->m_pageActive, stays);
    QCOMPARE(driver->moduleSize() == QSize(16, 8), stays);
    m_page->m_resetPromptArmed = false;
    // A size the cabinets split into, as the strip takes only such.
    QSize size(32, 32);
    emit ResetPCBDlg::instance()->sig_ResetPCBSize(size);
    QCOMPARE(m_page->m_pcbWidth == 32, stays);
}

// ---- the sender card ---------------------------------------------------------------------------

// A's cards have Grayscale Fine on; B is shown, its switches' read failed, so the switch still
// shows A's state. A click refused by B's cards tells nothing of B: its document keeps what it held.
void tst_CalibrationSwitches::grayFineAfterARefusedWrite()
{
    SimWall::instance().write([](SimWallModel &model) {
        for (SimPort &port : model.card(calkit::kDemoSenderA)->ports)
            for (SimReceivingCard &card : port.cards)
                card.writeRegisters(92, QByteArray(1, '\x80'));
    });
    m_page->slot_connect(true);
    QVERIFY(ui().pushButton_delicacy->isChecked());
    QVERIFY(m_page->document()->grayFine());

    QVERIFY(TestWall::connect(calkit::kDemoSenderB));
    SimWall::instance().faults().failAlways(SimOp::ReadRCFPGARegister, SimFault::Timeout);
    m_page->slot_ConnectItem();
    SimWall::instance().faults().clear(SimOp::ReadRCFPGARegister);
    QVERIFY(ui().pushButton_delicacy->isChecked());
    QCOMPARE(m_page->pageCard(), calkit::kDemoSenderB);
    // B's state as known for its work: off (documents outlive a test's page).
    m_page->document()->setGrayFine(false);
    SimWall::instance().faults().failAlways(SimOp::WriteRCFPGARegister, SimFault::Fail);
    ui().pushButton_delicacy->click();
    SimWall::instance().faults().clear(SimOp::WriteRCFPGARegister);
    QVERIFY(ui().pushButton_delicacy->isChecked());
    QVERIFY(!m_page->grayFineOf(CardHandle::inUse().id()));
    takeTips();
}

void tst_CalibrationSwitches::connectItem_data()
{
    QTest::addColumn<bool>("wiringRead");
    QTest::newRow("wiring read") << true;
    QTest::newRow("wiring not read: no grid") << false;
}

void tst_CalibrationSwitches::connectItem()
{
    QFETCH(bool, wiringRead);
    m_page->document()->markUncured(true, CardMark::NoKind);
    m_page->document()->markBatchesUnsaved(true);
    m_page->m_pcbCategory = QStringLiteral("Pm80");
    ui().checkBox->setChecked(true);
    SimWall::instance().write([](SimWallModel &model) { model.card(calkit::kDemoSenderA)->correctionSwitch = true; });
    ui().btnSwitchCorrect->setSwitchStatus(false);
    if (!wiringRead)
        SimWall::instance().faults().failNext(SimOp::ReadConnection, SimFault::Timeout);
    const int rowsBefore = m_page->m_rows;

    m_page->slot_ConnectItem();

    QCOMPARE(callsOf({SimOp::ReadConnection}).first().args, (QVariantList{true, 1000}));
    QVERIFY(!ui().checkBox->isChecked());
    QVERIFY(ui().btnSwitchCorrect->isChecked());
    // The same card read again keeps its work: its data is still to cure, its parameters to save.
    QVERIFY(m_page->document()->holdsUncured());
    QVERIFY(m_page->document()->holdsUnsavedBatches());
    QVERIFY(m_page->blockDisConnectItem());
    // The category is read anew for the new connection.
    QCOMPARE(m_page->m_pcbCategory, QStringLiteral("T58DualRec"));
    QVERIFY(!callsOf({SimOp::ReadRCFPGARegister}).isEmpty());
    QCOMPARE(m_page->document()->wiring() != nullptr, wiringRead);
    QCOMPARE(m_page->m_graphicsWnd->getGraphicsScene()->moduleItems().size(), wiringRead ? 8 : 0);
    QCOMPARE(m_page->m_rows, rowsBefore);
}

void tst_CalibrationSwitches::disconnectItem_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("modified");
    QTest::newRow("not cured: nothing to ask") << 0 << false;
    QTest::newRow("modified: leave") << 0 << true;
    QTest::newRow("modified: closed") << 255 << true;
    QTest::newRow("the page's card plugged back") << 0 << false;
    QTest::newRow("the page left while its card was gone") << 0 << false;
}

// The page's card gone: its data can be cured no more, so only an export is offered; the card's
// state goes whatever the answer.
void tst_CalibrationSwitches::disconnectItem()
{
    QFETCH(int, answer);
    QFETCH(bool, modified);
    if (modified)
        loadModifiedData();
    m_page->document()->markUncured(true, CardMark::NoKind);
    ui().btnSwitchCorrect->setSwitchStatus(true);
    ui().pushButton_Gray->setSwitchStatus(true);
    ui().pushButton_Gray->setEnabled(false);
    ui().radioBtn2L->setEnabled(false);
    QTest::keyClick(m_page.get(), Qt::Key_Q);
    QVERIFY(!ui().pushButton_adjust->isHidden());

    gapkit::MessageAnswers answers({answer});
    unplug(calkit::kDemoSenderA);
    const QString question = QStringLiteral("The corrected data has been modified. Please export before leaving.");
    QCOMPARE(answers.texts, modified ? QStringList{question} : QStringList());
    QVERIFY(callsOf({SimOp::WriteSaveRCParam, SimOp::WriteCalibrationDataSave}).isEmpty());
    QVERIFY(!m_page->blockDisConnectItem());
    QVERIFY(!ui().btnSwitchCorrect->isChecked());
    QVERIFY(!ui().pushButton_Gray->isChecked());
    QVERIFY(ui().pushButton_Gray->isEnabled());
    QVERIFY(ui().radioBtn2L->isEnabled());
    QCOMPARE(m_page->document()->wiring(), nullptr);
    QCOMPARE(m_page->m_rows, 0);
    QVERIFY(!m_page->m_cardConnected);
    QVERIFY(m_page->m_graphicsWnd->getGraphicsScene()->moduleItems().isEmpty());
    // Escape arrives once the event loop runs: the basic controls.
    QVERIFY(!ui().pushButton_adjust->isHidden());
    QCoreApplication::processEvents();
    QVERIFY(ui().pushButton_adjust->isHidden());
    takeTips();
    const QLatin1String tag(QTest::currentDataTag());
    const bool leftMeanwhile = tag == QLatin1String("the page left while its card was gone");
    if (tag != QLatin1String("the page's card plugged back") && !leftMeanwhile)
        return;
    if (leftMeanwhile) {
        // No card in use has work on it: leaving asks nothing, and cures nothing of the card gone.
        QCOMPARE(m_page->leavePage(), 1);
        QCOMPARE(answers.texts, QStringList());
    }

    // Its receiving cards kept the data sent while only the sender card's link was down: plugged
    // back, the card is held for that data again and the leave asks to cure it.
    SimWall::instance().write([](SimWallModel &model) { model.card(calkit::kDemoSenderA)->present = true; });
    QVERIFY(TestWall::detect());
    QVERIFY(TestWall::use(calkit::kDemoSenderA));
    if (leftMeanwhile) {
        // Plugged back while another page is shown: the connection page reads its wiring and hands
        // it to the hidden page; then the user comes back to the page.
        const CardHandle cardA = CardHandle::inUse();
        QCOMPARE(cardA.ReadConnection(true, 1000), DAPI::ER_Success);
        m_page->slot_graphicsSceneModulesChanged(cardA.GetConnection());
        m_page->enterPage();
    } else {
        m_page->slot_ConnectItem();
    }
    QVERIFY(m_page->document()->holdsUncured());
    QVERIFY(m_page->blockDisConnectItem());
    // Answered "Leave" by the answers above.
    answers.texts.clear();
    QCOMPARE(m_page->leavePage(), 1);
    QCOMPARE(answers.texts, QStringList{"Correct data is not solidified, are you sure you want to leave?"});
}

// The user left the page with its data not exported ("Leave"); the card going while another page
// is shown asks nothing more from the hidden page.
void tst_CalibrationSwitches::disconnectWhileHidden()
{
    loadModifiedData();
    {
        gapkit::MessageAnswers leave({0});
        QCOMPARE(m_page->leavePage(), 1);
        QCOMPARE(leave.texts,
                 QStringList{QStringLiteral("The corrected data has been modified. Please export before leaving.")});
    }
    gapkit::MessageAnswers answers({0});
    unplug(calkit::kDemoSenderA);
    QCoreApplication::processEvents();
    QCOMPARE(answers.texts, QStringList());
    QCOMPARE(m_page->document()->wiring(), nullptr);
}

void tst_CalibrationSwitches::useBothCards()
{
    QVERIFY(TestWall::connect(calkit::kDemoSenderB));
    QCOMPARE(DAPI::SetUsingItemByInternalUuid(calkit::kDemoSenderA), DAPI::ER_Success);
}

void tst_CalibrationSwitches::cutByCustomHeight(int height)
{
    ResetPCBDlg *reset = ResetPCBDlg::instance();
    reset->setSizes(QSize(calkit::kCabinet, calkit::kCabinet), calkit::kBoard);
    reset->findChild<QSpinBox *>(QStringLiteral("spinBox_Height"))->setValue(height);
    reset->on_spinBox_Height_editingFinished();
    m_page->m_resetPromptArmed = false;
    reset->findChild<MCCusSwitchButton *>(QStringLiteral("btnSwitchEnable"))->click();
}

void tst_CalibrationSwitches::unplug(const QUuid &card)
{
    QVERIFY(gapkit::unplug(card));
    m_page->slot_DisConnectItem(card);
}

void tst_CalibrationSwitches::backUnheard()
{
    unplug(calkit::kDemoSenderA);
    QVERIFY(DAPI::GetUsingItemList().isEmpty());
    connectUnheard();
}

void tst_CalibrationSwitches::connectUnheard()
{
    SimWall::instance().write([](SimWallModel &model) { model.card(calkit::kDemoSenderA)->present = true; });
    QVERIFY(TestWall::detect());
    QCOMPARE(DAPI::ConnectItemByInternalUuid(calkit::kDemoSenderA), DAPI::ER_Success);
}

void tst_CalibrationSwitches::otherCard_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("cells");
    QTest::addColumn<bool>("workOfA");
    QTest::addColumn<QSize>("custom");
    QTest::newRow("another card gone") << "B gone" << 8 << true << QSize();
    QTest::newRow("another card connected") << "B connected" << 2 << true << QSize();
    // A's custom size is on while B comes into use: the page reads B, whose own document is cut by
    // B's boards, not by the size left in the shared driver.
    QTest::newRow("another card connected with the custom size on") << "B connected" << 2 << true << QSize(64, 64);
    QTest::newRow("the page's card gone") << "A gone" << 2 << false << QSize();
    QTest::newRow("the page's card gone with the custom size on") << "A gone" << 2 << false << QSize(64, 64);
    // The custom size of A is B's own board size: B is cut by it either way, but turning the
    // switch off still gives back B's boards.
    QTest::newRow("the page's card gone with a custom size that is the other card's boards")
        << "A gone" << 2 << false << QSize(128, 64);
}

// Another card coming or going changes nothing of the page's card and asks nothing; the work on
// that card stays its own, guarding it, until it is cured or the card goes. The page's own card
// going takes its work along, and the page shows the card still in use.
void tst_CalibrationSwitches::otherCard()
{
    QFETCH(QString, event);
    QFETCH(int, cells);
    QFETCH(bool, workOfA);
    QFETCH(QSize, custom);
    if (event != QLatin1String("B connected"))
        useBothCards();
    ResetPCBDlg *reset = ResetPCBDlg::instance();
    auto *enable = reset->findChild<MCCusSwitchButton *>(QStringLiteral("btnSwitchEnable"));
    const bool customSize = custom.isValid();
    if (customSize) {
        // A's boards are 64 x 32; the user cuts A's cabinets into boards of the custom size.
        QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), calkit::kBoard);
        reset->setSizes(QSize(calkit::kCabinet, calkit::kCabinet), calkit::kBoard);
        auto *width = reset->findChild<QSpinBox *>(QStringLiteral("spinBox_Width"));
        width->setValue(custom.width());
        reset->on_spinBox_Width_editingFinished();
        auto *height = reset->findChild<QSpinBox *>(QStringLiteral("spinBox_Height"));
        height->setValue(custom.height());
        reset->on_spinBox_Height_editingFinished();
        m_page->m_resetPromptArmed = false;
        enable->click();
        QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), custom);
    }
    m_page->document()->markUncured(true, CardMark::NoKind);
    m_page->document()->markBatchesUnsaved(true);
    gapkit::setStoresLive(calkit::kDemoSenderA, kCalibration, QByteArrayLiteral("A"));
    gapkit::setStoresLive(calkit::kDemoSenderB, kCalibration, QByteArrayLiteral("B"));
    SimWall::instance().callLog().clear();

    {
        gapkit::MessageAnswers answers({1});
        if (event == QLatin1String("B gone")) {
            unplug(calkit::kDemoSenderB);
        } else if (event.startsWith(QLatin1String("A gone"))) {
            unplug(calkit::kDemoSenderA);
        } else {
            QVERIFY(TestWall::connect(calkit::kDemoSenderB));
            m_page->slot_ConnectItem();
        }
        QVERIFY(answers.texts.isEmpty());
    }
    QCOMPARE(m_page->m_graphicsWnd->getGraphicsScene()->moduleItems().size(), cells);
    QVERIFY(callsOf({SimOp::WriteSaveRCParam, SimOp::WriteCalibrationDataSave}).isEmpty());
    QCOMPARE(m_page->blockDisConnectItem(), workOfA);
    if (customSize) {
        // B is cut by its own boards of 128 x 64, and the strip says so: the custom size was A's
        // (a custom size equal to B's boards may stay on, since B is cut by it).
        QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), QSize(128, 64));
        QCOMPARE(enable->isChecked(), custom == QSize(128, 64));
        QCOMPARE(reset->resetSize(), QSize(128, 64));
        QCOMPARE(reset->defaultPCBSize(), QSize(128, 64));
        // Off (and on and off again), the switch gives back B's boards, never A's.
        const int clicks = enable->isChecked() ? 1 : 2;
        for (int click = 0; click < clicks; ++click) {
            m_page->m_resetPromptArmed = false;
            enable->click();
        }
        QVERIFY(!enable->isChecked());
        QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), QSize(128, 64));
        const CorrectDataHelperManger *ofB = m_page->document();
        QVERIFY(!ofB->blocks().isEmpty());
        QCOMPARE(ofB->blocks().first().helper->boards().first().rect.size(), QSizeF(128, 64));
    }
    if (!workOfA)
        return;
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(calkit::kDemoSenderA), DAPI::ER_Blocked);
    if (event == QLatin1String("B connected")) {
        // Asked card by card: A stays, and says which work holds it; B, without work of the page,
        // goes.
        DisconnectRequest holdsA(calkit::kDemoSenderA);
        QCOMPARE(holdsA.run(), quint16(DAPI::ER_Blocked));
        QCOMPARE(holdsA.refusal(),
                 QStringLiteral("The card DemoSender_A stays connected. Its correction data on the Correct page is "
                                "not solidified. Its multi-batch adjustment parameters on the Correct page are not "
                                "saved."));
        DisconnectRequest letsBGo(calkit::kDemoSenderB);
        QCOMPARE(letsBGo.run(), quint16(DAPI::ER_Success));
        gapkit::MessageAnswers answers({1});
        m_page->slot_DisConnectItem(calkit::kDemoSenderB);
        QVERIFY(answers.texts.isEmpty());
        QVERIFY(m_page->blockDisConnectItem());
    }

    // Leaving asks about A's work, and the cure goes to A alone.
    gapkit::MessageAnswers answers({1});
    QCOMPARE(m_page->leavePage(), 1);
    QCOMPARE(answers.texts, QStringList{"Correct data is not solidified, are you sure you want to leave?"});
    QCOMPARE(gapkit::storesOf(calkit::kDemoSenderA, kCalibration).first(), (SimCalibrationStore{"A", "A"}));
    if (event == QLatin1String("B connected"))
        QCOMPARE(gapkit::storesOf(calkit::kDemoSenderB, kCalibration).first(), (SimCalibrationStore{"B", {}}));
    QVERIFY(!m_page->blockDisConnectItem());
    takeTips();
}

void tst_CalibrationSwitches::cureOfACardGone_data()
{
    QTest::addColumn<QString>("gone");
    QTest::newRow("by the disconnection's question") << "page's card";
    QTest::newRow("during the cure's wait") << "page's card, cure";
    QTest::newRow("the card shown goes during another card's cure") << "card shown, other card's cure";
    QTest::newRow("another card comes into use during the cure's wait") << "none, another card chosen";
}

// The page's card goes with its data not cured while another card stays in use: no cure is
// offered for it, a cure under way fails, and nothing reaches the other card. The card the page
// shows going during the cure of a card it showed before leaves that card in use with its own
// wiring, never the gone card's.
void tst_CalibrationSwitches::cureOfACardGone()
{
    QFETCH(QString, gone);
    const bool otherCardsCure = gone == QLatin1String("card shown, other card's cure");
    const bool otherCardChosen = gone == QLatin1String("none, another card chosen");
    const bool duringCure = gone != QLatin1String("page's card");
    if (otherCardsCure) {
        // A's data sent and not cured; B comes into use while the page is shown: the page shows B.
        m_page->document()->markUncured(true, CardMark::NoKind);
        QVERIFY(TestWall::connect(calkit::kDemoSenderB));
        m_page->slot_ConnectItem();
        QCOMPARE(m_page->m_rows, 1);
        QVERIFY(m_page->blockDisConnectItem());
        gapkit::setStoresLive(calkit::kDemoSenderA, kCalibration, QByteArrayLiteral("A"));
    } else {
        useBothCards();
        if (!duringCure)
            loadModifiedData();
        m_page->document()->markUncured(true, CardMark::NoKind);
        gapkit::setStoresLive(calkit::kDemoSenderB, kCalibration, QByteArrayLiteral("B"));
    }
    {
        QSettings settings(settingsFilePath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("SaveParam/RCParam"), 200);
        settings.setValue(QStringLiteral("SaveParam/GaryData"), 0);
    }
    const QString target = path(QStringLiteral("export_gone"));
    QDir().mkpath(target);
    CorrectDataHelperManger::setFolderDialog([&](const QString &, const QString &) { return target; });
    SimWall::instance().callLog().clear();

    gapkit::MessageAnswers answers({1});
    if (otherCardChosen) {
        // B is chosen in the wait after A's parameter save: the rest of A's cure goes nowhere,
        // and B is left as it was, in use.
        QTimer duringWait;
        QObject::connect(&duringWait, &QTimer::timeout, m_page.get(), [&] {
            if (callsOf({SimOp::WriteSaveRCParam}).isEmpty())
                return;
            duringWait.stop();
            QCOMPARE(DAPI::SetUsingItemByInternalUuid(calkit::kDemoSenderB), DAPI::ER_Success);
        });
        duringWait.start(0);
        ui().btnSave->click();
        QVERIFY(!duringWait.isActive());
        QCOMPARE(takeTips(), QStringList{"Curing failed!"});
        QCOMPARE(CardHandle::inUse().id(), calkit::kDemoSenderB);
        QCOMPARE(callsOf({SimOp::WriteSaveRCParam}).size(), 1);
        QVERIFY(callsOf({SimOp::WriteCalibrationDataSave}).isEmpty());
        QCOMPARE(gapkit::storesOf(calkit::kDemoSenderB, kCalibration).first(), (SimCalibrationStore{"B", {}}));
        // A's data are still not cured, and hold A.
        QVERIFY(m_page->blockDisConnectItem());
        return;
    }
    if (otherCardsCure) {
        // B goes in the wait after the parameter save, while A is addressed; the page hears of it
        // once the cure is over.
        QTimer duringWait;
        QObject::connect(&duringWait, &QTimer::timeout, m_page.get(), [&] {
            if (callsOf({SimOp::WriteSaveRCParam}).isEmpty())
                return;
            duringWait.stop();
            QVERIFY(gapkit::unplug(calkit::kDemoSenderB));
        });
        duringWait.start(0);
        QCOMPARE(m_page->leavePage(), 1);
        QVERIFY(!duringWait.isActive());
        // The page shows B: the question names A, whose data it covers.
        QCOMPARE(answers.texts,
                 QStringList{"Correct data is not solidified on DemoSender_A, are you sure you want to leave?"});
        QCOMPARE(takeTips(), QStringList{"Curing successful!"});
        QCOMPARE(gapkit::storesOf(calkit::kDemoSenderA, kCalibration).first(), (SimCalibrationStore{"A", "A"}));
        // A stays in use, and the library's wiring is A's: 2 x 4 cabinets of 128 x 128.
        QCOMPARE(CardHandle::inUse().id(), calkit::kDemoSenderA);
        const VDLConnection *wiring = DAPI::GetConnection();
        QVERIFY(wiring);
        QCOMPARE(QList<int>({wiring->row(), wiring->col(), wiring->moduleWidth(), wiring->moduleHeight()}),
                 QList<int>({2, 4, 128, 128}));
        QVERIFY(!m_page->blockDisConnectItem());
        return;
    }
    if (duringCure) {
        // The cure holds the check of the card in use off: A stays the card in use, gone or not,
        // until the cure ends (so that no step falls to B), and its steps to A fail.
        QTimer::singleShot(0, m_page.get(), [] {
            SimWall::instance().write([](SimWallModel &model) { model.card(calkit::kDemoSenderA)->present = false; });
            QVERIFY(TestWall::detect());
        });
        ui().btnSave->click();
        QCOMPARE(takeTips(), QStringList{"Curing failed!"});
        VDL::SCItem::VDLSCItemManager::getInstance()->checkCurrentItemNow();
        QVERIFY(!VDL::SCItem::VDLSCItemManager::getInstance()->isUsing(calkit::kDemoSenderA));
        m_page->slot_DisConnectItem(calkit::kDemoSenderA);
    } else {
        unplug(calkit::kDemoSenderA);
        QCOMPARE(answers.texts, QStringList{"The corrected data has been modified. Please export before leaving."});
        // "Export" writes A's data to the folder chosen: files, whichever card stays in use.
        QVERIFY(!QDir(target).entryList(QDir::Files).isEmpty());
        QVERIFY(!CorrectManger::documentOf(CardHandle::of(calkit::kDemoSenderA))->hasUnsavedCorrectData());
    }
    // No save reached a card: none was made, or the gone card did not answer it.
    for (const SimCall &call : callsOf({SimOp::WriteCalibrationDataSave})) {
        QCOMPARE(call.card, calkit::kDemoSenderA);
        QVERIFY(call.result != DAPI::ER_Success);
    }
    QVERIFY(duringCure || callsOf({SimOp::WriteCalibrationDataSave}).isEmpty());
    QVERIFY(callsOf({SimOp::WriteSaveRCParam}).size() <= (duringCure ? 1 : 0));
    QCOMPARE(gapkit::storesOf(calkit::kDemoSenderB, kCalibration).first(), (SimCalibrationStore{"B", {}}));
    QVERIFY(!m_page->blockDisConnectItem());
    takeTips();
}

void tst_CalibrationSwitches::exportOfferWhileAnotherCardComes_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("import menu") << "menu";
    QTest::newRow("whole-screen import") << "whole screen";
    QTest::newRow("board size") << "board size";
    // A board rate not exported; the leave question's "Export", and B's wiring read (as the
    // connection page reads it) while the folder is chosen.
    QTest::newRow("leave's export, B's wiring read during the folder dialog") << "leave";
    // B comes and its wiring is read while the leave question itself is up.
    QTest::newRow("leave's export, B's wiring read during the question") << "leave, question";
}

// A's data hold seam values of the gap page not exported; an import or another board size offers
// their export first. B comes into use and the page shows it while the export's folder is chosen:
// the export goes on (the values are A's data's), the action started for A does not reach B's
// wall, and the page says so.
void tst_CalibrationSwitches::exportOfferWhileAnotherCardComes()
{
    QFETCH(QString, action);
    const bool duringQuestion = action == QLatin1String("leave, question");
    const bool leave = action == QLatin1String("leave") || duringQuestion;
    if (leave)
        loadModifiedData();
    else
        loadDefaultData();
    CorrectDataHelperManger *manager = m_page->document();
    const QByteArray value("\x40\x40\x40", 3);
    QMap<QRectF, QByteArray> values;
    if (leave) {
    } else if (action == QLatin1String("board size")) {
        const QRectF line = manager->seamMapB().first().lines.firstKey();
        manager->setGapBlockDataB(quint16(manager->seamMapB().firstKey()), line.toRect(), value);
        manager->collectGapRectsB(values);
        manager->mergeGapBlocksB(values);
        QVERIFY(manager->dropsBoardSeams(QSize(32, 16)));
    } else {
        manager->setGapBlockDataA(1, QRect(0, 0, 1, calkit::kCabinet), value);
        manager->collectGapRectsA(values);
        manager->mergeGapBlocksA(values);
        QVERIFY(manager->hasUnsavedCorrectData());
    }
    const QString target = path(QStringLiteral("export_offer_%1").arg(qHash(QString::fromLatin1(QTest::currentDataTag()))));
    QDir().mkpath(target);
    bool bShown = false;
    int foldersAsked = 0;
    const auto bComes = [&] {
        bShown = TestWall::connect(calkit::kDemoSenderB);
        m_page->slot_ConnectItem();
        if (leave) {
            VDLConnection wiring = SimWall::instance().read(
                [](const SimWallModel &model) { return model.card(calkit::kDemoSenderB)->connection; });
            manager->initFromConnection(&wiring);
        }
    };
    CorrectDataHelperManger::setFolderDialog([&](const QString &, const QString &) {
        if (foldersAsked++ == 0 && !duringQuestion)
            bComes();
        return target;
    });
    QStringList filesAsked;
    CorrectDataHelper::setFileDialog([&](bool, const QString &title, const QString &, const QString &) {
        filesAsked << title;
        return CorrectDataHelper::FileChoice{};
    });
    const auto noDialog = qScopeGuard([] { CorrectDataHelper::setFileDialog(nullptr); });
    takeTips();
    SimWall::instance().callLog().clear();

    gapkit::MessageAnswers answers({1}, [&] {
        if (duringQuestion)
            bComes();
    });
    if (leave) {
        // The export wrote nothing of the data asked about: the user stays, and is told.
        m_page->m_pageActive = true;
        QCOMPARE(m_page->leavePage(), 0);
        QVERIFY(bShown);
        // Asked for A's data, the export does not begin for B's.
        QCOMPARE(foldersAsked, duringQuestion ? 0 : 1);
        QCOMPARE(answers.texts, QStringList{"The corrected data has been modified. Please export before leaving."});
        QVERIFY(QDir(target).isEmpty());
        const QStringList tips = takeTips();
        QVERIFY2(!tips.contains(QStringLiteral("Export successful!")), qPrintable(tips.join(QLatin1Char('|'))));
        QVERIFY(!tips.isEmpty());
        // A's data put aside for it go with this test.
        manager->clearHelpers();
        return;
    }
    if (action == QLatin1String("menu")) {
        m_page->importWith(m_page->m_actionDefaultData);
    } else if (action == QLatin1String("whole screen")) {
        m_page->on_btnImport_3_clicked();
    } else {
        m_page->m_resetPromptArmed = true;
        QSize size(32, 16);
        m_page->slot_ResetPCBSize(size);
    }
    QVERIFY(bShown);
    QCOMPARE(foldersAsked, 1);
    // The guard's question for A's work (no Part gives one for an import or a board size).
    QCOMPARE(answers.texts, QStringList{QStringLiteral("Calibration data adjusted on 1 cabinet(s) and not exported on DemoSender_A would be lost.")});
    QVERIFY(!QDir(target).isEmpty());
    QVERIFY(filesAsked.isEmpty());
    QCOMPARE(takeTips().last(), QStringLiteral("The page shows another card now: nothing was done."));
    // B's wall took nothing: the data are still A's, B's boards are its own.
    QCOMPARE(m_page->pageCard(), calkit::kDemoSenderB);
    QCOMPARE(manager->blocks().first().helper->card(), calkit::kDemoSenderA);
    QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), QSize(128, 64));
    QVERIFY(callsOf({SimOp::WriteRCFPGARegister}).isEmpty());
}

// The whole-screen file is assembled from A's data by A's screen; B comes into use and the page
// shows it while the file is chosen: no file of A's data laid out as B's screen is written, and
// the page says so.
void tst_CalibrationSwitches::exportAllWhileAnotherCardComes()
{
    loadDefaultData();
    const QString file = path(QStringLiteral("screen_of_a.bin"));
    bool bShown = false;
    CorrectDataHelper::setFileDialog([&](bool, const QString &, const QString &, const QString &filters) {
        bShown = TestWall::connect(calkit::kDemoSenderB);
        m_page->slot_ConnectItem();
        return CorrectDataHelper::FileChoice{file, filters};
    });
    const auto noDialog = qScopeGuard([] { CorrectDataHelper::setFileDialog(nullptr); });
    takeTips();
    m_page->on_btnExport_2_clicked();
    QVERIFY(bShown);
    QCOMPARE(m_page->pageCard(), calkit::kDemoSenderB);
    QVERIFY(!QFile::exists(file));
    QCOMPARE(takeTips(), (QStringList{"Executing...", "The page shows another card now: nothing was done."}));
}

// A's boards (64 x 32) cut into a custom 64 x 64; the page is left, A goes while another page is
// shown, and the page is entered again with B: A's custom size is not B's, so B is cut by its own
// boards (128 x 64) with the switch off, as a card connected while the page is shown is.
void tst_CalibrationSwitches::customSizeEnteringWithAnotherCard()
{
    useBothCards();
    ResetPCBDlg *reset = ResetPCBDlg::instance();
    auto *enable = reset->findChild<MCCusSwitchButton *>(QStringLiteral("btnSwitchEnable"));
    QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), calkit::kBoard);
    cutByCustomHeight(64);
    QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), QSize(64, 64));
    QCOMPARE(m_page->leavePage(), 1);

    QVERIFY(gapkit::unplug(calkit::kDemoSenderA));
    m_page->slot_DisConnectItem(calkit::kDemoSenderA);
    // The connection page reads B, the card in use, and hands its wiring over.
    const CardHandle cardB = CardHandle::inUse();
    QCOMPARE(cardB.id(), calkit::kDemoSenderB);
    QCOMPARE(cardB.ReadConnection(true, 1000), DAPI::ER_Success);
    m_page->slot_graphicsSceneModulesChanged(cardB.GetConnection());
    {
        gapkit::MessageAnswers answers({255});
        m_page->enterPage();
    }
    QCOMPARE(m_page->m_graphicsWnd->getGraphicsScene()->moduleItems().size(), 2);
    QVERIFY(!enable->isChecked());
    QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), QSize(128, 64));
    QCOMPARE(ProjectClient::instance()->eventDriver()->moduleSize(), QSize(128, 64));
    QCOMPARE(reset->defaultPCBSize(), QSize(128, 64));
    takeTips();
}

void tst_CalibrationSwitches::customSizeOfACardThatWent_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("seams");
    QTest::newRow("the page showed it") << true << QString();
    QTest::newRow("the page showed another card") << false << QString();
    // Values on the custom boards' edges: their export is offered once, and the cut goes on.
    QTest::newRow("values on the boards' edges") << true << "asked";
    // B is shown while the question is open: A's data keep their boards and values, B is drawn.
    QTest::newRow("values on the boards' edges, B shown during the question") << true << "B shown";
    // B is shown while the export's folder is chosen: A's data reach the folder chosen and keep
    // their boards and values, not asked about again; B is drawn.
    QTest::newRow("values on the boards' edges, B shown during the export") << true << "B export";
    // The question closed, or "Export" with the folder dialog cancelled: A's data keep their boards
    // and values, and the page draws those boards; A read again asks again, and "Discard" cuts.
    QTest::newRow("values on the boards' edges, the question closed") << true << "closed";
    QTest::newRow("values on the boards' edges, the export cancelled") << true << "cancelled";
}

// A's boards (64 x 32) cut into a custom 64 x 64; A goes, while the page shows it or B, and comes
// back: whichever card the page showed, A's custom size went with it, and the page that reads A's
// wiring again cuts A's data by A's own boards, the ones it draws.
void tst_CalibrationSwitches::customSizeOfACardThatWent()
{
    QFETCH(bool, shown);
    QFETCH(QString, seams);
    useBothCards();
    if (!seams.isEmpty())
        loadDefaultData();
    cutByCustomHeight(64);
    QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), QSize(64, 64));
    CorrectDataHelperManger *ofA = m_page->document();
    if (!seams.isEmpty()) {
        const QRectF line = ofA->seamMapB().first().lines.firstKey();
        ofA->setGapBlockDataB(quint16(ofA->seamMapB().firstKey()), line.toRect(), QByteArray("\x40\x40\x40", 3));
        QMap<QRectF, QByteArray> values;
        ofA->collectGapRectsB(values);
        ofA->mergeGapBlocksB(values);
        QVERIFY(ofA->dropsBoardSeams(calkit::kBoard));
    }
    if (!shown) {
        QCOMPARE(DAPI::SetUsingItemByInternalUuid(calkit::kDemoSenderB), DAPI::ER_Success);
        m_page->slot_ConnectItem();
        QCOMPARE(m_page->pageCard(), calkit::kDemoSenderB);
    }
    {
        // The page's question as its card goes: its values not exported stay A's.
        gapkit::MessageAnswers leave({0});
        unplug(calkit::kDemoSenderA);
    }
    takeTips();
    connectUnheard();
    const bool bExport = seams == QLatin1String("B export");
    const bool bShown = seams == QLatin1String("B shown") || bExport;
    const QString target = path(QStringLiteral("export_of_a"));
    QDir().mkpath(target);
    int foldersAsked = 0;
    const bool kept = seams == QLatin1String("closed") || seams == QLatin1String("cancelled");
    CorrectDataHelperManger::setFolderDialog([&](const QString &, const QString &) {
        ++foldersAsked;
        if (kept)
            return QString();
        DAPI::SetUsingItemByInternalUuid(calkit::kDemoSenderB);
        m_page->slot_ConnectItem();
        return target;
    });
    const auto noFolder = qScopeGuard([] { CorrectDataHelperManger::setFolderDialog({}); });
    {
        const int answer = seams == QLatin1String("closed") ? 255 : int(bExport || seams == QLatin1String("cancelled"));
        gapkit::MessageAnswers answers({answer}, [this, bShown, bExport] {
            if (!bShown || bExport)
                return;
            QCOMPARE(DAPI::SetUsingItemByInternalUuid(calkit::kDemoSenderB), DAPI::ER_Success);
            m_page->slot_ConnectItem();
        });
        m_page->slot_ConnectItem();
        QCOMPARE(answers.texts.size(), int(!seams.isEmpty()));
        if (!seams.isEmpty())
            QCOMPARE(answers.texts.first(), QStringLiteral("Calibration data adjusted on 1 cabinet(s) and not exported on DemoSender_A would be lost."));
    }
    QVERIFY(!ofA->blocks().isEmpty());
    const auto boardsOfA = [ofA] { return ofA->blocks().first().helper->boards().first().rect.size().toSize(); };
    if (bShown) {
        QCOMPARE(m_page->pageCard(), calkit::kDemoSenderB);
        QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), QSize(128, 64));
        QCOMPARE(boardsOfA(), QSize(64, 64));
        QVERIFY(ofA->holdsBoardSeams());
        QCOMPARE(foldersAsked, int(bExport));
        QCOMPARE(QDir(target).isEmpty(), !bExport);
        QCOMPARE(ofA->boardSeamCabinets(), int(!bExport));
        takeTips();
        return;
    }
    if (kept) {
        QCOMPARE(m_page->pageCard(), calkit::kDemoSenderA);
        QCOMPARE(boardsOfA(), QSize(64, 64));
        QVERIFY(ofA->holdsBoardSeams());
        QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), QSize(64, 64));
        QCOMPARE(foldersAsked, int(seams == QLatin1String("cancelled")));
        gapkit::MessageAnswers again({0});
        m_page->slot_ConnectItem();
        QCOMPARE(again.texts.size(), 1);
        QCOMPARE(boardsOfA(), calkit::kBoard);
        QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), calkit::kBoard);
        takeTips();
        return;
    }
    QCOMPARE(m_page->pageCard(), calkit::kDemoSenderA);
    QCOMPARE(m_page->document(), ofA);
    QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), calkit::kBoard);
    QCOMPARE(boardsOfA(), calkit::kBoard);

    const CardHandle cardA = CardHandle::inUse();
    QCOMPARE(cardA.ReadConnection(true, 1000), DAPI::ER_Success);
    QVERIFY(ofA->initFromConnection(cardA.GetConnection()));
    m_page->updateResetPCBSize();
    QCOMPARE(boardsOfA(), calkit::kBoard);
    QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), calkit::kBoard);
    takeTips();
}

// A size chosen on A's page after B came into use, before the page heard of B, is A's: B, shown
// next, is cut by its own boards (128 x 64).
void tst_CalibrationSwitches::customSizeWhileAnotherCardCame()
{
    useBothCards();
    QCOMPARE(DAPI::SetUsingItemByInternalUuid(calkit::kDemoSenderB), DAPI::ER_Success);
    QCOMPARE(m_page->pageCard(), calkit::kDemoSenderA);
    QSize size(64, 64);
    {
        gapkit::MessageAnswers none({0});
        m_page->slot_ResetPCBSize(size);
    }
    const std::shared_ptr<EventDriver> driver = ProjectClient::instance()->eventDriver();
    QCOMPARE(driver->moduleSize(CardHandle::of(calkit::kDemoSenderA)), QSize(64, 64));
    {
        gapkit::MessageAnswers none({0});
        m_page->slot_ConnectItem();
    }
    QCOMPARE(m_page->pageCard(), calkit::kDemoSenderB);
    QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), QSize(128, 64));
    QCOMPARE(driver->moduleSize(), QSize(128, 64));
    takeTips();
}

void tst_CalibrationSwitches::instructionsOfAnotherCard_data()
{
    QTest::addColumn<QString>("dialogSwitch");
    QTest::addColumn<QString>("pageSwitch");
    QTest::newRow("correction") << "btnCorrect" << "btnSwitchCorrect";
    QTest::newRow("bypass") << "btnBypass" << "pushButton_ByPass";
}

// The operating instructions opened for A stay A's once the page shows B: a switch written there
// goes to A, and the page's switches, which show B's, do not take it for B's.
void tst_CalibrationSwitches::instructionsOfAnotherCard()
{
    QFETCH(QString, dialogSwitch);
    QFETCH(QString, pageSwitch);
    m_page->openInstructions();
    auto *dialog = m_page->findChild<OperatingInstructionsDlg *>();
    QVERIFY(dialog);
    QVERIFY(TestWall::connect(calkit::kDemoSenderB));
    m_page->slot_ConnectItem();
    auto *shown = m_page->findChild<MCCusSwitchButton *>(pageSwitch);
    QVERIFY(shown && !shown->isChecked());

    auto *written = dialog->findChild<MCCusSwitchButton *>(dialogSwitch);
    QVERIFY(written && !written->isChecked());
    written->click();
    const auto switchOf = [&](const QUuid &card) {
        return SimWall::instance().read([&](const SimWallModel &model) {
            const SimSenderCard *sender = model.card(card);
            return dialogSwitch == QLatin1String("btnCorrect") ? sender->correctionSwitch : sender->hdmiByPass;
        });
    };
    QVERIFY(switchOf(calkit::kDemoSenderA));
    QVERIFY(!switchOf(calkit::kDemoSenderB));
    QVERIFY(!shown->isChecked());
    delete dialog;
}

// The size applied while entering asks nothing; a change after the entry asks for the data a wall
// lacks, and keeps the data it holds.
void tst_CalibrationSwitches::resetPCBSize()
{
    QVERIFY(m_page->m_resetPromptArmed);
    QSize size(32, 16);
    {
        LogCapture log;
        gapkit::MessageAnswers answers({255});
        emit ResetPCBDlg::instance()->sig_ResetPCBSize(size);
        QCOMPARE(answers.texts, QStringList{"Need to import a full screen correction file before performing sewing operations"});
        QVERIFY(log.all().contains(QStringLiteral("slot_ResetPCBSize resetPCBSize = ")));
    }
    QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), size);
    QCOMPARE(ProjectClient::instance()->eventDriver()->moduleSize(), size);
    QCOMPARE(m_page->m_graphicsWnd->getGraphicsScene()->moduleItems().size(), 8);

    m_page->m_resetPromptArmed = false;
    gapkit::MessageAnswers answers({255});
    m_page->slot_ResetPCBSize(size);
    QVERIFY(answers.texts.isEmpty());
    QVERIFY(m_page->m_resetPromptArmed);

    // Cabinets loaded and a board adjusted: another board size is the user's own change of the
    // boards, not of the cabinets. Their data stay, cut into the new boards, and nothing is asked.
    loadModifiedData();
    CorrectDataHelperManger *manager = m_page->document();
    const CorrectManger::PortBlock block = manager->blocks().first();
    const QByteArray adjusted = block.helper->workingData();
    const int cabinets = manager->blocks().size();
    QSize smaller(16, 16);
    LogCapture log;
    emit ResetPCBDlg::instance()->sig_ResetPCBSize(smaller);
    QVERIFY(answers.texts.isEmpty());
    QVERIFY(!log.all().contains(QStringLiteral("The cabinet layout changed")));
    QCOMPARE(manager->blocks().size(), cabinets);
    QCOMPARE(manager->blocks().first().helper, block.helper);
    QCOMPARE(block.helper->workingData(), adjusted);
    QVERIFY(manager->hasLoadedCorrectData());
    QVERIFY(manager->hasUnsavedCorrectData());
    const auto &boards = block.helper->boards();
    QCOMPARE(boards.size(), int(block.rect.width() * block.rect.height()) / (16 * 16));
    for (const ModuleCorrectInfo &board : boards)
        QCOMPARE(board.rect.size(), QSizeF(16, 16));

    // The cabinets are another card's (the card in use now could not have its wiring read): a new
    // board size keeps them, and their data, all the same.
    const QUuid otherCard = QUuid::createUuid();
    for (const CorrectManger::PortBlock &cabinet : manager->blocks())
        cabinet.helper->setCard(otherCard);
    emit ResetPCBDlg::instance()->sig_ResetPCBSize(size);
    QCOMPARE(manager->blocks().first().helper, block.helper);
    QCOMPARE(block.helper->workingData(), adjusted);
    QCOMPARE(block.helper->card(), otherCard);
    QVERIFY(manager->hasUnsavedCorrectData());
    QCOMPARE(block.helper->boards().first().rect.size(), QSizeF(size));
}

void tst_CalibrationSwitches::boardSizeAsksForTheCabinetsItDrops_data()
{
    QTest::addColumn<bool>("entering");
    QTest::newRow("a size chosen on the page") << false;
    // The strip's switch on as the page is entered: closed, the data keep their boards all the
    // same, and the switch goes back.
    QTest::newRow("the strip's size applied as the page is entered") << true;
}

// A rate adjusted on one cabinet, a seam folded into another's LED boards: another board size
// drops the seam only, the rate stays in data cut into the new boards, and the question counts the
// one cabinet whose work goes.
void tst_CalibrationSwitches::boardSizeAsksForTheCabinetsItDrops()
{
    QFETCH(bool, entering);
    loadModifiedData();
    CorrectDataHelperManger *manager = m_page->document();
    const CorrectDataHelper *rated = manager->blocks().first().helper;
    const QMap<int, CorrectManger::BoardSeams> &boards = manager->seamMapB();
    const auto seamed = std::find_if(boards.cbegin(), boards.cend(), [&](const CorrectManger::BoardSeams &board) {
        return manager->helperByKey(board.blockIndex) != rated;
    });
    QVERIFY(seamed != boards.cend());
    manager->setGapBlockDataB(quint16(seamed.key()), seamed->lines.firstKey().toRect(), QByteArray("\x40\x40\x40", 3));
    QMap<QRectF, QByteArray> values;
    manager->collectGapRectsB(values);
    manager->mergeGapBlocksB(values);
    QSize size(32, 16);
    QVERIFY(manager->dropsBoardSeams(size));
    m_page->m_resetPromptArmed = !entering;
    auto *enable = ResetPCBDlg::instance()->findChild<MCCusSwitchButton *>(QStringLiteral("btnSwitchEnable"));
    enable->setSwitchStatus(entering);
    const auto switchOff = qScopeGuard([enable] { enable->setSwitchStatus(false); });
    // Closed: the page stays as it was, and the data keep their boards and the seam.
    gapkit::MessageAnswers answers({255});
    m_page->slot_ResetPCBSize(size);
    QCOMPARE(answers.texts,
             QStringList{QStringLiteral("Calibration data adjusted on 1 cabinet(s) and not exported on DemoSender_A would be lost.")});
    QCOMPARE(QSize(m_page->m_pcbWidth, m_page->m_pcbHeight), calkit::kBoard);
    QCOMPARE(rated->boards().first().rect.size(), QSizeF(calkit::kBoard));
    QVERIFY(manager->holdsBoardSeams());
    QVERIFY(!enable->isChecked());
}

QTEST_MAIN(tst_CalibrationSwitches)
#include "tst_calibrationswitches.moc"
