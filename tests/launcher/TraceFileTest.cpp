/*
 * Exercises TraceFile, which keeps the start and the end of a run within two byte limits and
 * replaces the middle with a note saying how much was left out. The order of use is Open, any
 * number of Writes, then Finish, and how the run is split into writes must not change the result.
 * An earlier trace at the same path stays until the new run's first bytes arrive, or until Finish
 * if there are none. Failures while writing do not interrupt the caller; they are collected in
 * Problem().
 */
#include "launcher/TraceFile.h"

#include "support/TempFolder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

using launcher::TraceFile;

namespace
{

// Numbered lines of different lengths, so a misplaced cut shows.
std::string Lines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
    {
        text += "Object added to ActiveList: [" + std::to_string(i) + "]" + std::string(i % 7, '\t') + "\n";
    }
    return text;
}

std::string Capture(const std::string& run, TraceFile::Limits limits, std::size_t chunk)
{
    TempFolder folder;
    TraceFile trace;
    std::string error;
    EXPECT_TRUE(trace.Open(folder.Path() / "trace.txt", limits, error)) << error;
    // The chunk must not be zero or the loop would never advance. substr shortens the last piece
    // to what is left.
    for (std::size_t at = 0; at < run.size(); at += chunk)
    {
        trace.Write(std::string_view(run).substr(at, chunk));
    }
    trace.Finish();
    return ReadWhole(folder.Path() / "trace.txt");
}

} // namespace

TEST(TraceFile, KeepsARunThatFitsAsItCame)
{
    const std::string run = Lines(200);
    const struct
    {
        const char* what;
        // Head and tail together are at least as long as the run in each case, so no byte may be
        // dropped and no note may appear.
        TraceFile::Limits limits;
    } cases[] = {
        {"all in the head", {run.size(), 16}},
        {"head and tail together", {run.size() / 3, run.size()}},
        {"all in the tail", {0, run.size()}},
    };
    for (const auto& c : cases)
    {
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{13}, run.size()})
        {
            SCOPED_TRACE(std::string(c.what) + ", chunks of " + std::to_string(chunk));
            EXPECT_EQ(Capture(run, c.limits, chunk), run);
        }
    }
}

TEST(TraceFile, ALongRunKeepsWholeLinesFromItsStartAndItsEnd)
{
    const std::string run = Lines(5000);
    const TraceFile::Limits limits{4000, 3000};
    // Chunks smaller than the tail, larger than it, and ones that wrap the ring at odd places.
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{977}, std::size_t{4096}, run.size()})
    {
        SCOPED_TRACE("chunks of " + std::to_string(chunk));
        const std::string kept = Capture(run, limits, chunk);
        const std::size_t noteStart = kept.find("--- glooptown: ");
        ASSERT_NE(noteStart, std::string::npos);
        // One past the note's line break, so the tail begins with the first byte after the note.
        const std::size_t noteEnd = kept.find('\n', noteStart) + 1;
        const std::string head = kept.substr(0, noteStart);
        const std::string tail = kept.substr(noteEnd);

        EXPECT_LE(head.size(), limits.head);
        // With at most four digits and six tabs a line is no longer than 41 bytes, so dropping a
        // partial line costs far less than the 100 bytes allowed.
        EXPECT_GT(head.size(), limits.head - 100) << "the head is cut at its last whole line";
        EXPECT_EQ(head, run.substr(0, head.size()));
        EXPECT_EQ(head.back(), '\n');

        EXPECT_LE(tail.size(), limits.tail);
        EXPECT_GT(tail.size(), limits.tail - 100) << "the tail starts at its first whole line";
        EXPECT_EQ(tail, run.substr(run.size() - tail.size()));
        // The byte just before the tail must end a line, which proves that the tail starts at the
        // beginning of one.
        EXPECT_EQ(run[run.size() - tail.size() - 1], '\n');

        // Worked out from the pieces actually kept, so the count in the note is checked
        // independently of TraceFile's own bookkeeping.
        const std::uint64_t leftOut = run.size() - head.size() - tail.size();
        EXPECT_EQ(kept.substr(noteStart, noteEnd - noteStart), TraceFile::CutNote(leftOut));
    }
}

TEST(TraceFile, ARunWithoutLineBreaksIsCutAtTheLimitsAndTheNoteStandsOnItsOwnLine)
{
    // Many trace messages carry no line break of their own and run together.
    const std::string run(10000, 'x');
    // Chunks of 300 put the head's limit of 1000 inside the fourth write, which therefore has to
    // be split.
    const std::string kept = Capture(run, {1000, 500}, 300);
    std::string expected(1000, 'x');
    // The head does not end in a line break here, so one is added before the note. It is not part
    // of the count: 10000 - 1000 - 500 = 8500.
    expected += '\n';
    expected += TraceFile::CutNote(8500);
    expected.append(500, 'x');
    EXPECT_EQ(kept, expected);
}

TEST(TraceFile, TheFirstBytesOfTheRunReplaceTheLastRunsTraceWithAPrivateFile)
{
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "trace.txt";
    {
        std::ofstream previous(path);
        previous << "the last run's trace\n";
    }
    TraceFile trace;
    std::string error;
    ASSERT_TRUE(trace.Open(path, {}, error)) << error;
    EXPECT_EQ(ReadWhole(path), "the last run's trace\n") << "nothing of the new run is written yet";
    trace.Write("Engine Init\n");
    // Read before Finish: bytes of the head have to be in the file as soon as Write returns.
    EXPECT_EQ(ReadWhole(path), "Engine Init\n");
    trace.Finish();
    // Finish closes the run, so a late write is ignored and does not reopen or extend the file.
    trace.Write("after the end\n");
    EXPECT_EQ(ReadWhole(path), "Engine Init\n");

    struct stat status
    {
    };
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // Nothing but the trace is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    EXPECT_EQ(trace.Problem(), "");

    // A run that says nothing still leaves its own, empty, trace.
    ASSERT_TRUE(trace.Open(path, {}, error)) << error;
    // The same object is used for a second run, and Finish alone replaces the old trace without a
    // single Write.
    trace.Finish();
    EXPECT_EQ(ReadWhole(path), "");
}

namespace
{
// A disk that takes only `bytes` more of any file, for this process, while it lives.
class FullDiskAfter
{
public:
    explicit FullDiskAfter(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        // Going over the limit raises SIGXFSZ, which kills the process by default. Ignored, it
        // lets the write fail with an error, as on a full disk.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. An unprivileged process could not raise the hard one
        // again, and the destructor needs to.
        const rlimit small{bytes, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDiskAfter()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    FullDiskAfter(const FullDiskAfter&) = delete;
    FullDiskAfter& operator=(const FullDiskAfter&) = delete;

private:
    rlimit m_before{};
    void (*m_signal)(int) = nullptr;
};
} // namespace

TEST(TraceFile, AFullDiskIsToldAndNeverCostsTheLastRunsTrace)
{
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "trace.txt";
    std::ofstream(path) << "the last run's trace\n";
    {
        // Not one byte fits: the new file is dropped and the old trace stays whole.
        TraceFile trace;
        std::string error;
        // Put in force only after the old trace was written, since the limit holds for every file
        // this process writes.
        const FullDiskAfter full(0);
        ASSERT_TRUE(trace.Open(path, {}, error)) << error;
        trace.Write("Engine Init\n");
        trace.Finish();
        EXPECT_NE(trace.Problem().find("is kept"), std::string::npos) << trace.Problem();
    }
    EXPECT_EQ(ReadWhole(path), "the last run's trace\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    {
        // The disk fills mid-run: the new trace keeps what fitted and says it stops short.
        TraceFile trace;
        std::string error;
        // "Engine Init\n" takes 12 of the 16 bytes, leaving 4 for the 14 of the next line, so the
        // second write cannot fit whole.
        const FullDiskAfter full(16);
        ASSERT_TRUE(trace.Open(path, {}, error)) << error;
        trace.Write("Engine Init\n");
        trace.Write("Graphics Init\n");
        trace.Finish();
        EXPECT_NE(trace.Problem().find("stops short"), std::string::npos) << trace.Problem();
        EXPECT_NE(trace.Problem().find(path.string()), std::string::npos) << trace.Problem();
    }
    // Only the first 12 bytes are pinned; how much of the second line got in is left open.
    EXPECT_EQ(ReadWhole(path).substr(0, 12), "Engine Init\n");
}

TEST(TraceFile, OpenInAMissingFolderSaysWhere)
{
    TempFolder folder;
    TraceFile trace;
    std::string error;
    EXPECT_FALSE(trace.Open(folder.Path() / "missing" / "trace.txt", {}, error));
    EXPECT_NE(error.find((folder.Path() / "missing").string()), std::string::npos) << error;
    // After a failed Open both calls still have to be harmless, so a caller may go on without a
    // trace.
    trace.Write("dropped\n");
    trace.Finish();
}
