/*
 * Sets up in advance everything a dying process needs to leave a dump, then turns a fatal signal
 * into two files. install() fills static buffers with the folder, revision, marker path and UTC
 * offset before it registers onFatalSignal, which works from those buffers alone. The handler
 * writes the dump, then a marker holding the dump's path, and lets the default action end the
 * process. On a later run takePendingReport() reads and deletes that marker.
 */
#include "CrashHandler.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <cstring>
#include <ctime>

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace CrashHandler {

namespace {

// s_previous is parallel to this list: install() and uninstall() use the same index for both.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kPathMax = 4096;

// Everything the handler needs is prepared at installation: it may not allocate, lock or call
// into the C library's time-zone code.
char s_folder[kPathMax];       // with the trailing '/'
char s_revision[64];
char s_marker[kPathMax];
long s_utcOffsetSeconds = 0;
// Set on first entry, so a different fatal signal raised while the dump is being written skips
// straight to the default action.
volatile std::sig_atomic_t s_inHandler = 0;
bool s_installed = false;
// onFatalSignal keeps three Buffers of over 4 KB each and 64 frame pointers on this stack, so it
// must stay well above that.
alignas(16) char s_altStack[64 * 1024];
struct sigaction s_previous[sizeof(kFatalSignals) / sizeof(kFatalSignals[0])];

// Refuses text that does not fit with its terminator instead of cutting it, since a shortened path
// would name another file; the target is then left as it was.
bool copyInto(char *target, std::size_t size, const QByteArray &text)
{
    if (std::size_t(text.size()) + 1 > size)
        return false;
    std::memcpy(target, text.constData(), std::size_t(text.size()));
    target[text.size()] = '\0';
    return true;
}

// Small writers for the handler: no stdio, no allocation.
struct Buffer
{
    char data[kPathMax];
    std::size_t used = 0;
    // Text beyond the capacity is dropped, and the last byte is kept for the terminator.
    void put(const char *text)
    {
        while (*text && used + 1 < sizeof(data))
            data[used++] = *text++;
        data[used] = '\0';
    }
    // Digits are collected lowest first, padded with zeros and then put in reverse: 7 with width 3
    // is stored as 7, 0, 0 and written as 007. A minus sign does not count towards the width.
    void putNumber(long long value, int width)
    {
        char digits[24];
        int count = 0;
        bool negative = value < 0;
        // Negating in unsigned arithmetic also works for the smallest long long, whose positive
        // value would overflow.
        unsigned long long rest = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
        do {
            digits[count++] = char('0' + rest % 10);
            rest /= 10;
        } while (rest && count < 20);
        while (count < width && count < 20)
            digits[count++] = '0';
        if (negative)
            put("-");
        while (count > 0) {
            const char one[2] = {digits[--count], '\0'};
            put(one);
        }
    }
};

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilFromDays(long long days, long long &year, unsigned &month, unsigned &day)
{
    // Counts from 1 March of year 0, so that the leap day ends a year. Day 0 becomes 719468: era
    // 4, year of era 369, day of year 306, mp 10, which gives 1 January, and the final month test
    // moves the year from 1969 to 1970.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = unsigned(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<long long>(yearOfEra) + era * 400 + (month <= 2);
}

// Appends 17 digits in the same layout as dumpFileName().
void putStamp(Buffer &out)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long local = static_cast<long long>(now.tv_sec) + s_utcOffsetSeconds;
    long long days = local / 86400;
    long long seconds = local % 86400;
    // Division truncates towards zero, so a time before 1970 needs a borrow: -1 becomes day -1,
    // second 86399.
    if (seconds < 0) {
        seconds += 86400;
        --days;
    }
    long long year = 0;
    unsigned month = 0;
    unsigned day = 0;
    civilFromDays(days, year, month, day);
    out.putNumber(year, 4);
    out.putNumber(month, 2);
    out.putNumber(day, 2);
    out.putNumber(seconds / 3600, 2);
    out.putNumber(seconds / 60 % 60, 2);
    out.putNumber(seconds % 60, 2);
    out.putNumber(now.tv_nsec / 1000000, 3);
}

// Continues after a partial write and gives up on an error or a zero result, so it cannot spin
// inside the handler.
void writeAll(int fd, const char *text, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, text, size);
        if (written <= 0)
            return;
        text += written;
        size -= std::size_t(written);
    }
}

void writeText(int fd, const char *text)
{
    writeAll(fd, text, std::strlen(text));
}

const char *signalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

void onFatalSignal(int signal)
{
    if (!s_inHandler) {
        s_inHandler = 1;
        Buffer stamp;
        putStamp(stamp);
        Buffer path;
        path.put(s_folder);
        path.put("assit_");
        path.put(stamp.data);
        path.put("_");
        path.put(s_revision);
        path.put(".dmp");

        // O_EXCL keeps an existing dump from being overwritten; the marker is then left alone too.
        const int fd = ::open(path.data, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            Buffer head;
            head.put("VeltraQorin V2 crash dump\nsignal: ");
            head.putNumber(signal, 1);
            head.put(" ");
            head.put(signalName(signal));
            head.put("\ntime: ");
            head.put(stamp.data);
            head.put("\nrevision: ");
            head.put(s_revision);
            head.put("\nbacktrace:\n");
            writeText(fd, head.data);
            void *frames[64];
            const int count = backtrace(frames, 64);
            backtrace_symbols_fd(frames, count, fd);
            ::close(fd);

            // Written only after the dump is closed, and truncated first so that it holds just the
            // latest path.
            const int marker = ::open(s_marker, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (marker >= 0) {
                writeText(marker, path.data);
                ::close(marker);
            }
        }
    }
    // The default action ends the process with this signal, as the crash would have.
    std::signal(signal, SIG_DFL);
    // The signal is blocked while its handler runs, so this one stays pending and ends the process
    // on return.
    std::raise(signal);
}

} // namespace

QString dumpFileName(const QDateTime &localTime, const QString &revision)
{
    return QStringLiteral("assit_") + localTime.toString(QStringLiteral("yyyyMMddhhmmsszzz")) + QLatin1Char('_')
        + revision + QStringLiteral(".dmp");
}

bool install(const QString &dumpFolder, const QString &revision, const QString &markerFile)
{
    if (!QDir().mkpath(dumpFolder))
        return false;
    const QByteArray folder = QFile::encodeName(QDir(dumpFolder).absolutePath() + QLatin1Char('/'));
    // A path over 4095 bytes or a revision over 63 fails here, before any handler is registered.
    if (!copyInto(s_folder, sizeof(s_folder), folder) || !copyInto(s_revision, sizeof(s_revision), revision.toLatin1())
        || !copyInto(s_marker, sizeof(s_marker), QFile::encodeName(markerFile)))
        return false;
    s_utcOffsetSeconds = QDateTime::currentDateTime().offsetFromUtc();

    // The first backtrace() loads the unwinder, which allocates: do it now, not in the handler.
    void *warmUp[4];
    backtrace(warmUp, 4);

    stack_t stack{};
    stack.ss_sp = s_altStack;
    stack.ss_size = sizeof(s_altStack);
    sigaltstack(&stack, nullptr);  // so that a stack overflow still gets its dump

    struct sigaction action{};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    // SA_ONSTACK selects the alternate stack; SA_RESETHAND restores the default action on entry,
    // so the same fault inside the handler cannot re-enter it.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    // A repeated install does not save the old actions again, as it would record onFatalSignal
    // itself and uninstall() could no longer restore the originals.
    for (std::size_t i = 0; i < sizeof(kFatalSignals) / sizeof(kFatalSignals[0]); ++i)
        sigaction(kFatalSignals[i], &action, s_installed ? nullptr : &s_previous[i]);
    s_installed = true;
    return true;
}

void uninstall()
{
    if (!s_installed)
        return;
    for (std::size_t i = 0; i < sizeof(kFatalSignals) / sizeof(kFatalSignals[0]); ++i)
        sigaction(kFatalSignals[i], &s_previous[i], nullptr);
    s_installed = false;
}

QString takePendingReport(const QString &markerFile)
{
    QFile marker(markerFile);
    if (!marker.open(QIODevice::ReadOnly))
        return QString();
    const QString dump = QFile::decodeName(marker.readAll()).trimmed();
    marker.close();
    // Removed before the dump is checked, so a crash is reported at most once, and a dump deleted
    // meanwhile yields an empty string.
    marker.remove();
    return QFile::exists(dump) ? dump : QString();
}

} // namespace CrashHandler
