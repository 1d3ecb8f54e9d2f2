// Math and physics: an axis-aligned box collider, given by its centre offset and half width and half
// height. Its four edges, as half-planes that are negative inside, are what the point query and the box
// pair tests sample against.
#pragma once

#include "physics/Collider.h"
#include "physics/HalfPlane.h"

#include <array>

class BoxCollider : public Collider
{
public:
    // The four edges of a box, in the order bottom, top, left, right.
    using Edges = std::array<HalfPlane, 4>;

    // Half scale (1, 1), centred on the owner, group 0, not a trigger.
    explicit BoxCollider(GameObject* owner);

    // Copies group, trigger flag, centre offset and half scale onto `newOwner`.
    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    void WriteJSON() const override;
    // "CenterOffset" and "HalfScale" optional ({"x", "y"}); "Group" (integer) and "IsTrigger" (bool)
    // required.
    bool ReadJSON(JsonReader& block) override;

    bool ContainsPoint(const Point3d& point, bool notify) override;
    // Tests the ray against the four edges and answers the nearest crossing, as the ray parameter t
    // (the hit lies at origin + t * direction).
    RayQueryResult RayQuery(const Vector2d& origin, const Vector2d& direction) const override;

    const Vector2d& GetHalfScale() const { return m_halfScale; }
    // Stores the absolute values.
    void SetHalfScale(const Vector2d& halfScale);

    // The edges of a box with world centre `centre` and half scale `halfScale`, each through two
    // corners with the centre on its inside.
    static Edges EdgesAround(const Point3d& centre, const Vector2d& halfScale);
    // True when `point` is strictly inside all four edges.
    static bool IsInside(const Edges& edges, const Point3d& point);

private:
    Vector2d m_halfScale{1.0f, 1.0f};
};
