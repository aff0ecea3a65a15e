/*
 * Walks the gap detection wizard through its own buttons and checks what it shows and emits at
 * each step. A test builds a fresh dialog, clicks to the page it needs, then attaches a recorder
 * or signal spies, so that signals of the way there stay out of the expected lists. Clicks are
 * synchronous: once a press returns, the slots connected in these tests have run and the page has
 * changed, so results are compared at once without an event loop wait. Widgets are found by object
 * name, which makes those names part of what is tested.
 */
#include "calibration/dialogs/GapDetectionDlg.h"
#include "calibration/dialogs/OperatingInstructionsDlg.h"

#include "TestWall.h"

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMovie>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

namespace {

// Every signal of the wizard in emission order, with the dialog's visibility at that moment.
class Recorder : public QObject
{
    Q_OBJECT
public:
    // Only signals emitted after construction are noted, so the place where a test creates the
    // recorder decides which events it expects. The dialog is kept as a plain pointer and is not
    // owned.
    explicit Recorder(GapDetectionDlg *dialog)
        : m_dialog(dialog)
    {
        // The recorder is the context object of these connections: they end when either it or the
        // dialog is destroyed, so note() cannot run on a dialog that is gone.
        connect(dialog, &GapDetectionDlg::sig_StartDetection, this, [this] { note("start"); });
        connect(dialog, &GapDetectionDlg::sig_ReloadGapData, this, [this](bool on) { note("reload", on); });
        connect(dialog, &GapDetectionDlg::sig_CorrectionData, this, [this](bool on) { note("correction", on); });
        connect(dialog, &GapDetectionDlg::sig_ResetGapData, this, [this](bool on) { note("reset", on); });
        connect(dialog, &GapDetectionDlg::sig_ResultDetection, this, [this](bool on) { note("result", on); });
    }

    // The three lists grow together, one entry per signal, so the same index describes the same
    // event. A test that clears one must also clear the others it still compares.
    QStringList events;
    QList<bool> visible;   // the dialog's visibility at each event
    QList<int> pages;      // the page on show at each event

private:
    // A signal with a flag passes it as 0 or 1, giving "reload 1" or "result 0". The default of -1
    // marks a signal without an argument, which is noted by its bare name, as "start".
    void note(const char *name, int value = -1)
    {
        events << (value < 0 ? QString::fromLatin1(name) : QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(value));
        visible << m_dialog->isVisible();
        // The page is read inside the emission, so it tells whether the wizard turned the page
        // before or after telling its receivers.
        pages << m_dialog->findChild<QStackedWidget *>("stackedWidget")->currentIndex();
    }

    GapDetectionDlg *m_dialog;
};

// Index of the page on show, as the tests below reach them: 0 start, 1 waiting, 2 pattern choice,
// 3 import of correction data, 4 success, 5 failure with another try, 6 final failure. The lookup
// is not checked for null, so the stack must exist under this name.
int page(const GapDetectionDlg &dialog)
{
    return dialog.findChild<QStackedWidget *>("stackedWidget")->currentIndex();
}

// The header's state is a property set on the icon label, not a member of the dialog; if it were
// never set, this would give an empty string and the comparison would fail.
QString mode(const GapDetectionDlg &dialog)
{
    return dialog.findChild<QLabel *>("label_Icon")->property("mode").toString();
}

QString title(const GapDetectionDlg &dialog)
{
    return dialog.findChild<QLabel *>("label_Describe")->text();
}

// click() also works on a button whose window is hidden, so tests that don't look at visibility
// never show the dialog. On a disabled button it does nothing, and a following page check would
// then fail.
void press(GapDetectionDlg &dialog, const char *button)
{
    dialog.findChild<QAbstractButton *>(QLatin1String(button))->click();
}

// Starts the detection and lands on the pattern page.
void toPatternPage(GapDetectionDlg &dialog)
{
    // The wizard leaves the waiting page when the emission of sig_StartDetection returns. With no
    // slow receiver connected that is immediate, so this one click ends on page 2.
    press(dialog, "pushButton_StartDetection");
}

// An empty name leaves all the patterns unchecked, which is a case of its own: confirming then
// leads to page 6 instead of page 5.
void choose(GapDetectionDlg &dialog, const QString &radio)
{
    if (!radio.isEmpty())
        dialog.findChild<QRadioButton *>(radio)->setChecked(true);
}

} // namespace

// The gap detection wizard: pages, header modes and titles, the signals of each button in their
// order against the dialog's closing, the re-detection count and the instructions it opens.
class tst_GapDetection : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the other tests; if the wall cannot be loaded and connected, QtTest runs
    // none of them. checkConfig() also needs a second card on this wall.
    void initTestCase();
    void form();
    void startDetection();
    // QtTest pairs each function with the one of the same name ending in _data and runs it once
    // per row. Row values must be streamed in the order of the addColumn calls and with their
    // types, as QFETCH reads them by name and type.
    void patterns_data();
    void patterns();
    void closingButtons_data();
    void closingButtons();
    void reDetectionCounts_data();
    void reDetectionCounts();
    void reDetectionFromRetryPage();
    void cancelOnFirstPage();
    void checkConfig();
};

void tst_GapDetection::initTestCase()
{
    QVERIFY(TestWall::loadAndConnect());
}

void tst_GapDetection::form()
{
    GapDetectionDlg dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("GapDetectionDlg"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(dialog.size(), QSize(434, 244));
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(page(dialog), 0);
    QCOMPARE(mode(dialog), QStringLiteral("Detection"));
    QCOMPARE(title(dialog), QStringLiteral("Detection"));
    QCOMPARE(dialog.reDetectionCount(), 0);
    auto *stack = dialog.findChild<QStackedWidget *>("stackedWidget");
    QCOMPARE(stack->count(), 7);
    // Object names count from 1 and indexes from 0, so page_3 is index 2. The digit at the end of
    // most button names follows the page name: pushButton_OK_3 sits on page_3.
    for (int i = 0; i < 7; ++i)
        QCOMPARE(stack->widget(i)->objectName(), QStringLiteral("page_%1").arg(i + 1));
    const QList<QPair<const char *, const char *>> texts = {
        {"label_Tips", "Prior to operation, verify the on-screen display effect and select the appropriate graphic "
                       "pattern to confirm proper seam correction performance."},
        {"label_Tips_4", "Please choose the import method to ensure the accuracy of the current screen data."},
        {"label_Tips_5", "Detection successful. Please initialize the data and proceed with seam correction."},
        {"label_Tips_6", "Detection failed, please retest or check the graphics card configuration again."},
        {"label_Tips_7", "Detection failed, please replace the computer and try again."},
        {"pushButton_Cancel_1", "Cancel"},
        {"pushButton_StartDetection", "Start Detection"},
        {"pushButton_ReDetection_3", "ReDetection"},
        {"pushButton_OK_3", "OK"},
        {"pushButton_NoCorrectionData", "No corrected data"},
        {"pushButton_CorrectionData", "Correction data file"},
        {"pushButton_Cancel_5", "Cancel"},
        {"pushButton_Reset", "Initialize"},
        {"pushButton_CheckConfig", "Check Config"},
        {"pushButton_ReDetection_6", "ReDetction"},
        {"pushButton_Cancel_7", "Cancel"},
        {"pushButton_OK_7", "OK"},
    };
    // Labels and buttons both have a "text" property, so one loop covers them without casting. The
    // null check names the missing widget before it is used.
    for (const auto &entry : texts) {
        QObject *object = dialog.findChild<QObject *>(QLatin1String(entry.first));
        QVERIFY2(object, entry.first);
        QCOMPARE(object->property("text").toString(), QString::fromUtf8(entry.second));
    }
    // The pattern buttons carry no text; their pictures come from the style sheet. The minimum of
    // 90 x 90 matches the picture size checked further down, so a picture is not cut off.
    for (const char *name : {"radioButton_Gap", "radioButton_Correct", "radioButton_CorrectAndGap", "radioButton_Normal"}) {
        auto *radio = dialog.findChild<QRadioButton *>(QLatin1String(name));
        QVERIFY(radio->text().isEmpty());
        QVERIFY(!radio->isChecked());
        QCOMPARE(radio->minimumSize(), QSize(90, 90));
    }
    // choosing one pattern unchooses the other
    choose(dialog, "radioButton_Gap");
    // The second choice must clear the first through the radio buttons' exclusivity, since the
    // wizard would otherwise have two patterns to decide from.
    choose(dialog, "radioButton_Normal");
    QVERIFY(!dialog.findChild<QRadioButton *>("radioButton_Gap")->isChecked());
    QCOMPARE(dialog.findChild<QLabel *>("label_Icon_2")->size(), QSize(22, 22));
    QVERIFY(dialog.findChild<QLabel *>("label_Icon_2")->movie()->isValid());
    // the pictures the style sheet names are there
    for (const char *name : {"yuanquan", "xingxing", "yuanquanhexingxing", "normal"}) {
        for (const char *suffix : {".png", "-checked.png"}) {
            const QString path = QStringLiteral(":/Resources/Normal/GapDetection/%1%2").arg(QLatin1String(name), QLatin1String(suffix));
            // A missing or unreadable resource gives a null image of size 0 x 0, so the size
            // comparison also proves that the file is there.
            QCOMPARE(QImage(path).size(), QSize(90, 90));
        }
    }
    for (const char *name : {"Detection", "Detected", "DetectionSuccess", "DetectionFailed"})
        QVERIFY(QFile::exists(QStringLiteral(":/Resources/Normal/GapDetection/%1.svg").arg(QLatin1String(name))));
}

void tst_GapDetection::startDetection()
{
    GapDetectionDlg dialog;
    int pageDuringWork = -1;
    QString tipsDuringWork, modeDuringWork, titleDuringWork;
    // The waiting page is on show only during this emission; after the click returns it is already
    // gone. The state is therefore copied out here and compared later. The starting value -1 is no
    // page index, so a signal that never comes is noticed.
    connect(&dialog, &GapDetectionDlg::sig_StartDetection, this, [&] {
        pageDuringWork = page(dialog);
        tipsDuringWork = dialog.findChild<QLabel *>("label_Tips_2")->text();
        modeDuringWork = mode(dialog);
        titleDuringWork = title(dialog);
    });
    toPatternPage(dialog);
    QCOMPARE(pageDuringWork, 1);
    QCOMPARE(tipsDuringWork, QStringLiteral("Detecting in progress, please wait..."));
    QCOMPARE(modeDuringWork, QStringLiteral("Detecting"));
    QCOMPARE(titleDuringWork, QStringLiteral("Detecting"));
    // the pattern page comes only once the receiver has returned
    QCOMPARE(page(dialog), 2);
    // The icon keeps its "Detecting" state on the pattern page; only the title changes.
    QCOMPARE(mode(dialog), QStringLiteral("Detecting"));
    QCOMPARE(title(dialog), QStringLiteral("Select Current LED Pattern"));
}

// A row gives the chosen pattern and where OK leads. Both patterns that include a gap reload with
// 1 and reach success, the calibration pattern alone reloads with 0 and asks for a data file, and
// the last two rows fail without any reload.
void tst_GapDetection::patterns_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("title");
    QTest::newRow("gap pattern") << "radioButton_Gap" << QStringList{"reload 1"} << 4 << "DetectionSuccess"
                                 << "DetectionSuccess";
    QTest::newRow("calibration pattern") << "radioButton_Correct" << QStringList{"reload 0"} << 3 << "Detecting"
                                         << "Import Correction Data file";
    QTest::newRow("both") << "radioButton_CorrectAndGap" << QStringList{"reload 1"} << 4 << "DetectionSuccess"
                          << "DetectionSuccess";
    QTest::newRow("normal picture") << "radioButton_Normal" << QStringList() << 5 << "DetectionFailed"
                                    << "DetectionFailed";
    QTest::newRow("nothing chosen") << "" << QStringList() << 6 << "DetectionFailed" << "DetectionFailed";
}

void tst_GapDetection::patterns()
{
    QFETCH(QString, radio);
    QFETCH(QStringList, events);
    // These fetched variables hide the helper functions of the same names, hence the :: in the
    // calls below.
    QFETCH(int, page);
    QFETCH(QString, mode);
    QFETCH(QString, title);
    GapDetectionDlg dialog;
    toPatternPage(dialog);
    // Created after the start, so "start" is not among the events of the row.
    Recorder recorder(&dialog);
    QString waitTips;
    connect(&dialog, &GapDetectionDlg::sig_ReloadGapData, this,
            [&] { waitTips = dialog.findChild<QLabel *>("label_Tips_2")->text() + " / " + ::title(dialog); });
    choose(dialog, radio);
    press(dialog, "pushButton_OK_3");
    QCOMPARE(recorder.events, events);
    if (!events.isEmpty()) {
        // The list holds exactly one entry, so this also checks that the reload is asked for only
        // once.
        QCOMPARE(recorder.pages, QList<int>{1});   // the reload waits on the waiting page
        QCOMPARE(waitTips, QStringLiteral("Reloading in progress, please wait... / Reloading"));
    }
    QCOMPARE(::page(dialog), page);
    QCOMPARE(::mode(dialog), mode);
    QCOMPARE(::title(dialog), title);
}

// The radio column serves to reach the page that holds the button: the calibration pattern leads
// to page 3, the gap pattern to page 4, and no choice to page 6.
void tst_GapDetection::closingButtons_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("visibleAtSignals");
    QTest::newRow("no corrected data") << "radioButton_Correct" << "pushButton_NoCorrectionData"
                                       << QStringList{"correction 0", "result 1"} << false;
    QTest::newRow("correction data file") << "radioButton_Correct" << "pushButton_CorrectionData"
                                          << QStringList{"correction 1", "result 1"} << false;
    QTest::newRow("success, cancel") << "radioButton_Gap" << "pushButton_Cancel_5"
                                     << QStringList{"reset 0", "result 1"} << false;
    QTest::newRow("success, initialise") << "radioButton_Gap" << "pushButton_Reset"
                                         << QStringList{"reset 1", "result 1"} << false;
    QTest::newRow("failed, cancel") << "" << "pushButton_Cancel_7" << QStringList{"result 0"} << true;
    QTest::newRow("failed, OK") << "" << "pushButton_OK_7" << QStringList{"result 0"} << true;
}

void tst_GapDetection::closingButtons()
{
    QFETCH(QString, radio);
    QFETCH(QString, button);
    QFETCH(QStringList, events);
    QFETCH(bool, visibleAtSignals);
    GapDetectionDlg dialog;
    // Without show() the dialog would be invisible all along: the rows expecting true would fail,
    // and the others would pass without proving that the dialog closed first.
    dialog.show();
    toPatternPage(dialog);
    choose(dialog, radio);
    press(dialog, "pushButton_OK_3");
    Recorder recorder(&dialog);
    QSignalSpy finished(&dialog, &QDialog::finished);
    press(dialog, button.toLatin1().constData());
    QCOMPARE(recorder.events, events);
    // the failure page tells first and closes after; every other page closes first
    for (bool visible : qAsConst(recorder.visible))
        QCOMPARE(visible, visibleAtSignals);
    QVERIFY(!dialog.isVisible());
    // Exactly one finished() means that the button closes the dialog once, even where it emits two
    // signals of its own.
    QCOMPARE(finished.count(), 1);
}

// The last column is the page reached by the normal picture after the given re-detections. Up to
// two still offer another try on page 5; the third leads to page 6, whichever buttons the count
// came from.
void tst_GapDetection::reDetectionCounts_data()
{
    QTest::addColumn<int>("fromPattern");
    QTest::addColumn<int>("fromRetry");
    QTest::addColumn<int>("page");
    QTest::newRow("first detection") << 0 << 0 << 5;
    QTest::newRow("one re-detection") << 1 << 0 << 5;
    QTest::newRow("two re-detections, one of each") << 1 << 1 << 5;
    QTest::newRow("three from the pattern page") << 3 << 0 << 6;
    QTest::newRow("three, both buttons count") << 1 << 2 << 6;
}

void tst_GapDetection::reDetectionCounts()
{
    QFETCH(int, fromPattern);
    QFETCH(int, fromRetry);
    QFETCH(int, page);
    GapDetectionDlg dialog;
    // Each pass expects page 5, which holds only while fewer than three re-detections are counted.
    // With fromRetry at 2 the passes run at counts 0 and 1, and the single pattern pass then
    // brings the count to 3.
    for (int i = 0; i < fromRetry; ++i) {
        toPatternPage(dialog);
        choose(dialog, "radioButton_Normal");
        press(dialog, "pushButton_OK_3");
        QCOMPARE(::page(dialog), 5);
        press(dialog, "pushButton_ReDetection_6");
    }
    for (int i = 0; i < fromPattern; ++i) {
        toPatternPage(dialog);
        press(dialog, "pushButton_ReDetection_3");
        QCOMPARE(::page(dialog), 0);
        QCOMPARE(mode(dialog), QStringLiteral("Detection"));
        QCOMPARE(title(dialog), QStringLiteral("Detection"));
    }
    // Read before the last detection, which is a first press of Start and does not count as a
    // re-detection.
    QCOMPARE(dialog.reDetectionCount(), fromPattern + fromRetry);
    toPatternPage(dialog);
    choose(dialog, "radioButton_Normal");
    press(dialog, "pushButton_OK_3");
    QCOMPARE(::page(dialog), page);
}

void tst_GapDetection::reDetectionFromRetryPage()
{
    GapDetectionDlg dialog;
    dialog.show();
    toPatternPage(dialog);
    Recorder recorder(&dialog);
    press(dialog, "pushButton_ReDetection_3");
    QVERIFY(recorder.events.isEmpty());   // the pattern page's re-detection tells nothing
    toPatternPage(dialog);
    choose(dialog, "radioButton_Normal");
    press(dialog, "pushButton_OK_3");
    // The second start was recorded too, so the lists are emptied to leave only what the retry
    // button emits. The visibility list is not compared here and keeps its old entries.
    recorder.events.clear();
    recorder.pages.clear();
    press(dialog, "pushButton_ReDetection_6");
    QCOMPARE(recorder.events, QStringList{"result 0"});
    QCOMPARE(recorder.pages, QList<int>{0});   // back on the first page before it tells
    QVERIFY(dialog.isVisible());
}

void tst_GapDetection::cancelOnFirstPage()
{
    GapDetectionDlg dialog;
    dialog.show();
    Recorder recorder(&dialog);
    press(dialog, "pushButton_Cancel_1");
    QVERIFY(!dialog.isVisible());
    // Cancelling before any detection reports no result at all, unlike the cancel on the final
    // failure page, which emits "result 0".
    QVERIFY(recorder.events.isEmpty());
}

void tst_GapDetection::checkConfig()
{
    // Held by a pointer so that the test can destroy the wizard midway and see what happens to the
    // instructions.
    auto dialog = std::make_unique<GapDetectionDlg>();
    dialog->show();
    toPatternPage(*dialog);
    choose(*dialog, "radioButton_Normal");
    press(*dialog, "pushButton_OK_3");
    Recorder recorder(dialog.get());
    QSignalSpy bypass(dialog.get(), &GapDetectionDlg::sig_switchOnByPassByDialog);
    QSignalSpy gap(dialog.get(), &GapDetectionDlg::sig_switchOnGapByDialog);
    QSignalSpy connection(dialog.get(), &GapDetectionDlg::sig_questSwitchConnectionPage);
    press(*dialog, "pushButton_CheckConfig");
    QVERIFY(!dialog->isVisible());
    // Check Config closes the wizard without a result: none of the five recorded signals is
    // emitted.
    QVERIFY(recorder.events.isEmpty());
    // Found as a child of the wizard, which still exists although it is hidden. The instructions
    // stay visible and don't block the other windows.
    auto *instructions = dialog->findChild<OperatingInstructionsDlg *>();
    QVERIFY(instructions);
    QCOMPARE(instructions->mode(), int(OperatingInstructionsDlg::GapMode));
    QVERIFY(instructions->isVisible());
    QVERIFY(!instructions->isModal());
    // the instructions' requests come out of the wizard
    instructions->findChild<QAbstractButton *>("btnBypass")->click();
    instructions->findChild<QAbstractButton *>("btnGap")->click();
    instructions->findChild<QAbstractButton *>("btnConnection")->click();
    QCOMPARE(bypass.count(), 1);
    QCOMPARE(gap.count(), 1);
    QCOMPARE(connection.count(), 1);
    // Once another card is in use, a switch written to the instructions' card is not the page's.
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    instructions->findChild<QAbstractButton *>("btnGap")->click();
    // Still 1 from the click above: the wizard passes the switch on only while the instructions'
    // card is the one in use.
    QCOMPARE(gap.count(), 1);
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    // and they go with it
    QPointer<OperatingInstructionsDlg> guard(instructions);
    dialog.reset();
    QVERIFY(!guard);
}

// Creates the application object that widgets need and runs the test class. The include after it
// is required because classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(tst_GapDetection)
#include "tst_gapdetection.moc"
