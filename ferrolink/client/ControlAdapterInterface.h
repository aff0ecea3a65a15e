#pragma once

#include "ferrolink_export.h"

// What the message source talks to: the control adapter, and the module observers behind it.
class FERROLINK_EXPORT ControlAdapterInterface
{
public:
    virtual ~ControlAdapterInterface() = default;
    virtual void init() = 0;
    virtual void unInit() = 0;
    virtual void registerModuleObserver(int key, void *observer) = 0;
    virtual void removeModuleObserver(int key, void *observer) = 0;
    virtual void notifyModule(void *message) = 0;
    // A publication (a MsgBody*) on the subscription node's thread.
    virtual void update(void *message) = 0;
    virtual void readyExit() = 0;
};
