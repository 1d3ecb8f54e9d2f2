/*
 * Turns a contact with Vozer, or a key press, into a request for another level. OnNotify narrows
 * events to collisions of its own object, Touched picks out Vozer by name, and Fire announces the
 * finish and asks for the level. OnUpdate reads the keys and runs down the cooldown that Fire sets
 * and checks.
 */
#include "behaviors/BehaviorLoadLevel.h"

#include "behaviors/CollisionContact.h"
#include "behaviors/GameServices.h"
#include "engine/JsonFile.h"
#include "input/InputManager.h"
#include "input/MenuKeys.h"
#include "objects/Event.h"

BehaviorLoadLevel::BehaviorLoadLevel(GameObject* owner, std::string nextLevel)
    : Behavior(owner), m_nextLevel(std::move(nextLevel))
{
    StartFrom(0);
}

// The cooldown is not copied, so a clone can fire at once even if its source has just fired.
BehaviorLoadLevel::BehaviorLoadLevel(const BehaviorLoadLevel& source, GameObject* newOwner)
    : Behavior(source, newOwner), m_nextLevel(source.m_nextLevel), m_prevLevel(source.m_prevLevel),
      m_isPrevLevelSign(source.m_isPrevLevelSign)
{
    StartFrom(0);
}

std::unique_ptr<Component> BehaviorLoadLevel::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorLoadLevel>(*this, newOwner);
}

bool BehaviorLoadLevel::ReadJSON(JsonReader& block)
{
    block.String("NextLevel", m_nextLevel);
    // An empty name is accepted without a reference; the level can still be set later through
    // TakeEntry or SetNextLevel.
    if (!m_nextLevel.empty())
    {
        block.Refer("NextLevel", ReferenceKind::GameState, m_nextLevel);
    }
    block.Bool("IsPrevLevelSign", m_isPrevLevelSign);
    block.CheckKnownKeys({"NextLevel", "IsPrevLevelSign"});
    return block.Ok();
}

bool BehaviorLoadLevel::OnNotify(Subject* sender, Event* event)
{
    if (event == nullptr || event->name != "CollisionEvent")
    {
        return IsOwnComponent(sender, ANIMATION);
    }
    if (const std::optional<CollisionContact> contact = CollisionContact::Of(event, GetOwner()))
    {
        Touched(contact->other);
    }
    // Contacts of its own collider stop here, whichever way they arrive.
    return IsOwnComponent(sender, COLLIDER);
}

void BehaviorLoadLevel::Touched(const GameObject* toucher)
{
    if (toucher == nullptr)
    {
        return;
    }
    const std::string& name = toucher->Name();
    if (name.find("Floor") != std::string::npos || name.find("Wall") != std::string::npos)
    {
        return;
    }
    // The whole name has to match here: "Vozer2" would not go through the exit.
    if (name == "Vozer")
    {
        Fire();
    }
}

void BehaviorLoadLevel::Fire()
{
    if (m_cooldown > 0.0f)
    {
        return;
    }
    // Set before the event and the request go out, so a second contact in the same frame already
    // finds it above zero.
    m_cooldown = kCooldownSeconds;
    Raise("LevelFinished");
    if (m_isPrevLevelSign)
    {
        Services().SetNextState(m_prevLevel, false);
    }
    else
    {
        Services().SetNextState(m_nextLevel, true);
    }
}

void BehaviorLoadLevel::OnUpdate(float dt)
{
    const bool paused = Services().IsPaused();
    // The two bracket keys bypass Fire: they neither raise "LevelFinished" nor look at the
    // cooldown.
    if (!paused && IsKeyPressed(kPreviousLevelKey) && !m_prevLevel.empty())
    {
        Services().SetNextState(m_prevLevel, false);
        return;
    }
    if (!paused && IsKeyPressed(kNextLevelKey) && !m_isPrevLevelSign)
    {
        Services().SetNextState(m_nextLevel, false);
        return;
    }
    // This key goes through Fire, so it does announce the finish and respects the cooldown.
    if (!paused && !m_isPrevLevelSign && IsMenuKeyPressed(MenuKey::Continue) &&
        Services().GetCurrentLevelName().find("Transition") != std::string::npos)
    {
        Fire();
    }
    m_cooldown -= dt;
}
