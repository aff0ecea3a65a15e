#pragma once

#include "ProxyTable.h"

#include <PortInfoEntity.h>

// The device's output ports with their counters and receiving cards.
#define FERROLINK_IEndPointService_OPERATIONS(OP, S)                                                             \
    OP(S, std::vector<PortInfoEntity>, getAllPortInfoEntityList, GetAllPortInfoEntityList, Alive, Frame, (void)) \
    OP(S, PortInfoEntity, getPortInfoEntity, GetPortInfoEntity, Alive, Frame, ((int, lanIndex)))

FERROLINK_DECLARE_SERVICE(IEndPointService, FERROLINK_IEndPointService_OPERATIONS)
