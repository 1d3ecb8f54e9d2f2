/*
 * A pad that switches on when something other than a floor touches it and off again once the
 * contacts have stopped for the reset time. Press restarts the release timer and, on a fresh
 * press, asks for ON; OnUpdate counts the timer down and asks for OFF. Both changes play a click
 * and raise an event.
 */
#include "behaviors/BehaviorPushPad.h"

#include "audio/AudioSource.h"
#include "behaviors/CollisionContact.h"
#include "engine/JsonFile.h"
#include "objects/Event.h"

#include <optional>

BehaviorPushPad::BehaviorPushPad(GameObject* owner) : Behavior(owner, STATE_COUNT)
{
    StartFrom(OFF);
}

BehaviorPushPad::BehaviorPushPad(const BehaviorPushPad& source, GameObject* newOwner)
    : Behavior(source, newOwner)
{
    StartFrom(OFF);
}

std::unique_ptr<Component> BehaviorPushPad::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorPushPad>(*this, newOwner);
}

// One value shared by all pads: each block read overwrites it, so the last one read counts for
// every pad.
float& BehaviorPushPad::ResetTime()
{
    static float resetTime = 0.0f;
    return resetTime;
}

bool BehaviorPushPad::ReadJSON(JsonReader& block)
{
    block.Float("ResetTimer", ResetTime());
    const bool animations = ReadAnimationsBlock(block);
    const bool audio = ReadAudioBlock(block);
    block.CheckKnownKeys({"ResetTimer", "Animations", "Audio"});
    block.CheckAtLeast("ResetTimer", 0, "a time in seconds");
    return block.Ok() && animations && audio;
}

void BehaviorPushPad::OnEnter()
{
    PresentState();
}

void BehaviorPushPad::OnExit()
{
    StopStateSound();
}

bool BehaviorPushPad::OnNotify(Subject* sender, Event* event)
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
    // Floor contacts must not press the pad, or one resting on a floor would be held down by it.
    if (contact->other->Name().find("Floor") != std::string::npos)
    {
        return IsOwnComponent(sender, COLLIDER);
    }
    Press();
    return false;
}

void BehaviorPushPad::Press()
{
    // Restarted even when already pressed, so a lasting contact holds the pad down: with a reset
    // time of 0.5, touches at 1.0 and 1.3 seconds release it at about 1.8.
    m_releaseTimer = ResetTime();
    // A contact reaches the pad up to twice a frame (its own collider and the event manager), and
    // several objects may land at once: only the first contact after a release turns it On.
    if (IsPressed())
    {
        return;
    }
    m_nextState = ON;
    PlayClick(kPressSound);
    // The event name is built from the object's name, as in "PadA On" for an object called PadA,
    // so renaming the object changes what listeners must match.
    Raise(GetOwner()->Name() + " On");
}

void BehaviorPushPad::OnUpdate(float dt)
{
    // The release time only runs while ON is the current state.
    if (m_currState != ON)
    {
        return;
    }
    m_releaseTimer -= dt;
    if (m_releaseTimer <= 0.0f)
    {
        m_nextState = OFF;
        PlayClick(kReleaseSound);
        Raise(GetOwner()->Name() + " Off");
    }
}

void BehaviorPushPad::PlayClick(const char* sound)
{
    // A pad without an audio source stays silent but still changes state and raises its events.
    if (AudioSource* source = GetAudioSource())
    {
        source->Play(sound);
    }
}
