/*
 * Checks a renderer that turns a 3 x 3 coefficient matrix per pixel into a picture. initCoeffData
 * takes 22-byte records, layer after layer, and renders the whole image at rate 1; renderRect then
 * applies nine rates inside a rectangle, and updateRectCoefData replaces the records of one. The
 * loaded data stay as given while rendering, the adjusted data hold rated values cut to the limits
 * of the type, and the picture shows the rated values before that cut. sig_pixelOutofRate carries
 * the share of pixels beyond the limits. expectedPixel restates the formula, so a change to the
 * rendering has to be made there too.
 */
#include "CoefTestSupport.h"
#include "calibration/coefimage/Miravafacotry.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <array>
#include <cmath>

using coefimage::Rates;
// Lets QFETCH and addColumn carry Rates in a QVariant; the macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Rates)

namespace {

// Rate 1 everywhere leaves each coefficient as it was loaded.
const Rates kOnes{1, 1, 1, 1, 1, 1, 1, 1, 1};
// Type codes select a row of limits and, with five layers, the layer to render. 0 and 3 have rows
// of their own; 11 has none and so gets the full range.
constexpr int kType4P = 0;
constexpr int kType10P = 3;
constexpr int kTypeALL = 11;

// The pixel the formulas give, straight from their wording.
QRgb expectedPixel(const Matrix &m, const Rates &r, int channel, int level, float gamma)
{
    // Rates apply to the nine coefficients before any are summed, so each row of the matrix can be
    // scaled on its own.
    double v[9];
    for (int i = 0; i < 9; ++i)
        v[i] = m[size_t(i)] * r[size_t(i)];
    double rgb[3];
    // Channels 0 to 2 pick one row: channel 1 reads v[3], v[4] and v[5] as red, green and blue.
    // Any other channel adds the three rows column by column.
    for (int c = 0; c < 3; ++c)
        rgb[c] = channel >= 0 && channel <= 2 ? v[3 * channel + c] : v[c] + v[3 + c] + v[6 + c];
    // Divided as float and widened only afterwards. Since the bytes below are truncated, a
    // differently rounded exponent could move one of them by 1.
    const float inverse = 1.0f / gamma;
    int bytes[3];
    for (int c = 0; c < 3; ++c) {
        // The fraction goes first, then the sum is cut: 40000 + 40000 gives 80000, which counts as
        // 65535 and reaches the full level.
        const double value = std::min(std::trunc(rgb[c]), 65535.0);
        // The conversion cuts and does not round: 32768 at gamma 1 and level 255 gives 127.5 and
        // so 127.
        bytes[c] = int(level * std::pow(value / 65535.0, double(inverse)));
    }
    return qRgba(bytes[0], bytes[1], bytes[2], 255);
}

// Blue, green, red, alpha as they lie in memory.
QVector<int> memoryBytes(const QImage &image, int x, int y)
{
    // ARGB32 keeps a pixel as one 32-bit number with alpha on top, so a little-endian machine
    // stores blue first.
    const uchar *p = image.constScanLine(y) + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

QImage blankImage(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // The fill has alpha 0x12 while rendered pixels have 255, so a pixel that was never written
    // cannot pass for a rendered one.
    image.fill(0x12345678);
    return image;
}

} // namespace

class TestMiravafacotry : public QObject
{
    Q_OBJECT
private slots:
    void layerCount_data();
    void layerCount();
    void rejectsMissingInput();
    void pixelFormula_data();
    void pixelFormula();
    void wholeImageMatchesFormula();
    void limiting_data();
    void limiting();
    void typeWithoutRowHasFullRange();
    void badRatesAndRects_data();
    void badRatesAndRects();
    void fractionalRectStaysInside();
    void displayChannel();
    void resetAdjust();
    void layerOfType_data();
    void layerOfType();
    void mergedLayer();
    void updateRect();
    void updateRectFailures();
    void parseLimits_data();
    void parseLimits();
    void limitTextsFromSettings();
};

void TestMiravafacotry::layerCount_data()
{
    // One layer of the 2 x 2 image takes 4 pixels x 22 bytes = 88, so 440 bytes make five layers.
    // A size that is no multiple of 88 is refused, and the count then reads 1.
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("layers");
    QTest::newRow("one layer") << 88 << 0 << 1;
    QTest::newRow("five layers") << 440 << 0 << 5;
    QTest::newRow("two layers") << 176 << 0 << 2;
    QTest::newRow("not a multiple") << 100 << -1 << 1;
    QTest::newRow("half a layer") << 44 << -1 << 1;
}

void TestMiravafacotry::layerCount()
{
    QFETCH(int, bytes);
    QFETCH(int, result);
    QFETCH(int, layers);
    Miravafacotry renderer;
    QImage image = blankImage(2, 2);
    // Has to come before the call: QtTest swallows the message when it arrives and fails the test
    // if it never does.
    if (result != 0)
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("correctDataSize:%1 indivisible rectCoeffSize:88").arg(bytes)));
    QCOMPARE(renderer.initCoeffData(QByteArray(bytes, '\0'), &image, 1.0f, 0, 255, kType4P), result);
    QCOMPARE(renderer.layerCount(), layers);
}

void TestMiravafacotry::rejectsMissingInput()
{
    Miravafacotry renderer;
    QImage image = blankImage(2, 2);
    QImage null;
    // Watches all the refused calls together; none of them may report a share.
    QSignalSpy spy(&renderer, &Miravafacotry::sig_pixelOutofRate);
    QTest::ignoreMessage(QtDebugMsg, "imgData->isNull() || coef.isNull() || coef.isEmpty()");
    QCOMPARE(renderer.initCoeffData(QByteArray(), &image, 1.0f, 0, 255, 0), -1);
    QTest::ignoreMessage(QtDebugMsg, "imgData->isNull() || coef.isNull() || coef.isEmpty()");
    QCOMPARE(renderer.initCoeffData(QByteArray(88, '\0'), &null, 1.0f, 0, 255, 0), -1);
    QTest::ignoreMessage(QtDebugMsg, "imgData->isNull() || coef.isNull() || coef.isEmpty()");
    QCOMPARE(renderer.initCoeffData(QByteArray(88, '\0'), nullptr, 1.0f, 0, 255, 0), -1);
    // 8-bit pixels would be overrun by 32-bit writes
    QImage gray(2, 2, QImage::Format_Grayscale8);
    QCOMPARE(renderer.initCoeffData(QByteArray(88, '\0'), &gray, 1.0f, 0, 255, 0), -1);
    // A refused call keeps nothing, not even the records that were valid beside a bad image.
    QVERIFY(renderer.loadedData().isEmpty());
    QCOMPARE(spy.count(), 0);
    // nothing to render before a successful initialisation
    QTest::ignoreMessage(QtDebugMsg, "rect error");
    QCOMPARE(renderer.renderRect(QRectF(0, 0, 0, 0), kOnes, false), -1);
}

void TestMiravafacotry::pixelFormula_data()
{
    QTest::addColumn<Matrix>("matrix");
    QTest::addColumn<Rates>("rates");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("level");
    QTest::addColumn<float>("gamma");
    QTest::addColumn<QVector<int>>("bgra");

    QTest::newRow("channel 0, red only") << Matrix{65535, 0, 0, 0, 0, 0, 0, 0, 0} << kOnes << 0 << 255 << 1.0f
                                         << QVector<int>{0, 0, 255, 255};
    // Gamma 2.2 on 32768 gives 255 x 0.5^(1/2.2), about 186.1, and on 1000 about 38.1. The full
    // values in m0 to m2 must not show.
    QTest::newRow("channel 1 reads m3 m4 m5") << Matrix{65535, 65535, 65535, 65535, 32768, 1000, 0, 0, 0} << kOnes
                                              << 1 << 255 << 2.2f << QVector<int>{38, 186, 255, 255};
    // 52428 is 0.8 of full scale; 200 x 0.8^(1/2.2) is about 180.7, cut to 180. The level scales
    // the result after gamma.
    QTest::newRow("channel 2 at level 200") << Matrix{0, 0, 0, 0, 0, 0, 65535, 0, 52428} << kOnes << 2 << 200
                                            << 2.2f << QVector<int>{180, 0, 200, 255};
    // Red sums to 80000 and is cut to 65535; green is 1000 + 2000 + 3000 = 6000, which gives 23.3
    // and so 23.
    QTest::newRow("channel 3 sums and cuts") << Matrix{40000, 1000, 0, 40000, 2000, 0, 0, 3000, 0} << kOnes << 3
                                             << 255 << 1.0f << QVector<int>{0, 23, 255, 255};
    // 30000 x 1.5 = 45000, and 255 x 45000 / 65535 = 175.1.
    QTest::newRow("rate scales") << Matrix{30000, 0, 0, 0, 0, 0, 0, 0, 0} << Rates{1.5, 1, 1, 1, 1, 1, 1, 1, 1} << 0
                                 << 255 << 1.0f << QVector<int>{0, 0, 175, 255};
    // Each row has its own rate: 20000 + 15000 + 2000 = 37000, which gamma 2.2 turns into about
    // 196.6, cut to 196.
    QTest::newRow("rated sum, gamma 2.2")
        << Matrix{40000, 0, 0, 20000, 0, 0, 1000, 0, 0} << Rates{0.5, 1, 1, 0.75, 1, 1, 2.0, 1, 1} << 3 << 255
        << 2.2f << QVector<int>{0, 0, 196, 255};
    QTest::newRow("rated beyond 65535 is cut") << Matrix{60000, 0, 0, 0, 0, 0, 0, 0, 0}
                                               << Rates{2.0, 1, 1, 1, 1, 1, 1, 1, 1} << 0 << 255 << 1.0f
                                               << QVector<int>{0, 0, 255, 255};
    // 0.99 becomes 0 and 32767.5 becomes 32767, which gives 127.498 and so 127.
    QTest::newRow("integer part before gamma") << Matrix{1, 65535, 0, 0, 0, 0, 0, 0, 0}
                                               << Rates{0.99, 0.5, 1, 1, 1, 1, 1, 1, 1} << 0 << 255 << 1.0f
                                               << QVector<int>{0, 127, 0, 255};
    // The level scales the colours only; alpha stays 255.
    QTest::newRow("level 0 is black") << Matrix{65535, 65535, 65535, 0, 0, 0, 0, 0, 0} << kOnes << 0 << 0 << 2.2f
                                      << QVector<int>{0, 0, 0, 255};
}

void TestMiravafacotry::pixelFormula()
{
    QFETCH(Matrix, matrix);
    QFETCH(Rates, rates);
    QFETCH(int, channel);
    QFETCH(int, level);
    QFETCH(float, gamma);
    QFETCH(QVector<int>, bgra);

    // the pixel under test at (1, 0) of a 2 x 1 image, beside a dark one
    QImage image = blankImage(2, 1);
    Miravafacotry renderer;
    // This already renders both pixels at rate 1; the call after it renders the second one again
    // with the rates of the row. Type 11 keeps limits out of the test.
    QCOMPARE(renderer.initCoeffData(records({Matrix{}, matrix}, 2), &image, gamma, channel, level, kTypeALL), 0);
    QCOMPARE(renderer.renderRect(QRectF(1, 0, 1, 1), rates, false), 0);
    QCOMPARE(memoryBytes(image, 1, 0), bgra);
    // The rectangle leaves this pixel out, so it keeps the black of its zero matrix. The extra
    // parentheses keep the commas in the braces from splitting the macro's arguments.
    QCOMPARE(memoryBytes(image, 0, 0), (QVector<int>{0, 0, 0, 255}));
}

void TestMiravafacotry::wholeImageMatchesFormula()
{
    const int w = 7, h = 5;
    // A fixed seed gives the same matrices on each run, so a failure can be repeated.
    QRandomGenerator random(20260101);
    QVector<Matrix> matrices;
    for (int n = 0; n < w * h; ++n) {
        Matrix m;
        for (quint16 &v : m)
            v = quint16(random.bounded(65536));
        matrices.append(m);
    }
    const QByteArray data = records(matrices, w);
    const Rates rates{0.9, 0.3, 0.2, 0.15, 1.1, 0.25, 0.1, 0.2, 0.95};
    // Covers columns 2 to 5 and rows 1 to 3, leaving a border of pixels at rate 1 on every side.
    const QRectF area(2, 1, 4, 3);
    for (int channel = 0; channel <= 3; ++channel) {
        QImage image = blankImage(w, h);
        Miravafacotry renderer;
        QCOMPARE(renderer.initCoeffData(data, &image, 2.2f, channel, 230, kTypeALL), 0);
        QCOMPARE(renderer.renderRect(area, rates, false), 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Asks for the pixel's centre because QRectF::contains also accepts points on the
                // far edge: the corner (6, 1) would count as inside, its centre (6.5, 1.5) does
                // not.
                const Rates &used = area.contains(QPointF(x + 0.5, y + 0.5)) ? rates : kOnes;
                QCOMPARE(image.pixel(x, y), expectedPixel(matrices.at(y * w + x), used, channel, 230, 2.2f));
            }
        }
    }
}

void TestMiravafacotry::limiting_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<Matrix>("matrix");
    QTest::addColumn<Rates>("rates");
    QTest::addColumn<Matrix>("adjusted");
    QTest::addColumn<bool>("outOfRange");
    QTest::addColumn<float>("initialShare");  // rates 1 over the whole 2 x 2 image

    // Within the 4P limits: the diagonal m0, m4, m8 lies in 32767 to 65535, the other six in 0 to
    // 8191. The diagonal is checked against the main limits, the rest against the assist limits.
    const Matrix sound{40000, 100, 100, 100, 40000, 100, 100, 100, 40000};
    QTest::newRow("4P in range") << kType4P << sound << kOnes << sound << false << 0.0f;
    // One pixel of four is out at rate 1, hence 0.25.
    QTest::newRow("4P assist above 8191") << kType4P << Matrix{40000, 9000, 100, 100, 40000, 100, 100, 100, 40000}
                                          << kOnes << Matrix{40000, 8191, 100, 100, 40000, 100, 100, 100, 40000}
                                          << true << 0.25f;
    QTest::newRow("4P main below 32767") << kType4P << Matrix{1000, 100, 100, 100, 40000, 100, 100, 100, 40000}
                                         << kOnes << Matrix{32767, 100, 100, 100, 40000, 100, 100, 100, 40000}
                                         << true << 0.25f;
    // 40000 x 2 = 80000 is out of range although the loaded value was not, so the initial share is
    // 0 and only the rated render reports the pixel.
    QTest::newRow("rated past 65535") << kType4P << sound << Rates{2, 1, 1, 1, 1, 1, 1, 1, 1}
                                      << Matrix{65535, 100, 100, 100, 40000, 100, 100, 100, 40000} << true << 0.0f;
    // The reverse case: 20000 is below 32767 at first, 20000 x 2 = 40000 is within. Limits apply
    // after the rates, to the loaded value and not to one limited before.
    QTest::newRow("rated into range") << kType4P << Matrix{20000, 100, 100, 100, 40000, 100, 100, 100, 40000}
                                      << Rates{2, 1, 1, 1, 1, 1, 1, 1, 1} << sound << false << 0.25f;
    // The 10P row has an assist minimum of 1, so a loaded 0 is raised and counted; under 4P the
    // same 0 would be in range.
    QTest::newRow("10P assist 0 raised to 1") << kType10P << Matrix{40000, 0, 100, 100, 40000, 100, 100, 100, 40000}
                                              << kOnes << Matrix{40000, 1, 100, 100, 40000, 100, 100, 100, 40000}
                                              << true << 0.25f;
}

void TestMiravafacotry::limiting()
{
    QFETCH(int, type);
    QFETCH(Matrix, matrix);
    QFETCH(Rates, rates);
    QFETCH(Matrix, adjusted);
    QFETCH(bool, outOfRange);
    QFETCH(float, initialShare);

    // one pixel under test among three sound ones
    const Matrix sound{40000, 100, 100, 100, 40000, 100, 100, 100, 40000};
    QImage image = blankImage(2, 2);
    Miravafacotry renderer;
    QSignalSpy spy(&renderer, &Miravafacotry::sig_pixelOutofRate);
    QCOMPARE(renderer.initCoeffData(records({sound, sound, sound, matrix}, 2), &image, 1.0f, 0, 255, type), 0);
    // Initialising renders once and therefore emits exactly once.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toFloat(), initialShare);
    spy.clear();
    // Renders only the last pixel, number 1 x 2 + 1 = 3 in the records. The share is taken over
    // the rectangle, so one bad pixel gives 1 and not 0.25.
    QCOMPARE(renderer.renderRect(QRectF(1, 1, 1, 1), rates, false), 0);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toFloat(), outOfRange ? 1.0f : 0.0f);
    QCOMPARE(matrixAt(renderer.adjustedData(), 3), adjusted);
    // Rates are applied to the loaded data each time, so these must survive a render unchanged.
    QCOMPARE(matrixAt(renderer.loadedData(), 3), matrix);
    // the picture shows the rated values, not the limited ones
    QCOMPARE(image.pixel(1, 1), expectedPixel(matrix, rates, 0, 255, 1.0f));

    // plain mode counts nothing and renders the adjusted data as it is
    spy.clear();
    // The last argument turns limiting off and makes the adjusted data the source, so the picture
    // now changes from the rated to the limited values.
    QCOMPARE(renderer.renderRect(QRectF(0, 0, 2, 2), kOnes, true), 0);
    QCOMPARE(spy.at(0).at(0).toFloat(), 0.0f);
    QCOMPARE(image.pixel(1, 1), expectedPixel(adjusted, kOnes, 0, 255, 1.0f));
}

void TestMiravafacotry::typeWithoutRowHasFullRange()
{
    QImage image = blankImage(1, 1);
    Miravafacotry renderer;
    QSignalSpy spy(&renderer, &Miravafacotry::sig_pixelOutofRate);
    // Out of range for 4P in several places (m0 below 32767, m1 above 8191) but not for a type
    // without a row.
    const Matrix m{0, 9000, 65535, 0, 100, 0, 0, 0, 0};
    QCOMPARE(renderer.initCoeffData(records({m}, 1), &image, 1.0f, 0, 255, kTypeALL), 0);
    QCOMPARE(renderer.currentLimits(), (coefimage::CoefLimits{0, 65535, 0, 65535}));
    QCOMPARE(spy.at(0).at(0).toFloat(), 0.0f);
    // Changes the limits that later renders use; the data already loaded are judged by them at the
    // next renderRect.
    QCOMPARE(renderer.selectLimit(kType4P), 0);
    QCOMPARE(renderer.currentLimits(), (coefimage::CoefLimits{32767, 65535, 0, 8191}));
    QCOMPARE(renderer.renderRect(QRectF(0, 0, 1, 1), kOnes, false), 0);
    QCOMPARE(spy.at(1).at(0).toFloat(), 1.0f);
}

void TestMiravafacotry::badRatesAndRects_data()
{
    // A bad rectangle gives -1 and a bad rate -2. Each refusal also has its own log text.
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<Rates>("rates");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("log");
    QTest::newRow("rate 0") << QRectF(0, 0, 3, 2) << Rates{1, 1, 1, 1, 0, 1, 1, 1, 1} << -2
                            << "colorRate.isEffective false";
    QTest::newRow("rate below 0") << QRectF(0, 0, 3, 2) << Rates{1, 1, 1, 1, 1, 1, 1, 1, -0.5} << -2
                                  << "colorRate.isEffective false";
    QTest::newRow("rate not a number") << QRectF(0, 0, 3, 2) << Rates{qQNaN(), 1, 1, 1, 1, 1, 1, 1, 1} << -2
                                       << "colorRate.isEffective false";
    QTest::newRow("rate infinite") << QRectF(0, 0, 3, 2) << Rates{1, qInf(), 1, 1, 1, 1, 1, 1, 1} << -2
                                   << "colorRate.isEffective false";
    // Column 0 plus width 4 ends beyond the 3 columns of the image; in the next row, 1 + 2 = 3
    // ends beyond its 2 rows.
    QTest::newRow("one column beyond") << QRectF(0, 0, 4, 2) << kOnes << -1 << "rect error";
    QTest::newRow("one row beyond") << QRectF(1, 1, 2, 2) << kOnes << -1 << "rect error";
    QTest::newRow("left of the image") << QRectF(-1, 0, 2, 2) << kOnes << -1 << "rect error";
    QTest::newRow("above the image") << QRectF(0, -2, 2, 2) << kOnes << -1 << "rect error";
    // Comparisons with NaN are false, so a test such as x < 0 alone would let this rectangle
    // through.
    QTest::newRow("not a number") << QRectF(qQNaN(), 0, 2, 2) << kOnes << -1 << "rect error";
    // Both arguments are bad here and -1 wins.
    QTest::newRow("rect checked before rates") << QRectF(0, 0, 4, 2) << Rates{0, 1, 1, 1, 1, 1, 1, 1, 1} << -1
                                               << "rect error";
}

void TestMiravafacotry::badRatesAndRects()
{
    QFETCH(QRectF, rect);
    QFETCH(Rates, rates);
    QFETCH(int, result);
    QFETCH(QString, log);

    QImage image = blankImage(3, 2);
    Miravafacotry renderer;
    // m1 = 9000 is above the 4P limit, so a render that went ahead would have something to report
    // and the signal count would show it.
    const Matrix m{40000, 9000, 100, 100, 40000, 100, 100, 100, 40000};
    QCOMPARE(renderer.initCoeffData(records(QVector<Matrix>(6, m), 3), &image, 1.0f, 3, 255, kType4P), 0);
    // copy() gives the snapshot pixels of its own, which later writes to image cannot reach.
    const QImage before = image.copy();
    const QByteArray adjusted = renderer.adjustedData();
    // Made after the initial render, so that render's signal is not counted.
    QSignalSpy spy(&renderer, &Miravafacotry::sig_pixelOutofRate);
    QTest::ignoreMessage(QtDebugMsg, qPrintable(log));
    QCOMPARE(renderer.renderRect(rect, rates, false), result);
    QCOMPARE(image, before);
    QCOMPARE(renderer.adjustedData(), adjusted);
    QCOMPARE(spy.count(), 0);
}

void TestMiravafacotry::fractionalRectStaysInside()
{
    // the far edge 2.4 rounds to the image width 2; no pixel past the image is read or written
    QImage image = blankImage(2, 1);
    Miravafacotry renderer;
    const Matrix m{65535, 0, 0, 0, 0, 0, 0, 0, 0};
    QCOMPARE(renderer.initCoeffData(records({m, m}, 2), &image, 1.0f, 0, 255, kTypeALL), 0);
    // 0.5 + 1.9 = 2.4 is wider than the image but is accepted, unlike a whole column too many.
    QCOMPARE(renderer.renderRect(QRectF(0.5, 0, 1.9, 1), Rates{0.5, 1, 1, 1, 1, 1, 1, 1, 1}, false), 0);
    // 65535 x 0.5 is cut to 32767 and gives 127. A left edge of 0.5 still takes in column 0,
    // otherwise this pixel would have stayed at 255.
    QCOMPARE(qRed(image.pixel(0, 0)), 127);
    QCOMPARE(qRed(image.pixel(1, 0)), 127);
}

void TestMiravafacotry::displayChannel()
{
    QImage image = blankImage(1, 1);
    Miravafacotry renderer;
    // A full diagonal gives each channel one pure colour: row 0 is red, row 1 green, row 2 blue,
    // and their sum white.
    const Matrix m{65535, 0, 0, 0, 65535, 0, 0, 0, 65535};
    QCOMPARE(renderer.initCoeffData(records({m}, 1), &image, 1.0f, 0, 255, kType4P), 0);
    QCOMPARE(image.pixel(0, 0), qRgba(255, 0, 0, 255));
    QSignalSpy spy(&renderer, &Miravafacotry::sig_pixelOutofRate);
    QCOMPARE(renderer.setDisplayChannel(0), 0);
    QCOMPARE(spy.count(), 0);  // the same channel renders nothing
    QCOMPARE(renderer.setDisplayChannel(1), 0);
    // A real switch renders the image once, seen here as one signal.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(image.pixel(0, 0), qRgba(0, 255, 0, 255));
    QCOMPARE(renderer.setDisplayChannel(3), 0);
    QCOMPARE(image.pixel(0, 0), qRgba(255, 255, 255, 255));
}

void TestMiravafacotry::resetAdjust()
{
    QImage image = blankImage(2, 1);
    Miravafacotry renderer;
    const Matrix m{40000, 5000, 0, 0, 40000, 0, 0, 0, 40000};
    QCOMPARE(renderer.initCoeffData(records({m, m}, 2), &image, 1.0f, 0, 255, kType4P), 0);
    // 5000 x 2 = 10000 is beyond the assist maximum, so 8191 is stored for pixel 0 while pixel 1
    // keeps its values.
    QCOMPARE(renderer.renderRect(QRectF(0, 0, 1, 1), Rates{1, 2, 1, 1, 1, 1, 1, 1, 1}, false), 0);
    QCOMPARE(matrixAt(renderer.adjustedData(), 0)[1], quint16(8191));
    QCOMPARE(renderer.resetAdjust(), 0);
    QCOMPARE(renderer.adjustedData(), renderer.loadedData());
    // Resetting also renders again: the picture is back at rate 1 without another renderRect.
    QCOMPARE(image.pixel(0, 0), expectedPixel(m, kOnes, 0, 255, 1.0f));
}

namespace {

// Five layers of a 2 x 1 image; layer k holds m0 = (k + 1) * 10000 and a unit diagonal otherwise.
QByteArray fiveLayers()
{
    // Layers follow one another, each holding the records of the whole image: 2 x 22 = 44 bytes.
    QByteArray data;
    for (int k = 0; k < 5; ++k) {
        const Matrix m{quint16((k + 1) * 10000), 300, 200, 100, 65535, 0, 0, 0, 65535};
        data += records({m, m}, 2);
    }
    return data;
}

} // namespace

void TestMiravafacotry::layerOfType_data()
{
    // m0 tells which layer was rendered, since it differs in each. Types 6 to 10 take layers of
    // their own when there are five.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("layers");
    QTest::addColumn<int>("m0");
    QTest::newRow("4P uses layer 0") << 0 << 5 << 10000;
    QTest::newRow("8P uses layer 0") << 2 << 5 << 10000;
    QTest::newRow("2L uses layer 1") << 6 << 5 << 20000;
    QTest::newRow("3L uses layer 2") << 7 << 5 << 30000;
    QTest::newRow("4L uses layer 3") << 8 << 5 << 40000;
    QTest::newRow("CH uses layer 4") << 9 << 5 << 50000;
    QTest::newRow("CHZIP uses layer 4") << 10 << 5 << 50000;
    QTest::newRow("DC uses layer 0") << 12 << 5 << 10000;
    // With any other number of layers the type does not choose; 7 falls back to layer 0.
    QTest::newRow("3L of four layers uses layer 0") << 7 << 4 << 10000;
}

void TestMiravafacotry::layerOfType()
{
    QFETCH(int, type);
    QFETCH(int, layers);
    QFETCH(int, m0);
    QImage image = blankImage(2, 1);
    Miravafacotry renderer;
    // Cutting after layers x 44 bytes drops whole layers from the end.
    QCOMPARE(renderer.initCoeffData(fiveLayers().left(layers * 44), &image, 1.0f, 0, 255, type), 0);
    // Red comes from m0 alone on channel 0: layer 0 gives 255 x 10000 / 65535 = 38.9, so 38.
    QCOMPARE(qRed(image.pixel(1, 0)), int(255.0 * m0 / 65535.0));
    // a limiting render writes the same layer of the adjusted data and no other
    QCOMPARE(renderer.renderRect(QRectF(0, 0, 2, 1), Rates{9, 1, 1, 1, 1, 1, 1, 1, 1}, false), 0);
    // Finds the expected layer by its m0, which is unique; index 2 * k is the first pixel of layer
    // k.
    const int layer = [&] {
        for (int k = 0; k < layers; ++k)
            if (matrixAt(renderer.loadedData(), 2 * k)[0] == m0)
                return k;
        return -1;
    }();
    // Rate 9 takes even the smallest m0 to 90000, so the rendered layer is stored as 65535, a
    // value that no other layer has.
    for (int k = 0; k < layers; ++k)
        QCOMPARE(matrixAt(renderer.adjustedData(), 2 * k)[0] == 65535, k == layer);
}

void TestMiravafacotry::mergedLayer()
{
    // layer 3 diagonal (a, b, c), layer 4 a full matrix: merged(i, j) = layer4(i, j) * layer3(j, j) / 65535
    const Matrix plane{40000, 1, 2, 3, 65535, 5, 6, 7, 30000};
    const Matrix colour{50000, 1000, 2000, 3000, 60000, 4000, 5000, 6000, 65535};
    QByteArray data;
    for (int k = 0; k < 3; ++k)
        data += records({Matrix{}}, 1);
    data += records({plane}, 1);
    QByteArray colourRecord = records({colour}, 1);
    colourRecord[0] = 7;  // position bytes come from layer 4
    data += colourRecord;

    QImage image = blankImage(1, 1);
    Miravafacotry renderer;
    QCOMPARE(renderer.initCoeffData(data, &image, 1.0f, 3, 255, kTypeALL), 0);
    Matrix expected;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            expected[size_t(3 * i + j)] = quint16(quint32(colour[size_t(3 * i + j)]) * plane[size_t(4 * j)] / 65535u);
    QCOMPARE(matrixAt(renderer.mergedData(), 0), expected);
    QCOMPARE(renderer.mergedData().at(0), char(7));
    QCOMPARE(image.pixel(0, 0), expectedPixel(expected, kOnes, 3, 255, 1.0f));

    // ALL adjusts the merged layer only; resetting brings it back
    QCOMPARE(renderer.renderRect(QRectF(0, 0, 1, 1), Rates{2, 1, 1, 1, 1, 1, 1, 1, 1}, false), 0);
    // 30518 x 2 = 61036 is still below 65535, so here the rate shows unchanged in the merged data.
    QCOMPARE(matrixAt(renderer.mergedAdjustedData(), 0)[0], quint16(std::min(2 * int(expected[0]), 65535)));
    QCOMPARE(renderer.adjustedData(), renderer.loadedData());
    QCOMPARE(renderer.resetAdjust(), 0);
    QCOMPARE(renderer.mergedAdjustedData(), renderer.mergedData());

    // New data for one pixel leave the other pixel's rate as it was applied: a channel switch
    // shows it still
    QByteArray wide;
    for (int k = 0; k < 3; ++k)
        wide += records({Matrix{}, Matrix{}}, 2);
    wide += records({plane, plane}, 2);
    wide += records({colour, colour}, 2);
    QImage two = blankImage(2, 1);
    Miravafacotry both;
    QCOMPARE(both.initCoeffData(wide, &two, 1.0f, 3, 255, kTypeALL), 0);
    const Rates doubled{2, 1, 1, 1, 1, 1, 1, 1, 1};
    QCOMPARE(both.renderRect(QRectF(0, 0, 1, 1), doubled, false), 0);
    // 22 bytes are the whole record of the first pixel, position bytes included.
    const QByteArray stepped = both.mergedAdjustedData().left(22);
    const QByteArray merged = both.mergedData().left(22);
    const QRgb shown = two.pixel(0, 0);
    QByteArray other;
    for (int k = 0; k < 5; ++k)
        other += records({k == 4 ? colour : Matrix{65535, 0, 0, 0, 65535, 0, 0, 0, 65535}}, 1);
    QCOMPARE(both.updateRectCoefData(QRectF(1, 0, 1, 1), other), 0);
    QCOMPARE(both.mergedAdjustedData().left(22), stepped);
    QCOMPARE(both.mergedData().left(22), merged);
    QCOMPARE(matrixAt(both.mergedData(), 1), colour);
    // Choosing the channel already shown renders nothing, so the test goes to 0 and back to 3 to
    // force a render. The first pixel must come back with its doubled rate although only the
    // second got new data.
    QCOMPARE(both.setDisplayChannel(0), 0);
    QCOMPARE(both.setDisplayChannel(3), 0);
    QCOMPARE(two.pixel(0, 0), shown);
}

void TestMiravafacotry::updateRect()
{
    const int w = 4, h = 3;
    const Matrix old{40000, 100, 100, 100, 40000, 100, 100, 100, 40000};
    // m1 = 9000 is above the 4P limit, so new records that were stored but not limited can be told
    // apart from limited ones.
    const Matrix fresh{33000, 9000, 0, 0, 50000, 0, 0, 0, 60000};
    QByteArray data;
    for (int layer = 0; layer < 2; ++layer)
        data += records(QVector<Matrix>(w * h, old), w);
    QImage image = blankImage(w, h);
    Miravafacotry renderer;
    QSignalSpy spy(&renderer, &Miravafacotry::sig_pixelOutofRate);
    QCOMPARE(renderer.initCoeffData(data, &image, 1.0f, 0, 255, kType4P), 0);

    // rows of the 2 x 2 rectangle, layer 0 then layer 1; layer 1 carries m2 = layer number
    QByteArray update = records(QVector<Matrix>(4, fresh), 2);
    Matrix fresh1 = fresh;
    // Makes the layers differ, so that swapped or repeated layers are noticed.
    fresh1[2] = 1;
    update += records(QVector<Matrix>(4, fresh1), 2);
    QCOMPARE(renderer.updateRectCoefData(QRectF(1, 1, 2, 2), update), 0);
    // rendered in limiting mode: all four pixels have m1 above 8191
    QCOMPARE(spy.last().at(0).toFloat(), 1.0f);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Columns 1 and 2, rows 1 and 2; the image has only three rows, so y needs no upper
            // bound.
            const bool inside = x >= 1 && x <= 2 && y >= 1;
            const int n = y * w + x;
            QCOMPARE(matrixAt(renderer.loadedData(), n), inside ? fresh : old);
            // Adding w * h moves on to the same pixel in layer 1.
            QCOMPARE(matrixAt(renderer.loadedData(), w * h + n), inside ? fresh1 : old);
            // 4P renders layer 0, so layer 1 takes the new records unlimited and keeps m1 = 9000
            // in the adjusted data as well.
            QCOMPARE(matrixAt(renderer.adjustedData(), w * h + n), inside ? fresh1 : old);
            QCOMPARE(matrixAt(renderer.adjustedData(), n)[1], inside ? quint16(8191) : quint16(100));
            // The picture shows 9000 and not the stored 8191, as after any limiting render.
            QCOMPARE(image.pixel(x, y), expectedPixel(inside ? fresh : old, kOnes, 0, 255, 1.0f));
        }
    }
}

void TestMiravafacotry::updateRectFailures()
{
    QImage image = blankImage(3, 2);
    Miravafacotry renderer;
    // Zero data here against bytes of 1 in the updates: a single byte copied by a refused call
    // would show.
    QCOMPARE(renderer.initCoeffData(QByteArray(3 * 2 * 22, '\0'), &image, 1.0f, 0, 255, kType4P), 0);
    const QByteArray before = renderer.loadedData();
    const QByteArray adjusted = renderer.adjustedData();
    QTest::ignoreMessage(QtDebugMsg, "correctDataSize:66 divisible rectCoeffSize:88 != 1");
    // 2 x 2 pixels need 88 bytes per layer, and 66 do not fill even one. A wrong size gives -1.
    QCOMPARE(renderer.updateRectCoefData(QRectF(0, 0, 2, 2), QByteArray(66, '\1')), -1);
    QTest::ignoreMessage(QtDebugMsg, "rect error");
    // Column 2 plus width 2 ends beyond the 3 columns. A bad rectangle gives -2 here, whereas
    // renderRect answers -1.
    QCOMPARE(renderer.updateRectCoefData(QRectF(2, 0, 2, 2), QByteArray(88, '\1')), -2);
    QTest::ignoreMessage(QtDebugMsg, "rect error");
    QCOMPARE(renderer.updateRectCoefData(QRectF(-1, 0, 2, 2), QByteArray(88, '\1')), -2);
    QCOMPARE(renderer.loadedData(), before);
    QCOMPARE(renderer.adjustedData(), adjusted);

    // A rectangle reaching back to the left covers no pixel, though its negative sides multiply
    // to a positive size: nothing is replaced or merged
    Miravafacotry layered;
    QCOMPARE(layered.initCoeffData(QByteArray(5 * 3 * 2 * 22, '\0'), &image, 1.0f, 3, 255, kTypeALL), 0);
    const QByteArray layeredBefore = layered.loadedData();
    const QByteArray mergedBefore = layered.mergedAdjustedData();
    // -1 x -0.1 x 22 bytes is 2.2, and ten bytes hold five layers of 2, so the size looks right.
    // The call reports success and must still leave both the loaded and the merged data alone.
    QCOMPARE(layered.updateRectCoefData(QRectF(2, 0.9, -1, -0.1), QByteArray(5 * 2, '\1')), 0);
    QCOMPARE(layered.loadedData(), layeredBefore);
    QCOMPARE(layered.mergedAdjustedData(), mergedBefore);
}

void TestMiravafacotry::parseLimits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<int>>("limits");
    QTest::newRow("four fields") << "32767,65535,0,8191" << QVector<int>{32767, 65535, 0, 8191};
    QTest::newRow("spaces") << " 1, 2 ,3,4 " << QVector<int>{1, 2, 3, 4};
    // Fields beyond the fourth are dropped.
    QTest::newRow("more than four") << "1,2,3,4,5" << QVector<int>{1, 2, 3, 4};
    // A field that is no number, or is empty, counts as 0 and keeps its place, so the others do
    // not shift.
    QTest::newRow("unreadable field") << "x,2,,4" << QVector<int>{0, 2, 0, 4};
    // Fewer than four fields make the whole text invalid and give the full range, not a partly
    // filled set.
    QTest::newRow("three fields") << "1,2,3" << QVector<int>{0, 65535, 0, 65535};
    QTest::newRow("empty") << "" << QVector<int>{0, 65535, 0, 65535};
}

void TestMiravafacotry::parseLimits()
{
    QFETCH(QString, text);
    QFETCH(QVector<int>, limits);
    const coefimage::CoefLimits parsed = Miravafacotry::parseLimits(text);
    // The text order is main minimum, main maximum, assist minimum, assist maximum.
    QCOMPARE((QVector<int>{parsed.mainMin, parsed.mainMax, parsed.assistMin, parsed.assistMax}), limits);
}

void TestMiravafacotry::limitTextsFromSettings()
{
    // One row per type code, 0 to 4, used when no texts are passed in. selectLimit needs no loaded
    // data.
    const QVector<coefimage::CoefLimits> defaults{{32767, 65535, 0, 8191}, {32767, 65535, 0, 8191},
                                               {32767, 65535, 0, 8191}, {0, 65535, 1, 65535}, {0, 255, 0, 255}};
    Miravafacotry renderer;
    for (int code = 0; code < defaults.size(); ++code) {
        renderer.selectLimit(code);
        QCOMPARE(renderer.currentLimits(), defaults.at(code));
    }
    // The first code past the table: a type without a row gets the full range.
    renderer.selectLimit(5);
    QCOMPARE(renderer.currentLimits(), (coefimage::CoefLimits{0, 65535, 0, 65535}));

    // The position in the list is the type code. "bad" at 3 has a single field, so it gives the
    // full range and not that type's default, and the row after it stays at 4.
    Miravafacotry custom({"1,2,3,4", "5,6,7,8", "9,10,11,12", "bad", "13,14,15,16"});
    custom.selectLimit(3);
    QCOMPARE(custom.currentLimits(), (coefimage::CoefLimits{0, 65535, 0, 65535}));
    custom.selectLimit(4);
    QCOMPARE(custom.currentLimits(), (coefimage::CoefLimits{13, 14, 15, 16}));
    QCOMPARE(custom.currentType(), 4);
}

// QImage works without a GUI application, so a core application is enough and the tests need no
// display.
QTEST_GUILESS_MAIN(TestMiravafacotry)
#include "tst_miravafacotry.moc"
