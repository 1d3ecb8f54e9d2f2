/*
 * Checks that an event is a complete collision involving the asking object, then turns it to that
 * object's point of view.
 */
#include "behaviors/CollisionContact.h"

#include "objects/Event.h"

std::optional<CollisionContact> CollisionContact::Of(const Event* event, const GameObject* self)
{
    if (event == nullptr || self == nullptr || event->name != "CollisionEvent")
    {
        return std::nullopt;
    }
    const CollisionEvent* collision = event->AsCollision();
    if (collision == nullptr || collision->other == nullptr || collision->source == nullptr)
    {
        return std::nullopt;
    }
    if (collision->source == self)
    {
        return CollisionContact{collision->other, collision->vector};
    }
    if (collision->other == self)
    {
        // The event's vector points from source to other, so the other party needs it reversed:
        // (0, -1) becomes (0, 1).
        return CollisionContact{collision->source, -collision->vector};
    }
    return std::nullopt;
}
