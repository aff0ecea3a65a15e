#pragma once

class ConnectionDiagramScene;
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

// Pixels one port and one sub-port can drive: those of the sender card in use, which the wiring goes
// to (true), or the defaults when no card is in use (false).
bool portLoadCapacity(ConnectionDiagramScene *scene, int &portCapacity, int &subPortCapacity,
                      VDL::SCItem::VDLSCItemManager *itemManager);

// Rebuilds the connection's ports from the diagram's chains. Unless forced, a chain that covers more
// pixels than its port drives is put to the user; false when the user declines, or the diagram's
// chains changed while the question was open (the chains handled so far stay in the connection),
// or when there is no connection.
bool sceneToConnection(ConnectionDiagramScene *scene, VDLConnection *connection, bool forced,
                       VDL::SCItem::VDLSCItemManager *itemManager);

// Replaces the diagram's cabinets and chains with those of the connection, then tells the pages.
// False, with the diagram untouched, when there is no connection.
bool connectionToScene(ConnectionDiagramScene *scene, VDLConnection *connection);

// After a read into the device library's connection object `read`: asks whether the wiring
// `asked` may drop calibration data adjusted and not exported (true when nothing is dropped or
// the user agrees). On No, `read` follows the diagram again, which still shows what it showed.
bool confirmReadWiring(ConnectionDiagramScene *scene, VDLConnection *read, VDLConnection *asked);
