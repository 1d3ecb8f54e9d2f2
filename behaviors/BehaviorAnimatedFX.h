// Gameplay behaviors: a one-shot effect (a dust cloud, a puff). It plays its object's own animation
// once from the start and removes the object at the end of the frame in which that animation first
// reports its end (for a looping animation, its first wrap). The effect animation is the object's own
// "Animation" component, which the archetype lists before the behavior. A copied effect keeps a copy
// of it (with a sheet of its own) and loads the object's animation from that copy; the archetype's
// behavior keeps none.
#pragma once

#include "behaviors/Behavior.h"
#include "graphics/Animation.h"

#include <memory>

class BehaviorAnimatedFX : public Behavior
{
public:
    explicit BehaviorAnimatedFX(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorAnimatedFX(const BehaviorAnimatedFX& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // The "BehaviorAnimatedFX" block has no keys.
    bool OnNotify(Subject* sender, Event* event) override;
    // No contact changes it.
    ContactHearing HearsContacts() const override { return ContactHearing::None; }

protected:
    void OnEnter() override;

private:
    // The copy of the effect animation a copied effect owns, with its sheet; null in the archetype.
    std::unique_ptr<Animation> m_effect;
};
