#pragma once

#include "quillet_export.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QVector>

namespace Utils {
namespace GraphicsTheme {

// Colours, pen widths, marker sizes and the label font of the connection diagram's cabinets and
// arrows. The main program's split windows take their fill colours from portColor() as well.
class QUILLET_EXPORT ModultItemTheme
{
public:
    enum ItemColor : int {
        RectBorderColor = 0,
        RectAnchorPointBorderColor,
        RectAnchorPointColor,
        TextColor,
        ArrowColor,
        ArrowSelectColor
    };

    struct PortColorEntry
    {
        QColor color;
        int port = 0;
    };

    struct ItemColorEntry
    {
        QColor color;
        QString key;
    };

    // The grey entry: an unconnected cabinet, and every index outside the table.
    static constexpr int kNoPortIndex = 20;

    ModultItemTheme();

    // Transparent for a value outside the table.
    QColor itemColor(ItemColor color) const;
    // Entry `index` for 0 <= index <= 20, the grey entry for anything else.
    QColor portColor(int index) const;

    int lineWidth = 2;
    int arrowLineWidth = 6;
    double markerSize = 50.0;
    double arrowSize = 25.0;
    QFont font;
    QVector<PortColorEntry> portColors;
    QVector<ItemColorEntry> itemColors;
};

} // namespace GraphicsTheme
} // namespace Utils
