#pragma once

#include <QByteArray>
#include <QMap>
#include <QRectF>
#include <QString>
#include <QtGlobal>

#include <array>

class CBinPixelData;
class CorrectDataHelper;

#pragma pack(push, 1)
// The calibration page's adjustment record of one LED board, kept here for it as 30 bytes.
struct BoardAdjustment
{
    quint32 value = 0;
    std::array<qint16, 4> offsets{};
    std::array<quint16, 9> matrix{};
};
#pragma pack(pop)
static_assert(sizeof(BoardAdjustment) == 30, "the adjustment record is 30 bytes");

// One LED board inside a cabinet: where it sits, its colour rates and the correction data assigned
// to it. A value type; the manager owns the pixel data object, the helper owns the entry.
struct ModuleCorrectInfo
{
    using Rates = std::array<double, 9>;
    static constexpr Rates unitRates() { return {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}; }

    quint16 boardIndex = 0xFFFF;   // inside its cabinet, row by row from 1
    quint16 number = 0xFFFF;       // over the whole screen, row by row from 1; the key in its helper
    QRectF rect;                   // screen pixels
    Rates rates = unitRates();     // 3 x 3 colour rates, row by row, as set last
    QMap<int, Rates> layerRates;   // the rates set last on each layer of the data; 1.0 where none
    quint8 built = 0;              // 1 for boards made from a connection
    qint16 blockIndex = -1;        // number of the owning block
    CBinPixelData *pixelData = nullptr;
    QString filePath;              // correction file assigned to the board
    QByteArray data;               // the board's coefficient records
    QRectF localRect;              // relative to the cabinet's top-left corner
    BoardAdjustment adjustment;
    CorrectDataHelper *helper = nullptr;

    bool hasUnitRates() const { return rates == unitRates(); }
    // New data for the board: no rate set on any of its layers.
    void resetRates()
    {
        rates = unitRates();
        layerRates.clear();
    }
};
