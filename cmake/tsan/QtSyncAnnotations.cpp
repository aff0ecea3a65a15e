// Preloaded into every test program of the ThreadSanitizer build. Qt is not built with the sanitizer:
// a QMutex hands its lock over through a futex, a QWaitCondition lets its mutex go and takes it back
// inside Qt, a future is finished inside Qt, and the sanitizer sees none of it. Our code calls these functions
// through the dynamic linker, so the definitions here come first: each calls Qt's own and tells the
// sanitizer the order it made. Qt's calls of its own functions stay unseen (tsan.supp covers those).
//
// Built without the sanitizer and without Qt on its link line: programs that run without the
// sanitizer (python, the shell) load it too, and then find no sanitizer functions and no callers.

#include <QDeadlineTimer>
#include <QFutureInterfaceBase>
#include <QMutex>
#include <QWaitCondition>

#include <dlfcn.h>

extern "C" {
void __tsan_acquire(void *addr) __attribute__((weak));
void __tsan_release(void *addr) __attribute__((weak));
}

namespace {

void acquire(const void *addr)
{
    if (__tsan_acquire)
        __tsan_acquire(const_cast<void *>(addr));
}

void release(const void *addr)
{
    if (__tsan_release)
        __tsan_release(const_cast<void *>(addr));
}

// Qt's definition of the function this library replaces, by its mangled name.
template <typename Function>
Function next(const char *name)
{
    void *found = dlsym(RTLD_NEXT, name);
    if (!found)
        __builtin_trap();
    return reinterpret_cast<Function>(found);
}

} // namespace

#define QT_NEXT(type, name)                                                                                            \
    static const auto real = next<type>(name)

// QMutex: the lock taken after the last holder's release --------------------------------------------

void QMutex::lock() QT_MUTEX_LOCK_NOEXCEPT
{
    QT_NEXT(void (*)(QMutex *), "_ZN6QMutex4lockEv");
    real(this);
    acquire(this);
}

bool QMutex::tryLock(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    QT_NEXT(bool (*)(QMutex *, int), "_ZN6QMutex7tryLockEi");
    const bool locked = real(this, timeout);
    if (locked)
        acquire(this);
    return locked;
}

void QMutex::unlock() noexcept
{
    QT_NEXT(void (*)(QMutex *), "_ZN6QMutex6unlockEv");
    release(this);
    real(this);
}

// QBasicMutex::lock() and unlock() are inline: their contended paths reach these.
void QBasicMutex::lockInternal() QT_MUTEX_LOCK_NOEXCEPT
{
    QT_NEXT(void (*)(QBasicMutex *), "_ZN11QBasicMutex12lockInternalEv");
    real(this);
    acquire(this);
}

bool QBasicMutex::lockInternal(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    QT_NEXT(bool (*)(QBasicMutex *, int), "_ZN11QBasicMutex12lockInternalEi");
    const bool locked = real(this, timeout);
    if (locked)
        acquire(this);
    return locked;
}

void QBasicMutex::unlockInternal() noexcept
{
    QT_NEXT(void (*)(QBasicMutex *), "_ZN11QBasicMutex14unlockInternalEv");
    release(this);
    real(this);
}

// QWaitCondition: the mutex is let go and taken back inside Qt; a wake orders before the woken wait.

bool QWaitCondition::wait(QMutex *mutex, QDeadlineTimer deadline)
{
    QT_NEXT(bool (*)(QWaitCondition *, QMutex *, QDeadlineTimer), "_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer");
    release(mutex);
    const bool woken = real(this, mutex, deadline);
    acquire(mutex);
    acquire(this);
    return woken;
}

bool QWaitCondition::wait(QMutex *mutex, unsigned long time)
{
    QT_NEXT(bool (*)(QWaitCondition *, QMutex *, unsigned long), "_ZN14QWaitCondition4waitEP6QMutexm");
    release(mutex);
    const bool woken = real(this, mutex, time);
    acquire(mutex);
    acquire(this);
    return woken;
}

void QWaitCondition::wakeOne()
{
    QT_NEXT(void (*)(QWaitCondition *), "_ZN14QWaitCondition7wakeOneEv");
    release(this);
    real(this);
}

void QWaitCondition::wakeAll()
{
    QT_NEXT(void (*)(QWaitCondition *), "_ZN14QWaitCondition7wakeAllEv");
    release(this);
    real(this);
}

// Futures: the task's results and side effects before its report, for whoever waits for it. The
// shared state's mutex stands for the state (copies of a future share it).

void QFutureInterfaceBase::reportFinished()
{
    QT_NEXT(void (*)(QFutureInterfaceBase *), "_ZN20QFutureInterfaceBase14reportFinishedEv");
    release(mutex());
    real(this);
}

void QFutureInterfaceBase::waitForFinished()
{
    QT_NEXT(void (*)(QFutureInterfaceBase *), "_ZN20QFutureInterfaceBase15waitForFinishedEv");
    real(this);
    acquire(mutex());
}

void QFutureInterfaceBase::waitForResult(int resultIndex)
{
    QT_NEXT(void (*)(QFutureInterfaceBase *, int), "_ZN20QFutureInterfaceBase13waitForResultEi");
    real(this, resultIndex);
    acquire(mutex());
}

bool QFutureInterfaceBase::isFinished() const
{
    QT_NEXT(bool (*)(const QFutureInterfaceBase *), "_ZNK20QFutureInterfaceBase10isFinishedEv");
    const bool finished = real(this);
    if (finished)
        acquire(mutex());
    return finished;
}
