// Menus and progression: a medal badge beside a level button of the level-select screen. It shows
// Pending until the level has been finished in this run of the game, then whether its medal (time,
// collectable or finish) was earned in the level's latest run. The badge is paired with its button by
// the level file's "CogID" values; the paired button's next level, without its "GS_" (the first three
// characters), is the level name the score system keys by. An unpaired badge shows the record of its
// "Level".
#pragma once

#include "behaviors/Behavior.h"
#include "ui/MedalMode.h"

#include <string>

class BehaviorShowEarnedMedal : public Behavior
{
public:
    enum State : int
    {
        PENDING = 0,
        EARNED = 1,
        NOT_EARNED = 2,
        STATE_COUNT = 3,
    };

    explicit BehaviorShowEarnedMedal(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorShowEarnedMedal(const BehaviorShowEarnedMedal& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // "Animations" (Pending, Earned, NotEarned), "CheckTimer", "CheckCollectable" (bools) and "Level"
    // (string), all required.
    bool ReadJSON(JsonReader& block) override;
    bool OnNotify(Subject* sender, Event* event) override;
    // No contact changes it.
    ContactHearing HearsContacts() const override { return ContactHearing::None; }

    const std::string& GetLevelName() const { return m_levelName; }
    MedalMode GetMode() const { return m_mode; }
    // Whether the paired object's button has been found (at the badge's first state change).
    bool FoundButton() const { return m_foundButton; }

protected:
    void OnEnter() override;
    void OnUpdate(float dt) override;

private:
    std::string m_levelName;
    // The paired object's button has been found and its level read (once, at the first state change).
    bool m_foundButton = false;
    MedalMode m_mode = MedalMode::FINISH;
};
