#pragma once

#include "VDLSPort.h"
#include "device/WiringLimits.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QUuid>

#include <functional>
#include <limits>

class ConnectionDiagramScene;
class ModuleItem;
class VDLConnection;

namespace VDL {
namespace SCItem {
class VDLSCItemManager;
}
} // namespace VDL

// The only bridge between the connection diagram, which the user edits, and the device library's
// connection object, which is sent to a card or saved. Backup types share one numbering on both
// sides: 0 none, 1 port backup inside one sender card, 2 backup between two sender cards with this
// card as the backup card, 3 the same with this card as the master card.

// Pixels one port and one sub-port can drive: those of the sender card the wiring goes to, `card`
// (the card in use when null), true; or the defaults when there is no such card (false).
bool portLoadCapacity(ConnectionDiagramScene *scene, int &portCapacity, int &subPortCapacity,
                      VDL::SCItem::VDLSCItemManager *itemManager, const QUuid &card = QUuid());

// Rebuilds the connection's ports from the diagram's chains. Unless forced, a chain that covers more
// pixels than its port drives is put to the user; false when the user declines, or the diagram's
// chains changed while the question was open (the chains handled so far stay in the connection),
// or when there is no connection. `card`: the card the wiring goes to, whose ports are measured
// (the card in use when null).
bool sceneToConnection(ConnectionDiagramScene *scene, VDLConnection *connection, bool forced,
                       VDL::SCItem::VDLSCItemManager *itemManager, const QUuid &card = QUuid());

// One chain of the diagram as the connection object takes it: its cabinets, their rectangles, and
// the cabinets as a port's list in chain order, with indexes up (0 first) and, once needed, down.
struct DiagramChain
{
    QList<ModuleItem *> cabinets;
    QRectF rect;                 // union of the cabinets' rectangles
    QSize firstSize{0, 0};       // the first cabinet with a width and a height, else the last one
    VDLSPort upward;
    VDLSPort downward;
    bool downwardMade = false;
};

// The diagram's chains as converted last, for a page that fills a connection object after every
// change of the diagram: a change converts again only the chains it touched, and the object is
// filled as sceneToConnection fills it (forced). A big wall changes by one chain at a time.
class DiagramWiring
{
public:
    bool fill(ConnectionDiagramScene *scene, VDLConnection *connection, VDL::SCItem::VDLSCItemManager *itemManager);

private:
    QPointer<ConnectionDiagramScene> m_scene;
    // The diagram's change step the chains were read at.
    quint64 m_step = 0;
    QMap<ushort, DiagramChain> m_chains;
};

// Replaces the diagram's cabinets and chains with those of the connection, then tells the pages.
// False, with the diagram untouched, when there is no connection.
bool connectionToScene(ConnectionDiagramScene *scene, VDLConnection *connection);

// After a read into the device library's connection object `read`: asks whether the wiring
// `asked` may drop calibration data adjusted and not exported, then `show` shows what was read
// (true when it did); the data go only once it did. True when it was shown. On No (`declined`),
// `read` follows the diagram again, which still shows what it showed, while `stillRead` says it is
// still the object of the card read (the question lets another card come into use and its wiring
// be read into the library's object, which is then that card's).
bool confirmReadWiring(ConnectionDiagramScene *scene, VDLConnection *read, VDLConnection *asked,
                       const std::function<bool()> &show, bool &declined, const std::function<bool()> &stillRead);
