#include "MenuFixtures.h"

#include "audio/Audio.h"
#include "game/Factory.h"
#include "graphics/Graphics.h"
#include "objects/Event.h"
#include "objects/Level.h"
#include "objects/ObjectList.h"
#include "physics/Transform.h"
#include "support/SoundFiles.h"
#include "ui/BehaviorButton.h"
#include "ui/LevelScoreSystem.h"

#include <cmath>

namespace MenuFixtures
{
LevelInfo& Record(const std::string& level)
{
    return Factory::GetLevelScoreSystem()->GetLevelInfo(level);
}

std::string FinishCurrentLevel(bool time, bool collected, bool finished)
{
    LevelScoreSystem* scores = Factory::GetLevelScoreSystem();
    // The run's flags stand before the exit is reached, as in play, so the finish sees them.
    LevelInfo& record = scores->GetLevelInfo(scores->GetCurrentLevelName());
    record.time = time;
    record.collected = collected;
    Event event(nullptr, "LevelFinished");
    scores->OnNotify(nullptr, &event);
    record.finished = finished;
    return scores->GetLastFinishedLevel();
}

MenuWorld::MenuWorld()
{
    for (const char* sound : {"Hover", "Press", "Fanfare", "Theme", "Other"})
    {
        Write("..\\Assets\\Resources\\Audio\\" + std::string(sound) + ".wav",
              SquareWaveWav(80000, 8000, 8000));
    }
    Audio::Init();
}

MenuWorld::~MenuWorld()
{
    Audio::Shutdown();
}

void MenuWorld::PointAt(float x, float y)
{
    // The screen-to-world map is affine: two corners give it, and its inverse.
    const Vector2d origin = Graphics::ScreenToWorld(0.0f, 0.0f);
    const Vector2d corner = Graphics::ScreenToWorld(1920.0f, 1080.0f);
    const float sx = (x - origin.x) / (corner.x - origin.x) * 1920.0f;
    const float sy = (y - origin.y) / (corner.y - origin.y) * 1080.0f;
    Game().Input().MoveMouse(static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)));
}

void MenuWorld::PointAt(const std::string& name)
{
    const Point3d at = Position(name);
    PointAt(at.x, at.y);
}

void MenuWorld::Click()
{
    Game().Input().MouseButton(1, true);
    Game().Input().MouseButton(1, false);
}

void MenuWorld::Tap(int scancode)
{
    // The key is read in the frame after its input update, and the buttons follow in the next two.
    Press(scancode);
    Frame();
    Release(scancode);
    Frames(3);
}

std::vector<std::string> LitButtons()
{
    std::vector<std::string> lit;
    for (const GameObject* object : *Factory::GetCurrentLevel()->activeList)
    {
        const auto* button = object->GetComponent<BehaviorButton>();
        if (button != nullptr && button->GetCurrentState() == BehaviorButton::HOVERED)
        {
            lit.push_back(object->Name());
        }
    }
    return lit;
}

void MenuWorld::ClickOn(const std::string& name)
{
    PointAt(name);
    // The mouse moves in this frame's input update, the collider manager sees it in the next frame
    // and the button in the one after.
    Frames(3);
    Click();
    Frame();
}
} // namespace MenuFixtures
