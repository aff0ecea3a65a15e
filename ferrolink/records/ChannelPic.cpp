/*
 * Generates the bodies of the members ChannelPic and its codec declare, from the same field table.
 */
#include "ChannelPic.h"

FERROLINK_DEFINE_RECORD(ChannelPic, FERROLINK_ChannelPic_FIELDS)
