/*
 * Picks one of three looks and shrinks the object once its time is up. Every update compares the
 * last input device with the current state and requests a switch when they differ, while a
 * matching event requests the gone state, which the device no longer changes. The shrinking runs
 * apart from the states, on time summed over the updates, so changing looks does not restart it.
 */
#include "ui/BehaviorHint.h"

#include "engine/JsonFile.h"
#include "input/InputManager.h"
#include "objects/Event.h"
#include "physics/Transform.h"

#include <algorithm>

BehaviorHint::BehaviorHint(GameObject* owner) : Behavior(owner, STATE_COUNT)
{
    StartFrom(KEYS);
}

BehaviorHint::BehaviorHint(const BehaviorHint& source, GameObject* newOwner)
    : Behavior(source, newOwner), m_seconds(source.m_seconds), m_goneOn(source.m_goneOn)
{
    StartFrom(KEYS);
}

std::unique_ptr<Component> BehaviorHint::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorHint>(*this, newOwner);
}

bool BehaviorHint::ReadJSON(JsonReader& block)
{
    const bool animations = ReadAnimationsBlock(block);
    if (block.OptionalFloat("Seconds", m_seconds) && m_seconds < 0.0f)
    {
        block.Fail("Seconds", "must be 0 (shown for good) or a positive number of seconds");
    }
    block.OptionalString("GoneOn", m_goneOn);
    block.CheckKnownKeys({"Animations", "Seconds", "GoneOn"});
    return block.Ok() && animations;
}

ContactHearing BehaviorHint::HearsContacts() const
{
    return m_goneOn == "CollisionEvent" ? ContactHearing::Every : ContactHearing::None;
}

bool BehaviorHint::OnNotify(Subject*, Event* event)
{
    // An empty name matches nothing, and the flag lets only the first matching event request the
    // change.
    if (event != nullptr && !m_goneOn.empty() && event->name == m_goneOn && !m_gone)
    {
        m_gone = true;
        m_nextState = GONE;
    }
    return false;
}

void BehaviorHint::ShowLook(int state)
{
    // Walks down to the nearest look that exists: with only the keys look given, GONE tries 2,
    // then 1, and shows 0. With none at all, nothing is changed.
    for (int look = state; look >= 0; --look)
    {
        if (GetStateAnimation(look) != nullptr)
        {
            ShowStateAnimation(look);
            return;
        }
    }
}

void BehaviorHint::OnEnter()
{
    ShowLook(m_currState);
}

void BehaviorHint::OnUpdate(float dt)
{
    auto* place = Own<Transform>();
    // The scale is taken once, before the first shrink. Reading it again later would multiply an
    // already reduced scale and make the picture collapse too fast.
    if (place != nullptr && !m_scaleTaken)
    {
        m_restingScale = place->GetScale();
        m_scaleTaken = true;
    }
    m_shown += dt;
    if (m_currState != GONE)
    {
        const int wanted = InputManager::Instance().LastInputWasPad() ? PAD : KEYS;
        if (wanted != m_currState)
        {
            m_nextState = wanted;
        }
    }
    if (m_seconds <= 0.0f || place == nullptr)
    {
        return;
    }
    // Its time up, the picture shrinks to nothing where it stands, out of the player's way.
    const float left = std::clamp(1.0f - (m_shown - m_seconds) / kShrinkSeconds, 0.0f, 1.0f);
    // With 5 seconds set, 5.175 seconds shown gives 1 - 0.175 / 0.35 = 0.5, half size. Before the
    // time is up the value is clamped to 1, and after 5.35 seconds it stays 0.
    place->SetScale(m_restingScale.x * left, m_restingScale.y * left);
}
