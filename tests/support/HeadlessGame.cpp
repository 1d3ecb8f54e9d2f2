#include "support/HeadlessGame.h"

#include "engine/GSM.h"
#include "engine/TraceCapture.h"
#include "graphics/Graphics.h"
#include "input/InputManager.h"
#include "objects/Factory.h"
#include "ui/LevelTracker.h"
#include "ui/MenuFocus.h"
#include "ui/Pointer.h"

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
    TraceCapture quiet;
    GSM::Reset();
    Factory::Reset();
    Graphics::Reset();
    InputManager::Instance().Reset();
    InputManager::Instance().CopyObserversFrom(Subject());
    LevelTracker::Instance().Clear();
    MenuFocus::Reset();
    Pointer::Reset();
}

void HeadlessGame::PumpInput()
{
    InputManager::Instance().Update();
}
