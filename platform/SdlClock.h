// Platform: the wall clock of the game executable: milliseconds since the clock was made (at the start
// of main), read from SDL's high-resolution counter, so the clock knows where it is inside the current
// millisecond and can sleep until just before the next one.
#pragma once

#include "platform/Clock.h"

class SdlClock : public Clock
{
public:
    SdlClock();

    std::uint32_t Milliseconds() override;
    void Sleep(std::uint32_t milliseconds) override;
    void SleepUntilJustBefore(std::uint32_t millisecond) override;

private:
    // Counter reading at construction and counts per second.
    std::uint64_t m_origin = 0;
    std::uint64_t m_frequency = 1;
};
