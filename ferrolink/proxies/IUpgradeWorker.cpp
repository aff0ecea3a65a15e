#include "IUpgradeWorker.h"

#include <iostream>

FERROLINK_DEFINE_SERVICE(IUpgradeWorker, FERROLINK_IUpgradeWorker_OPERATIONS)

// The sender of a package stops at the first chunk that is not SUCCESS, so a lost call and an empty
// answer get results of their own, and a line on standard output for whoever watches the transfer.
EnumTransferPackageResult IUpgradeWorkerProxy::dataTransfer(TransferPackageEntity pkg)
{
    ZbusBytes reply;
    if (!invoke(FERROLINK_PROXY_WIRE(IUpgradeWorker, dataTransfer),
                ProxyEncoders::encodeArguments(FERROLINK_PROXY_ARGUMENTS(((TransferPackageEntity, pkg)))), reply)) {
        std::cout << "channel->transactIUpgradeWorker::dataTransfer Error" << std::endl;
        return EnumTransferPackageResult::TRANSACT_ERROR;
    }
    if (reply.empty()) {
        std::cout << "_response.empty()" << std::endl;
        return EnumTransferPackageResult::EMPTY_RESPONSE;
    }
    // No text under "_return_" reads as the empty text, which is EMPTY_RESPONSE.
    return readReply<EnumTransferPackageResult>(reply);
}
