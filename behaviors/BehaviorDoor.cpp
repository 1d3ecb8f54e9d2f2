#include "behaviors/BehaviorDoor.h"

#include "behaviors/GameServices.h"
#include "engine/JsonFile.h"
#include "graphics/ParticleEmitter.h"
#include "math/MathUtils.h"
#include "objects/Event.h"
#include "physics/Transform.h"

#include <string_view>

BehaviorDoor::BehaviorDoor(GameObject* owner) : Behavior(owner, STATE_COUNT)
{
    StartFrom(CLOSED);
    TakePositionsFromHere();
}

BehaviorDoor::BehaviorDoor(const BehaviorDoor& source, GameObject* newOwner)
    : Behavior(source, newOwner), m_moveGoal(source.m_moveGoal)
{
    StartFrom(CLOSED);
    TakePositionsFromHere();
}

std::unique_ptr<Component> BehaviorDoor::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorDoor>(*this, newOwner);
}

float& BehaviorDoor::Speed()
{
    static float speed = 0.0f;
    return speed;
}

namespace
{
// A partner announces "<its name> On" and "<its name> Off": only the ending counts, so a partner whose own
// name holds "On" ("OnyxPad", "PadOne") can still close its door.
bool Says(const std::string& name, std::string_view word)
{
    return name.size() >= word.size() && name.compare(name.size() - word.size(), word.size(), word) == 0;
}
} // namespace

bool BehaviorDoor::ReadJSON(JsonReader& block)
{
    block.Float("Speed", Speed());
    const bool animations = ReadAnimationsBlock(block);
    const bool audio = ReadAudioBlock(block);
    block.CheckKnownKeys({"Speed", "Animations", "Audio"});
    block.CheckAbove("Speed", 0, "a door without speed never opens");
    return block.Ok() && animations && audio;
}

void BehaviorDoor::TakePositionsFromHere()
{
    if (const Transform* place = Own<Transform>())
    {
        m_closedPosition = place->GetTranslation();
    }
    m_openPosition = m_closedPosition + Vector3d(0.0f, kOpenHeight);
}

bool BehaviorDoor::OnNotify(Subject* sender, Event* event)
{
    if (event == nullptr || IsOwnComponent(sender, ANIMATION))
    {
        return false;
    }
    const bool held = Services().KeyBindingHeld(kOpenAllBinding);
    const GameObject* partner = GetLinkedObject();
    const bool fromPartner = partner != nullptr && event->source == partner;
    const bool bindingChanged = held != m_lastBindingHeld;
    if ((fromPartner && Says(event->name, " On")) || (held && bindingChanged))
    {
        if (RequestOpen())
        {
            m_lastBindingHeld = held;
        }
        return false;
    }
    if ((fromPartner && Says(event->name, " Off")) || (!held && bindingChanged))
    {
        if (RequestClose())
        {
            m_lastBindingHeld = held;
        }
        return false;
    }
    m_lastBindingHeld = held;
    return false;
}

// Requests are judged by the state last asked for, not the one shown: a pad released and pressed again
// within one frame ends with its door opening, as its last word says.
bool BehaviorDoor::RequestOpen()
{
    if (m_nextState == OPEN || m_nextState == OPENING)
    {
        return false;
    }
    if (m_nextState == CLOSED)
    {
        TakePositionsFromHere();
    }
    m_nextState = OPENING;
    return true;
}

bool BehaviorDoor::RequestClose()
{
    if (m_nextState == CLOSED || m_nextState == CLOSING)
    {
        return false;
    }
    m_nextState = CLOSING;
    return true;
}

void BehaviorDoor::OnUpdate(float dt)
{
    if (m_currState == CLOSING && MoveTowards(m_closedPosition, dt))
    {
        m_nextState = CLOSED;
    }
    else if (m_currState == OPENING && MoveTowards(m_openPosition, dt))
    {
        m_nextState = OPEN;
    }
}

bool BehaviorDoor::MoveTowards(const Point3d& goal, float dt)
{
    Transform* place = Own<Transform>();
    if (place == nullptr)
    {
        return true;
    }
    const Point3d at = place->GetTranslation();
    if (Distance(at, goal) <= kArrivalDistance)
    {
        place->SetTranslation(goal);
        return true;
    }
    // A step that would carry the door past its end puts it on the end instead: a fast door must
    // never skip over the arrival distance and keep sliding for ever.
    const float step = Abs(Speed()) * dt;
    const float remaining = goal.y - at.y;
    if (Abs(remaining) <= step)
    {
        place->SetTranslation(goal);
    }
    else
    {
        place->SetTranslation(Point3d(at.x, at.y + Sign(remaining) * step, at.z));
    }
    return false;
}

void BehaviorDoor::OnEnter()
{
    if (!ShowStateAnimation(m_currState))
    {
        return;
    }
    // A door shown shut as its level starts makes no sound.
    if (m_prevState != -1)
    {
        PlayStateSound(m_currState);
    }
    if (auto* dust = Own<ParticleEmitter>())
    {
        dust->SetEmitting(m_currState == CLOSING || m_currState == OPENING);
    }
}

void BehaviorDoor::OnExit()
{
    StopStateSound();
}
