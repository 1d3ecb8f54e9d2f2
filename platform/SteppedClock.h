// Platform: the headless clock for tests and replays. Time stands still except when the engine sleeps
// or reads it: each reading moves it on by one millisecond, and sleeping moves it on by the time asked,
// so the frame limiter lets a frame run every 17 ms of this clock without any real waiting.
#pragma once

#include "platform/Clock.h"

class SteppedClock : public Clock
{
public:
    explicit SteppedClock(std::uint32_t start = 0) : m_now(start) {}

    std::uint32_t Milliseconds() override { return m_now++; }
    void Sleep(std::uint32_t milliseconds) override { m_now += milliseconds; }
    // Only readings move this clock on, so the limiter's spin reaches the moment by itself.
    void SleepUntilJustBefore(std::uint32_t millisecond) override { (void)millisecond; }
    // Moves the clock on by hand (a test that wants a long stall).
    void Advance(std::uint32_t milliseconds) { m_now += milliseconds; }

private:
    std::uint32_t m_now;
};
