#pragma once

#include "ProxyTable.h"

#include <ChannelEntity.h>
#include <ChannelPic.h>

// The device's input channels: the list, the channel a window shows, and a picture of a channel.
#define FERROLINK_IChannelService_OPERATIONS(OP, S)                                              \
    OP(S, std::vector<ChannelEntity>, getChannelList, GetChannelList, Alive, Frame, (void))      \
    OP(S, bool, changeChannel, ChangeChannel, Alive, Frame, ((int, channelId))((int, windowId))) \
    OP(S, int, getChannel, GetChannel, Alive, Frame, ((int, windowId)))                          \
    OP(S, ChannelPic, getChannelPic, GetChannelPic, Alive, Frame, ((int, channelId))((int, width))((int, height)))

FERROLINK_DECLARE_SERVICE(IChannelService, FERROLINK_IChannelService_OPERATIONS)
