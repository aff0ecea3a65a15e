#pragma once

// A benchmark whose work stopped happening still reports a figure, and one that cannot fail: a
// step that steps nothing times nothing. Each benchmark checks, outside its timed part, that its
// work took place; a failed check ends the whole run with a message, so no such figure is read.

#include <cstdio>
#include <cstdlib>

inline void requireWork(bool done, const char *benchmark, const char *what)
{
    if (done)
        return;
    std::fprintf(stderr, "%s: %s; the run stops here\n", benchmark, what);
    std::fflush(stderr);
    std::abort();
}
