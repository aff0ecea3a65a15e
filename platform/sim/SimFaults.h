#pragma once

#include "SimOps.h"
#include "simwall_export.h"

#include <QMutex>

#include <deque>
#include <map>
#include <optional>

// How an injected failure shows: a card that does not answer in time, one that refuses, or a
// result code chosen by the test.
enum class SimFault { Timeout, Fail, Result };

struct SimFaultHit
{
    SimFault fault = SimFault::Fail;
    quint16 code = 0;

    // The result code the call returns for this failure.
    quint16 result() const;
};

// Failures waiting for the next calls of an operation. A time-out comes back at once: nothing in
// the simulated wall waits for one.
class SIMWALL_EXPORT SimFaults
{
public:
    void failNext(SimOp op, SimFault fault = SimFault::Fail, int times = 1);
    void failNextWith(SimOp op, quint16 resultCode, int times = 1);
    void failAlways(SimOp op, SimFault fault = SimFault::Fail);
    void clear(SimOp op);
    void clearAll();

    // The failure for this call of the operation, if any; a queued one is used up.
    std::optional<SimFaultHit> take(SimOp op);

private:
    void queue(SimOp op, SimFaultHit hit, int times);

    QMutex m_mutex;
    std::map<SimOp, std::deque<SimFaultHit>> m_next;
    std::map<SimOp, SimFaultHit> m_always;
};
