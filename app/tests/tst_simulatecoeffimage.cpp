/*
 * Drives the window that lays a simulated coefficient image, or a plain picture, over a rectangle.
 * Each test starts with fresh settings; a settings file, where one is needed, is written before
 * the window is constructed. After that the window must be initialised with coefficients or a
 * picture, since most operations otherwise return -1 or just log. Coefficient records pass through
 * a renderer that holds loaded and adjusted data and the limits of the convert type, and the
 * window relays the share of pixels outside those limits. Marks drawn on the image share one blink
 * timer, which the tests step by hand or let run.
 */
#include "CoefTestSupport.h"
#include "LogCapture.h"
#include "ProjectClient/AppSettings.h"
#include "calibration/coefimage/Miravafacotry.h"
#include "calibration/coefimage/SimulateCoeffImage.h"

#include <QAction>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest>

#include <array>

using Lines = QVector<QLineF>;

namespace {

// Entries 0, 4 and 8 are the main coefficients and the other six the assist ones. 40000 and 100
// lie inside the default 4P limits of 32767 to 65535 and 0 to 8191, so such a pixel is not
// reported as out of range.
const Matrix kSound{40000, 100, 100, 100, 40000, 100, 100, 100, 40000};
constexpr int kType4P = 0;
constexpr int kTypeALL = 11;

} // namespace

class tst_SimulateCoeffImage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void windowSetUp();
    void settingsDefaults();
    void settingsReadBack_data();
    void settingsReadBack();
    void coefficientImage();
    void failedInitialisationKeepsNothing();
    void rateAdjustmentIsRelayed();
    void uninitialisedOperationsOnlyLog();
    void pictureChannels_data();
    void pictureChannels();
    void cursorArrow();
    void markGeometry_data();
    void markGeometry();
    void sameRectangleMarkedOnce();
    void blinkTickByTick();
    void blinkRunsOutOnItsOwn();
    void blinkSwitches();

private:
    void writeSettings(const QByteArray &text) const;
    // A 4 x 3 coefficient image at (30, 40) of sound pixels.
    void initSmall(SimulateCoeffImage &window) const;
    // The timer is found by its object name, so renaming it in the window makes this return null
    // and breaks the blink tests.
    QTimer *blinkTimer(SimulateCoeffImage &window) const
    {
        return window.findChild<QTimer *>(QStringLiteral("blinkTimer"));
    }
    // Delivers one timeout at once, without waiting for the period. QTimer reacts only to an event
    // carrying its own id, so the timer must be running.
    void tick(SimulateCoeffImage &window) const
    {
        QTimer *timer = blinkTimer(window);
        QVERIFY(timer && timer->isActive());
        QTimerEvent event(timer->timerId());
        QCoreApplication::sendEvent(timer, &event);
    }
    // The test for an empty list matters because all_of is true on no items; a rectangle without
    // marks must not count as visible.
    bool marksVisible(SimulateCoeffImage &window, const QRectF &rect) const
    {
        const auto items = window.markItems(rect);
        return !items.isEmpty() && std::all_of(items.begin(), items.end(), [](auto *i) { return i->isVisible(); });
    }
    // Not the opposite of marksVisible: if some lines were shown and others hidden, both would
    // return false.
    bool marksHidden(SimulateCoeffImage &window, const QRectF &rect) const
    {
        const auto items = window.markItems(rect);
        return !items.isEmpty() && std::none_of(items.begin(), items.end(), [](auto *i) { return i->isVisible(); });
    }

    QTemporaryDir m_dir;
    // Numbers the settings files, so that no test sees the file written by an earlier one.
    int m_run = 0;
};

// QtTest calls this before each test function and again before each data row. The in-memory
// settings return to their defaults and the path points to a file that does not exist yet.
void tst_SimulateCoeffImage::init()
{
    appSettings() = AppSettings();
    setSettingsFilePath(m_dir.filePath(QStringLiteral("settings-%1.ini").arg(++m_run)));
}

void tst_SimulateCoeffImage::writeSettings(const QByteArray &text) const
{
    // The file is closed and flushed when it goes out of scope, so the text is on disk when this
    // returns. A failed check here leaves just this helper; the calling test goes on.
    QFile file(settingsFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Twelve records fill 4 x 3 pixels. Channel 3 shows the three matrix rows summed, and 255 is the
// number of brightness steps that the range up to 65535 is divided into.
void tst_SimulateCoeffImage::initSmall(SimulateCoeffImage &window) const
{
    QCOMPARE(window.initCoeffImage(QRectF(30, 40, 4, 3), records(QVector<Matrix>(12, kSound), 4), 1.0f, 3, 255,
                                   kType4P),
             0);
}

void tst_SimulateCoeffImage::windowSetUp()
{
    QWidget page;
    // The window is declared after its parent so that it is destroyed first; in the other order
    // the parent would delete an object that lives on the stack.
    SimulateCoeffImage window(&page);
    const Qt::WindowFlags flags = window.windowFlags();
    for (Qt::WindowType flag : {Qt::Tool, Qt::MSWindowsFixedSizeDialogHint, Qt::FramelessWindowHint,
                                Qt::WindowStaysOnTopHint})
        QVERIFY(flags.testFlag(flag));
    // With this attribute off, closing the simulation does not count as closing the last window,
    // so the application keeps running.
    QVERIFY(!window.testAttribute(Qt::WA_QuitOnClose));
    QCOMPARE(window.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(window.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(window.contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(window.actions().size(), 1);
    QCOMPARE(window.actions().first()->text(), QStringLiteral("Hide"));
    // Before initialisation there is already a 100 x 100 image, so callers must go by the init
    // flags and not by whether an image exists.
    QCOMPARE(window.image().size(), QSize(100, 100));
    QVERIFY(!window.isCoeffImageInit() && !window.isPictureImageInit() && !window.isSimulateVisible());

    initSmall(window);
    window.setSimulateVisible(true);
    // Being seen takes three steps: an initialised image, the simulation switched on, and a
    // refresh. The Hide action then takes the window off the screen.
    window.refreshImage();
    QVERIFY(window.isVisible());
    window.actions().first()->trigger();
    QVERIFY(!window.isVisible());
}

void tst_SimulateCoeffImage::settingsDefaults()
{
    SimulateCoeffImage window;
    QCOMPARE(window.maxBlinkCount(), 5);
    QCOMPARE(window.blinkPeriod(), 1000);
    // The timer runs from construction on, before there is any mark to blink.
    QVERIFY(blinkTimer(window)->isActive());
    QCOMPARE(blinkTimer(window)->interval(), 1000);
    // Indexed by convert type code, 0 to 4; the four numbers are main minimum, main maximum,
    // assist minimum and assist maximum.
    const QVector<coefimage::CoefLimits> limits{{32767, 65535, 0, 8191}, {32767, 65535, 0, 8191},
                                             {32767, 65535, 0, 8191}, {0, 65535, 1, 65535}, {0, 255, 0, 255}};
    // Initialised first because setConvertType on an uninitialised window just logs.
    initSmall(window);
    for (int code = 0; code < limits.size(); ++code) {
        window.setConvertType(code);
        QCOMPARE(window.renderer()->currentLimits(), limits.at(code));
    }
}

// Keys left out of a row's file keep their defaults of 5 blinks, 1000 ms and the 4P limits. A
// quoted list reaches QSettings as one string and an unquoted one as a string list; both must give
// four limits. A list that is too short opens the full range 0 to 65535 instead of returning to
// the 4P defaults. Periods below 1 become 1 ms.
void tst_SimulateCoeffImage::settingsReadBack_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("maxBlinkCount");
    QTest::addColumn<int>("period");
    QTest::addColumn<QVector<int>>("limits4P");

    QTest::newRow("set values") << QByteArray("[UINewReCardFeatureList]\nmaxBlinkCount=3\nblinkTimeMsec=250\n"
                                              "[CorrectDataLimit]\nCT_4P=\"0,100,0,200\"\n")
                                << 3 << 250 << QVector<int>{0, 100, 0, 200};
    QTest::newRow("unquoted list") << QByteArray("[CorrectDataLimit]\nCT_4P=1,2,3,4\n") << 5 << 1000
                                   << QVector<int>{1, 2, 3, 4};
    QTest::newRow("too few limits") << QByteArray("[CorrectDataLimit]\nCT_4P=\"1,2\"\n") << 5 << 1000
                                    << QVector<int>{0, 65535, 0, 65535};
    QTest::newRow("period 0 runs at 1 ms") << QByteArray("[UINewReCardFeatureList]\nblinkTimeMsec=0\n") << 5 << 1
                                           << QVector<int>{32767, 65535, 0, 8191};
    QTest::newRow("negative period") << QByteArray("[UINewReCardFeatureList]\nblinkTimeMsec=-40\n") << 5 << 1
                                     << QVector<int>{32767, 65535, 0, 8191};
}

void tst_SimulateCoeffImage::settingsReadBack()
{
    // The file is written before the window is constructed, because the blink values are checked
    // without any further call that could load them.
    QFETCH(QByteArray, file);
    QFETCH(int, maxBlinkCount);
    QFETCH(int, period);
    QFETCH(QVector<int>, limits4P);
    writeSettings(file);
    SimulateCoeffImage window;
    QCOMPARE(window.maxBlinkCount(), maxBlinkCount);
    QCOMPARE(window.blinkPeriod(), period);
    QCOMPARE(blinkTimer(window)->interval(), period);
    initSmall(window);
    const coefimage::CoefLimits l = window.renderer()->currentLimits();
    QCOMPARE((QVector<int>{l.mainMin, l.mainMax, l.assistMin, l.assistMax}), limits4P);
}

void tst_SimulateCoeffImage::coefficientImage()
{
    SimulateCoeffImage window;
    // The spy is attached before initialisation, which itself emits the signal.
    QSignalSpy spy(&window, &SimulateCoeffImage::sig_pixelOutofRate);
    QVector<Matrix> matrices(12, kSound);
    // Index 5 in rows of four is pixel (1, 1). Its main entries 4 and 8 are 0 and so below the
    // minimum as well, yet the pixel counts once: the reported share is 1 of 12.
    matrices[5] = Matrix{65535, 9000, 0, 0, 0, 0, 0, 0, 0};  // assist 9000 is above the 4P range
    QCOMPARE(window.initCoeffImage(QRectF(30.7, 40.2, 4, 3), records(matrices, 4), 1.0f, 0, 255, kType4P), 0);
    QVERIFY(window.isCoeffImageInit());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toFloat(), 1.0f / 12.0f);
    QCOMPARE(window.image().size(), QSize(4, 3));
    QCOMPARE(window.image().format(), QImage::Format_ARGB32);
    // Channel 0 shows the first matrix row as red, green and blue, scaled by 255 / 65535 and cut
    // to whole numbers: 65535 gives 255, 9000 gives 35, and 40000 gives 155. The 9000 is shown as
    // loaded; limited to 8191 it would give 31.
    QCOMPARE(window.image().pixel(1, 1), qRgba(255, 35, 0, 255));
    QCOMPARE(window.image().pixel(0, 0), qRgba(155, 0, 0, 255));
    // the window sits on whole pixels over the rectangle
    QCOMPARE(window.pos(), QPoint(30, 40));
    QCOMPARE(window.windowRect().topLeft(), QPointF(30, 40));
    QCOMPARE(window.size(), QSize(4, 3));
    QCOMPARE(window.sceneRect(), QRectF(0, 0, 4, 3));
    // shown only once the simulation is switched on
    QVERIFY(!window.isVisible());
    window.setSimulateVisible(true);
    QVERIFY(!window.isVisible());
    window.refreshImage();
    QVERIFY(window.isVisible());
    window.hideImage();
    QVERIFY(!window.isVisible());

    window.moveTopLeft(QPoint(100, 120));
    QCOMPARE(window.pos(), QPoint(100, 120));
    QCOMPARE(window.windowRect(), QRectF(100, 120, 4, 3));

    // another channel shows the adjusted data: m4 = 0 was raised to the 4P main minimum 32767
    QCOMPARE(window.setDisplayChannel(1), 0);
    // Channel 1 shows the second matrix row. 32767 * 255 / 65535 is 127.5 at most and is cut to
    // 127.
    QCOMPARE(window.image().pixel(1, 1), qRgba(0, 127, 0, 255));
    QCOMPARE(window.image().pixel(0, 0), qRgba(0, 155, 0, 255));
}

void tst_SimulateCoeffImage::failedInitialisationKeepsNothing()
{
    SimulateCoeffImage window;
    initSmall(window);
    window.markRect(QRectF(0, 0, 2, 1), false);
    // Twelve pixels at 22 bytes a record need 264 bytes, and 100 do not fit. ignoreMessage also
    // requires the message to appear, or the test fails.
    QTest::ignoreMessage(QtDebugMsg, "correctDataSize:100 indivisible rectCoeffSize:264");
    QCOMPARE(window.initCoeffImage(QRectF(0, 0, 4, 3), QByteArray(100, '\0'), 1.0f, 3, 255, kType4P), -1);
    // Data of the wrong length clears the initialised state, unlike an impossible rectangle
    // further down, which leaves the current image usable.
    QVERIFY(!window.isCoeffImageInit());
    QTest::ignoreMessage(QtDebugMsg, "SimulateCoeffImage init unsuccessful");
    QCOMPARE(window.applyColorRate(QRectF(0, 0, 1, 1), 1, 1, 1, 1, 1, 1, 1, 1, 1), -1);
    QCOMPARE(window.initCoeffImage(QRectF(0, 0, 0, 3), QByteArray(22, '\0'), 1.0f, 3, 255, kType4P), -1);
    QCOMPARE(window.initPictureImage(QRectF(0, 0, 4, 3), QImage()), -1);
    QVERIFY(!window.isPictureImageInit());
    // A rectangle no image can be made for leaves the image as it was: the next sound one renders again.
    initSmall(window);
    QCOMPARE(window.image().size(), QSize(4, 3));
    // Both refusals happen before the current image is touched: no width at all, and 60000 x 60000
    // pixels, whose four bytes each come to more than 14 billion bytes.
    for (const QRectF &refused : {QRectF(0, 0, 0, 2), QRectF(0, 0, 60000, 60000)}) {
        QCOMPARE(window.initCoeffImage(refused, QByteArray(22, '\0'), 1.0f, 3, 255, kType4P), -1);
        QVERIFY(window.isCoeffImageInit());
        QCOMPARE(window.image().size(), QSize(4, 3));
    }
    // A picture too large for an image is refused the same way, and the coefficients render again.
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QCOMPARE(window.initPictureImage(QRectF(0, 0, 60000, 60000), picture), -1);
    // The refused picture must not switch the window into picture mode, or coefficient operations
    // would be turned away afterwards.
    QVERIFY(!window.isPictureImageInit());
    initSmall(window);
    // all three rows of the matrix summed: 40000 + 100 + 100 in 255 steps
    QCOMPARE(window.image().pixel(0, 0), qRgba(156, 156, 156, 255));
}

void tst_SimulateCoeffImage::rateAdjustmentIsRelayed()
{
    SimulateCoeffImage window;
    initSmall(window);
    QSignalSpy spy(&window, &SimulateCoeffImage::sig_pixelOutofRate);
    // m0 40000 * 0.5 falls below the 4P main minimum in 2 of the 12 pixels
    QCOMPARE(window.applyColorRate(QRectF(1, 1, 2, 1), 0.5, 1, 1, 1, 1, 1, 1, 1, 1), 0);
    // The rectangle is in image coordinates, not screen ones: it covers pixels (1, 1) and (2, 1)
    // although the window sits at (30, 40). 40000 * 0.5 = 20000 lies below 32767.
    QCOMPARE(spy.count(), 1);
    // The value 1.0 matches 2 of the 2 pixels in the rectangle; over the whole image it would be 2
    // of 12.
    QCOMPARE(spy.at(0).at(0).toFloat(), 1.0f);
    const QRgb before = window.image().pixel(0, 0);
    QVERIFY(window.image().pixel(1, 1) != before);
    // the picture on screen follows the image
    QGraphicsPixmapItem *picture = nullptr;
    // The scene also holds the cursor arrow as a pixmap item. The picture is told apart by its z
    // value of 0, while the arrow lies above 1.
    for (QGraphicsItem *item : window.scene()->items())
        if (item->zValue() == 0 && item->type() == QGraphicsPixmapItem::Type)
            picture = static_cast<QGraphicsPixmapItem *>(item);
    QVERIFY(picture);
    // A pixmap may be kept in another format by the platform, so it is converted before the
    // comparison.
    QCOMPARE(picture->pixmap().toImage().convertToFormat(QImage::Format_ARGB32), window.image());

    QTest::ignoreMessage(QtDebugMsg, "colorRate.isEffective false");
    // A factor of 0 makes the rate ineffective and returns -2, which callers can tell from the -1
    // of an uninitialised window.
    QCOMPARE(window.applyColorRate(QRectF(1, 1, 2, 1), 0, 1, 1, 1, 1, 1, 1, 1, 1), -2);

    // new data for the rectangle, rendered in limiting mode
    QCOMPARE(window.updateRectCoefData(QRectF(0, 0, 1, 1), records({Matrix{65535, 0, 0, 0, 0, 0, 0, 0, 0}}, 1)), 0);
    // The pixel shows the values just handed over: 65535 gives red 255, and the zeros leave green
    // and blue at 0.
    QCOMPARE(window.image().pixel(0, 0), qRgba(255, 0, 0, 255));
    QCOMPARE(spy.last().at(0).toFloat(), 1.0f);  // main entries 0 are below 32767

    window.resetCoeffAdjust();
    // After the reset the adjusted data equals the loaded data again, so the halved entries no
    // longer count.
    QCOMPARE(window.renderer()->adjustedData(), window.renderer()->loadedData());
    window.setConvertType(kTypeALL);
    // Type 11 has the full range for main and assist entries alike, so no 16-bit value falls
    // outside it.
    QCOMPARE(window.renderer()->currentLimits(), (coefimage::CoefLimits{0, 65535, 0, 65535}));
}

void tst_SimulateCoeffImage::uninitialisedOperationsOnlyLog()
{
    SimulateCoeffImage window;
    const QImage before = window.image();
    {
        // The capture lives in its own block, so that log lines from the checks after it are not
        // collected.
        LogCapture capture;
        QCOMPARE(window.setDisplayChannel(1), -1);
        window.setConvertType(kType4P);
        QCOMPARE(window.applyColorRate(QRectF(0, 0, 1, 1), 1, 1, 1, 1, 1, 1, 1, 1, 1), -1);
        QCOMPARE(window.updateRectCoefData(QRectF(0, 0, 1, 1), QByteArray(22, '\0')), -1);
        window.resetCoeffAdjust();
        window.refreshImage();
        window.markRect(QRectF(0, 0, 4, 4), false);
        window.markRects({QRectF(0, 0, 4, 4), QRectF(1, 1, 4, 4)}, true);
        window.setBlinkEnabled(false);
        window.setCursorPos(QPoint(5, 5));  // silent
        const QString line = QStringLiteral("SimulateCoeffImage init unsuccessful");
        // Nine calls log one line each. markRects logs once for its two rectangles, and
        // setCursorPos adds nothing.
        QCOMPARE(capture.lines(), QVector<QString>(9, line).toList());
    }
    QCOMPARE(window.markCount(), 0);
    // The refused setBlinkEnabled(false) must not take effect later, so marks still count as
    // enabled.
    QVERIFY(window.marksEnabled());
    QCOMPARE(window.cursorPos(), QPointF(0, 0));
    QCOMPARE(window.image(), before);
    QVERIFY(!window.isVisible());

    // an image set up and then reset needs setting up again
    initSmall(window);
    // resetInitState withdraws the permission to operate, and the next operation fails as on a new
    // window.
    window.resetInitState();
    QVERIFY(!window.isCoeffImageInit());
    QTest::ignoreMessage(QtDebugMsg, "SimulateCoeffImage init unsuccessful");
    QCOMPARE(window.setDisplayChannel(0), -1);
}

// Each mask keeps alpha and the chosen colour. Channel 7 stands for numbers outside 0 to 3 and
// shows the whole picture, like 3.
void tst_SimulateCoeffImage::pictureChannels_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<quint32>("mask");
    QTest::newRow("red") << 0 << 0xFFFF0000u;
    QTest::newRow("green") << 1 << 0xFF00FF00u;
    QTest::newRow("blue") << 2 << 0xFF0000FFu;
    QTest::newRow("all") << 3 << 0xFFFFFFFFu;
    QTest::newRow("other") << 7 << 0xFFFFFFFFu;
}

void tst_SimulateCoeffImage::pictureChannels()
{
    QFETCH(int, channel);
    QFETCH(quint32, mask);
    QImage picture(2, 2, QImage::Format_ARGB32);
    // Filled row by row through n % 2 and n / 2. For the first colour and channel 1, 0xFF123456 &
    // 0xFF00FF00 leaves 0xFF003400.
    const QRgb colours[4] = {0xFF123456u, 0xFFABCDEFu, 0xFF00FF80u, 0xFFFFFFFFu};
    for (int n = 0; n < 4; ++n)
        picture.setPixel(n % 2, n / 2, colours[n]);
    SimulateCoeffImage window;
    QCOMPARE(window.initPictureImage(QRectF(5, 6, 2, 2), picture), 0);
    QVERIFY(window.isPictureImageInit());
    QVERIFY(!window.isCoeffImageInit());
    QCOMPARE(window.pos(), QPoint(5, 6));
    // coefficient operations have nothing to work on
    QTest::ignoreMessage(QtDebugMsg, "SimulateCoeffImage shows a picture, not coefficients");
    // Picture mode has an image but no coefficients, so the rate is refused with a message of its
    // own.
    QCOMPARE(window.applyColorRate(QRectF(0, 0, 1, 1), 1, 1, 1, 1, 1, 1, 1, 1, 1), -1);

    QCOMPARE(window.setDisplayChannel(channel), 0);
    for (int n = 0; n < 4; ++n)
        QCOMPARE(window.image().pixel(n % 2, n / 2), colours[n] & mask);
    // the whole picture comes back
    QCOMPARE(window.setDisplayChannel(3), 0);
    for (int n = 0; n < 4; ++n)
        QCOMPARE(window.image().pixel(n % 2, n / 2), colours[n]);
}

void tst_SimulateCoeffImage::cursorArrow()
{
    // Naming the file before the resource is registered does no harm, because the path is looked
    // up when the file is opened, after the window exists.
    QFile file(QString::fromLatin1(SimulateCoeffImage::kCursorArrow));
    SimulateCoeffImage window;  // registers the resource
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader svg(&file);
    QVERIFY(svg.readNextStartElement());
    QCOMPARE(svg.name().toString(), QStringLiteral("svg"));
    // atEnd is also true after a parse error, so the loop ends on malformed XML and hasError
    // reports it. Reading the file as XML needs no svg plugin.
    while (!svg.atEnd())
        svg.readNext();
    QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));

    QGraphicsPixmapItem *arrow = nullptr;
    for (QGraphicsItem *item : window.scene()->items())
        if (item->zValue() > 1 && item->type() == QGraphicsPixmapItem::Type)
            arrow = static_cast<QGraphicsPixmapItem *>(item);
    QVERIFY(arrow);
    QCOMPARE(arrow->pos(), QPointF(0, 0));
    // Loading the arrow as a pixmap depends on the plugin. The skip ends the test here, so without
    // the plugin the cursor position below goes unchecked as well.
    if (!QImageReader::supportedImageFormats().contains("svg"))
        QSKIP("the svg image format plugin (libqt5svg5) is missing");
    QVERIFY(!arrow->pixmap().isNull());

    initSmall(window);
    window.setCursorPos(QPoint(2, 1));
    QCOMPARE(window.cursorPos(), QPointF(2, 1));
}

// A mark is eight lines, two per corner: a step of 1 outwards, 3 in from the corner, then an arm
// of 7 towards the middle. For the wide rectangle the first corner steps from (13, 20) to (13, 19)
// and runs to (20, 19). Width must exceed height for the top and bottom edges to be used; equal
// sides take the left and right ones.
void tst_SimulateCoeffImage::markGeometry_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<Lines>("lines");
    // (10, 20) to (50, 30): wider than high, marks on the top and bottom edges
    QTest::newRow("wide") << QRectF(10, 20, 40, 10)
                          << Lines{{13, 20, 13, 19}, {13, 19, 20, 19}, {47, 20, 47, 19}, {47, 19, 40, 19},
                                   {13, 30, 13, 31}, {13, 31, 20, 31}, {47, 30, 47, 31}, {47, 31, 40, 31}};
    // (10, 20) to (30, 40): square, marks on the left and right edges
    QTest::newRow("square") << QRectF(10, 20, 20, 20)
                            << Lines{{10, 23, 9, 23}, {9, 23, 9, 30}, {30, 23, 31, 23}, {31, 23, 31, 30},
                                     {10, 37, 9, 37}, {9, 37, 9, 30}, {30, 37, 31, 37}, {31, 37, 31, 30}};
    // Marks may leave the image: here the left arms lie at x = -1. On the 30-high side they run
    // from 3 to 10 and from 27 to 20, leaving a gap, while on the 20-high square they meet at 30.
    QTest::newRow("tall") << QRectF(0, 0, 5, 30)
                          << Lines{{0, 3, -1, 3}, {-1, 3, -1, 10}, {5, 3, 6, 3}, {6, 3, 6, 10},
                                   {0, 27, -1, 27}, {-1, 27, -1, 20}, {5, 27, 6, 27}, {6, 27, 6, 20}};
}

void tst_SimulateCoeffImage::markGeometry()
{
    QFETCH(QRectF, rect);
    QFETCH(Lines, lines);
    SimulateCoeffImage window;
    // 60 x 50 needs 3000 records and is large enough to contain each row's rectangle.
    QVERIFY(window.initCoeffImage(QRectF(0, 0, 60, 50), records(QVector<Matrix>(3000, kSound), 60), 1.0f, 3, 255,
                                  kType4P)
            == 0);
    window.markRect(rect, false);
    Lines drawn;
    // The items are looked up by the same rectangle they were made for, and their order counts,
    // since the two lists are compared entry by entry.
    for (QGraphicsLineItem *item : window.markItems(rect)) {
        drawn << item->line();
        QCOMPARE(item->pen().width(), 1);
        QCOMPARE(item->scene(), window.scene());
        QVERIFY(item->isVisible());
    }
    QCOMPARE(drawn, lines);
}

void tst_SimulateCoeffImage::sameRectangleMarkedOnce()
{
    SimulateCoeffImage window;
    initSmall(window);
    // The scene already holds the picture and the arrow, so marks are counted as an increase over
    // this number.
    const int sceneItems = window.scene()->items().size();
    window.markRect(QRectF(1, 1, 2, 2), false);
    window.markRect(QRectF(1, 1, 2, 2), false);
    QCOMPARE(window.markCount(), 1);
    // a change in any coordinate is a rectangle of its own
    window.markRects({QRectF(0, 1, 2, 2), QRectF(1, 0, 2, 2), QRectF(1, 1, 3, 2), QRectF(1, 1, 2, 3)}, false);
    // The four new rectangles differ from the first in x, y, width and height in turn. Together
    // with the single entry for the repeated one that makes 5, at 8 lines each.
    QCOMPARE(window.markCount(), 5);
    QCOMPARE(window.scene()->items().size(), sceneItems + 5 * 8);
    // clear-first leaves the new mark alone
    window.markRect(QRectF(2, 2, 1, 1), true);
    // Clearing comes before drawing; the other way round the new mark would be removed too. The
    // item count shows that the old lines really left the scene.
    QCOMPARE(window.markCount(), 1);
    QCOMPARE(window.scene()->items().size(), sceneItems + 8);
    window.clearRectMarks();
    QCOMPARE(window.markCount(), 0);
    QCOMPARE(window.scene()->items().size(), sceneItems);
    // a new image starts without marks
    window.markRect(QRectF(2, 2, 1, 1), false);
    initSmall(window);
    QCOMPARE(window.markCount(), 0);
}

void tst_SimulateCoeffImage::blinkTickByTick()
{
    // a period long enough that only the ticks sent here count
    writeSettings("[UINewReCardFeatureList]\nmaxBlinkCount=5\nblinkTimeMsec=30000\n");
    SimulateCoeffImage window;
    initSmall(window);
    const QRectF rect(0, 0, 2, 1);
    window.markRect(rect, false);
    QVERIFY(window.marksShown());
    QVERIFY(marksVisible(window, rect));
    // Marks start out shown and each tick flips them, so they are hidden after odd ticks and shown
    // after even ones.
    for (int k = 1; k <= 9; ++k) {
        tick(window);
        QCOMPARE(window.marksShown(), k % 2 == 0);
        QCOMPARE(marksVisible(window, rect), k % 2 == 0);
        QCOMPARE(marksHidden(window, rect), k % 2 == 1);
    }
    // A blink takes two ticks, so 5 blinks end on tick 10. That tick would be due to show the
    // marks, but the last one stops the timer and leaves them hidden.
    tick(window);
    QVERIFY(!window.marksShown());
    QVERIFY(marksHidden(window, rect));
    QVERIFY(!blinkTimer(window)->isActive());

    // a new mark blinks afresh, the old one with it
    const QRectF second(1, 1, 2, 2);
    // Marking again restarts the stopped timer and its count and shows the old mark too, as both
    // follow one shared state.
    window.markRect(second, false);
    QVERIFY(blinkTimer(window)->isActive());
    QVERIFY(marksVisible(window, rect) && marksVisible(window, second));
    tick(window);
    QVERIFY(marksHidden(window, rect) && marksHidden(window, second));
}

void tst_SimulateCoeffImage::blinkRunsOutOnItsOwn()
{
    writeSettings("[UINewReCardFeatureList]\nmaxBlinkCount=2\nblinkTimeMsec=5\n");
    SimulateCoeffImage window;
    initSmall(window);
    const QRectF rect(0, 0, 3, 1);
    window.markRect(rect, false);
    QVERIFY(blinkTimer(window)->isActive());
    // Two blinks of two ticks at 5 ms take about 20 ms. QTRY_VERIFY keeps the event loop running
    // meanwhile, without which the timer could not fire.
    QTRY_VERIFY(!blinkTimer(window)->isActive());
    QVERIFY(!window.marksShown());
    QVERIFY(marksHidden(window, rect));
}

void tst_SimulateCoeffImage::blinkSwitches()
{
    // With a period of 30 seconds the timer does not fire during the test, so the changes seen
    // come from the calls alone.
    writeSettings("[UINewReCardFeatureList]\nblinkTimeMsec=30000\n");
    SimulateCoeffImage window;
    initSmall(window);
    const QRectF rect(0, 0, 3, 1);
    window.markRect(rect, false);

    // The three calls flip the marks in turn: hidden, shown, hidden. The argument makes no
    // difference to that here.
    window.toggleBlink(true);
    QVERIFY(marksHidden(window, rect));
    window.toggleBlink(false);
    QVERIFY(marksVisible(window, rect));
    window.toggleBlink(false);
    QVERIFY(marksHidden(window, rect));

    // Switching off stops the timer as well as hiding the marks; a timer left running would show
    // them again on a later tick.
    window.setBlinkEnabled(false);
    QVERIFY(!window.marksEnabled());
    QVERIFY(marksHidden(window, rect));
    QVERIFY(!blinkTimer(window)->isActive());
    window.toggleBlink(false);  // nothing while switched off
    QVERIFY(marksHidden(window, rect));
    // marks made while switched off stay hidden
    window.markRect(QRectF(1, 1, 1, 1), false);
    QVERIFY(marksHidden(window, QRectF(1, 1, 1, 1)));

    // Switching on shows the existing marks at once, whatever state the toggles left, and starts
    // the timer again.
    window.setBlinkEnabled(true);
    QVERIFY(window.marksShown());
    QVERIFY(marksVisible(window, rect));
    QVERIFY(blinkTimer(window)->isActive());
}

// QTEST_MAIN creates the QApplication that widgets and pixmaps need, so this test requires a
// platform plugin to run.
QTEST_MAIN(tst_SimulateCoeffImage)
#include "tst_simulatecoeffimage.moc"
