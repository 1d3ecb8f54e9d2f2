// Gameplay behaviors: a level exit, typically a sign at the end of a level. When Vozer touches it, it
// announces "LevelFinished" (the level score system records it) and asks the game state manager for the
// exit's next level, which slides in from the right; a previous-level sign leads back instead, without
// the slide. Every exit also answers the debug keys "[" (previous level) and "]" (next level) while the
// game is not paused. On a podium screen (a level whose name contains "Transition") Enter, or the
// gamepad's south button, goes through the exit as Vozer would. The exit is the only place that decides which
// level follows: its archetype's "NextLevel", or per object the level file's "NextLevel" and "PrevLevel".
#pragma once

#include "behaviors/Behavior.h"
#include "platform/Scancodes.h"

#include <string>

class BehaviorLoadLevel : public Behavior
{
public:
    // Seconds after firing during which the exit ignores Vozer, so his contact in the frames before the
    // state change cannot fire it again.
    static constexpr float kCooldownSeconds = 0.5f;
    // The keys that jump to the previous and the next level at once.
    static constexpr int kPreviousLevelKey = Scancode::kLeftBracket;
    static constexpr int kNextLevelKey = Scancode::kRightBracket;

    // An exit to `nextLevel` (the factory passes "GS_TEST") with no previous level.
    BehaviorLoadLevel(GameObject* owner, std::string nextLevel);
    // The copy for `newOwner` (Clone).
    BehaviorLoadLevel(const BehaviorLoadLevel& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // "NextLevel" (string) and "IsPrevLevelSign" (bool), both required.
    bool ReadJSON(JsonReader& block) override;
    bool OnNotify(Subject* sender, Event* event) override;
    // It acts only on contacts of its own object.
    ContactHearing HearsContacts() const override { return ContactHearing::OwnObject; }

    // The level loader's per-object settings.
    void SetNextLevel(const std::string& name) { m_nextLevel = name; }
    void SetPrevLevel(const std::string& name) { m_prevLevel = name; }
    // An exit takes both its ways from its level entry.
    bool TakesEntryKey(std::string_view key) const override
    {
        return key == "NextLevel" || key == "PrevLevel";
    }
    void TakeEntry(const LevelEntrySettings& settings) override
    {
        if (settings.nextLevel)
        {
            m_nextLevel = *settings.nextLevel;
        }
        if (settings.prevLevel)
        {
            m_prevLevel = *settings.prevLevel;
        }
    }
    const std::string& GetNextLevel() const { return m_nextLevel; }
    const std::string& GetPrevLevel() const { return m_prevLevel; }
    bool IsPrevLevelSign() const { return m_isPrevLevelSign; }
    float GetCooldown() const { return m_cooldown; }

protected:
    void OnUpdate(float dt) override;

private:
    void Touched(const GameObject* toucher);
    // Announces the finish and asks for the exit's level, unless it fired less than the cooldown ago.
    void Fire();

    std::string m_nextLevel;
    std::string m_prevLevel;
    bool m_isPrevLevelSign = false;
    // Seconds left before the exit may fire again; counts down below zero while idle.
    float m_cooldown = 0.0f;
};
