// Test support: sound files and sound devices for the tests. Every test starts on the headless sound
// device (ResetGameState installs it afresh, GameReset.h), which plays in real time into nothing without
// opening the machine's audio. Tests of the mixer itself install the SDL2_mixer device on one of SDL's own
// drivers, picked through SDL's variables before the device opens: "disk" writes the mixed output to a file
// (here as fast as the machine allows, so sounds end in milliseconds).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ScratchTree;

// The bytes of a mono 16-bit PCM WAV file: `frames` samples at `sampleRate` of a square wave of
// `amplitude` (0 gives silence).
std::string SquareWaveWav(int frames, int sampleRate, std::int16_t amplitude);

// Writes a square-wave WAV of `frames` samples at 8000 Hz under the tree's audio folder, at the game
// path "..\Assets\Resources\Audio\" + `file`.
void WriteSound(const ScratchTree& tree, const std::string& file, int frames, std::int16_t amplitude = 8000);

// Installs the SDL2_mixer device, on SDL's audio driver `name` at its next open.
void UseAudioDriver(const std::string& name);
// Installs the SDL2_mixer device on the disk driver writing to `file`, with no real-time pacing between
// buffers.
void UseDiskAudio(const std::string& file);

// Polls `done` until it is true or `limit` has passed; true when it became true. For waiting on the
// audio thread, which runs on its own.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));

// The 16-bit samples of a raw file written by the disk driver.
std::vector<std::int16_t> ReadSamples(const std::string& file);
