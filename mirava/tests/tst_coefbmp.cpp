/*
 * Checks CreateCoefBmp, which turns records of nine 16-bit coefficients per pixel into a 32-bit
 * picture. Slots ending in _data fill the tables that Qt Test feeds, row by row, to the slot of
 * the same name, and records() packs matrices into the byte layout the call takes. Expected pixels
 * come from worked numbers, from the fixed colours drawn without coefficients, or from a Python
 * script run as a separate process. Each test makes its own renderer and takes over a picture the
 * call creates, so no state passes between rows.
 */
#include "miravafacotry.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <limits>
#include <memory>

using Matrix = std::array<quint16, 9>;
// Lets a Matrix travel through the QVariant-based test tables. The macro has to stand outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Matrix)

namespace {

// A record is 22 bytes: 4 position bytes, then nine words with the low byte first, so 40000
// (0x9C40) is stored as 40 9C.
QByteArray records(const QVector<Matrix> &matrices)
{
    QByteArray out;
    for (const Matrix &m : matrices) {
        // position bytes are not read: something other than the pixel's own position
        out.append("\x7f\x7f\x7f\x7f", 4);
        for (quint16 v : m)
            out.append(char(v & 0xFF)).append(char(v >> 8));
    }
    return out;
}

// Blue, green, red, alpha as they lie in memory.
QVector<int> memoryBytes(const QImage &image, int x, int y)
{
    // Steps 4 bytes per pixel, so x is right for 32-bit formats only.
    const uchar *p = image.constScanLine(y) + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

// Copies row by row and takes just the pixel bytes, so the result has the same layout as the
// reference output whatever the row stride is.
QByteArray pictureBytes(const QImage &image)
{
    QByteArray out;
    for (int y = 0; y < image.height(); ++y)
        out.append(reinterpret_cast<const char *>(image.constScanLine(y)), 4 * image.width());
    return out;
}

} // namespace

class TestCoefBmp : public QObject
{
    Q_OBJECT
private slots:
    void workedValues_data();
    void workedValues();
    void newPictureOfRectSize();
    void pureColours_data();
    void pureColours();
    void refusedInput_data();
    void refusedInput();
    void randomRectangleMatchesReference_data();
    void randomRectangleMatchesReference();
};

// Channel c reads matrix entries 3c to 3c+2 as red, green and blue; channel 3 adds the three rows
// first. The expected bytes stand in memory order, so red is the third number.
void TestCoefBmp::workedValues_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<Matrix>("matrix");
    QTest::addColumn<float>("gamma");
    QTest::addColumn<int>("levels");
    QTest::addColumn<QVector<int>>("bgra");

    const Matrix rows{32768, 65535, 100, 1, 2, 3, 4, 5, 6};
    // Red: 32768 / 65535 * 256 = 128.002 is cut to level 128, 128 / 256 = 0.5, 0.5^(1/2.2) =
    // 0.7297, and times 255 that is 186.08, cut to 186. Blue: 100 reaches only 0.39 of a level and
    // becomes 0.
    QTest::newRow("red row, 2.2, 256 levels") << 0 << rows << 2.2f << 256 << QVector<int>{0, 255, 186, 255};
    // 0.5 * 255 = 127.5 has to give 127, which pins down that the last step cuts and does not
    // round.
    QTest::newRow("half, gamma 1") << 0 << rows << 1.0f << 256 << QVector<int>{0, 255, 127, 255};
    // A gamma below 1 darkens: 0.5^(1/0.45) = 0.2143, times 255 is 54.65, cut to 54.
    QTest::newRow("half, gamma 0.45") << 0 << rows << 0.45f << 256 << QVector<int>{0, 255, 54, 255};
    // The top value reaches level 3 of 3, which is 1, and 1 stays 1 under every gamma. The six
    // entries not listed are zero.
    QTest::newRow("full value, gamma 7") << 0 << Matrix{65535, 65535, 65535} << 7.0f << 3
                                         << QVector<int>{255, 255, 255, 255};
    QTest::newRow("green row") << 1 << Matrix{0, 0, 0, 65535, 32768, 100} << 2.2f << 256
                               << QVector<int>{0, 186, 255, 255};
    QTest::newRow("blue row") << 2 << Matrix{0, 0, 0, 0, 0, 0, 100, 65535, 32768} << 2.2f << 256
                              << QVector<int>{186, 255, 0, 255};
    // 40000 + 30000 + 1000 is cut to 65535; green 1000 + 2000 + 3000 = 6000 -> 23 / 256 -> 85
    QTest::newRow("all channels, sum limited") << 3 << Matrix{40000, 1000, 0, 30000, 2000, 0, 1000, 3000, 0}
                                               << 2.2f << 256 << QVector<int>{0, 85, 255, 255};
    // 65535 / 65535 * 1 = 1 but 65534 falls to 0 at one level
    QTest::newRow("one level") << 0 << Matrix{65534, 65535, 0} << 1.0f << 1 << QVector<int>{0, 255, 0, 255};
}

void TestCoefBmp::workedValues()
{
    QFETCH(int, channel);
    QFETCH(Matrix, matrix);
    QFETCH(float, gamma);
    QFETCH(int, levels);
    QFETCH(QVector<int>, bgra);

    miravafacotry renderer;
    QImage given(2, 1, QImage::Format_ARGB32);
    // The fill has alpha 0x12, while the expected pixels have alpha 255, so a pixel left undrawn
    // fails the comparison.
    given.fill(0x12345678);
    // The call takes the pointer by reference and may set it, so it needs a variable; comparing it
    // afterwards shows that the given picture was drawn into and not replaced.
    QImage *image = &given;
    // the rectangle's position does not offset into the data; surplus records are ignored
    renderer.CreateCoefBmp(channel, QRect(QPoint(40, 7), QPoint(41, 7)), records({matrix, matrix, Matrix{}}), true,
                           gamma, levels, image);
    QCOMPARE(image, &given);
    QCOMPARE(memoryBytes(given, 0, 0), bgra);
    QCOMPARE(memoryBytes(given, 1, 0), bgra);
}

void TestCoefBmp::newPictureOfRectSize()
{
    miravafacotry renderer;
    // A null pointer asks the call to create the picture, which the caller then owns.
    QImage *image = nullptr;
    renderer.CreateCoefBmp(3, QRect(5, 9, 10, 4), records(QVector<Matrix>(40, Matrix{})), true, 2.2f, 256, image);
    QVERIFY(image);
    std::unique_ptr<QImage> owned(image);
    QCOMPARE(image->size(), QSize(10, 4));
    QCOMPARE(image->format(), QImage::Format_ARGB32);
    QCOMPARE(image->bytesPerLine(), 40);
    // The last pixel, x 9 and y 3, uses record 39, the last of the 40. Zero coefficients still
    // give an opaque pixel.
    QCOMPARE(memoryBytes(*image, 9, 3), (QVector<int>{0, 0, 0, 255}));
}

// Without coefficients, channels 0 to 2 give one full colour and the other values listed give
// black. A negative channel is accepted here, though refusedInput expects it to be refused when
// coefficients are used.
void TestCoefBmp::pureColours_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QVector<int>>("bgra");
    QTest::newRow("red") << 0 << QVector<int>{0, 0, 255, 255};
    QTest::newRow("green") << 1 << QVector<int>{0, 255, 0, 255};
    QTest::newRow("blue") << 2 << QVector<int>{255, 0, 0, 255};
    QTest::newRow("all") << 3 << QVector<int>{0, 0, 0, 255};
    QTest::newRow("negative") << -1 << QVector<int>{0, 0, 0, 255};
}

void TestCoefBmp::pureColours()
{
    QFETCH(int, channel);
    QFETCH(QVector<int>, bgra);
    miravafacotry renderer;

    // no data, no levels: neither is read
    QImage *created = nullptr;
    renderer.CreateCoefBmp(channel, QRect(0, 0, 3, 2), QByteArray(), false, 0.0f, 0, created);
    QVERIFY(created);
    std::unique_ptr<QImage> owned(created);
    QCOMPARE(created->size(), QSize(3, 2));

    // Together with the created picture, this one and the premultiplied one cover the three
    // accepted formats. At alpha 255 all three hold the same bytes, so one expected value serves
    // them all.
    QImage given(3, 2, QImage::Format_RGB32);
    given.fill(0x12345678);
    QImage *image = &given;
    renderer.CreateCoefBmp(channel, QRect(-8, -8, 3, 2), QByteArray(), false, 2.2f, 256, image);
    QCOMPARE(image, &given);
    QImage premultiplied(3, 2, QImage::Format_ARGB32_Premultiplied);
    premultiplied.fill(0x12345678);
    QImage *third = &premultiplied;
    renderer.CreateCoefBmp(channel, QRect(0, 0, 3, 2), QByteArray(), false, 2.2f, 256, third);
    for (const QImage *picture : {created, image, third}) {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                QCOMPARE(memoryBytes(*picture, x, y), bgra);
    }
}

// The rows vary a call with a 4 by 3 rectangle and 12 records. Some have useCoef false, to show
// that the picture and rectangle checks also hold when no data is read.
void TestCoefBmp::refusedInput_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("useCoef");
    QTest::addColumn<float>("gamma");
    QTest::addColumn<int>("levels");
    QTest::addColumn<int>("format");
    QTest::addColumn<QSize>("size");

    const QRect rect(0, 0, 4, 3);
    const QSize size(4, 3);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // 4 * 3 pixels need 12 records, 264 bytes; 11 records give 242.
    QTest::newRow("one record short") << 0 << rect << 11 << true << 2.2f << 256 << int(QImage::Format_ARGB32) << size;
    QTest::newRow("no data") << 3 << rect << 0 << true << 2.2f << 256 << int(QImage::Format_ARGB32) << size;
    QTest::newRow("levels 0") << 0 << rect << 12 << true << 2.2f << 0 << int(QImage::Format_ARGB32) << size;
    QTest::newRow("levels negative") << 1 << rect << 12 << true << 2.2f << -4 << int(QImage::Format_ARGB32) << size;
    QTest::newRow("gamma 0") << 0 << rect << 12 << true << 0.0f << 256 << int(QImage::Format_ARGB32) << size;
    QTest::newRow("gamma negative") << 0 << rect << 12 << true << -2.2f << 256 << int(QImage::Format_ARGB32) << size;
    QTest::newRow("gamma nan") << 0 << rect << 12 << true << nan << 256 << int(QImage::Format_ARGB32) << size;
    QTest::newRow("gamma infinite") << 0 << rect << 12 << true << inf << 256 << int(QImage::Format_ARGB32) << size;
    QTest::newRow("channel 4") << 4 << rect << 12 << true << 2.2f << 256 << int(QImage::Format_ARGB32) << size;
    QTest::newRow("channel negative") << -1 << rect << 12 << true << 2.2f << 256 << int(QImage::Format_ARGB32) << size;
    QTest::newRow("picture too narrow") << 0 << rect << 12 << true << 2.2f << 256 << int(QImage::Format_ARGB32)
                                        << QSize(3, 3);
    // The size has to match exactly: a larger picture is refused too, although drawing would fit
    // inside it.
    QTest::newRow("picture too large") << 0 << rect << 12 << false << 2.2f << 256 << int(QImage::Format_ARGB32)
                                       << QSize(5, 4);
    QTest::newRow("24-bit picture") << 0 << rect << 12 << true << 2.2f << 256 << int(QImage::Format_RGB888) << size;
    QTest::newRow("16-bit picture") << 1 << rect << 12 << false << 2.2f << 256 << int(QImage::Format_RGB16) << size;
    // 32 bits, but red first in memory: the picture would show red coefficients blue.
    QTest::newRow("RGBA8888 picture") << 0 << rect << 12 << true << 2.2f << 256 << int(QImage::Format_RGBA8888) << size;
    QTest::newRow("RGBX8888 picture") << 2 << rect << 12 << false << 2.2f << 256 << int(QImage::Format_RGBX8888)
                                      << size;
    // The width is 2 - 5 + 1 = -2.
    QTest::newRow("inverted rectangle") << 0 << QRect(QPoint(5, 5), QPoint(2, 9)) << 12 << false << 2.2f << 256
                                        << int(QImage::Format_ARGB32) << size;
    // The width would be 2147483647 + 2 + 1 = 2147483650, three more than an int can hold.
    QTest::newRow("rectangle past int") << 0 << QRect(QPoint(-2, 0), QPoint(std::numeric_limits<int>::max(), 0))
                                        << 12 << true << 2.2f << 256 << int(QImage::Format_ARGB32) << size;
}

// Nothing is read or written past the data or the picture, and a refused call creates no picture.
void TestCoefBmp::refusedInput()
{
    QFETCH(int, channel);
    QFETCH(QRect, rect);
    QFETCH(int, records);
    QFETCH(bool, useCoef);
    QFETCH(float, gamma);
    QFETCH(int, levels);
    QFETCH(int, format);
    QFETCH(QSize, size);

    // The local count hides the function of the same name, hence the leading colons.
    const QByteArray data = ::records(QVector<Matrix>(records, Matrix{65535, 65535, 65535}));
    miravafacotry renderer;
    QImage given(size, QImage::Format(format));
    given.fill(Qt::darkCyan);
    // copy() makes a deep copy, so a stray write to the given picture cannot change this one as
    // well.
    const QImage before = given.copy();
    QImage *image = &given;
    // Has to come before the call. It covers one message and fails the test if that message never
    // arrives, so the second call needs its own.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^coefficient image not drawn: "));
    renderer.CreateCoefBmp(channel, rect, data, useCoef, gamma, levels, image);
    QCOMPARE(image, &given);
    QCOMPARE(given, before);

    // When only the picture is at fault, the same arguments with a null pointer are valid and
    // would create a picture, so the second half is left out.
    const bool pictureFault = size != QSize(4, 3) || format != QImage::Format_ARGB32;
    if (pictureFault)
        return;
    QImage *none = nullptr;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^coefficient image not drawn: "));
    renderer.CreateCoefBmp(channel, rect, data, useCoef, gamma, levels, none);
    QVERIFY(!none);
}

// The sizes give 851 and 22987 pixels, to reach the two ways of drawing that the row names tell
// apart.
void TestCoefBmp::randomRectangleMatchesReference_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("pixel by pixel") << QSize(37, 23);
    QTest::newRow("through the value table") << QSize(181, 127);
}

void TestCoefBmp::randomRectangleMatchesReference()
{
    QFETCH(QSize, size);
    if (!QFileInfo::exists(QStringLiteral(TEST_PYTHON3)))
        QSKIP("python3 not found at " TEST_PYTHON3);

    // The seed differs on each run, but all later values are drawn from this one generator. With
    // the same size and the same order of draws, a reported seed gives the same case again.
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    QVector<Matrix> matrices(size.width() * size.height());
    for (Matrix &m : matrices) {
        // The large values end at 40000 + 25535 = 65535, so the cast to 16 bits loses nothing.
        for (quint16 &v : m) {
            // a share of large values so that sums of all channels reach the limit
            v = quint16(random.bounded(4) == 0 ? 40000 + random.bounded(25536) : random.bounded(65536));
        }
    }
    const QByteArray data = records(matrices);
    const int channel = random.bounded(4);
    const int levels = 1 + random.bounded(1024);
    const float gamma = float(0.3 + random.generateDouble() * 3.7);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("records.bin")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), qint64(data.size()));
    // Closing flushes the records to disk before the script opens the file.
    file.close();

    // Gamma goes over with 17 digits, enough for the script to get exactly the value the renderer
    // is given.
    QProcess python;
    python.start(QStringLiteral(TEST_PYTHON3),
                 {QStringLiteral(TEST_SOURCE_DIR "/coefbmp_reference.py"), file.fileName(),
                  QString::number(size.width()), QString::number(size.height()), QString::number(channel),
                  QString::number(levels), QString::number(double(gamma), 'g', 17)});
    // False when the script cannot be started or takes over 60 seconds.
    QVERIFY(python.waitForFinished(60000));
    QCOMPARE(python.exitCode(), 0);
    // fromHex skips characters that are not hex digits, such as a closing line break.
    const QByteArray expected = QByteArray::fromHex(python.readAllStandardOutput());

    miravafacotry renderer;
    QImage *image = nullptr;
    renderer.CreateCoefBmp(channel, QRect(QPoint(3, 2), size), data, true, gamma, levels, image);
    QVERIFY(image);
    std::unique_ptr<QImage> owned(image);
    const QString context = QStringLiteral("seed %1, channel %2, levels %3, gamma %4")
                                .arg(seed)
                                .arg(channel)
                                .arg(levels)
                                .arg(double(gamma), 0, 'g', 17);
    QVERIFY2(pictureBytes(*image) == expected, qPrintable(context));
}

// The guiless main is enough because QImage needs no GUI application. The moc output is included
// below it since the class is defined in this source file.
QTEST_GUILESS_MAIN(TestCoefBmp)
#include "tst_coefbmp.moc"
