/*
 * Turns level events into medal flags, held in two maps: m_scores for the current try of each
 * level and m_best for what its finished tries earned together. Events change the record of
 * whichever level is current, and only LevelFinished carries it over into m_best. ResetLevel
 * therefore leaves earned medals alone, while Clear drops both maps.
 */
#include "ui/LevelScoreSystem.h"

#include "behaviors/GameServices.h"
#include "objects/Event.h"

void LevelScoreSystem::ResetLevel(const std::string& levelName)
{
    const auto [it, created] = m_scores.insert_or_assign(levelName, LevelInfo());
    if (created)
    {
        m_currentRecord = &it->second;
    }
}

LevelInfo& LevelScoreSystem::GetLevelInfo(const std::string& levelName)
{
    // A std::map does not move its entries, so the reference stays valid until Clear, and
    // ResetLevel overwrites the same entry in place.
    LevelInfo& record = m_scores[levelName];
    m_currentRecord = &record;
    return record;
}

LevelInfo LevelScoreSystem::GetBestLevelInfo(const std::string& levelName) const
{
    const auto best = m_best.find(levelName);
    if (best == m_best.end())
    {
        LevelInfo none;
        // LevelInfo starts with time true, which would show a time medal for a level never
        // finished.
        none.time = false;
        return none;
    }
    return best->second;
}

std::string LevelScoreSystem::GetCurrentLevelName() const
{
    return Services().GetCurrentLevelName();
}

bool LevelScoreSystem::OnNotify(Subject*, Event* event)
{
    LevelInfo& record = GetLevelInfo(GetCurrentLevelName());
    if (event->name == "Collected")
    {
        record.collected = true;
        return true;
    }
    if (event->name == "OutOfTime")
    {
        // Time running out after the exit was used does not cost the medal.
        if (!record.finished)
        {
            record.time = false;
        }
        return true;
    }
    if (event->name == "LevelFinished")
    {
        // Set before the record is copied into m_best, so the stored best is marked finished as
        // well.
        record.finished = true;
        m_lastFinishedLevel = GetCurrentLevelName();
        auto [best, first] = m_best.try_emplace(m_lastFinishedLevel, record);
        if (!first)
        {
            // A first run in time without the collectable and a second, late run with it leave
            // both flags true.
            best->second.time = best->second.time || record.time;
            best->second.collected = best->second.collected || record.collected;
        }
        return true;
    }
    return false;
}

void LevelScoreSystem::Clear()
{
    m_scores.clear();
    m_best.clear();
    m_currentRecord = nullptr;
    m_lastFinishedLevel.clear();
}
