/*
 * Turns a creature's hit into a burst and the end of the burst animation into new objects. A
 * contact only requests the bursting state; entering it presents its look and sound, and the
 * release waits for the notification from the object's own animation. The list of contents is read
 * once from the data and copied to each clone.
 */
#include "ui/BehaviorPinata.h"

#include "behaviors/CollisionContact.h"
#include "behaviors/GameServices.h"
#include "engine/JsonFile.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/Event.h"
#include "physics/Transform.h"

namespace
{
// Matches by part of the name, case-sensitive, so any object with this text anywhere in its name
// counts. A null object does not.
bool IsCreature(const GameObject* object)
{
    return object != nullptr && object->Name().find("Gloop") != std::string::npos;
}
} // namespace

BehaviorPinata::BehaviorPinata(GameObject* owner) : Behavior(owner, STATE_COUNT)
{
    StartFrom(WHOLE);
}

BehaviorPinata::BehaviorPinata(const BehaviorPinata& source, GameObject* newOwner)
    : Behavior(source, newOwner), m_contents(source.m_contents)
{
    StartFrom(WHOLE);
}

std::unique_ptr<Component> BehaviorPinata::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorPinata>(*this, newOwner);
}

bool BehaviorPinata::ReadJSON(JsonReader& block)
{
    float unusedResetTime = 0.0f;
    block.Float("ResetTime", unusedResetTime);
    const JsonValue* gloops = nullptr;
    if (block.Array("Gloops", gloops))
    {
        for (rapidjson::SizeType i = 0; i < gloops->Size(); ++i)
        {
            std::string name;
            if (block.StringValue((*gloops)[i], "Gloops", name))
            {
                block.Refer("Gloops[" + std::to_string(i) + "]", ReferenceKind::Archetype, name);
                // Names are kept in order with duplicates, and each entry releases one object: a
                // name listed three times gives three.
                m_contents.push_back(name);
            }
        }
    }
    const bool animations = ReadAnimationsBlock(block);
    const bool audio = !block.Has("Audio") || ReadAudioBlock(block);
    block.CheckKnownKeys({"ResetTime", "Gloops", "Animations", "Audio"});
    return block.Ok() && animations && audio;
}

void BehaviorPinata::OnEnter()
{
    PresentState();
}

void BehaviorPinata::OnExit()
{
    // The burst rings out after the pinata is gone; only the Whole state's sound is cut.
    if (m_currState == WHOLE)
    {
        StopStateSound();
    }
}

bool BehaviorPinata::OnNotify(Subject* sender, Event* event)
{
    if (event == nullptr)
    {
        return false;
    }
    // The sender is tested before the event's name, so whatever event the object's own animation
    // sends is taken as its end.
    if (IsOwnComponent(sender, ANIMATION))
    {
        return HandleAnimationEnd();
    }
    if (event->name != "CollisionEvent")
    {
        return false;
    }
    if (const std::optional<CollisionContact> contact = CollisionContact::Of(event, GetOwner()))
    {
        HandleContact(*contact);
    }
    // Its own collider's contacts stop here, whichever way they arrive.
    return IsOwnComponent(sender, COLLIDER);
}

bool BehaviorPinata::HandleAnimationEnd()
{
    if (m_currState == BURSTING)
    {
        // The release comes before the destruction because it still reads this object's transform
        // and contents.
        Release();
        Services().DestroyObject(GetOwner());
    }
    return true;
}

void BehaviorPinata::HandleContact(const CollisionContact& contact)
{
    // Further hits during the burst are ignored, so they cannot request the state again.
    if (m_currState != WHOLE)
    {
        return;
    }
    if (IsCreature(contact.other))
    {
        m_nextState = BURSTING;
    }
}

void BehaviorPinata::Release()
{
    const auto* transform = Own<Transform>();
    // Without a transform the contents appear at the origin.
    const Point3d at = transform != nullptr ? transform->GetTranslation() : Point3d(0.0f, 0.0f, 0.0f);
    for (const std::string& name : m_contents)
    {
        GameObject* released = Services().CreateObject(name, at, 0.0f);
        // A name that yields no object is skipped, and the rest are still released.
        if (released == nullptr)
        {
            continue;
        }
        Services().ActivateObject(released);
        // Shown at once: the pinata's goodies are meant to be seen.
        if (const auto* sprite = released->GetComponent<Sprite>())
        {
            Graphics::AddDrawItem(sprite->GetDrawItem());
        }
    }
}
