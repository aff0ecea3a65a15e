#pragma once

#include "ProxyTable.h"

#include <BackUpInfoEntity.h>
#include <FullConnectionInfoEntity.h>

// The device's connection description and its backup settings. A reply under 12 bytes to either read
// carries no description: the default record comes back without decoding it.
#define FERROLINK_IConnectionService_OPERATIONS(OP, S)                                                          \
    OP(S, bool, updateConnectionInfo, UpdateConnectionInfo, Alive, Frame, ((FullConnectionInfoEntity, detail))) \
    OP(S, FullConnectionInfoEntity, getConnectionInfo, GetConnectionInfo, Alive, LongReply, (void))             \
    OP(S, bool, updateBackUpInfo, UpdateBackUpInfo, Alive, Frame, ((BackUpInfoEntity, backUpInfo)))             \
    OP(S, BackUpInfoEntity, getupdateBackUpInfo, GetupdateBackUpInfo, Alive, LongReply, (void))

FERROLINK_DECLARE_SERVICE(IConnectionService, FERROLINK_IConnectionService_OPERATIONS)
