#pragma once

#include "ProxyTable.h"

// The alias the user gave an input channel.
#define FERROLINK_IChannelAliasService_OPERATIONS(OP, S)                                   \
    OP(S, bool, setAlias, SetAlias, Alive, Frame, ((int, channelId))((std::string, name))) \
    OP(S, std::string, getAlias, GetAlias, Alive, Frame, ((int, channelId)))

FERROLINK_DECLARE_SERVICE(IChannelAliasService, FERROLINK_IChannelAliasService_OPERATIONS)
