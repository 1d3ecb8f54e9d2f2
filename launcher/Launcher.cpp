#include "launcher/Launcher.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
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
[[noreturn]] void BecomeGame(const char* game, int traceOut, const sigset_t& mask, const std::string& failure,
                             pid_t launcher)
{
    // A launcher killed outright would otherwise leave the game running with nobody to see it end.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != launcher)
    {
        _exit(127);
    }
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

bool IsPrivateFolder(const std::filesystem::path& folder, std::string& error)
{
    struct stat status
    {
    };
    if (lstat(folder.c_str(), &status) != 0)
    {
        error = "cannot look at " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    if (S_ISLNK(status.st_mode))
    {
        error = folder.string() + " is a link, not a folder of its own";
    }
    else if (!S_ISDIR(status.st_mode))
    {
        error = folder.string() + " is not a folder";
    }
    else if (status.st_uid != geteuid())
    {
        error = folder.string() + " belongs to another user";
    }
    else if ((status.st_mode & 07777) != 0700)
    {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
        error = folder.string() + " has mode " + mode + ", not 0700";
    }
    else
    {
        return true;
    }
    return false;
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
    const pid_t self = getpid();
    const pid_t child = fork();
    if (child == 0)
    {
        BecomeGame(game.c_str(), pipeEnds[1], oldMask, failure, self);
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

    // Until the game has ended and its last words are read: it is never left waiting on a full pipe, and
    // a process it started that still holds the pipe does not keep the launcher here.
    std::array<char, 1 << 16> buffer;
    int status = 0;
    bool ended = false;
    for (;;)
    {
        if (!ended)
        {
            pollfd output{pipeEnds[0], POLLIN, 0};
            poll(&output, 1, 100);
            ended = waitpid(child, &status, WNOHANG) == child;
            if (ended)
            {
                g_game = 0;
                // What is still in the pipe is read without waiting for more.
                fcntl(pipeEnds[0], F_SETFL, fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);
            }
            else if ((output.revents & (POLLIN | POLLHUP)) == 0)
            {
                continue;
            }
        }
        const ssize_t got = read(pipeEnds[0], buffer.data(), buffer.size());
        if (got > 0)
        {
            trace.Write({buffer.data(), static_cast<std::size_t>(got)});
        }
        else if (got == 0 || (errno != EINTR && errno != EAGAIN) || (ended && errno == EAGAIN))
        {
            break;
        }
    }
    close(pipeEnds[0]);
    while (!ended && waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    g_game = 0;
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
    {
        sigaction(kStopSignals[i], &previous[i], nullptr);
    }
    trace.Finish();
    if (!trace.Problem().empty())
    {
        std::fprintf(stderr, "glooptown: %s\n", trace.Problem().c_str());
    }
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
