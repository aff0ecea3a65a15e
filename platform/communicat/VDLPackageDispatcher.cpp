/*
 * Keeps lists of guarded receiver pointers by command byte and command number, and posts a copy of
 * a package to each live receiver on the matching list. Registration, removal, counting and
 * dispatch share this table under one mutex.
 */
#include "VDLPackageDispatcher.h"

#include "VDLPackageEvent.h"

#include <QCoreApplication>
#include <QDebug>

VDLPackageDispatcher *VDLPackageDispatcher::instance()
{
    static VDLPackageDispatcher dispatcher;
    return &dispatcher;
}

bool VDLPackageDispatcher::registerPackage(const VDLEnginePackage &package, QObject *receiver)
{
    if (!receiver)
        return false;
    QMutexLocker lock(&m_mutex);
    QList<QPointer<QObject>> &receivers = m_receivers[package.commandByte()][package.commandNumber()];
    // Receivers destroyed since they registered read as null; they are dropped here so that the
    // list does not fill up with them.
    receivers.removeAll(QPointer<QObject>());
    if (receivers.contains(receiver)) {
        qDebug().noquote() << "VDLPackageDispatcher"
                           << QStringLiteral("registerPackage failed cmd name : %1   cmd number : %2 is existed")
                                  .arg(package.commandByte())
                                  .arg(package.commandNumber(), 0, 16);
        return false;
    }
    receivers.append(receiver);
    return true;
}

bool VDLPackageDispatcher::unregisterPackage(const VDLEnginePackage &package, QObject *receiver)
{
    QMutexLocker lock(&m_mutex);
    auto byte = m_receivers.find(package.commandByte());
    if (byte == m_receivers.end())
        return false;
    auto number = byte->find(package.commandNumber());
    if (number == byte->end())
        return false;
    return number->removeAll(receiver) > 0;
}

int VDLPackageDispatcher::dispatch(const VDLEnginePackage &package)
{
    QList<QPointer<QObject>> receivers;
    {
        QMutexLocker lock(&m_mutex);
        // Copying the list frees the lock before events are posted. value() adds no entry for an
        // unknown kind, which then simply yields 0.
        receivers = m_receivers.value(package.commandByte()).value(package.commandNumber());
    }
    int posted = 0;
    for (const QPointer<QObject> &receiver : qAsConst(receivers)) {
        if (receiver) {
            // The event queue takes ownership and deletes the event after delivery, so each
            // receiver needs its own.
            QCoreApplication::postEvent(receiver, new VDLPackageEvent(package));
            ++posted;
        }
    }
    return posted;
}

int VDLPackageDispatcher::receiverCount(const VDLEnginePackage &package) const
{
    QMutexLocker lock(&m_mutex);
    const auto &receivers = m_receivers.value(package.commandByte()).value(package.commandNumber());
    return int(std::count_if(receivers.cbegin(), receivers.cend(), [](const QPointer<QObject> &r) { return !r.isNull(); }));
}
