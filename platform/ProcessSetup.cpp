#include "platform/ProcessSetup.h"

#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace
{
volatile std::sig_atomic_t g_stopAsked = 0;
// The first stop signal that arrived, for the grace period's end; 0 before any.
volatile std::sig_atomic_t g_stopSignal = 0;

// Seconds a stopping game has to finish its frame and shut down. A game busy loading (a long level, a
// slow disk) polls no events; it ends by the signal itself once this has passed.
constexpr unsigned kStopGraceSeconds = 2;

extern "C" void OnStopSignal(int signal)
{
    g_stopAsked = 1;
    if (g_stopSignal == 0)
    {
        g_stopSignal = signal;
        alarm(kStopGraceSeconds);
    }
}

extern "C" void OnGraceOver(int)
{
    // Only async-signal-safe calls: the default action of the stop signal ends the process by it.
    const int signal = g_stopSignal != 0 ? static_cast<int>(g_stopSignal) : SIGTERM;
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
}

void Catch(int signal, void (*handler)(int))
{
    // A game started with the signal ignored (nohup, a shell's background job for SIGINT) keeps
    // ignoring it.
    struct sigaction current = {};
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
    {
        return;
    }
    struct sigaction caught = {};
    caught.sa_handler = handler;
    sigemptyset(&caught.sa_mask);
    // A signal in the middle of a read or write lets it finish instead of failing it.
    caught.sa_flags = SA_RESTART;
    sigaction(signal, &caught, nullptr);
}

bool IsOpen(int descriptor)
{
    return fcntl(descriptor, F_GETFD) != -1;
}
} // namespace

bool ProcessSetup::OpenClosedStandardDescriptors()
{
    // Going up from 0, the lowest free number is always the one being mended, and open() takes the
    // lowest free number.
    for (int descriptor = 0; descriptor <= 2; ++descriptor)
    {
        if (IsOpen(descriptor))
        {
            continue;
        }
        const int opened = open("/dev/null", O_RDWR);
        if (opened != descriptor)
        {
            if (opened != -1)
            {
                close(opened);
            }
            return false;
        }
    }
    return true;
}

void ProcessSetup::InstallSignalHandlers()
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);

    // Caught before SDL starts, so SDL leaves them to us: its own quit event would wait for a frame that
    // a game still loading never reaches.
    for (const int signal : {SIGHUP, SIGTERM, SIGINT})
    {
        Catch(signal, &OnStopSignal);
    }
    Catch(SIGALRM, &OnGraceOver);
}

bool ProcessSetup::TakeStopSignal()
{
    if (g_stopAsked == 0)
    {
        return false;
    }
    g_stopAsked = 0;
    return true;
}
