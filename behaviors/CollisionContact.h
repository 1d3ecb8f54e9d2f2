// Gameplay behaviors: one collision as the puzzle pieces (switches, push pads, break boxes, moving
// platforms) see it from their own object's side: what touched them and in which direction. A contact
// reaches a piece whichever of the two colliders raised it, so a piece never depends on the order its
// level file lists the objects in.
#pragma once

#include "physics/Vector3d.h"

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
    // is a collision, and has `self` as its source or other object.
    static std::optional<CollisionContact> Of(const Event* event, const GameObject* self);
};
