// Engine core: the trace log, the engine's only diagnostic channel.
// Every system streams its own lines (with their own line breaks, or none) into Trace::Stream(),
// which is always standard output. Nothing in the game reads the trace back; tests capture it by
// swapping std::cout's buffer.
#pragma once

#include <ostream>
#include <string>

class Trace
{
public:
    // The process-wide trace log, created on first use and kept until the process ends.
    static Trace& Instance();

    // The stream trace lines are written to: always standard output.
    static std::ostream& Stream();

    // End-of-frame step, run by the engine after every frame and once more at shutdown: flushes
    // standard output.
    static void EndFrame();

private:
    Trace() = default;
};
