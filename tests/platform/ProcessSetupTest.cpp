// The process set-up runs in a child of the test (a death test) where it can close standard
// descriptors and take signals without harming the test program.
#include "platform/ProcessSetup.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
bool IsDevNull(int descriptor)
{
    struct stat seen = {};
    struct stat null = {};
    return fstat(descriptor, &seen) == 0 && stat("/dev/null", &null) == 0 && S_ISCHR(seen.st_mode) &&
           seen.st_rdev == null.st_rdev;
}
} // namespace

// Whoever started the game may have closed any of them; the next file or the X connection would
// take the number, and the trace would be written into it.
TEST(ProcessSetup, ClosedStandardDescriptorsGoToDevNullBeforeAnythingTakesThem)
{
    const std::vector<std::vector<int>> closings = {{0}, {1}, {2}, {1, 2}, {0, 1, 2}};
    for (const std::vector<int>& closed : closings)
    {
        EXPECT_EXIT(
            {
                for (int descriptor : closed)
                {
                    close(descriptor);
                }
                bool good = ProcessSetup::OpenClosedStandardDescriptors();
                for (int descriptor : closed)
                {
                    good = good && IsDevNull(descriptor);
                }
                const int next = open("/dev/zero", O_RDONLY);
                _exit(good && next > 2 ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << "closed: " << closed.size() << " starting at " << closed.front();
    }
}

TEST(ProcessSetup, OpenStandardDescriptorsAreLeftAlone)
{
    EXPECT_EXIT(
        {
            int ends[2];
            if (pipe(ends) != 0 || dup2(ends[1], 1) != 1)
            {
                _exit(2);
            }
            const bool mended = ProcessSetup::OpenClosedStandardDescriptors();
            struct stat seen = {};
            _exit(mended && fstat(1, &seen) == 0 && S_ISFIFO(seen.st_mode) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// "./glooptown | head": once the reader is gone the trace is dropped and the game plays on.
TEST(ProcessSetup, AStreamWhoseReaderHasGoneFailsInsteadOfEndingTheGame)
{
    EXPECT_EXIT(
        {
            ProcessSetup::InstallSignalHandlers();
            int ends[2];
            if (pipe(ends) != 0 || dup2(ends[1], 1) != 1)
            {
                _exit(2);
            }
            close(ends[0]);
            std::cout << "Engine Init\n" << std::flush;
            const bool dropped = std::cout.bad();
            const bool failed = write(1, "x", 1) == -1 && errno == EPIPE;
            _exit(dropped && failed ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ProcessSetup, AStopSignalIsTakenOnceUnlessTheGameWasToldToIgnoreIt)
{
    for (const int signal : {SIGHUP, SIGTERM, SIGINT})
    {
        EXPECT_EXIT(
            {
                ProcessSetup::InstallSignalHandlers();
                const bool before = ProcessSetup::TakeStopSignal();
                std::raise(signal);
                std::raise(signal);
                const bool taken = ProcessSetup::TakeStopSignal();
                const bool again = ProcessSetup::TakeStopSignal();
                _exit(!before && taken && !again ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << strsignal(signal);
        // As nohup starts it.
        EXPECT_EXIT(
            {
                std::signal(signal, SIG_IGN);
                ProcessSetup::InstallSignalHandlers();
                std::raise(signal);
                _exit(ProcessSetup::TakeStopSignal() ? 1 : 0);
            },
            ::testing::ExitedWithCode(0), "")
            << strsignal(signal);
    }
}

// A game still loading polls no events: it once ignored SIGTERM for a minute. It now ends by the signal
// once the grace period is over, however busy it is.
TEST(ProcessSetup, AGameThatCannotStopInTimeEndsByTheSignal)
{
    EXPECT_EXIT(
        {
            ProcessSetup::InstallSignalHandlers();
            std::raise(SIGTERM);
            // Busy loading for ever, never taking the stop.
            for (;;)
            {
                pause();
            }
        },
        ::testing::KilledBySignal(SIGTERM), "");
}
