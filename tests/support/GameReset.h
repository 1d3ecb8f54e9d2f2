// Test support: the one way every test harness takes the game's process-wide state back to where a fresh
// process starts, so no test sees what an earlier one left behind, whatever order they run in.
#pragma once

// Unloads every level and archetype, empties every component manager, the draw list, the input state,
// the level progress and the menu focus, shuts the sound down, puts the engine, the game state manager
// and the lanterns' memory of their key back before start-up and seeds the random generator as a fresh
// process has it. The sound device becomes a fresh headless one (UseHeadlessAudio). The rest of the
// installed platform (clock, window system, input source, graphics device) is left as it is: harnesses
// install their own.
void ResetGameState();

class HeadlessAudioDevice;
// The headless sound device of this test, for its failures (FailOpenWith).
HeadlessAudioDevice& HeadlessSound();
// A fresh headless sound device, installed for the audio engine's next start: it plays in real time
// into nothing, without opening the machine's audio.
void UseHeadlessAudio();
