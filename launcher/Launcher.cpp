#include "launcher/Launcher.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace launcher
{

namespace
{

constexpr std::array<int, 4> kStopSignals = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// The running game, for the signal handler; 0 while there is none.
volatile sig_atomic_t g_game = 0;

void PassOn(int signal)
{
    if (g_game > 0)
    {
        kill(static_cast<pid_t>(g_game), signal);
    }
}

sigset_t StopSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kStopSignals)
    {
        sigaddset(&set, signal);
    }
    return set;
}

// Runs in the forked child, so it only calls what is safe there; `failure` is said if exec fails.
[[noreturn]] void BecomeGame(const char* game, int traceOut, const sigset_t& mask, const std::string& failure)
{
    dup2(traceOut, STDOUT_FILENO);
    sigprocmask(SIG_SETMASK, &mask, nullptr);
    char* const arguments[] = {const_cast<char*>(game), nullptr};
    execv(game, arguments);
    const ssize_t said = write(STDERR_FILENO, failure.data(), failure.size());
    (void)said;
    _exit(127);
}

} // namespace

std::filesystem::path TraceFolder(const char* xdgStateHome, const char* home)
{
    if (xdgStateHome != nullptr && xdgStateHome[0] == '/')
    {
        return std::filesystem::path(xdgStateHome) / "glooptown";
    }
    if (home != nullptr && home[0] == '/')
    {
        return std::filesystem::path(home) / ".local" / "state" / "glooptown";
    }
    return {};
}

bool MakeFolder(const std::filesystem::path& folder, std::string& error)
{
    std::filesystem::path partial;
    for (const std::filesystem::path& part : folder)
    {
        partial /= part;
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
        {
            error = "cannot create " + partial.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    std::error_code code;
    if (!std::filesystem::is_directory(folder, code))
    {
        error = folder.string() + " is not a folder";
        return false;
    }
    return true;
}

bool StartedFromTerminal()
{
    return isatty(STDIN_FILENO) || isatty(STDOUT_FILENO) || isatty(STDERR_FILENO);
}

void StartGame(const std::filesystem::path& game, std::string& error)
{
    // The game ignores its command line: it is given only its own name.
    char* const arguments[] = {const_cast<char*>(game.c_str()), nullptr};
    execv(game.c_str(), arguments);
    error = "cannot start " + game.string() + ": " + std::strerror(errno);
}

int RunWithTrace(const std::filesystem::path& game, TraceFile& trace)
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
    {
        std::fprintf(stderr, "glooptown: cannot make the trace pipe: %s\n", std::strerror(errno));
        trace.Finish();
        return 127 << 8;
    }
    // The stop signals wait until the game's id is known, so none is lost in between.
    const sigset_t stopSignals = StopSignalSet();
    sigset_t oldMask;
    sigprocmask(SIG_BLOCK, &stopSignals, &oldMask);
    const std::string failure = "glooptown: cannot start " + game.string() + "\n";
    const pid_t child = fork();
    if (child == 0)
    {
        BecomeGame(game.c_str(), pipeEnds[1], oldMask, failure);
    }
    close(pipeEnds[1]);
    if (child < 0)
    {
        std::fprintf(stderr, "glooptown: cannot start the game: %s\n", std::strerror(errno));
        close(pipeEnds[0]);
        sigprocmask(SIG_SETMASK, &oldMask, nullptr);
        trace.Finish();
        return 127 << 8;
    }
    g_game = child;
    std::array<struct sigaction, kStopSignals.size()> previous{};
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
    {
        sigaction(kStopSignals[i], nullptr, &previous[i]);
        // A signal the launcher was told to ignore (nohup) stays ignored by both.
        if (previous[i].sa_handler != SIG_IGN)
        {
            struct sigaction passOn
            {
            };
            passOn.sa_handler = PassOn;
            sigemptyset(&passOn.sa_mask);
            sigaction(kStopSignals[i], &passOn, nullptr);
        }
    }
    sigprocmask(SIG_SETMASK, &oldMask, nullptr);

    // Until the game closes its end: it is never left waiting on a full pipe.
    std::array<char, 1 << 16> buffer;
    for (;;)
    {
        const ssize_t got = read(pipeEnds[0], buffer.data(), buffer.size());
        if (got > 0)
        {
            trace.Write({buffer.data(), static_cast<std::size_t>(got)});
        }
        else if (got == 0 || errno != EINTR)
        {
            break;
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    g_game = 0;
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
    {
        sigaction(kStopSignals[i], &previous[i], nullptr);
    }
    trace.Finish();
    return status;
}

void ExitLike(int waitStatus)
{
    if (WIFSIGNALED(waitStatus))
    {
        const int signal = WTERMSIG(waitStatus);
        // The game's crash already left its core, if any; the launcher leaves none of its own.
        const struct rlimit noCore
        {
            0, 0
        };
        setrlimit(RLIMIT_CORE, &noCore);
        std::signal(signal, SIG_DFL);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        sigprocmask(SIG_UNBLOCK, &only, nullptr);
        raise(signal);
        std::_Exit(128 + signal);
    }
    std::exit(WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 1);
}

} // namespace launcher
