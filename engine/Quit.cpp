/*
 * Keeps the quit flag, the window-close request and the stop reason in one static state for the
 * main loop to poll, and derives the exit status from the reason.
 */
#include "engine/Quit.h"

#include <iostream>

namespace
{
struct QuitState
{
    bool quitRequested = false;
    bool windowCloseRequested = false;
    // Why the game stops, empty while it may run.
    std::string stopReason;
};

QuitState& State()
{
    static QuitState state;
    return state;
}
} // namespace

// Passing false withdraws the request but leaves any stop reason, so ExitStatus() would still be
// 1.
void Engine::RequestQuit(bool quit)
{
    State().quitRequested = quit;
}

bool Engine::IsQuitRequested()
{
    return State().quitRequested;
}

void Engine::RequestWindowClose()
{
    State().windowCloseRequested = true;
}

bool Engine::TakeWindowCloseRequest()
{
    const bool requested = State().windowCloseRequested;
    State().windowCloseRequested = false;
    return requested;
}

void Engine::RequestStop(const std::string& reason)
{
    QuitState& state = State();
    // An empty string means no reason, so an empty `reason` requests quitting but keeps the exit
    // status 0.
    if (state.stopReason.empty())
    {
        state.stopReason = reason;
    }
    state.quitRequested = true;
}

const std::string& Engine::StopReason()
{
    return State().stopReason;
}

void Engine::ClearStopReason()
{
    State().stopReason.clear();
}

int Engine::ExitStatus()
{
    return State().stopReason.empty() ? 0 : 1;
}

void Engine::ReportStop(const std::string& reason)
{
    std::cout.flush();
    std::cerr << "Glooptown cannot go on: " << reason << "\n";
    std::cerr.flush();
}
