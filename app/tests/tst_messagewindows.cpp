/*
 * Drives the mask with its busy window, the message windows, the tips and the progress dialog
 * through their public calls. A modal message blocks inside showMessage, so answer() has to be
 * armed first: its timer fires in the message's own event loop, copies what the window shows into
 * a Seen and presses a button, which lets the blocked call return its result. Windows that end by
 * themselves are waited for, or watched through a QPointer. The page widgets are never shown, so
 * visibility checks depend on whether a widget is a window of its own or a child.
 */
#include "shell/MCProgressDialog.h"
#include "shell/MaskWidget.h"
#include "shell/ProgressMessageWnd.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QPointer>
#include <QTimer>
#include <QtTest>

// The busy overlay, the message window in its three uses and the busy progress dialog.
class tst_MessageWindows : public QObject
{
    Q_OBJECT
private slots:
    void maskText();
    void maskNests();
    void hideMaskTips();
    // QtTest runs each private slot as a test; a slot ending in _data fills the table that its
    // namesake then runs through row by row.
    void messageResults_data();
    void messageResults();
    void messageWithoutButtonsFades();
    void parentGoesWhileMessageIsUp();
    void buttonTable_data();
    void buttonTable();
    void buttonTexts();
    void tipClosesItself_data();
    void tipClosesItself();
    void busyWindowIsReusable();
    void progressDialog();

private:
    // Filled by position in answer(), so the member order matters: four texts, four shown flags in
    // the same button order, then titlePicture.
    struct Seen
    {
        QString ok, cancel, close, byDefault;
        bool okShown = false, cancelShown = false, closeShown = false, defaultShown = false;
        bool titlePicture = false;   // the title row shows with its picture
    };
    // Answers the next modal message window by pressing the named button ("escape" for the key),
    // after noting what it showed.
    static void answer(const QString &button, Seen *seen = nullptr);
    // Gives null when the window has no label of that name.
    static QLabel *label(QWidget *window, const char *name) { return window->findChild<QLabel *>(QLatin1String(name)); }
};

// Call this before the blocking showMessage. That static call hands out no window pointer, so the
// timer looks at the active modal widget every 5 ms until a visible ProgressMessageWnd appears. A
// Seen passed in is written from the timer, so it must live until the message has ended.
void tst_MessageWindows::answer(const QString &button, Seen *seen)
{
    // On the heap because it outlives this function; it deletes itself after its one press.
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, button, seen] {
        auto *window = qobject_cast<ProgressMessageWnd *>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        // Stopped before the press, so that no later tick can answer the next message with this
        // button.
        timer->stop();
        timer->deleteLater();
        const auto find = [window](const char *name) { return window->findChild<QAbstractButton *>(QLatin1String(name)); };
        if (seen) {
            *seen = {find("btnOK")->text(), find("btnCancel")->text(), find("toolBtnClose")->text(),
                     find("btnDefault")->text(), find("btnOK")->isVisible(), find("btnCancel")->isVisible(),
                     find("toolBtnClose")->isVisible(), find("btnDefault")->isVisible()};
            // The braces above leave titlePicture out, which resets it to false when a Seen is
            // used again.
            const QLabel *picture = label(window, "titleIcon");
            seen->titlePicture = picture && picture->isVisible() && !picture->pixmap(Qt::ReturnByValue).isNull();
        }
        if (button == QLatin1String("escape"))
            QTest::keyClick(window, Qt::Key_Escape);
        else
            find(button.toLatin1().constData())->click();
    });
    timer->start();
}

void tst_MessageWindows::maskText()
{
    QWidget page;
    page.resize(640, 480);
    // Declared after page and so destroyed before it; page never gets to delete a stack object as
    // its child.
    MaskWidget mask(&page);
    QCOMPARE(mask.size(), QSize(640, 480));
    QCOMPARE(mask.objectName(), QStringLiteral("MaskWidget"));
    // A mask that has masked nothing has no busy window, nor does ending an operation it never began
    // make one.
    mask.hideMask(true, QString());
    QVERIFY(mask.findChildren<ProgressMessageWnd *>().isEmpty());
    // busyWindow() makes the window on demand, so this call has to follow the check that there is
    // none.
    ProgressMessageWnd *busy = mask.busyWindow();
    QCOMPARE(busy->text(), QStringLiteral("Syncing, please wait..."));
    QVERIFY(!busy->isVisible());
    // Every page's mask is made with it: its busy sign animates only while the mask is up.
    QMovie *sign = label(busy, "icon")->movie();
    QVERIFY(sign);
    QCOMPARE(sign->state(), QMovie::NotRunning);

    mask.setText(QStringLiteral("Reading..."));
    QVERIFY(!mask.isVisible());
    mask.showMask();
    // The busy window is a window of its own and can be visible although page is never shown.
    QVERIFY(busy->isVisible());
    QCOMPARE(busy->text(), QStringLiteral("Reading..."));
    QCOMPARE(sign->state(), QMovie::Running);
    mask.hideMask(true, QString());
    QVERIFY(!mask.isVisible());
    QVERIFY(!busy->isVisible());
    QCOMPARE(busy->text(), QString());
    QCOMPARE(sign->state(), QMovie::NotRunning);

    // The label was cleared: an empty text gives the standard one again.
    mask.showMask();
    QCOMPARE(busy->text(), QStringLiteral("Syncing, please wait..."));
    mask.hideMask(true, QString());
    mask.showMask(QStringLiteral("Refreshing..."));
    QCOMPARE(busy->text(), QStringLiteral("Refreshing..."));
    mask.hideMask(true, QString());
}

// While any masked operation runs, veil and busy window stay up with its text; they go when the
// last one ends.
void tst_MessageWindows::maskNests()
{
    QWidget page;
    MaskWidget mask(&page);
    ProgressMessageWnd *busy = mask.busyWindow();

    // B inside A.
    mask.showMask(QStringLiteral("Refreshing..."));
    mask.showMask(QStringLiteral("Getting data..."));
    QCOMPARE(busy->text(), QStringLiteral("Getting data..."));
    // Ends B only: the text goes back to that of A, whose operation is still open.
    mask.hideMask(true, QString());
    // A child of an unshown page is never isVisible(), so the mask is asked for its own state with
    // isHidden().
    QVERIFY(!mask.isHidden());
    QVERIFY(busy->isVisible());
    QCOMPARE(busy->text(), QStringLiteral("Refreshing..."));
    mask.hideMask(true, QString());
    QVERIFY(mask.isHidden());
    QVERIFY(!busy->isVisible());

    // B starts while A's hide holds its caller.
    mask.showMask(QStringLiteral("Refreshing..."));
    // The zero timer fires only where events are processed, so B begins inside the hideMask call
    // below, before that returns. Taking the mask down for A without looking at B would fail the
    // checks that follow.
    QTimer::singleShot(0, &mask, [&mask] { mask.showMask(QStringLiteral("Getting data...")); });
    mask.hideMask(true, QString());
    QVERIFY(!mask.isHidden());
    QVERIFY(busy->isVisible());
    QCOMPARE(busy->text(), QStringLiteral("Getting data..."));
    mask.hideMask(true, QString());
    QVERIFY(mask.isHidden());
    QVERIFY(!busy->isVisible());
}

void tst_MessageWindows::hideMaskTips()
{
    MaskWidget mask;
    mask.showMask(QStringLiteral("Getting data..."));
    mask.hideMask(false, QString());
    QCOMPARE(mask.findChildren<ProgressMessageWnd *>().size(), 1);  // the busy window only

    mask.showMask();
    // A result text makes a tip below the mask; the first argument picks its icon, false giving
    // kind 1 and true kind 0.
    mask.hideMask(false, QStringLiteral("Connection relationship read failed."));
    QList<ProgressMessageWnd *> windows = mask.findChildren<ProgressMessageWnd *>();
    windows.removeOne(mask.busyWindow());
    QCOMPARE(windows.size(), 1);
    ProgressMessageWnd *tip = windows.first();
    QVERIFY(tip->isVisible());
    QCOMPARE(tip->text(), QStringLiteral("Connection relationship read failed."));
    QCOMPARE(label(tip, "icon")->pixmap(Qt::ReturnByValue).toImage(), ProgressMessageWnd::iconFor(1).toImage());

    mask.showMask();
    mask.hideMask(true, QStringLiteral("Connection relationship read successfully."));
    windows = mask.findChildren<ProgressMessageWnd *>();
    // The failure tip may still be open, so the new one is searched for by its text and not by
    // count.
    QVERIFY(std::any_of(windows.cbegin(), windows.cend(), [](ProgressMessageWnd *w) {
        return w->text() == QLatin1String("Connection relationship read successfully.")
            && label(w, "icon")->pixmap(Qt::ReturnByValue).toImage() == ProgressMessageWnd::iconFor(0).toImage();
    }));
}

void tst_MessageWindows::messageResults_data()
{
    // Button flags add up: 3 is OK plus Cancel, 7 adds the close button, 8 is Default. Escape
    // gives Cancel's 0 and the close button its own 255, while Default shares 1 with OK, so a
    // result of 1 alone does not tell which was pressed.
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("expected");
    QTest::newRow("OK") << 3 << "btnOK" << 1;
    QTest::newRow("Cancel") << 3 << "btnCancel" << 0;
    QTest::newRow("Escape") << 3 << "escape" << 0;
    QTest::newRow("close button") << 7 << "toolBtnClose" << 255;
    QTest::newRow("Default") << 8 << "btnDefault" << 1;
}

void tst_MessageWindows::messageResults()
{
    QFETCH(int, buttons);
    QFETCH(QString, press);
    QFETCH(int, expected);
    answer(press);
    QCOMPARE(ProgressMessageWnd::showMessage(nullptr, QStringLiteral("Confirm?"), QPixmap(), buttons), expected);
}

void tst_MessageWindows::messageWithoutButtonsFades()
{
    // No input at all: the window fades out over 3 s by itself.
    QCOMPARE(ProgressMessageWnd::showMessage(nullptr, QStringLiteral("Saved."), ProgressMessageWnd::iconFor(0), 0), 0);
}

// A message whose parent goes while it is up ends with the parent (Cancel's result).
void tst_MessageWindows::parentGoesWhileMessageIsUp()
{
    // On the heap because deleteLater destroys it. The zero timer runs in the message's event
    // loop, so the parent goes while showMessage is still on the stack.
    auto *parent = new QWidget;
    QTimer::singleShot(0, parent, &QObject::deleteLater);
    QCOMPARE(ProgressMessageWnd::showMessage(parent, QStringLiteral("Network error"), QPixmap(), 1), 0);
}

void tst_MessageWindows::buttonTable_data()
{
    // The close button does not follow its own flag alone: 1, 2 and 8 show it as 7 does, while 3
    // and 11 leave it out. For 0 and 5 only the area column counts; the test returns before
    // comparing the rest.
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("area");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("byDefault");
    QTest::addColumn<bool>("close");
    QTest::newRow("1") << 1 << true << true << false << false << true;
    QTest::newRow("2") << 2 << true << false << true << false << true;
    QTest::newRow("3") << 3 << true << true << true << false << false;
    QTest::newRow("7") << 7 << true << true << true << false << true;
    QTest::newRow("8") << 8 << true << false << false << true << true;
    QTest::newRow("11") << 11 << true << true << true << true << false;
    QTest::newRow("0 hides the row") << 0 << false << true << true << true << true;
    QTest::newRow("5 hides the row") << 5 << false << true << true << true << true;
}

void tst_MessageWindows::buttonTable()
{
    QFETCH(int, flags);
    QFETCH(bool, area);
    QFETCH(bool, ok);
    QFETCH(bool, cancel);
    QFETCH(bool, byDefault);
    QFETCH(bool, close);

    ProgressMessageWnd window;
    // isVisibleTo counts hidden ancestors, so a button in a hidden title bar would read as hidden
    // whatever setButtons did. The window itself is never shown, which rules out isVisible().
    window.findChild<QWidget *>(QStringLiteral("titleBar"))->show();
    window.setButtons(flags);
    const auto shown = [&window](const char *name) { return window.findChild<QWidget *>(QLatin1String(name))->isVisibleTo(&window); };
    QCOMPARE(shown("OperationArea"), area);
    if (!area)
        return;
    QCOMPARE(shown("btnOK"), ok);
    QCOMPARE(shown("btnCancel"), cancel);
    QCOMPARE(shown("btnDefault"), byDefault);
    QCOMPARE(shown("toolBtnClose"), close);
}

void tst_MessageWindows::buttonTexts()
{
    Seen seen;
    answer(QStringLiteral("btnOK"), &seen);
    QCOMPARE(ProgressMessageWnd::showMessage(nullptr, QStringLiteral("Leave?"), QPixmap(), 3,
                                             {QStringLiteral("Save"), QStringLiteral("Leave")}),
             1);
    QCOMPARE(seen.ok, QStringLiteral("Save"));
    QCOMPARE(seen.cancel, QStringLiteral("Leave"));
    QVERIFY(seen.okShown && seen.cancelShown && !seen.closeShown && !seen.defaultShown);
    QVERIFY(seen.titlePicture);

    // One text with buttons 3 names both buttons.
    answer(QStringLiteral("btnCancel"), &seen);
    QCOMPARE(ProgressMessageWnd::showMessage(nullptr, QStringLiteral("?"), QPixmap(), 3, {QStringLiteral("Retry")}), 0);
    QCOMPARE(seen.ok, QStringLiteral("Retry"));
    QCOMPARE(seen.cancel, QStringLiteral("Retry"));

    // Positions 1, 2, 4 and 7 rename OK, Cancel, close and Default; empty entries keep the default.
    answer(QStringLiteral("toolBtnClose"), &seen);
    // Counted from 1, the empty first entry leaves OK as it is, "No" is second, "Stay" fourth and
    // "Reset" seventh; x, y and z at 3, 5 and 6 name none of the four buttons.
    const QStringList texts{QString(), QStringLiteral("No"), QStringLiteral("x"), QStringLiteral("Stay"),
                            QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("Reset")};
    // Flags 11 do not show the close button, but click() needs a button to be enabled, not
    // visible, so 255 still comes back.
    QCOMPARE(ProgressMessageWnd::showMessage(nullptr, QStringLiteral("?"), QPixmap(), 11, texts), 255);
    QCOMPARE(seen.ok, QStringLiteral("OK"));
    QCOMPARE(seen.cancel, QStringLiteral("No"));
    QCOMPARE(seen.close, QStringLiteral("Stay"));
    QCOMPARE(seen.byDefault, QStringLiteral("Reset"));
}

void tst_MessageWindows::tipClosesItself_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("hasIcon");
    QTest::newRow("success") << 0 << true;
    QTest::newRow("failure") << 1 << true;
    QTest::newRow("information") << 2 << true;
    QTest::newRow("no icon") << 5 << false;
}

void tst_MessageWindows::tipClosesItself()
{
    QFETCH(int, kind);
    QFETCH(bool, hasIcon);
    QWidget page;
    // The tip deletes itself later; the QPointer turns null at that moment, where a plain pointer
    // would dangle.
    QPointer<ProgressMessageWnd> tip = ProgressMessageWnd::showTip(&page, QStringLiteral("Done."), kind);
    QVERIFY(tip->isVisible());
    QVERIFY(!tip->isModal());
    QCOMPARE(label(tip, "icon")->isVisibleTo(tip), hasIcon);
    QCOMPARE(ProgressMessageWnd::iconFor(kind).isNull(), !hasIcon);
    QVERIFY(!tip->findChild<QWidget *>(QStringLiteral("OperationArea"))->isVisibleTo(tip));
    QVERIFY(!tip->findChild<QWidget *>(QStringLiteral("titleBar"))->isVisibleTo(tip));
    // Events run during the wait, which the tip needs in order to close; 10 s is the upper bound
    // and not the tip's duration.
    QTRY_VERIFY_WITH_TIMEOUT(tip.isNull(), 10000);
}

void tst_MessageWindows::busyWindowIsReusable()
{
    QWidget page;
    ProgressMessageWnd *busy = ProgressMessageWnd::createBusy(&page, QStringLiteral("Sending..."), QString());
    QCOMPARE(busy->parent(), &page);
    QVERIFY(!busy->isVisible());
    QVERIFY(label(busy, "icon")->movie());
    // Made ahead and hidden, it decodes no frame until it shows.
    QCOMPARE(label(busy, "icon")->movie()->state(), QMovie::NotRunning);
    busy->show();
    QCOMPARE(label(busy, "icon")->movie()->state(), QMovie::Running);
    // Hides the window and clears its text without deleting it: page still holds this one message
    // window, ready for another show().
    ProgressMessageWnd::closeAfter(busy, 50);
    QVERIFY(!busy->isVisible());
    QCOMPARE(busy->text(), QString());
    QCOMPARE(label(busy, "icon")->movie()->state(), QMovie::NotRunning);
    QCOMPARE(busy->findChildren<ProgressMessageWnd *>().size(), 0);
    QCOMPARE(page.findChildren<ProgressMessageWnd *>().size(), 1);
}

void tst_MessageWindows::progressDialog()
{
    QWidget owner;
    MCProgressDialog dialog(&owner);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Processing ..."));
    QCOMPARE(dialog.windowModality(), Qt::WindowModal);
    // A range from 0 to 0 makes Qt draw a busy indicator in place of a percentage.
    QCOMPARE(dialog.minimum(), 0);
    QCOMPARE(dialog.maximum(), 0);
    QVERIFY(!dialog.findChild<QPushButton *>());
    dialog.setLabelText(QStringLiteral("Executing strategy..."));
    dialog.show();
    // The dialog is already hidden when waitFor returns.
    dialog.waitFor(50);
    QVERIFY(!dialog.isVisible());
}

// Widgets need the QApplication that this main creates.
QTEST_MAIN(tst_MessageWindows)
#include "tst_messagewindows.moc"
