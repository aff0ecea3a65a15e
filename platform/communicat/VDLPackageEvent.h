#pragma once

#include "VDLEnginePackage.h"
#include "communicat_export.h"

#include <QEvent>

// The event that carries one reply package to a registered receiver.
class COMMUNICAT_EXPORT VDLPackageEvent : public QEvent
{
public:
    static const QEvent::Type s_disPatcherPackage_eventType;

    explicit VDLPackageEvent(const VDLEnginePackage &package);
    ~VDLPackageEvent() override;

    const VDLEnginePackage &package() const { return m_package; }

private:
    VDLEnginePackage m_package;
};
