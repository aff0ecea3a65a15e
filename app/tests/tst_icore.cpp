/*
 * Checks the static calls of Core::ICore against a real MainWindow, and two dialogs that belong to
 * the shell. The facade's instance lives as long as the window that init() builds and cleanup()
 * deletes around each test function. The restart warning is driven from both sides: signals
 * emitted on the ICore instance move it through its stages, and its buttons make ICore signals
 * come back. The countdown tests call tick() by hand, so they need not wait for real seconds to
 * pass.
 */
#include "MainWindowTestKit.h"
#include "TestWall.h"

#include "shell/ICore.h"
#include "shell/MainWindow.h"
#include "shell/ProgressMessageWnd.h"
#include "shell/VersionDialog.h"
#include "shell/WarningSCRestartDialog.h"

#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QMetaMethod>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

// The shell facade, the About box and the sender-card restart warning.
class tst_ICore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void resultMessages_data();
    void resultMessages();
    void dialogParentOrder();
    void centring();
    void texts();
    void signalsInOrder();
    void restartRequest();
    void lanWarning();
    void guideStatusBar();
    void versionDialog();
    void legalLinkIsEncoded();
    void warningKinds_data();
    void warningKinds();
    void warningCompletes();
    void warningFailsWithoutDevice();
    void warningButtons();

private:
    // Owned by the fixture, so a test must not delete it. Dialogs parented to it stand on the
    // stack and are gone before cleanup() runs.
    Core::Internal::MainWindow *m_window = nullptr;
};

// The facade needs the window, not its pages: a window of the program's parts without pages, as
// building all eleven pages again for each test function made the test's time grow with the load.
void tst_ICore::init()
{
    Core::Internal::MainWindow::Parts parts = Core::Internal::MainWindow::Parts::program();
    // Only the page factory is replaced; it gives null for each page asked, which the window has
    // to accept.
    parts.createPage = [](const QByteArray &, QWidget *) -> AbstractWidget * { return nullptr; };
    m_window = new Core::Internal::MainWindow(parts);
}

void tst_ICore::cleanup()
{
    delete m_window;
    m_window = nullptr;
    // The facade has to go with the window, or the next test function would start with a pointer
    // to a deleted one.
    QVERIFY(!Core::ICore::instance());
    QVERIFY(!Core::ICore::mainWindow());
}

// Only 1 is success. 0 is a failure here, unlike the many interfaces where 0 means that all went
// well.
void tst_ICore::resultMessages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("success") << 0x0001 << "Successful operation.";
    QTest::newRow("zero") << 0 << "operation failed.";
    QTest::newRow("generic failure") << 0xE000 << "operation failed.";
    QTest::newRow("other device code") << 2 << "operation failed.";
}

void tst_ICore::resultMessages()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QVERIFY(Core::ICore::instance());
    QCOMPARE(Core::ICore::mainWindow(), m_window);
    QCOMPARE(Core::ICore::statusBar(), m_window->statusBar());
    Core::ICore::showResultMessage(code, 2500);
    QCOMPARE(m_window->statusBar()->currentMessage(), text);
}

// Goes through the choices in turn: the main window when nothing is active, then an open modal
// dialog, then an active tip, which is passed over in favour of its window.
void tst_ICore::dialogParentOrder()
{
    // Nothing active: the main window.
    QCOMPARE(Core::ICore::dialogParent(), m_window);
    QDialog modal;
    modal.setModal(true);
    modal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&modal));
    QCOMPARE(Core::ICore::dialogParent(), &modal);
    modal.hide();

    // A tip goes by itself when its time is up, taking its children: a file dialog on the stack
    // parented to it would be freed under its own event loop. Its window is the parent instead.
    QPointer<ProgressMessageWnd> tip = ProgressMessageWnd::showTip(m_window, QStringLiteral("Saved."), 0);
    tip->activateWindow();
    // Activation comes from the window system and may arrive late. Asked too early, dialogParent()
    // would give the main window because nothing is active, and the check below would prove
    // nothing about tips.
    QTRY_COMPARE(QApplication::activeWindow(), tip.data());
    QCOMPARE(Core::ICore::dialogParent(), m_window);
    tip->close();
    // The pointer turns null when the tip is deleted, which may need the event loop to run, so the
    // check is repeated until it holds.
    QTRY_VERIFY(tip.isNull());
}

void tst_ICore::centring()
{
    // Null has to be accepted by both calls; getting past these two lines is the whole check.
    Core::ICore::centerAndRaise(nullptr);
    Core::ICore::bringToFront(nullptr);

    QWidget widget;
    widget.resize(200, 100);
    widget.showMinimized();
    Core::ICore::centerAndRaise(&widget);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The full screen counts, not the area left free by panels. On a screen of 1920 x 1080 at the
    // origin the 200 x 100 widget goes to (860, 490); left and top are added because the primary
    // screen need not start at (0, 0).
    QCOMPARE(widget.pos(), QPoint((screen.width() - 200) / 2 + screen.left(), (screen.height() - 100) / 2 + screen.top()));
    QVERIFY(!(widget.windowState() & Qt::WindowMinimized));
    QVERIFY(widget.isVisible());

    // bringToFront() restores a minimized window too, but unlike centerAndRaise() it has to leave
    // the position alone.
    widget.move(10, 20);
    widget.showMinimized();
    Core::ICore::bringToFront(&widget);
    QCOMPARE(widget.pos(), QPoint(10, 20));
    QVERIFY(!(widget.windowState() & Qt::WindowMinimized));
}

void tst_ICore::texts()
{
    QCOMPARE(Core::ICore::applicationTitle(), QStringLiteral("VeltraQorin V2"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("VeltraQorin V2"));
    // Captures the Qt version, the compiler family and the word size. The first is compared with
    // qVersion(), so the text has to name the Qt library loaded at run time.
    const QRegularExpression version(QStringLiteral("^Based on Qt (\\S+) \\((GCC|Clang) .+, (\\d+) bit\\)$"));
    const QRegularExpressionMatch match = version.match(Core::ICore::versionString());
    QVERIFY2(match.hasMatch(), qPrintable(Core::ICore::versionString()));
    QCOMPARE(match.captured(1), QString::fromLatin1(qVersion()));
    QCOMPARE(match.captured(3), QString::number(QSysInfo::WordSize));
    // Exactly eight lower-case hex digits here, and eight digits, a hyphen and six digits below. A
    // placeholder word or an empty text fails, so the build has to fill in both.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{8}$")).match(Core::ICore::revision()).hasMatch());
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{8}-\\d{6}$")).match(Core::ICore::buildStamp()).hasMatch());
}

// methodOffset() skips what is inherited from QObject, so only ICore's own signals are listed. moc
// keeps the order of declaration, so adding, renaming or moving a signal in the header changes
// this list.
void tst_ICore::signalsInOrder()
{
    const QMetaObject &meta = Core::ICore::staticMetaObject;
    QStringList names;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        if (meta.method(i).methodType() == QMetaMethod::Signal)
            names << QString::fromLatin1(meta.method(i).methodSignature());
    }
    QCOMPARE(names, QStringList({"sig_RestartLater()", "sig_ManualRestartComplete()", "sig_CloseRestartDialog()",
                                 "sig_ShowRestartDialog()", "sig_RestartComplete()", "sig_StartRestart()"}));
}

void tst_ICore::restartRequest()
{
    // An invalid QVariant removes the property. The application object outlives the test function,
    // so the request is cleared before and after, and no other test sees it.
    qApp->setProperty("restart", QVariant());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // The start window's password page, left open.
    QWidget passwordPage;
    // Qt ends the loop by itself when the last window closes. This window stays open, so the
    // restart has to end the loop explicitly.
    passwordPage.show();
    QVERIFY(QTest::qWaitForWindowExposed(&passwordPage));
    ModalAnswers answers;

    Core::ICore::restartApplication();
    QVERIFY(qApp->property("restart").toBool());
    // The window closes once control is back in the event loop, not inside the call.
    QVERIFY(m_window->isVisible());
    // The event loop ends although another window stays open; bounded only so that a loop that
    // never ends fails instead of hanging.
    QTimer hang;
    hang.setSingleShot(true);
    // exec() returns the code given to exit(): 1 tells that this guard ended the loop after 30
    // seconds, 0 that the restart did.
    connect(&hang, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    hang.start(30000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!m_window->isVisible());
    // A requested restart asks nothing on its way out.
    QCOMPARE(answers.seen, QStringList());
    qApp->setProperty("restart", QVariant());
}

void tst_ICore::lanWarning()
{
    // Shown while the item manager knows no sender card at all.
    QVERIFY(TestWall::load(TestWall::wall(QJsonArray())));
    // Checked first, so that the hint seen below can only come from showLanWarning().
    QVERIFY(!m_window->hintShown());
    Core::ICore::showLanWarning();
    QVERIFY(m_window->hintShown());
    const auto *hint = m_window->findChild<QLabel *>(QStringLiteral("labelLanHint"));
    QVERIFY(hint);
    QCOMPARE(hint->text(), QStringLiteral("Please keep the sending card on the same LAN as the computer"));
}

void tst_ICore::guideStatusBar()
{
    QVERIFY(!Core::ICore::guideStatusBar());
    // The status bar is a plain child of the guide. Handing over the guide is enough for the
    // facade to find it, with no separate call for the bar.
    auto *guide = new QWidget;
    auto *bar = new QStatusBar(guide);
    Core::ICore::setGuideBody(guide);
    QCOMPARE(Core::ICore::guideStatusBar(), bar);
    // Results still go to the main window while the guide is up.
    Core::ICore::showResultMessage(1, 2500);
    QCOMPARE(bar->currentMessage(), QString());
    // Deleting the guide takes its bar along, and nobody tells the facade. It has to notice by
    // itself, as a plain stored pointer would dangle here.
    delete guide;
    QVERIFY(!Core::ICore::guideStatusBar());
}

void tst_ICore::versionDialog()
{
    VersionDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("About VeltraQorin V2"));
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    // Without a frame there is no system title bar, so the dialog's own has to stand first in the
    // layout.
    QCOMPARE(dialog.layout()->itemAt(0)->widget(), dialog.titleBar());
    const QString main = dialog.mainLabel()->text();
    QVERIFY(main.startsWith(QStringLiteral("<h3>VeltraQorin V2</h3>") + Core::ICore::versionString() + "<br/>"));
    QVERIFY(main.endsWith(QStringLiteral("<br/><br/>Version %1-%2<br/><br/>").arg(Core::ICore::buildStamp(), Core::ICore::revision())));
    QVERIFY(dialog.mainLabel()->openExternalLinks());
    QVERIFY(dialog.legalLabel()->wordWrap());
    QVERIFY(dialog.legalLabel()->text().contains(QStringLiteral("open source software")));
    QVERIFY(dialog.legalLabel()->text().contains(QStringLiteral("/thirdpartylegalnotices.txt\"")));
    // The logo is the program icon at 128 pixels.
    QList<QLabel *> labels = dialog.findChildren<QLabel *>();
    // Any label may carry the logo. A label without a picture gives a null pixmap of width 0 and
    // cannot match by accident.
    QVERIFY(std::any_of(labels.cbegin(), labels.cend(), [](QLabel *l) { return l->pixmap(Qt::ReturnByValue).width() == 128; }));
}

void tst_ICore::legalLinkIsEncoded()
{
    QCOMPARE(VersionDialog::legalNoticeUrl(QStringLiteral("/opt/Veltra Qorin")),
             QStringLiteral("file:///opt/Veltra%20Qorin/thirdpartylegalnotices.txt"));
    // A folder name cannot end the attribute or inject markup.
    const QString text = VersionDialog::legalText(QStringLiteral("/tmp/x\"><script>"));
    // The quote becomes %22, so it cannot close href early, and the angle brackets become %3E and
    // %3C.
    QVERIFY(text.contains(QStringLiteral("href=\"file:///tmp/x%22%3E%3Cscript%3E/thirdpartylegalnotices.txt\"")));
    QVERIFY(!text.contains(QStringLiteral("<script>")));
}

void tst_ICore::warningKinds_data()
{
    // bar, complete and later tell which widgets show, and counting whether the timer runs from
    // construction. Kinds 0, 1, 2 and 9 ignore the 5000 that the test passes and stay at 0
    // seconds.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("bar");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<bool>("later");
    QTest::addColumn<bool>("counting");
    QTest::addColumn<QString>("laterText");
    QTest::newRow("0: confirm or later") << 0 << false << true << true << false << "Later";
    QTest::newRow("1: confirm only") << 1 << false << true << false << false << "Later";
    QTest::newRow("2: busy") << 2 << true << false << false << false << "Later";
    QTest::newRow("3: wait for the card") << 3 << true << false << false << true << "Later";
    QTest::newRow("4: got it") << 4 << false << true << true << true << "Got it";
    QTest::newRow("9: as 0") << 9 << false << true << true << false << "Later";
}

void tst_ICore::warningKinds()
{
    QFETCH(int, kind);
    QFETCH(bool, bar);
    QFETCH(bool, complete);
    QFETCH(bool, later);
    QFETCH(bool, counting);
    QFETCH(QString, laterText);
    Core::WarningSCRestartDialog dialog(m_window, QStringLiteral("Restarting."), 5000, kind);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Restart Warning"));
    QCOMPARE(dialog.windowModality(), Qt::WindowModal);
    QCOMPARE(dialog.labelText(), QStringLiteral("Restarting."));
    QCOMPARE(dialog.minimumSize(), QSize(380, 140));
    // isVisibleTo() tells whether the widget would show along with the dialog. The dialog is not
    // shown here, so isVisible() would be false for all of them.
    QCOMPARE(dialog.busyBar()->isVisibleTo(&dialog), bar);
    QCOMPARE(dialog.completeButton()->isVisibleTo(&dialog), complete);
    QCOMPARE(dialog.laterButton()->isVisibleTo(&dialog), later);
    QCOMPARE(dialog.laterButton()->text(), laterText);
    QCOMPARE(dialog.countdownTimer()->isActive(), counting);
    // The count starts one below the whole seconds: 5000 ms gives 4, as 100000 gives 99 and 2000
    // gives 1 in the tests below.
    QCOMPARE(dialog.secondsLeft(), counting ? 4 : 0);
}

void tst_ICore::warningCompletes()
{
    Core::WarningSCRestartDialog dialog(m_window, QStringLiteral("Upgraded, restarting the card."), 100000, 3);
    dialog.show();
    QCOMPARE(dialog.secondsLeft(), 99);
    // The countdown never shows while the dialog waits for the device.
    dialog.tick();
    QCOMPARE(dialog.labelText(), QStringLiteral("Upgraded, restarting the card."));

    // Emitting the signals by hand plays the part of the sender card, as the dialog listens to the
    // ICore instance.
    emit Core::ICore::instance()->sig_StartRestart();
    QCOMPARE(dialog.labelText(), QStringLiteral("Start Restart..."));
    emit Core::ICore::instance()->sig_RestartComplete();
    QCOMPARE(dialog.labelText(), QStringLiteral("Restart Complete."));
    QVERIFY(!dialog.busyBar()->isVisible());
    // Completion sets the count to 2, whatever was left of the 99. The ticks then go from 2 to 1
    // and from 1 to 0, and the third closes the dialog, so it takes three ticks and not two.
    QCOMPARE(dialog.secondsLeft(), 2);
    dialog.tick();
    dialog.tick();
    QVERIFY(dialog.isVisible());
    dialog.tick();  // finds 0 after completion: closes
    QVERIFY(!dialog.isVisible());
}

// The count starts at 1: the first tick brings it to 0, and the second finds 0 without a
// completion reported, which means failure. After sig_RestartComplete the same 0 closes the dialog
// instead.
void tst_ICore::warningFailsWithoutDevice()
{
    Core::WarningSCRestartDialog dialog(m_window, QStringLiteral("Upgraded, restarting the card."), 2000, 3);
    dialog.show();
    QCOMPARE(dialog.secondsLeft(), 1);
    dialog.tick();
    dialog.tick();
    QCOMPARE(dialog.labelText(), QStringLiteral("Restart failed, please restart manually."));
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.countdownTimer()->isActive());
    QVERIFY(dialog.completeButton()->isVisible());
    QVERIFY(!dialog.laterButton()->isVisible());
    QVERIFY(!dialog.busyBar()->isVisible());
    // The failure has to stay on screen until the user confirms it, so the dialog must not close
    // by itself any more.
    QVERIFY(!dialog.autoClose());
}

void tst_ICore::warningButtons()
{
    Core::ICore *core = Core::ICore::instance();
    // Both spies live through all three blocks, so a count in a later block includes the signals
    // of the earlier ones.
    QSignalSpy manual(core, &Core::ICore::sig_ManualRestartComplete);
    QSignalSpy later(core, &Core::ICore::sig_RestartLater);
    {
        Core::WarningSCRestartDialog dialog(m_window, QStringLiteral("Please confirm."), 3000, 1);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // With the later button hidden the complete button takes its place.
        const QRect place = dialog.laterButton()->geometry();
        // The hidden button keeps its geometry and serves as the reference. right() is x + width -
        // 1, hence the last 1: with a place at x 280 and 90 wide the edge is at 361, 8 pixels
        // inside the place.
        QCOMPARE(dialog.completeButton()->geometry().right(), place.x() + place.width() - 8 - 1);
        dialog.completeButton()->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(manual.count(), 0);  // emitted from the event loop, not inside the click
        QVERIFY(manual.wait());
    }
    {
        Core::WarningSCRestartDialog dialog(m_window, QStringLiteral("Restart manually."), 0, 0);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QRect place = dialog.laterButton()->geometry();
        // With both buttons shown a gap of 8 pixels lies between them: if the later button starts
        // at x 280, this one ends at 271.
        QCOMPARE(dialog.completeButton()->geometry().right(), place.x() - 8 - 1);
        dialog.laterButton()->click();
        QVERIFY(!dialog.isVisible());
        QVERIFY(later.wait());
    }
    {
        Core::WarningSCRestartDialog dialog(m_window, QStringLiteral("Noted."), 5000, 4);
        dialog.show();
        dialog.laterButton()->click();
        QVERIFY(!dialog.countdownTimer()->isActive());
        // These signals come from the event loop, so pending events are run before counting.
        // Otherwise a wrongly queued second signal would go unnoticed.
        QCoreApplication::processEvents();
        QCOMPARE(later.count(), 1);  // "Got it" postpones nothing
    }
}

QTEST_MAIN(tst_ICore)
#include "tst_icore.moc"
