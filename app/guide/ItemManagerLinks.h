#pragma once

#include "device/ItemManagerRelay.h"

#include <QList>
#include <QMetaObject>
#include <QObject>

// A guide page's links to the item manager's signals, through the relay: every link the page makes
// and drops goes through here, and none outlives the page.
class ItemManagerLinks
{
public:
    ItemManagerLinks() = default;
    ItemManagerLinks(const ItemManagerLinks &) = delete;
    ItemManagerLinks &operator=(const ItemManagerLinks &) = delete;
    ~ItemManagerLinks() { clear(); }

    template <typename Signal, typename Receiver, typename Slot>
    void link(Signal signal, const Receiver *receiver, Slot slot, Qt::ConnectionType type = Qt::AutoConnection)
    {
        if (ItemManagerRelay *relay = ItemManagerRelay::instance())
            m_links.append(QObject::connect(relay, signal, receiver, slot, type));
    }
    // Drops every link made.
    void clear();

private:
    QList<QMetaObject::Connection> m_links;
};
