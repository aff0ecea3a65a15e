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

} // namespace DiagramHost
