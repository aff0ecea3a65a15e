/*
 * Drives the operating instructions dialog and its picture viewer against a simulated wall. A test
 * sets the card's state, a setting or a fault, builds the dialog, which reads the card during
 * construction, then clicks child widgets found by object name. The outcome is compared in the
 * widgets, the emitted signals, the card's model and the log of operations. The wall, its log and
 * faults, the settings file and the dialog's connection filler are shared by the whole process, so
 * init() and cleanup() put most of that back around each test.
 */
#include "ProjectClient/AppSettings.h"
#include "ProjectClient/ProjectClient.h"
#include "calibration/dialogs/OperatingInstructionsDlg.h"
#include "calibration/dialogs/ZoomableDlg.h"
#include "calibration/dialogs/ZoomableLabel.h"
#include "shell/ProgressMessageWnd.h"

#include "TestWall.h"

#include <VDLConnection.h>
#include <VDLUIHelper.h>
#include <cuswidget/MCCusSwitchButton.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QUrl>
#include <QtTest>

// Lets SimOp be a column type for addColumn() and QFETCH. It must stand outside any namespace and
// before the first use of the type in a QVariant.
Q_DECLARE_METATYPE(SimOp)

namespace {

// Catches the manual's URL instead of starting a viewer.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls the handler by its name, so this must stay a slot taking one QUrl,
    // and the string "open" in manual() must match it.
    void open(const QUrl &url) { urls << url; }
};

// Changes card 1 directly in the model, without going through the dialog. The pointer from card()
// is used unchecked, so the wall must be loaded, which init() sees to.
void setCard(const std::function<void(SimSenderCard &)> &change)
{
    SimWall::instance().write([&](SimWallModel &model) { change(*model.card(TestWall::uuidOf(1))); });
}

// Takes a pointer to member, so one function reads any bool of card 1, for example
// `cardFlag(&SimSenderCard::hdmiByPass)`.
bool cardFlag(bool SimSenderCard::*flag)
{
    return SimWall::instance().read([&](const SimWallModel &model) { return model.card(TestWall::uuidOf(1))->*flag; });
}

void setCorrectConfigSupported(bool on)
{
    // The temporary QSettings writes the file when it is destroyed at the end of this statement,
    // so a dialog built afterwards can read the new value.
    QSettings(settingsFilePath(), QSettings::IniFormat).setValue(QStringLiteral("CorrectConfig/Support"), on);
}

QStringList visibleButtons(const QDialog &dialog)
{
    QStringList out;
    for (const char *name : {"btnCancel", "btnPrev", "btnNext", "btnFinish"}) {
        // isHidden() tells whether the button itself was hidden. isVisible() would be false for
        // each button of a dialog that was not shown, and most tests here don't show it. The fixed
        // order of names lets callers compare whole lists.
        if (!dialog.findChild<QWidget *>(QLatin1String(name))->isHidden())
            out << QLatin1String(name);
    }
    return out;
}

} // namespace

// The operating instructions on the simulated wall (switch states read and written, detection
// paused around the bypass and gap writes), paging, the manual and the picture viewer.
class tst_Instructions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void form();
    void rowsByMode_data();
    void rowsByMode();
    void statesRead_data();
    void statesRead();
    void switchWrites_data();
    void switchWrites();
    void failedWriteTurnsBack();
    void connectionCheck();
    void paging();
    void manual_data();
    void manual();
    void pictureViewerOpens();
    void viewerZoom();
    void viewerClose();
};

void tst_Instructions::initTestCase()
{
    // Done once for the process, before the first init() connects to the wall.
    QCOMPARE(ProjectClient::instance()->init(*qApp), quint16(1));
}

void tst_Instructions::init()
{
    // Loads the wall again, so switches turned on by one test are off in the next. If this fails,
    // Qt Test doesn't run the test function.
    QVERIFY(TestWall::loadAndConnect());
    setCorrectConfigSupported(false);
    // Cleared last, so the calls made while connecting are not counted; rowsByMode() relies on
    // this when it expects exactly one read.
    SimWall::instance().callLog().clear();
}

void tst_Instructions::cleanup()
{
    // The filler is static and outlives the dialogs. One that captures a test's local variables,
    // as in connectionCheck(), must not stay set for the next test.
    OperatingInstructionsDlg::setConnectionFiller({});
}

void tst_Instructions::form()
{
    OperatingInstructionsDlg dialog(nullptr, 1, 0);
    QCOMPARE(dialog.objectName(), QStringLiteral("OperatingInstructionsDlg"));
    QCOMPARE(dialog.size(), QSize(535, 500));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(dialog.findChild<QLabel *>("label")->text(), QStringLiteral("Operating instructions"));
    QCOMPARE(dialog.findChild<QAbstractButton *>("btnClose")->text(), QStringLiteral("×"));
    QCOMPARE(dialog.findChild<QLabel *>("label_2")->text(), QStringLiteral("Controllable settings on the upper computer"));
    QCOMPARE(dialog.findChild<QLabel *>("label_4")->text(), QStringLiteral("Is the Correct switch on?"));
    QCOMPARE(dialog.findChild<QLabel *>("label_3")->text(), QStringLiteral("Is the bypass switch on?"));
    QCOMPARE(dialog.findChild<QLabel *>("label_5")->text(), QStringLiteral("Is the connection configured?"));
    QCOMPARE(dialog.findChild<QLabel *>("label_6")->text(), QStringLiteral("Is the Gap switch on?"));
    QCOMPARE(dialog.findChild<QAbstractButton *>("btnConnection")->text(), QStringLiteral("Connect"));
    for (const char *name : {"btnCorrect", "btnBypass", "btnGap"})
        QVERIFY(qobject_cast<MCCusSwitchButton *>(dialog.findChild<QWidget *>(QLatin1String(name))));
    // The check boxes only show a state and can't be clicked; the switch buttons beside them
    // change it.
    for (const char *name : {"cbCorrect", "cbByPass", "cbConnection", "cbGap"})
        QVERIFY(!dialog.findChild<QCheckBox *>(QLatin1String(name))->isEnabled());
    auto *stack = dialog.findChild<QStackedWidget *>("stackedWidget");
    // One page with the settings and six with display tips, whose widgets are numbered 21 to 26,
    // so index 6 is step26.
    QCOMPARE(stack->count(), 7);
    QCOMPARE(stack->currentIndex(), 0);
    QCOMPARE(stack->widget(0)->objectName(), QStringLiteral("step1"));
    QCOMPARE(stack->widget(6)->objectName(), QStringLiteral("step26"));
    QCOMPARE(dialog.findChild<QLabel *>("label_Tips21_1")->text(), QStringLiteral("Display Settings - 1"));
    QCOMPARE(dialog.findChild<QLabel *>("label_Tips26_1")->text(), QStringLiteral("Display Settings - 6"));
    QCOMPARE(dialog.findChild<QLabel *>("label_Tips22_2")->text(),
             QStringLiteral("Ensure that the refresh rate of the sending card is 60p or 30p;"));
    QCOMPARE(dialog.findChild<QLabel *>("label_Tips26_2")->text(), QStringLiteral("Night mode needs to be turned off;"));
    auto *picture = dialog.findChild<QLabel *>("pixmap_23");
    QVERIFY(picture->hasScaledContents());
    // A null pixmap means the picture could not be loaded, for instance after a resource was
    // renamed. The ReturnByValue overload gives a copy, so there is no pointer to check first.
    for (int step = 21; step <= 26; ++step)
        QVERIFY2(!dialog.findChild<QLabel *>(QStringLiteral("pixmap_%1").arg(step))->pixmap(Qt::ReturnByValue).isNull(),
                 qPrintable(QString::number(step)));
    // On the first page Cancel stands in place of Previous.
    QCOMPARE(visibleButtons(dialog), (QStringList{"btnCancel", "btnNext"}));
}

void tst_Instructions::rowsByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("correctRow");
    QTest::addColumn<bool>("gapRow");
    // The reads of the correction and gap switches added together; which of the two is used
    // depends on a setting that statesRead() covers.
    QTest::addColumn<int>("switchReads");
    QTest::newRow("gap") << 0 << false << true << 1;
    QTest::newRow("calibration") << 1 << true << false << 1;
    // Mode 2 shows both rows but reads neither switch.
    QTest::newRow("troubleshooting's own") << 2 << true << true << 0;
}

void tst_Instructions::rowsByMode()
{
    QFETCH(int, mode);
    QFETCH(bool, correctRow);
    QFETCH(bool, gapRow);
    QFETCH(int, switchReads);
    OperatingInstructionsDlg dialog(nullptr, mode, 0);
    QCOMPARE(dialog.mode(), mode);
    QCOMPARE(!dialog.findChild<QFrame *>("frame_Correct")->isHidden(), correctRow);
    QCOMPARE(!dialog.findChild<QFrame *>("frame_Gap")->isHidden(), gapRow);
    const SimCallLog &log = SimWall::instance().callLog();
    // init() has turned the setting off, so the gap mode reads the correction switch here. The sum
    // keeps this test free of that choice.
    QCOMPARE(log.count(SimOp::ReadSCCorrectionSwitch) + log.count(SimOp::ReadSCGapSwitch), switchReads);
    // The bypass state is read once in each of the three modes.
    QCOMPARE(log.count(SimOp::ReadHDMIByPassStatus), 1);
}

void tst_Instructions::statesRead_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("configSupported");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("button");
    QTest::addColumn<SimOp>("readOp");
    QTest::newRow("calibration reads the correction switch")
        << 1 << false << "cbCorrect" << "btnCorrect" << SimOp::ReadSCCorrectionSwitch;
    QTest::newRow("gap reads the gap switch where supported") << 0 << true << "cbGap" << "btnGap" << SimOp::ReadSCGapSwitch;
    // The same box and button as in the row above, but filled from the other switch: without
    // support for the separate setting, the gap mode works on the correction switch.
    QTest::newRow("gap reads the correction switch otherwise")
        << 0 << false << "cbGap" << "btnGap" << SimOp::ReadSCCorrectionSwitch;
}

void tst_Instructions::statesRead()
{
    QFETCH(int, mode);
    QFETCH(bool, configSupported);
    QFETCH(QString, box);
    QFETCH(QString, button);
    QFETCH(SimOp, readOp);
    setCorrectConfigSupported(configSupported);
    // only the switch the dialog should read is on
    setCard([&](SimSenderCard &card) {
        // For the row with ReadSCGapSwitch this gives correctionSwitch false and gapSwitch true. A
        // dialog that read the wrong one would show an unchecked box and fail.
        card.correctionSwitch = readOp == SimOp::ReadSCCorrectionSwitch;
        card.gapSwitch = readOp == SimOp::ReadSCGapSwitch;
        card.hdmiByPass = true;
    });
    {
        // This dialog lives in its own block, so it is gone before the faults are set and can't
        // use them up.
        OperatingInstructionsDlg dialog(nullptr, mode, 0);
        QVERIFY(dialog.findChild<QCheckBox *>(box)->isChecked());
        QVERIFY(dialog.findChild<QAbstractButton *>(button)->isChecked());
        QVERIFY(dialog.findChild<QCheckBox *>("cbByPass")->isChecked());
        QVERIFY(dialog.findChild<QAbstractButton *>("btnBypass")->isChecked());
    }
    // an empty answer leaves them unchecked
    SimWall::instance().faults().failNext(readOp, SimFault::Timeout);
    // The card's switches are still on, so the unchecked boxes below can only come from the failed
    // reads and not from the card's state.
    SimWall::instance().faults().failNext(SimOp::ReadHDMIByPassStatus, SimFault::Timeout);
    OperatingInstructionsDlg dialog(nullptr, mode, 0);
    QVERIFY(!dialog.findChild<QCheckBox *>(box)->isChecked());
    QVERIFY(!dialog.findChild<QAbstractButton *>(button)->isChecked());
    QVERIFY(!dialog.findChild<QCheckBox *>("cbByPass")->isChecked());
}

void tst_Instructions::switchWrites_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("configSupported");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    // The signal is held as the text made by SIGNAL(), so each row can name a different one for
    // the spy.
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<SimOp>("writeOp");
    // Whether detection must be stopped before the write and started after it.
    QTest::addColumn<bool>("paused");
    QTest::newRow("correction") << 1 << false << "btnCorrect" << "cbCorrect"
                                << QByteArray(SIGNAL(sig_switchOnCorrectByDialog(bool))) << SimOp::WriteSCCorrectionSwitch
                                << false;
    QTest::newRow("bypass") << 1 << false << "btnBypass" << "cbByPass"
                            << QByteArray(SIGNAL(sig_switchOnByPassByDialog(bool))) << SimOp::WriteHDMIByPassStatus << true;
    QTest::newRow("gap where supported") << 0 << true << "btnGap" << "cbGap"
                                         << QByteArray(SIGNAL(sig_switchOnGapByDialog(bool))) << SimOp::WriteSCGapSwitch
                                         << true;
    // Writes the same operation as the first row but is paused and emits the gap signal. The pause
    // and the signal go with the button pressed, not with the switch written.
    QTest::newRow("gap as correction") << 0 << false << "btnGap" << "cbGap"
                                       << QByteArray(SIGNAL(sig_switchOnGapByDialog(bool)))
                                       << SimOp::WriteSCCorrectionSwitch << true;
}

void tst_Instructions::switchWrites()
{
    QFETCH(int, mode);
    QFETCH(bool, configSupported);
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QByteArray, signal);
    QFETCH(SimOp, writeOp);
    QFETCH(bool, paused);
    setCorrectConfigSupported(configSupported);
    OperatingInstructionsDlg dialog(nullptr, mode, 0);
    // The spy gets the text from `signal`, a local variable that lives until the end of the test.
    QSignalSpy spy(&dialog, signal.constData());
    SimCallLog &log = SimWall::instance().callLog();
    // Building the dialog has logged its reads; without this they would come first in the order
    // compared below.
    log.clear();
    // click() runs the whole write before it returns, so the results can be checked at once
    // without an event loop. The first click is expected to turn the switch on, which relies on
    // the loaded wall having it off.
    dialog.findChild<QAbstractButton *>(button)->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QVERIFY(dialog.findChild<QCheckBox *>(box)->isChecked());
    // Picks the member of the card that belongs to the operation, so the model is checked as well
    // as the widgets. For the gap button without support this is correctionSwitch.
    const auto flag = writeOp == SimOp::WriteSCGapSwitch         ? &SimSenderCard::gapSwitch
                      : writeOp == SimOp::WriteHDMIByPassStatus ? &SimSenderCard::hdmiByPass
                                                                 : &SimSenderCard::correctionSwitch;
    QVERIFY(cardFlag(flag));
    // The first argument logged for the write is the new state, 1 for on.
    QCOMPARE(log.calls(writeOp).last().args.first().toInt(), 1);
    QStringList order;
    for (const auto &call : log.entries())
        order << simOpName(call.op);
    const QString write = simOpName(writeOp);
    const QStringList expected = paused ? QStringList{"StopCurrentUsingItemDetectServer", write,
                                                      "StartCurrentUsingItemDetectServer"}
                                        : QStringList{write};
    // The whole list is compared, so an extra read or a second write fails too, as does a pause in
    // the wrong order.
    QCOMPARE(order, expected);

    // and off again
    dialog.findChild<QAbstractButton *>(button)->click();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
    QVERIFY(!dialog.findChild<QCheckBox *>(box)->isChecked());
    QVERIFY(!cardFlag(flag));
}

void tst_Instructions::failedWriteTurnsBack()
{
    OperatingInstructionsDlg dialog(nullptr, 1, 0);
    QSignalSpy spy(&dialog, &OperatingInstructionsDlg::sig_switchOnByPassByDialog);
    // Set after the dialog is built, so it meets the write caused by the click.
    SimWall::instance().faults().failNext(SimOp::WriteHDMIByPassStatus, SimFault::Timeout);
    auto *bypass = dialog.findChild<QAbstractButton *>("btnBypass");
    bypass->click();
    // The click itself turns the button on, so the dialog has to turn it back once the write
    // fails. Listeners hear nothing of the attempt, and the card keeps its old state.
    QVERIFY(!bypass->isChecked());
    QVERIFY(!dialog.findChild<QCheckBox *>("cbByPass")->isChecked());
    QCOMPARE(spy.count(), 0);
    QVERIFY(!cardFlag(&SimSenderCard::hdmiByPass));
    // detection is resumed on the failure path too
    const SimCallLog &log = SimWall::instance().callLog();
    QCOMPARE(log.count(SimOp::StartCurrentUsingItemDetectServer), log.count(SimOp::StopCurrentUsingItemDetectServer));
}

void tst_Instructions::connectionCheck()
{
    {
        // an empty diagram and no converter: not configured
        OperatingInstructionsDlg dialog(nullptr, 1, 0);
        // While nothing is configured the button stays enabled, and a click asks for the
        // connection page through a signal. Once configured, as tested further down, it is
        // disabled.
        QVERIFY(dialog.findChild<QAbstractButton *>("btnConnection")->isEnabled());
        QVERIFY(!dialog.findChild<QCheckBox *>("cbConnection")->isChecked());
        QSignalSpy spy(&dialog, &OperatingInstructionsDlg::sig_questSwitchConnectionPage);
        dialog.findChild<QAbstractButton *>("btnConnection")->click();
        QCOMPARE(spy.count(), 1);
    }
    QCOMPARE(DAPI::ReadConnection(true, 1000), DAPI::ER_Success);
    // The library's own object with the wiring just read. The pointer and the content are both
    // compared again at the end.
    VDLConnection *held = DAPI::GetConnection();
    QVERIFY(held);
    VDLConnection *given = nullptr;
    OperatingInstructionsDlg::setConnectionFiller([&](VDLConnection *connection) {
        // Kept to compare the address and not to be followed later, since nothing here says how
        // long the object behind it lives.
        given = connection;
        return true;
    });
    // A copy by value, so a change made in place to the library's object would show in the last
    // comparison.
    const VDLConnection read = *held;
    {
        OperatingInstructionsDlg dialog(nullptr, 1, 0);
        // A copy of the card's wiring as read is filled, not the library's own object.
        QVERIFY(given && given != held);
        QVERIFY(!dialog.findChild<QAbstractButton *>("btnConnection")->isEnabled());
        QVERIFY(dialog.findChild<QCheckBox *>("cbConnection")->isChecked());
    }
    // a declined fill, or a wiring without modules, is not configured
    OperatingInstructionsDlg::setConnectionFiller([](VDLConnection *) { return false; });
    {
        OperatingInstructionsDlg dialog(nullptr, 1, 0);
        QVERIFY(!dialog.findChild<QCheckBox *>("cbConnection")->isChecked());
    }
    // The filler agrees but leaves an empty wiring, which shows that its `true` alone is not
    // enough to tick the box.
    OperatingInstructionsDlg::setConnectionFiller([](VDLConnection *connection) {
        *connection = VDLConnection();
        return true;
    });
    OperatingInstructionsDlg dialog(nullptr, 1, 0);
    QVERIFY(!dialog.findChild<QCheckBox *>("cbConnection")->isChecked());
    // The diagram (another card's drawing, an edit not sent) never becomes the card's wiring as read.
    QCOMPARE(DAPI::GetConnection(), held);
    // The pointer check above catches a replaced object, this one a changed content.
    QVERIFY(*held == read);
}

void tst_Instructions::paging()
{
    OperatingInstructionsDlg dialog(nullptr, 1, 0);
    auto *stack = dialog.findChild<QStackedWidget *>("stackedWidget");
    // click() works on a hidden button too, so visibleButtons() is checked separately to prove
    // what the user can reach.
    const auto press = [&](const char *name) { dialog.findChild<QAbstractButton *>(QLatin1String(name))->click(); };
    press("btnNext");
    QCOMPARE(stack->currentIndex(), 1);
    QCOMPARE(visibleButtons(dialog), (QStringList{"btnPrev", "btnNext"}));
    press("btnPrev");
    QCOMPARE(stack->currentIndex(), 0);
    QCOMPARE(visibleButtons(dialog), (QStringList{"btnCancel", "btnNext"}));
    // Five steps from index 0 lead to index 5, the last page that still offers Next.
    for (int i = 0; i < 5; ++i)
        press("btnNext");
    QCOMPARE(stack->currentIndex(), 5);
    QCOMPARE(visibleButtons(dialog), (QStringList{"btnPrev", "btnNext"}));
    press("btnNext");
    QCOMPARE(stack->currentIndex(), 6);
    QCOMPARE(visibleButtons(dialog), (QStringList{"btnPrev", "btnFinish"}));
    dialog.findChild<QStackedWidget *>("stackedWidget");
    // Next is hidden on the last page, so its slot is called by name to show that the index stops
    // at 6 and the buttons stay as they are.
    QMetaObject::invokeMethod(&dialog, "on_btnNext_clicked");
    QCOMPARE(stack->currentIndex(), 6);
    QCOMPARE(visibleButtons(dialog), (QStringList{"btnPrev", "btnFinish"}));
    press("btnPrev");
    QCOMPARE(stack->currentIndex(), 5);
    QCOMPARE(visibleButtons(dialog), (QStringList{"btnPrev", "btnNext"}));

    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    // Goes from index 5 back to 6, the page that offers Finish.
    press("btnNext");
    press("btnFinish");
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
    dialog.show();
    // Six steps back lead from the last page, index 6, to index 0, where Cancel is offered again.
    press("btnPrev");
    press("btnPrev");
    press("btnPrev");
    press("btnPrev");
    press("btnPrev");
    press("btnPrev");
    QCOMPARE(stack->currentIndex(), 0);
    press("btnCancel");
    // last() is used because the spy still holds the Accepted result from Finish.
    QCOMPARE(finished.last().at(0).toInt(), int(QDialog::Rejected));
}

void tst_Instructions::manual_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("file");
    QTest::newRow("calibration, en") << "en" << 1 << "/Correct_Process_Manual_en.pdf";
    QTest::newRow("gap, en") << "en" << 0 << "/Gap_Process_Manual_en.pdf";
    QTest::newRow("calibration, zh_CN") << "zh_CN" << 1 << "/Correct_Process_Manual.pdf";
    QTest::newRow("gap, zh_CN") << "zh_CN" << 0 << "/Gap_Process_Manual.pdf";
    // The file without a suffix goes with zh_CN; zh_TW gets the `_en` one, as English does.
    QTest::newRow("gap, zh_TW") << "zh_TW" << 0 << "/Gap_Process_Manual_en.pdf";
}

void tst_Instructions::manual()
{
    QFETCH(QString, language);
    QFETCH(int, mode);
    QFETCH(QString, file);
    // Set before the click, as the dialog picks the file by this setting. It is global and stays
    // set afterwards, so each row sets its own.
    appSettings().lastLanguage = language;
    UrlCatcher catcher;
    // Takes over the `file` scheme for the whole process; without it, a manual that did exist
    // would be opened in the desktop's viewer.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    OperatingInstructionsDlg dialog(nullptr, mode, 0);
    dialog.findChild<QAbstractButton *>("btnDetail")->click();
    // Removed before the first check, because a failing check returns at once and would leave the
    // handler pointing at the destroyed catcher.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // no manual ships beside the test program: the tip names the file looked for
    QVERIFY(catcher.urls.isEmpty());
    auto *tip = dialog.findChild<ProgressMessageWnd *>();
    QVERIFY(tip);
    // Built through QUrl as well, so special characters in the folder's path are encoded as in the
    // tip's text.
    const QString url = QUrl::fromLocalFile(VDLUIHelper::appDocLocation() + file).toString();
    QCOMPARE(tip->text(), QStringLiteral("File does not exist!(%1)").arg(url));
    QVERIFY(tip->isVisible());
}

void tst_Instructions::pictureViewerOpens()
{
    OperatingInstructionsDlg dialog(nullptr, 1, 0);
    dialog.show();
    auto *stack = dialog.findChild<QStackedWidget *>("stackedWidget");
    // Index 1 is the page that holds pixmap_21; the press is meant to hit a picture that is on
    // show.
    stack->setCurrentIndex(1);
    auto *picture = dialog.findChild<QLabel *>("pixmap_21");
    // A picture of known size replaces the shipped one, so the viewer's size and place can be
    // computed exactly.
    QPixmap pixmap(300, 200);
    pixmap.fill(Qt::red);
    picture->setPixmap(pixmap);
    // The positions and mappings below need a window that is on screen and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // elsewhere: only a drag starts
    QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!dialog.pictureViewer()->isVisible());
    const QPoint before = dialog.pos();
    // From the press at (5, 5) to (25, 15) is a shift of (20, 10), by which the dialog must move.
    // The event names the left button as held, which is what marks it as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(25, 15), QPointF(dialog.mapToGlobal(QPoint(25, 15))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &move);
    QCOMPARE(dialog.pos(), before + QPoint(20, 10));

    // a right press on the picture shows nothing
    const QPoint onPicture = picture->mapTo(&dialog, picture->rect().center());
    QTest::mousePress(&dialog, Qt::RightButton, Qt::NoModifier, onPicture);
    QVERIFY(!dialog.pictureViewer()->isVisible());
    QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, onPicture);
    ZoomableDlg *viewer = dialog.pictureViewer();
    QVERIFY(viewer->isVisible());
    QVERIFY(viewer->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(viewer->label()->displayedPixmap().size(), QSize(300, 200));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centred on the primary screen at the picture's own size: on 1920 x 1080 the corner would be
    // at (810, 440).
    QCOMPARE(viewer->geometry(), QRect((screen.width() - 300) / 2, (screen.height() - 200) / 2, 300, 200));
}

void tst_Instructions::viewerZoom()
{
    ZoomableDlg viewer;
    QCOMPARE(viewer.objectName(), QStringLiteral("ZoomableDlg"));
    QCOMPARE(viewer.findChild<QAbstractButton *>("btnClose")->text(), QStringLiteral("X"));
    QVERIFY(viewer.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(viewer.windowFlags() & Qt::FramelessWindowHint);
    QPixmap pixmap(300, 200);
    pixmap.fill(Qt::blue);
    viewer.setPixmap(pixmap);
    QCOMPARE(viewer.size(), QSize(300, 200));
    ZoomableLabel *label = viewer.label();
    QSignalSpy resized(label, &ZoomableLabel::sig_resize);
    // An angle delta of 120 is one notch of a usual wheel. The event goes straight to the label,
    // so the viewer need not be shown.
    const auto wheel = [&](int dy, int dx = 0) {
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(dx, dy), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(label, &event);
    };
    wheel(120);
    // One notch up multiplies the factor by 1.1, so 300 x 200 becomes 330 x 220, and the viewer
    // takes the label's new size.
    QCOMPARE(label->displayedPixmap().size(), QSize(330, 220));
    QCOMPARE(resized.count(), 1);
    QCOMPARE(viewer.size(), QSize(330, 220));
    for (int i = 0; i < 6; ++i)
        wheel(120);
    // Seven notches so far: 1.1 to the seventh power is 1.9487171.
    QVERIFY(qFuzzyCompare(label->zoomFactor(), 1.9487171));
    wheel(120);
    // The next step would give about 2.14 and is held at the upper limit of 2.0; another notch
    // changes nothing.
    QCOMPARE(label->zoomFactor(), 2.0);
    wheel(120);
    QCOMPARE(label->zoomFactor(), 2.0);
    QCOMPARE(label->displayedPixmap().size(), QSize(600, 400));
    wheel(-120);
    // One notch down multiplies by 0.9, so 2.0 becomes 1.8. It does not undo a step up, which
    // would need a division by 1.1.
    QVERIFY(qFuzzyCompare(label->zoomFactor(), 1.8));
    // A sideways turn, and a touchpad touched and left, zoom nothing; the touchpad's parts of a
    // notch add up to one step.
    wheel(0, 120);
    wheel(0);
    wheel(0);
    QVERIFY(qFuzzyCompare(label->zoomFactor(), 1.8));
    for (int i = 0; i < 8; ++i)
        wheel(-15);
    // Eight parts of -15 add up to -120, one notch: 1.8 times 0.9 is 1.62.
    QVERIFY(qFuzzyCompare(label->zoomFactor(), 1.62));
    // Nine notches up, one down and the one made of parts give 11. The notch at the limit is
    // signalled too, while the sideways and empty events are not.
    QCOMPARE(resized.count(), 11);
    for (int i = 0; i < 20; ++i)
        wheel(-120);
    // From 1.62 the lower limit is reached at the twelfth step, as eleven give about 0.508; the
    // remaining steps stay at 0.5.
    QCOMPARE(label->zoomFactor(), 0.5);
    QCOMPARE(label->displayedPixmap().size(), QSize(150, 100));

    // a new picture shows at its own size and keeps the factor for the next step
    viewer.setPixmap(pixmap);
    QCOMPARE(label->displayedPixmap().size(), QSize(300, 200));
    QCOMPARE(label->zoomFactor(), 0.5);
    wheel(120);
    // The kept factor 0.5 times 1.1 is 0.55, applied to the picture's own size: 300 x 200 gives
    // 165 x 110, not the 330 x 220 of a first step.
    QCOMPARE(label->displayedPixmap().size(), QSize(165, 110));
}

void tst_Instructions::viewerClose()
{
    ZoomableDlg viewer;
    QPixmap pixmap(40, 30);
    pixmap.fill(Qt::green);
    viewer.setPixmap(pixmap);
    viewer.show();
    // A double click closes the viewer with the left button only.
    QTest::mouseDClick(viewer.label(), Qt::RightButton);
    QVERIFY(viewer.isVisible());
    QTest::mouseDClick(viewer.label(), Qt::LeftButton);
    QVERIFY(!viewer.isVisible());
    // Closing must hide the viewer and not delete it: it lives on the stack here, and the same
    // object is shown again.
    viewer.show();
    viewer.findChild<QAbstractButton *>("btnClose")->click();
    QVERIFY(!viewer.isVisible());
}

// The classes with Q_OBJECT are declared in this source file, so the moc output has to be included
// after them, or their signals and slots would not link.
QTEST_MAIN(tst_Instructions)
#include "tst_instructions.moc"
