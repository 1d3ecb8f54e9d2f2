// Test support: the headless platform for whole-system tests. Installs a stepped clock and a fed input
// source, and on destruction takes every process-wide system back to its state before start-up, so the
// next test starts fresh.
#pragma once

#include "platform/FedInputSource.h"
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

    // Takes every process-wide system back to its state before start-up, keeping the installed platform.
    void Restart();
    // Runs the input manager's update, as the engine does after each game-state update.
    void PumpInput();

private:
    SteppedClock m_clock;
    FedInputSource m_input;
};
