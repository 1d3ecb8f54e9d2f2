#include "platform/ProcessSetup.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{
volatile std::sig_atomic_t g_hangup = 0;

extern "C" void OnHangup(int)
{
    g_hangup = 1;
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

    // A game started under nohup was asked to outlive its terminal: it keeps ignoring the hang-up.
    struct sigaction current = {};
    if (sigaction(SIGHUP, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
    {
        return;
    }
    struct sigaction hangup = {};
    hangup.sa_handler = &OnHangup;
    sigemptyset(&hangup.sa_mask);
    // A hang-up in the middle of a read or write lets it finish instead of failing it.
    hangup.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &hangup, nullptr);
}

bool ProcessSetup::TakeHangup()
{
    if (g_hangup == 0)
    {
        return false;
    }
    g_hangup = 0;
    return true;
}
