/*
 * The popup and the strip are driven through their child widgets, found by object name, and judged
 * by the signals they send and the state they are left in. The popup is made anew in each test,
 * while the strip is a single shared instance whose switch and sizes carry over from test to test,
 * so init() turns the switch off first. A main window lives through the whole run, because the
 * strip's success message appears in its status bar. The strip takes sizes from the page, lets the
 * user change them in two spin boxes and sends one when its switch is clicked.
 */
#include "calibration/dialogs/ResetPCBDlg.h"
#include "calibration/dialogs/SwitchTipsDlg.h"
#include "ProjectClient/AppSettings.h"
#include "screen/page/MCScreen.h"
#include "shell/MainWindow.h"
#include "shell/PageNavigator.h"
#include "shell/ShellPages.h"

#include "TestWall.h"

#include <cuswidget/MCCusSwitchButton.h>

#include <QAbstractButton>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The sizes the strip sent, in order.
struct SentSizes : QObject
{
    QList<QSize> sizes;
    explicit SentSizes(ResetPCBDlg *strip)
    {
        // With this object as context the connection ends when the collector goes out of scope,
        // while the strip lives on. The signal hands over a reference, and the list keeps a copy
        // of the size.
        connect(strip, &ResetPCBDlg::sig_ResetPCBSize, this, [this](QSize &size) { sizes << size; });
    }
};

// setValue() alone does not emit editingFinished, and that is the signal on which the strip
// accepts or rejects a value. Emitting it stands for the user pressing Enter or leaving the box.
void enter(QSpinBox *box, int value)
{
    box->setValue(value);
    emit box->editingFinished();
}

} // namespace

// The switch tips popup and the LED-board size strip shared by the calibration and gap pages.
class tst_TipWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void switchTipsForm();
    void switchTipsAnswers_data();
    void switchTipsAnswers();
    void switchTipsClickOutside();
    void resetSingleInstance();
    void resetForm();
    void resetSizes_data();
    void resetSizes();
    void resetSpinBoxes_data();
    void resetSpinBoxes();
    void resetFrameToggles();

private:
    // Asks for the instance on every use instead of keeping a pointer, since resetSingleInstance()
    // destroys one strip and later tests work with its successor.
    ResetPCBDlg *strip() { return ResetPCBDlg::instance(); }
    QSpinBox *box(const char *name) { return strip()->findChild<QSpinBox *>(QLatin1String(name)); }
    QAbstractButton *switchButton() { return strip()->findChild<QAbstractButton *>("btnSwitchEnable"); }

    Core::Internal::MainWindow *m_window = nullptr;
    QTemporaryDir m_dir;
    QString m_settingsBefore;
};

void tst_TipWidgets::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // the main window keeps its settings in the test's own folder
    m_settingsBefore = settingsFilePath();
    setSettingsFilePath(m_dir.filePath(QStringLiteral("settings.ini")));
    // The wall is connected before the window is made, because the page the window enters loads
    // the card in use.
    QVERIFY(TestWall::loadAndConnect());
    m_window = new Core::Internal::MainWindow;
    // The window enters the screen page, which reloads the card in use when the entry arrives.
    auto *screen = qobject_cast<MCScreen *>(PageNavigator::instance()->page(ShellPages::kScreen));
    QVERIFY(screen);
    QTRY_VERIFY(screen->isReady());
}

void tst_TipWidgets::cleanupTestCase()
{
    // The window goes while the settings path still points to the test's folder, so anything it
    // saves on the way out does not reach the user's settings.
    delete m_window;
    setSettingsFilePath(m_settingsBefore);
}

void tst_TipWidgets::init()
{
    // the strip keeps its switch between uses, as both pages share it
    if (switchButton()->isChecked())
        switchButton()->click();
    // Cleared last, so that neither an earlier test nor the click above leaves a message behind;
    // resetSizes() compares the message text.
    m_window->statusBar()->clearMessage();
}

void tst_TipWidgets::switchTipsForm()
{
    SwitchTipsDlg dialog;
    QCOMPARE(dialog.windowFlags(), Qt::WindowFlags(Qt::Popup | Qt::FramelessWindowHint));
    QCOMPARE(dialog.size(), QSize(250, 150));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(dialog.graphicsEffect());
    QVERIFY(shadow);
    QCOMPARE(shadow->blurRadius(), 15.0);
    QCOMPARE(shadow->offset(), QPointF(3, 3));
    QCOMPARE(shadow->color(), QColor(255, 255, 255, 128));
    QVERIFY(dialog.findChild<QLabel *>("label_Icon")->text().isEmpty());
    QCOMPARE(dialog.findChild<QLabel *>("label_Icon")->minimumSize(), QSize(22, 22));
    QCOMPARE(dialog.findChild<QLabel *>("label_Tips")->text(), QStringLiteral("Tips"));
    QCOMPARE(dialog.findChild<QAbstractButton *>("btnClose")->text(), QStringLiteral("X"));
    auto *text = dialog.findChild<QLabel *>("label_Text");
    QVERIFY(text->text().isEmpty());
    QVERIFY(text->wordWrap());
    QCOMPARE(text->minimumHeight(), 60);
    QCOMPARE(dialog.findChild<QAbstractButton *>("btnCancel")->text(), QStringLiteral("Cancel"));
    QCOMPARE(dialog.findChild<QAbstractButton *>("btnOK")->text(), QStringLiteral("OK"));
    const QMetaObject *meta = dialog.metaObject();
    // Signal indexes follow the order of declaration, so these two checks fix the order as close,
    // cancel, OK.
    QVERIFY(meta->indexOfSignal("sig_Close()") < meta->indexOfSignal("sig_Cancel()"));
    QVERIFY(meta->indexOfSignal("sig_Cancel()") < meta->indexOfSignal("sig_OK()"));
}

void tst_TipWidgets::switchTipsAnswers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("signal");
    // SIGNAL() puts a code character in front of the signature, and the spy's string constructor
    // requires it. The row therefore stores the macro's result and not a bare signature.
    QTest::newRow("OK") << "btnOK" << QByteArray(SIGNAL(sig_OK()));
    QTest::newRow("Cancel") << "btnCancel" << QByteArray(SIGNAL(sig_Cancel()));
    QTest::newRow("close") << "btnClose" << QByteArray(SIGNAL(sig_Close()));
}

void tst_TipWidgets::switchTipsAnswers()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, signal);
    SwitchTipsDlg dialog;
    // Watches the signal the row expects, next to one spy for each of the three. A count of 1 here
    // and a sum of 1 over the three mean that the other two stayed silent.
    QSignalSpy answer(&dialog, signal.constData());
    QSignalSpy ok(&dialog, &SwitchTipsDlg::sig_OK);
    QSignalSpy cancel(&dialog, &SwitchTipsDlg::sig_Cancel);
    QSignalSpy closed(&dialog, &SwitchTipsDlg::sig_Close);
    dialog.setText(QStringLiteral("Turn calibration on while the simulation is on?"));
    dialog.setOkText(QStringLiteral("Turn on"));
    dialog.setCancelText(QStringLiteral("Keep off"));
    // the popup hides itself on the answer: when it was visible then, it saw the click
    bool visibleAtAnswer = false;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QObject::connect(&dialog, &SwitchTipsDlg::sig_OK, &dialog, [&] { visibleAtAnswer = dialog.isVisible(); });
    QObject::connect(&dialog, &SwitchTipsDlg::sig_Cancel, &dialog, [&] { visibleAtAnswer = dialog.isVisible(); });
    QObject::connect(&dialog, &SwitchTipsDlg::sig_Close, &dialog, [&] { visibleAtAnswer = dialog.isVisible(); });
    dialog.findChild<QAbstractButton *>(button)->click();
    QCOMPARE(answer.count(), 1);
    QCOMPARE(ok.count() + cancel.count() + closed.count(), 1);
    QVERIFY(visibleAtAnswer);   // the signal comes before the popup goes
    QVERIFY(!dialog.isVisible());
    // shown again for the next question: the texts stay until replaced
    dialog.show();
    QCOMPARE(dialog.findChild<QLabel *>("label_Text")->text(),
             QStringLiteral("Turn calibration on while the simulation is on?"));
    QCOMPARE(dialog.findChild<QAbstractButton *>("btnOK")->text(), QStringLiteral("Turn on"));
    QCOMPARE(dialog.findChild<QAbstractButton *>("btnCancel")->text(), QStringLiteral("Keep off"));
}

void tst_TipWidgets::switchTipsClickOutside()
{
    SwitchTipsDlg dialog;
    QSignalSpy ok(&dialog, &SwitchTipsDlg::sig_OK);
    QSignalSpy cancel(&dialog, &SwitchTipsDlg::sig_Cancel);
    QSignalSpy closed(&dialog, &SwitchTipsDlg::sig_Close);
    // Leaves room above and to the left: the click at (-20, -20) in the popup's coordinates lands
    // at (80, 80) on the screen, outside the popup.
    dialog.move(100, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
    QTRY_VERIFY(!dialog.isVisible());
    // Clicking elsewhere closes the popup without any answer, so a caller cannot count on
    // receiving one of the three signals.
    QCOMPARE(ok.count() + cancel.count() + closed.count(), 0);
}

void tst_TipWidgets::resetSingleInstance()
{
    ResetPCBDlg *first = ResetPCBDlg::instance();
    QCOMPARE(ResetPCBDlg::instance(), first);
    // a page that owned it and went took it along: the next use gets a fresh strip
    {
        // Leaving the block destroys the page and, with it, its child the strip. From then on the
        // first pointer is dangling.
        QWidget page;
        first->setParent(&page);
    }
    // Not compared with the first pointer, because a new strip may be given the same address.
    // Having no parent shows that it is a fresh one.
    ResetPCBDlg *second = ResetPCBDlg::instance();
    QVERIFY(second);
    QCOMPARE(ResetPCBDlg::instance(), second);
    QVERIFY(!second->parentWidget());
}

void tst_TipWidgets::resetForm()
{
    ResetPCBDlg *widget = strip();
    QCOMPARE(widget->objectName(), QStringLiteral("ResetPCBDlg"));
    QCOMPARE(widget->windowTitle(), QStringLiteral("Form"));
    QVERIFY(widget->findChild<QFrame *>("frame_Title"));
    QVERIFY(widget->findChild<QAbstractButton *>("radioButton_ResetPCBDlg")->text().isEmpty());
    auto *caption = widget->findChild<QLabel *>("label_ResetPCBSize");
    QCOMPARE(caption->text(), QStringLiteral("ResetPCBSize"));
    QCOMPARE(caption->font().pointSize(), 15);
    QCOMPARE(caption->font().weight(), 75);
    // A page may draw the heading as its own headings are; the next page to take the strip in
    // finds it as it was made.
    QFont plain = caption->font();
    plain.setPointSize(12);
    plain.setWeight(QFont::Normal);
    widget->setHeadingStyle(plain, 6);
    QCOMPARE(caption->font().pointSize(), 12);
    QCOMPARE(caption->font().weight(), int(QFont::Normal));
    {
        QWidget page;
        // Moving to another parent is what drops the borrowed heading style, with no call from the
        // page.
        widget->setParent(&page);
        QCOMPARE(caption->font().pointSize(), 15);
        QCOMPARE(caption->font().weight(), 75);
        // Taken out again before the page is destroyed; otherwise the strip would go with it and
        // the pointers used below would be left dangling.
        widget->setParent(nullptr);
    }
    QVERIFY(qobject_cast<MCCusSwitchButton *>(switchButton()));
    QCOMPARE(switchButton()->font().pointSize(), 12);
    QCOMPARE(widget->findChild<QLabel *>("label_Width")->text(), QStringLiteral("Width:"));
    QCOMPARE(widget->findChild<QLabel *>("label_Height")->text(), QStringLiteral("Height:"));
    for (const char *name : {"spinBox_Width", "spinBox_Height"}) {
        QCOMPARE(box(name)->minimum(), 1);
        QCOMPARE(box(name)->maximum(), 65535);
        QCOMPARE(box(name)->alignment(), Qt::AlignCenter);
    }
}

void tst_TipWidgets::resetSizes_data()
{
    QTest::addColumn<QSize>("module");
    QTest::addColumn<QSize>("pcb");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("board size unknown") << QSize(128, 128) << QSize(0, 0) << QSize(128, 128);
    QTest::newRow("board size known") << QSize(128, 128) << QSize(64, 32) << QSize(64, 32);
    // One unknown side makes the whole board size unknown: the strip shows the cabinet's 256 x 128
    // and does not mix the two into 256 x 64.
    QTest::newRow("board width unknown") << QSize(256, 128) << QSize(0, 64) << QSize(256, 128);
    QTest::newRow("boards 32 x 16 on cabinets 64 x 32") << QSize(64, 32) << QSize(32, 16) << QSize(32, 16);
}

void tst_TipWidgets::resetSizes()
{
    QFETCH(QSize, module);
    QFETCH(QSize, pcb);
    QFETCH(QSize, shown);
    strip()->setSizes(module, pcb);
    QCOMPARE(box("spinBox_Width")->value(), shown.width());
    QCOMPARE(box("spinBox_Height")->value(), shown.height());
    // A focus passing through the boxes, nothing typed, changes nothing.
    for (const char *name : {"spinBox_Height", "spinBox_Width"})
        emit box(name)->editingFinished();
    QCOMPARE(strip()->resetSize(), shown);
    // Starts collecting only after the focus check, so the list holds just what the two clicks
    // send.
    SentSizes sent(strip());
    switchButton()->click();   // on: the size shown, locked
    QVERIFY(!box("spinBox_Width")->isEnabled());
    QVERIFY(!box("spinBox_Height")->isEnabled());
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("Reset PCBSize Success!"));
    switchButton()->click();   // off: the page's own size
    QVERIFY(box("spinBox_Width")->isEnabled());
    // Switching off sends the board size exactly as the page gave it, even when it is unknown. The
    // first row sends 128 x 128 and then 0 x 0.
    QCOMPARE(sent.sizes, (QList<QSize>{shown, pcb}));

    // A page that refuses the size puts the switch back: nothing says the size was taken.
    m_window->statusBar()->clearMessage();
    // The refusal happens inside the signal, before the strip's click handling is over, so the
    // strip has to look at its switch again before it reports success.
    const QMetaObject::Connection refuse =
        connect(strip(), &ResetPCBDlg::sig_ResetPCBSize, strip(), [this] { strip()->undoSwitch(); });
    switchButton()->click();
    // The context object is the strip itself, which outlives this test. Left connected, the
    // refusal would undo the switch in the tests that follow.
    disconnect(refuse);
    QVERIFY(!switchButton()->isChecked());
    QVERIFY(box("spinBox_Width")->isEnabled());
    QCOMPARE(m_window->statusBar()->currentMessage(), QString());
}

void tst_TipWidgets::resetSpinBoxes_data()
{
    QTest::addColumn<int>("cabinet");  // the cabinet's side
    QTest::addColumn<int>("before");   // the boards' side before
    QTest::addColumn<int>("entered");
    QTest::addColumn<int>("kept");
    // A side is kept only if it divides the cabinet's side; otherwise the box returns to the value
    // before. 128 / 48 leaves 32, so 64 comes back, while 32 fits four times and stays.
    QTest::newRow("48 does not divide 128") << 128 << 64 << 48 << 64;
    QTest::newRow("32") << 128 << 64 << 32 << 32;
    QTest::newRow("64") << 128 << 64 << 64 << 64;
    QTest::newRow("128") << 128 << 64 << 128 << 128;
    // A board larger than its cabinet is refused like one that does not divide it, while 128,
    // exactly one board per cabinet, is accepted.
    QTest::newRow("256 is above the cabinet") << 128 << 64 << 256 << 64;
    QTest::newRow("16 typed for a cabinet side of 32") << 32 << 32 << 16 << 16;
}

void tst_TipWidgets::resetSpinBoxes()
{
    QFETCH(int, cabinet);
    QFETCH(int, before);
    QFETCH(int, entered);
    QFETCH(int, kept);
    strip()->setSizes(QSize(cabinet, cabinet), QSize(before, before));
    SentSizes sent(strip());
    // The sides are entered one after the other, and each box is checked right after its own
    // entry, so width and height are judged separately.
    for (const char *name : {"spinBox_Width", "spinBox_Height"}) {
        enter(box(name), entered);
        QCOMPARE(box(name)->value(), kept);
    }
    QCOMPARE(strip()->resetSize(), QSize(kept, kept));
    QVERIFY(sent.sizes.isEmpty());   // only the switch sends
    switchButton()->click();
    QCOMPARE(sent.sizes, QList<QSize>{QSize(kept, kept)});
}

void tst_TipWidgets::resetFrameToggles()
{
    auto *frame = strip()->findChild<QFrame *>("frame_PCBSize");
    auto *radio = strip()->findChild<QAbstractButton *>("radioButton_ResetPCBDlg");
    // The strip is shared, so the frame's state is taken as found and not assumed. isHidden() is
    // used because isVisible() is false for every child of a strip that is not on screen. The
    // second click leaves the frame as it was.
    const bool hiddenBefore = frame->isHidden();
    radio->click();
    QCOMPARE(frame->isHidden(), !hiddenBefore);
    radio->click();
    QCOMPARE(frame->isHidden(), hiddenBefore);
}

QTEST_MAIN(tst_TipWidgets)
#include "tst_tipwidgets.moc"
