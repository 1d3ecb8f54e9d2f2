/*
 * Turns contacts into a one-way change of state. OnNotify narrows an event down to a hit by an
 * accepted toucher, and AcceptHit then asks for the On state and announces it. Two members guard
 * that path: m_cooldown spaces hits out over time, and m_hitThisFrame blocks a second report until
 * OnUpdate clears it.
 */
#include "behaviors/BehaviorSwitch.h"

#include "behaviors/CollisionContact.h"
#include "engine/JsonFile.h"
#include "graphics/ParticleEmitter.h"
#include "objects/Event.h"

#include <optional>

BehaviorSwitch::BehaviorSwitch(GameObject* owner) : Behavior(owner, STATE_COUNT)
{
    StartFrom(OFF);
}

BehaviorSwitch::BehaviorSwitch(const BehaviorSwitch& source, GameObject* newOwner)
    : Behavior(source, newOwner)
{
    // The cooldown is not taken from the source, so a copy can be hit at once.
    StartFrom(OFF);
}

std::unique_ptr<Component> BehaviorSwitch::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorSwitch>(*this, newOwner);
}

float& BehaviorSwitch::ResetTime()
{
    static float resetTime = 0.0f;
    return resetTime;
}

bool BehaviorSwitch::ReadJSON(JsonReader& block)
{
    block.Float("ResetTimer", ResetTime());
    // Both blocks are read before the results are combined, so a failure in one does not hide
    // problems in the other.
    const bool animations = ReadAnimationsBlock(block);
    const bool audio = ReadAudioBlock(block);
    block.CheckKnownKeys({"ResetTimer", "Animations", "Audio"});
    block.CheckAtLeast("ResetTimer", 0, "a time in seconds");
    return block.Ok() && animations && audio;
}

void BehaviorSwitch::OnEnter()
{
    PresentState();
}

void BehaviorSwitch::OnUpdate(float dt)
{
    m_cooldown -= dt;
    m_hitThisFrame = false;
}

void BehaviorSwitch::OnExit()
{
    StopStateSound();
}

bool BehaviorSwitch::OnNotify(Subject* sender, Event* event)
{
    if (IsOwnComponent(sender, ANIMATION))
    {
        return true;
    }
    const std::optional<CollisionContact> contact = CollisionContact::Of(event, GetOwner());
    if (!contact)
    {
        return false;
    }
    // Whoever touches whom first: a hit counts by what touched the switch, not by which of the two
    // colliders the collider manager happened to test first.
    const std::string& toucher = contact->other->Name();
    if (toucher.find("Gloop") == std::string::npos && toucher.find("Vozer") == std::string::npos)
    {
        return false;
    }
    // With a reset time of 0.5, a hit is refused until updates have taken off 0.5 seconds.
    if (m_cooldown <= 0.0f && !m_hitThisFrame)
    {
        AcceptHit();
    }
    // A hit its own collider reports goes no further along the event manager's list.
    return IsOwnComponent(sender, COLLIDER);
}

void BehaviorSwitch::AcceptHit()
{
    m_cooldown = ResetTime();
    m_hitThisFrame = true;
    m_nextState = ON;
    if (auto* sparkle = Own<ParticleEmitter>())
    {
        sparkle->SetEmitting(false);
    }
    // Raised here and not in OnEnter, so a hit on a switch that is already On is announced too.
    Raise(GetOwner()->Name() + " On");
}
