/*
 * Describes one layout window as a flat record, with geometry, edit permissions and timestamps
 * side by side in a single field list.
 */
#pragma once

#include "Record.h"

// One window of a picture-in-picture layout: place and size in float, stacking order and channel
// as integers.
#define FERROLINK_WindowInfoEntity_FIELDS(FIELD)             \
    FIELD(int, id, Id, Plain)                                \
    FIELD(float, x, X, Plain)                                \
    FIELD(float, y, Y, Plain)                                \
    FIELD(float, width, Width, Plain)                        \
    FIELD(float, height, Height, Plain)                      \
    FIELD(int, z, Z, Plain)                                  \
    FIELD(bool, touchEnable, TouchEnable, Plain)             \
    FIELD(int, channelId, ChannelId, Plain)                  \
    FIELD(bool, editSizeEnable, EditSizeEnable, Plain)       \
    FIELD(bool, editChannelEnable, EditChannelEnable, Plain) \
    FIELD(long long, createTime, CreateTime, Plain)          \
    FIELD(long long, updateTime, UpdateTime, Plain)

// Takes the same list as the definition in the source file, so a field added, removed or retyped
// there reaches both expansions together.
FERROLINK_DECLARE_RECORD(WindowInfoEntity, FERROLINK_WindowInfoEntity_FIELDS)
