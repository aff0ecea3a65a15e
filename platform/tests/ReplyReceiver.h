/*
 * Registers with the package dispatcher for its whole lifetime and collects the bytes of the
 * package events it receives, so a test can count and parse replies after running the event loop.
 */
#pragma once

#include "VDLPackageDispatcher.h"
#include "VDLPackageEvent.h"

#include <QByteArray>
#include <QList>
#include <QObject>

// Receives the reply packages of one kind, as the device-operation driver does.
class ReplyReceiver : public QObject
{
public:
    explicit ReplyReceiver(const VDLEnginePackage &kind) : m_kind(kind)
    {
        VDLPackageDispatcher::instance()->registerPackage(m_kind, this);
    }
    ~ReplyReceiver() override { VDLPackageDispatcher::instance()->unregisterPackage(m_kind, this); }

    bool event(QEvent *event) override
    {
        // Other event types keep their normal QObject handling.
        if (event->type() != VDLPackageEvent::s_disPatcherPackage_eventType)
            return QObject::event(event);
        replies.append(static_cast<VDLPackageEvent *>(event)->package().data());
        return true;
    }

    QList<QByteArray> replies;

private:
    VDLEnginePackage m_kind;
};

