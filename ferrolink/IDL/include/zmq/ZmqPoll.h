#pragma once

#include <zmq.hpp>

#include <cerrno>
#include <chrono>
#include <cstddef>

namespace Zbus {

// Waits as zmq::poll does. A signal that interrupts the wait (a child process ending, say) is no
// failure: the wait ends early with nothing ready, and the caller's loop goes on. Other failures
// throw zmq::error_t.
inline void pollThroughSignals(zmq::pollitem_t *items, std::size_t count, std::chrono::milliseconds timeout)
{
    try {
        zmq::poll(items, count, timeout);
    } catch (const zmq::error_t &error) {
        if (error.num() != EINTR)
            throw;
        for (std::size_t i = 0; i < count; ++i)
            items[i].revents = 0;
    }
}

} // namespace Zbus
