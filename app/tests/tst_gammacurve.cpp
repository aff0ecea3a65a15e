// The gamma curve against worked values and an independent python3 reference, and the gamma files
// read and written.
#include "monitor/gamma/GammaCurveGenerator.h"

#include <QFileInfo>
#include <QProcess>
#include <QtEndian>
#include <QtTest>

namespace {

// The defaults give 256 nodes and, with level 13, a top output of 2^13 - 1 = 8191, well under max.
// Tests change just the fields they are about.
struct Params
{
    double gamma = 2.8;
    double slope = 1.0;
    int nodeBits = 8;
    int dataBits = 16;
    int level = 13;
    int min = 0;
    int max = 65535;
};

// The editor's calling pattern: setters, then a generation.
void configure(GammaCurveGenerator &g, const Params &p)
{
    g.setGammaValue(p.gamma);
    g.setGrayScaleSlope(p.slope);
    g.setNodeBits(p.nodeBits);
    g.setDataBits(p.dataBits);
    g.setGrayScaleLevel(p.level);
    g.setGrayScaleMin(quint16(p.min));
    g.setGrayScaleMax(quint16(p.max));
}

// Whole and fraction of red, green and blue in turn: the form in which the reference script prints
// its nodes too, so the two can be compared as text. A quint8 promotes to int here and prints as a
// number, not as a character.
QString nodeText(const GammaNode &n)
{
    return QStringLiteral("%1,%2,%3,%4,%5,%6").arg(n.rInt).arg(n.rDec).arg(n.gInt).arg(n.gDec).arg(n.bInt).arg(n.bDec);
}

GammaNode node(quint16 whole, quint8 fraction = 0)
{
    return GammaNode{whole, fraction, whole, fraction, whole, fraction};
}

// A table whose three colours and fractions all differ, so a swapped plane shows.
std::vector<GammaNode> distinctNodes(int count, bool fractions)
{
    // With fractions node 1 is red 3 and 2, green 40001 and 7, blue 65534 and 254 (whole and
    // fraction). The offsets and the | 1 keep each fraction above 0, and up to 1024 nodes the
    // whole values of the three colours stay in separate ranges.
    std::vector<GammaNode> nodes(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        nodes[size_t(i)] = GammaNode{quint16(i * 3), quint8(fractions ? i % 251 + 1 : 0), quint16(40000 + i),
                                     quint8(fractions ? (i * 7) % 256 | 1 : 0), quint16(65535 - i),
                                     quint8(fractions ? 255 - i % 200 : 0)};
    return nodes;
}

} // namespace

// Needed for data columns and QFETCH of these types. The macro specialises a template, so it has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Params)
Q_DECLARE_METATYPE(GammaNode)

class tst_GammaCurve : public QObject
{
    Q_OBJECT

private slots:
    void workedNodes_data();
    void workedNodes();
    void knee();
    void invalidParameters_data();
    void invalidParameters();
    void makeNode24();
    void againstPythonReference_data();
    void againstPythonReference();
    void binRoundTrip_data();
    void binRoundTrip();
    void binLayout();
    void binRefusesWrongSize();
    void binFractionsSwitchTo24Bit_data();
    void binFractionsSwitchTo24Bit();
    void oldBin();
    void gamdat_data();
    void gamdat();
};

void tst_GammaCurve::workedNodes_data()
{
    QTest::addColumn<Params>("params");
    QTest::addColumn<int>("index");
    QTest::addColumn<GammaNode>("expected");

    const Params def;
    // Up to the knee at node 37 the output is lo plus slope times index, so here the index itself.
    for (int i : {0, 1, 17, 37})
        QTest::addRow("16-bit ramp node %d", i) << def << i << node(quint16(i));
    // First node on the curve: 8191 * (38 / 255)^2.8 is about 39.7 and the fraction is dropped. At
    // node 37 the curve, about 36.8, has not yet passed the ramp.
    QTest::newRow("16-bit node 38") << def << 38 << node(39);
    QTest::newRow("16-bit node 39") << def << 39 << node(42);
    QTest::newRow("16-bit node 255") << def << 255 << node(8191);

    Params wide = def;
    wide.dataBits = 24;
    QTest::newRow("24-bit node 0") << wide << 0 << node(0, 0);
    // With 24 data bits a ramp step is 1/16, or 16 in a fraction counted in 256ths.
    for (int i : {1, 5, 8})
        QTest::addRow("24-bit ramp node %d", i) << wide << i << node(0, quint8(16 * i));
    QTest::newRow("24-bit node 9") << wide << 9 << node(0, 180);
    QTest::newRow("24-bit node 255") << wide << 255 << node(8191, 0);

    Params flat = def;
    flat.max = 0x7C00;
    flat.level = 16;
    QTest::newRow("max below level") << flat << 255 << node(0x7C00);

    // hi equal to lo: the knee is infinite and every node lies on the ramp.
    // hi equal to lo: the knee is infinite and every node lies on the ramp, held at the top.
    Params same = def;
    same.min = 8191;
    QTest::newRow("hi equals lo, node 255") << same << 255 << node(8191);

    // gamma 1: a base above 1 makes the knee infinite; the ramp stops at hi.
    Params linear = def;
    linear.gamma = 1.0;
    // At gamma 1 the curve is a straight line of 8191 / 255, about 32 a node. A slope of 100 is
    // steeper, so the ramp stays above it and runs until 8191 cuts it off after node 81.
    linear.slope = 100.0;
    QTest::newRow("gamma 1, steep slope") << linear << 255 << node(8191);
    QTest::newRow("gamma 1, steep slope, on the ramp") << linear << 81 << node(8100);
    // A base below 1 puts the knee at 0: nodes from 1 lie on the straight line from lo to hi.
    linear.slope = 1.0;
    QTest::newRow("gamma 1, gentle slope") << linear << 51 << node(quint16(51.0 / 255.0 * 8191.0));
}

void tst_GammaCurve::workedNodes()
{
    QFETCH(Params, params);
    QFETCH(int, index);
    QFETCH(GammaNode, expected);

    GammaCurveGenerator g;
    configure(g, params);
    QVERIFY(g.isValid());
    const std::vector<GammaNode> &nodes = g.generate();
    QCOMPARE(int(nodes.size()), 1 << params.nodeBits);
    QCOMPARE(nodeText(nodes[size_t(index)]), nodeText(expected));
}

void tst_GammaCurve::knee()
{
    GammaCurveGenerator g;
    configure(g, Params{});
    g.generate();
    QCOMPARE(g.outputMax(), quint16(8191));
    // The ramp and the curve meet at 255 * (255 / 8191)^(1 / 1.8), about 37.1. With 24 bits the
    // ramp is 16 times flatter and they meet near 7.95, stored as 8.
    QCOMPARE(g.kneeNode(), 37);
    g.setDataBits(24);
    g.generate();
    QCOMPARE(g.kneeNode(), 8);
    // hi equal to lo: an infinite knee is stored as the lowest integer.
    g.setGrayScaleMin(8191);
    g.generate();
    QCOMPARE(g.kneeNode(), INT_MIN);
}

void tst_GammaCurve::invalidParameters_data()
{
    QTest::addColumn<Params>("params");
    Params p;
    p.gamma = 0;
    QTest::newRow("gamma 0") << p;
    p = Params{};
    p.slope = 1e-17;
    QTest::newRow("slope below epsilon") << p;
    p = Params{};
    p.max = 0;
    QTest::newRow("max 0") << p;
}

void tst_GammaCurve::invalidParameters()
{
    QFETCH(Params, params);
    GammaCurveGenerator g;
    configure(g, params);
    QVERIFY(!g.isValid());
    QCOMPARE(g.curveValue(100), 0.0);

    GammaCurveGenerator none;
    QVERIFY(!none.isValid());
    QVERIFY(none.toBin().isEmpty());
}

void tst_GammaCurve::makeNode24()
{
    GammaCurveGenerator g;
    // The second argument is a factor on the value, and 24 bits divide the product by 16: 100.5 *
    // 16 / 16 leaves 100 and 0.5 * 256 = 128. With factor 1 it is 6.28125, so 6 and 0.28125 * 256
    // = 72.
    QCOMPARE(nodeText(g.makeNode(100.5, 16, 24)), nodeText(node(100, 128)));
    QCOMPARE(nodeText(g.makeNode(100.5, 1, 24)), nodeText(node(6, 72)));
    // 16 bits keep the whole part only, and 12, a width that is neither 16 nor 24, gives a node of
    // zeros.
    QCOMPARE(nodeText(g.makeNode(100.9, 1, 16)), nodeText(node(100)));
    QCOMPARE(nodeText(g.makeNode(100.9, 1, 12)), nodeText(GammaNode{}));
    // Halves round upward.
    QCOMPARE(nodeText(g.makeNode(0.03125, 1, 24)), nodeText(node(0, 1)));
}

void tst_GammaCurve::againstPythonReference_data()
{
    QTest::addColumn<Params>("params");
    QTest::newRow("defaults") << Params{};
    Params p;
    p.dataBits = 24;
    QTest::newRow("defaults 24-bit") << p;
    p = Params{2.2, 3.0, 10, 16, 16, 100, 60000};
    QTest::newRow("1024 nodes, gamma 2.2") << p;
    p.dataBits = 24;
    QTest::newRow("1024 nodes, 24-bit") << p;
    p = Params{1.6, 0.25, 8, 24, 12, 10, 3000};
    QTest::newRow("low level, gentle") << p;
    p = Params{3.9, 29.0, 8, 16, 10, 0, 1023};
    QTest::newRow("steep") << p;
}

void tst_GammaCurve::againstPythonReference()
{
    QFETCH(Params, params);
    if (!QFileInfo::exists(QStringLiteral(TEST_PYTHON3)))
        QSKIP("python3 (" TEST_PYTHON3 ") is not installed");

    GammaCurveGenerator g;
    configure(g, params);
    QVERIFY(g.isValid());
    const std::vector<GammaNode> &nodes = g.generate();

    QProcess python;
    // 17 significant digits let the script read back exactly the same doubles; fewer could tip a
    // node across a rounding limit and report a difference that is not there.
    python.start(QStringLiteral(TEST_PYTHON3),
                 {QStringLiteral(TEST_SOURCE_DIR "/gamma_reference.py"), QString::number(params.gamma, 'g', 17),
                  QString::number(params.slope, 'g', 17), QString::number(params.nodeBits),
                  QString::number(params.dataBits), QString::number(params.level), QString::number(params.min),
                  QString::number(params.max)});
    QVERIFY(python.waitForFinished(30000));
    QCOMPARE(python.exitCode(), 0);
    const QStringList lines = QString::fromLatin1(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), int(nodes.size()));
    for (int i = 0; i < lines.size(); ++i) {
        if (nodeText(nodes[size_t(i)]) != lines.at(i))
            QFAIL(qPrintable(QStringLiteral("node %1: %2, reference %3").arg(i).arg(nodeText(nodes[size_t(i)]), lines.at(i))));
    }
}

void tst_GammaCurve::binRoundTrip_data()
{
    QTest::addColumn<int>("nodeBits");
    QTest::addColumn<bool>("fractions");
    QTest::newRow("256, 16-bit") << 8 << false;
    QTest::newRow("256, 24-bit") << 8 << true;
    QTest::newRow("1024, 24-bit") << 10 << true;
}

void tst_GammaCurve::binRoundTrip()
{
    QFETCH(int, nodeBits);
    QFETCH(bool, fractions);
    GammaCurveGenerator out;
    out.setNodeBits(nodeBits);
    out.setDataBits(fractions ? 24 : 16);
    out.gammaNodes() = distinctNodes(1 << nodeBits, fractions);
    const QByteArray image = out.toBin();
    // Nine bytes a node: three 16-bit whole values and three fraction bytes, 2304 for 256 nodes
    // and 9216 for 1024.
    QCOMPARE(image.size(), 9 << nodeBits);

    GammaCurveGenerator in;
    in.setNodeBits(nodeBits);
    // Starts at 16 so that a result of 24 can come only from the fractions in the image. The node
    // bits have to match the writer's, since they fix the size fromBin() accepts.
    in.setDataBits(16);
    QVERIFY(in.fromBin(image));
    QVERIFY(in.gammaNodes() == out.gammaNodes());
    QCOMPARE(in.dataBits(), fractions ? 24 : 16);
    QCOMPARE(in.toBin(), image);
}

void tst_GammaCurve::binLayout()
{
    GammaCurveGenerator g;
    g.setNodeBits(8);
    g.gammaNodes() = distinctNodes(256, true);
    const QByteArray image = g.toBin();
    const auto *bytes = reinterpret_cast<const uchar *>(image.constData());
    // The image is laid out by planes, not by node: whole red, green and blue at 0, 2n and 4n,
    // then their fractions at 6n, 7n and 8n.
    const int n = 256;
    for (int i : {0, 1, 128, 255}) {
        const GammaNode &e = g.gammaNodes()[size_t(i)];
        QCOMPARE(qFromLittleEndian<quint16>(bytes + 2 * i), e.rInt);
        QCOMPARE(qFromLittleEndian<quint16>(bytes + 2 * n + 2 * i), e.gInt);
        QCOMPARE(qFromLittleEndian<quint16>(bytes + 4 * n + 2 * i), e.bInt);
        QCOMPARE(bytes[6 * n + i], e.rDec);
        QCOMPARE(bytes[7 * n + i], e.gDec);
        QCOMPARE(bytes[8 * n + i], e.bDec);
    }
    // Node 1's green is 40001 = 0x9C41, low byte first.
    QCOMPARE(quint8(image.at(2 * n + 2)), quint8(0x41));
    QCOMPARE(quint8(image.at(2 * n + 3)), quint8(0x9C));

    g.gammaNodes().pop_back();
    QVERIFY(g.toBin().isEmpty());
}

void tst_GammaCurve::binRefusesWrongSize()
{
    GammaCurveGenerator g;
    configure(g, Params{});
    const std::vector<GammaNode> before = g.generate();
    // 2303 and 2305 lie one byte either side of the right size; 9216 is that of 1024 nodes and
    // 1536 that of the old form without fractions.
    for (int size : {0, 2303, 2305, 9216, 1536}) {
        // Has to be announced before the call; QtTest also fails the test if the message does not
        // come.
        QTest::ignoreMessage(QtDebugMsg, "RawGammaData len not match.");
        QVERIFY(!g.fromBin(QByteArray(size, '\x01')));
        QVERIFY(g.gammaNodes() == before);
        QCOMPARE(g.dataBits(), 16);
    }
    QTest::ignoreMessage(QtDebugMsg, "old RawGammaData len not match.");
    QVERIFY(!g.fromOldBin(QByteArray(2304, '\x01')));
    QVERIFY(g.gammaNodes() == before);
}

void tst_GammaCurve::binFractionsSwitchTo24Bit_data()
{
    QTest::addColumn<int>("dataBitsBefore");
    QTest::addColumn<QList<int>>("fractions"); // red, green, blue fraction of node 10; the rest 0
    QTest::addColumn<int>("dataBits");
    // A 16-bit table carries no fraction: any fraction byte makes the table 24-bit.
    QTest::newRow("red only") << 16 << QList<int>{1, 0, 0} << 24;
    QTest::newRow("red and green, blue 0") << 16 << QList<int>{1, 2, 0} << 24;
    // Separate bits catch a check that joins the three fractions with a bitwise and, which would
    // give 0 here.
    QTest::newRow("1, 2, 4: no bit in common") << 16 << QList<int>{1, 2, 4} << 24;
    QTest::newRow("16, 32, 64") << 16 << QList<int>{16, 32, 64} << 24;
    QTest::newRow("none, after 24-bit") << 24 << QList<int>{0, 0, 0} << 16;
    QTest::newRow("none, after 16-bit") << 16 << QList<int>{0, 0, 0} << 16;
}

void tst_GammaCurve::binFractionsSwitchTo24Bit()
{
    QFETCH(int, dataBitsBefore);
    QFETCH(QList<int>, fractions);
    QFETCH(int, dataBits);
    GammaCurveGenerator g;
    g.setNodeBits(8);
    g.setDataBits(dataBitsBefore);
    QByteArray image(2304, '\0');
    // The fraction planes start at 6 * 256, so node 10 has its red byte at 1546, green at 1802 and
    // blue at 2058.
    for (int colour = 0; colour < 3; ++colour)
        image[(6 + colour) * 256 + 10] = char(fractions.at(colour));
    QVERIFY(g.fromBin(image));
    QCOMPARE(g.dataBits(), dataBits);
}

void tst_GammaCurve::oldBin()
{
    GammaCurveGenerator g;
    g.setNodeBits(10);
    g.setDataBits(24);
    const std::vector<GammaNode> nodes = distinctNodes(1024, false);
    g.gammaNodes() = nodes;
    // The old form is the new one without its fraction planes, so the first six bytes a node make
    // a valid image. The table is cleared below so that a match can come only from reading.
    const QByteArray image = g.toBin().left(6 * 1024);
    g.gammaNodes().clear();
    QVERIFY(g.fromOldBin(image));
    QCOMPARE(g.dataBits(), 16);
    QVERIFY(g.gammaNodes() == nodes);
}

void tst_GammaCurve::gamdat_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("refusal");   // the debug line of a refused text; empty: read
    QTest::addColumn<QVector<int>>("node200");

    QStringList values;
    // Entry i is 10 * i, so a value tells its place: with 768 entries node 200 takes entries 200,
    // 456 and 712, one from each block of 256.
    for (int i = 0; i < 768; ++i)
        values << QString::number(i * 10);
    const QByteArray header = "ICN gamma, group 4\nwidth #1024#\n";
    const QByteArray single = header + values.mid(0, 256).join(',').toLatin1();
    const QByteArray triple = header + values.join(QStringLiteral(" , ")).toLatin1() + "\n";
    const QString count = QStringLiteral("Gamdat RawGammaData Count illegal.");
    const QString field = QStringLiteral("Gamdat RawGammaData value illegal.");

    QTest::newRow("256 values") << single << QString() << QVector<int>{2000, 2000, 2000};
    QTest::newRow("768 values") << triple << QString() << QVector<int>{2000, 4560, 7120};
    QTest::newRow("no header") << values.mid(0, 256).join(',').toLatin1() << QString() << QVector<int>{2000, 2000, 2000};
    // A field that is not an unsigned 16-bit decimal refuses the whole text.
    const auto replaced = [&single](const char *from, const char *to) { return QByteArray(single).replace(from, to); };
    QTest::newRow("a field that is not a number") << replaced("2000,", "x2000,") << field << QVector<int>{0, 0, 0};
    QTest::newRow("a value with decimals") << replaced("2000,", "2000.0,") << field << QVector<int>{0, 0, 0};
    QTest::newRow("one corrupted value") << replaced(",520,", ",5l2,") << field << QVector<int>{0, 0, 0};
    QTest::newRow("a value beyond 16 bits") << replaced(",520,", ",65536,") << field << QVector<int>{0, 0, 0};
    // Values are taken from behind the last '#'. Here nothing follows it, hence the count message
    // and not the one about a field.
    QTest::newRow("ends with #") << QByteArray(single + "#") << count << QVector<int>{0, 0, 0};
    QTest::newRow("255 values") << QByteArray(header + values.mid(0, 255).join(',').toLatin1()) << count
                                << QVector<int>{0, 0, 0};
    QTest::newRow("empty") << QByteArray() << QStringLiteral("Gamdat RawGammaData is Empty.") << QVector<int>{0, 0, 0};
}

void tst_GammaCurve::gamdat()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, refusal);
    QFETCH(QVector<int>, node200);

    GammaCurveGenerator g;
    configure(g, Params{});
    // Fills the table first, so that the zeros expected after a refusal show that the old nodes
    // are gone: unlike fromBin(), a refused text leaves 256 nodes of which node 200 is zero.
    g.generate();
    if (!refusal.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(refusal));
    QCOMPARE(g.fromGamdat(text), refusal.isEmpty());
    QCOMPARE(int(g.gammaNodes().size()), 256);
    const GammaNode &n = g.gammaNodes()[200];
    QCOMPARE((QVector<int>{n.rInt, n.gInt, n.bInt}), node200);
    QCOMPARE(n.rDec | n.gDec | n.bDec, 0);
    QCOMPARE(g.dataBits(), 16);
}

QTEST_GUILESS_MAIN(tst_GammaCurve)
#include "tst_gammacurve.moc"
