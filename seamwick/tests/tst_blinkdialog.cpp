/*
 * Drives BlinkDialog through the same slots the command server calls and checks what it paints,
 * which windows it shows and what it answers. Each test makes its own window, places it with
 * place(), sends rectangles and values, then reads pixels through frame() and answers through an
 * Answers object. Time is observed through the window's own timer: tests connect to its timeout to
 * count ticks or take a frame at each one. The tests cover both builds, since the stand-alone
 * program and the main program show images, blink and treat the grey window behind differently.
 */
#include "BlinkDialog.h"
#include "BottomImage.h"
#include "FileFaults.h"

#include <QtTest>

#include <QContextMenuEvent>
#include <QMenu>

#include <limits>

namespace {

// The explicit length matters: red holds zero bytes, and without it the array would end after the
// first byte.
const QByteArray kRed("\xFF\x00\x00", 3);
const QByteArray kTeal("\x10\x80\x90", 3);
// The grey of the plain image: the window behind, a picture that cannot be read, and the
// surroundings of blinking seams.
const QColor kGrey200(200, 200, 200);
// The grey of the grey screen type, and of a line that was sent without a value.
const QColor kGrey128(128, 128, 128);

// The window's answers as they leave it.
struct Answers {
    // One entry per report in order of arrival: true for a pattern that is up, false for one that
    // has ended.
    QList<bool> ready;
    // Shared by both kinds of answer, each overwriting the last, so read them before the next
    // request. The two counters tell which kind came.
    QVector<QRect> rects;
    QVector<QByteArray> values;
    int valueAnswers = 0;
    int lineAnswers = 0;
    QStringList savedPaths;
    QStringList failedPaths;

    // The lambdas write into this object, so it has to stay where it was constructed for as long
    // as the window may emit.
    explicit Answers(BlinkDialog &w)
    {
        QObject::connect(&w, &BlinkDialog::signal_RequestGapData, &w, [this](bool r) { ready << r; });
        QObject::connect(&w, &BlinkDialog::signal_SendVecData, &w, [this](QVector<QRect> &r, QVector<QByteArray> &v) {
            rects = r;
            values = v;
            ++valueAnswers;
        });
        QObject::connect(&w, &BlinkDialog::signal_GetUpdateGapData, &w,
                         [this](QVector<QRect> &r, QVector<QByteArray> &v) {
                             rects = r;
                             values = v;
                             ++lineAnswers;
                         });
        QObject::connect(&w, &BlinkDialog::signal_SendGetFilePath, &w, [this](QString &p) { savedPaths << p; });
        QObject::connect(&w, &BlinkDialog::signal_SaveImageFailed, &w, [this](QString &p) { failedPaths << p; });
    }
};

QImage frame(QWidget &w)
{
    // grab() runs the window's paint code on the spot, so the result does not depend on when the
    // system would repaint. In the stand-alone build it also sits through any pause between
    // images.
    return w.grab().toImage();
}

QColor pixel(QWidget &w, int x, int y)
{
    return frame(w).pixelColor(x, y);
}

QTimer *blinkTimer(BlinkDialog &w)
{
    // Looks by type, so it relies on the blink timer being the window's direct child and the first
    // timer found there.
    return w.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
}

// At rect, with no pause between images and a one-pass pattern up for timeMsec per image.
void place(BlinkDialog &w, QRect rect, int timeMsec = 60000)
{
    w.slot_SendRectGeometry(rect);
    w.slot_SendImageMsec(0);
    w.slot_SendTimeMsec(timeMsec);
}

// Takes copies because the slot wants non-const references, which the braced lists in the tests
// could not bind to.
void push(BlinkDialog &w, QVector<QRect> rects, QVector<QByteArray> values)
{
    w.slot_SendPushVecRect(rects, values);
}

void type(BlinkDialog &w, int screenType)
{
    // The cast lets a test send a number that the enum has no name for.
    w.slot_ScreenType(EScreenType(screenType));
}

QVector<QByteArray> askValues(BlinkDialog &w, Answers &answers, QVector<QRect> rects)
{
    // The answer is emitted before the slot returns, so the values can be read without running the
    // event loop.
    w.slot_GetVecData(rects);
    return answers.values;
}

} // namespace

// Qt Test runs the private slots in the order of declaration; one ending in _data supplies the
// rows for the test it is named after.
class tst_BlinkDialog : public QObject
{
    Q_OBJECT
private slots:
    void geometryAndBackgroundWindow();
    void backgroundRectangle_data();
    void backgroundRectangle();
    void unusableRectanglesAreIgnored();
    void valuesAnswerInRequestOrder();
    void lineListFillsMissingValues();
    void onePassPatternEndsAndReports();
    void readyReportsKeepTheirOrderAcrossThePause();
    void blinkingSeams();
    void blinkTimesAfterComposeRestartsCountdown_data();
    void blinkTimesAfterComposeRestartsCountdown();
    void greyPatches();
    void unknownScreenTypeRunsOn();
    void displayBeforeAnyPattern();
    void picturePattern();
    void savesGapImage();
    void escapeAndHideMenu();
    void pauseSeesCommandsChangingImages();
    void mainProgramShowsOneImagePerTick();
    void mainProgramKeepsBlinkingSeamsToItself();
    void instanceIsOneMainProgramWindow();

private:
    // Shared by the picture and saving tests and removed with the test object, so their file names
    // must not collide.
    QTemporaryDir m_dir;
};

void tst_BlinkDialog::geometryAndBackgroundWindow()
{
    BlinkDialog w;
    QRect rect(30, 40, 64, 32);
    w.slot_SendRectGeometry(rect);
    QCOMPARE(w.geometry(), rect);
    // The image rectangle counts from the window's corner: the window stands at (30, 40), the
    // image at (0, 0).
    QCOMPARE(w.imageRect(), QRect(0, 0, 64, 32));
    QCOMPARE(w.bottomImage()->geometry(), rect);
    QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(w.testAttribute(Qt::WA_TranslucentBackground));
    // Setting a geometry alone shows nothing; a pattern or a display command does that.
    QVERIFY(!w.isVisible());

    const QImage grey = frame(*w.bottomImage());
    QCOMPARE(grey.size(), QSize(64, 32));
    QCOMPARE(grey.pixelColor(0, 0), kGrey200);
    // The last pixel of a 64 x 32 image, so the grey reaches the far corner.
    QCOMPARE(grey.pixelColor(63, 31), kGrey200);

    w.slot_SendFPGAShowImage(true, 255);   // the level is not applied
    QCOMPARE(frame(*w.bottomImage()).pixelColor(5, 5), kGrey200);
}

void tst_BlinkDialog::backgroundRectangle_data()
{
    QTest::addColumn<int>("build");
    QTest::addColumn<QRect>("image");
    // The enum travels as int, which test data can hold without registering a type.
    QTest::newRow("program keeps the position") << int(BlinkDialog::Build::StandAlone) << QRect(5, 6, 20, 10);
    QTest::newRow("main program drops it") << int(BlinkDialog::Build::MainProgram) << QRect(0, 0, 20, 10);
}

void tst_BlinkDialog::backgroundRectangle()
{
    QFETCH(int, build);
    QFETCH(QRect, image);
    BlinkDialog w{BlinkDialog::Build(build)};
    place(w, QRect(30, 40, 64, 32));
    QRect background(5, 6, 20, 10);
    w.slot_SendRectBackGround(background);
    QCOMPARE(w.imageRect(), image);
    // The window rectangle keeps its origin and takes only the size from the background: (30, 40)
    // with 20 x 10.
    QCOMPARE(w.windowRect(), QRect(30, 40, 20, 10));
    QCOMPARE(w.geometry(), QRect(30, 40, 64, 32));   // nothing moves until the next pattern
}

void tst_BlinkDialog::unusableRectanglesAreIgnored()
{
    BlinkDialog w;
    place(w, QRect(0, 0, 50, 50));
    const int low = std::numeric_limits<int>::min();
    const int high = std::numeric_limits<int>::max();
    // Empty, inverted, too large, and three whose size overflows int. Running from the lowest to
    // the highest int is 2^32 wide, which wraps to 0; from the highest to the lowest wraps to 2,
    // so a check of the int width alone would take that one for usable.
    for (QRect bad : {QRect(0, 0, 0, 10), QRect(QPoint(10, 10), QPoint(0, 0)), QRect(0, 0, 100000, 10),
                      QRect(QPoint(low, 0), QPoint(high, 10)), QRect(QPoint(0, low), QPoint(10, high)),
                      QRect(QPoint(high, 0), QPoint(low, 10))}) {
        w.slot_SendRectGeometry(bad);
        w.slot_SendRectBackGround(bad);
    }
    // Both rectangles must still be the ones place() set, since each bad one was offered to both
    // slots.
    QCOMPARE(w.windowRect(), QRect(0, 0, 50, 50));
    QCOMPARE(w.imageRect(), QRect(0, 0, 50, 50));
}

// Only the gap-value type remembers pushed values; a missing value is black; answers follow the
// request order and leave out what is not stored.
void tst_BlinkDialog::valuesAnswerInRequestOrder()
{
    BlinkDialog w;
    Answers answers(w);
    place(w, QRect(0, 0, 40, 20));
    const QRect a(0, 0, 4, 4), b(10, 0, 4, 4), c(20, 0, 4, 4), unknown(30, 10, 2, 2);
    // Three rectangles with one value: a gets teal, b and c have none.
    push(w, {a, b, c}, {kTeal});
    // The unknown rectangle yields no entry, so four requested rectangles give three values: c, a,
    // b.
    QCOMPARE(askValues(w, answers, {c, unknown, a, b}),
             (QVector<QByteArray>{QByteArray(3, '\0'), kTeal, QByteArray(3, '\0')}));
    // The rectangles come back as they were asked, the unknown one included.
    QCOMPARE(answers.rects, (QVector<QRect>{c, unknown, a, b}));

    type(w, eScreenBlinkSeams);
    // Pushed under the blinking type, so it is not remembered, while the teal of a from before is
    // still there.
    push(w, {unknown}, {kRed});
    QCOMPARE(askValues(w, answers, {unknown, a}), (QVector<QByteArray>{kTeal}));

    QRect single(30, 10, 2, 2);
    QByteArray red = kRed;
    w.slot_SendPushRect(single, red);   // always remembered
    QCOMPARE(askValues(w, answers, {unknown}), (QVector<QByteArray>{kRed}));
    QCOMPARE(askValues(w, answers, {}), QVector<QByteArray>{});
    // Four requests, four answers: the empty request is answered too.
    QCOMPARE(answers.valueAnswers, 4);
}

void tst_BlinkDialog::lineListFillsMissingValues()
{
    BlinkDialog w;
    Answers answers(w);
    place(w, QRect(0, 0, 40, 20));
    const QRect pushed(0, 0, 4, 4), l1(0, 0, 10, 1), l2(0, 0, 1, 10), l3(5, 5, 10, 1);
    push(w, {pushed}, {kRed});

    QVector<QRect> lines{l1, l2, l3};
    // One value for three lines: l1 gets teal, l2 and l3 are filled with 128 per colour, unlike
    // pushed rectangles, which fall back to black.
    QVector<QByteArray> lineValues{kTeal};
    w.slot_SendUpdateLineList(lines, lineValues);
    QVector<QRect> ask{l3, pushed, l1};
    w.slot_GetUpdateGapData(ask);
    QCOMPARE(answers.lineAnswers, 1);
    QCOMPARE(answers.rects, ask);
    // l3 and l1 in the order asked; the pushed rectangle is not a line and is left out.
    QCOMPARE(answers.values, (QVector<QByteArray>{QByteArray(3, char(128)), kTeal}));
    // The values the window reports were replaced by the lines.
    QCOMPARE(askValues(w, answers, {pushed, l2}), (QVector<QByteArray>{QByteArray(3, char(128))}));
}

void tst_BlinkDialog::onePassPatternEndsAndReports()
{
    BlinkDialog w;
    Answers answers(w);
    // One millisecond per image lets the whole pass run within the test.
    place(w, QRect(0, 0, 20, 10), 1);
    int ticks = 0;
    // Connected before the push, so no tick of the pass is missed.
    connect(blinkTimer(w), &QTimer::timeout, this, [&ticks] { ++ticks; });

    push(w, {QRect(2, 2, 3, 3)}, {kTeal});
    // The report is sent during the push itself, before the event loop has run.
    QCOMPARE(answers.ready, QList<bool>{true});
    QVERIFY(w.isVisible());
    QVERIFY(w.bottomImage()->isVisible());
    // With no pause, one grab paints both images in turn and ends on the patches: teal inside the
    // rectangle, black around it.
    const QImage shown = frame(w);
    QCOMPARE(shown.pixelColor(3, 3), QColor(0x10, 0x80, 0x90));
    QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::black));
    // Asking while the pattern is up repeats the current state; after the end the same request
    // gives false.
    w.slot_RequestGapData();
    QCOMPARE(answers.ready, (QList<bool>{true, true}));

    QTRY_COMPARE(answers.ready, (QList<bool>{true, true, false}));
    QCOMPARE(ticks, 3);   // two images, then one more interval
    QVERIFY(!w.isVisible());
    // Only the pattern window goes at the end of a pass; the grey one behind stays up.
    QVERIFY(w.bottomImage()->isVisible());
    QVERIFY(!blinkTimer(w)->isActive());
    w.slot_RequestGapData();
    QCOMPARE(answers.ready.last(), false);
}

// Showing may paint at once, and that paint's pause between images runs the timer that ends the
// pass: the client still hears "ready" before "done".
void tst_BlinkDialog::readyReportsKeepTheirOrderAcrossThePause()
{
    BlinkDialog w;
    Answers answers(w);
    place(w, QRect(0, 0, 20, 10), 1);
    // Replaces the zero set by place(). The pause of 100 ms is far longer than the 1 ms timer, so
    // ticks fall inside the paint.
    w.slot_SendImageMsec(100);
    push(w, {QRect(2, 2, 3, 3)}, {kTeal});
    QTRY_COMPARE(answers.ready, (QList<bool>{true, false}));
}

// Six paints of black and white over the seams, then the plain grey image.
void tst_BlinkDialog::blinkingSeams()
{
    BlinkDialog w;
    Answers answers(w);
    place(w, QRect(0, 0, 20, 10));
    type(w, eScreenBlinkSeams);
    QList<QColor> seam, elsewhere;
    // (3, 3) lies in the seam, which covers 2 to 4 both ways; (15, 5) lies well outside it.
    auto sample = [&] {
        const QImage f = frame(w);
        seam << f.pixelColor(3, 3);
        elsewhere << f.pixelColor(15, 5);
    };
    connect(blinkTimer(w), &QTimer::timeout, this, sample);
    push(w, {QRect(2, 2, 3, 3)}, {kTeal});
    // Takes the first colour before any tick; the other samples come from the timer, so eight
    // samples need seven ticks.
    sample();
    // These ticks arrive although place() set 60000 ms per image: blinking does not use that
    // interval.
    QTRY_VERIFY_WITH_TIMEOUT(seam.size() >= 8, 10000);

    const QColor black(Qt::black), white(Qt::white);
    QCOMPARE(seam.mid(0, 8), (QList<QColor>{black, white, black, white, black, white, kGrey200, kGrey200}));
    QCOMPARE(elsewhere.mid(0, 8), QVector<QColor>(8, kGrey200).toList());
    QVERIFY(w.isVisible());   // runs until it is switched off
    // A blinking pattern reports neither its start nor an end.
    QVERIFY(answers.ready.isEmpty());
    w.slot_SendScreenDisplay(false);
    QVERIFY(!w.isVisible());
    QVERIFY(!w.bottomImage()->isVisible());
    QVERIFY(!blinkTimer(w)->isActive());
}

void tst_BlinkDialog::blinkTimesAfterComposeRestartsCountdown_data()
{
    QTest::addColumn<int>("blinkTimes");
    QTest::addColumn<QList<QColor>>("paints");
    const QColor black(Qt::black), white(Qt::white);
    // An even number of blinks left shows black and an odd one white, so 3 gives white, black,
    // white and then the plain grey.
    QTest::newRow("3") << 3 << QList<QColor>{white, black, white, kGrey200};
    // A negative count is refused, as a negative interval is: the six blinks of the compose run.
    QTest::newRow("negative refused") << -1
                                      << QList<QColor>{black, white, black, white, black, white, kGrey200};
}

void tst_BlinkDialog::blinkTimesAfterComposeRestartsCountdown()
{
    QFETCH(int, blinkTimes);
    QFETCH(QList<QColor>, paints);
    BlinkDialog w;
    place(w, QRect(0, 0, 20, 10));
    type(w, eScreenBlinkSeams);
    QList<QColor> seam;
    connect(blinkTimer(w), &QTimer::timeout, this, [&] { seam << pixel(w, 3, 3); });
    push(w, {QRect(2, 2, 3, 3)}, {kTeal});
    // The event loop has not run since the push, so the new count is in place before the first
    // sample and before the first tick.
    w.slot_SendBlinkTimes(blinkTimes);
    seam << pixel(w, 3, 3);
    QTRY_VERIFY(seam.size() >= paints.size());
    QCOMPARE(seam.mid(0, paints.size()), paints);
}

void tst_BlinkDialog::greyPatches()
{
    BlinkDialog w;
    Answers answers(w);
    place(w, QRect(0, 0, 30, 10));
    const QRect a(0, 0, 4, 4), b(10, 0, 4, 4), c(20, 0, 4, 4);
    type(w, eScreenGrey);
    push(w, {a, b, c}, {kRed, kTeal, kRed});
    // The grey type stores 128 per colour for every rectangle, whatever value was pushed with it.
    QCOMPARE(askValues(w, answers, {a, b, c}), QVector<QByteArray>(3, QByteArray(3, char(128))));
    QImage f = frame(w);
    // (11, 1) lies in b, which covers x 10 to 13; (5, 5) lies in none of the three.
    QCOMPARE(f.pixelColor(11, 1), kGrey128);
    QCOMPARE(f.pixelColor(5, 5), QColor(Qt::black));
    QVERIFY(answers.ready.isEmpty());

    // Removes the patches to be drawn but not the stored values, which the second request below
    // still finds.
    w.slot_SendPopVecData();
    QString noPicture;
    w.slot_SendFilePath(noPicture);   // composes again, now without patches: the whole image grey
    QCOMPARE(askValues(w, answers, {a, b, c}), QVector<QByteArray>(3, QByteArray(3, char(128))));
    f = frame(w);
    QCOMPARE(f.pixelColor(11, 1), kGrey128);
    QCOMPARE(f.pixelColor(5, 5), kGrey128);
}

void tst_BlinkDialog::unknownScreenTypeRunsOn()
{
    BlinkDialog w;
    Answers answers(w);
    place(w, QRect(0, 0, 20, 10), 1);
    // A number outside the named types.
    type(w, 5);
    QSignalSpy ticks(blinkTimer(w), &QTimer::timeout);
    push(w, {QRect(2, 2, 3, 3)}, {kTeal});
    // A one-pass pattern ends at its third tick, so five ticks with the window still up show that
    // this one does not end.
    QTRY_VERIFY(ticks.size() >= 5);
    QVERIFY(w.isVisible());
    QCOMPARE(pixel(w, 3, 3), QColor(0x10, 0x80, 0x90));
    QVERIFY(answers.ready.isEmpty());
}

// Before any pattern the window shows nothing over the grey window, then ends its empty pass.
void tst_BlinkDialog::displayBeforeAnyPattern()
{
    BlinkDialog w;
    Answers answers(w);
    place(w, QRect(0, 0, 20, 10), 1);
    w.slot_SendScreenDisplay(true);
    QVERIFY(w.isVisible());
    QVERIFY(w.bottomImage()->isVisible());
    // Fully transparent, so the grey window behind shows through.
    QCOMPARE(pixel(w, 5, 5).alpha(), 0);
    QTRY_COMPARE(answers.ready, QList<bool>{false});
    QVERIFY(!w.isVisible());
    QVERIFY(w.bottomImage()->isVisible());
}

void tst_BlinkDialog::picturePattern()
{
    // One pixel wide and two high, so filling 8 x 8 must ignore the proportions: rows 0 to 3 turn
    // green, rows 4 to 7 blue.
    QImage picture(1, 2, QImage::Format_RGB32);
    picture.setPixelColor(0, 0, QColor(0, 255, 0));
    picture.setPixelColor(0, 1, QColor(0, 0, 255));
    QString path = m_dir.filePath("picture.bmp");
    QVERIFY(picture.save(path));

    BlinkDialog w;
    place(w, QRect(0, 0, 8, 8));
    type(w, eScreenPicture);
    w.slot_SendFilePath(path);
    // The two opposite corners check the stretch in both directions.
    QCOMPARE(pixel(w, 7, 0), QColor(0, 255, 0));
    QCOMPARE(pixel(w, 0, 7), QColor(0, 0, 255));
    QString missing = m_dir.filePath("gone.bmp");
    w.slot_SendFilePath(missing);
    // A file that is not there replaces the earlier picture with plain grey instead of leaving it
    // up.
    QCOMPARE(pixel(w, 4, 4), kGrey200);
}

// The saved image holds the reported values; the path is reported in both builds.
void tst_BlinkDialog::savesGapImage()
{
    for (auto build : {BlinkDialog::Build::StandAlone, BlinkDialog::Build::MainProgram}) {
        BlinkDialog w(build);
        Answers answers(w);
        place(w, QRect(0, 0, 12, 6));
        push(w, {QRect(1, 1, 2, 2)}, {kTeal});
        // Without patches the saved image can only come from the stored values.
        w.slot_SendPopVecData();   // the patches go, the values stay

        const QString path = m_dir.filePath(QStringLiteral("gap%1.png").arg(int(build)));
        w.slot_GetFilePath(path);
        const QImage saved(path);
        QCOMPARE(saved.size(), QSize(12, 6));
        QCOMPARE(saved.pixelColor(2, 2), QColor(0x10, 0x80, 0x90));
        QCOMPARE(saved.pixelColor(5, 5), QColor(Qt::black));

        const QString notAnImage = m_dir.filePath("notes.txt");
        // The suffix names no image format, so the save fails and must not leave an empty file
        // behind.
        w.slot_GetFilePath(notAnImage);
        QVERIFY(!QFile::exists(notAnImage));
        // The disk fills part way: the earlier picture stays whole, nothing is left beside it.
        const QByteArray earlier = FileFaults::fileBytes(path);
        // The listing is compared afterwards, so a temporary file left in the folder would show
        // up.
        const QStringList before = FileFaults::entries(m_dir.path());
        {
            // A PNG starts with an 8-byte signature and a 25-byte header chunk, so 16 bytes cannot
            // hold one. The block ends the limit before the files are read back.
            const FileFaults::SizeLimit limit(16);
            QVERIFY(limit.active());
            w.slot_GetFilePath(path);
        }
        QCOMPARE(FileFaults::fileBytes(path), earlier);
        QCOMPARE(FileFaults::entries(m_dir.path()), before);
        // The page, or the program's client, hears of the saved picture, or of the one that could
        // not be written.
        QCOMPARE(answers.savedPaths, QStringList{path});
        // In the order of the attempts: the text file, then the picture cut short by the limit.
        QCOMPARE(answers.failedPaths, (QStringList{notAnImage, path}));
    }
}

void tst_BlinkDialog::escapeAndHideMenu()
{
    BlinkDialog w;
    place(w, QRect(0, 0, 20, 10));
    type(w, eScreenBlinkSeams);
    w.slot_SendScreenDisplay(true);
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QVERIFY(!w.bottomImage()->isVisible());
    QVERIFY(blinkTimer(w)->isActive());   // a running pass still ends

    // The menu blocks inside sendEvent() until it closes, so the choice has to be queued
    // beforehand. trigger() alone leaves the menu open; close() is what lets sendEvent() return.
    auto chooseHide = [] {
        QTimer::singleShot(0, [] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QCOMPARE(menu->actions().size(), 1);
            QCOMPARE(menu->actions().first()->text(), QStringLiteral("Hide"));
            menu->actions().first()->trigger();
            menu->close();
        });
    };
    // Shows both windows again after Escape hid them.
    w.slot_SendScreenDisplay(true);
    chooseHide();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(1, 1), QPoint(1, 1));
    QApplication::sendEvent(&w, &menuEvent);
    QVERIFY(!w.isVisible());
    QVERIFY(!w.bottomImage()->isVisible());

    // The grey window's own Escape and menu hide only itself.
    w.slot_SendScreenDisplay(true);
    QTest::keyClick(w.bottomImage(), Qt::Key_Escape);
    QVERIFY(!w.bottomImage()->isVisible());
    QVERIFY(w.isVisible());
    w.slot_SendScreenDisplay(true);
    chooseHide();
    QApplication::sendEvent(w.bottomImage(), &menuEvent);
    QVERIFY(!w.bottomImage()->isVisible());
    QVERIFY(w.isVisible());
}

// The program's paint waits between images with events running; a command in that wait may
// replace the images, and the paint goes on with what is there.
void tst_BlinkDialog::pauseSeesCommandsChangingImages()
{
    BlinkDialog w;
    place(w, QRect(0, 0, 20, 10));
    // Long enough for the zero timer below to fire while the paint is still waiting between its
    // two images.
    w.slot_SendImageMsec(150);
    push(w, {QRect(2, 2, 3, 3)}, {kTeal});
    bool changed = false;
    QTimer::singleShot(0, &w, [&] {
        type(w, eScreenBlinkSeams);
        QString noPicture;
        w.slot_SendFilePath(noPicture);   // one image now, and blinking
        changed = true;
    });
    // This grab is what runs the queued commands; nothing else turns the event loop between
    // queueing them and the check.
    const QImage f = frame(w);
    QVERIFY(changed);
    // The seam blinks now (a blink tick may already have come in the wait).
    const QColor seam = f.pixelColor(3, 3);
    QVERIFY2(seam == QColor(Qt::black) || seam == QColor(Qt::white), qPrintable(seam.name()));
}

void tst_BlinkDialog::mainProgramShowsOneImagePerTick()
{
    BlinkDialog w(BlinkDialog::Build::MainProgram);
    Answers answers(w);
    place(w, QRect(0, 0, 20, 10));
    QList<QImage> frames;
    // Each frame is taken after the window has handled the tick, so frames[0] already shows the
    // second image.
    connect(blinkTimer(w), &QTimer::timeout, this, [&] { frames << frame(w); });
    push(w, {QRect(2, 2, 3, 3)}, {kTeal});
    QCOMPARE(answers.ready, QList<bool>{true});
    // The interval place() asked for, 60000 ms, is not used by this build.
    QCOMPARE(blinkTimer(w)->interval(), 500);
    QVERIFY(w.isVisible());
    QVERIFY(!w.bottomImage()->isVisible());
    // Here a paint shows only the current image, so the first colour of the base pattern is
    // visible, where the stand-alone build would already show the patches.
    QCOMPARE(pixel(w, 0, 0), QColor(85, 85, 85));   // the reference pattern first

    QTRY_COMPARE_WITH_TIMEOUT(answers.ready, (QList<bool>{true, false}), 10000);
    // Three ticks: to the patches, to nothing, and to the end of the pass.
    QCOMPARE(frames.size(), 3);
    QCOMPARE(frames[0].pixelColor(3, 3), QColor(0x10, 0x80, 0x90));
    QCOMPARE(frames[1].pixelColor(3, 3).alpha(), 0);   // nothing in the last interval
    QVERIFY(!w.isVisible());
    QVERIFY(!w.bottomImage()->isVisible());
}

void tst_BlinkDialog::mainProgramKeepsBlinkingSeamsToItself()
{
    BlinkDialog w(BlinkDialog::Build::MainProgram);
    place(w, QRect(0, 0, 20, 10));
    type(w, eScreenBlinkSeams);
    push(w, {QRect(2, 2, 3, 3)}, {kTeal});
    QVERIFY(!w.isVisible());   // stored only

    QString noPicture;
    w.slot_SendFilePath(noPicture);
    QVERIFY(w.isVisible());
    // The first colour here is white, where the stand-alone build starts with black.
    QCOMPARE(pixel(w, 3, 3), QColor(Qt::white));
    QTRY_VERIFY(!w.isVisible());   // the blinks run out and the window goes
    QVERIFY(!w.bottomImage()->isVisible());
}

void tst_BlinkDialog::instanceIsOneMainProgramWindow()
{
    BlinkDialog *first = BlinkDialog::instance();
    QVERIFY(first);
    // The second call must return the same window, not make another.
    QCOMPARE(BlinkDialog::instance(), first);
    QCOMPARE(first->build(), BlinkDialog::Build::MainProgram);
    QVERIFY(!first->isVisible());
}

// Supplies main() with an application object. The test class is declared in this source file, so
// the meta-object code has to be included after it.
QTEST_MAIN(tst_BlinkDialog)
#include "tst_blinkdialog.moc"
