// Math and physics: a circle collider, given by its centre offset and radius.
#pragma once

#include "physics/Collider.h"

class CircleCollider : public Collider
{
public:
    // Radius 1, centred on the owner, group 0, not a trigger.
    explicit CircleCollider(GameObject* owner);

    // Copies group, trigger flag, centre offset and radius onto `newOwner`.
    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    void WriteJSON() const override;
    // "CenterOffset" optional ({"x", "y"}); "Group" (integer), "Radius" and "IsTrigger" (bool) required.
    bool ReadJSON(JsonReader& block) override;

    bool ContainsPoint(const Point3d& point, bool notify) override;
    // Hit when the circle reaches the ray (the half-line from `origin` on, not the line behind it); the
    // distance answered is that of the circle's centre from the ray's line.
    RayQueryResult RayQuery(const Vector2d& origin, const Vector2d& direction) const override;

    float GetRadius() const { return m_radius; }
    // Stores the absolute value.
    void SetRadius(float radius);

private:
    float m_radius = 1.0f;
};
