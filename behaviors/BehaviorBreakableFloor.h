// Gameplay behaviors: a breakable floor, the part of a breakable pair that falls apart. When the break
// box it is paired with by the level file's "CogID" (the floor holds the negative id) announces
// "Break", the floor stops colliding at once, so whatever stands on it falls through from the next
// collision pass, plays its breaking animation and sound, and leaves the level when that animation
// ends. A floor without a partner never breaks.
//
// Its object carries Transform, a static Physics, Sprite, Animation, a solid BoxCollider with a
// RigidBody and an AudioSource. Its name should contain "Floor", so push pads and exits treat it as
// the floor it is.
#pragma once

#include "behaviors/Behavior.h"

class BehaviorBreakableFloor : public Behavior
{
public:
    enum State : int
    {
        INTACT = 0,
        BROKEN = 1,
        STATE_COUNT = 2,
    };

    explicit BehaviorBreakableFloor(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorBreakableFloor(const BehaviorBreakableFloor& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // "Animations" and "Audio" (Intact, then Broken); both required.
    bool ReadJSON(JsonReader& block) override;
    bool OnNotify(Subject* sender, Event* event) override;
    // No contact changes it.
    ContactHearing HearsContacts() const override { return ContactHearing::None; }

protected:
    void OnEnter() override;
    void OnExit() override;
};
