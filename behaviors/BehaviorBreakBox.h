// Gameplay behaviors: a break box, the part of a breakable pair that gets hit. A heavy creature (an
// object whose name contains "Heavy Gloop") touching it, or any other creature (a name containing
// "Gloop") hitting it at the class-wide break force or faster, makes it announce "Break" through the
// level's event manager; the breakable floors paired with it by "CogID" fall apart. A hard hit by an
// ordinary creature also takes three quarters of the creature's speed towards the box and makes the
// box stop colliding from the next collision pass, so the creature goes on through it; a heavy creature
// leaves the box solid. The box itself never changes state and is never removed.
//
// Its object carries Transform, a static Physics, Sprite, a solid BoxCollider with a RigidBody and an
// AudioSource; its "Animations" are read and kept but never shown.
#pragma once

#include "behaviors/Behavior.h"

class BehaviorBreakBox : public Behavior
{
public:
    // The one state the box has; the tables keep two slots, as its data gives two elements.
    static constexpr int kIntact = 0;
    static constexpr int kTableSlots = 2;
    // Share of the hitting creature's approach speed the box takes away on a hard hit.
    static constexpr float kImpactAbsorbed = 0.75f;

    explicit BehaviorBreakBox(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorBreakBox(const BehaviorBreakBox& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // "Delay" (read for the data's sake; it has no effect), "BreakForce" (world units per second,
    // class-wide), "Animations" and "Audio"; all required.
    bool ReadJSON(JsonReader& block) override;
    bool OnNotify(Subject* sender, Event* event) override;
    // It acts only on contacts of its own object.
    ContactHearing HearsContacts() const override { return ContactHearing::OwnObject; }

    // The approach speed at which an ordinary creature breaks a box; shared by every box (the block
    // read last decides).
    static float& BreakForce();

protected:
    void OnEnter() override;
    void OnExit() override;
};
