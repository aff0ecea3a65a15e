#pragma once

#include "ClientTable.h"

#include <IUpgradeWorker.h>

#include <string>

#define FERROLINK_CLIENT_VIRTUAL(Shape, Out, Result, name, Service, method, Check, Failure, Arguments)  \
    virtual Result name FERROLINK_CLIENT_FACADE_PARAMETERS(Arguments) = 0;
#define FERROLINK_CLIENT_OVERRIDE(Shape, Out, Result, name, Service, method, Check, Failure, Arguments) \
    Result name FERROLINK_CLIENT_FACADE_PARAMETERS(Arguments) override;

// The synchronous client of the device's bus services: one bus operation per call, through the
// endpoint of the transport's current service-name prefix.
class FERROLINK_EXPORT ZBusClientInterface
{
public:
    virtual ~ZBusClientInterface() = default;
    FERROLINK_CLIENT_OPERATIONS_BEFORE_TRANSFER(FERROLINK_CLIENT_VIRTUAL)
    virtual EnumTransferPackageResult dataTransfer(TransferPackageEntity package) = 0;
    FERROLINK_CLIENT_OPERATIONS_AFTER_TRANSFER(FERROLINK_CLIENT_VIRTUAL)
    virtual std::string setCurServiceName(std::string &name) = 0;
};

// Each operation builds its service's proxy over the current endpoint for this call only, asks the
// service's alive checks (when its row says so) and calls the one proxy method; without an endpoint or
// with a check answering false it returns its row's failure result and sends nothing more. An alive
// check that goes unanswered raises ferrolink::proxy::NoResult, and a reply without a usable result
// raises what the proxy raised (NoResult, or an enumeration decoder's error). It keeps no state: the prefix, the endpoints and the device address belong to the
// transport.
class FERROLINK_EXPORT ZBusClient : public ZBusClientInterface
{
public:
    ZBusClient() = default;
    FERROLINK_CLIENT_OPERATIONS_BEFORE_TRANSFER(FERROLINK_CLIENT_OVERRIDE)
    // One chunk of an upgrade package to the upgrade worker of the package's program: the prefix of
    // that program is set first (and stays set for every later call).
    EnumTransferPackageResult dataTransfer(TransferPackageEntity package) override;
    FERROLINK_CLIENT_OPERATIONS_AFTER_TRANSFER(FERROLINK_CLIENT_OVERRIDE)
    // Makes name the service-name prefix of every later request (empty: none); no bus request.
    std::string setCurServiceName(std::string &name) override;

    // The prefix a package of this program is sent under.
    static std::string transferPrefix(const std::string &programName);
};
