/*
 * Runs CBinPixelData's rect cutting and copying, matrix scaling and picture conversion on small
 * synthetic screens, and compares the results record by record. The synthetic records carry their
 * own pixel position, so a record that lands in the wrong place is noticed as well as one with
 * wrong values. Most tests come in pairs: a _data slot declares columns and rows, and the slot of
 * the same name fetches them by column name, so the two must be changed together. The current
 * correct type is global state that some tests change; init() puts it back before each row.
 */
#include "calibration/bindata/CBinPixelData.h"
#include "calibration/convert/CorrectType.h"

#include "BinPixelTestKit.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

using namespace binkit;

// The map of seam rectangles to scale codes is ordered top, left, right, bottom, as the calibration
// manager orders it.
static bool operator<(const QRectF &a, const QRectF &b)
{
    // QMap needs an order for its keys and QRectF brings none. The tuple is compared member by
    // member up to the first difference, so (0, 0, 1, 1) comes before (5, 1, 2, 1) because its top
    // 0 is less than 1. Two rects are the same key only when all four edges agree.
    const auto key = [](const QRectF &r) { return std::make_tuple(r.top(), r.left(), r.right(), r.bottom()); };
    return key(a) < key(b);
}

namespace {

using Factors = CBinPixelData::MatrixFactors;
using Limits = CBinPixelData::MatrixLimits;
// Spans the whole of quint16, so with these limits a result is held back only where it would leave
// 16 bits.
const Limits kFull{0, 65535};

// Builds one record whose nine matrix entries share a value and whose other bytes are zero, so a
// test can also see whether bytes outside the matrix were touched.
QByteArray recordWith(quint16 value)
{
    QByteArray record(kRecord, '\0');
    for (int e = 0; e < 9; ++e)
        setEntry(record, 0, e, value);
    return record;
}

// Collects the nine entries of one record, row by row, so that a single QCOMPARE covers the whole
// matrix.
QList<quint16> entries(const QByteArray &records, int index)
{
    QList<quint16> values;
    for (int e = 0; e < 9; ++e)
        values.append(entry(records, index, e));
    return values;
}

} // namespace

// QFETCH and addColumn need both types known to the meta-type system. The macro specialises a Qt
// template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Factors)
Q_DECLARE_METATYPE(Limits)

// Pixel edits of the coefficient holder: cutting and copying rects, scaling matrices by factors and
// scale codes within limits, and pictures turned into records and back.
class tst_PixelEdits : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanupTestCase();
    void extractRect_data();
    void extractRect();
    void copyRect_data();
    void copyRect();
    void scalePixelMatrix_data();
    void scalePixelMatrix();
    void applyRegionScales_data();
    void applyRegionScales();
    void applyMatrixFactorsLayers_data();
    void applyMatrixFactorsLayers();
    void applyMatrixFactorsOnFile();
    void pictureRoundTrip();
    void pictureEdges();
};

// Qt Test calls this before each data row, not just before each slot, so a row that chose
// CorrectType_ALL cannot influence the next one.
void tst_PixelEdits::init()
{
    setCurrentCorrectType(CorrectType_8P);
}

// No init() follows the last row, so the global type is put back here once more.
void tst_PixelEdits::cleanupTestCase()
{
    setCurrentCorrectType(CorrectType_8P);
}

void tst_PixelEdits::extractRect_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QList<QPoint>>("records");   // (-1, -1): a zero record
    // The test looks at x alone: a negative x can't be a real pixel, so it marks a record that
    // must be all zeros.
    const QPoint none(-1, -1);
    // Records come out row by row: both pixels of row 1, then both of row 2.
    QTest::newRow("inside") << QRectF(2, 1, 2, 2) << QList<QPoint>{{2, 1}, {3, 1}, {2, 2}, {3, 2}};
    QTest::newRow("past the right edge") << QRectF(3, 0, 2, 1) << QList<QPoint>{{3, 0}, none};
    QTest::newRow("past the bottom") << QRectF(0, 2, 1, 2) << QList<QPoint>{{0, 2}, none};
    // The rect covers columns -1 and 0 and rows -1 and 0. Its last pixel alone lies on the screen,
    // so three zero records come before pixel (0, 0).
    QTest::newRow("left of and above the screen") << QRectF(-1, -1, 2, 2) << QList<QPoint>{none, none, none, {0, 0}};
    // The corner (0.6, 1.2) becomes (1, 1) and the size 1.9 by 0.8 becomes 2 by 1, which gives the
    // pixels (1, 1) and (2, 1).
    QTest::newRow("fractions round to whole pixels") << QRectF(0.6, 1.2, 1.9, 0.8) << QList<QPoint>{{1, 1}, {2, 1}};
    // A width of 0 leaves no pixels whatever the height, and the output must then end up empty.
    QTest::newRow("empty rect") << QRectF(1, 1, 0, 3) << QList<QPoint>{};
}

void tst_PixelEdits::extractRect()
{
    QFETCH(QRectF, rect);
    QFETCH(QList<QPoint>, records);
    CBinPixelData data;
    // Starts with content, so a call that appended to the output or returned without clearing it
    // would fail the size check.
    QByteArray out("stale");
    // A second layer behind the first is never reached.
    data.extractRect(rect, screens(QSize(4, 3), 2), out);
    // Nobody told the holder a size; it has to find 4 by 3 from the records passed in.
    QCOMPARE(data.screenSize(), QSize(4, 3));
    QCOMPARE(out.size(), records.size() * kRecord);
    for (int i = 0; i < records.size(); ++i) {
        if (records[i].x() < 0) {
            QCOMPARE(out.mid(i * kRecord, kRecord), QByteArray(kRecord, '\0'));
        } else {
            // A cut record keeps the position and origin it had on the screen; neither is
            // renumbered from the rect's corner.
            QCOMPARE(position(out, i), records[i]);
            QCOMPARE(origin(out, i), records[i]);
            QCOMPARE(entry(out, i, 3), quint16(0));
        }
    }
}

void tst_PixelEdits::copyRect_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("correctType");
    QTest::addColumn<int>("segment");
    QTest::addColumn<QList<QPoint>>("copied");   // pixels copied in every chosen layer
    QTest::addColumn<QList<int>>("layers");
    QTest::newRow("inside") << QRect(1, 1, 2, 1) << int(CorrectType_8P) << 0 << QList<QPoint>{{1, 1}, {2, 1}}
                            << QList<int>{0};
    // The wrap applies to the corner alone: 5 % 4 = 1, and from there the rect keeps its size of 1
    // by 2.
    QTest::newRow("corner wraps: (5, 0) on 4 wide is column 1")
        << QRect(5, 0, 1, 2) << int(CorrectType_8P) << 0 << QList<QPoint>{{1, 0}, {1, 1}} << QList<int>{0};
    // On 4 by 3 pixels, column -1 wraps to 3 and row -3 to 0. A bare C++ remainder would leave -1
    // % 4 at -1, outside the screen.
    QTest::newRow("negative corner wraps") << QRect(-1, -3, 1, 1) << int(CorrectType_8P) << 0
                                           << QList<QPoint>{{3, 0}} << QList<int>{0};
    // The extent does not wrap: of the columns 3, 4 and 5 just column 3 is copied. Segment 1 puts
    // the copy in the second layer.
    QTest::newRow("stops at the right edge") << QRect(3, 2, 3, 1) << int(CorrectType_8P) << 1
                                             << QList<QPoint>{{3, 2}} << QList<int>{1};
    // Segment 0 is selected here too, yet the ALL type takes the copy through both layers.
    QTest::newRow("ALL: both layers") << QRect(0, 0, 1, 1) << int(CorrectType_ALL) << 0 << QList<QPoint>{{0, 0}}
                                      << QList<int>{0, 1};
}

void tst_PixelEdits::copyRect()
{
    QFETCH(QRect, rect);
    QFETCH(int, correctType);
    QFETCH(int, segment);
    QFETCH(QList<QPoint>, copied);
    QFETCH(QList<int>, layers);
    setCurrentCorrectType(correctType);
    const QSize size(4, 3);
    const QByteArray source = screens(size, 2);
    const QByteArray blank(source.size(), '\0');
    CBinPixelData data;
    data.setLayerCount(2);
    // The length of a layer counts bytes: 4 x 3 = 12 records. Count and length are set by hand
    // because nothing was loaded into this holder.
    data.setLayerLength(quint32(12 * kRecord));
    data.m_curSegmentIndex = quint8(segment);
    QByteArray target = blank;
    data.copyRect(rect, source, target);
    // Walks all 24 records of both layers, so a copy that reaches too far fails just as a missing
    // one does. Record i of a layer is column i % 4, row i / 4.
    for (int layer = 0; layer < 2; ++layer) {
        for (int i = 0; i < 12; ++i) {
            const bool wanted = layers.contains(layer) && copied.contains(QPoint(i % 4, i / 4));
            const int at = layer * 12 + i;
            QCOMPARE(target.mid(at * kRecord, kRecord), wanted ? source.mid(at * kRecord, kRecord) : blank.left(kRecord));
        }
    }
    // A target shorter than the source takes what fits and no more.
    QByteArray shortTarget(5 * kRecord + 3, '\0');
    // The target has room for five records and 3 bytes of a sixth, so its end falls inside a
    // record. The size check shows that the buffer was not grown either.
    data.copyRect(QRect(0, 0, 4, 3), source, shortTarget);
    QCOMPARE(shortTarget.size(), 5 * kRecord + 3);
}

void tst_PixelEdits::scalePixelMatrix_data()
{
    QTest::addColumn<quint16>("value");
    QTest::addColumn<Factors>("factors");
    QTest::addColumn<Limits>("diagonal");
    QTest::addColumn<Limits>("other");
    QTest::addColumn<quint16>("diagonalResult");
    QTest::addColumn<quint16>("otherResult");
    // The matrix is stored row by row, so the diagonal is entries 0, 4 and 8.
    const Factors halfDiagonal{0.5, 1, 1, 1, 0.5, 1, 1, 1, 0.5};
    QTest::newRow("diagonal halved") << quint16(0x8000) << halfDiagonal << kFull << kFull << quint16(0x4000)
                                     << quint16(0x8000);
    // 0x8000 x 0.5 = 0x4000 falls below the diagonal's minimum and is raised to 0x5000; the other
    // entries have factor 1 and their own limits.
    QTest::newRow("diagonal held at its minimum") << quint16(0x8000) << halfDiagonal << Limits{0x5000, 0xFFFF} << kFull
                                                  << quint16(0x5000) << quint16(0x8000);
    // 0x8000 x 3 = 0x18000 no longer fits 16 bits. Cut to 16 bits before the limit it would be
    // 0x8000, a plausible but wrong value; it must be held at 0x9000 first.
    QTest::newRow("others held at their maximum") << quint16(0x8000) << Factors{1, 3, 3, 3, 1, 3, 3, 3, 1} << kFull
                                                  << Limits{0, 0x9000} << quint16(0x8000) << quint16(0x9000);
    // 3 x 0.5 = 1.5 becomes 2.
    QTest::newRow("halves round away from zero") << quint16(3) << Factors{0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}
                                                 << kFull << kFull << quint16(2) << quint16(2);
    // Converting a double far outside the integer's range is undefined in C++, so the limit has to
    // be applied while the product is still a double.
    QTest::newRow("a huge factor stops at the maximum") << quint16(1) << Factors{1e300, 1e300, 1e300, 1e300, 1e300,
                                                                                1e300, 1e300, 1e300, 1e300}
                                                        << kFull << kFull << quint16(0xFFFF) << quint16(0xFFFF);
    // Comparisons with NaN are false, so a limit written as two plain comparisons could let it
    // through. The two different minimums, 7 and 8, show that each group uses its own.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("not a number takes the minimum") << quint16(9) << Factors{nan, nan, nan, nan, nan, nan, nan, nan, nan}
                                                    << Limits{7, 100} << Limits{8, 100} << quint16(7) << quint16(8);
    // 9 x -1 = -9 is raised to the minimum 0 and does not wrap to a large unsigned value.
    QTest::newRow("negative factor takes the minimum") << quint16(9) << Factors{-1, -1, -1, -1, -1, -1, -1, -1, -1}
                                                       << kFull << kFull << quint16(0) << quint16(0);
}

void tst_PixelEdits::scalePixelMatrix()
{
    QFETCH(quint16, value);
    QFETCH(Factors, factors);
    QFETCH(Limits, diagonal);
    QFETCH(Limits, other);
    QFETCH(quint16, diagonalResult);
    QFETCH(quint16, otherResult);
    QByteArray record = recordWith(value);
    QVERIFY(CBinPixelData::scalePixelMatrix(record.data(), factors, diagonal, other));
    // e % 4 == 0 holds for 0, 4 and 8, the diagonal.
    for (int e = 0; e < 9; ++e)
        QCOMPARE(entry(record, 0, e), e % 4 == 0 ? diagonalResult : otherResult);
    // The first four bytes of the record lie before the matrix and must come through unscaled.
    QCOMPARE(record.left(4), QByteArray(4, '\0'));
}

void tst_PixelEdits::applyRegionScales_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<Limits>("limits");
    QTest::addColumn<quint16>("result");
    // Code 128 stands for factor 1, so 64 gives 64 / 128 = 0.5 and 0x2000 becomes 0x1000.
    QTest::newRow("64 halves") << 64 << kFull << quint16(0x1000);
    QTest::newRow("128 keeps") << 128 << kFull << quint16(0x2000);
    // The top code counts as exactly 2. Taken as 255 / 128 it would give 0x3FC0 instead of 0x4000.
    QTest::newRow("255 doubles") << 255 << kFull << quint16(0x4000);
    QTest::newRow("255 doubles up to the limit") << 255 << Limits{0, 0x3000} << quint16(0x3000);
    // Factor 0 gives 0, which the minimum raises to 0x100.
    QTest::newRow("0 down to the limit") << 0 << Limits{0x100, 0xFFFF} << quint16(0x100);
}

void tst_PixelEdits::applyRegionScales()
{
    QFETCH(int, code);
    QFETCH(Limits, limits);
    QFETCH(quint16, result);
    // Two layers of 8 records. All their entries are set to 0x2000 below, so one expected value
    // fits each scaled entry.
    QByteArray screen = screens(QSize(4, 2), 2);
    for (int i = 0; i < 16; ++i) {
        for (int e = 0; e < 9; ++e)
            setEntry(screen, i, e, 0x2000);
    }
    const QByteArray before = screen;
    QMap<QRectF, QByteArray> regions;
    // The corner wraps to column 5 % 4 = 1, so the region covers records 1 x 4 + 1 = 5 and 6. The
    // second byte is a different code: 1 would turn 0x2000 into 0x40, so with full limits a wrong
    // pick is visible.
    regions.insert(QRectF(5, 1, 2, 1), QByteArray(1, char(code)) + char(1));   // wraps to (1, 1)
    regions.insert(QRectF(0, 0, 1, 1), QByteArray());                           // no codes: left alone
    CBinPixelData data;
    data.applyRegionScales(regions, screen, limits, limits);
    // Records 8 to 15 belong to the second layer and must keep 0x2000.
    for (int i = 0; i < 16; ++i) {
        const bool scaled = i == 5 || i == 6;
        for (int e = 0; e < 9; ++e)
            QCOMPARE(entry(screen, i, e), scaled ? result : quint16(0x2000));
        QCOMPARE(position(screen, i), position(before, i));
    }
}

void tst_PixelEdits::applyMatrixFactorsLayers_data()
{
    QTest::addColumn<int>("correctType");
    QTest::addColumn<int>("layerCount");
    QTest::addColumn<int>("segment");
    QTest::addColumn<QList<int>>("scaled");
    QTest::newRow("8P: the selected layer") << int(CorrectType_8P) << 3 << 1 << QList<int>{1};
    QTest::newRow("ALL of one layer: that layer, sent in the ALL layout") << int(CorrectType_ALL) << 1 << 0
                                                                           << QList<int>{0};
    QTest::newRow("ALL of three layers changes nothing") << int(CorrectType_ALL) << 3 << 0 << QList<int>{};
    QTest::newRow("ALL of six layers: the fifth and sixth") << int(CorrectType_ALL) << 6 << 0 << QList<int>{4, 5};
    // Segment 3 does not exist among two layers. Nothing is scaled, but the call still returns
    // true and signals its end, as the test checks for each row.
    QTest::newRow("selected layer beyond the data") << int(CorrectType_8P) << 2 << 3 << QList<int>{};
}

void tst_PixelEdits::applyMatrixFactorsLayers()
{
    QFETCH(int, correctType);
    QFETCH(int, layerCount);
    QFETCH(int, segment);
    QFETCH(QList<int>, scaled);
    setCurrentCorrectType(correctType);
    const QSize size(3, 2);
    QByteArray screen = screens(size, layerCount);
    const QByteArray before = screen;
    CBinPixelData data;
    data.setLayerCount(quint8(layerCount));
    data.setLayerLength(quint32(6 * kRecord));
    data.m_curSegmentIndex = quint8(segment);
    QSignalSpy finished(&data, &CBinPixelData::signal_finished);
    const Factors twice{2, 2, 2, 2, 2, 2, 2, 2, 2};
    // The empty path makes the call work on the bytes passed in. On 3 by 2 pixels the corner (4,
    // 1) wraps to (1, 1), and of the five rows one is left.
    QVERIFY(data.applyMatrixFactors(QRect(4, 1, 2, 5), screen, twice, QString(), kFull, kFull));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(screen.size(), before.size());
    for (int layer = 0; layer < layerCount; ++layer) {
        for (int i = 0; i < 6; ++i) {
            const int at = layer * 6 + i;
            // The rect wraps to (1, 1) and is cut at the screen's edges: pixels (1, 1) and (2, 1).
            const bool wanted = scaled.contains(layer) && (i == 4 || i == 5);
            // The product is an int, and QCOMPARE wants the same type on both sides, hence the
            // cast.
            QCOMPARE(entry(screen, at, 1), quint16(entry(before, at, 1) * (wanted ? 2 : 1)));
        }
    }
    QByteArray empty;
    // An empty screen is refused, and the unchanged signal count shows that a refusal does not
    // announce an end.
    QVERIFY(!data.applyMatrixFactors(QRect(0, 0, 1, 1), empty, twice, QString(), kFull, kFull));
    QCOMPARE(finished.count(), 1);
}

void tst_PixelEdits::applyMatrixFactorsOnFile()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("screen.bin");
    QVERIFY(writeHeadFile(file, QSize(4, 2), {CorrectCoefType::Full, CorrectCoefType::Full}));
    CBinPixelData data;
    // The layer is chosen before the file is read, and the load inside applyMatrixFactors() must
    // not put the choice back to 0.
    data.m_curSegmentIndex = 1;
    // With a path given, these bytes are replaced by the file's records.
    QByteArray screen("anything");
    // Just entry 3 has a factor other than 1, so layer 1's other entries keep their values.
    const Factors third{1, 1, 1, 3, 1, 1, 1, 1, 1};
    QVERIFY(data.applyMatrixFactors(QRect(0, 0, 1, 1), screen, third, file, kFull, kFull));
    QCOMPARE(screen.size(), 2 * 8 * kRecord);
    // Each layer has 4 x 2 = 8 records, so record 8 is the first of layer 1.
    QCOMPARE(entry(screen, 8, 3), quint16(3));   // layer 1, pixel (0, 0): m10 = 1, tripled
    // The file keeps both layers, the scaled one as scaled.
    const ReadBack back = readBack(file);
    QVERIFY(back.ok);
    QCOMPARE(back.layers.size(), 2);
    QCOMPARE(back.layers.at(0), screen.left(8 * kRecord));
    QCOMPARE(back.layers.at(1), screen.mid(8 * kRecord));

    // A file that cannot be read leaves the caller's screen alone.
    QByteArray kept("kept");
    QVERIFY(!data.applyMatrixFactors(QRect(0, 0, 1, 1), kept, third, dir.filePath("missing.bin"), kFull, kFull));
    QCOMPARE(kept, QByteArray("kept"));
}

void tst_PixelEdits::pictureRoundTrip()
{
    QTemporaryDir dir;
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.setPixelColor(1, 0, QColor(10, 200, 0x7F));
    picture.setPixelColor(2, 1, Qt::black);
    // PNG stores colours without loss; a lossy format would shift the entries compared below.
    const QString file = dir.filePath("picture.png");
    QVERIFY(picture.save(file));

    CBinPixelData data;
    // The import leaves a single layer, so a selection of 3 would point past it; it has to come
    // back as 0.
    data.m_curSegmentIndex = 3;
    const QByteArray records = data.imageToCorrectData(file, QRect(0, 0, 3, 2));
    QCOMPARE(records.size(), 6 * kRecord);
    QCOMPARE(entries(records, 0), (QList<quint16>{65535, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Red, green and blue go to entries 0, 4 and 8. Multiplying by 257 maps the 8-bit range onto
    // the full 16 bits: 255 x 257 = 65535.
    QCOMPARE(entries(records, 1), (QList<quint16>{10 * 257, 0, 0, 0, 200 * 257, 0, 0, 0, 0x7F * 257}));
    // Record 4 of a picture 3 wide is column 4 % 3 = 1, row 4 / 3 = 1.
    QCOMPARE(position(records, 4), QPoint(1, 1));
    QCOMPARE(int(data.layerCount()), 1);
    QCOMPARE(int(data.m_curSegmentIndex), 0);
    QCOMPARE(int(data.layerLength()), 6 * kRecord);
    // The import fills the records and the layer numbers but sets no screen size.
    QCOMPARE(data.screenSize(), QSize(0, 0));
    QCOMPARE(data.screenData(), records);

    const QImage back = CBinPixelData::correctDataToImage(records, QRect(0, 0, 3, 2));
    QCOMPARE(back.format(), QImage::Format_RGB888);
    QCOMPARE(back.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(back.pixelColor(1, 0), QColor(10, 200, 0x7F));
    // Black has m00 = 0 and so draws white, like every pixel without a red coefficient.
    QCOMPARE(back.pixelColor(2, 1), QColor(Qt::white));
}

void tst_PixelEdits::pictureEdges()
{
    QTemporaryDir dir;
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString file = dir.filePath("small.png");
    QVERIFY(picture.save(file));
    CBinPixelData data;

    // Pixels outside the picture are black; positions are picture coordinates.
    const QByteArray records = data.imageToCorrectData(file, QRect(1, 1, 2, 2));
    // The rect starts at the picture's last pixel, so record 0 is the single one inside it and
    // records 1 to 3 lie outside.
    QCOMPARE(position(records, 0), QPoint(1, 1));
    QCOMPARE(entry(records, 0, 4), quint16(65535));
    QCOMPARE(position(records, 3), QPoint(2, 2));
    QCOMPARE(entries(records, 3), (QList<quint16>{0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // A file that is no picture gives black records.
    const QByteArray none = data.imageToCorrectData(dir.filePath("missing.png"), QRect(0, 0, 2, 1));
    QCOMPARE(none.size(), 2 * kRecord);
    QCOMPARE(entry(none, 1, 0), quint16(0));

    // The diagonal to the nearest eighth bit, whatever the other entries hold (a coefficient of
    // 0xAD7A is 173 = 0xAD, not its low byte); records short of the rect leave white.
    QByteArray record = recordWith(0);
    setEntry(record, 0, 0, 0xAD7A);
    setEntry(record, 0, 1, 0x0003);
    // 0x0100 is 256, and 256 / 257 rounds to 1. Entries 1 and 5 hold noise that must not reach the
    // colour.
    setEntry(record, 0, 4, 0x0100);
    setEntry(record, 0, 5, 0x0040);
    // Records are drawn in sequence: the first one fills the first pixel although the rect starts
    // at (5, 5).
    const QImage image = CBinPixelData::correctDataToImage(record, QRect(5, 5, 2, 1));
    QCOMPARE(image.size(), QSize(2, 1));
    QCOMPARE(image.pixelColor(0, 0), QColor(0xAD, 0x01, 0x00));
    QCOMPARE(image.pixelColor(1, 0), QColor(Qt::white));
    // A rect without width gives a null image, which callers can test for.
    QVERIFY(CBinPixelData::correctDataToImage(record, QRect(0, 0, 0, 4)).isNull());
}

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be included
// after it.
QTEST_MAIN(tst_PixelEdits)
#include "tst_pixeledits.moc"
