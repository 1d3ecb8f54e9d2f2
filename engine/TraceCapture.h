// Engine core: captures everything written to the trace log (standard output) while alive, for the
// data checker, which reads the engine's own reports of bad data, and for tests.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

class TraceCapture
{
public:
    TraceCapture() : m_previous(std::cout.rdbuf(m_buffer.rdbuf())) {}
    ~TraceCapture() { std::cout.rdbuf(m_previous); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    std::string Text() const { return m_buffer.str(); }
    // Returns what was written so far and starts again from empty.
    std::string Take()
    {
        std::string text = m_buffer.str();
        m_buffer.str("");
        return text;
    }

private:
    std::ostringstream m_buffer;
    std::streambuf* m_previous;
};
