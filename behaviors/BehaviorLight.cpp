#include "behaviors/BehaviorLight.h"

#include "audio/AudioSource.h"
#include "behaviors/GameServices.h"
#include "objects/Event.h"
#include "objects/Level.h"
#include "objects/ObjectList.h"

BehaviorLight::BehaviorLight(GameObject* owner) : Behavior(owner, STATE_COUNT)
{
    StartFrom(OFF);
}

BehaviorLight::BehaviorLight(const BehaviorLight& source, GameObject* newOwner) : Behavior(source, newOwner)
{
    StartFrom(OFF);
}

std::unique_ptr<Component> BehaviorLight::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorLight>(*this, newOwner);
}

void BehaviorLight::OnEnter()
{
    ShowStateAnimation(m_currState);
}

bool& BehaviorLight::LastBindingHeld()
{
    static bool held = false;
    return held;
}

bool BehaviorLight::OnNotify(Subject* sender, Event* event)
{
    if (event == nullptr || IsOwnComponent(sender, ANIMATION))
    {
        return false;
    }
    const bool held = Services().KeyBindingHeld(kLightAllBinding);
    bool& lastHeld = LastBindingHeld();
    const bool bindingChanged = held != lastHeld;
    const bool namesLight = event->name.find("(Light)") != std::string::npos && Hears(event->source);
    const bool shownOn = m_currState == ON;
    // A switch is judged by the state shown, but made only once: a lantern switched earlier in this frame
    // is not switched again. Its announcement comes straight back to it (and to every lantern) before the
    // next update, and switching again would announce again, without end. Nor is the memory of the key
    // updated then, so every lantern still dark hears the key's change.
    if ((namesLight && event->name.find("On") != std::string::npos) || (held && bindingChanged && !shownOn))
    {
        if (!IsLit())
        {
            TurnOn();
        }
        return false;
    }
    if ((namesLight && event->name.find("Off") != std::string::npos) || (!held && bindingChanged && shownOn))
    {
        if (IsLit())
        {
            TurnOff();
        }
        return false;
    }
    lastHeld = held;
    return false;
}

bool BehaviorLight::Hears(const GameObject* trigger) const
{
    if (!m_linkedObject.Empty())
    {
        // A lantern whose trigger has gone hears no other: it waits in the dark (or stays lit).
        return trigger != nullptr && trigger == GetLinkedObject();
    }
    // Unpaired: every trigger but one that belongs to paired lanterns. Light events are rare (a hit, a
    // pad pressed or let go), so looking over the level then costs nothing a frame.
    Level* level = Services().GetCurrentLevel();
    if (level == nullptr || trigger == nullptr)
    {
        return true;
    }
    for (const GameObject* object : *level->activeList)
    {
        const BehaviorLight* lantern = object->GetComponent<BehaviorLight>();
        if (lantern != nullptr && lantern != this && lantern->GetLinkedObject() == trigger)
        {
            return false;
        }
    }
    return true;
}

void BehaviorLight::TurnOn()
{
    m_nextState = ON;
    Raise("LightOn");
    Play(kTurnOnSound);
}

void BehaviorLight::TurnOff()
{
    m_nextState = OFF;
    Raise("LightOff");
    Play(kTurnOffSound);
}

void BehaviorLight::Play(const char* sound)
{
    if (AudioSource* source = GetAudioSource())
    {
        source->Play(sound);
    }
}
