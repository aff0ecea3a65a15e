#pragma once

#include "zmq/ZbusProtocol.h"

#include <cstdint>

// Heartbeat schedule of a Majordomo worker, in milliseconds of a monotonic clock: our own
// heartbeats go out on schedule, and only the broker's heartbeats keep the broker alive.
struct WorkerLiveness
{
    std::int64_t lastHeartbeatSent = 0;
    std::int64_t lastBrokerHeartbeat = 0;

    void restart(std::int64_t nowMs)
    {
        lastHeartbeatSent = nowMs;
        lastBrokerHeartbeat = nowMs;
    }
    bool heartbeatDue(std::int64_t nowMs) const
    {
        return nowMs - lastHeartbeatSent >= Zbus::kHeartbeatInterval.count();
    }
    bool brokerExpired(std::int64_t nowMs) const
    {
        return nowMs - lastBrokerHeartbeat >= Zbus::kBrokerLiveness.count();
    }
};
