/*
 * Reserves one event type when the library loads and builds events that hold their own package.
 */
#include "VDLPackageEvent.h"

const QEvent::Type VDLPackageEvent::s_disPatcherPackage_eventType = QEvent::Type(QEvent::registerEventType());

VDLPackageEvent::VDLPackageEvent(const VDLEnginePackage &package)
    : QEvent(s_disPatcherPackage_eventType), m_package(package)
{
}

VDLPackageEvent::~VDLPackageEvent() = default;
