/*
 * Notes named phases in a fixed array within one process-wide state and prints them as one line.
 * The first call of any function reads the environment variable, which settles whether the clock
 * is on and where its zero may lie. Nothing locks the marks, so calls belong on one thread.
 */
#include "StartUpClock.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

struct Mark
{
    const char *phase;
    double wallMs;
    double processorMs;
};

constexpr std::size_t kMaxMarks = 16;
constexpr double kLatestSpawnMs = 60000;

struct Clock
{
    bool on = false;
    bool reported = false;
    // Negative means no zero yet: the first mark then sets it and shows 0.0 wall time.
    double originMs = -1;
    std::array<Mark, kMaxMarks> marks{};
    std::size_t count = 0;
};

double millisecondsOf(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

Clock &phaseClock()
{
    static Clock state = [] {
        Clock made;
        const char *setting = std::getenv("VELTRAQORIN_STARTUP_CLOCK");
        made.on = setting != nullptr;
        if (made.on) {
            char *end = nullptr;
            const double spawnMs = double(std::strtoll(setting, &end, 10)) / 1e3;
            // Any other value ("1") times from the first mark: only a spawn of the last minute is one.
            const double nowMs = millisecondsOf(CLOCK_MONOTONIC);
            // Empty text, trailing characters and a future time are refused. 5000000 gives 5000
            // ms, accepted while the clock reads from 5000 to just under 65000.
            if (end != setting && *end == '\0' && spawnMs <= nowMs && nowMs - spawnMs < kLatestSpawnMs)
                made.originMs = spawnMs;
        }
        return made;
    }();
    return state;
}

} // namespace

namespace StartUpClock {

bool enabled()
{
    return phaseClock().on;
}

void mark(const char *phase)
{
    Clock &state = phaseClock();
    // A seventeenth mark is dropped, which keeps the index inside the array.
    if (!state.on || state.count == kMaxMarks)
        return;
    const double wall = millisecondsOf(CLOCK_MONOTONIC);
    if (state.originMs < 0)
        state.originMs = wall;
    // Processor time is the calling thread's total, not counted from the origin.
    state.marks[state.count++] = {phase, wall - state.originMs, millisecondsOf(CLOCK_THREAD_CPUTIME_ID)};
}

void report()
{
    Clock &state = phaseClock();
    if (!state.on || state.reported)
        return;
    state.reported = true;
    std::fputs("start-up clock:", stderr);
    for (std::size_t i = 0; i < state.count; ++i)
        std::fprintf(stderr, " %s %.1f/%.1f", state.marks[i].phase, state.marks[i].wallMs, state.marks[i].processorMs);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

} // namespace StartUpClock
