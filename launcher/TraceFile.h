// The launcher's copy of one run's trace, for a game started from the desktop where standard output
// would otherwise land in the user's system journal. The trace runs to about 100 MB an hour, so the
// file is capped: it keeps the start of the run as it comes and, once that share is full, only the
// most recent part in memory, which is written after a note saying how much was left out when the
// run ends. Nothing the game writes is ever refused, so the game never waits on a full disk; a disk
// that fails is told in Problem, and the last run's trace stays until the new one has its first bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace launcher
{

class TraceFile
{
public:
    struct Limits
    {
        std::size_t head = 8u << 20; // bytes kept from the start of the run
        std::size_t tail = 8u << 20; // bytes kept from its end (held in memory until Finish)
    };

    TraceFile() = default;
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;
    ~TraceFile();

    // Starts a new file that takes the place of `path` once its first bytes are written (or the run
    // ends with none), so a disk that cannot take the new trace never costs the previous one, and two
    // runs never write into one file. Returns false with a message in `error`.
    bool Open(const std::filesystem::path& path, Limits limits, std::string& error);

    // Takes the next bytes of the trace. A failed disk write stops the file, not the run.
    void Write(std::string_view bytes);

    // Writes the kept end of the run and closes the file; Write does nothing after it.
    void Finish();

    // Why the file stopped short (a full or failing disk), or empty while all is well.
    const std::string& Problem() const { return m_problem; }

    // The note that stands where bytes were left out (a line of its own).
    static std::string CutNote(std::uint64_t leftOut);

private:
    // Moves the first `count` bytes of the unfinished line into the file's head.
    void WriteHead(std::size_t count);
    void WriteToFile(std::string_view bytes);
    void KeepInTail(std::string_view bytes);
    // Gives the new file the trace's name; false (with the problem told) if that cannot be done.
    bool TakeThePlace();

    int m_file = -1;
    std::filesystem::path m_path;
    std::string m_pending; // the new file's name until it takes the trace's place; empty after
    std::string m_problem;
    Limits m_limits;
    std::size_t m_headWritten = 0;
    bool m_headFull = false;
    std::string m_unfinishedLine; // the head's bytes after its last line break, not yet written
    bool m_atLineStart = true;    // the file's last byte ends a line
    // The tail is a ring: once full, m_tailStart is where its oldest byte sits.
    std::vector<char> m_tail;
    std::size_t m_tailStart = 0;
    std::uint64_t m_leftOut = 0;
};

} // namespace launcher
