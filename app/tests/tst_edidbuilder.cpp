/*
 * Checks how CEDIDDataFunc turns a resolution and refresh rate into the detailed timing of an EDID
 * image, with no dialog or card involved. Requests are built by request() and applied by patched()
 * to a copy of an image, so that a test can compare the bytes before and after. The expected
 * values come from fixed numbers, from the edid-decode program where it is installed, and from
 * random images that show which bytes may move. Requests that must be refused have their own test,
 * which wants a false return and an untouched buffer.
 */
#include "EdidTestKit.h"

#include "hdmi/edid/CEDIDDataFunc.h"

#include <QDate>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Leaves the interlaced flag at its default; changesOnlyItsBytes sets it on the returned request.
EDIDTimingRequest request(int width, int height, float rate = 60.0f)
{
    EDIDTimingRequest r;
    r.width = width;
    r.height = height;
    r.refreshRate = rate;
    return r;
}

// The image comes in by value and data() detaches it from any copy that shares its bytes, so the
// caller's array stays as it was. A refused request gives an empty array, which is why callers
// test isEmpty() before they index the result.
QByteArray patched(const EDIDTimingRequest &r, QByteArray image = EdidTestKit::baseImage())
{
    CEDIDDataFunc builder;
    if (!builder.FillDetailedTiming(r, reinterpret_cast<quint8 *>(image.data()), image.size()))
        return {};
    return image;
}

// "Hfront 48 Hsync 32 Hback 80" and "Vfront 3 Vsync 5 Vback 23" of the first timing in a text.
QString porches(const QString &text)
{
    // The horizontal and vertical parts are matched separately, each at its first place in the
    // text. The caller therefore has to cut the text so that it starts at the timing wanted; if
    // either part is missing the result is empty.
    static const QRegularExpression h(QStringLiteral("Hfront\\s+(\\d+)\\s+Hsync\\s+(\\d+)\\s+Hback\\s+(\\d+)"));
    static const QRegularExpression v(QStringLiteral("Vfront\\s+(\\d+)\\s+Vsync\\s+(\\d+)\\s+Vback\\s+(\\d+)"));
    const auto hm = h.match(text);
    const auto vm = v.match(text);
    if (!hm.hasMatch() || !vm.hasMatch())
        return {};
    return QStringLiteral("%1 %2 %3 / %4 %5 %6")
        .arg(hm.captured(1), hm.captured(2), hm.captured(3), vm.captured(1), vm.captured(2), vm.captured(3));
}

} // namespace

class TestEdidBuilder : public QObject
{
    Q_OBJECT

private slots:
    void workedExamples_data();
    void workedExamples();
    void syncWidthByAspect_data();
    void syncWidthByAspect();
    void decodedByIndependentTool_data();
    void decodedByIndependentTool();
    void refusedRequestsLeaveImage_data();
    void refusedRequestsLeaveImage();
    void changesOnlyItsBytes();
};

void TestEdidBuilder::workedExamples_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("vSync");
    QTest::addColumn<int>("vBlank");
    QTest::addColumn<int>("clock");
    QTest::addColumn<QByteArray>("descriptor");   // bytes 54-65, when the example gives them
    // The clock is in units of 10 kHz: (1920 + 160) x (1080 + 31) x 60 = 138,652,800 Hz, which is
    // stored as 13865. In the descriptor that is 0x3629, low byte first, hence the leading 29 36.
    QTest::newRow("1920x1080") << 1920 << 1080 << 5 << 31 << 13865 << QByteArray::fromHex("293680a070381f4030203500");
    QTest::newRow("1366x768 rounds up to 1368") << 1366 << 768 << 10 << 22 << 7233 << QByteArray();
    QTest::newRow("3840x2160") << 3840 << 2160 << 5 << 62 << 53328 << QByteArray();
}

void TestEdidBuilder::workedExamples()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, vSync);
    QFETCH(int, vBlank);
    QFETCH(int, clock);
    QFETCH(QByteArray, descriptor);
    const CEDIDDataFunc::Timing timing = CEDIDDataFunc().computeTiming(request(width, height));
    QCOMPARE(timing.vSync, vSync);
    QCOMPARE(timing.vBlank, vBlank);
    QCOMPARE(int(timing.pixelClock10kHz), clock);
    QCOMPARE(timing.hFrontPorch, 48);
    const QByteArray image = patched(request(width, height));
    QVERIFY(!image.isEmpty());
    // The shift binds tighter than the OR, so this reads byte 54 as the low half and byte 55 as
    // the high half: 0x29 | 0x36 << 8 = 13865. Going through quint8 keeps bytes from 0x80 up from
    // turning negative.
    QCOMPARE(quint8(image[54]) | quint8(image[55]) << 8, clock);
    if (!descriptor.isEmpty())
        QCOMPARE(image.mid(54, 12).toHex(' '), descriptor.toHex(' '));
    // Filling in a timing also stamps the date of manufacture: week 1 of the current year, the
    // year being held as an offset from 1990.
    QCOMPARE(int(quint8(image[16])), 1);
    QCOMPARE(int(quint8(image[17])), (QDate::currentDate().year() - 1990) % 256);
}

void TestEdidBuilder::syncWidthByAspect_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<float>("lines");
    QTest::newRow("1024x768 4:3") << 1024 << 768 << 4.0f;
    QTest::newRow("1600x1200 4:3") << 1600 << 1200 << 4.0f;
    QTest::newRow("1920x1080 16:9") << 1920 << 1080 << 5.0f;
    QTest::newRow("1440x900 16:10") << 1440 << 900 << 6.0f;
    QTest::newRow("1280x1024 5:4") << 1280 << 1024 << 7.0f;
    QTest::newRow("1280x768 15:9") << 1280 << 768 << 7.0f;
    // Only an exact ratio counts. 1366 x 768 is close to 16:9, but 1366 x 9 = 12294 and 768 x 16 =
    // 12288, so it gets the 10 lines of a size with no known aspect.
    QTest::newRow("1366x768 none") << 1366 << 768 << 10.0f;
    QTest::newRow("1000x1000 none") << 1000 << 1000 << 10.0f;
}

void TestEdidBuilder::syncWidthByAspect()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(float, lines);
    QCOMPARE(CEDIDDataFunc().GetVSyncWidth(width, height), lines);
}

void TestEdidBuilder::decodedByIndependentTool_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("rate");
    const QList<QPair<int, int>> sizes{{640, 480},   {800, 600},   {1024, 768},  {1280, 720},  {1280, 1024},
                                       {1366, 768},  {1440, 900},  {1600, 1200}, {1920, 1080}, {1920, 1200},
                                       {2560, 1440}, {2560, 1600}, {3840, 2160}};
    for (const auto &size : sizes)
        QTest::addRow("%dx%d@60", size.first, size.second) << size.first << size.second << 60;
    // The same size at other rates shows that the blanking lines follow the rate, since the result
    // is compared with the tool's own figures for that rate.
    for (int rate : {30, 50, 75, 120})
        QTest::addRow("1920x1080@%d", rate) << 1920 << 1080 << rate;
    QTest::newRow("1280x720@120") << 1280 << 720 << 120;
}

void TestEdidBuilder::decodedByIndependentTool()
{
    if (!EdidTestKit::haveDecoder())
        QSKIP("edid-decode is not installed");
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, rate);
    const QByteArray image = patched(request(width, height, float(rate)));
    QVERIFY(!image.isEmpty());
    const QString text = EdidTestKit::decode(image);
    QVERIFY2(!text.isEmpty(), "edid-decode did not run");

    // Both checksums are sound; the decoder names the expected value after a wrong one.
    QCOMPARE(text.count(QStringLiteral("Checksum: 0x")), 2);
    QVERIFY2(!text.contains(QStringLiteral("should be")), qPrintable(text));

    // The first timing: its size, and a refresh rate that its clock and totals give back.
    const QRegularExpression dtd(QStringLiteral("DTD 1:\\s+(\\d+)x(\\d+)\\s+([0-9.]+) Hz.*?([0-9.]+) MHz"));
    const auto match = dtd.match(text);
    QVERIFY2(match.hasMatch(), qPrintable(text));
    QCOMPARE(match.captured(1).toInt(), width);
    QCOMPARE(match.captured(2).toInt(), height);
    const double decodedRate = match.captured(3).toDouble();
    // The clock is stored in 10 kHz steps, so the rate cannot come back exactly: at a clock of 24
    // MHz one step is already about 0.04 %. The 0.05 % allowed here is 0.03 Hz at 60 Hz.
    QVERIFY2(qAbs(decodedRate - rate) < rate * 0.0005, qPrintable(match.captured(0)));

    // Porches and sync widths are those of the reduced-blanking method as the tool computes it.
    const QString ownPorches = porches(text.mid(match.capturedStart()));
    const QString reference = porches(EdidTestKit::decode({}, {QStringLiteral("--cvt"),
        QStringLiteral("w=%1,h=%2,fps=%3,rb=1").arg(width).arg(height).arg(rate)}));
    QVERIFY(!reference.isEmpty());
    QCOMPARE(ownPorches, reference);

    // The rest of the block is as it was.
    QVERIFY(text.contains(QStringLiteral("Monitor ranges (GTF): 50-75 Hz V, 30-160 kHz H, max dotclock 600 MHz")));
    QVERIFY(text.contains(QStringLiteral("Display Product Name: 'VQTEST W'")));
    QVERIFY(text.contains(QStringLiteral("Manufacturer: VRZ")));
    QVERIFY(text.contains(QStringLiteral("Made in: week 1 of %1").arg(QDate::currentDate().year())));
    QVERIFY(text.contains(QStringLiteral("(531 mm x 299 mm)")));
}

void TestEdidBuilder::refusedRequestsLeaveImage_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<float>("rate");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("buffer");
    QTest::newRow("width 0") << 0 << 1080 << 60.0f << 256 << true;
    QTest::newRow("height 0") << 1920 << 0 << 60.0f << 256 << true;
    QTest::newRow("negative width") << -2 << 1080 << 60.0f << 256 << true;
    QTest::newRow("negative rate") << 1920 << 1080 << -1.0f << 256 << true;
    // The length has to be exactly 256: one byte less and one byte more are both refused.
    QTest::newRow("length 255") << 1920 << 1080 << 60.0f << 255 << true;
    QTest::newRow("length 257") << 1920 << 1080 << 60.0f << 257 << true;
    QTest::newRow("no buffer") << 1920 << 1080 << 60.0f << 256 << false;
    // Beyond what the descriptor holds: a clock above 655.35 MHz, a zero clock, a 13-bit width.
    QTest::newRow("4094x4094 clock too high") << 4094 << 4094 << 60.0f << 256 << true;
    QTest::newRow("rate 0 gives no clock") << 1920 << 1080 << 0.0f << 256 << true;
    QTest::newRow("width 4096") << 4096 << 100 << 60.0f << 256 << true;
}

void TestEdidBuilder::refusedRequestsLeaveImage()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(float, rate);
    QFETCH(int, length);
    QFETCH(bool, buffer);
    QByteArray image = EdidTestKit::baseImage();
    // One extra byte makes the buffer really 257 long for the row that claims that length, and a
    // write past the 256th byte would show in the comparison.
    image.append(char(0x5a));
    const QByteArray before = image;
    CEDIDDataFunc builder;
    QVERIFY(!builder.FillDetailedTiming(request(width, height, rate),
                                        buffer ? reinterpret_cast<quint8 *>(image.data()) : nullptr, length));
    QCOMPARE(image, before);
}

void TestEdidBuilder::changesOnlyItsBytes()
{
    // The fixed seed gives the same images and sizes on each run, so a failing round can be
    // repeated.
    QRandomGenerator random(7);
    for (int round = 0; round < 20; ++round) {
        QByteArray image(256, '\0');
        for (char &byte : image)
            byte = char(random.bounded(256));
        const bool interlaced = round % 2;
        // bounded() leaves out its upper end, so widths are even numbers from 400 to 2798 and
        // heights from 400 to 1998. These stay within the 12-bit size fields.
        EDIDTimingRequest r = request(2 * int(random.bounded(200, 1400)), 2 * int(random.bounded(200, 1000)));
        r.interlaced = interlaced;
        const QByteArray after = patched(r, image);
        QVERIFY(!after.isEmpty());
        for (int i = 0; i < 256; ++i) {
            // Bytes 16 and 17 are the date, 54 to 65 the timing and 127 the checksum. Byte 71 is
            // handled apart because only its top bit, the interlace flag, may differ; its other
            // seven bits have to survive.
            const bool mayChange = i == 16 || i == 17 || (i >= 54 && i <= 65) || i == 127;
            if (i == 71)
                QCOMPARE(quint8(after[i]), quint8((quint8(image[i]) & 0x7F) | (interlaced ? 0x80 : 0)));
            else if (!mayChange)
                QVERIFY2(after[i] == image[i], qPrintable(QStringLiteral("byte %1").arg(i)));
        }
        // The image began as random bytes, so its old checksum was most likely wrong: the builder
        // has to compute byte 127 afresh over the whole base block.
        int sum = 0;
        for (int i = 0; i < 128; ++i)
            sum += quint8(after[i]);
        QCOMPARE(sum % 256, 0);
    }
}

// No widget is created here, so the application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestEdidBuilder)
#include "tst_edidbuilder.moc"
