#pragma once

#include "ferrolink_export.h"
#include "zmq/ZbusTypes.h"

#include <chrono>
#include <memory>
#include <string>

namespace zmq {
class context_t;
}

// One synchronous Majordomo client request to a device service; a fresh REQ socket per call, so a
// late reply can never be taken for the answer to a later request.
class FERROLINK_EXPORT ZmqClient
{
public:
    ZmqClient(std::shared_ptr<zmq::context_t> context, std::string ip);
    virtual ~ZmqClient();

    // True when a well-formed reply for this very service arrived; `reply` then holds its body.
    // On false `reply` is left as it was. ZeroMQ failures other than the receive time-out throw.
    bool request(const std::string &serviceName, const ZbusBytes &request, ZbusBytes &reply);

    // A call is reported as slow only above the threshold, never at it.
    static bool isSlowCall(std::chrono::milliseconds elapsed);

private:
    std::shared_ptr<zmq::context_t> m_context;
    std::string m_ip;
};
