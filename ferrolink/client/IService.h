#pragma once

#include "ferrolink_export.h"

#include <functional>
#include <map>
#include <string>

// Base of the programs' module observers. The control adapter calls update() with each publication
// (a MsgBody*, valid only during the call) on the subscription node's thread while it holds its lock:
// return quickly and do not call the adapter from there. The maps and the callback are the derived
// class's own; the library neither fills nor reads them.
class FERROLINK_EXPORT IService
{
public:
    using Callable = std::function<void(void *)>;

    IService() = default;
    IService(const IService &) = default;
    IService &operator=(const IService &) = default;
    virtual ~IService() = default;

    virtual void update(void *variantData) = 0;
    virtual int serviceType() = 0;
    virtual void reset() = 0;
    virtual bool hasCallback(unsigned int key) = 0;
    virtual bool hasKey(std::string key) = 0;

    void setCallBack(void *callback) { m_callback = callback; }

protected:
    std::map<unsigned int, Callable> m_callables;
    std::map<std::string, int> m_numbers;
    void *m_callback = nullptr;
};
