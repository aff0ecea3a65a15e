#pragma once

#include "ferrolink_export.h"

// Owner of subscriptions on the subscription node, told when the node has moved to a new address.
class FERROLINK_EXPORT IZmqNodeHolder
{
public:
    // Create the subscriptions (and publishers) again; runs on the thread that changed the address.
    virtual void resubscribe() = 0;
    virtual ~IZmqNodeHolder() = default;
    // Forget the node and everything made on it.
    virtual void releaseNode() {}
};
