#pragma once

#include "SimModel.h"
#include "simbus_export.h"

#include <PortInfoEntity.h>

#include <vector>

// The monitor records of a bus card's ports, one truth for the device-control library's monitor read
// and the bus device's end-point service.
namespace SimBusMonitor {

// One port: its number, card count, the packet counters of the cards that answer, and each card in
// chain order (a card that does not answer is listed as not connected).
SIMBUS_EXPORT PortInfoEntity port(const SimPort &port);
// Every port that carries receiving cards, in port order.
SIMBUS_EXPORT std::vector<PortInfoEntity> ports(const SimSenderCard &card);

} // namespace SimBusMonitor
