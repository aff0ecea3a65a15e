#pragma once

#include "CoefRender.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QRectF>
#include <QSize>
#include <QStringList>
#include <QVector>

#include <vector>

// Renders calibration coefficients into a picture: every pixel's 3 x 3 matrix is scaled by nine
// rates, limited to the range of the correction type and gamma encoded into one 32-bit pixel. It
// keeps the coefficients as loaded and as last adjusted; a render in limiting mode writes the
// limited values into the adjusted data and reports the share of pixels that had to be limited.
//
// All operations run on the GUI thread and return 0, or a negative code after one debug log line
// and before any data or pixel changed.
class Miravafacotry : public QObject
{
    Q_OBJECT
public:
    // Limits of one correction type code.
    struct LimitRow
    {
        int code = 0;
        coefimage::CoefLimits limits;
    };

    // limitTexts: the limit strings of codes 0 (4P), 1 (6P), 2 (8P), 3 (10P) and 4 (2P low gray)
    // as the settings file holds them, "main min,main max,assist min,assist max".
    explicit Miravafacotry(const QStringList &limitTexts = defaultLimitTexts());

    static QStringList defaultLimitTexts();
    // Four or more fields: the first four, an unreadable one as 0; fewer: the full 16-bit ranges.
    static coefimage::CoefLimits parseLimits(const QString &text);

    // Takes the data of all layers (image width x height records each) and the image rendered into;
    // the image must stay alive and keep its size until the next initialisation.
    int initCoeffData(const QByteArray &coef, QImage *image, float gamma, int displayChannel, int level,
                      int correctType);
    int selectLimit(int correctType);
    // Rates r0..r8 for m0..m8. Limiting mode (plain false) counts and limits, plain mode renders
    // the adjusted data as it is.
    int renderRect(const QRectF &rect, double r0, double r1, double r2, double r3, double r4, double r5, double r6,
                   double r7, double r8, bool plain);
    int renderRect(const QRectF &rect, const coefimage::Rates &rates, bool plain);
    int setDisplayChannel(int channel);
    int resetAdjust();
    // data: the rectangle's rows, layer after layer.
    int updateRectCoefData(const QRectF &rect, const QByteArray &data);

    // What the window and its tests look at.
    int layerCount() const { return m_layerCount; }
    int currentType() const { return m_code; }
    coefimage::CoefLimits currentLimits() const { return m_limits; }
    int displayChannel() const { return m_channel; }
    QSize imageSize() const { return m_size; }
    const QByteArray &loadedData() const { return m_loaded; }
    const QByteArray &adjustedData() const { return m_adjusted; }
    const QByteArray &mergedData() const { return m_merged; }
    const QByteArray &mergedAdjustedData() const { return m_mergedAdjusted; }

signals:
    void sig_pixelOutofRate(float rate);

private:
    struct Buffers
    {
        const QByteArray *source = nullptr;
        QByteArray *target = nullptr;
        int layer = 0;
    };
    Buffers buffersFor(bool plain);
    bool usesMergedLayer() const;
    int renderWhole(bool plain);
    // Pixel columns and rows a rectangle covers; false when it leaves the image.
    bool pixelArea(const QRectF &rect, int &x0, int &y0, int &x1, int &y1) const;
    void mergeLayers();
    // mergeLayers for the pixel columns x0 to x1 and rows y0 to y1 (ends excluded) alone.
    void mergeArea(int x0, int y0, int x1, int y1);
    qint64 layerBytes() const;

    QByteArray m_loaded;
    QByteArray m_adjusted;
    QByteArray m_merged;
    QByteArray m_mergedAdjusted;
    QImage *m_target = nullptr;
    QSize m_size;
    float m_gamma = 1.0f;
    int m_channel = 0;
    int m_level = 255;
    std::vector<std::uint8_t> m_gammaTable;
    QVector<LimitRow> m_limitTable;
    int m_code = 0;
    coefimage::CoefLimits m_limits;
    // Wider than a byte: any number of layers the data size allows is counted right.
    int m_layerCount = 1;
};
