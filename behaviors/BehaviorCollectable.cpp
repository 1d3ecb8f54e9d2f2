#include "behaviors/BehaviorCollectable.h"

#include "behaviors/CollisionContact.h"
#include "behaviors/GameServices.h"
#include "engine/JsonFile.h"
#include "graphics/Animation.h"
#include "objects/Event.h"

namespace
{
bool CanPickUp(const GameObject& toucher)
{
    const std::string& name = toucher.Name();
    return name.find("Gloop") != std::string::npos || name.find("Vozer") != std::string::npos ||
           name.find("Baby") != std::string::npos;
}
} // namespace

BehaviorCollectable::BehaviorCollectable(GameObject* owner) : Behavior(owner, STATE_COUNT)
{
    StartFrom(AVAILABLE);
}

BehaviorCollectable::BehaviorCollectable(const BehaviorCollectable& source, GameObject* newOwner)
    : Behavior(source, newOwner)
{
    StartFrom(AVAILABLE);
}

std::unique_ptr<Component> BehaviorCollectable::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorCollectable>(*this, newOwner);
}

bool BehaviorCollectable::ReadJSON(JsonReader& block)
{
    const bool animations = ReadAnimationsBlock(block);
    const bool audio = ReadAudioBlock(block);
    block.CheckKnownKeys({"Animations", "Audio"});
    return block.Ok() && animations && audio;
}

void BehaviorCollectable::OnEnter()
{
    if (ShowStateAnimation(m_currState))
    {
        PlayStateSound(m_currState);
    }
    // Picked up, it leaves with the end of its collected animation; without one to wait for it leaves
    // at once, so a collected item never stays in the level to be seen and touched.
    if (m_currState == COLLECTED && (GetStateAnimation(COLLECTED) == nullptr || Own<Animation>() == nullptr))
    {
        Services().DestroyObject(GetOwner());
    }
}

void BehaviorCollectable::OnExit()
{
    StopStateSound();
}

void BehaviorCollectable::HandleContact(const Event& event)
{
    const std::optional<CollisionContact> contact = CollisionContact::Of(&event, GetOwner());
    // Picked up once: the contact goes on (and reaches it twice a frame) while it plays its collected
    // animation, and the level hears "Collected" only the first time.
    if (!contact || !CanPickUp(*contact->other) || m_currState == COLLECTED || m_nextState == COLLECTED)
    {
        return;
    }
    Raise("Collected");
    m_nextState = COLLECTED;
}

bool BehaviorCollectable::OnNotify(Subject* sender, Event* event)
{
    if (event == nullptr)
    {
        return false;
    }
    if (IsOwnComponent(sender, ANIMATION))
    {
        if (m_currState == COLLECTED)
        {
            Services().DestroyObject(GetOwner());
        }
        return true;
    }
    if (event->name != "CollisionEvent")
    {
        return false;
    }
    HandleContact(*event);
    return IsOwnComponent(sender, COLLIDER);
}
