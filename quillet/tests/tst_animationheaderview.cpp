/*
 * Checks a table header that plays a picture strip in one of its sections: how it cuts the strip,
 * reacts to the pointer, runs through its states and copes with being deleted halfway. The
 * pictures are generated into a temporary folder with a different red value per frame, so a single
 * pixel tells which frame is shown. Most tests build a table and header with a shared helper, send
 * synthetic events, and then poll the header's state while its timers run.
 */
#include "cuswidget/AnimationHeaderView.h"

#include <QEnterEvent>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The last of the 8 columns that the tables here have.
constexpr int kSection = 7;

// Writes a strip of equally wide frames and returns its path. Frame i has the red value i * 9, so
// frame 3 is 27 and frame 27 is 243; a still picture, with one frame, has red 0. The modulo keeps
// longer strips within the colour range.
QString writeImage(const QTemporaryDir &dir, const QString &name, int width, int height, int frames)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    // qMax avoids a division by zero when there are no frames.
    const int frameWidth = width / qMax(1, frames);
    for (int i = 0; i < frames; ++i)
        painter.fillRect(i * frameWidth, 0, frameWidth, height, QColor(i * 9 % 256, 100, 200));
    painter.end();
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

// Waits for a timer to run out, so everything scheduled before it has had its turn.
void letTimePass(int ms)
{
    QTimer timer;
    timer.setSingleShot(true);
    QSignalSpy spy(&timer, &QTimer::timeout);
    timer.start(ms);
    // Ends as soon as the timer fires; the 5000 ms on top only bound the wait when the event loop
    // is slow.
    QVERIFY(spy.wait(ms + 5000));
}

} // namespace

class tst_AnimationHeaderView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void animatedSection();
    void framesCutFromStrip();
    void pressWithoutStrip_data();
    void pressWithoutStrip();
    void hoverStates();
    void playWithoutResult_data();
    void playWithoutResult();
    void playWithResult();
    void destroyedWhileWaiting_data();
    void destroyedWhileWaiting();

private:
    AnimationHeaderView *makeHeader(QTableWidget &table, int durationMs, bool result, int frames = 5);
    void press(AnimationHeaderView *header, int section);
    // One folder for the whole run: a later picture of the same name replaces the earlier one, and
    // the files go when the test object does.
    QTemporaryDir m_dir;
};

// Qt Test calls this before each test function and each data row; a failure here keeps that test
// from running on an unusable folder.
void tst_AnimationHeaderView::init()
{
    QVERIFY(m_dir.isValid());
}

// The table owns the header, so callers must not delete it. The default 5 frames give a strip 50
// pixels wide, 10 per frame. Without `result` a run has no closing picture and ends in the normal
// state.
AnimationHeaderView *tst_AnimationHeaderView::makeHeader(QTableWidget &table, int durationMs, bool result, int frames)
{
    table.setColumnCount(8);
    table.setRowCount(1);
    // Wide enough for the last section to lie inside the viewport, where presses and grabs reach
    // it.
    table.resize(1000, 200);
    auto *header = new AnimationHeaderView(Qt::Horizontal, &table);
    table.setHorizontalHeader(header);
    header->setAnimated(true, kSection);
    header->setAnimationPixmap(writeImage(m_dir, "still.png", 10, 10, 1),
                               {writeImage(m_dir, "strip.png", 10 * frames, 10, frames), quint16(frames),
                                quint16(durationMs)});
    if (result)
        header->setAnimationItemOtherPixmap(kSection, writeImage(m_dir, "result.png", 8, 8, 1));
    return header;
}

void tst_AnimationHeaderView::press(AnimationHeaderView *header, int section)
{
    // Measured in the viewport, since that is the widget which receives a header's mouse events; 5
    // pixels in keeps clear of the section's edge.
    const QPoint at(header->sectionViewportPosition(section) + 5, 5);
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void tst_AnimationHeaderView::animatedSection()
{
    AnimationHeaderView header(Qt::Horizontal);
    // A negative section leaves the header unanimated, even though the flag is true.
    header.setAnimated(true, -1);
    QVERIFY(!header.isAnimated());
    QCOMPARE(header.animatedSection(), -1);
    header.setAnimated(true, 3);
    QVERIFY(header.isAnimated());
    QCOMPARE(header.animatedSection(), 3);
    header.setAnimated(false, 3);
    QVERIFY(!header.isAnimated());
    QCOMPARE(header.animatedSection(), -1);
    QCOMPARE(header.state(), int(AnimationHeaderView::StateNormal));

    header.setAnimated(true, 3);
    // Section 2 is not the animated one, so its picture is dropped; the same call for section 3 is
    // kept.
    header.setAnimationItemOtherPixmap(2, writeImage(m_dir, "other.png", 4, 4, 1));
    QVERIFY(header.resultPixmap().isNull());
    header.setAnimationItemOtherPixmap(3, writeImage(m_dir, "other.png", 4, 4, 1));
    QVERIFY(!header.resultPixmap().isNull());
}

void tst_AnimationHeaderView::framesCutFromStrip()
{
    AnimationHeaderView header(Qt::Horizontal);
    // 2800 pixels over 28 frames make each frame 100 wide.
    header.setAnimationPixmap(QString(), {writeImage(m_dir, "wide.png", 2800, 12, 28), 28, 3000});
    QCOMPARE(header.frames().size(), 28);
    QCOMPARE(header.frames().at(27).size(), QSize(100, 12));
    QCOMPARE(header.frames().at(27).toImage().pixelColor(0, 0), QColor(27 * 9, 100, 200));
    // The last pixel of frame 3 must still have red 27; a cut one pixel too far right would show
    // 36, the colour of frame 4.
    QCOMPARE(header.frames().at(3).toImage().pixelColor(99, 11), QColor(27, 100, 200));
}

void tst_AnimationHeaderView::pressWithoutStrip_data()
{
    QTest::addColumn<bool>("stripSet");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("clicks");

    QTest::newRow("before the strip is set") << false << 0 << 0;
    // The picture is missing, the frames are not: a click still starts the column's action.
    QTest::newRow("strip image missing, 28 frames") << true << 28 << 1;
}

void tst_AnimationHeaderView::pressWithoutStrip()
{
    QFETCH(bool, stripSet);
    QFETCH(int, frames);
    QFETCH(int, clicks);

    QTableWidget table(1, 8);
    auto *header = new AnimationHeaderView(Qt::Horizontal, &table);
    table.setHorizontalHeader(header);
    header->setAnimated(true, kSection);
    // The file is never written, so loading it fails and the header is left with 28 null frames.
    if (stripSet)
        header->setAnimationPixmap(QString(), {m_dir.filePath(QStringLiteral("missing.png")), 28, 3000});
    QCOMPARE(header->frames().size(), frames);
    for (const QPixmap &frame : header->frames())
        QVERIFY(frame.isNull());
    QSignalSpy clicked(header, &AnimationHeaderView::AnimationItemClicked);
    press(header, kSection);
    QCOMPARE(clicked.count(), clicks);
    if (clicks)
        QCOMPARE(clicked.first().at(0).toInt(), kSection);
    QCOMPARE(header->state(), int(clicks ? AnimationHeaderView::StatePlaying : AnimationHeaderView::StateNormal));
}

void tst_AnimationHeaderView::hoverStates()
{
    QTableWidget table;
    AnimationHeaderView *header = makeHeader(table, 100, false);
    const QPoint onSection(header->sectionViewportPosition(kSection) + 5, 5);
    // (5, 5) falls in the first section, so entering there must not count as hovering the animated
    // one.
    QEnterEvent enterOther(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(header, &enterOther);
    QCOMPARE(header->state(), int(AnimationHeaderView::StateNormal));
    QEnterEvent enter(onSection, onSection, onSection);
    QCoreApplication::sendEvent(header, &enter);
    QCOMPARE(header->state(), int(AnimationHeaderView::StateHovered));

    // The hovered section shows the still picture on the highlight colour.
    const QImage image = header->grab().toImage();
    const int left = header->sectionViewportPosition(kSection);
    // The centre pixel belongs to the 10 pixel still picture, whose only frame has red 0; 3 pixels
    // from the left edge lies outside it and shows the background.
    QCOMPARE(image.pixelColor(left + header->sectionSize(kSection) / 2, header->height() / 2), QColor(0, 100, 200));
    QCOMPARE(image.pixelColor(left + 3, header->height() / 2), QColor(39, 55, 99));

    // Moving to another section ends the hover without any leave event; the leave event is tried
    // separately below.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(header->viewport(), &move);
    QCOMPARE(header->state(), int(AnimationHeaderView::StateNormal));

    QCoreApplication::sendEvent(header, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(header, &leave);
    QCOMPARE(header->state(), int(AnimationHeaderView::StateNormal));

    header->setAnimated(false, kSection);
    QCoreApplication::sendEvent(header, &enter);
    QCOMPARE(header->state(), int(AnimationHeaderView::StateNormal));
}

// The expected last frame is the count less one: 4 for five frames, 0 for one. The 0 ms row checks
// that a run without any duration still finishes.
void tst_AnimationHeaderView::playWithoutResult_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("durationMs");
    QTest::newRow("5 frames over 100 ms") << 5 << 100;
    QTest::newRow("1 frame") << 1 << 100;
    QTest::newRow("5 frames over 0 ms") << 5 << 0;
}

// Every run, the second of a strip included, ends in the normal state.
void tst_AnimationHeaderView::playWithoutResult()
{
    QFETCH(int, frames);
    QFETCH(int, durationMs);
    QTableWidget table;
    AnimationHeaderView *header = makeHeader(table, durationMs, false, frames);
    QSignalSpy clicked(header, &AnimationHeaderView::AnimationItemClicked);
    // A press on a section that is not animated must neither emit the signal nor start a run.
    press(header, 2);
    QCOMPARE(clicked.count(), 0);
    for (int run = 1; run <= 2; ++run) {
        press(header, kSection);
        QCOMPARE(clicked.count(), run);
        QCOMPARE(clicked.last().at(0).toInt(), kSection);
        QTRY_COMPARE(header->currentFrame(), frames - 1);
        QCOMPARE(header->state(), int(AnimationHeaderView::StatePlaying)); // the pause at the last frame
        QTRY_COMPARE(header->state(), int(AnimationHeaderView::StateNormal));
    }
}

void tst_AnimationHeaderView::playWithResult()
{
    QTableWidget table;
    AnimationHeaderView *header = makeHeader(table, 50, true);
    press(header, kSection);
    QTRY_COMPARE(header->state(), int(AnimationHeaderView::StateResult));
    // Allows 10 seconds instead of Qt Test's default 5, because the result picture stays up for a
    // while first.
    QTRY_COMPARE_WITH_TIMEOUT(header->state(), int(AnimationHeaderView::StateAfterResult), 10000);

    // A second run plays again and shows the kept result picture again.
    press(header, kSection);
    QCOMPARE(header->state(), int(AnimationHeaderView::StatePlaying));
    QTRY_COMPARE(header->state(), int(AnimationHeaderView::StateResult));
}

void tst_AnimationHeaderView::destroyedWhileWaiting_data()
{
    QTest::addColumn<bool>("result");
    QTest::newRow("in the pause at the last frame") << false;
    QTest::newRow("while the result picture shows") << true;
}

void tst_AnimationHeaderView::destroyedWhileWaiting()
{
    QFETCH(bool, result);
    auto *table = new QTableWidget;
    QPointer<AnimationHeaderView> header = makeHeader(*table, 20, result);
    press(header, kSection);
    // Brings the header into the wait under test: either the result picture is up, or the last of
    // the 5 frames, index 4, has been reached.
    if (result)
        QTRY_COMPARE(header->state(), int(AnimationHeaderView::StateResult));
    else
        QTRY_COMPARE(header->currentFrame(), 4);
    delete table;
    QVERIFY(header.isNull());
    // Outlasts the pending wait by 200 ms, so a callback that still pointed at the deleted header
    // would run here, inside the test.
    letTimePass(result ? AnimationHeaderView::kResultPictureMs + 200 : AnimationHeaderView::kLastFramePauseMs + 200);
}

QTEST_MAIN(tst_AnimationHeaderView)
#include "tst_animationheaderview.moc"
