#pragma once

#include "device/CardHandle.h"

#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVector>

// The fixed tables of the HDMI chip settings: display-area presets, what each chip type offers,
// the split-screen layouts and the names of the input sources.
namespace HdmiChipTables {

struct ResolutionPreset
{
    QString name;
    QRectF rect;   // (0, 0, width, height)
    QSize size;
};

// "1280 x 720" to "3840 x 2160", smallest first.
QVector<ResolutionPreset> resolutionPresets();

// What the dialog offers for a chip type (DAPI::UI::EHDMIChipType).
struct ChipProfile
{
    QSize dialogSize;
    bool splitScreen = false;   // split screen, zoom, audio and outputs
    int lastPreset = 2;         // index of the last preset offered
};
ChipProfile chipProfile(int chipType);
// The card's HDMI chip type; no chip (EHDMIChipType_None) for a card that is not connected.
int chipTypeOf(const CardHandle &card);

// The resolution the EDID dialog starts from: the display area read afresh from its card, each side
// held to 1..65535; invalid when the card does not answer (the library would otherwise give the
// area it read last, which may be another card's).
QSize edidStartResolution(const CardHandle &card);

// Layout codes of the split screen: the card's own (0, 3, 4, 6, 7) and the dialog's (8 a new
// custom layout, 9 adding or removing single windows of it).
enum LayoutCode { FullScreen = 0, DualScreen = 3, TripleScreen = 4, QuadScreen = 6, UserMode = 7, NewCustom = 8, ToggleWindow = 9 };

// One window of a layout: its number (1 to 4), its place in display-area pixels, and whether the
// user may move and resize it.
struct LayoutWindow
{
    int window = 0;
    QRect rect;
    bool movable = false;
};

// The windows of a built-in or new custom layout over the display area, in window order; none for
// other codes. Halves are integer halves, so an odd side gives two halves that overlap by a pixel.
QVector<LayoutWindow> layoutWindows(int code, const QSize &area);
// Window n's own quarter: 1 top left, 2 top right, 3 bottom left, 4 bottom right.
QRect quarter(int window, const QSize &area);

// Input source names by id (DAPI::UI::EInputSource); a class-8 card calls its PC input "HDMI4".
QString sourceNameFromId(int id, bool class8);
// Exact names; "PC" and "HDMI4" are both 1, and a name the table does not list gives HDMI1 (2).
int sourceIdFromName(const QString &name);

// The card is a sender card of class 8.
bool class8Card(const CardHandle &card);

// What the HDMI dialogs say when another card has become the card in use since they read the one
// they show.
QString otherCardInUseText();

} // namespace HdmiChipTables
