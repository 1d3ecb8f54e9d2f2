/*
 * Answers point and ray queries for a circle around the world centre and moves its settings to and
 * from JSON. Both queries compare a distance with m_radius, which SetRadius keeps from being
 * negative, and both miss when there is no world centre. The ray query's distance is how far the
 * centre lies from the ray's line, not how far along the ray the hit is.
 */
#include "physics/CircleCollider.h"

#include "engine/JsonFile.h"
#include "math/MathUtils.h"
#include "physics/ColliderManager.h"

#include <string>

CircleCollider::CircleCollider(GameObject* owner) : Collider(owner, CIRCLE_SHAPE) {}

std::unique_ptr<Component> CircleCollider::Clone(GameObject* newOwner) const
{
    auto copy = std::make_unique<CircleCollider>(newOwner);
    copy->CopySettingsFrom(*this);
    copy->m_radius = m_radius;
    return copy;
}

void CircleCollider::SetRadius(float radius)
{
    m_radius = Abs(radius);
    ColliderManager::NoteShapeChanged(GetOwner());
}

void CircleCollider::WriteJSON() const
{
    JsonFile& json = JsonFile::Shared();
    json.BeginBlock("CircleCollider");
    json.WriteVector2("CenterOffset", Vector2d(GetCenterOffset()));
    json.WriteInt("Group", GetGroup());
    json.WriteDouble("Radius", m_radius);
    json.WriteBool("IsTrigger", IsTrigger());
    json.EndBlock();
}

bool CircleCollider::ReadJSON(JsonReader& block)
{
    if (!block.IsObject())
    {
        return false;
    }
    for (const JsonMember& member : block.Block()->GetObject())
    {
        if (std::string(member.name.GetString()) == "CenterOffset")
        {
            Vector2d offset;
            if (block.Vector2Value(member.value, "CenterOffset", offset))
            {
                SetCenterOffset(Vector3d(offset));
            }
            // The first CenterOffset wins; a repeat is not read.
            break;
        }
    }
    int group = 0;
    float radius = 0.0f;
    bool isTrigger = false;
    block.Int("Group", group);
    block.Float("Radius", radius);
    block.Bool("IsTrigger", isTrigger);
    block.CheckKnownKeys({"CenterOffset", "Group", "Radius", "IsTrigger"});
    CheckGroup(block);
    // Up to here only the offset has been applied; group, radius and trigger flag keep their old
    // values if the block fails.
    if (!block.Ok())
    {
        return false;
    }
    if (radius == 0.0f)
    {
        block.Note("Radius", "is 0: the circle is a point, too small to stand on or be stopped by, yet "
                             "touching it still counts (a hazard still kills)");
    }
    SetGroup(group);
    SetRadius(radius);
    SetTrigger(isTrigger);
    return true;
}

bool CircleCollider::ContainsPoint(const Point3d& point, bool notify)
{
    const std::optional<Point3d> centre = WorldCenter();
    // Strict, so a point on the rim is outside and a circle of radius 0 contains nothing.
    if (!centre || !(Distance(*centre, point) < m_radius))
    {
        return false;
    }
    if (notify)
    {
        RaisePointOccupied(point);
    }
    return true;
}

RayQueryResult CircleCollider::RayQuery(const Vector2d& origin, const Vector2d& direction) const
{
    RayQueryResult result;
    result.distance = MaxFloat;
    result.object = GetOwner();
    const std::optional<Point3d> centre = WorldCenter();
    const Vector3d along(direction);
    const float length = along.Length();
    // Without a length there is no line to measure from, and the division below would be by zero.
    if (!centre || !(length > 0.0f))
    {
        return result;
    }
    const Vector3d toCentre(centre->x - origin.x, centre->y - origin.y);
    // Cross product over the direction's length: centre (3, 1), origin (0, 0) and direction (2, 0)
    // give |3 * 0 - 1 * 2| / 2 = 1.
    result.distance = Abs(toCentre.x * direction.y - toCentre.y * direction.x) / length;
    // A circle wholly behind the origin is not on the ray, however close its centre is to the line.
    const bool ahead = Dot(toCentre, along) >= 0.0f || toCentre.Length() <= m_radius;
    // A ray that just touches the rim hits. The distance stays filled in on a miss, so hit has to
    // be checked.
    result.hit = result.distance <= m_radius && ahead;
    return result;
}
