/*
 * Holds the one installed clock; Current aborts the program while none is set.
 */
#include "platform/Clock.h"

#include "platform/Assert.h"

namespace
{
Clock* g_clock = nullptr;
} // namespace

Clock& Clock::Current()
{
    GAME_ASSERT(g_clock != nullptr, "Clock");
    return *g_clock;
}

void Clock::Use(Clock* clock)
{
    g_clock = clock;
}
