#pragma once

#include <QtGlobal>

#include <memory>

class CommonServices;
class EventDriver;
class MsgHandler;
class QApplication;

// The program's service locator: creates and keeps the widget library's message handler, the
// device-operation driver and the common services. Start-up calls init() once, before the main
// window is built; pages reach the driver later through eventDriver().
class ProjectClient
{
public:
    static ProjectClient *instance();
    virtual ~ProjectClient();

    // 1 when all three services exist, 0xE000 otherwise; each is created whatever the others gave.
    quint16 init(QApplication &application);
    // What init leaves until the main window has painted: the port probe's log.
    void finishInit();

    std::shared_ptr<EventDriver> eventDriver() const { return m_eventDriver; }
    std::shared_ptr<CommonServices> commonServices() const { return m_commonServices; }
    MsgHandler *msgHandler() const { return m_msgHandler.get(); }

private:
    ProjectClient() = default;

    // Released in reverse order: message handler, common services, then the driver.
    std::shared_ptr<EventDriver> m_eventDriver;
    std::shared_ptr<CommonServices> m_commonServices;
    std::shared_ptr<MsgHandler> m_msgHandler;
};
