// Menus and progression: which playable levels the player has reached in this run, and the locks of the
// level-select buttons that follow from it. A game state tells it of every level it loaded, with the list
// its level's objects sleep in.
#pragma once

#include <string>
#include <vector>

class GameObject;
class ObjectList;

class LevelTracker
{
public:
    static LevelTracker& Instance();

    // A game level's state is remembered as reached; the "GS_LevelSelect" state locks every level button
    // among the objects of its freshly loaded level (`sleeping`, may be null), then unlocks those whose
    // level was reached.
    void OnStateLoaded(const std::string& state, bool isGameLevel, const ObjectList* sleeping);
    const std::vector<std::string>& GetUnlockedLevels() const { return m_unlockedLevels; }
    // Forgets every level reached: a new run of the game.
    void Clear();

private:
    LevelTracker() = default;

    std::vector<std::string> m_unlockedLevels;
    // The buttons found at the last refresh; they belong to the level-select level and are only used
    // during the refresh itself.
    std::vector<GameObject*> m_levelButtons;
};
