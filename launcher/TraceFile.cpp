#include "launcher/TraceFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace launcher
{

TraceFile::~TraceFile()
{
    Finish();
}

bool TraceFile::Open(const std::filesystem::path& path, Limits limits, std::string& error)
{
    Finish();
    // A fresh file renamed over the old one: a second game started meanwhile keeps its own file.
    std::string pending = path.string() + ".XXXXXX";
    const int file = mkostemp(pending.data(), O_CLOEXEC);
    if (file < 0)
    {
        error = "cannot create a trace file in " + path.parent_path().string() + ": " + std::strerror(errno);
        return false;
    }
    m_file = file;
    m_path = path;
    m_pending = pending;
    m_problem.clear();
    m_limits = limits;
    m_headWritten = 0;
    m_headFull = false;
    m_unfinishedLine.clear();
    m_atLineStart = true;
    m_tail.clear();
    m_tailStart = 0;
    m_leftOut = 0;
    return true;
}

void TraceFile::Write(std::string_view bytes)
{
    if (m_file < 0)
    {
        return;
    }
    if (m_headFull)
    {
        KeepInTail(bytes);
        return;
    }
    // The start of the run goes to the file a whole line at a time, so that it can end on one.
    const std::size_t earlier = m_unfinishedLine.size();
    m_unfinishedLine.append(bytes);
    const std::size_t room = m_limits.head - m_headWritten;
    if (m_unfinishedLine.size() <= room)
    {
        const std::size_t lineEnd = bytes.rfind('\n');
        if (lineEnd != std::string_view::npos)
        {
            WriteHead(earlier + lineEnd + 1);
        }
        return;
    }
    std::size_t cut = std::string_view(m_unfinishedLine).substr(0, room).rfind('\n');
    if (cut != std::string::npos)
    {
        cut += 1;
    }
    else
    {
        // Only a line longer than the whole head is cut through.
        cut = m_headWritten > 0 ? 0 : room;
    }
    WriteHead(cut);
    m_headFull = true;
    const std::string rest = std::move(m_unfinishedLine);
    m_unfinishedLine = {};
    KeepInTail(rest);
}

void TraceFile::Finish()
{
    if (m_file < 0)
    {
        return;
    }
    WriteHead(m_unfinishedLine.size());
    std::string tail(m_tail.begin() + static_cast<std::ptrdiff_t>(m_tailStart), m_tail.end());
    tail.append(m_tail.begin(), m_tail.begin() + static_cast<std::ptrdiff_t>(m_tailStart));
    m_tail = {};
    if (m_leftOut > 0)
    {
        // The kept end begins on a whole line too.
        const std::size_t lineEnd = tail.find('\n');
        if (lineEnd != std::string::npos && lineEnd + 1 < tail.size())
        {
            m_leftOut += lineEnd + 1;
            tail.erase(0, lineEnd + 1);
        }
        if (!m_atLineStart)
        {
            WriteToFile("\n");
        }
        WriteToFile(CutNote(m_leftOut));
    }
    WriteToFile(tail);
    // A run that wrote nothing still replaces the last run's trace: its file tells the truth.
    if (m_file >= 0 && !m_pending.empty())
    {
        TakeThePlace();
    }
    if (m_file >= 0)
    {
        close(m_file);
        m_file = -1;
    }
}

bool TraceFile::TakeThePlace()
{
    if (std::rename(m_pending.c_str(), m_path.c_str()) != 0)
    {
        m_problem = "cannot replace " + m_path.string() + ": " + std::strerror(errno);
        unlink(m_pending.c_str());
        close(m_file);
        m_file = -1;
        return false;
    }
    m_pending.clear();
    return true;
}

std::string TraceFile::CutNote(std::uint64_t leftOut)
{
    return "--- glooptown: " + std::to_string(leftOut) +
           " bytes of this run's trace left out here; the file keeps its start and its end ---\n";
}

void TraceFile::WriteHead(std::size_t count)
{
    WriteToFile(std::string_view(m_unfinishedLine).substr(0, count));
    m_headWritten += count;
    m_unfinishedLine.erase(0, count);
}

void TraceFile::WriteToFile(std::string_view bytes)
{
    while (!bytes.empty() && m_file >= 0)
    {
        const ssize_t written = write(m_file, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
        {
            continue;
        }
        if (written <= 0)
        {
            // A full or failing disk ends the file; the game plays on regardless. A new file that never
            // took a byte is dropped, so the last run's trace is not lost for nothing.
            const std::string reason = written < 0 ? std::strerror(errno) : "nothing was written";
            if (!m_pending.empty())
            {
                m_problem = "the trace cannot be written in " + m_path.parent_path().string() + " (" +
                            reason + "); the last run's trace in " + m_path.string() + " is kept";
                unlink(m_pending.c_str());
                m_pending.clear();
            }
            else
            {
                m_problem = "the trace in " + m_path.string() + " stops short: " + reason;
            }
            close(m_file);
            m_file = -1;
            return;
        }
        if (!m_pending.empty() && !TakeThePlace())
        {
            return;
        }
        m_atLineStart = bytes[static_cast<std::size_t>(written) - 1] == '\n';
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void TraceFile::KeepInTail(std::string_view bytes)
{
    const std::size_t capacity = m_limits.tail;
    if (bytes.size() >= capacity)
    {
        m_leftOut += m_tail.size() + (bytes.size() - capacity);
        m_tail.assign(bytes.end() - capacity, bytes.end());
        m_tailStart = 0;
        return;
    }
    // Until the ring is full it only grows; after that each new byte replaces the oldest.
    const std::size_t fill = std::min(bytes.size(), capacity - m_tail.size());
    m_tail.insert(m_tail.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(fill));
    bytes.remove_prefix(fill);
    m_leftOut += bytes.size();
    while (!bytes.empty())
    {
        const std::size_t span = std::min(bytes.size(), capacity - m_tailStart);
        std::memcpy(m_tail.data() + m_tailStart, bytes.data(), span);
        m_tailStart = (m_tailStart + span) % capacity;
        bytes.remove_prefix(span);
    }
}

} // namespace launcher
