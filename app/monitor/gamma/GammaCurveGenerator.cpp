/*
 * Computes a gamma table node by node and converts it to and from binary images and
 * comma-separated text. generate() and the readers fill the one node table in Private; toBin() and
 * rises() work on whatever it then holds. To compute, generate() fixes the output top,
 * curveValue() turns each node index into a level and makeNode() splits that level into integer
 * and fraction. The node count from setNodeBits() sizes the table and decides which inputs fit, so
 * it is set before generating or reading. setGrayScaleLevel() overwrites the maximum, so
 * setGrayScaleMax() has to follow it.
 */
#include "GammaCurveGenerator.h"

#include <QDebug>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// 1 / x with IEEE rules spelled out, so a zero divisor gives a signed infinity on every build.
double reciprocal(double x)
{
    if (x == 0.0)
        return std::signbit(x) ? -kInfinity : kInfinity;
    return 1.0 / x;
}

// The same for a full division: 0 / 0 and NaN / 0 give NaN, otherwise the two signs pick the
// infinity. A divisor of -0.0 counts as negative, so 1 / -0.0 is minus infinity.
double divide(double a, double b)
{
    if (b == 0.0) {
        if (a == 0.0 || std::isnan(a))
            return std::numeric_limits<double>::quiet_NaN();
        return (std::signbit(a) != std::signbit(b)) ? -kInfinity : kInfinity;
    }
    return a / b;
}

// A double truncated toward zero, held in a range where the conversion is defined.
long long truncated(double v)
{
    // Without this test a NaN would come out as the upper limit, because std::min returns its
    // first argument when the comparison is false.
    if (std::isnan(v))
        return 0;
    constexpr double kLimit = 4.0e18;
    return static_cast<long long>(std::max(-kLimit, std::min(kLimit, std::trunc(v))));
}

} // namespace

struct GammaCurveGenerator::Private
{
    explicit Private(GammaCurveGenerator *o)
        : owner(o)
    {
    }

    GammaCurveGenerator *owner;
    double gammaValue = 0;
    double grayScaleSlope = 0;
    int nodeBits = 0;
    int dataBits = 0;
    int grayScaleLevel = 0;
    quint16 grayScaleMin = 0;
    quint16 grayScaleMax = 0;
    // Kept from one generation to the next; INT_MIN stands for a knee that does not fit an int.
    int kneeNode = 0;
    // The top the curve really reaches. Only generate() sets it, so a direct call of curveValue()
    // works with the top of the last generation.
    quint16 outputMax = 0;
    // The wanted size. gammaNodes keeps its old size until resetNodes() runs, so the two can
    // differ in between.
    int gammaNodeCount = 0;
    std::vector<GammaNode> gammaNodes;

    void resetNodes()
    {
        // Clearing first makes every node zero; resize() alone would keep the old values.
        // References to single nodes do not survive this.
        gammaNodes.clear();
        gammaNodes.resize(size_t(std::max(0, gammaNodeCount)));
    }
};

GammaCurveGenerator::GammaCurveGenerator()
    : d(std::make_unique<Private>(this))
{
}

GammaCurveGenerator::~GammaCurveGenerator() = default;

void GammaCurveGenerator::setGammaValue(double value) { d->gammaValue = value; }
void GammaCurveGenerator::setGrayScaleSlope(double slope) { d->grayScaleSlope = slope; }

void GammaCurveGenerator::setNodeBits(int bits)
{
    d->nodeBits = bits;
    // Only the low byte counts as the exponent, though nodeBits keeps the whole value. From 31 on
    // the shift would overflow an int, so the count becomes 0, which isValid() refuses.
    const int exponent = bits & 0xFF;
    d->gammaNodeCount = exponent < 31 ? (1 << exponent) : 0;
}

void GammaCurveGenerator::setDataBits(int bits) { d->dataBits = bits; }

void GammaCurveGenerator::setGrayScaleLevel(int bits)
{
    d->grayScaleLevel = bits;
    const int shift = 16 - bits;
    // 13 bits shift by 3 and give 8191. Above 16 bits the shift would be negative, which is
    // undefined, so the maximum stays at 65535.
    d->grayScaleMax = (shift >= 0 && shift < 32) ? quint16(0xFFFFu >> shift) : quint16(0xFFFF);
}

void GammaCurveGenerator::setGrayScaleMin(quint16 value) { d->grayScaleMin = value; }
void GammaCurveGenerator::setGrayScaleMax(quint16 value) { d->grayScaleMax = value; }

double GammaCurveGenerator::gammaValue() const { return d->gammaValue; }
double GammaCurveGenerator::grayScaleSlope() const { return d->grayScaleSlope; }
int GammaCurveGenerator::nodeBits() const { return d->nodeBits; }
int GammaCurveGenerator::dataBits() const { return d->dataBits; }
int GammaCurveGenerator::grayScaleLevel() const { return d->grayScaleLevel; }
int GammaCurveGenerator::gammaNodeCount() const { return d->gammaNodeCount; }
quint16 GammaCurveGenerator::grayScaleMin() const { return d->grayScaleMin; }
quint16 GammaCurveGenerator::grayScaleMax() const { return d->grayScaleMax; }
quint16 GammaCurveGenerator::outputMax() const { return d->outputMax; }
int GammaCurveGenerator::kneeNode() const { return d->kneeNode; }
std::vector<GammaNode> &GammaCurveGenerator::gammaNodes() { return d->gammaNodes; }
const std::vector<GammaNode> &GammaCurveGenerator::gammaNodes() const { return d->gammaNodes; }

bool GammaCurveGenerator::isValid() const
{
    if (d->gammaValue <= kEpsilon) {
        qDebug() << ":gammaValue<=0.";
        return false;
    }
    if (d->grayScaleSlope <= kEpsilon) {
        qDebug() << ":grayScaleSlope<=0.";
        return false;
    }
    if (d->gammaNodeCount == 0) {
        qDebug() << ":gammaNodeCount<=0.";
        return false;
    }
    if (d->grayScaleMax == 0) {
        qDebug() << ":grayScaleMax<=0.";
        return false;
    }
    return true;
}

// With parameters that isValid() refuses, the old table is still replaced, by zero nodes. A caller
// that wants to keep it checks first, as MCGammaTable::regenerate() does.
std::vector<GammaNode> &GammaCurveGenerator::generate()
{
    d->resetNodes();
    const double top = std::trunc(std::pow(2.0, d->grayScaleLevel) - 1.0);
    d->outputMax = quint16(std::max(0.0, std::min(65535.0, top)));
    // The lower of the two limits wins: level 13 allows 8191, but a maximum of 5000 makes the top
    // 5000.
    if (d->grayScaleMax < d->outputMax)
        d->outputMax = d->grayScaleMax;

    // Once raised to 16 it stays there for the rest of the run. makeNode() uses it only for 24-bit
    // tables.
    int factor = 1;
    for (int i = 0; i < d->gammaNodeCount; ++i) {
        const double v = curveValue(unsigned(i));
        // The knee compared here is the one the evaluation just left; node 0 returns before it
        // updates the knee and so meets the previous generation's.
        if (i > d->kneeNode)
            factor = 16;
        d->gammaNodes[size_t(i)] = makeNode(v, factor, d->dataBits);
    }
    return d->gammaNodes;
}

double GammaCurveGenerator::curveValue(unsigned int i)
{
    if (!isValid())
        return 0.0;
    const double lo = d->grayScaleMin;
    const double span = double(int(d->outputMax) - int(d->grayScaleMin));
    const double steps = double(d->gammaNodeCount - 1);
    const double gam = d->gammaValue;
    const double s = d->grayScaleSlope;

    const double t = divide(double(i), steps);
    // A single-node table has no steps, so t is NaN for node 0 and has to be caught by the second
    // test.
    if (t == 0.0 || steps == 0.0)
        return lo;
    const double e = std::pow(reciprocal(steps), gam);
    if (e == 0.0)
        return lo;
    // The ramp i * s meets the curve (i / steps)^gam * span where i^(gam - 1) equals this base.
    // With gamma 2, slope 1, 256 nodes and a span of 8191, base is 65025 / 8191 = 7.94, so a
    // 16-bit table has its knee at node 7: the ramp gives 7 there, and the curve gives 8.06 at
    // node 8.
    const double base = divide(s, span * e);
    double g;
    // The 24-bit table takes another root and steps back two nodes: the same numbers give 2.82 - 2
    // = 0.82, knee 0.
    if (d->dataBits == 24)
        g = std::pow(base, reciprocal(gam)) - 2.0;
    else
        g = std::pow(base, reciprocal(gam - 1.0));

    // Converting a double outside the int range is undefined, and g can be infinite or NaN: a
    // gamma of exactly 1 makes the 16-bit exponent infinite.
    if (std::isfinite(g) && g > double(INT_MIN) - 1.0 && g < double(INT_MAX) + 1.0)
        d->kneeNode = int(std::trunc(g));
    else
        d->kneeNode = INT_MIN;

    // The start ramp may run past the top (a steep slope, a knee beyond the last node): no node
    // goes above it.
    const double hi = d->outputMax;
    // Compares with the unrounded g, not with kneeNode, so an infinite g keeps every node on the
    // ramp. On the curve the last node has t = 1 and lands exactly on outputMax.
    if (double(i) <= g)
        return std::min(lo + double(i) * s, hi);
    return std::min(lo + std::pow(t, gam) * span, hi);
}

// Gives all three colours the same value. A width other than 16 or 24 leaves the node at zero.
GammaNode GammaCurveGenerator::makeNode(double value, int factor, int dataWidth) const
{
    GammaNode node;
    if (dataWidth == 16) {
        const quint16 v = quint16(quint64(truncated(value)) & 0xFFFF);
        node.rInt = node.gInt = node.bInt = v;
    } else if (dataWidth == 24) {
        // Factor 16 makes this the value in 1/256 steps: 100.5 becomes 25728, integer 100 and
        // fraction 128. Factor 1 stores a sixteenth of the value: 1608, integer 6 and fraction 72.
        const double y = 16.0 * value * double(factor);
        const long long n = truncated(std::floor(y + 0.5));
        const quint16 whole = quint16((quint64(n) >> 8) & 0xFFFF);
        const quint8 fraction = quint8(quint64(n) & 0xFF);
        node.rInt = node.gInt = node.bInt = whole;
        node.rDec = node.gDec = node.bDec = fraction;
    }
    return node;
}

QByteArray GammaCurveGenerator::toBin() const
{
    const int count = d->gammaNodeCount;
    // After setNodeBits() alone the table still has its old size, and the loop below would run
    // past its end.
    if (count <= 0 || d->gammaNodes.size() != size_t(count))
        return {};
    // Six planes in a row: the 16-bit integers of red, green and blue, then their fraction bytes.
    // With 256 nodes they start at 0, 512, 1024, 1536, 1792 and 2048, 2304 bytes in all. fromBin()
    // relies on the same offsets.
    QByteArray image(9 * count, '\0');
    uchar *out = reinterpret_cast<uchar *>(image.data());
    for (int i = 0; i < count; ++i) {
        const GammaNode &node = d->gammaNodes[size_t(i)];
        qToLittleEndian<quint16>(node.rInt, out + 2 * i);
        qToLittleEndian<quint16>(node.gInt, out + 2 * count + 2 * i);
        qToLittleEndian<quint16>(node.bInt, out + 4 * count + 2 * i);
        out[6 * count + i] = node.rDec;
        out[7 * count + i] = node.gDec;
        out[8 * count + i] = node.bDec;
    }
    return image;
}

bool GammaCurveGenerator::fromBin(const QByteArray &image)
{
    const int count = d->gammaNodeCount;
    if (count <= 0 || image.size() != 9 * count) {
        qDebug() << "RawGammaData len not match.";
        return false;
    }
    d->resetNodes();
    const uchar *in = reinterpret_cast<const uchar *>(image.constData());
    bool fractions = false;
    for (int i = 0; i < count; ++i) {
        GammaNode &node = d->gammaNodes[size_t(i)];
        node.rInt = qFromLittleEndian<quint16>(in + 2 * i);
        node.gInt = qFromLittleEndian<quint16>(in + 2 * count + 2 * i);
        node.bInt = qFromLittleEndian<quint16>(in + 4 * count + 2 * i);
        node.rDec = in[6 * count + i];
        node.gDec = in[7 * count + i];
        node.bDec = in[8 * count + i];
        fractions = fractions || node.rDec != 0 || node.gDec != 0 || node.bDec != 0;
    }
    // A 16-bit table carries no fraction: the image says its own width, whatever was set before.
    d->dataBits = fractions ? 24 : 16;
    return true;
}

// The old image has only the three integer planes, 1536 bytes for 256 nodes. The fractions stay 0
// from the reset, which fits the 16-bit width set here.
bool GammaCurveGenerator::fromOldBin(const QByteArray &image)
{
    const int count = d->gammaNodeCount;
    if (count <= 0 || image.size() != 6 * count) {
        qDebug() << "old RawGammaData len not match.";
        return false;
    }
    d->dataBits = 16;
    d->resetNodes();
    const uchar *in = reinterpret_cast<const uchar *>(image.constData());
    for (int i = 0; i < count; ++i) {
        GammaNode &node = d->gammaNodes[size_t(i)];
        node.rInt = qFromLittleEndian<quint16>(in + 2 * i);
        node.gInt = qFromLittleEndian<quint16>(in + 2 * count + 2 * i);
        node.bInt = qFromLittleEndian<quint16>(in + 4 * count + 2 * i);
    }
    return true;
}

bool GammaCurveGenerator::rises() const
{
    const std::vector<GammaNode> &nodes = d->gammaNodes;
    if (nodes.size() < 2)
        return false;
    // Joins both parts into one number in 1/256 steps, so 5 and 200 (1480) lies below 6 and 0
    // (1536).
    const auto value = [](quint16 integer, quint8 fraction) { return quint32(integer) << 8 | fraction; };
    const GammaNode &first = nodes.front();
    const GammaNode &last = nodes.back();
    return value(first.rInt, first.rDec) < value(last.rInt, last.rDec)
           && value(first.gInt, first.gDec) < value(last.gInt, last.gDec)
           && value(first.bInt, first.bDec) < value(last.bInt, last.bDec);
}

// Leaves dataBits alone: the caller chooses the width.
bool GammaCurveGenerator::fromGamdat(const QByteArray &text)
{
    d->resetNodes();
    const QString content = QString::fromUtf8(text);
    if (content.isEmpty()) {
        qDebug() << "Gamdat RawGammaData is Empty.";
        return false;
    }
    // Only the text after the last '#' holds values; without a '#' that is the whole text.
    const QString values = content.split(QLatin1Char('#'), Qt::KeepEmptyParts).last();
    // Empty fields are kept, so a doubled or trailing comma upsets the count instead of shifting
    // the later nodes.
    const QStringList fields = values.split(QLatin1Char(','), Qt::KeepEmptyParts);
    const int count = d->gammaNodeCount;
    // Either one value per node shared by the colours, or all reds, then all greens, then all
    // blues: 256 or 768 values for 256 nodes.
    const bool perColour = fields.size() == 3 * count;
    if (count <= 0 || (fields.size() != count && !perColour)) {
        qDebug() << "Gamdat RawGammaData Count illegal.";
        return false;
    }
    // Every field an unsigned 16-bit decimal, or the whole text is refused: a value read as 0 would
    // send a black node.
    std::vector<quint16> numbers(size_t(fields.size()));
    for (int index = 0; index < fields.size(); ++index) {
        const QString field = fields.at(index).trimmed();
        bool ok = !field.isEmpty() && std::all_of(field.cbegin(), field.cend(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        // The digit test has already refused signs; toUShort() clears ok for anything above 65535.
        numbers[size_t(index)] = ok ? field.toUShort(&ok, 10) : 0;
        if (!ok) {
            qDebug() << "Gamdat RawGammaData value illegal.";
            return false;
        }
    }
    // The nodes are filled only after every field has passed, so a bad last value cannot leave
    // half a table.
    for (int i = 0; i < count; ++i) {
        GammaNode &node = d->gammaNodes[size_t(i)];
        node.rInt = numbers[size_t(i)];
        node.gInt = perColour ? numbers[size_t(count + i)] : node.rInt;
        node.bInt = perColour ? numbers[size_t(2 * count + i)] : node.rInt;
    }
    return true;
}
