// Gameplay behaviors: one collision seen from one object's side, what every behavior that reacts to
// contacts reads (Vozer, the creatures, the puzzle pieces, exits, collectables, the pinata): what
// touched the object and in which direction. A contact reaches a behavior whichever of the two
// colliders raised it, so no behavior depends on the order its level file lists the objects in.
#pragma once

#include "math/Vector3d.h"

#include <optional>

class GameObject;
struct Event;

struct CollisionContact
{
    // The party that is not the asking object (not owned; alive for the notification only).
    GameObject* other = nullptr;
    // The contact vector turned to point from the asking object towards `other`; its length is the
    // overlap depth.
    Vector3d towardsOther;

    // The contact `event` means for `self`: none unless the event is named exactly "CollisionEvent",
    // is a collision between two objects, and has `self` as one of them.
    static std::optional<CollisionContact> Of(const Event* event, const GameObject* self);
};
