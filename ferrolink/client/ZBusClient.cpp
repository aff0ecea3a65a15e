#include "ZBusClient.h"

#include "zmq/Endpoint.h"
#include "zmq/ServiceManager.h"

#include <array>
#include <iostream>
#include <string_view>
#include <utility>

namespace {

enum class Alive { All, None, Guarded };

// The endpoint of one operation, which notes whether a request of it went unanswered: an alive check
// that got no answer says nothing about the service, unlike one the device answered otherwise.
class AnswerWatch final : public Endpoint
{
public:
    explicit AnswerWatch(Endpoint &endpoint)
        : m_endpoint(endpoint)
    {
    }
    bool call(const std::string &method, const ZbusBytes &request, ZbusBytes &reply) override
    {
        const bool answered = m_endpoint.call(method, request, reply);
        m_unanswered = m_unanswered || !answered;
        return answered;
    }
    void setAddress(const std::string &ip) override { m_endpoint.setAddress(ip); }
    bool registerService(const std::string &serviceName, ZbusServiceHandler handler) override
    {
        return m_endpoint.registerService(serviceName, std::move(handler));
    }
    bool unanswered() const { return m_unanswered; }

private:
    Endpoint &m_endpoint;
    bool m_unanswered = false;
};

// The one call path of every bus operation (see ZBusClient).
template<class Proxy, class Failure, class Call>
auto busCall(Alive check, const char *name, Failure &&failure, Call &&call)
{
    Endpoint *endpoint = ServiceManager::instance().Service();
    if (!endpoint)
        return failure();
    AnswerWatch watch(*endpoint);
    Proxy proxy(&watch);
    if (check != Alive::None && !proxy.isAllAlive()) {
        // Not answered: the call failed; answered otherwise: the device lacks the service.
        if (watch.unanswered())
            throw ferrolink::proxy::NoResult(std::string("mmi.service, asked for ") + name);
        return failure();
    }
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
