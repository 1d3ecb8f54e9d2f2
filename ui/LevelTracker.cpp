/*
 * Remembers the game levels loaded so far and sets the locks on the level-select screen from them.
 * Each load of a game level adds its state name; a load of GS_LevelSelect collects the level
 * buttons, locks them and unlocks those whose next level is on the list. Names are compared whole,
 * so a button must give the state name exactly as it was loaded.
 */
#include "ui/LevelTracker.h"

#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "ui/LevelSelectButton.h"

#include <algorithm>

LevelTracker& LevelTracker::Instance()
{
    static LevelTracker tracker;
    return tracker;
}

void LevelTracker::OnStateLoaded(const std::string& state, bool isGameLevel, const ObjectList* sleeping)
{
    if (isGameLevel)
    {
        // Replaying a level loads it again, so the search keeps each name in the list once.
        if (std::find(m_unlockedLevels.begin(), m_unlockedLevels.end(), state) == m_unlockedLevels.end())
        {
            m_unlockedLevels.push_back(state);
        }
        return;
    }
    if (state != "GS_LevelSelect")
    {
        return;
    }
    m_levelButtons.clear();
    if (sleeping == nullptr)
    {
        return;
    }
    for (GameObject* object : *sleeping)
    {
        // The cast gives null for a behavior that is no level-select button, which leaves the
        // object out.
        auto* button = dynamic_cast<LevelSelectButton*>(object->GetComponent(BEHAVIOR));
        if (button != nullptr && button->IsLevelButton())
        {
            m_levelButtons.push_back(object);
        }
    }
    for (GameObject* object : m_levelButtons)
    {
        auto* button = dynamic_cast<LevelSelectButton*>(object->GetComponent(BEHAVIOR));
        // The cast needs no test here, because only objects that passed it above are in the list.
        button->Lock();
        const std::string next = button->GetNextLevel();
        if (std::find(m_unlockedLevels.begin(), m_unlockedLevels.end(), next) != m_unlockedLevels.end())
        {
            button->Unlock();
        }
    }
    // The level owns these objects, so no pointer to them is kept past the refresh.
    m_levelButtons.clear();
}

void LevelTracker::Clear()
{
    m_unlockedLevels.clear();
    m_levelButtons.clear();
}
