#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <memory>
#include <vector>

// One node of a gamma table: an output value per colour, an integer part and a fraction in 1/256.
// In 16-bit tables the fractions stay 0.
struct GammaNode
{
    quint16 rInt = 0;
    quint8 rDec = 0;
    quint16 gInt = 0;
    quint8 gDec = 0;
    quint16 bInt = 0;
    quint8 bDec = 0;

    bool operator==(const GammaNode &o) const
    {
        return rInt == o.rInt && rDec == o.rDec && gInt == o.gInt && gDec == o.gDec && bInt == o.bInt && bDec == o.bDec;
    }
    bool operator!=(const GammaNode &o) const { return !(*this == o); }
};

// The gamma table a sender card applies: curve parameters, the node table computed from them (a
// straight start ramp that turns into a power curve at a knee), and the gamma files (planar ".bin"
// images in their new and old form, ".gamdat" text). A plain object: the gamma table editor owns one
// and feeds it the values of its controls.
class GammaCurveGenerator
{
public:
    GammaCurveGenerator();
    ~GammaCurveGenerator();
    GammaCurveGenerator(const GammaCurveGenerator &) = delete;
    GammaCurveGenerator &operator=(const GammaCurveGenerator &) = delete;

    void setGammaValue(double value);
    void setGrayScaleSlope(double slope);
    // Sets the node count to 2^bits as well (8 gives 256 nodes, 10 gives 1024).
    void setNodeBits(int bits);
    void setDataBits(int bits);
    // Also resets the maximum to 2^bits - 1.
    void setGrayScaleLevel(int bits);
    void setGrayScaleMin(quint16 value);
    void setGrayScaleMax(quint16 value);

    double gammaValue() const;
    double grayScaleSlope() const;
    int nodeBits() const;
    int dataBits() const;
    int grayScaleLevel() const;
    int gammaNodeCount() const;
    quint16 grayScaleMin() const;
    quint16 grayScaleMax() const;
    quint16 outputMax() const;
    int kneeNode() const;

    std::vector<GammaNode> &gammaNodes();
    const std::vector<GammaNode> &gammaNodes() const;

    // The parameter checks; the first that fails goes to the debug log.
    bool isValid() const;
    std::vector<GammaNode> &generate();
    double curveValue(unsigned int i);
    GammaNode makeNode(double value, int factor, int dataWidth) const;

    // The new ".bin" image (the data uploaded to the sender card); empty when the table does not
    // hold gammaNodeCount() nodes.
    QByteArray toBin() const;
    // The readers refuse a wrong size and then change nothing. A new image with any fraction byte
    // is 24-bit, one without any 16-bit.
    bool fromBin(const QByteArray &image);
    bool fromOldBin(const QByteArray &image);
    // Starts from gammaNodeCount() zero nodes, so a refused text leaves zeros.
    bool fromGamdat(const QByteArray &text);
    // Whether every colour's value (integer part and fraction) at the last node lies above its value
    // at the first: a gamma table does, also one corrected by hand where it falls between them.
    bool rises() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
