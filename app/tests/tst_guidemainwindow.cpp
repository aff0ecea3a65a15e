#include "GuideTestKit.h"
#include "MainWindowTestKit.h"
#include "TestWall.h"
#include "PlacementKit.h"

#include "ProjectClient/MasterPassword.h"
#include "ProjectClient/SettingsFile.h"
#include "guide/CapsLock.h"
#include "guide/GuideBody.h"
#include "guide/GuideBodyForm.h"
#include "guide/GuideMainWindow.h"
#include "guide/GuideSenderCard.h"
#include "guide/GuideConnection.h"
#include "guide/GuideConnectionForm.h"
#include "guide/GuideMainWindowForm.h"
#include "shell/PageNavigator.h"

#include <DAPI.h>
#include <SimWall.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>
#include <QScreen>
#include <QSettings>
#include <QtTest>

using Core::Internal::MainWindow;

namespace {

void focus(QWidget *edit, QEvent::Type type)
{
    QFocusEvent event(type, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(edit, &event);
}

} // namespace

// The start window: the professional-mode lock against the stored and the master password, the
// "Remember" choice, the Caps Lock hint, the hidden password change, closing, and the whole mode
// switch of the main window through it.
enum class CloseBy { Button, WindowSystem, Escape };

class tst_GuideMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lock_data();
    void lock();
    void entryField();
    void remember();
    void settingsHoldHashesOnly();
    void capsLock();
    void changePassword_data();
    void changePassword();
    void changePasswordUnwritable();
    void confirmMarks();
    void close_data();
    void close();
    void modeSwitch();
    void walkThrough();

private:
    void enter(const QString &text);

    TestSettings m_settings;
    std::unique_ptr<GuideMainWindow> m_start;
    int m_quits = 0;
};

void tst_GuideMainWindow::initTestCase()
{
    QVERIFY(m_settings.folder.isValid());
    qRegisterMetaType<QUuid>();
    QVERIFY(TestWall::load(TestWall::wall({TestWall::senderCard(1, 2)})));
}

void tst_GuideMainWindow::init()
{
    QFile::remove(settingsFilePath());
    appSettings() = AppSettings();
    loadAppSettings();
    CapsLock::setOverride(false);
    m_quits = 0;
    m_start = std::make_unique<GuideMainWindow>([this] { ++m_quits; });
}

void tst_GuideMainWindow::cleanup()
{
    m_start.reset();
    for (VDL::SCItem::VDLAbstractSCItem *item : DAPI::GetUsingItemList())
        DAPI::DisconnectItemByInternalUuid(item->internalUuid());
    // The guide's sender-card page starts detection.
    DAPI::StoptDetectServer();
    CapsLock::setOverride(std::nullopt);
    MainWindow::setMode(0);
}

void tst_GuideMainWindow::enter(const QString &text)
{
    QLineEdit *edit = m_start->form().lineEdit_password;
    edit->clear();
    QTest::keyClicks(edit, text);
    // The arrow button: Enter does the same, but only for an entry the validator accepts.
    m_start->form().btnOK->click();
}

void tst_GuideMainWindow::lock_data()
{
    QTest::addColumn<QString>("changedTo");   // set, saved and the program restarted first; empty: none
    QTest::addColumn<QString>("fileLine");    // written by hand as the password, then restarted
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("masterLine");  // written by hand as the master password, then restarted
    QTest::newRow("stored default") << QString() << QString() << "Wyncor" << true << QString();
    QTest::newRow("master") << QString() << QString() << "quietmaple" << true << QString();
    QTest::newRow("other case") << QString() << QString() << "wyncor" << false << QString();
    QTest::newRow("master, other case") << QString() << QString() << "QuietMaple" << false << QString();
    QTest::newRow("empty") << QString() << QString() << QString() << false << QString();
    QTest::newRow("changed, after restart") << "Changed7" << QString() << "Changed7" << true << QString();
    QTest::newRow("old one after a change") << "Changed7" << QString() << "Wyncor" << false << QString();
    QTest::newRow("master after a change") << "Changed7" << QString() << "quietmaple" << true << QString();
    // A line the password field could not take: refused, and the published default does not
    // stand in for it.
    QTest::newRow("default while the file's line is refused") << "Changed7" << "Lobby_2024" << "Wyncor" << false << QString();
    // Only the master password's line refused: the password line is sound, and a wrong entry is told
    // so, with a note on the line that was refused.
    QTest::newRow("wrong entry, only the master line refused") << "Foyer7" << QString() << "Foyer8" << false << "Master_1";
    QTest::newRow("password, only the master line refused") << "Foyer7" << QString() << "Foyer7" << true << "Master_1";
}

void tst_GuideMainWindow::lock()
{
    QFETCH(QString, changedTo);
    QFETCH(QString, fileLine);
    QFETCH(QString, entry);
    QFETCH(bool, accepted);
    QFETCH(QString, masterLine);
    if (!changedTo.isEmpty()) {
        setPassword(changedTo);
        saveAppSettings();
        appSettings() = AppSettings();
    }
    if (!fileLine.isEmpty()) {
        SettingsFile file;
        file.setValue(QStringLiteral("UIParam/password"), fileLine);
        file.sync();
    }
    if (!masterLine.isEmpty()) {
        SettingsFile file;
        file.setValue(QStringLiteral("UIParam/masterPassword"), masterLine);
        file.sync();
    }
    const GuideMainWindowForm &form = m_start->form();
    QSignalSpy authorized(m_start.get(), &StartWindow::sig_AuthorizeToDebugMode);
    m_start->showPage(1);
    QVERIFY(m_start->isVisible());
    QCOMPARE(form.stackedWidget->currentIndex(), 1);
    QCOMPARE(form.label_title->text(), QStringLiteral("Please input a password"));
    QVERIFY(form.btnChangePassword->isHidden());

    enter(entry);
    QCOMPARE(authorized.size(), accepted ? 1 : 0);
    QCOMPARE(form.stackedWidget->currentIndex(), accepted ? 0 : 1);
    QString why = fileLine.isEmpty() ? QStringLiteral("Please enter the correct password")
                                     : QStringLiteral("The password in the settings file was refused: a "
                                                      "password is 1 to 20 letters and digits.");
    if (!masterLine.isEmpty())
        why += QStringLiteral("\nThe master password in the settings file was refused: a password is 1 to 20 "
                              "letters and digits.");
    QCOMPARE(form.label_tip->text(), accepted ? QString() : why);
    // A refused entry stays for correction; an accepted one is gone.
    QCOMPARE(form.lineEdit_password->text(), accepted ? QString() : entry);
}

void tst_GuideMainWindow::entryField()
{
    const GuideMainWindowForm &form = m_start->form();
    m_start->showPage(1);
    QLineEdit *edit = form.lineEdit_password;
    // Letters and digits only, at most 20.
    QTest::keyClicks(edit, QStringLiteral("ab c-1_2.Z"));
    QCOMPARE(edit->text(), QStringLiteral("abc12Z"));
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("abcdefghij0123456789XYZ"));
    QCOMPARE(edit->text(), QStringLiteral("abcdefghij0123456789"));
    for (QLineEdit *other : {form.lineEdit_Oldpassword, form.lineEdit_Newpassword, form.lineEdit_Confirmpassword}) {
        QTest::keyClicks(other, QStringLiteral("a-b c"));
        QCOMPARE(other->text(), QStringLiteral("abc"));
        QCOMPARE(other->maxLength(), 20);
    }

    // The error line goes at the first edit after a refusal.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(form.label_tip->text(), QStringLiteral("Please enter the correct password"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QVERIFY(form.label_tip->text().isEmpty());

    // The eye shows and hides the entry.
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    form.btnPasswordVisibility->click();
    QCOMPARE(edit->echoMode(), QLineEdit::Normal);
    QVERIFY(form.btnPasswordVisibility->styleSheet().contains(QStringLiteral("password_show.svg")));
    form.btnPasswordVisibility->click();
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    QVERIFY(form.btnPasswordVisibility->styleSheet().contains(QStringLiteral("password_hide.svg")));
    QCOMPARE(form.checkBox->toolTip(), QStringLiteral("Apply to each mode switch in this run"));
}

void tst_GuideMainWindow::remember()
{
    const GuideMainWindowForm &form = m_start->form();
    QSignalSpy authorized(m_start.get(), &StartWindow::sig_AuthorizeToDebugMode);
    m_start->showPage(1);
    form.checkBox->setChecked(true);
    enter(QStringLiteral("Wyncor"));
    QCOMPARE(authorized.size(), 1);

    // The next switch asks nothing: signal, page 0, shown.
    m_start->hide();
    m_start->showPage(1);
    QCOMPARE(authorized.size(), 2);
    QCOMPARE(form.stackedWidget->currentIndex(), 0);
    QVERIFY(m_start->isVisible());

    // Unchecked, the prompt is back.
    form.checkBox->setChecked(false);
    m_start->showPage(1);
    QCOMPARE(authorized.size(), 2);
    QCOMPARE(form.stackedWidget->currentIndex(), 1);

    // Checked again with the master password; a password change in the file does not touch it.
    form.checkBox->setChecked(true);
    enter(QStringLiteral("quietmaple"));
    QCOMPARE(authorized.size(), 3);
    setPassword(QStringLiteral("Other1"));
    saveAppSettings();
    m_start->showPage(1);
    QCOMPARE(authorized.size(), 4);

    // A stored password changed behind the remembered one asks again.
    enter(QStringLiteral("Other1"));
    QCOMPARE(authorized.size(), 5);
    setPassword(QStringLiteral("Other2"));
    saveAppSettings();
    m_start->showPage(1);
    QCOMPARE(authorized.size(), 5);
    QCOMPARE(form.stackedWidget->currentIndex(), 1);

    // A refusal ends "Remember" even with the box checked.
    enter(QStringLiteral("Other2"));
    QCOMPARE(authorized.size(), 6);
    enter(QStringLiteral("nope"));
    QCOMPARE(authorized.size(), 6);
    m_start->showPage(1);
    QCOMPARE(authorized.size(), 6);
    QCOMPARE(form.stackedWidget->currentIndex(), 1);

    // A password written in clear into the file by hand, as the README tells: "Remember" holds for
    // it at every later switch.
    QSettings(settingsFilePath(), QSettings::IniFormat).setValue(QStringLiteral("UIParam/password"),
                                                                 QStringLiteral("Clear7"));
    m_start->showPage(1);
    enter(QStringLiteral("Clear7"));
    QCOMPARE(authorized.size(), 7);
    for (int expected : {8, 9}) {
        m_start->hide();
        m_start->showPage(1);
        QCOMPARE(authorized.size(), expected);
        QCOMPARE(form.stackedWidget->currentIndex(), 0);
    }
}

void tst_GuideMainWindow::settingsHoldHashesOnly()
{
    if (!QFile::exists(QStringLiteral(TEST_PYTHON3)))
        QSKIP("python3 is not installed");
    m_start->showPage(1);
    m_start->form().checkBox->setChecked(true);
    enter(QStringLiteral("quietmaple"));
    saveAppSettings();
    const QStringList lines = GuideKit::iniAsPythonReadsIt(settingsFilePath());
    QVERIFY(!lines.isEmpty());
    for (const char *key : {"UIParam/password", "UIParam/masterPassword"})
        QVERIFY2(GuideKit::valueOf(lines, QString::fromLatin1(key)).startsWith(QStringLiteral("pbkdf2-sha256$")), key);
    const QString all = lines.join(QLatin1Char('\n'));
    QVERIFY(!all.contains(QStringLiteral("quietmaple")));
    QVERIFY(!all.contains(QStringLiteral("Wyncor")));
}

void tst_GuideMainWindow::capsLock()
{
    const GuideMainWindowForm &form = m_start->form();
    CapsLock::setOverride(true);
    m_start->showPage(1);
    QCOMPARE(form.label_CapsLockTip->text(), QStringLiteral("Caps lock turned on"));
    CapsLock::setOverride(false);
    QTest::keyClick(m_start.get(), Qt::Key_CapsLock);
    QVERIFY(form.label_CapsLockTip->text().isEmpty());
    CapsLock::setOverride(true);
    QTest::keyClick(m_start.get(), Qt::Key_CapsLock);
    QCOMPARE(form.label_CapsLockTip->text(), QStringLiteral("Caps lock turned on"));
}

void tst_GuideMainWindow::changePassword_data()
{
    QTest::addColumn<QString>("oldEntry");
    QTest::addColumn<QString>("newEntry");
    QTest::addColumn<QString>("confirmEntry");
    QTest::addColumn<QStringList>("marks");      // status of old, new, confirm
    QTest::addColumn<QStringList>("tips");       // their tool tips
    QTest::addColumn<QString>("result");
    const QString valid = QStringLiteral("validity");
    const QString invalid = QStringLiteral("invalid");
    const QString empty = QStringLiteral("Password cannot be empty!");
    QTest::newRow("all right") << "Wyncor" << "New1" << "New1" << QStringList{valid, valid, valid}
                               << QStringList{"", "", ""} << "Successfully modified.";
    QTest::newRow("master is no old password")
        << "quietmaple" << "New1" << "New1" << QStringList{invalid, valid, valid}
        << QStringList{"Original password error!", "", ""} << "There are incorrect inputs!";
    QTest::newRow("old other case") << "wyncor" << "New1" << "New1" << QStringList{invalid, valid, valid}
                                    << QStringList{"Original password error!", "", ""}
                                    << "There are incorrect inputs!";
    QTest::newRow("old empty") << "" << "New1" << "New1" << QStringList{invalid, valid, valid}
                               << QStringList{empty, "", ""} << "There are incorrect inputs!";
    QTest::newRow("confirmation differs")
        << "Wyncor" << "New1" << "New2" << QStringList{valid, valid, invalid}
        << QStringList{"", "", "Inconsistent with new password!"} << "There are incorrect inputs!";
    QTest::newRow("new empty") << "Wyncor" << "" << "" << QStringList{valid, invalid, invalid}
                               << QStringList{"", empty, empty} << "There are incorrect inputs!";
}

void tst_GuideMainWindow::changePassword()
{
    QFETCH(QString, oldEntry);
    QFETCH(QString, newEntry);
    QFETCH(QString, confirmEntry);
    QFETCH(QStringList, marks);
    QFETCH(QStringList, tips);
    QFETCH(QString, result);
    const GuideMainWindowForm &form = m_start->form();
    m_start->showPage(1);
    form.btnChangePassword->click();
    QCOMPARE(form.stackedWidget->currentIndex(), 2);
    const QList<QLineEdit *> edits{form.lineEdit_Oldpassword, form.lineEdit_Newpassword, form.lineEdit_Confirmpassword};
    const QStringList entries{oldEntry, newEntry, confirmEntry};
    for (int i = 0; i < edits.size(); ++i) {
        focus(edits[i], QEvent::FocusIn);
        QTest::keyClicks(edits[i], entries[i]);
        focus(edits[i], QEvent::FocusOut);
    }
    const QList<QLabel *> labels{form.labelStatus_old, form.labelStatus_new, form.labelStatus_conf};
    for (int i = 0; i < labels.size(); ++i) {
        QCOMPARE(labels[i]->property("status").toString(), marks[i]);
        QCOMPARE(labels[i]->toolTip(), tips[i]);
    }
    form.btnChangedOK->click();
    QCOMPARE(form.label_changeTip->text(), result);

    // The stored password is the new one only after a change, and stays so after a restart.
    const bool changed = result == QLatin1String("Successfully modified.");
    appSettings() = AppSettings();
    loadAppSettings();
    QCOMPARE(checkPassword(QStringLiteral("Wyncor")), !changed);
    if (changed)
        QVERIFY(checkPassword(newEntry));
}

// A password that cannot be written is no change: the tip says so and the old password stays.
void tst_GuideMainWindow::changePasswordUnwritable()
{
    // The settings file's folder is a file: nothing can be written there.
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    setSettingsFilePath(dir.filePath(QStringLiteral("blocker/settings.ini")));
    const GuideMainWindowForm &form = m_start->form();
    form.btnChangePassword->click();
    const QList<QPair<QLineEdit *, QString>> entries{
        {form.lineEdit_Oldpassword, "Wyncor"}, {form.lineEdit_Newpassword, "New1"}, {form.lineEdit_Confirmpassword, "New1"}};
    for (const auto &entry : entries) {
        focus(entry.first, QEvent::FocusIn);
        QTest::keyClicks(entry.first, entry.second);
        focus(entry.first, QEvent::FocusOut);
    }
    form.btnChangedOK->click();
    QCOMPARE(form.label_changeTip->text(), QStringLiteral("Modification failed. Please try again later."));
    QVERIFY(checkPassword(QStringLiteral("Wyncor")));
    QVERIFY(!checkPassword(QStringLiteral("New1")));
    m_settings.apply();
}

// The confirmation mark waits for a confirmation; the return button clears the form.
void tst_GuideMainWindow::confirmMarks()
{
    const GuideMainWindowForm &form = m_start->form();
    form.btnChangePassword->click();
    focus(form.lineEdit_Newpassword, QEvent::FocusIn);
    QTest::keyClicks(form.lineEdit_Newpassword, QStringLiteral("abc"));
    focus(form.lineEdit_Newpassword, QEvent::FocusOut);
    QCOMPARE(form.labelStatus_new->property("status").toString(), QStringLiteral("validity"));
    QCOMPARE(form.labelStatus_conf->property("status").toString(), QString());
    focus(form.lineEdit_Confirmpassword, QEvent::FocusIn);
    focus(form.lineEdit_Confirmpassword, QEvent::FocusOut);
    QCOMPARE(form.labelStatus_conf->property("status").toString(), QStringLiteral("invalid"));
    QCOMPARE(form.labelStatus_conf->toolTip(), QStringLiteral("Inconsistent with new password!"));

    form.btnChangedOK->click();
    form.btnReturnPasswordPage->click();
    QCOMPARE(form.stackedWidget->currentIndex(), 1);
    for (QLineEdit *edit : {form.lineEdit_Oldpassword, form.lineEdit_Newpassword, form.lineEdit_Confirmpassword})
        QVERIFY(edit->text().isEmpty());
    for (QLabel *label : {form.labelStatus_old, form.labelStatus_new, form.labelStatus_conf}) {
        QCOMPARE(label->property("status").toString(), QString());
        QVERIFY(label->toolTip().isEmpty());
    }
    QVERIFY(form.label_changeTip->text().isEmpty());
}

void tst_GuideMainWindow::close_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("close button") << int(CloseBy::Button);
    QTest::newRow("window system: Alt+F4, the task bar") << int(CloseBy::WindowSystem);
    QTest::newRow("Escape") << int(CloseBy::Escape);
}

void tst_GuideMainWindow::close()
{
    QFETCH(int, how);
    SimWall::instance().callLog().clear();
    const GuideMainWindowForm &form = m_start->form();
    const auto closeWindow = [&] {
        switch (CloseBy(how)) {
        case CloseBy::Button:
            form.toolBtnClose->click();
            return;
        case CloseBy::WindowSystem: {
            // What the window system sends to the window it asks to close.
            QCloseEvent event;
            QCoreApplication::sendEvent(m_start->windowHandle(), &event);
            return;
        }
        case CloseBy::Escape:
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_start.get(), Qt::Key_Escape);
            return;
        }
    };
    // On the lock the program goes on in the mode it is in.
    m_start->showPage(1);
    QVERIFY(QTest::qWaitForWindowExposed(m_start.get()));
    m_start->activateWindow();
    form.lineEdit_password->setFocus();
    closeWindow();
    QVERIFY(!m_start->isVisible());
    QCOMPARE(m_quits, 0);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::CancelUpgrade), 0);

    // On page 0 it asks about ending the program: No keeps the program and any upgrade, Yes stops
    // the upgrade and ends the program.
    m_start->showPage(1);
    QVERIFY(QTest::qWaitForWindowExposed(m_start.get()));
    enter(QStringLiteral("Wyncor"));
    ModalAnswers answers;
    if (CloseBy(how) == CloseBy::Escape) {
        // A stray Escape on the start page neither asks nor ends the program.
        closeWindow();
        QVERIFY(answers.seen.isEmpty());
        QVERIFY(m_start->isVisible());
        QCOMPARE(m_quits, 0);
        return;
    }
    answers.answerYes(false);
    closeWindow();
    QCOMPARE(answers.seen, QStringList{"Tips:|Close the program?"});
    QVERIFY(m_start->isVisible());
    QCOMPARE(SimWall::instance().callLog().count(SimOp::CancelUpgrade), 0);
    QCOMPARE(m_quits, 0);
    answers.answerYes(true);
    closeWindow();
    QCOMPARE(answers.seen.size(), 2);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::CancelUpgrade), 1);
    QCOMPARE(m_quits, 1);

    // The window lives as long as the program: when it goes, so does the program, and any upgrade.
    m_start.reset();
    QCOMPARE(SimWall::instance().callLog().count(SimOp::CancelUpgrade), 2);
    QCOMPARE(m_quits, 2);
}

// From user mode through the lock to the professional pages and back, with the real start window.
void tst_GuideMainWindow::modeSwitch()
{
    m_start.reset();
    m_quits = 0;
    TestWindow test;
    Core::Internal::MainWindow::Parts parts = test.parts();
    QPointer<GuideMainWindow> start;
    parts.createStartWindow = [&] {
        start = new GuideMainWindow([this] { ++m_quits; });
        return start.data();
    };
    MainWindow::setMode(0);
    test.window = std::make_unique<MainWindow>(parts);
    MainWindow *window = test.window.get();
    window->enterUserMode();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    window->form().btn_ModeSwitch->click();
    QVERIFY(start);
    const GuideMainWindowForm &form = start->form();
    QVERIFY(start->isVisible());
    // The password window opens over the window that asked for it.
    QVERIFY2(placementProblem(start, window).isEmpty(), qPrintable(placementProblem(start, window)));
    QCOMPARE(form.stackedWidget->currentIndex(), 1);
    QCOMPARE(form.label_icon->text(), QStringLiteral("VeltraQorin V2"));
    // Its title is the program's name, as the window manager shows it.
    QCOMPARE(start->windowTitle(), QStringLiteral("VeltraQorin V2"));
    QVERIFY(start->windowFlags().testFlag(Qt::FramelessWindowHint));

    QTest::keyClicks(form.lineEdit_password, QStringLiteral("wrong"));
    QTest::keyClick(form.lineEdit_password, Qt::Key_Return);
    QCOMPARE(MainWindow::mode(), 0);
    QVERIFY(window->isVisible());

    form.lineEdit_password->clear();
    QTest::keyClicks(form.lineEdit_password, QStringLiteral("Wyncor"));
    QTest::keyClick(form.lineEdit_password, Qt::Key_Return);
    QCOMPARE(MainWindow::mode(), 1);
    QVERIFY(!window->isVisible());
    QCOMPARE(form.stackedWidget->currentIndex(), 0);

    // "screen-navigation": the guide takes the card list, the diagram in draw mode and the item
    // manager's signals, which reach its pages once and the main window's pages not at all.
    GuideBody *body = start->body();
    QVERIFY(body);
    QListWidget *list = window->form().listSenderCard;
    const QRect startFrame = start->frameGeometry();
    form.btnGuide->click();
    QVERIFY(body->isVisible());
    QVERIFY(!start->isVisible());
    QCOMPARE(body->currentIndex(), 0);
    // The guide opens over the start window, taller than its least size so its card list shows
    // several cards, and inside the screen.
    const QRect area = start->screen()->availableGeometry();
    QVERIFY2(body->height() >= qMin(800, area.height() - 40) && body->height() > body->minimumHeight(),
             qPrintable(QStringLiteral("%1 x %2").arg(body->width()).arg(body->height())));
    QVERIFY2(placementProblem(body, startFrame).isEmpty(), qPrintable(placementProblem(body, startFrame)));
    QCOMPARE(list->parentWidget(), body->senderCardPage()->findChild<QFrame *>(QStringLiteral("frameSCList")));
    QVERIFY(body->connectionPage()->isAncestorOf(ConnectionFrame::instance()));
    QCOMPARE(ConnectionFrame::instance()->currentMode(), ConnectionDiagramScene::ConnectionMode);
    QVERIFY(TestWall::detect());
    test.take();
    SimWall::instance().callLog().clear();
    QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
    QTRY_COMPARE(body->senderCardPage()->cardIdentity().strIP, QStringLiteral("192.0.2.101"));
    QCoreApplication::processEvents();
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadSCProtocolType), 1);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadConnection), 1);
    QCOMPARE(test.take(QStringLiteral("PageMCConnection connect")), QStringList());
    // A card that goes while the guide holds the signals still leaves the main window's pages.
    QStringList gone;
    DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1));
    QTRY_VERIFY((gone += test.take(QStringLiteral("PageMCConnection disconnect"))).size() == 1);
    SimWall::instance().callLog().clear();
    QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
    QTRY_COMPARE(SimWall::instance().callLog().count(SimOp::ReadConnection), 1);
    QCOMPARE(test.take(QStringLiteral("PageMCConnection connect")), QStringList());

    // Through the guide to "Finish": the professional pages, with the list and the signals back.
    body->form().btnNextStep->click();
    body->form().btnNextStep->click();
    body->form().btnGuideFinish->click();
    QVERIFY(!body->isVisible());
    QVERIFY(window->isVisible());
    QVERIFY(!start->isVisible());
    QCOMPARE(PageNavigator::instance()->currentName(), QByteArray("PageMCScreen"));
    QCOMPARE(window->form().scListLayout->indexOf(list), 2);
    QVERIFY(window->isAncestorOf(ConnectionFrame::instance()));
    DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1));
    QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
    QCoreApplication::processEvents();
    QCOMPARE(test.take(QStringLiteral("PageMCConnection connect")).size(), 1);
    SimWall::instance().callLog().clear();

    // Back to page 0; the guide again, this time closed towards the start window.
    ModalAnswers guideAnswers;
    window->form().toolBtnClose->click();
    QTRY_VERIFY(start->isVisible());
    form.btnGuide->click();
    QVERIFY(body->isVisible());
    body->form().toolBtnClose->click();
    QCOMPARE(guideAnswers.seen.last(), QStringLiteral("Tips:|Leave the setup guide and go back to the start window?"));
    QVERIFY(!body->isVisible());
    QVERIFY(start->isVisible());
    QCOMPARE(form.stackedWidget->currentIndex(), 0);

    // "professional-debug": the main window with all its pages, the list back in place.
    form.btnDebug->click();
    QVERIFY(!start->isVisible());
    QVERIFY(window->isVisible());
    QCOMPARE(PageNavigator::instance()->currentName(), QByteArray("PageMCScreen"));
    QVERIFY(!window->form().btnScreen->isHidden());
    QCOMPARE(window->form().scListLayout->indexOf(window->form().listSenderCard), 2);

    // Closing the professional pages brings page 0 back, whose close ends the program.
    guideAnswers.seen.clear();
    window->form().toolBtnClose->click();
    QCOMPARE(guideAnswers.seen,
             QStringList{"Tips:|Leave professional debugging and go back to the start window?"});
    QTRY_VERIFY(start->isVisible());
    QCOMPARE(form.stackedWidget->currentIndex(), 0);
    form.toolBtnClose->click();
    QCOMPARE(m_quits, 1);
    test.window.reset();
    QVERIFY(!start);
}

// What a user of the running program sees: the demo wall, the program's own pages, the start window
// and the guide.
void tst_GuideMainWindow::walkThrough()
{
    m_start.reset();
    m_quits = 0;
    // DemoSender_B is not on the network yet.
    const QUuid late(QStringLiteral("{0b7e5a52-3c1d-4f0e-9a57-1d2f3a4b5c02}"));
    QJsonObject demo = SimWall::demoDescription();
    QJsonArray cards = demo.value(QStringLiteral("senderCards")).toArray();
    for (int i = 0; i < cards.size(); ++i) {
        QJsonObject card = cards.at(i).toObject();
        if (QUuid(card.value(QStringLiteral("internalUuid")).toString()) == late) {
            card.insert(QStringLiteral("present"), false);
            cards.replace(i, card);
        }
    }
    demo.insert(QStringLiteral("senderCards"), cards);
    QVERIFY(TestWall::load(demo));
    QTemporaryDir dir;
    MainWindow::Parts parts = MainWindow::Parts::program();
    QPointer<GuideMainWindow> start;
    parts.createStartWindow = [&] {
        start = new GuideMainWindow([this] { ++m_quits; });
        return start.data();
    };
    parts.quit = [this] { ++m_quits; };
    MainWindow::setMode(0);
    auto window = std::make_unique<MainWindow>(parts);
    window->enterUserMode();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_COMPARE_WITH_TIMEOUT(window->rows().size(), 2, 10000);
    GuideKit::PromptAnswerer answers;
    answers.boxAnswer = QMessageBox::Yes;

    // The mode button: a wrong word is refused, "Wyncor" (remembered) opens page 0.
    window->form().btn_ModeSwitch->click();
    QVERIFY(start);
    const GuideMainWindowForm &form = start->form();
    QTest::keyClicks(form.lineEdit_password, QStringLiteral("wrong"));
    QTest::keyClick(form.lineEdit_password, Qt::Key_Return);
    QCOMPARE(form.label_tip->text(), QStringLiteral("Please enter the correct password"));
    form.lineEdit_password->clear();
    form.checkBox->setChecked(true);
    QTest::keyClicks(form.lineEdit_password, QStringLiteral("Wyncor"));
    QTest::keyClick(form.lineEdit_password, Qt::Key_Return);
    QCOMPARE(form.stackedWidget->currentIndex(), 0);

    // "screen-navigation": the guide with the demo cards.
    form.btnGuide->click();
    GuideBody *body = start->body();
    QVERIFY(body->isVisible());
    auto *list = body->senderCardPage()->findChild<QListWidget *>(QStringLiteral("listSenderCard"));
    QVERIFY(list);
    QCOMPARE(list->count(), 2);

    // The late card comes online once the detections so far have been heard; the guide's refresh
    // gives it its row.
    QTRY_VERIFY(window->form().toolBtnRefreshSCList->isEnabled());
    QCoreApplication::processEvents();
    SimWall::instance().write([&late](SimWallModel &model) { model.card(late)->present = true; });
    body->senderCardPage()->findChild<QToolButton *>(QStringLiteral("toolBtnRefreshSCList"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(window->rows().size(), 3, 10000);
    QVERIFY(window->rows().contains(late));
    QCOMPARE(list->count(), 3);
    QVERIFY(!window->hintShown());

    // The class-2 card connected, "Read" on the wiring page draws its wiring.
    const QUuid classTwo(QStringLiteral("{0b7e5a52-3c1d-4f0e-9a57-1d2f3a4b5c01}"));
    QVERIFY(TestWall::connect(classTwo));
    QTRY_COMPARE(body->senderCardPage()->cardClass(), 2);
    body->form().btnNextStep->click();
    QCoreApplication::processEvents();
    const GuideConnectionForm &wiring = body->connectionPage()->form();
    ConnectionDiagramScene *scene = ConnectionDiagramScene::instance();
    wiring.btnConnectionRead->click();
    QCOMPARE(body->statusBar()->currentMessage(), QStringLiteral("Connection relationship read successfully."));
    const auto cabinetCount = [scene] {
        int count = 0;
        for (const auto &chain : scene->GetAllConnectModuleItem())
            count += chain.size();
        return count;
    };
    const int cabinets = cabinetCount();
    QVERIFY(cabinets > 0);

    // Exported to .csv and imported again, the wiring comes back.
    const QString csv = dir.filePath(QStringLiteral("wiring.csv"));
    answers.fileToChoose = csv;
    wiring.btnExport->click();
    QCOMPARE(body->statusBar()->currentMessage(), QStringLiteral("Connection relationship export successfully."));
    QVERIFY(QFile::exists(csv));
    scene->resetSceneView();
    QCOMPARE(cabinetCount(), 0);
    wiring.btnImport->click();
    QCOMPARE(body->statusBar()->currentMessage(), QStringLiteral("Connection relationship import successfully."));
    QCOMPARE(cabinetCount(), cabinets);

    // "Finish" opens the professional pages.
    body->form().btnNextStep->click();
    body->form().btnGuideFinish->click();
    QVERIFY(!body->isVisible());
    QVERIFY(window->isVisible());
    QCOMPARE(MainWindow::mode(), 1);
    QCOMPARE(PageNavigator::instance()->currentName(), QByteArray("PageMCScreen"));
    QCOMPARE(window->form().listSenderCard->parentWidget(), window->form().frameSCList);
    QCOMPARE(window->rows().size(), 3);
    QCOMPARE(window->form().listSenderCard->count(), 3);

    // With "Remember" the next switch asks nothing.
    window->form().btn_ModeSwitch->click();
    QCOMPARE(MainWindow::mode(), 0);
    window->form().btn_ModeSwitch->click();
    QCOMPARE(MainWindow::mode(), 1);
    QVERIFY(start->isVisible());
    QCOMPARE(form.stackedWidget->currentIndex(), 0);

    // Closing the professional pages (Yes) brings page 0 back, whose close ends the program.
    form.btnDebug->click();
    QVERIFY(window->isVisible());
    window->form().toolBtnClose->click();
    QTRY_VERIFY(start->isVisible());
    QCOMPARE(form.stackedWidget->currentIndex(), 0);
    form.toolBtnClose->click();
    QCOMPARE(m_quits, 1);
    window.reset();
}

QTEST_MAIN(tst_GuideMainWindow)
#include "tst_guidemainwindow.moc"
