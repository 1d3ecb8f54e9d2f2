/*
 * Judges contacts by the toucher's name and, for ordinary Gloops, by their speed along the contact
 * line, and raises "Break" when one passes. OnNotify makes the whole test and changes the
 * creature's velocity and the box's collision group directly, with no state change. The threshold
 * is a single static value that starts at 0, so ReadJSON has to fill it before speed means
 * anything.
 */
#include "behaviors/BehaviorBreakBox.h"

#include "behaviors/CollisionContact.h"
#include "engine/JsonFile.h"
#include "math/MathUtils.h"
#include "objects/Event.h"
#include "physics/Collider.h"
#include "physics/CollisionGroupTable.h"
#include "physics/Physics.h"

#include <optional>

BehaviorBreakBox::BehaviorBreakBox(GameObject* owner) : Behavior(owner, kTableSlots)
{
    StartFrom(kIntact);
}

BehaviorBreakBox::BehaviorBreakBox(const BehaviorBreakBox& source, GameObject* newOwner)
    : Behavior(source, newOwner)
{
    StartFrom(kIntact);
}

std::unique_ptr<Component> BehaviorBreakBox::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorBreakBox>(*this, newOwner);
}

float& BehaviorBreakBox::BreakForce()
{
    static float breakForce = 0.0f;
    return breakForce;
}

bool BehaviorBreakBox::ReadJSON(JsonReader& block)
{
    float delay = 0.0f;
    block.Float("Delay", delay);
    block.Float("BreakForce", BreakForce());
    // Both blocks are read before the results are combined, so a failure in the first does not
    // skip the second.
    const bool animations = ReadAnimationsBlock(block);
    const bool audio = ReadAudioBlock(block);
    block.CheckKnownKeys({"Delay", "BreakForce", "Animations", "Audio"});
    block.CheckAtLeast("BreakForce", 0, "the impact speed that breaks the box");
    return block.Ok() && animations && audio;
}

void BehaviorBreakBox::OnEnter()
{
    if (m_currState != -1)
    {
        PlayStateSound(m_currState);
    }
}

void BehaviorBreakBox::OnExit()
{
    StopStateSound();
}

bool BehaviorBreakBox::OnNotify(Subject* sender, Event* event)
{
    if (dynamic_cast<const Collider*>(sender) == nullptr)
    {
        return false;
    }
    const std::optional<CollisionContact> contact = CollisionContact::Of(event, GetOwner());
    if (!contact)
    {
        return false;
    }
    GameObject& toucher = *contact->other;
    const Vector3d towardsToucher = contact->towardsOther.NormalizeOr(Vector3d(0.0f, 0.0f));
    Physics* body = toucher.GetComponent<Physics>();
    const Vector3d velocity = body != nullptr ? body->GetVelocity() : Vector3d(0.0f, 0.0f);
    // Only motion along the contact line counts: a creature falling at (3, -20) onto the top,
    // direction (0, 1), hits at 20.
    const float impact = Abs(Dot(-velocity, towardsToucher));

    // Tested first because "Heavy Gloop" also contains "Gloop" and would otherwise need the speed.
    if (toucher.Name().find("Heavy Gloop") != std::string::npos)
    {
        Raise("Break");
    }
    else if (toucher.Name().find("Gloop") != std::string::npos && impact >= BreakForce())
    {
        Raise("Break");
        if (body != nullptr)
        {
            // The direction points from the box to the creature, so adding it slows the approach:
            // at impact 20 the push is 15, and (3, -20) becomes (3, -5).
            body->SetVelocity(velocity + towardsToucher * (kImpactAbsorbed * impact));
        }
        if (auto* shape = Own<Collider>())
        {
            shape->SetGroup(NULL_GROUP);
        }
    }
    // Every behavior still hears the contact: hiding it would leave whoever stands on the box (Vozer,
    // a creature) never landing, depending only on the order of the level file.
    return false;
}
