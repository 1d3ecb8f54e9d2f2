/*
 * Answers point and ray queries for an axis-aligned box and moves its settings to and from JSON.
 * Both queries ask for the world centre first and build the box around it from m_halfScale, and a
 * missing centre counts as a miss. The point query tests four half-planes, while the ray query
 * intersects the four sides as segments.
 */
#include "physics/BoxCollider.h"

#include "engine/JsonFile.h"
#include "math/MathUtils.h"
#include "physics/ColliderManager.h"

#include <string>

namespace
{
// One edge of the box outline for ray tests, from one corner to the next.
bool RayAgainstEdge(const Point3d& from, const Point3d& to, const Vector2d& origin, const Vector2d& direction,
                    float& t)
{
    const Vector3d edge = to - from;
    // Solves origin + t * direction = from + u * edge. This cross product is zero when ray and
    // edge are parallel and also when either has no length, so past the test below direction has a
    // non-zero component to divide by.
    const float denominator = edge.x * direction.y - edge.y * direction.x;
    if (denominator == 0.0f)
    {
        return false;
    }
    const float u = ((from.y - origin.y) * direction.x + (origin.x - from.x) * direction.y) / denominator;
    // Outside 0 to 1 the ray's line passes the edge beyond one of its corners.
    if (u < 0.0f || u > 1.0f)
    {
        return false;
    }
    t = direction.x != 0.0f ? (from.x - origin.x + edge.x * u) / direction.x
                            : (from.y - origin.y + edge.y * u) / direction.y;
    return t >= 0.0f;
}
} // namespace

BoxCollider::BoxCollider(GameObject* owner) : Collider(owner, BOX_SHAPE) {}

std::unique_ptr<Component> BoxCollider::Clone(GameObject* newOwner) const
{
    auto copy = std::make_unique<BoxCollider>(newOwner);
    copy->CopySettingsFrom(*this);
    // Written straight to the field, so this line sends no shape-change notice as SetHalfScale
    // would.
    copy->m_halfScale = m_halfScale;
    return copy;
}

void BoxCollider::SetHalfScale(const Vector2d& halfScale)
{
    // A negative half size would swap the corners that EdgesAround and RayQuery build; (-2, 1) is
    // stored as (2, 1).
    m_halfScale = Vector2d(Abs(halfScale.x), Abs(halfScale.y));
    ColliderManager::NoteShapeChanged(GetOwner());
}

void BoxCollider::WriteJSON() const
{
    JsonFile& json = JsonFile::Shared();
    json.BeginBlock("BoxCollider");
    json.WriteVector2("CenterOffset", Vector2d(GetCenterOffset()));
    json.WriteVector2("HalfScale", m_halfScale);
    json.WriteInt("Group", GetGroup());
    json.WriteBool("IsTrigger", IsTrigger());
    json.EndBlock();
}

bool BoxCollider::ReadJSON(JsonReader& block)
{
    if (!block.IsObject())
    {
        return false;
    }
    // Both optional keys are applied as they are met, so a repeated key leaves its last value;
    // Group and IsTrigger are set only once the whole block has passed.
    for (const JsonMember& member : block.Block()->GetObject())
    {
        const std::string name = member.name.GetString();
        Vector2d value;
        if (name == "CenterOffset" && block.Vector2Value(member.value, "CenterOffset", value))
        {
            SetCenterOffset(Vector3d(value));
        }
        else if (name == "HalfScale" && block.Vector2Value(member.value, "HalfScale", value))
        {
            SetHalfScale(value);
            if (value.x == 0.0f || value.y == 0.0f)
            {
                block.Note(
                    "HalfScale",
                    "has no width or no height: the box is a line or a point, too thin to stand on or be "
                    "stopped by, yet touching it still counts (a hazard still kills)");
            }
        }
    }
    int group = 0;
    bool isTrigger = false;
    block.Int("Group", group);
    block.Bool("IsTrigger", isTrigger);
    block.CheckKnownKeys({"CenterOffset", "HalfScale", "Group", "IsTrigger"});
    CheckGroup(block);
    if (!block.Ok())
    {
        return false;
    }
    SetGroup(group);
    SetTrigger(isTrigger);
    return true;
}

BoxCollider::Edges BoxCollider::EdgesAround(const Point3d& centre, const Vector2d& halfScale)
{
    const Point3d bottomLeft(centre.x - halfScale.x, centre.y - halfScale.y, 0.0f);
    const Point3d bottomRight(centre.x + halfScale.x, centre.y - halfScale.y, 0.0f);
    const Point3d topLeft(centre.x - halfScale.x, centre.y + halfScale.y, 0.0f);
    const Point3d topRight(centre.x + halfScale.x, centre.y + halfScale.y, 0.0f);
    return {HalfPlane::FromPoints(bottomRight, bottomLeft, centre),
            HalfPlane::FromPoints(topLeft, topRight, centre),
            HalfPlane::FromPoints(bottomLeft, topLeft, centre),
            HalfPlane::FromPoints(topRight, bottomRight, centre)};
}

bool BoxCollider::IsInside(const Edges& edges, const Point3d& point)
{
    for (const HalfPlane& edge : edges)
    {
        // A point on an edge evaluates to 0 and is outside; the negated test rejects NaN as well.
        if (!(edge.Evaluate(point) < 0.0f))
        {
            return false;
        }
    }
    return true;
}

bool BoxCollider::ContainsPoint(const Point3d& point, bool notify)
{
    const std::optional<Point3d> centre = WorldCenter();
    if (!centre || !IsInside(EdgesAround(*centre, m_halfScale), point))
    {
        return false;
    }
    if (notify)
    {
        RaisePointOccupied(point);
    }
    return true;
}

RayQueryResult BoxCollider::RayQuery(const Vector2d& origin, const Vector2d& direction) const
{
    RayQueryResult result;
    // A miss keeps MaxFloat and still names the owner, so callers must look at hit.
    result.distance = MaxFloat;
    result.object = GetOwner();
    const std::optional<Point3d> centre = WorldCenter();
    if (!centre)
    {
        return result;
    }
    const float hx = m_halfScale.x;
    const float hy = m_halfScale.y;
    const Point3d corners[4] = {
        Point3d(centre->x - hx, centre->y - hy, 0.0f), Point3d(centre->x - hx, centre->y + hy, 0.0f),
        Point3d(centre->x + hx, centre->y + hy, 0.0f), Point3d(centre->x + hx, centre->y - hy, 0.0f)};
    // For a box at (5, 0) with half scale (1, 1), a ray from (0, 0) along (2, 0) meets the left
    // edge at t = 2 and the right at t = 3 and is parallel to the others, so 2 is kept. From
    // inside the box, the result is the edge the ray leaves by.
    for (int i = 0; i < 4; ++i)
    {
        float t = 0.0f;
        if (RayAgainstEdge(corners[i], corners[(i + 1) % 4], origin, direction, t) && t < result.distance)
        {
            result.hit = true;
            result.distance = t;
        }
    }
    return result;
}
