#pragma once

#include "ProxyTable.h"

#include <TransferPackageEntity.h>

// The receiving side of one program's upgrade: one chunk of the package per call. dataTransfer is
// the one operation that tells a failed call and an empty reply apart (ProxyTable's Own: its body is
// written in IUpgradeWorker.cpp).
#define FERROLINK_IUpgradeWorker_OPERATIONS(OP, S) \
    OP(S, EnumTransferPackageResult, dataTransfer, DataTransfer, Alive, Own, ((TransferPackageEntity, pkg)))

FERROLINK_DECLARE_SERVICE(IUpgradeWorker, FERROLINK_IUpgradeWorker_OPERATIONS)
