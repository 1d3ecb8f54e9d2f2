// Platform: the clock seam. The engine's frame limiter reads a millisecond clock through this interface;
// the game executable installs the wall clock over SDL, tests and replays a clock that moves only when
// the engine waits, so runs are deterministic. The program that links them chooses, never a setting.
#pragma once

#include <cstdint>

class Clock
{
public:
    virtual ~Clock() = default;

    // Milliseconds since the process started (never decreasing).
    virtual std::uint32_t Milliseconds() = 0;
    // Gives the processor away for about `milliseconds`; may return early.
    virtual void Sleep(std::uint32_t milliseconds) = 0;
    // Gives the processor away until just before Milliseconds() reaches `millisecond`, or, once that is
    // near, for a few tens of microseconds: a caller that waits for that reading hardly spins at all.
    // Returns at once when the reading is there.
    virtual void SleepUntilJustBefore(std::uint32_t millisecond) = 0;

    // The clock the engine uses. Must be installed before Engine::Init.
    static Clock& Current();
    // Installs `clock` (not owned; it must outlive every use).
    static void Use(Clock* clock);
};
