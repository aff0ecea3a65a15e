#pragma once

#include "SimOps.h"
#include "simwall_export.h"

#include <QMutex>
#include <QUuid>
#include <QVariantList>
#include <QVector>

#include <functional>

// One call that reached the simulated wall, with its arguments, the result it returned, when it
// ended (milliseconds on a monotonic clock that starts with the process, so that tests can measure
// the gaps between calls) and the sender card it addressed (null for a call of the library that
// addresses none).
struct SimCall
{
    SimOp op;
    QVariantList args;
    int result = 0;
    qint64 msecs = 0;
    QUuid card;
};

// The record of calls that tests read. Byte arrays longer than kMaxBytesKept are kept as their
// size only, and the oldest entries go once the log holds kCapacity, so a long session stays small.
// With the communication log switched on (VDLUIHelper::setEnableCommunicatLog) every call is also
// written to the Qt log under the category "vdl.communicat".
class SIMWALL_EXPORT SimCallLog
{
public:
    static constexpr int kCapacity = 20000;
    static constexpr int kMaxBytesKept = 256;

    void append(SimOp op, QVariantList args, int result, const QUuid &card = QUuid());
    // A call to the card in use begins, before that card is looked up. The observer is told on the
    // thread that makes the call and outside the log's lock, so that a test can act there as the
    // detection's thread would while a real call is on the wire (one observer; an empty function
    // removes it).
    void callStarts(SimOp op);
    void setCallStartObserver(std::function<void(SimOp)> observer);
    QVector<SimCall> entries() const;
    QVector<SimCall> calls(SimOp op) const;
    int count(SimOp op) const;
    void clear();

private:
    mutable QMutex m_mutex;
    QVector<SimCall> m_calls;
    std::function<void(SimOp)> m_callStartObserver;
};
