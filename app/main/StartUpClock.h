#pragma once

// The start's phases on the clock, for finding where a start spends its time. Off unless the
// environment variable VELTRAQORIN_STARTUP_CLOCK is set; then each mark notes the wall time and
// the main thread's processor time, and `report` writes them to standard error in one line:
//   start-up clock: loaded 31.0/24.1 application 52.3/40.2 ... (ms from the spawn or from main,
//   wall/processor)
// The main thread's processor time at the first mark is what loading the program's libraries,
// relocating them and running their initialisers took. When the variable holds a number, it is the
// monotonic clock at the spawn, in microseconds (QProcess' parent sets it just before the start),
// and wall times count from there; otherwise they count from the first mark. Off, a mark costs one
// test of a flag.
namespace StartUpClock {

bool enabled();
// `phase` is a string literal: only its address is kept.
void mark(const char *phase);
// Writes the marks so far, once; later calls write nothing.
void report();

} // namespace StartUpClock
