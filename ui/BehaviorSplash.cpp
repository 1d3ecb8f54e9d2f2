#include "ui/BehaviorSplash.h"

#include "behaviors/GameServices.h"
#include "engine/JsonFile.h"
#include "input/MenuKeys.h"
#include "objects/Event.h"

BehaviorSplash::BehaviorSplash(GameObject* owner) : Behavior(owner)
{
    StartFrom(0);
}

BehaviorSplash::BehaviorSplash(const BehaviorSplash& source, GameObject* newOwner)
    : Behavior(source, newOwner), m_nextLevel(source.m_nextLevel), m_timeLeft(source.m_timeLeft)
{
    StartFrom(0);
}

std::unique_ptr<Component> BehaviorSplash::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorSplash>(*this, newOwner);
}

bool BehaviorSplash::ReadJSON(JsonReader& block)
{
    block.Float("Duration", m_timeLeft);
    block.String("NextLevel", m_nextLevel);
    block.CheckKnownKeys({"Duration", "NextLevel"});
    block.CheckAbove("Duration", 0, "a splash screen that lasts no time is never seen");
    if (!m_nextLevel.empty())
    {
        block.Refer("NextLevel", ReferenceKind::GameState, m_nextLevel);
    }
    return block.Ok();
}

void BehaviorSplash::OnUpdate(float dt)
{
    if (m_currState != 0)
    {
        return;
    }
    // A player without a mouse at hand skips the logo as the credits are skipped.
    if (IsSkipPressed())
    {
        Services().SetNextState(m_nextLevel, false);
        return;
    }
    // Asked for again every frame until the game state manager switches, one frame after the time ran out.
    if (m_timeLeft <= 0.0f)
    {
        Services().SetNextState(m_nextLevel, false);
    }
    else
    {
        m_timeLeft -= dt;
    }
}

bool BehaviorSplash::OnNotify(Subject* sender, Event* event)
{
    if (event != nullptr && IsOwnComponent(sender, COLLIDER) && event->name == "PointOccupied")
    {
        Services().SetNextState(m_nextLevel, false);
    }
    return false;
}
