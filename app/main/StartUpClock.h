#pragma once

// The start's phases on the clock, for finding where a start spends its time. Off unless the
// environment variable VELTRAQORIN_STARTUP_CLOCK is set; then each mark notes the wall time and
// the main thread's processor time, and `report` writes them to standard error in one line:
//   start-up clock: loaded 31.0/24.1 application 52.3/40.2 ... (ms from the spawn or from main,
//   wall/processor)
// The main thread's processor time at the first mark is what the process took up to main: its
// share of the fork, loading the program's libraries, relocating them and running their
// initialisers. When the variable holds the monotonic clock of the last minute in microseconds (the
// start-up benchmark sets it just before each start), wall times count from that spawn; any other
// value ("1") counts them from the first mark. Off, a mark costs one test of a flag.
namespace StartUpClock {

bool enabled();
// `phase` is a string literal: only its address is kept.
void mark(const char *phase);
// Writes the marks so far, once; later calls write nothing.
void report();

} // namespace StartUpClock
