// Game objects: named events passed from subjects to observers. Events are built on the sender's stack
// and live only for one Notify call. Receivers tell classes apart with dynamic_cast (a collision by
// AsCollision) and events by name.
#pragma once

#include "math/Point3d.h"
#include "math/Vector3d.h"

#include <string>

class GameObject;
class Collider;
struct CollisionEvent;

struct Event
{
    Event(GameObject* source_, std::string name_) : source(source_), name(std::move(name_)) {}
    virtual ~Event() = default;
    // The event as a collision, or null: every behavior of a level is asked about every contact, so
    // this is answered without a run-time type search.
    virtual const CollisionEvent* AsCollision() const { return nullptr; }

    // The object the event is about (not owned; alive for the duration of the notification).
    GameObject* source;
    std::string name;
};

// Raised by a collider when its object touches another. `vector` points from the source towards the
// other object; its length is the overlap depth.
struct CollisionEvent : Event
{
    CollisionEvent(GameObject* source_, GameObject* other_, const Vector3d& vector_)
        : Event(source_, "CollisionEvent"), other(other_), vector(vector_)
    {
    }

    const CollisionEvent* AsCollision() const override { return this; }

    GameObject* other;
    Vector3d vector;
};

// Raised by a collider that contains a queried point (a left mouse click).
struct OccupiedPointEvent : Event
{
    OccupiedPointEvent(GameObject* source_, const Point3d& point_, Collider* collider_)
        : Event(source_, "PointOccupied"), point(point_), collider(collider_)
    {
    }

    Point3d point;
    Collider* collider;
};
