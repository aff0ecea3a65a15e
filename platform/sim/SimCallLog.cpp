/*
 * Keeps a bounded list of calls behind one mutex and hands out copies, so tests can read while
 * other threads append. append shortens large byte arrays, optionally logs the call, then stores
 * it; callStarts only tells the observer and records nothing.
 */
#include "SimCallLog.h"

#include "VDLUIHelper.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QStringList>

namespace {

Q_LOGGING_CATEGORY(lcCommunicat, "vdl.communicat")

QVariant compact(const QVariant &value)
{
    if (value.userType() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        // An array of 256 bytes is kept whole; one of 257 becomes "<257 bytes>".
        if (bytes.size() > SimCallLog::kMaxBytesKept)
            return QStringLiteral("<%1 bytes>").arg(bytes.size());
    }
    return value;
}

QString describe(const QVariant &value)
{
    if (value.userType() == QMetaType::QByteArray)
        return QString::fromLatin1(value.toByteArray().toHex(' '));
    return value.toString();
}

qint64 monotonicMsecs()
{
    // The static is started once, by the first call, and all later times count from there.
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

} // namespace

void SimCallLog::append(SimOp op, QVariantList args, int result, const QUuid &card)
{
    for (QVariant &arg : args)
        arg = compact(arg);
    if (VDLUIHelper::isCommunicatLogEnabled()) {
        QStringList texts;
        for (const QVariant &arg : qAsConst(args))
            texts << describe(arg);
        qCDebug(lcCommunicat).noquote()
            << QStringLiteral("%1(%2) -> %3").arg(simOpName(op), texts.join(QLatin1String(", "))).arg(result);
    }
    // Taken before the lock, so waiting for it does not count into the call's time.
    const qint64 msecs = monotonicMsecs();
    QMutexLocker lock(&m_mutex);
    // At 20000 entries the oldest 2000 go, leaving room for 2000 more calls before the next shift.
    if (m_calls.size() >= kCapacity)
        m_calls.remove(0, kCapacity / 10); // in steps, so a full log does not shift on every call
    m_calls.append(SimCall{op, std::move(args), result, msecs, card});
}

void SimCallLog::callStarts(SimOp op)
{
    std::function<void(SimOp)> observer;
    {
        QMutexLocker lock(&m_mutex);
        // Copied under the lock and called after it is released, so the observer may use this log
        // without a deadlock.
        observer = m_callStartObserver;
    }
    if (observer)
        observer(op);
}

void SimCallLog::setCallStartObserver(std::function<void(SimOp)> observer)
{
    QMutexLocker lock(&m_mutex);
    m_callStartObserver = std::move(observer);
}

QVector<SimCall> SimCallLog::entries() const
{
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

QVector<SimCall> SimCallLog::calls(SimOp op) const
{
    QMutexLocker lock(&m_mutex);
    QVector<SimCall> found;
    for (const SimCall &call : m_calls) {
        if (call.op == op)
            found.append(call);
    }
    return found;
}

int SimCallLog::count(SimOp op) const
{
    QMutexLocker lock(&m_mutex);
    return int(std::count_if(m_calls.cbegin(), m_calls.cend(), [op](const SimCall &call) { return call.op == op; }));
}

void SimCallLog::clear()
{
    QMutexLocker lock(&m_mutex);
    m_calls.clear();
}
