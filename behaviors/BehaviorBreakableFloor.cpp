/*
 * Waits intact for its linked object's "Break", then gives up its collision and moves to the
 * broken state, whose animation end destroys the object. Collision goes at once in OnNotify, while
 * picture and sound follow when the requested state is entered and OnEnter presents it.
 */
#include "behaviors/BehaviorBreakableFloor.h"

#include "behaviors/GameServices.h"
#include "engine/JsonFile.h"
#include "objects/Event.h"
#include "physics/Collider.h"
#include "physics/CollisionGroupTable.h"

BehaviorBreakableFloor::BehaviorBreakableFloor(GameObject* owner) : Behavior(owner, STATE_COUNT)
{
    StartFrom(INTACT);
}

BehaviorBreakableFloor::BehaviorBreakableFloor(const BehaviorBreakableFloor& source, GameObject* newOwner)
    : Behavior(source, newOwner)
{
    StartFrom(INTACT);
}

std::unique_ptr<Component> BehaviorBreakableFloor::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorBreakableFloor>(*this, newOwner);
}

bool BehaviorBreakableFloor::ReadJSON(JsonReader& block)
{
    const bool animations = ReadAnimationsBlock(block);
    const bool audio = ReadAudioBlock(block);
    block.CheckKnownKeys({"Animations", "Audio"});
    return block.Ok() && animations && audio;
}

void BehaviorBreakableFloor::OnEnter()
{
    PresentState();
}

void BehaviorBreakableFloor::OnExit()
{
    StopStateSound();
}

bool BehaviorBreakableFloor::OnNotify(Subject* sender, Event* event)
{
    if (event == nullptr)
    {
        return false;
    }
    if (IsOwnComponent(sender, ANIMATION))
    {
        // Only the end of the breaking animation removes the floor: without one, it stays broken.
        if (m_currState == BROKEN && GetStateAnimation(BROKEN) != nullptr)
        {
            Services().DestroyObject(GetOwner());
        }
        return false;
    }
    // The null test on the partner matters: without it, an event with no source would match a
    // floor with no partner. Once broken, the floor ignores further announcements, which a heavy
    // creature touching the box can repeat.
    if (m_currState == INTACT && GetLinkedObject() != nullptr && event->source == GetLinkedObject() &&
        event->name.find("Break") != std::string::npos)
    {
        m_nextState = BROKEN;
        if (auto* shape = Own<Collider>())
        {
            shape->SetGroup(NULL_GROUP);
        }
    }
    return false;
}
