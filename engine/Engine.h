// Engine core: the life of the process. Init brings every system up in a fixed order, Update runs one
// frame (waiting first until a sixtieth of a second has passed since the previous frame), and Shutdown
// takes the systems down once the window has been destroyed. No game logic lives here: each frame hands
// the frame time to the game state manager, then lets input, graphics and audio do their work.
#pragma once

#include <string>
#include <vector>

namespace Engine
{
// Frames start once this many seconds have passed since the previous frame's start.
constexpr float kFrameSeconds = 0.01667f;

void Init();
void Update();
// Runs at the end of the frame in which quitting was requested.
void Shutdown();
bool IsRunning();
// The window procedure calls it with true when the window is destroyed.
void RequestQuit(bool quit);
bool IsQuitRequested();

// Ends the game because it cannot run without what `reason` names (the Assets folder, the state
// file...): quitting is requested, the normal shutdown runs at the end of the frame (of the first frame
// when called during Init), then the reason is told with ReportStop and the game's main returns
// ExitStatus(). Only the first reason of a run is told.
void RequestStop(const std::string& reason);
// What the game's main returns once the engine has stopped: 0, or 1 after RequestStop.
int ExitStatus();
// Tells the player why the game stops: "Glooptown cannot go on: " + reason on standard error, after
// the trace written so far.
void ReportStop(const std::string& reason);
// The frame time of the frame being run, in seconds.
float GetFrameTime();
// Takes the engine back to its state before Init: not running, no quit requested, both debug bindings
// as before start-up. The game itself never calls it; a new run in the same process (a test, a replay)
// starts with it.
void Reset();

// Debug key bindings 0 and 1: a binding is held when every key in it is down (an empty binding counts
// as held). Binding 0 lights every lantern ("."), binding 1 opens every door (",").
bool KeyBindingHeld(int index);
const std::vector<int>& KeyBindingKeys(int index);
void SetKeyBinding(int index, std::vector<int> scancodes);
} // namespace Engine
