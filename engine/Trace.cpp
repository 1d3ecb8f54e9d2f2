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
}
