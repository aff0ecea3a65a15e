/*
 * Offers two services the device calls: one takes upgrade worker registrations, the other answers
 * with the number of upgrades. Both go through serve(), which puts a handler on the transport's
 * endpoint for that service name, addressed to the stored device IP. The handlers run later and
 * hold no reference to the ZBusService object, so setRemoteIP() has to come before the
 * registrations it is meant for.
 */
#include "ZBusService.h"

#include "zmq/Endpoint.h"
#include "zmq/ServiceManager.h"

#include <IUpgradeManager.h>
#include <UpgradeVersionEntity.h>

#include <goodform/msgpack.h>

#include <glog/logging.h>

#include <cstdint>
#include <iostream>
#include <optional>
#include <utility>

namespace {

// The request map, or nothing for a body that is not MessagePack.
std::optional<goodform::form> decodeRequest(const ZbusBytes &body, const char *service)
{
    // An empty body is no decode error: it gives an empty form, in which every lookup finds
    // nothing.
    try {
        return goodform::decode(body);
    } catch (const goodform::decode_error &error) {
        LOG(WARNING) << service << ": request that is not MessagePack ignored: " << error.what();
        return std::nullopt;
    }
}

void serve(const std::string &ip, const char *service, ZbusServiceHandler handler)
{
    Endpoint *endpoint = ServiceManager::instance().getServiceByName(service);
    endpoint->setAddress(ip);
    endpoint->registerService(service, std::move(handler));
}

} // namespace

bool ZBusService::setRemoteIP(std::string ip)
{
    std::optional<std::string> address = ServiceManager::deviceAddress(ip);
    if (!address) {
        LOG(ERROR) << "\"" << ip << "\" is not a device address (a dotted IPv4 address): refused, the upgrade "
                   << "services stay on \"" << m_ip << "\"";
        return false;
    }
    // Stores the address as deviceAddress() returned it, not the caller's text. Workers already
    // registered keep the address they were given.
    m_ip = std::move(*address);
    return true;
}

void ZBusService::registerWorker(IUpgradeManager *manager)
{
    registerWorker([manager](UpgradeVersionEntity version) { manager->registerWorker(std::move(version)); });
}

void ZBusService::registerWorker(std::function<void(UpgradeVersionEntity)> registration)
{
    serve(m_ip, kRegisterWorker, [registration](const std::string &, const ZbusBytes &request, ZbusBytes &) {
        std::cout << "registerWorker callback function!" << std::endl;
        const auto decoded = decodeRequest(request, kRegisterWorker);
        if (!decoded)
            return;
        // Read by hand: the device sends the type as a number, not as the name the record's own
        // reader expects. The type must be there; a text that is missing reads as empty.
        const goodform::sub_form info = (*decoded)["info"];
        // A number outside the int8 range, such as 300, or a type sent as text gives no value, and
        // so does a missing info map. An integral float such as 1.0 is accepted.
        const std::optional<std::int8_t> type = info["type"].int8();
        bool readable = type.has_value();
        const auto text = [&info, &readable](const char *key) {
            const goodform::sub_form value = info[key];
            const std::optional<std::string> found = value.string();
            // Once false, readable stays false. A missing key passes and reads as empty, whereas a
            // key holding the number 5 exists without being a string and spoils the whole
            // registration.
            readable = readable && (found || !value.exists());
            return found.value_or(std::string());
        };
        UpgradeVersionEntity version;
        // The 0 only fills in for a missing type; readable is already false then, so this record
        // never reaches the registration handler.
        version.setType(static_cast<EnumUpgradeType>(type.value_or(0)));
        version.setOtaKey(text("otaKey"));
        version.setVersionName(text("versionName"));
        version.setVersionCode(text("versionCode"));
        version.setPlatform(text("platform"));
        version.setProgramName(text("programName"));
        if (!readable) {
            LOG(WARNING) << kRegisterWorker << ": registration without its type as a number, or with a value that "
                         << "is no text, ignored";
            return;
        }
        registration(version);
    });
}

void ZBusService::queryUpgradeNum(IUpgradeManager *manager)
{
    serve(m_ip, kQueryUpgradeNum, [manager](const std::string &, const ZbusBytes &request, ZbusBytes &reply) {
        std::cout << "queryUpgradeNum callback function!" << std::endl;
        (void)decodeRequest(request, kQueryUpgradeNum);
        // The count does not depend on the request, so a reply is written even when the body could
        // not be decoded; decoding serves only to log the warning.
        goodform::write(reply, goodform::object{{"_return_", manager->queryUpgradeNum()}});
    });
}
