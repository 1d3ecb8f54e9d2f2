#include "support/HeadlessGame.h"

#include "engine/GSM.h"
#include "graphics/Graphics.h"
#include "input/InputManager.h"
#include "objects/Factory.h"
#include "support/TraceCapture.h"
#include "ui/LevelTracker.h"

HeadlessGame::HeadlessGame()
{
    Clock::Use(&m_clock);
    InputSource::Use(&m_input);
    InputManager::Instance().Reset();
}

HeadlessGame::~HeadlessGame()
{
    Restart();
    InputSource::Use(nullptr);
    Clock::Use(nullptr);
}

void HeadlessGame::Restart()
{
    TraceCapture quiet;
    GSM::Reset();
    Factory::Reset();
    Graphics::Shutdown();
    InputManager::Instance().Reset();
    InputManager::Instance().CopyObserversFrom(Subject());
    LevelTracker::Instance().Clear();
}

void HeadlessGame::PumpInput()
{
    InputManager::Instance().Update();
}
