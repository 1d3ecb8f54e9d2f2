#include "engine/Trace.h"

#include <iostream>

Trace& Trace::Instance()
{
    static Trace instance;
    return instance;
}

std::ostream& Trace::Stream()
{
    Instance();
    return std::cout;
}

void Trace::EndFrame()
{
    Instance();
    // Each frame's lines reach the output before the next frame runs, so a trace read while the game
    // plays (or after it crashed) is complete up to the last frame.
    std::cout.flush();
}
