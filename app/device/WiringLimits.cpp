#include "WiringLimits.h"

#include "VDLConnection.h"

#include <cmath>

namespace {

// The farthest from the origin a connection CSV file places a cabinet.
constexpr double kMaxCabinetPlace = 1000000.0;

// Pixels are whole: a wiring's fields and a CSV file hold no fractions.
bool wholePixels(const QRectF &rect)
{
    const auto whole = [](double value) { return value == std::floor(value); };
    return whole(rect.x()) && whole(rect.y()) && whole(rect.width()) && whole(rect.height());
}

// Whether a port's rectangle (or a port's area) lies where the cabinets a wiring holds can lie.
bool portFits(const QRectF &rect)
{
    const double far = kMaxCabinetPlace + kMaxWiringCabinetSide;
    return wholePixels(rect) && rect.left() >= -kMaxCabinetPlace && rect.top() >= -kMaxCabinetPlace
        && rect.right() <= far && rect.bottom() <= far;
}

QString rectText(const QRectF &rect)
{
    return QStringLiteral("%1, %2 of %3 x %4 pixels").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

bool cabinetFitsWiring(const QRectF &rect)
{
    const auto within = [](double value, double low, double high) { return value >= low && value <= high; };
    return wholePixels(rect) && within(rect.x(), -kMaxCabinetPlace, kMaxCabinetPlace)
        && within(rect.y(), -kMaxCabinetPlace, kMaxCabinetPlace)
        && within(rect.width(), 0, kMaxWiringCabinetSide) && within(rect.height(), 0, kMaxWiringCabinetSide);
}

QString wiringRefusal(const VDLConnection &wiring)
{
    // Port areas place a port's cabinets as its rectangle does.
    const QVector<QRectF> areas = wiring.portRectVec();
    for (int i = 0; i < areas.size(); ++i) {
        if (!portFits(areas.at(i)))
            return QStringLiteral("the area of port %1 at %2, beyond the places a wiring holds").arg(i).arg(rectText(areas.at(i)));
    }
    for (const VDLSPort &port : wiring.portList()) {
        if (!portFits(port.rect()))
            return QStringLiteral("port byte %1 at %2, beyond the places a wiring holds").arg(port.portByte).arg(rectText(port.rect()));
        const QList<VDLSModule> modules = port.moduleList();
        if (modules.size() > kMaxChainCabinets)
            return QStringLiteral("%1 cabinets on port byte %2, more than the %3 a wiring numbers on one port")
                .arg(modules.size())
                .arg(port.portByte)
                .arg(kMaxChainCabinets);
        for (const VDLSModule &module : modules) {
            const QRectF rect = module.rect().translated(port.rect().topLeft());
            if (!cabinetFitsWiring(rect))
                return QStringLiteral("a cabinet at %1, beyond the %2 a side a wiring holds or the %3 a place it holds")
                    .arg(rectText(rect))
                    .arg(kMaxWiringCabinetSide)
                    .arg(kMaxCabinetPlace);
        }
    }
    return QString();
}
