/*
 * Ties a layout's names, times and flags to its list of windows. Reading into a used object
 * overwrites the single values but appends to windowInfoList: a layout with 2 windows read twice
 * into one object holds 4.
 */
#pragma once

#include "WindowInfoEntity.h"
#include "Record.h"

// A picture-in-picture layout with its windows.
#define FERROLINK_PipModeEntity_FIELDS(FIELD)                                   \
    FIELD(int, id, Id, Plain)                                                   \
    FIELD(std::string, name, Name, Plain)                                       \
    FIELD(std::string, alias, Alias, Plain)                                     \
    FIELD(std::vector<WindowInfoEntity>, windowInfoList, WindowInfoList, Plain) \
    FIELD(bool, deleteEnable, DeleteEnable, Plain)                              \
    FIELD(long long, createTime, CreateTime, Plain)                             \
    FIELD(long long, updateTime, UpdateTime, Plain)                             \
    FIELD(int, audioId, AudioId, Plain)

// getWindowInfoList returns a copy, so a changed list counts only once it is passed to
// setWindowInfoList.
FERROLINK_DECLARE_RECORD(PipModeEntity, FERROLINK_PipModeEntity_FIELDS)
