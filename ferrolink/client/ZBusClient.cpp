#include "ZBusClient.h"

#include "zmq/ServiceManager.h"

#include <array>
#include <iostream>
#include <string_view>
#include <utility>

namespace {

enum class Alive { All, None, Guarded };

// The one call path of every bus operation (see ZBusClient).
template<class Proxy, class Failure, class Call>
auto busCall(Alive check, const char *name, Failure &&failure, Call &&call)
{
    Endpoint *endpoint = ServiceManager::instance().Service();
    if (!endpoint)
        return failure();
    Proxy proxy(endpoint);
    if (check != Alive::None && !proxy.isAllAlive())
        return failure();
    if (check != Alive::Guarded)
        return call(proxy);
    try {
        return call(proxy);
    } catch (...) {
        // Told on standard output, and still no result: the call fails.
        std::cout << name << " ERROR" << std::endl;
        throw;
    }
}

} // namespace

#define FERROLINK_CLIENT_DEFINITION(Shape, Out, Result, name, Service, method, Check, Failure, Arguments) \
    Result ZBusClient::name FERROLINK_CLIENT_FACADE_PARAMETERS(Arguments)                                \
    {                                                                                                    \
        return busCall<Service##Proxy>(                                                                  \
            Alive::Check, #name, []() -> Result { return Failure; },                                           \
            [&](Service##Proxy &proxy) -> Result {                                                       \
                return static_cast<Result>(proxy.method(FERROLINK_CLIENT_NAMES(Arguments)));             \
            });                                                                                          \
    }

FERROLINK_CLIENT_OPERATIONS(FERROLINK_CLIENT_DEFINITION)

std::string ZBusClient::transferPrefix(const std::string &programName)
{
    // The distribute card has no upgrade worker of its own: the receiving card's takes its packages.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kPrefixes{{
        {"Hdmi", "FIRMWARE"},
        {"AndroidFirmware", "FIRMWARE"},
        {"FpgaSendCard", "FPGA_SEND_CARD"},
        {"FpgaReceiveCard", "FPGA_RECEIVE_CARD"},
        {"FpgaDistributeCard", "FPGA_RECEIVE_CARD"},
        {"App", "APP"},
        {"McuRceiveCard", "MCU_RECEIVE_CARD"},
    }};
    for (const auto &[program, prefix] : kPrefixes) {
        if (program == programName)
            return std::string(prefix);
    }
    return "AndroidFirmware";
}

EnumTransferPackageResult ZBusClient::dataTransfer(TransferPackageEntity package)
{
    ServiceManager &manager = ServiceManager::instance();
    manager.setCurServiceName(transferPrefix(package.getProgramName()));
    IUpgradeWorkerProxy proxy(manager.Service());
    return proxy.dataTransfer(std::move(package));
}

std::string ZBusClient::setCurServiceName(std::string &name)
{
    ServiceManager::instance().setCurServiceName(name);
    return name;
}
