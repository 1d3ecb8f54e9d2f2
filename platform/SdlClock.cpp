#include "platform/SdlClock.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <thread>

namespace
{
// A sleep may overshoot by tens of microseconds on a busy machine: wake this long before the moment, so
// the frame still starts on the millisecond it is due.
constexpr std::uint64_t kWakeEarlyMicroseconds = 250;
// Inside that last stretch the wait goes on in naps this short instead of a spin on the clock.
constexpr std::uint64_t kNapMicroseconds = 50;
} // namespace

SdlClock::SdlClock() : m_origin(SDL_GetPerformanceCounter()), m_frequency(SDL_GetPerformanceFrequency())
{
    if (m_frequency == 0)
    {
        m_frequency = 1;
    }
}

std::uint32_t SdlClock::Milliseconds()
{
    const std::uint64_t counts = SDL_GetPerformanceCounter() - m_origin;
    // Whole seconds and the rest apart, so the product cannot overflow however long the game runs.
    const std::uint64_t seconds = counts / m_frequency;
    const std::uint64_t rest = counts % m_frequency;
    return static_cast<std::uint32_t>(seconds * 1000 + rest * 1000 / m_frequency);
}

void SdlClock::Sleep(std::uint32_t milliseconds)
{
    SDL_Delay(milliseconds);
}

void SdlClock::SleepUntilJustBefore(std::uint32_t millisecond)
{
    const std::uint64_t counts = SDL_GetPerformanceCounter() - m_origin;
    const std::uint64_t nowMicroseconds =
        counts / m_frequency * 1000000 + counts % m_frequency * 1000000 / m_frequency;
    // The same wrap-around as the 32-bit millisecond reading, so a deadline just past a wrap still works.
    const std::uint64_t nowMilliseconds = nowMicroseconds / 1000;
    const auto ahead = static_cast<std::int32_t>(millisecond - static_cast<std::uint32_t>(nowMilliseconds));
    if (ahead <= 0)
    {
        return;
    }
    const std::uint64_t dueMicroseconds = (nowMilliseconds + static_cast<std::uint64_t>(ahead)) * 1000;
    const std::uint64_t remaining = dueMicroseconds - nowMicroseconds;
    const std::uint64_t sleep = remaining > kWakeEarlyMicroseconds ? remaining - kWakeEarlyMicroseconds
                                                                   : std::min(remaining, kNapMicroseconds);
    std::this_thread::sleep_for(std::chrono::microseconds(sleep));
}
