// Engine core: the request to end the game. It sits below the rest of the engine because graphics
// makes it too: the window procedure asks to quit when the window is destroyed, and a graphics device
// that cannot start tells why in the same words as the engine. The engine's main loop (Engine.h) shuts
// everything down at the end of the frame in which quitting was asked for.
#pragma once

#include <string>

namespace Engine
{
// The window procedure calls it with true when the window is destroyed.
void RequestQuit(bool quit);
bool IsQuitRequested();
// The player closed the window (the platform's quit event, met by the input update). The main loop takes
// the request right after the input update and shuts the window down, which then asks to quit.
void RequestWindowClose();
// True once after each RequestWindowClose.
bool TakeWindowCloseRequest();

// Ends the game because it cannot run without what `reason` names (the Assets folder, the state
// file...): quitting is requested, the normal shutdown runs at the end of the frame (of the first frame
// when called during Init), then the reason is told with ReportStop and the game's main returns
// ExitStatus(). Only the first reason of a run is told.
void RequestStop(const std::string& reason);
// The first reason given to RequestStop in this run; empty while the game may run.
const std::string& StopReason();
// Forgets the reason, so a new start-up may stop for its own.
void ClearStopReason();
// What the game's main returns once the engine has stopped: 0, or 1 after RequestStop.
int ExitStatus();
// Tells the player why the game stops: "Glooptown cannot go on: " + reason on standard error, after
// the trace written so far.
void ReportStop(const std::string& reason);
} // namespace Engine
