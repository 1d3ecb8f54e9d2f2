#include "behaviors/BehaviorLight.h"

#include "audio/AudioSource.h"
#include "engine/Engine.h"
#include "objects/Event.h"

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

bool BehaviorLight::OnNotify(Subject* sender, Event* event)
{
    if (event == nullptr || IsOwnComponent(sender, ANIMATION))
    {
        return false;
    }
    const bool held = Engine::KeyBindingHeld(kLightAllBinding);
    const bool bindingChanged = held != m_lastBindingHeld;
    const bool namesLight = event->name.find("(Light)") != std::string::npos;
    // Lit is judged by the state last asked for: this lantern's own "LightOn" comes back to it before
    // the next update, and must not light it a second time.
    if ((namesLight && event->name.find("On") != std::string::npos) || (held && bindingChanged && !IsLit()))
    {
        if (!IsLit())
        {
            TurnOn();
        }
        return false;
    }
    if ((namesLight && event->name.find("Off") != std::string::npos) || (!held && bindingChanged && IsLit()))
    {
        if (IsLit())
        {
            TurnOff();
        }
        return false;
    }
    m_lastBindingHeld = held;
    return false;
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
