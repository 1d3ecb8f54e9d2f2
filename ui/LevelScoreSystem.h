// Menus and progression: the medal flags of every level, kept in memory for the run (nothing is saved).
// It is the first observer of every level's event manager, so it hears "Collected", "OutOfTime" and
// "LevelFinished" before any behavior, and consumes them.
#pragma once

#include "objects/Observer.h"
#include "ui/LevelInfo.h"

#include <map>
#include <string>

class LevelScoreSystem : public Observer
{
public:
    // The level's flags back to (time, not collected, not finished); called on every load of the level.
    void ResetLevel(const std::string& levelName);
    // The level's flags, created with the defaults if missing.
    LevelInfo& GetLevelInfo(const std::string& levelName);
    // The best of each flag over every finished run of the level in this run of the game: a worse run
    // never takes a medal away. All false until the level is first finished.
    LevelInfo GetBestLevelInfo(const std::string& levelName) const;
    std::string GetLastFinishedLevel() const { return m_lastFinishedLevel; }
    std::string GetCurrentLevelName() const;
    bool OnNotify(Subject* sender, Event* event) override;
    // Forgets every level: a new run of the game.
    void Clear();

private:
    std::map<std::string, LevelInfo> m_scores;
    std::map<std::string, LevelInfo> m_best;
    LevelInfo* m_currentRecord = nullptr;
    std::string m_lastFinishedLevel;
};
