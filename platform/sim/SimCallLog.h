#pragma once

#include "SimOps.h"
#include "simwall_export.h"

#include <QMutex>
#include <QUuid>
#include <QVariantList>
#include <QVector>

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
    QVector<SimCall> entries() const;
    QVector<SimCall> calls(SimOp op) const;
    int count(SimOp op) const;
    void clear();

private:
    mutable QMutex m_mutex;
    QVector<SimCall> m_calls;
};
