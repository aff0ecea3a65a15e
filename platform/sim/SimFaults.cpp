/*
 * Decides for each simulated call whether it fails and with which result code. Queued failures of
 * an operation are used up first, in the order they were added; after that its standing failure,
 * if one is set, answers call after call until it is cleared. One mutex guards both maps, so
 * failures can be set on one thread while calls take them on another.
 */
#include "SimFaults.h"

#include "DAPITypes.h"

quint16 SimFaultHit::result() const
{
    switch (fault) {
    case SimFault::Timeout:
        return DAPI::ER_Timeout;
    case SimFault::Fail:
        return DAPI::ER_Failed;
    case SimFault::Result:
        return code;
    }
    return DAPI::ER_Failed;
}

void SimFaults::failNext(SimOp op, SimFault fault, int times)
{
    queue(op, SimFaultHit{fault, 0}, times);
}

void SimFaults::failNextWith(SimOp op, quint16 resultCode, int times)
{
    queue(op, SimFaultHit{SimFault::Result, resultCode}, times);
}

void SimFaults::failAlways(SimOp op, SimFault fault)
{
    QMutexLocker lock(&m_mutex);
    m_always[op] = SimFaultHit{fault, 0};
}

void SimFaults::clear(SimOp op)
{
    QMutexLocker lock(&m_mutex);
    m_next.erase(op);
    m_always.erase(op);
}

void SimFaults::clearAll()
{
    QMutexLocker lock(&m_mutex);
    m_next.clear();
    m_always.clear();
}

std::optional<SimFaultHit> SimFaults::take(SimOp op)
{
    QMutexLocker lock(&m_mutex);
    const auto next = m_next.find(op);
    // A used-up queue stays in the map as an empty deque, so front() needs the second check.
    if (next != m_next.end() && !next->second.empty()) {
        const SimFaultHit hit = next->second.front();
        next->second.pop_front();
        return hit;
    }
    const auto always = m_always.find(op);
    if (always != m_always.end())
        return always->second;
    return std::nullopt;
}

void SimFaults::queue(SimOp op, SimFaultHit hit, int times)
{
    QMutexLocker lock(&m_mutex);
    auto &list = m_next[op];
    for (int i = 0; i < times; ++i)
        list.push_back(hit);
}
