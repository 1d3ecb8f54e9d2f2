#include "ui/BehaviorShowEarnedMedal.h"

#include "behaviors/GameServices.h"
#include "engine/JsonFile.h"
#include "ui/BehaviorButton.h"
#include "ui/LevelScoreSystem.h"

namespace
{
// Game-state names are "GS_" followed by the name of their level file.
constexpr std::size_t kStatePrefixLength = 3;
} // namespace

BehaviorShowEarnedMedal::BehaviorShowEarnedMedal(GameObject* owner) : Behavior(owner, STATE_COUNT)
{
    StartFrom(PENDING);
}

BehaviorShowEarnedMedal::BehaviorShowEarnedMedal(const BehaviorShowEarnedMedal& source, GameObject* newOwner)
    : Behavior(source, newOwner), m_levelName(source.m_levelName), m_mode(source.m_mode)
{
    StartFrom(PENDING);
}

std::unique_ptr<Component> BehaviorShowEarnedMedal::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorShowEarnedMedal>(*this, newOwner);
}

bool BehaviorShowEarnedMedal::ReadJSON(JsonReader& block)
{
    const bool animations = ReadAnimationsBlock(block);
    ReadMedalMode(block, m_mode);
    block.String("Level", m_levelName);
    block.CheckKnownKeys({"Animations", "CheckTimer", "CheckCollectable", "Level"});
    return block.Ok() && animations;
}

void BehaviorShowEarnedMedal::OnEnter()
{
    const GameObject* partner = GetLinkedObject();
    if (partner != nullptr && !m_foundButton)
    {
        const BehaviorButton* button = partner->GetComponent<BehaviorButton>();
        m_foundButton = button != nullptr;
        if (button != nullptr)
        {
            const std::string state = button->GetNextLevel();
            // A next level too short to hold the prefix names no level at all.
            m_levelName =
                state.size() > kStatePrefixLength ? state.substr(kStatePrefixLength) : std::string();
        }
    }
    ShowStateAnimation(m_currState);
}

void BehaviorShowEarnedMedal::OnUpdate(float)
{
    if (m_currState != PENDING)
    {
        return;
    }
    // The level select shows what was ever earned in this run of the game, not the last try's flags.
    const LevelInfo record = Services().GetLevelScoreSystem()->GetBestLevelInfo(m_levelName);
    if (!record.finished)
    {
        return;
    }
    m_nextState = MedalFlag(record, m_mode) ? EARNED : NOT_EARNED;
}

bool BehaviorShowEarnedMedal::OnNotify(Subject* sender, Event*)
{
    return IsOwnComponent(sender, ANIMATION) && (m_currState == PENDING || m_currState == EARNED);
}
