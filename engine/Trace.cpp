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
    Trace& trace = Instance();
    if (trace.m_file.is_open())
    {
        trace.m_file.close();
    }
    trace.m_fileName.clear();
    // Each frame's lines reach the output before the next frame runs, so a trace read while the game
    // plays (or after it crashed) is complete up to the last frame.
    std::cout.flush();
}
