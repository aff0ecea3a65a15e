#include "GraphicsTheme.h"

#include <array>

namespace Utils {
namespace GraphicsTheme {

namespace {

constexpr int kPortAlpha = 192;
constexpr int kGeneratedPortColors = 20;

// Twenty port colours from one rule: every third entry the base triple shifts 50 units towards the
// next channel, and the two entries in between are its rotations, so neighbouring ports always
// differ clearly. The same rule fixes entries 15 to 19 as repeats of earlier ones.
QVector<ModultItemTheme::PortColorEntry> generatePortColors()
{
    QVector<ModultItemTheme::PortColorEntry> colors;
    colors.reserve(ModultItemTheme::kNoPortIndex + 1);
    std::array<int, 3> t{0, 50, 255};
    int p = 2;
    for (int i = 0; i < kGeneratedPortColors; ++i) {
        if (i % 3 == 0 && i != 0) {
            if (t[p] - 50 > 0 && t[(p + 2) % 3] + 50 < 255) {
                t[p] -= 50;
                t[(p + 1) % 3] += 50;
                t[(p + 2) % 3] += 50;
            } else {
                p = (p + 1) % 3;
                t[p] = 255;
                t[(p + 1) % 3] = 0;
                t[(p + 2) % 3] = 50;
            }
        }
        QColor c;
        switch (i % 3) {
        case 0:
            c = QColor(t[0], t[1], t[2], kPortAlpha);
            break;
        case 1:
            c = QColor(t[2], t[0], t[1], kPortAlpha);
            break;
        default:
            c = QColor(t[1], t[2], t[0], kPortAlpha);
            break;
        }
        colors.append({c, i});
    }
    colors.append({QColor(192, 192, 192, kPortAlpha), ModultItemTheme::kNoPortIndex});
    return colors;
}

} // namespace

ModultItemTheme::ModultItemTheme()
    : font(QStringLiteral("Microsoft YaHei"), 35)
    , portColors(generatePortColors())
    , itemColors{{QColor(0xFF, 0xFF, 0xFF, 0xFF), QStringLiteral("RectBorderColor")},
                 {QColor(0xFF, 0xFF, 0xFF, 0xFF), QStringLiteral("RectAnchorPointBorderColor")},
                 {QColor(0x99, 0x99, 0x99, 0xFF), QStringLiteral("RectAnchorPointColor")},
                 {QColor(Qt::black), QStringLiteral("TextColor")},
                 {QColor(0xFF, 0xFF, 0xFF, 0xFF), QStringLiteral("ArrowColor")},
                 {QColor(0x25, 0x6b, 0xf9, 0xFF), QStringLiteral("ArrowSelectColor")}}
{
}

QColor ModultItemTheme::itemColor(ItemColor color) const
{
    const int index = int(color);
    if (index < 0 || index >= itemColors.size())
        return QColor(Qt::transparent);
    return itemColors.at(index).color;
}

QColor ModultItemTheme::portColor(int index) const
{
    if (index < 0 || index >= portColors.size())
        return portColors.constLast().color;
    return portColors.at(index).color;
}

} // namespace GraphicsTheme
} // namespace Utils
