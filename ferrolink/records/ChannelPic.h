#pragma once

#include "Record.h"

// A preview picture of a channel, carried as text in the device's own format.
#define FERROLINK_ChannelPic_FIELDS(FIELD) \
    FIELD(int, width, Width, Plain)        \
    FIELD(int, height, Height, Plain)      \
    FIELD(std::string, data, Data, Plain)

FERROLINK_DECLARE_RECORD(ChannelPic, FERROLINK_ChannelPic_FIELDS)
