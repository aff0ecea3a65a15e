#pragma once

// The program's interface of device operations. Its one implementation is DataDriver; pages reach
// it through ProjectClient::eventDriver().
class EventDriver
{
public:
    virtual ~EventDriver() = default;

    // Registers the driver for the device replies.
    virtual void init() = 0;
};
