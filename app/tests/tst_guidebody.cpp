// The setup guide's frame on the simulated wall: its pages and their names, the step buttons per
// page, the restart prompt after a sender-card upgrade and the settings it writes, "Later" and
// "Restart Complete" of its own prompts, leaving the guide, the title bar, and handing the item
// manager's signals to the pages.
#include "ConnectionTestKit.h"
#include "GuideTestKit.h"
#include "LegibilityKit.h"

#include "guide/GuideBody.h"
#include "guide/GuideBodyForm.h"
#include "guide/GuideConnection.h"
#include "guide/GuideReceiveCard.h"
#include "guide/GuideSenderCard.h"
#include "shell/ICore.h"
#include "shell/MainWindow.h"
#include "shell/PageNavigator.h"
#include "shell/WarningSCRestartDialog.h"

#include "ProjectClient/AppSettings.h"
#include "ProjectClient/ProjectClient.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QStatusBar>
#include <QToolButton>
#include <QScreen>
#include <QtTest>

#include <memory>

using VDL::SCItem::tagNetInfo;

namespace {

// Counts the queued calls a page receives.
class QueuedCalls : public QObject
{
public:
    explicit QueuedCalls(QObject *target) { target->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

const tagNetInfo kCard{QStringLiteral("192.0.2.101"), 5200, QString()};

} // namespace

class tst_GuideBody : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void construction();
    void steps_data();
    void steps();
    void restartKinds_data();
    void restartKinds();
    void laterUntilConfirmed();
    void leaving_data();
    void leaving();
    void titleBar();
    void itemManagerLinks_data();
    void itemManagerLinks();
    void pagesWorkOnTheCardInUse();

private:
    const GuideBodyForm &form() const { return m_body->form(); }
    QStringList settingsAsPythonReadsThem() const;

    QTemporaryDir m_dir;
    std::unique_ptr<Core::Internal::MainWindow> m_window;
    std::unique_ptr<GuideBody> m_body;
    std::unique_ptr<GuideKit::PromptAnswerer> m_answers;
};

void tst_GuideBody::initTestCase()
{
    QVERIFY(m_dir.isValid());
    qRegisterMetaType<QUuid>();
    setSettingsFilePath(m_dir.filePath(QStringLiteral("config.ini")));
    QCOMPARE(ProjectClient::instance()->init(*qApp), quint16(1));
    setSettingsFilePath(m_dir.filePath(QStringLiteral("config.ini")));
    // A window without pages: the shell's core, the card list and the diagram the pages borrow.
    m_window.reset(ConnectionTest::windowWithoutPages());
    // As while the guide is shown: the guide's pages alone hear of the item manager.
    m_window->disconnectItemManagerSignals();
}

void tst_GuideBody::cleanupTestCase()
{
    m_window.reset();
}

void tst_GuideBody::init()
{
    QVERIFY(TestWall::load(TestWall::wall(
        {TestWall::senderCard(1, 2, 4), TestWall::senderCard(2, 5, 8), TestWall::senderCard(3, 4, 6)})));
    QVERIFY(TestWall::detect());
    QCoreApplication::processEvents();
    m_body = std::make_unique<GuideBody>();
    m_answers = std::make_unique<GuideKit::PromptAnswerer>();
}

void tst_GuideBody::cleanup()
{
    m_answers.reset();
    m_body.reset();
    for (VDL::SCItem::VDLAbstractSCItem *item : DAPI::GetUsingItemList())
        DAPI::DisconnectItemByInternalUuid(item->internalUuid());
    // The sender-card page starts detection; it stops between tests.
    DAPI::StoptDetectServer();
    QCoreApplication::processEvents();
}

QStringList tst_GuideBody::settingsAsPythonReadsThem() const
{
    return GuideKit::iniAsPythonReadsIt(settingsFilePath());
}

void tst_GuideBody::construction()
{
    QCOMPARE(m_body->objectName(), QStringLiteral("GuideBoby"));
    QVERIFY(m_body->windowFlags().testFlag(Qt::FramelessWindowHint));
    // At least the guide's own size, and as large as the user makes it.
    QVERIFY(m_body->minimumSize().width() >= 739 && m_body->minimumSize().height() >= 396);
    QCOMPARE(m_body->size(), m_body->minimumSize());
    QCOMPARE(m_body->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QCOMPARE(form().labelAppName->text(), QStringLiteral("VeltraQorin V2"));
    // Frameless, it is still named by the window manager's task list.
    QCOMPARE(m_body->windowTitle(), QStringLiteral("VeltraQorin V2"));

    // The navigator knows the pages by name; they show in the frame's own stack, in guide order.
    PageNavigator *navigator = PageNavigator::instance();
    const QList<QPair<QByteArray, QWidget *>> pages{{"PageGuideSenderCard", m_body->senderCardPage()},
                                                   {"PageGuideConnection", m_body->connectionPage()},
                                                   {"PageGuideReceiveCard", m_body->receiveCardPage()}};
    auto *stack = qobject_cast<QStackedLayout *>(form().frameGuideContent->layout());
    QVERIFY(stack);
    for (int index = 0; index < pages.size(); ++index) {
        QCOMPARE(navigator->page(pages[index].first), pages[index].second);
        QCOMPARE(navigator->layout()->indexOf(pages[index].second), -1);
        QCOMPARE(stack->widget(index), pages[index].second);
    }
    QCOMPARE(m_body->currentIndex(), 0);

    // The guide pages report on the frame's status bar.
    QCOMPARE(Core::ICore::guideStatusBar(), m_body->statusBar());
    QVERIFY(!m_body->statusBar()->isSizeGripEnabled());

    QCOMPARE(form().btnPreStep->text(), QStringLiteral("《Previous"));
    QCOMPARE(form().btnNextStep->text(), QStringLiteral("Next》"));
    QCOMPARE(form().btnGuideFinish->text(), QStringLiteral("Finish"));
    // Each step button shows its whole text inside the bar, clear of its edges; Next and Finish
    // share one place beside Previous, and the restart warning sits on it.
    m_body->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_body.get()));
    for (QPushButton *step : {form().btnPreStep, form().btnNextStep, form().btnGuideFinish}) {
        const QString cut = Legibility::cutOff(step, m_body.get());
        QVERIFY2(cut.isEmpty(), qPrintable(step->objectName() + QStringLiteral(": ") + cut));
        QVERIFY2(step->width() - Legibility::textNeed(step).width() >= 12, qPrintable(step->objectName()));
        QCOMPARE(step->y(), 10);
        QCOMPARE(step->height(), 24);
    }
    QCOMPARE(form().btnNextStep->geometry(), form().btnGuideFinish->geometry());
    QVERIFY(form().btnPreStep->geometry().right() < form().btnNextStep->x());
    QCOMPARE(form().toolBtnWarning->geometry(), QRect(form().btnNextStep->x() + 30, 10, 24, 24));
    QVERIFY(form().toolBtnWarning->isHidden());
}

void tst_GuideBody::steps_data()
{
    // N: Next, P: Previous. Entries: queued entries of the wiring page.
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    QTest::addColumn<bool>("finish");
    QTest::addColumn<int>("entries");
    QTest::newRow("at creation") << "" << 0 << false << true << false << 0;
    QTest::newRow("Previous on the first page") << "P" << 0 << false << true << false << 0;
    QTest::newRow("to the wiring") << "N" << 1 << true << true << false << 1;
    QTest::newRow("to the receiving cards") << "NN" << 2 << true << false << true << 1;
    QTest::newRow("Next on the last page") << "NNN" << 2 << true << false << true << 1;
    QTest::newRow("back to the wiring") << "NNP" << 1 << true << true << false << 2;
    QTest::newRow("back to the start") << "NNPP" << 0 << false << true << false << 2;
    QTest::newRow("to and fro") << "NPN" << 1 << true << true << false << 2;
}

void tst_GuideBody::steps()
{
    QFETCH(QString, clicks);
    QFETCH(int, index);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    QFETCH(bool, finish);
    QFETCH(int, entries);
    QueuedCalls entered(m_body->connectionPage());
    for (const QChar click : clicks) {
        const int before = entered.count;
        (click == QLatin1Char('N') ? form().btnNextStep : form().btnPreStep)->click();
        // The wiring page hears of it only from the event loop.
        QCOMPARE(entered.count, before);
        QCoreApplication::processEvents();
    }
    QCOMPARE(m_body->currentIndex(), index);
    QCOMPARE(!form().btnPreStep->isHidden(), previous);
    QCOMPARE(!form().btnNextStep->isHidden(), next);
    QCOMPARE(!form().btnGuideFinish->isHidden(), finish);
    QCOMPARE(entered.count, entries);
}

void tst_GuideBody::restartKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("later");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<int>("secondsLeft");
    QTest::addColumn<bool>("addressKept");
    const QString preparing = QStringLiteral("The version upgrade succeeded, preparing to restart the sender card.");
    QTest::newRow("0: by hand") << 0 << "The version upgrade succeeded, please restart the sender card manually."
                                << true << true << 0 << true;
    QTest::newRow("1: confirm") << 1 << preparing << false << true << 0 << true;
    QTest::newRow("2: busy") << 2 << preparing << false << false << 0 << true;
    // The card is followed until it is back, 100 seconds at most; nothing is kept to reconnect to.
    QTest::newRow("3: waits for the card") << 3 << preparing << false << false << 99 << false;
}

void tst_GuideBody::restartKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(bool, later);
    QFETCH(bool, complete);
    QFETCH(int, secondsLeft);
    QFETCH(bool, addressKept);
    if (!QFile::exists(QStringLiteral(TEST_PYTHON3)))
        QSKIP("python3 is not installed");
    appSettings().lastConnectSCItemNetIp.clear();
    appSettings().lastConnectSCItemNetPort = 0;
    appSettings().restartFromGuide = true;
    saveAppSettings();
    form().btnNextStep->setEnabled(false);

    emit m_body->senderCardPage()->sig_RestartFromSubPage(kCard, kind);
    QCOMPARE(m_answers->seen, QStringList{QStringLiteral("restart|%1|%2|%3|%4")
                                              .arg(text)
                                              .arg(later)
                                              .arg(complete)
                                              .arg(secondsLeft)});
    QVERIFY(form().btnNextStep->isEnabled());

    // Written before the prompt: what the file holds.
    const QStringList ini = settingsAsPythonReadsThem();
    QCOMPARE(GuideKit::valueOf(ini, QStringLiteral("UIParam/LastConnectSCItemNet_ip")),
             addressKept ? kCard.strIP : QString());
    QCOMPARE(GuideKit::valueOf(ini, QStringLiteral("UIParam/LastConnectSCItemNet_port")),
             addressKept ? QStringLiteral("5200") : QStringLiteral("0"));
    QCOMPARE(GuideKit::valueOf(ini, QStringLiteral("UIControl/RestartFromGuide")),
             addressKept ? QStringLiteral("true") : QStringLiteral("false"));
}

// "Later" keeps Next off and the warning up, on every page, until "Restart Complete".
void tst_GuideBody::laterUntilConfirmed()
{
    if (!QFile::exists(QStringLiteral(TEST_PYTHON3)))
        QSKIP("python3 is not installed");
    appSettings().restartFromGuide = true;
    saveAppSettings();
    QToolButton *warning = form().toolBtnWarning;
    QPushButton *next = form().btnNextStep;

    // The answers of a prompt the guide did not open (the upgrade page's) leave it as it is.
    const auto answerOtherPrompt = [this](GuideKit::PromptAnswerer::Restart answer) {
        Core::ICore *core = Core::ICore::instance();
        QSignalSpy answered(core, answer == GuideKit::PromptAnswerer::Restart::Later
                                      ? &Core::ICore::sig_RestartLater
                                      : &Core::ICore::sig_ManualRestartComplete);
        m_answers->restartAnswer = answer;
        Core::WarningSCRestartDialog other(nullptr, QStringLiteral("another prompt"), 0, 0);
        other.exec();
        QTRY_COMPARE(answered.size(), 1);
    };
    answerOtherPrompt(GuideKit::PromptAnswerer::Restart::Later);
    QVERIFY(!m_body->restartPending());
    QVERIFY(warning->isHidden());
    QVERIFY(next->isEnabled());
    QVERIFY(m_body->senderCardPage()->senderCardItemsEnabled());

    // The frame is hidden: the answer still counts.
    m_answers->restartAnswer = GuideKit::PromptAnswerer::Restart::Later;
    emit m_body->senderCardPage()->sig_RestartFromSubPage(kCard, 0);
    QTRY_VERIFY(m_body->restartPending());
    QVERIFY(!m_body->senderCardPage()->senderCardItemsEnabled());
    QVERIFY(!warning->isHidden());
    QCOMPARE(warning->toolTip(), QStringLiteral("Please restart the sender card manually and press this button to "
                                                "end the disabling operation before proceeding to the next step."));
    QVERIFY(!next->isEnabled());
    QCOMPARE(GuideKit::valueOf(settingsAsPythonReadsThem(), QStringLiteral("UIControl/RestartFromGuide")),
             QStringLiteral("false"));

    // An upgrade's run and end switch Next; the warning goes with the user to the wiring and back.
    emit m_body->senderCardPage()->sig_UpgradeChipState(true);
    QVERIFY(!next->isEnabled());
    emit m_body->senderCardPage()->sig_UpgradeChipState(false);
    QVERIFY(next->isEnabled());
    next->click();
    QCOMPARE(m_body->currentIndex(), 1);
    QVERIFY(!warning->isHidden());
    form().btnPreStep->click();
    QVERIFY(!warning->isHidden());
    QVERIFY(m_body->restartPending());

    // Another prompt's "Restart Complete" does not end the guide's wait.
    answerOtherPrompt(GuideKit::PromptAnswerer::Restart::Complete);
    QVERIFY(m_body->restartPending());
    QVERIFY(!warning->isHidden());

    // The warning asks for the confirmation; "Restart Complete" ends the wait.
    m_answers->restartAnswer = GuideKit::PromptAnswerer::Restart::Complete;
    warning->click();
    QCOMPARE(m_answers->seen.last(), QStringLiteral("restart|Please confirm whether the sender card is restarted.|0|1|0"));
    QTRY_VERIFY(!m_body->restartPending());
    QVERIFY(warning->isHidden());
    QVERIFY(next->isEnabled());
    QVERIFY(m_body->senderCardPage()->senderCardItemsEnabled());

    // Going to the wiring page shows the warning exactly while the restart is pending.
    warning->show();
    next->click();
    QVERIFY(warning->isHidden());
}

void tst_GuideBody::leaving_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("toMainWindow");   // sig_hideWnd
    QTest::addColumn<int>("toStartWindow");  // sig_guiMainwindowshow
    const QStringList question{QStringLiteral("box|Tips:|Leave the setup guide and go back to the start window?|1")};
    QTest::newRow("Finish") << "Finish" << int(QMessageBox::No) << QStringList() << false << 1 << 0;
    QTest::newRow("Close, Yes") << "Close" << int(QMessageBox::Yes) << question << false << 0 << 1;
    QTest::newRow("Close, No") << "Close" << int(QMessageBox::No) << question << true << 0 << 0;
    // Alt+F4 or the task bar's "Close" take the close button's path.
    QTest::newRow("window system, Yes") << "WindowSystem" << int(QMessageBox::Yes) << question << false << 0 << 1;
    QTest::newRow("window system, No") << "WindowSystem" << int(QMessageBox::No) << question << true << 0 << 0;
}

void tst_GuideBody::leaving()
{
    QFETCH(QString, button);
    QFETCH(int, answer);
    QFETCH(QStringList, asked);
    QFETCH(bool, shown);
    QFETCH(int, toMainWindow);
    QFETCH(int, toStartWindow);
    QSignalSpy hideWnd(m_body.get(), &GuideBody::sig_hideWnd);
    QSignalSpy startWindow(m_body.get(), &GuideBody::sig_guiMainwindowshow);
    m_body->show();
    form().btnNextStep->click();
    form().btnNextStep->click();
    m_answers->boxAnswer = QMessageBox::StandardButton(answer);
    if (button == QLatin1String("WindowSystem")) {
        QVERIFY(QTest::qWaitForWindowExposed(m_body.get()));
        // What the window system sends to the window it asks to close.
        QCloseEvent event;
        QCoreApplication::sendEvent(m_body->windowHandle(), &event);
    } else {
        (button == QLatin1String("Finish") ? static_cast<QAbstractButton *>(form().btnGuideFinish)
                                            : static_cast<QAbstractButton *>(form().toolBtnClose))
            ->click();
    }
    QCOMPARE(m_answers->seen, asked);
    QCOMPARE(m_body->isVisible(), shown);
    QCOMPARE(hideWnd.size(), toMainWindow);
    QCOMPARE(startWindow.size(), toStartWindow);
    // Hidden or not, the frame stays where the user was.
    QCOMPARE(m_body->currentIndex(), 2);
}

void tst_GuideBody::titleBar()
{
    m_body->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_body.get()));
    QToolButton *maximize = form().toolBtnMaxSize;
    const QSize normal = m_body->size();
    maximize->click();
    QTRY_VERIFY(m_body->isMaximized());
    // Maximised is the size of the screen's free area, not only another icon.
    QTRY_COMPARE(m_body->size(), m_body->screen()->availableGeometry().size());
    QCOMPARE(maximize->toolTip(), QStringLiteral("Normal"));
    QCOMPARE(maximize->property("maximizeProperty").toString(), QStringLiteral("restore"));
    maximize->click();
    QTRY_VERIFY(!m_body->isMaximized());
    QTRY_COMPARE(m_body->size(), normal);
    QCOMPARE(maximize->toolTip(), QStringLiteral("Maximize"));
    QCOMPARE(maximize->property("maximizeProperty").toString(), QString());

    // Only a press in the title bar drags the frame.
    const auto drag = [this](QPoint from, QPoint by) {
        const QPoint start = m_body->pos();
        QMouseEvent press(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_body.get(), &press);
        QMouseEvent move(QEvent::MouseMove, from + by, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_body.get(), &move);
        QMouseEvent release(QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_body.get(), &release);
        return m_body->pos() - start;
    };
    const QPoint inTitle = form().frameTitleBar->geometry().center();
    QCOMPARE(drag(inTitle, QPoint(30, 15)), QPoint(30, 15));
    QCOMPARE(drag(form().frameGuideContent->geometry().center(), QPoint(30, 15)), QPoint());
}

void tst_GuideBody::itemManagerLinks_data()
{
    QTest::addColumn<bool>("cardInUse");
    QTest::newRow("no card") << false;
    QTest::newRow("card in use") << true;
}

void tst_GuideBody::itemManagerLinks()
{
    QFETCH(bool, cardInUse);
    m_body->disconnectItemManagerSignals();
    if (cardInUse)
        QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
    QCoreApplication::processEvents();
    SimWall::instance().callLog().clear();

    m_body->connectItemManagerSignals();
    // Told at once: the sender-card page knows the card, the wiring page shows its four ports, the
    // receiving-card page read the wiring.
    GuideSenderCard *sender = m_body->senderCardPage();
    QCOMPARE(sender->cardIdentity().strIP, cardInUse ? kCard.strIP : QString());
    QCOMPARE(ConnectionTest::visibleIds(m_body->connectionPage()->portGroup()).size(), cardInUse ? 4 : 20);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadConnection), cardInUse ? 1 : 0);

    // Then each page hears of the next card once.
    SimWall::instance().callLog().clear();
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    QTRY_COMPARE(sender->cardIdentity().strIP, QStringLiteral("192.0.2.102"));
    QCoreApplication::processEvents();
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadSCProtocolType), 1);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadConnection), 1);
    QCOMPARE(ConnectionTest::visibleIds(m_body->connectionPage()->portGroup()).size(), 8);
}

void tst_GuideBody::pagesWorkOnTheCardInUse()
{
    // Card 2 (class 5) connected, then card 3 (class 4), now in use: the guide's pages work on card 3.
    m_body->disconnectItemManagerSignals();
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
    QCoreApplication::processEvents();
    m_body->connectItemManagerSignals();
    GuideSenderCard *sender = m_body->senderCardPage();
    QCOMPARE(sender->cardIdentity().strIP, QStringLiteral("192.0.2.103"));
    QCOMPARE(sender->cardClass(), 4);
    QVERIFY(sender->findChild<QPushButton *>(QStringLiteral("btnUpgradeMCU"))->isHidden());
    QCOMPARE(ConnectionTest::visibleIds(m_body->connectionPage()->portGroup()).size(), 6);

    // Its FPGA upgrade reaches card 3 and ends in the prompt that waits for card 3 itself; no
    // address is kept to reconnect to.
    appSettings().lastConnectSCItemNetIp = QStringLiteral("192.0.2.1");
    m_answers->fileToChoose = GuideKit::writeFile(m_dir, QStringLiteral("fpga.bin"), "VER:X7.7\nfpga");
    sender->findChild<QPushButton *>(QStringLiteral("btnUpgradeFPGA"))->click();
    const QString waiting = QStringLiteral(
        "restart|The version upgrade succeeded, preparing to restart the sender card.|0|0|99");
    QTRY_VERIFY_WITH_TIMEOUT(m_answers->seen.contains(waiting), 10000);
    QCOMPARE(SimWall::instance().read(
                 [](const SimWallModel &model) { return model.card(TestWall::uuidOf(3))->fpgaVersion; }),
             QStringLiteral("X7.7"));
    QCOMPARE(appSettings().lastConnectSCItemNetIp, QString());
    QVERIFY(sender->restartPending());
}

QTEST_MAIN(tst_GuideBody)
#include "tst_guidebody.moc"
