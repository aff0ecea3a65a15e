/*
 * Turns numeric codes into what the HDMI dialogs show: a chip type into dialog size and features,
 * a layout code into window rectangles, a source id into a name and back. The chip type, the EDID
 * start area and the class-8 test come from the device library for the card passed in; the other
 * functions touch no card and keep no state. Source naming takes the class-8 answer as an
 * argument, so the caller looks the card up first.
 */
#include "HdmiChipTables.h"

#include <DAPITypes.h>
#include <VDLAbstractSCItem.h>
#include <VDLSCItemManager.h>

#include <QCoreApplication>

namespace HdmiChipTables {

namespace {

constexpr int kClass8 = 8;
constexpr int kAreaReadMs = 2000;

struct SourceName
{
    int id;
    const char *name;
};

const SourceName kSourceNames[] = {
    {DAPI::UI::EInputSource_Android, "Android"}, {DAPI::UI::EInputSource_PC, "PC"},
    {DAPI::UI::EInputSource_HDMI1, "HDMI1"},     {DAPI::UI::EInputSource_HDMI2, "HDMI2"},
    {DAPI::UI::EInputSource_HDMI3, "HDMI3"},     {DAPI::UI::EInputSource_DP, "DP"},
};

const char kClass8PcName[] = "HDMI4";

} // namespace

QVector<ResolutionPreset> resolutionPresets()
{
    QVector<ResolutionPreset> presets;
    // The lastPreset of a chip profile is an index into this order: 2 stops at 1920 x 1080 and 4
    // at 3840 x 2160. Inserting or reordering sizes changes what the chips offer.
    for (const QSize &size : {QSize(1280, 720), QSize(1600, 900), QSize(1920, 1080), QSize(2560, 1440), QSize(3840, 2160)})
        presets.append({QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()), QRectF(QPointF(0, 0), size), size});
    return presets;
}

ChipProfile chipProfile(int chipType)
{
    switch (chipType) {
    case DAPI::UI::EHDMIChipType_Standard:
        return {QSize(650, 700), true, 2};
    case DAPI::UI::EHDMIChipType_Compact:
        return {QSize(650, 280), false, 3};
    case DAPI::UI::EHDMIChipType_UHD:
        return {QSize(650, 700), true, 4};
    // Also the case of a card without a chip: no split screen, and presets up to 1920 x 1080.
    default:
        return {QSize(650, 280), false, 2};
    }
}

int chipTypeOf(const CardHandle &card)
{
    return int(card.SenderCardHdmiChipType());
}

QSize edidStartResolution(const CardHandle &card)
{
    if (card.ReadHDIMIDisplayArea(DAPI::UI::EHDMIChannel_Output, true, kAreaReadMs) != DAPI::ER_Success)
        return QSize();
    const QSize area = card.GetHDIMIDisplayArea();
    // An answered area of 0 x 70000 becomes 1 x 65535.
    return QSize(qBound(1, area.width(), 65535), qBound(1, area.height(), 65535));
}

QRect quarter(int window, const QSize &area)
{
    const int halfWidth = area.width() / 2;
    const int halfHeight = area.height() / 2;
    // The size rounds up where the offset rounds down, so the right and bottom edges are reached:
    // width 1921 gives offset 960 and size 961, ending at pixel 1920.
    const QSize size(area.width() - halfWidth, area.height() - halfHeight);
    switch (window) {
    case 1:
        return QRect(QPoint(0, 0), size);
    case 2:
        return QRect(QPoint(halfWidth, 0), size);
    case 3:
        return QRect(QPoint(0, halfHeight), size);
    case 4:
        return QRect(QPoint(halfWidth, halfHeight), size);
    default:
        return QRect();
    }
}

QVector<LayoutWindow> layoutWindows(int code, const QSize &area)
{
    const int halfWidth = area.width() / 2;
    const QRect leftHalf(0, 0, area.width() - halfWidth, area.height());
    const QRect rightHalf(halfWidth, 0, area.width() - halfWidth, area.height());
    switch (code) {
    case FullScreen:
        return {{1, QRect(QPoint(0, 0), area), false}};
    case DualScreen:
        return {{1, leftHalf, false}, {2, rightHalf, false}};
    case TripleScreen:
        // Window 3 takes the bottom right here, which is quarter 4, not the quarter of its own
        // number.
        return {{1, leftHalf, false}, {2, quarter(2, area), false}, {3, quarter(4, area), false}};
    case QuadScreen:
    case NewCustom: {
        QVector<LayoutWindow> windows;
        // Both codes place the windows alike; only NewCustom lets the user move them.
        for (int window = 1; window <= 4; ++window)
            windows.append({window, quarter(window, area), code == NewCustom});
        return windows;
    }
    // UserMode and ToggleWindow end here too, so their callers get no windows.
    default:
        return {};
    }
}

QString sourceNameFromId(int id, bool class8)
{
    // Must come before the table, which would name the same id "PC".
    if (id == DAPI::UI::EInputSource_PC && class8)
        return QLatin1String(kClass8PcName);
    for (const SourceName &entry : kSourceNames) {
        if (entry.id == id)
            return QLatin1String(entry.name);
    }
    return QStringLiteral("HDMI1");
}

int sourceIdFromName(const QString &name)
{
    // The table has no "HDMI4", so without this test the name would fall through to HDMI1.
    if (name == QLatin1String(kClass8PcName))
        return DAPI::UI::EInputSource_PC;
    for (const SourceName &entry : kSourceNames) {
        if (name == QLatin1String(entry.name))
            return entry.id;
    }
    return DAPI::UI::EInputSource_HDMI1;
}

bool class8Card(const CardHandle &card)
{
    // The card the dialog reads and writes, whatever other cards are in use beside it.
    VDL::SCItem::VDLSCItemManager *manager = VDL::SCItem::VDLSCItemManager::getInstance();
    // A missing manager, a null handle or a card the manager does not find all count as not class
    // 8.
    const VDL::SCItem::VDLAbstractSCItem *item = manager && !card.isNull() ? manager->getItemByInternalUuid(card.id()) : nullptr;
    return item && item->senderCardClass() == kClass8;
}

QString otherCardInUseText()
{
    return QCoreApplication::translate("HdmiChipTables", "The card in use is not the card this dialog shows: nothing was "
                                                         "written. Press Refresh to show the card in use.");
}

} // namespace HdmiChipTables
