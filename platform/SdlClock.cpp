#include "platform/SdlClock.h"

#include <SDL.h>

std::uint32_t SdlClock::Milliseconds()
{
    return SDL_GetTicks();
}

void SdlClock::Sleep(std::uint32_t milliseconds)
{
    SDL_Delay(milliseconds);
}
