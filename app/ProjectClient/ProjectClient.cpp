#include "ProjectClient.h"

#include "CommonServices.h"
#include "DataDriver.h"

#include <MsgHandler.h>
#include <ResultCode.h>
#include <VDLPackageDispatcher.h>

#include <QApplication>
#include <QDebug>

ProjectClient *ProjectClient::instance()
{
    // The driver leaves the package dispatcher when the client goes at exit: the dispatcher is made
    // first so that it is destroyed after.
    VDLPackageDispatcher::instance();
    static ProjectClient client;
    return &client;
}

ProjectClient::~ProjectClient() = default;

quint16 ProjectClient::init(QApplication &application)
{
    m_msgHandler = std::make_shared<MsgHandler>();
    if (!m_msgHandler)
        qInfo() << "MsgHandler make is fail";
    m_eventDriver = DataDriver::create();
    if (!m_eventDriver)
        qInfo() << "DataDriver create is fail";
    m_commonServices = CommonServices::create(application);
    if (!m_commonServices)
        qInfo() << "CommonServices Createis fail";
    return m_msgHandler && m_eventDriver && m_commonServices ? ResultCode::kSuccess : ResultCode::kFailed;
}

void ProjectClient::finishInit()
{
    if (m_commonServices)
        m_commonServices->finishPortProbe();
}
