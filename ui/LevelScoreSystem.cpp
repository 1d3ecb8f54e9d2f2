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
    LevelInfo& record = m_scores[levelName];
    m_currentRecord = &record;
    return record;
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
        if (!record.finished)
        {
            record.time = false;
        }
        return true;
    }
    if (event->name == "LevelFinished")
    {
        record.finished = true;
        m_lastFinishedLevel = GetCurrentLevelName();
        return true;
    }
    return false;
}

void LevelScoreSystem::Clear()
{
    m_scores.clear();
    m_currentRecord = nullptr;
    m_lastFinishedLevel.clear();
}
