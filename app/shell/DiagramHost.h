#pragma once

class QWidget;

// The connection diagram is one object for the whole process; the widgets that show it take it in
// turn. Its stacked layout travels between box layouts of the hosts: a layout that is some widget's
// top-level layout could never move again.
namespace DiagramHost {

// Moves the diagram into host: the diagram's stack joins the host's box layout (made when it has
// none), and the scene and frame follow. A host with another kind of layout, or a stack held
// directly by a widget, leaves the diagram where it is.
void placeDiagramIn(QWidget *host);

// Moves the diagram out of host, when it sits there, to keeper (the window that holds it, unseen,
// until a page takes it again): a host deleted with the diagram in it would take it along.
void releaseDiagramFrom(QWidget *host, QWidget *keeper);

// Whether the diagram sits in page, shown to the user with it. The diagram is the process's one: a
// change made on it while another page or window holds it is that page's, for its own card.
bool holdsDiagram(const QWidget *page);

} // namespace DiagramHost
