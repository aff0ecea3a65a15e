#pragma once

#include <functional>

#include <QPair>
#include <QString>

class ConnectionDiagramScene;
class QButtonGroup;
class QComboBox;
class QWidget;

// What the pages that draw chains share of their panel: the port and adapter-port buttons that say
// which port byte the diagram draws on, and the product list that sets the cabinet size.
namespace ConnectionPanel {

// The sender-card class whose ports have adapter ports.
constexpr int kSubPortCardClass = 7;

using Operate = void (ConnectionDiagramScene::*)(int);

// The page's checkable buttons named pattern.arg(1), pattern.arg(2) ... up to count, with ids from 0,
// stopping at the first name not found. Exclusive, a child of the page.
QButtonGroup *makeGroup(QWidget *page, const QString &pattern, int count);
// Checks the button with id 0 and tells the diagram (operate: the port or the adapter port).
void checkFirst(QButtonGroup *group, ConnectionDiagramScene *scene, Operate operate);
// Shows the buttons below count and hides the rest, by id; a hidden checked one hands over to the
// first. With stillWanted, the event loop runs one turn before each button, so that the page stays
// painted and answers while a card's ports are laid out; the fitting stops, and fit returns false,
// as soon as stillWanted says that what ran in such a turn (the card gone, the page entered again)
// has made the count stale.
bool fit(QButtonGroup *group, int count, ConnectionDiagramScene *scene, Operate operate,
         const std::function<bool()> &stillWanted = {});
// A cabinet pressed in the diagram: its port byte's port and adapter port become the checked ones.
void follow(int portByte, QButtonGroup *ports, QButtonGroup *subPorts, ConnectionDiagramScene *scene);

// One item per product, by name, with its cabinet (width, height) as item data.
void fillProducts(QComboBox *combo);
// The current item's cabinet size; (0, 0) when it has none.
QPair<int, int> productSize(const QComboBox *combo);

} // namespace ConnectionPanel
