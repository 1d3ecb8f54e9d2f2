// Test support: the headless platform for whole-system tests. Installs a stepped clock, a fed input
// source, the headless window system and the recording graphics device, and on destruction takes every
// process-wide system back to its state before start-up, so the next test starts fresh.
#pragma once

#include "platform/FedInputSource.h"
#include "platform/HeadlessGraphicsDevice.h"
#include "platform/HeadlessWindowSystem.h"
#include "platform/SteppedClock.h"

class HeadlessGame
{
public:
    HeadlessGame();
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    FedInputSource& Input() { return m_input; }
    SteppedClock& Clock() { return m_clock; }
    HeadlessWindowSystem& Windows() { return m_windows; }
    HeadlessGraphicsDevice& Device() { return m_device; }

    // Takes every process-wide system back to its state before start-up (ResetGameState), keeping the
    // installed platform but with a fresh clock and input (time from zero, nothing held).
    void Restart();
    // Runs the input manager's update, as the engine does after each game-state update.
    void PumpInput();

private:
    SteppedClock m_clock;
    FedInputSource m_input;
    HeadlessWindowSystem m_windows;
    HeadlessGraphicsDevice m_device;
};
