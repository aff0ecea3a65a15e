/*
 * Checks the coefficient lists that Grevalin computes from loaded tables. Small curves with
 * hand-worked offsets, straight lines that reveal the applied ratio, and inputs that must be
 * refused are written to temporary files and loaded through FineGrayRaw, the same way a client
 * would. A last group lets a Python script produce both the data and the expected lists, then
 * compares the two results within a tolerance. Failure cases also check that the caller's list is
 * left as it was.
 */
#include "FineGrayRaw.h"
#include "Grevalin.h"
#include "GrevalinResult.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using Coefs = std::vector<std::vector<float>>;

namespace {

// Seven significant digits are enough to show a difference at the tolerances used here.
QString describe(const std::vector<float> &v)
{
    QStringList parts;
    for (float f : v)
        parts << QString::number(double(f), 'g', 7);
    return parts.join(QLatin1String(", "));
}

// The tolerance is absolute up to an expected size of 1 and relative above it: with 1e-5, an
// expected 5 may be off by 5e-5 and an expected 0.1 by 1e-5.
bool nearlyEqual(const std::vector<float> &actual, const QList<float> &expected, double tolerance)
{
    // A different length is a mismatch, and checking it first keeps the index below within both
    // lists.
    if (int(actual.size()) != expected.size())
        return false;
    for (int i = 0; i < expected.size(); ++i) {
        const double diff = std::fabs(double(actual[std::size_t(i)]) - double(expected[i]));
        if (diff > tolerance * std::max(1.0, std::fabs(double(expected[i]))))
            return false;
    }
    return true;
}

} // namespace

class tst_Grevalin : public QObject
{
    Q_OBJECT

private slots:
    void workedExamples_data();
    void workedExamples();
    void ratios_data();
    void ratios();
    void failures_data();
    void failures();
    void oneSamplePerLevel();
    void matchesReference_data();
    void matchesReference();

private:
    // Loads "gray;value" pairs (the same reading on all three channels) into raw.
    void loadPairs(LED::FineGrayRaw &raw, const QList<float> &gray, const QList<float> &values);
    QTemporaryDir m_dir;
    int m_fileCount = 0;
};

void tst_Grevalin::loadPairs(LED::FineGrayRaw &raw, const QList<float> &gray, const QList<float> &values)
{
    QByteArray content = "gray;r;g;b\n";
    for (int i = 0; i < gray.size(); ++i) {
        // Nine significant digits bring a float back unchanged, so the table holds exactly the
        // readings of the test row.
        const QByteArray v = QByteArray::number(double(values[i]), 'g', 9);
        content += QByteArray::number(double(gray[i]), 'g', 9) + ';' + v + ';' + v + ';' + v + '\n';
    }
    const QString path = m_dir.filePath(QStringLiteral("pairs%1.txt").arg(++m_fileCount));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing writes out the buffered bytes; without it the load could see a shorter file.
    file.close();
    // The one header line written above is skipped. An empty list therefore gives a loaded table
    // without samples, which a failure row relies on.
    QCOMPARE(raw.LoadRadData(path.toStdString(), ';', {0, 1, 2, 3}, 1), 0);
}

void tst_Grevalin::workedExamples_data()
{
    QTest::addColumn<QList<float>>("gray");
    QTest::addColumn<QList<float>>("values");
    QTest::addColumn<int>("level");
    // Laid out as 0, o1, o1, up to o(level + 1) once, which makes 2 x level + 2 values. In the
    // square curve, level 2 has target 8 on the segment from 4 to 9, reached at 2 + 4/5, so its
    // offset is 0.8. Level 3 has target 12 on the segment from 9 to 16, hence 3/7.
    QTest::addColumn<QList<float>>("expected");

    // scale 4; gray 1's target 4 lies on segment 2 alone, which the curve reaches at gray 2 (segment 0,
    // which does not hold it, never stands in for it): offsets 0, 1, 0.8, 3/7.
    QTest::newRow("square curve: the segment that holds the target")
        << QList<float>{0, 1, 2, 3, 4} << QList<float>{0, 1, 4, 9, 16} << 2
        << QList<float>{0, 1, 1, 0.8f, 0.8f, 3.0f / 7.0f};
    // Gray in steps of 2: offsets for every integer level between samples (0, 1, 1, 1, 2/3).
    QTest::newRow("sparse gray levels")
        << QList<float>{0, 2, 4, 6} << QList<float>{0, 1, 3, 6} << 3
        << QList<float>{0, 1, 1, 1, 1, 1, 1, 2.0f / 3.0f};
    // Data from gray 1 (black not measured), scale 1.2: each offset in its own level's slots,
    // 2/15, -1/15, 1/15 for levels 1 to 3 and -2/15 for level 4.
    QTest::newRow("data starting above black")
        << QList<float>{1, 2, 3, 4, 5} << QList<float>{1, 2.5f, 3.5f, 5, 6} << 3
        << QList<float>{0, 2.0f / 15, 2.0f / 15, -1.0f / 15, -1.0f / 15, 1.0f / 15, 1.0f / 15, -2.0f / 15};
    // The scale is 1.85 / 5 = 0.37, so each target falls on its own sample. Rounding may place it
    // on the segment before, which ends at the same point and still gives an offset of about 0.
    QTest::newRow("linear from black: no offsets")
        << QList<float>{0, 1, 2, 3, 4, 5} << QList<float>{0, 0.37f, 0.74f, 1.11f, 1.48f, 1.85f} << 3
        << QList<float>{0, 0, 0, 0, 0, 0, 0, 0};
}

void tst_Grevalin::workedExamples()
{
    QFETCH(QList<float>, gray);
    QFETCH(QList<float>, values);
    QFETCH(int, level);
    QFETCH(QList<float>, expected);

    LED::FineGrayRaw raw;
    loadPairs(raw, gray, values);
    LED::Grevalin grevalin;
    Coefs coefs;
    QCOMPARE(grevalin.CalcFineGrayCoef(raw, coefs, level, {}), 0);
    QCOMPARE(coefs.size(), std::size_t(3));
    // One expected list serves all three channels, as they share the same readings and the default
    // ratio of 1.
    for (const std::vector<float> &list : coefs)
        QVERIFY2(nearlyEqual(list, expected, 1e-5), qPrintable(describe(list)));
}

void tst_Grevalin::ratios_data()
{
    QTest::addColumn<QList<float>>("ratios");
    QTest::addColumn<int>("result");
    // The ratios after clamping to 0.5 to 1, one for each channel. Rows that expect an error leave
    // it empty, since the test returns before reading it.
    QTest::addColumn<QList<float>>("applied");

    QTest::newRow("none: full brightness") << QList<float>{} << 0 << QList<float>{1, 1, 1};
    QTest::newRow("one above 1") << QList<float>{2.0f} << 0 << QList<float>{1, 1, 1};
    QTest::newRow("one, repeated") << QList<float>{0.8f} << 0 << QList<float>{0.8f, 0.8f, 0.8f};
    // Three different results show that each ratio reaches its own channel: 0.3 rises to 0.5, 0.7
    // stays and 1.5 falls to 1.
    QTest::newRow("three, clamped") << QList<float>{0.3f, 0.7f, 1.5f} << 0 << QList<float>{0.5f, 0.7f, 1};
    // Two ratios are refused even though both values are valid; the count alone decides.
    QTest::newRow("two") << QList<float>{1, 1} << int(LED::kBadRatioCount) << QList<float>{};
    QTest::newRow("four") << QList<float>{1, 1, 1, 1} << int(LED::kBadRatioCount) << QList<float>{};
}

void tst_Grevalin::ratios()
{
    QFETCH(QList<float>, ratios);
    QFETCH(int, result);
    QFETCH(QList<float>, applied);

    // On a straight measured line the target line is ratio times steeper, so the offset of level m
    // is (ratio - 1) x m: each list shows the ratio its channel was given.
    QList<float> gray;
    // Level 4 needs a sample above gray 5 to close the last segment; data up to 8 leaves room.
    for (int g = 0; g <= 8; ++g)
        gray << float(g);
    LED::FineGrayRaw raw;
    loadPairs(raw, gray, gray);

    LED::Grevalin grevalin;
    // The odd starting content shows both outcomes: a refused call must leave it and a successful
    // one must replace it.
    Coefs coefs{{42.0f}};
    QCOMPARE(grevalin.CalcFineGrayCoef(raw, coefs, 4, std::vector<float>(ratios.begin(), ratios.end())), result);
    if (result != 0) {
        QCOMPARE(coefs, (Coefs{{42.0f}}));
        return;
    }
    for (int c = 0; c < 3; ++c) {
        const float r = applied[c];
        // With ratio 0.8, gray 5 has target 4, which this line reaches at gray 4, so the last
        // value is -1, or 5 x (0.8 - 1).
        const QList<float> expected{0, r - 1, r - 1, 2 * (r - 1), 2 * (r - 1), 3 * (r - 1), 3 * (r - 1),
                                    4 * (r - 1), 4 * (r - 1), 5 * (r - 1)};
        QVERIFY2(nearlyEqual(coefs[std::size_t(c)], expected, 1e-5), qPrintable(describe(coefs[std::size_t(c)])));
    }
}

void tst_Grevalin::failures_data()
{
    QTest::addColumn<QList<float>>("gray");
    QTest::addColumn<QList<float>>("values");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("result");

    const QList<float> zeroToTen{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("no samples") << QList<float>{} << QList<float>{} << 2 << int(LED::kGrayRangeTooShort);
    // Level 10 needs gray 11, and the data ends at 10.
    QTest::newRow("top gray level below level + 1") << zeroToTen << zeroToTen << 10 << int(LED::kGrayRangeTooShort);
    // Gray 10 is enough for the range check, but it is the last sample, so no segment starts there
    // to give level 10 its offset.
    QTest::newRow("top gray level exactly level + 1")
        << zeroToTen << zeroToTen << 9 << int(LED::kOffsetsUnavailable);
    // The top gray 10 is not below level + 1 = 0, so the range check passes and the later test for
    // a negative level refuses it.
    QTest::newRow("negative level") << zeroToTen << zeroToTen << -1 << int(LED::kOffsetsUnavailable);
    // Level 1 allows three table entries. The first three samples, all at gray 0, use them up, and
    // the fourth is still not above the level.
    QTest::newRow("more samples than levels below the top")
        << QList<float>{0, 0, 0, 0, 1, 2, 3, 4} << QList<float>{0, 0.1f, 0.2f, 0.3f, 1, 2, 3, 4} << 1
        << int(LED::kOffsetsUnavailable);
    // The table stops at the first sample with gray 2. The step to the second one covers no
    // integer level, so level 2 would need an entry that was never filled.
    QTest::newRow("repeated level where the table stops")
        << QList<float>{0, 2, 2, 3} << QList<float>{0, 1, 2, 3} << 1 << int(LED::kOffsetsUnavailable);
    // Gray 1's target lies below every reading: segment 0 stands in, and it is flat: no finite offset.
    QTest::newRow("flat segment used")
        << QList<float>{0, 1, 2, 3, 4} << QList<float>{3, 3, 3, 3, 8} << 2 << int(LED::kOffsetsUnavailable);
    // Level 1 lies below the first gray level measured: it has no offset.
    QTest::newRow("data starting above gray 1")
        << QList<float>{2, 3, 4, 5, 6} << QList<float>{1, 2.5f, 3.5f, 5, 6} << 3 << int(LED::kOffsetsUnavailable);
}

void tst_Grevalin::failures()
{
    QFETCH(QList<float>, gray);
    QFETCH(QList<float>, values);
    QFETCH(int, level);
    QFETCH(int, result);

    LED::FineGrayRaw raw;
    loadPairs(raw, gray, values);
    LED::Grevalin grevalin;
    // Neither the number nor the length of these lists fits a real result, so a partial write
    // would show.
    const Coefs before{{1.0f, 2.0f}, {3.0f}};
    Coefs coefs = before;
    QCOMPARE(grevalin.CalcFineGrayCoef(raw, coefs, level, {}), result);
    QCOMPARE(coefs, before);
}

void tst_Grevalin::oneSamplePerLevel()
{
    QList<float> gray;
    QList<float> values;
    for (int g = 0; g <= 20; ++g) {
        gray << float(g);
        // A gamma curve with 21 samples and a top reading of 300.
        values << float(std::pow(g / 20.0, 2.2) * 300.0);
    }
    LED::FineGrayRaw raw;
    loadPairs(raw, gray, values);
    LED::Grevalin grevalin;
    Coefs coefs;
    // The single ratio 0.9 applies to all three channels.
    QCOMPARE(grevalin.CalcFineGrayCoef(raw, coefs, 10, {0.9f}), 0);
    QCOMPARE(coefs.size(), std::size_t(3));
    for (const std::vector<float> &list : coefs) {
        // 2 x 10 + 2 values for level 10.
        QCOMPARE(list.size(), std::size_t(22));
        QCOMPARE(list.front(), 0.0f);
        // Levels 1 to 10 fill the pairs from slots 1 and 2 up to 19 and 20. Slot 21 holds level 11
        // once and is left out.
        for (std::size_t k = 1; k + 1 < list.size(); k += 2)
            QCOMPARE(list[k], list[k + 1]);
        // Gamma 2.2 rises slower than the straight target: every level needs a higher input.
        QVERIFY(list[1] > 0.0f);
    }
    // The algorithm holds no state: the same call gives the same lists.
    Coefs again;
    QCOMPARE(grevalin.CalcFineGrayCoef(raw, again, 10, {0.9f}), 0);
    // Compared exactly, because equal input must take the same path through the same arithmetic.
    QCOMPARE(again, coefs);
}

void tst_Grevalin::matchesReference_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("level");
    // Kept as text, because the same strings go to the script as arguments and are converted to
    // floats for the library.
    QTest::addColumn<QStringList>("ratios");
    QTest::addColumn<quint32>("seed");

    // Fixed seeds, so that a run is repeatable. Seeds 1 and 31 once made sparse data that ended at
    // gray 100 and 101, short of what 100 levels need.
    QTest::newRow("gamma, 64 levels") << "gamma" << 63 << QStringList{} << 7u;
    // One ratio per channel, so a mix-up of channels would show against the reference.
    QTest::newRow("noisy, 200 levels, per-channel ratios") << "noisy" << 200 << QStringList{"0.6", "0.85", "1"} << 11u;
    QTest::newRow("sparse, 100 levels, one ratio") << "sparse" << 100 << QStringList{"0.75"} << 1u;
    QTest::newRow("sparse, 100 levels, one ratio, another seed") << "sparse" << 100 << QStringList{"0.75"} << 31u;
}

void tst_Grevalin::matchesReference()
{
    QFETCH(QString, shape);
    QFETCH(int, level);
    QFETCH(QStringList, ratios);
    QFETCH(quint32, seed);

    // Without the interpreter there is nothing to compare with, so the test is skipped instead of
    // failing.
    if (!QFile::exists(QStringLiteral(TEST_PYTHON3)))
        QSKIP("python3 (" TEST_PYTHON3 ") is not installed");
    const QString file = m_dir.filePath(QStringLiteral("reference%1.txt").arg(++m_fileCount));
    QProcess python;
    // The script gets the path in file and writes its data there, which the load below reads; the
    // expected lists come back on standard output.
    python.start(QStringLiteral(TEST_PYTHON3),
                 QStringList{QStringLiteral(TEST_SOURCE_DIR "/fine_gray_reference.py"), QString::number(seed),
                             QString::number(level), shape, file}
                     + ratios);
    // The exit code and the output are complete once the process has ended, so this wait must come
    // first.
    QVERIFY(python.waitForFinished(60000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    const QJsonArray expected = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    // Output that is not a JSON array gives an empty one, which stops here before the lists are
    // indexed.
    QCOMPARE(expected.size(), 3);

    LED::FineGrayRaw raw;
    // The script's file is tab-separated with two header lines and uses the default columns 0, 5,
    // 10 and 15.
    QCOMPARE(raw.LoadRadData(file.toStdString(), '\t', {}, 2), 0);
    std::vector<float> ratioValues;
    for (const QString &r : ratios)
        ratioValues.push_back(r.toFloat());
    LED::Grevalin grevalin;
    Coefs coefs;
    QCOMPARE(grevalin.CalcFineGrayCoef(raw, coefs, level, ratioValues), 0);
    for (int c = 0; c < 3; ++c) {
        QList<float> reference;
        for (const QJsonValue &v : expected[c].toArray())
            reference << float(v.toDouble());
        // The tolerance is ten times that of the worked examples. The message names the seed and
        // channel, so a failing case can be repeated.
        QVERIFY2(nearlyEqual(coefs[std::size_t(c)], reference, 1e-4),
                 qPrintable(QStringLiteral("seed %1, channel %2:\n ours %3\n reference %4")
                                .arg(seed)
                                .arg(c + 1)
                                .arg(describe(coefs[std::size_t(c)]),
                                     describe(std::vector<float>(reference.begin(), reference.end())))));
    }
}

// Needs no display, and the moc include has to come after the class it implements.
QTEST_GUILESS_MAIN(tst_Grevalin)
#include "tst_grevalin.moc"
