#include "support/HeadlessGame.h"

#include "input/InputManager.h"
#include "support/GameReset.h"

HeadlessGame::HeadlessGame()
{
    Clock::Use(&m_clock);
    InputSource::Use(&m_input);
    WindowSystem::Use(&m_windows);
    GraphicsDevice::Use(&m_device);
    InputManager::Instance().Reset();
}

HeadlessGame::~HeadlessGame()
{
    Restart();
    GraphicsDevice::Use(nullptr);
    WindowSystem::Use(nullptr);
    InputSource::Use(nullptr);
    Clock::Use(nullptr);
}

void HeadlessGame::Restart()
{
    ResetGameState();
    // A new run starts where a new process would: the clock at zero (the engine measures its first frame
    // from there) and no key or mouse button held.
    m_clock = SteppedClock();
    m_input = FedInputSource();
}

void HeadlessGame::PumpInput()
{
    InputManager::Instance().Update();
}
