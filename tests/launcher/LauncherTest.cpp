#include "launcher/Launcher.h"

#include "support/TempFolder.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

// A stand-in for the game: a shell script, so each test says plainly what "the game" does.
std::filesystem::path FakeGame(const TempFolder& folder, const std::string& script)
{
    const std::filesystem::path path = folder.Path() / "glooptown";
    std::ofstream file(path);
    file << "#!/bin/sh\n" << script << "\n";
    file.close();
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

int RunFakeGame(const TempFolder& folder, const std::string& script, std::string& trace)
{
    launcher::TraceFile file;
    std::string error;
    EXPECT_TRUE(file.Open(folder.Path() / "trace.txt", {}, error)) << error;
    const int status = launcher::RunWithTrace(FakeGame(folder, script), file);
    trace = ReadWhole(folder.Path() / "trace.txt");
    return status;
}

// Starts SIGTERM from its default handling, as a freshly started launcher finds it, and gives back what
// was there before: tests that start SDL leave SDL's own SIGTERM handler installed in the test program.
class DefaultStopSignal
{
public:
    DefaultStopSignal()
    {
        struct sigaction fresh
        {
        };
        fresh.sa_handler = SIG_DFL;
        sigemptyset(&fresh.sa_mask);
        sigaction(SIGTERM, &fresh, &m_before);
    }
    ~DefaultStopSignal() { sigaction(SIGTERM, &m_before, nullptr); }
    DefaultStopSignal(const DefaultStopSignal&) = delete;
    DefaultStopSignal& operator=(const DefaultStopSignal&) = delete;

private:
    struct sigaction m_before
    {
    };
};
} // namespace

TEST(Launcher, TraceFolderFollowsTheXdgRules)
{
    const struct
    {
        const char* xdgStateHome;
        const char* home;
        const char* folder;
    } cases[] = {
        {"/srv/state", "/home/vozer", "/srv/state/glooptown"},
        {nullptr, "/home/vozer", "/home/vozer/.local/state/glooptown"},
        {"", "/home/vozer", "/home/vozer/.local/state/glooptown"},
        {"state", "/home/vozer", "/home/vozer/.local/state/glooptown"}, // relative: ignored
        {nullptr, "vozer", ""},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(launcher::TraceFolder(c.xdgStateHome, c.home), std::filesystem::path(c.folder))
            << (c.xdgStateHome ? c.xdgStateHome : "(unset)") << ", " << (c.home ? c.home : "(unset)");
    }
}

TEST(Launcher, MakeFolderCreatesPrivateParentsOrSaysWhatIsInTheWay)
{
    TempFolder folder;
    std::string error;
    const std::filesystem::path state = folder.Path() / ".local" / "state" / "glooptown";
    ASSERT_TRUE(launcher::MakeFolder(state, error)) << error;
    ASSERT_TRUE(launcher::MakeFolder(state, error)) << "an existing folder is fine: " << error;
    struct stat status
    {
    };
    ASSERT_EQ(stat((folder.Path() / ".local").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    std::ofstream(folder.Path() / "file") << "in the way";
    EXPECT_FALSE(launcher::MakeFolder(folder.Path() / "file" / "glooptown", error));
    EXPECT_NE(error.find("file"), std::string::npos) << error;
}

TEST(Launcher, TheGamesOutputAndEndReachTheTraceAndTheCaller)
{
    TempFolder folder;
    std::string trace;
    const int exited = RunFakeGame(folder, "echo 'Engine Init'; echo 'GL version' >&2; exit 3", trace);
    ASSERT_TRUE(WIFEXITED(exited));
    EXPECT_EQ(WEXITSTATUS(exited), 3);
    EXPECT_EQ(trace, "Engine Init\n") << "standard error is not the trace";

    const int killed = RunFakeGame(folder, "echo 'Engine Init'; kill -KILL $$", trace);
    ASSERT_TRUE(WIFSIGNALED(killed));
    EXPECT_EQ(WTERMSIG(killed), SIGKILL);
    EXPECT_EQ(trace, "Engine Init\n");
}

TEST(Launcher, AGameThatCannotStartEndsWith127)
{
    TempFolder folder;
    launcher::TraceFile file;
    std::string error;
    ASSERT_TRUE(file.Open(folder.Path() / "trace.txt", {}, error)) << error;
    const int status = launcher::RunWithTrace(folder.Path() / "no-such-game", file);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 127);
}

TEST(Launcher, ALongTraceIsCappedWhileTheGameRunsOn)
{
    TempFolder folder;
    launcher::TraceFile file;
    std::string error;
    ASSERT_TRUE(file.Open(folder.Path() / "trace.txt", {1000, 1000}, error)) << error;
    // Four megabytes through the pipe: the game must never block on it or lose its pipe.
    const int status = launcher::RunWithTrace(
        FakeGame(folder, "yes \"$(printf '%01023d' 0)\" | head -c 4194304; echo 'Engine Shutdown'"), file);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string trace = ReadWhole(folder.Path() / "trace.txt");
    EXPECT_LE(trace.size(), 2000 + launcher::TraceFile::CutNote(4u << 20).size());
    EXPECT_EQ(trace.substr(trace.size() - 16), "Engine Shutdown\n");
}

TEST(Launcher, AStopSignalIsPassedOnToTheGame)
{
    const DefaultStopSignal defaultStop;
    TempFolder folder;
    launcher::TraceFile file;
    std::string error;
    ASSERT_TRUE(file.Open(folder.Path() / "trace.txt", {}, error)) << error;
    // Once the game says it is up, this process is asked to stop, as a desktop session would.
    std::atomic<bool> done{false};
    std::thread session(
        [&]
        {
            while (!done && ReadWhole(folder.Path() / "trace.txt").find("up") == std::string::npos)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (!done)
            {
                kill(getpid(), SIGTERM);
            }
        });
    const int status = launcher::RunWithTrace(
        FakeGame(folder, "trap 'echo stopping; exit 0' TERM; echo up; while :; do sleep 0.05; done"), file);
    done = true;
    session.join();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadWhole(folder.Path() / "trace.txt"), "up\nstopping\n");

    struct sigaction now
    {
    };
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "the launcher gives SIGTERM back when the game has ended";
}
