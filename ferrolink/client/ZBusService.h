#pragma once

#include "ferrolink_export.h"

#include <functional>
#include <string>

class IUpgradeManager;
class UpgradeVersionEntity;

// The PC's own bus services that the devices call back.
class FERROLINK_EXPORT ZBusServiceInterface
{
public:
    virtual ~ZBusServiceInterface() = default;
    virtual void registerWorker(IUpgradeManager *manager) = 0;
    virtual void queryUpgradeNum(IUpgradeManager *manager) = 0;
    virtual bool setRemoteIP(std::string ip) = 0;
};

// Serves "::IUpgradeManager::registerWorker" and "::IUpgradeManager::queryUpgradeNum" to the device
// as Majordomo workers of the transport. Each call starts one more worker with its manager; the
// workers belong to the transport and outlive this object, so the manager must stay alive as long as
// the transport may call it (on the worker's request thread, one request at a time).
class FERROLINK_EXPORT ZBusService : public ZBusServiceInterface
{
public:
    static constexpr const char *kRegisterWorker = "::IUpgradeManager::registerWorker";
    static constexpr const char *kQueryUpgradeNum = "::IUpgradeManager::queryUpgradeNum";

    void registerWorker(IUpgradeManager *manager) override;
    // The same with a handler of the registrations in place of a manager object; it must stay
    // callable for as long as the transport may call it.
    void registerWorker(std::function<void(UpgradeVersionEntity)> registration);
    void queryUpgradeNum(IUpgradeManager *manager) override;
    // Anything but a dotted IPv4 address (white space around it aside) is refused (false) and the old
    // one kept. The transport's own device address is not changed.
    bool setRemoteIP(std::string ip) override;

private:
    std::string m_ip;
};
