#pragma once

#include <QMap>
#include <QSize>
#include <QString>
#include <QVector>

class CardHandle;

// What the pages keep of the wall besides the cards themselves, which they reach through card
// handles. Its one implementation is DataDriver; pages reach it through
// ProjectClient::eventDriver(). The facts of the wall are kept per card: a page that works on a
// card of its own asks with that card's handle, the others get those of the card in use.
class EventDriver
{
public:
    // Port index to the indexes of its cabinets, in chain order.
    using PortCabinets = QMap<int, QVector<int>>;

    virtual ~EventDriver() = default;

    // Registers the driver for the device replies.
    virtual void init() = 0;

    // CorrectConfig/Support of the settings file (false when absent); the setter returns its value.
    virtual bool isCorrectConfigSupported() = 0;
    virtual bool setCorrectConfigSupported(bool supported) = 0;
    // The PCB category of the receiving cards of the card in use, read on first use and kept per
    // card; empty when no receiving card told it, and then read again next time.
    virtual QString getPCBCategory() = 0;
    // The same of that card; empty, without asking, for a card no longer connected.
    virtual QString getPCBCategory(const CardHandle &card) = 0;
    // An empty text makes the next getPCBCategory() read again.
    virtual void setPCBCategory(const QString &category) = 0;
    // True when the wiring of the card in use, read from it now, has exactly these ports, each with
    // the same cabinets (in any order). An empty map is false without asking the device.
    virtual bool isSameConnection(const PortCabinets &ports) = 0;
    // The same of that card's wiring.
    virtual bool isSameConnection(const CardHandle &card, const PortCabinets &ports) = 0;
    virtual bool matchesConnection(const PortCabinets &ports) = 0;
    // The board size in pixels of the card in use, read on first use from the first of its receiving
    // cards that answers and then kept per card; while none answers, the nominal size of the wiring
    // the pages read or drew for the card, asked again next time; 0 x 0 while the library holds no
    // wiring of that card.
    virtual QSize moduleSize() = 0;
    // The same of that card; only cached sizes for a card that is not the card in use.
    virtual QSize moduleSize(const CardHandle &card) = 0;
    // Sets the size of the card in use; 0 x 0 makes the next moduleSize() read again, for every card.
    virtual void setModuleSize(const QSize &size) = 0;
    // Sets the size of that card, whichever card is in use; 0 x 0 makes the next moduleSize() of
    // that card read again.
    virtual void setModuleSize(const CardHandle &card, const QSize &size) = 0;
};
