/*
 * Keeps one process-wide type code in an atomic; relaxed order suffices because only the number
 * itself is shared.
 */
#include "CorrectType.h"

#include <atomic>

namespace {
std::atomic<int> g_currentCorrectType{CorrectType_8P};
}

void setCurrentCorrectType(int code)
{
    g_currentCorrectType.store(code, std::memory_order_relaxed);
}

int currentCorrectType()
{
    return g_currentCorrectType.load(std::memory_order_relaxed);
}
