// The game: the layer that ties the engine into this game. It owns the main loop (here), the game states
// and their manager (GSM), the object manager (Factory: every level, every object and the archetypes),
// the level loader and the table of component names; it hands the behaviors and menus what they may ask
// of it (behaviors/GameServices.h). Nothing below it includes it.
//
// The life of the process. Init brings every system up in a fixed order, Update runs one
// frame (waiting first until a sixtieth of a second has passed since the previous frame), and Shutdown
// takes the systems down once the window has been destroyed. No game logic lives here: each frame hands
// the frame time to the game state manager, then lets input, graphics and audio do their work.
#pragma once

#include "engine/Quit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
// Frames start once this many seconds have passed since the previous frame's start.
constexpr float kFrameSeconds = 0.01667f;
// The most game time one frame advances: the frame the limiter makes on its millisecond clock (17 ms),
// so a full-speed frame counts as it always did. A slower frame plays the game slower; bodies integrate
// their own (slightly shorter) step of it whatever the frame rate, so Vozer covers the same ground in
// every second the time bar counts.
constexpr float kLongestGameStep = 0.017f;

void Init();
// One frame, including the frame limiter's wait.
void Update();
// For a host whose platform calls it back at every display refresh (a browser's animation frames):
// the refresh paces the frames in place of the limiter, whose fixed 17 ms would drift against a
// 60 Hz display and drop every few frames. The host asks how long ago the previous frame started and
// runs the next one at once with RunFrame, which is Update without the wait.
std::uint32_t MillisecondsSinceFrame();
void RunFrame();
// Runs at the end of the frame in which quitting was requested.
void Shutdown();
bool IsRunning();
// The frame time of the frame being run, in seconds, as measured.
float GetFrameTime();
// The game time a frame of `frameTime` seconds advances: the frame time, up to kLongestGameStep.
float GameStep(float frameTime);
// Takes the engine back to its state before Init: not running, no quit requested or stop reason, both
// debug bindings
// as before start-up. The game itself never calls it; a new run in the same process (a test, a replay)
// starts with it.
void Reset();

// The Assets folder, looked at again when a level cannot be read mid-game: data moved away or made
// unreadable while the game runs stops it as a start without its data would (the message, exit
// status 1), rather than leaving a black level, pause menu or quit dialog the player cannot leave.
// False, with the stop requested, when the folder is gone.
bool CheckAssetsFolder();

// Debug key bindings 0 and 1: a binding is held when every key in it is down (an empty binding counts
// as held). Binding 0 lights every lantern ("."), binding 1 opens every door (",").
bool KeyBindingHeld(int index);
const std::vector<int>& KeyBindingKeys(int index);
void SetKeyBinding(int index, std::vector<int> scancodes);
} // namespace Engine
