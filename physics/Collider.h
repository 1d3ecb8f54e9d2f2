// Math and physics: the shape a game object collides with. Colliders are axis-aligned: a shape's world
// centre is its owner's Transform translation plus the collider's centre offset, and its size comes from
// the collider alone (the Transform's rotation and scale are ignored). Each collider belongs to one
// collision group (see CollisionGroupTable). The collider manager tests active colliders against each
// other once a frame; the collider then tells its observers (the level's event manager, its object's
// rigid body, its object's behavior, in that order) about every contact and every clicked point.
#pragma once

#include "math/Point3d.h"
#include "math/Vector2d.h"
#include "math/Vector3d.h"
#include "objects/Component.h"

#include <optional>

class JsonReader;
class Transform;

// Shape numbers; any other value takes part in no pair test.
enum ColliderShape : int
{
    BOX_SHAPE = 0,
    CIRCLE_SHAPE = 1,
};

// What a ray query found. `distance` is MaxFloat when nothing was hit; `object` is the collider's owner.
struct RayQueryResult
{
    bool hit = false;
    float distance = 0.0f;
    GameObject* object = nullptr;
};

class Collider : public Component
{
public:
    static constexpr ComponentType kType = COLLIDER;

    // Group 0 (DEFAULT), not a trigger, no centre offset. The derived constructor attaches it.
    Collider(GameObject* owner, int shape);

    // True when `point` lies strictly inside the shape (a point on its outline is outside). With
    // `notify`, a containing collider raises "PointOccupied" (an OccupiedPointEvent) to its observers.
    // A collider whose owner has no Transform contains nothing.
    virtual bool ContainsPoint(const Point3d& point, bool notify) = 0;
    // Casts a ray from `origin` along `direction` (any length but zero) against the shape.
    virtual RayQueryResult RayQuery(const Vector2d& origin, const Vector2d& direction) const = 0;

    int GetShape() const { return m_shape; }
    int GetGroup() const { return m_group; }
    void SetGroup(int group) { m_group = group; }
    // A trigger raises collision events but no rigid body answers them.
    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool isTrigger) { m_isTrigger = isTrigger; }
    const Vector3d& GetCenterOffset() const { return m_centerOffset; }
    void SetCenterOffset(const Vector3d& offset);
    // The owner's translation plus the centre offset; none when the owner has no Transform.
    std::optional<Point3d> WorldCenter() const;
    // The owner's Transform, or null. Found on first use and kept: an object keeps its Transform for
    // its whole life (the loader only drops a malformed one while the object is being built, before
    // anything asks).
    const Transform* OwnerTransform() const;

protected:
    // Warns about a "Group" outside the table of collision groups.
    static void CheckGroup(const JsonReader& block);
    // Copies group, trigger flag and centre offset from `source` (the shape is the derived class's).
    void CopySettingsFrom(const Collider& source);
    // Tells the observers that `point` is inside this collider.
    void RaisePointOccupied(const Point3d& point);

private:
    int m_shape;
    int m_group = 0;
    bool m_isTrigger = false;
    Vector3d m_centerOffset;
    // The owner's Transform (not owned; it lives as long as the owner, as this collider does). Never
    // copied by a clone, which has an owner of its own.
    mutable const Transform* m_transform = nullptr;
};
