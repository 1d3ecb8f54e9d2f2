// Gameplay behaviors: a one-shot effect (a dust cloud, a puff). It plays its object's own animation
// once from the start and removes the object at the end of the frame in which that animation first
// reports its end (for a looping animation, its first wrap). The effect animation is the object's own
// "Animation" component, which the archetype lists before the behavior; the behavior keeps no copy
// and no pointer of its own, so a copied effect plays the copy its object was given.
#pragma once

#include "behaviors/Behavior.h"

class BehaviorAnimatedFX : public Behavior
{
public:
    explicit BehaviorAnimatedFX(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorAnimatedFX(const BehaviorAnimatedFX& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // The "BehaviorAnimatedFX" block has no keys.
    bool OnNotify(Subject* sender, Event* event) override;

protected:
    void OnEnter() override;
};
