#pragma once

#include "BackUpInfoEntity.h"
#include "ConnectionInfoEntity.h"
#include "Record.h"

// The whole connection description the device's connection service stores.
#define FERROLINK_FullConnectionInfoEntity_FIELDS(FIELD)                      \
    FIELD(std::vector<ConnectionInfoEntity>, detailInfos, DetailInfos, Plain) \
    FIELD(BackUpInfoEntity, backUpInfo, BackUpInfo, Plain)

FERROLINK_DECLARE_RECORD(FullConnectionInfoEntity, FERROLINK_FullConnectionInfoEntity_FIELDS)
