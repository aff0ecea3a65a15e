#pragma once

#include "ferrolink_export.h"

// Handle of one subscription: the callback is called until the handle is destroyed.
class FERROLINK_EXPORT ZbusSubscription
{
public:
    virtual ~ZbusSubscription() = default;
};
