// Platform: the wall clock of the game executable, SDL's milliseconds since start.
#pragma once

#include "platform/Clock.h"

class SdlClock : public Clock
{
public:
    std::uint32_t Milliseconds() override;
    void Sleep(std::uint32_t milliseconds) override;
};
