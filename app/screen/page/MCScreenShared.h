#pragma once

#include "MCScreen.h"

#include "device/CardHandle.h"

#include <ConnectionControl/ConnectionDiagramScene.h>
#include <VDLConnection.h>

#include <QList>
#include <QRectF>
#include <QVector>

namespace VDL::SCItem {
class VDLSCItemManager;
}

// What the files of the screen page share: the wait for a card's answer, the library's card items,
// and what a single-box "Setting" of the passive display replaced.
namespace ScreenPage {

constexpr int kTimeoutMs = 2000;

VDL::SCItem::VDLSCItemManager *itemManager();

} // namespace ScreenPage

// What a single-box "Setting" replaced on the diagram: its cabinets while they show the single
// box, with their own rectangles.
struct MCScreen::SubstitutedDiagram
{
    QList<ModuleItem *> items;
    QVector<QRectF> rects;
    QRectF box;
};

// A card a single-box "Setting" went to, that card's own wiring and the single box it was sent.
struct MCScreen::SubstitutedWiring
{
    CardHandle card;
    VDLConnection wiring;
    VDLConnection single;
    // The user was told that the card went with the single box.
    bool goneTold = false;
};
