#pragma once

#include "VDLEnginePackage.h"
#include "communicat_export.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QPointer>

class QObject;

// Hands every reply package to the receivers registered for its kind (command byte and command
// number), as an event posted to each receiver: it arrives in the receiver's own thread, never
// inside the call that produced the reply.
class COMMUNICAT_EXPORT VDLPackageDispatcher
{
public:
    static VDLPackageDispatcher *instance();

    // package names the kind (a default-constructed typed package). False, with a log line, when
    // the receiver is already registered for that kind.
    bool registerPackage(const VDLEnginePackage &package, QObject *receiver);
    bool unregisterPackage(const VDLEnginePackage &package, QObject *receiver);
    // Posts the package to every receiver of its kind that still exists; returns how many.
    int dispatch(const VDLEnginePackage &package);
    int receiverCount(const VDLEnginePackage &package) const;

private:
    VDLPackageDispatcher() = default;

    mutable QMutex m_mutex;
    QMap<quint8, QMap<quint16, QList<QPointer<QObject>>>> m_receivers;
};
