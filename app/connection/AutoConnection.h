#pragma once

#include "DAPITypes.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QSize>

#include <memory>

class CardHandle;
class ConnectionWiring;
class QWidget;
class VDLConnection;

// The grid a wall's receiving cards describe: each card reports its cabinet size and whether the
// chain of its port runs downward (1) or upward (0) at it; a change of direction starts a new
// column of cabinets.
struct AutoWiringLayout
{
    QSize cell;                       // largest cabinet width and height
    QMap<int, QList<int>> directions; // per port with cards: first direction, then every card's
    QMap<int, QPoint> shapes;         // per port: x cards per column, y columns
    int columns = 1;
    int cards = 0;
    int rows = 0;
    int portCount = 0;                // ports 0 up to the highest port reported
};

AutoWiringLayout autoWiringLayout(const QMap<int, QList<VDL::RC::tagRCStatusInfo>> &status);

// Places every card's cabinet so that each port's chain snakes through its columns, the ports side
// by side from the left.
std::unique_ptr<VDLConnection> autoWiringConnection(const AutoWiringLayout &layout);

// A wiring addressing twenty cards on every port, written first so that every card answers the
// status read with its own place in the chain.
std::unique_ptr<VDLConnection> provisionalWiring(int portCount);

// The connection page's "Light" button: builds the wiring from what the receiving cards report,
// shows it in the diagram and sends it like the "Send" button does.
class AutoConnection : public QObject
{
    Q_OBJECT
public:
    AutoConnection(QWidget *page, ConnectionWiring *wiring, QObject *parent = nullptr);
    ~AutoConnection() override;

    void on_btnLight_clicked() { autoConnection(); }
    void autoConnection();

    // The two wirings of the last run: the provisional one and the one built from the cards.
    std::unique_ptr<VDLConnection> m_provisionalConnection;
    std::unique_ptr<VDLConnection> m_autoConnection;

private:
    // The run itself: the wiring it left on the card in use, or null when it gave up.
    VDLConnection *run();
    // After a run that builds nothing: writes back the wiring the card held (when given) and shows
    // again what the diagram showed; false when the card refused the wiring.
    bool restoreWiring(const CardHandle &card, const VDLConnection *onCard, const VDLConnection *shown);

    QWidget *m_page;
    ConnectionWiring *m_wiring;
};
