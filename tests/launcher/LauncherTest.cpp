/*
 * Runs real child processes to check how the launcher feeds a game's standard output into a trace
 * file, passes signals on, reports how the game ended and chooses or refuses the folder for the
 * trace. A test opens a TraceFile, hands it to RunWithTrace, which blocks until the game has
 * ended, and then reads the trace back from disk. The result is a raw wait status, so it has to be
 * taken apart with the W macros. Tests that need a launcher of their own to start or kill fork
 * one, which leaves the test program running.
 */
#include "launcher/Launcher.h"

#include "support/TempFolder.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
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
    // Closed before anyone runs it: Linux refuses to execute a file that is still open for
    // writing, and the script may still sit in the stream's buffer.
    file.close();
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

int RunFakeGame(const TempFolder& folder, const std::string& script, std::string& trace)
{
    launcher::TraceFile file;
    std::string error;
    // EXPECT and not ASSERT, because the fatal form can only be used in a function that returns
    // void.
    EXPECT_TRUE(file.Open(folder.Path() / "trace.txt", {}, error)) << error;
    const int status = launcher::RunWithTrace(FakeGame(folder, script), file);
    // Read without a call to Finish() here: the trace has to be complete on disk once RunWithTrace
    // returns.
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
    // A copy would put the old handler back a second time, perhaps over one installed since.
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
        // A null pointer is how an unset variable is passed in. Relative values are not used from
        // either variable: "state" falls back to the home folder.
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
    // Looks at a parent made along the way, not at the last folder. Parents created with mode 0777
    // under a umask of 022 would show 0755 here.
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    std::ofstream(folder.Path() / "file") << "in the way";
    // A regular file stands where a parent folder is needed, so creation cannot succeed and the
    // message has to name the obstacle.
    EXPECT_FALSE(launcher::MakeFolder(folder.Path() / "file" / "glooptown", error));
    EXPECT_NE(error.find("file"), std::string::npos) << error;
}

TEST(Launcher, TheGamesOutputAndEndReachTheTraceAndTheCaller)
{
    TempFolder folder;
    std::string trace;
    const int exited = RunFakeGame(folder, "echo 'Engine Init'; echo 'GL version' >&2; exit 3", trace);
    // The exit code is only meaningful once WIFEXITED holds; on Linux the raw status for exit 3 is
    // 768.
    ASSERT_TRUE(WIFEXITED(exited));
    EXPECT_EQ(WEXITSTATUS(exited), 3);
    EXPECT_EQ(trace, "Engine Init\n") << "standard error is not the trace";

    // $$ is the shell's own process id, so the script ends by a signal it cannot catch. The line
    // echoed before that must still reach the trace.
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
    // The missing program shows up as an ordinary exit with 127, the code shells use for a command
    // not found, so callers need no separate path for it.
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
    // The script's last command is an echo into the same pipe. Had the reader gone away, the shell
    // would have died of SIGPIPE or returned an error instead of 0.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string trace = ReadWhole(folder.Path() / "trace.txt");
    // Head and tail may hold 1000 bytes each. 4u << 20 is 4194304, the bytes sent before the
    // closing line, and gives the note its allowance.
    EXPECT_LE(trace.size(), 2000 + launcher::TraceFile::CutNote(4u << 20).size());
    // "Engine Shutdown\n" is 16 bytes long. The head is full long before it is written, so it can
    // only survive through the tail.
    EXPECT_EQ(trace.substr(trace.size() - 16), "Engine Shutdown\n");
}

TEST(Launcher, AStopSignalIsPassedOnToTheGame)
{
    // Under default handling SIGTERM would end the test program itself, so the test passes only if
    // RunWithTrace has taken the signal over while the game runs.
    const DefaultStopSignal defaultStop;
    TempFolder folder;
    launcher::TraceFile file;
    std::string error;
    ASSERT_TRUE(file.Open(folder.Path() / "trace.txt", {}, error)) << error;
    // Once the game says it is up, this process is asked to stop, as a desktop session would.
    std::atomic<bool> done{false};
    // RunWithTrace blocks this thread, so the signal has to come from another one.
    std::thread session(
        [&]
        {
            // The flag ends the wait if the game finishes without ever saying "up"; otherwise
            // join() would hang.
            while (!done && ReadWhole(folder.Path() / "trace.txt").find("up") == std::string::npos)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            // Once RunWithTrace has returned, SIGTERM has its default effect again and would kill
            // the tests.
            if (!done)
            {
                kill(getpid(), SIGTERM);
            }
        });
    // A shell runs its trap only after the foreground command ends, so the sleeps are kept short
    // to make it answer quickly.
    const int status = launcher::RunWithTrace(
        FakeGame(folder, "trap 'echo stopping; exit 0' TERM; echo up; while :; do sleep 0.05; done"), file);
    done = true;
    session.join();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The second line shows that the game's own handler ran and that output written after the
    // signal was still collected.
    EXPECT_EQ(ReadWhole(folder.Path() / "trace.txt"), "up\nstopping\n");

    struct sigaction now
    {
    };
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "the launcher gives SIGTERM back when the game has ended";
}

TEST(Launcher, OnlyAFolderOfTheUsersOwnThatNobodyElseCanOpenHoldsTheTrace)
{
    TempFolder folder;
    const std::filesystem::path own = folder.Path() / "own";
    ASSERT_EQ(mkdir(own.c_str(), 0700), 0);
    std::string error;
    EXPECT_TRUE(launcher::IsPrivateFolder(own, error)) << error;

    struct Case
    {
        const char* name;
        const char* said;
    };
    const std::filesystem::path link = folder.Path() / "link";
    // The target is the folder accepted above, so being a link is the only ground for refusal.
    std::filesystem::create_directory_symlink(own, link);
    const std::filesystem::path open = folder.Path() / "open";
    ASSERT_EQ(mkdir(open.c_str(), 0700), 0);
    // mkdir filters its mode through the umask, which would turn 0777 into 0755 under 022; chmod
    // sets the exact bits.
    ASSERT_EQ(chmod(open.c_str(), 0777), 0);
    const std::filesystem::path group = folder.Path() / "group";
    ASSERT_EQ(mkdir(group.c_str(), 0750), 0);
    std::ofstream(folder.Path() / "file") << "not a folder";
    for (const Case& refused :
         {Case{"link", "is a link"}, Case{"open", "mode 0777"}, Case{"group", "mode 0750"},
          Case{"file", "not a folder"}, Case{"missing", "cannot look at"}})
    {
        // Cleared so that a message left by an earlier case cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(launcher::IsPrivateFolder(folder.Path() / refused.name, error)) << refused.name;
        EXPECT_NE(error.find(refused.said), std::string::npos) << refused.name << ": " << error;
    }
    if (geteuid() == 0)
    {
        // Only the super-user can hand a folder to someone else, which is the case worth seeing.
        const std::filesystem::path theirs = folder.Path() / "theirs";
        ASSERT_EQ(mkdir(theirs.c_str(), 0700), 0);
        ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
        EXPECT_FALSE(launcher::IsPrivateFolder(theirs, error));
        EXPECT_NE(error.find("another user"), std::string::npos) << error;
    }
}

TEST(Launcher, AStateFolderPlantedAsALinkIsRefusedAndTheTraceItPointsAtIsKept)
{
    TempFolder folder;
    // The victim's own folder, with a trace worth keeping; another user plants the link to it.
    const std::filesystem::path victim = folder.Path() / "victim";
    ASSERT_EQ(mkdir(victim.c_str(), 0700), 0);
    std::ofstream(victim / "trace.txt") << "the victim's trace\n";
    // A mode unlike the 0600 of a newly written trace, so a replaced file would show even if its
    // text matched.
    ASSERT_EQ(chmod((victim / "trace.txt").c_str(), 0644), 0);
    const std::filesystem::path state = folder.Path() / "state";
    ASSERT_EQ(mkdir(state.c_str(), 0700), 0);
    std::filesystem::create_directory_symlink(victim, state / "glooptown");

    const std::filesystem::path said = folder.Path() / "stderr.txt";
    const pid_t child = fork();
    if (child == 0)
    {
        // Started as from the desktop: no standard stream is a terminal.
        const int nothing = open("/dev/null", O_RDWR);
        const int errors = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(nothing, STDIN_FILENO);
        dup2(nothing, STDOUT_FILENO);
        dup2(errors, STDERR_FILENO);
        setenv("XDG_STATE_HOME", state.c_str(), 1);
        execl(GLOOPTOWN_LAUNCHER_PROGRAM, GLOOPTOWN_LAUNCHER_PROGRAM, static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit keeps the forked copy from running the test program's
        // exit handlers, and 126 tells the parent that nothing was started.
        _exit(126);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 126) << "the launcher did not start";

    EXPECT_EQ(ReadWhole(victim / "trace.txt"), "the victim's trace\n");
    struct stat trace
    {
    };
    ASSERT_EQ(stat((victim / "trace.txt").c_str(), &trace), 0);
    EXPECT_EQ(trace.st_mode & 0777, 0644u);
    const std::string message = ReadWhole(said);
    EXPECT_NE(message.find("is a link"), std::string::npos) << message;
    EXPECT_NE(message.find("the trace stays on standard output"), std::string::npos) << message;
}

TEST(Launcher, AProcessTheGameLeftHoldingItsOutputDoesNotKeepTheLauncherWaiting)
{
    TempFolder folder;
    std::string trace;
    const std::filesystem::path left = folder.Path() / "left.pid";
    // The background sleep inherits standard output and holds the pipe's write end open, so end of
    // file would not come for 60 seconds.
    const int status = RunFakeGame(
        folder, "sleep 60 & echo $! > '" + left.string() + "'; echo 'Engine Shutdown'; exit 4", trace);
    const pid_t stillThere = std::stoi(ReadWhole(left));
    // Had the launcher waited for the pipe to close, the sleeper would be gone by now.
    EXPECT_EQ(kill(stillThere, 0), 0) << "the launcher waited for the game's own child";
    kill(stillThere, SIGKILL);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 4);
    EXPECT_EQ(trace, "Engine Shutdown\n");
}

TEST(Launcher, AGameWhoseLauncherIsKilledOutrightIsAskedToStop)
{
    TempFolder folder;
    const std::filesystem::path started = folder.Path() / "game.pid";
    // The process id is written under another name and then renamed, so the polling below cannot
    // read half a number. exec keeps the id, which makes $$ the id of the sleep itself.
    const std::filesystem::path game =
        FakeGame(folder, "echo $$ > '" + started.string() + ".new'; mv '" + started.string() + ".new' '" +
                             started.string() + "'; exec sleep 60");
    const pid_t launcherProcess = fork();
    if (launcherProcess == 0)
    {
        launcher::TraceFile file;
        std::string error;
        if (!file.Open(folder.Path() / "trace.txt", {}, error))
        {
            _exit(1);
        }
        _exit(launcher::RunWithTrace(game, file) == 0 ? 0 : 2);
    }
    ASSERT_GT(launcherProcess, 0);
    while (!std::filesystem::exists(started))
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const pid_t gameProcess = std::stoi(ReadWhole(started));
    // SIGKILL gives the launcher no chance to pass anything on, so whatever stops the game must
    // have been arranged beforehand.
    ASSERT_EQ(kill(launcherProcess, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(launcherProcess, &status, 0), launcherProcess);
    // The orphaned game is reaped by whoever adopts it; a zombie or no process both mean it stopped.
    bool stopped = false;
    // Up to 500 tries with 10 ms between them allow about five seconds.
    for (int tries = 0; tries < 500 && !stopped; ++tries)
    {
        const std::string state = ReadWhole("/proc/" + std::to_string(gameProcess) + "/stat");
        // The command name in parentheses may itself contain a parenthesis, so the last one is
        // sought. In "812 (sleep) Z" it is at index 10 and the state letter at 12.
        const std::size_t close = state.rfind(')');
        stopped = close == std::string::npos || state.compare(close + 2, 1, "Z") == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!stopped)
    {
        kill(gameProcess, SIGKILL);
    }
    EXPECT_TRUE(stopped) << "the game ran on after its launcher was killed";
}
