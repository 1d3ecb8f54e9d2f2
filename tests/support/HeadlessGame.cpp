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
}

void HeadlessGame::PumpInput()
{
    InputManager::Instance().Update();
}
