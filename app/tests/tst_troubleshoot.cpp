/*
 * Covers the troubleshooting window in two parts: its tool box of questions, with the state and
 * margins of each page, and the signals it sends. The signals come from its close button or are
 * passed on from the modal instructions dialog it opens. Each test makes its own window, while
 * init() loads and connects the wall again, since the dialog works on the card in use. Settings
 * are redirected to a temporary folder for the whole run.
 */
#include "ProjectClient/AppSettings.h"
#include "calibration/troubleshoot/CorrectGapTroubleshootWnd.h"
#include "calibration/dialogs/OperatingInstructionsDlg.h"

#include "TestWall.h"

#include <cuswidget/EToolBox.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Listed in page order. The frame named frame_answer_N belongs to index N - 1, so frame_answer_5
// is the page with title 4 when counting from zero.
const QStringList kTitles{QStringLiteral("What is the 100% ratio?"),
                          QStringLiteral("About screen offset issue"),
                          QStringLiteral("The screen does not respond after adjusting the gap data"),
                          QStringLiteral("Flower screen during adjustment of gap parameters"),
                          QStringLiteral("About reset and recovery functions"),
                          QStringLiteral("Unable to switch PCB mode"),
                          QStringLiteral("Regarding Erasure and Reload Functionality")};

QStringList titles(const EToolBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Reads the dynamic "status" property of each page. A page without it yields an empty string,
// which matches neither expected state.
QStringList states(const EToolBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->pageWidget(i)->property("status").toString();
    return out;
}

// Exactly one page is expanded: for 3 pages with page 1 current this gives retract, expand,
// retract.
QStringList expectedStates(int count, int current)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QString::fromLatin1(i == current ? "expand" : "retract");
    return out;
}

} // namespace

class tst_Troubleshoot : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settingsDir;
    QString m_settingsBefore;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void form();
    void pageStates();
    void hidePage();
    void closeButton();
    void instructions_data();
    void instructions();
};

// Runs before each data row as well. That matters for instructions(), where some rows connect to
// another card.
void tst_Troubleshoot::init()
{
    // the instructions read and write the switches of the card in use
    QVERIFY(TestWall::loadAndConnect());
}

void tst_Troubleshoot::form()
{
    CorrectGapTroubleshootWnd window;
    QCOMPARE(window.objectName(), QStringLiteral("CorrectGapTroubleshootWnd"));
    QCOMPARE(window.size(), QSize(420, 674));
    // The type is 0 until setType() is called; instructions() shows that this number becomes the
    // mode of the dialog.
    QCOMPARE(window.type(), 0);
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("title_Troubleshoot_2"))->text(), QStringLiteral("Troubleshoot"));
    QCOMPARE(window.findChild<QAbstractButton *>(QStringLiteral("btnInstructions"))->text(),
             QStringLiteral("Instructions"));
    QVERIFY(window.findChild<QAbstractButton *>(QStringLiteral("btnCloseTroubleshoot"))->text().isEmpty());
    QCOMPARE(titles(window.toolBox()), kTitles);
    // texts as written, trailing spaces included
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("label_answer_3_1"))->text(),
             QStringLiteral("If the gapparameters are adjusted, the screen does not respond due to the following reasons:  "));
    QVERIFY(window.findChild<QLabel *>(QStringLiteral("label_answer_5_1_2"))->text().contains(
        QStringLiteral("click \"Solidify\" to save")));
    auto *large = window.findChild<QLabel *>(QStringLiteral("label_answer_1_2"));
    QCOMPARE(large->font().pointSize(), 15);
    QCOMPARE(large->alignment(), Qt::AlignLeft | Qt::AlignTop);
    // each answer lives inside its page
    QCOMPARE(window.toolBox()->indexOf(window.findChild<QWidget *>(QStringLiteral("frame_answer_7"))), 6);
}

void tst_Troubleshoot::pageStates()
{
    CorrectGapTroubleshootWnd window;
    EToolBox *box = window.toolBox();
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(states(box), expectedStates(7, 0));
    // Only the open page has the 10 pixel margin at its bottom; closed pages have none.
    QCOMPARE(box->pageWidget(0)->layout()->contentsMargins(), QMargins(0, 0, 0, 10));
    QCOMPARE(box->pageWidget(1)->layout()->contentsMargins(), QMargins(0, 0, 0, 0));

    // A change of page has to update two pages: the new one gains the state and the margin, and
    // the old one loses both.
    box->setCurrentIndex(3);
    QCOMPARE(states(box), expectedStates(7, 3));
    QCOMPARE(box->pageWidget(3)->layout()->contentsMargins(), QMargins(0, 0, 0, 10));
    QCOMPARE(box->pageWidget(0)->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(box->pageWidget(3)->layout()->spacing(), 0);
}

void tst_Troubleshoot::hidePage()
{
    CorrectGapTroubleshootWnd window;
    // An unknown name must leave every page in place.
    window.hidePage(QStringLiteral("no_such_child"));
    QCOMPARE(titles(window.toolBox()), kTitles);

    window.hidePage(QStringLiteral("frame_answer_5"));
    // Removing index 4 from the full list gives the expected titles, with the order of the others
    // unchanged.
    QStringList remaining = kTitles;
    remaining.removeAt(4);
    QCOMPARE(titles(window.toolBox()), remaining);
    // The frame is hidden but not deleted, so it can still be found by name although its page has
    // left the tool box.
    QVERIFY(window.findChild<QWidget *>(QStringLiteral("frame_answer_5"))->isHidden());
    // Pages behind the hidden one move up: frame_answer_6 goes from index 5 to 4.
    QCOMPARE(window.toolBox()->indexOf(window.findChild<QWidget *>(QStringLiteral("frame_answer_6"))), 4);
    // The current index is asked from the box, so the check holds whichever page is open: one of
    // the six is expanded and the rest are not.
    QCOMPARE(states(window.toolBox()), expectedStates(6, window.toolBox()->currentIndex()));
}

void tst_Troubleshoot::closeButton()
{
    CorrectGapTroubleshootWnd window;
    QSignalSpy spy(&window, &CorrectGapTroubleshootWnd::sig_closeTroubleshoot);
    window.findChild<QAbstractButton *>(QStringLiteral("btnCloseTroubleshoot"))->click();
    QCOMPARE(spy.count(), 1);
}

void tst_Troubleshoot::instructions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("signal");
    // True where the signal carries a bool to check. The connection page's signal has no argument,
    // and reading one from the spy would go out of range.
    QTest::addColumn<bool>("carriesOn");
    QTest::addColumn<bool>("otherCardMeanwhile");
    QTest::newRow("calibration switch") << 1 << "btnCorrect"
                                        << QByteArray(SIGNAL(sig_switchOnCorrectByDialog(bool))) << true << false;
    QTest::newRow("gap switch") << 0 << "btnGap" << QByteArray(SIGNAL(sig_switchOnGapByDialog(bool))) << true
                                << false;
    QTest::newRow("bypass switch") << 0 << "btnBypass" << QByteArray(SIGNAL(sig_switchOnByPassByDialog(bool)))
                                   << true << false;
    QTest::newRow("connection page") << 1 << "btnConnection"
                                     << QByteArray(SIGNAL(sig_questSwitchConnectionPage())) << false << false;
    // Another card came into use while the dialog was open: its switch went to the dialog's card,
    // which the pages' switches no longer show.
    QTest::newRow("calibration switch, another card in use")
        << 1 << "btnCorrect" << QByteArray(SIGNAL(sig_switchOnCorrectByDialog(bool))) << true << true;
    QTest::newRow("bypass switch, another card in use")
        << 0 << "btnBypass" << QByteArray(SIGNAL(sig_switchOnByPassByDialog(bool))) << true << true;
}

void tst_Troubleshoot::instructions()
{
    QFETCH(int, type);
    QFETCH(QString, control);
    QFETCH(QByteArray, signal);
    QFETCH(bool, carriesOn);
    QFETCH(bool, otherCardMeanwhile);

    CorrectGapTroubleshootWnd window;
    window.setType(type);
    QSignalSpy spy(&window, signal.constData());
    // Stays at -1 if no instructions dialog was active when the timer fired, so the comparison
    // with type then fails.
    int shownMode = -1;
    bool clicked = false;
    // runs inside the dialog's own event loop
    QTimer::singleShot(0, &window, [&] {
        auto *dialog = qobject_cast<OperatingInstructionsDlg *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shownMode = dialog->mode();
        // The change of card comes after the dialog has opened and before its button is clicked,
        // so the dialog still belongs to the first card.
        if (otherCardMeanwhile)
            QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
        if (auto *button = dialog->findChild<QAbstractButton *>(control)) {
            button->click();
            clicked = true;
        }
        // Some buttons may leave the dialog open. It has to be closed here, or the click that
        // opened it would not return.
        if (dialog->isVisible())
            dialog->reject();
    });
    // Blocks until the dialog is closed, which is why the timer is set up before this click.
    window.findChild<QAbstractButton *>(QStringLiteral("btnInstructions"))->click();
    QCOMPARE(shownMode, type);
    QVERIFY(clicked);
    // With another card in use the window must not pass the signal on, as its pages would then
    // show a switch that was not changed on their card.
    QCOMPARE(spy.count(), otherCardMeanwhile ? 0 : 1);
    if (carriesOn && !otherCardMeanwhile)
        QCOMPARE(spy.at(0).at(0).toBool(), true);
    // every click makes a dialog of its own, gone when it closes
    QVERIFY(window.findChildren<OperatingInstructionsDlg *>().isEmpty());
}

void tst_Troubleshoot::initTestCase()
{
    // settings written along the way stay in the test's own folder
    QVERIFY(m_settingsDir.isValid());
    // The old path is remembered before it is replaced, so that cleanupTestCase() can restore it.
    // Qt Test calls this function first, wherever it is defined.
    m_settingsBefore = settingsFilePath();
    setSettingsFilePath(m_settingsDir.filePath(QStringLiteral("settings.ini")));
}

void tst_Troubleshoot::cleanupTestCase()
{
    // Put back at the end of the run, before the temporary folder is removed together with the
    // test object.
    setSettingsFilePath(m_settingsBefore);
}

QTEST_MAIN(tst_Troubleshoot)
#include "tst_troubleshoot.moc"
