#include "physics/Collision.h"

#include "math/MathUtils.h"
#include "objects/Event.h"
#include "physics/BoxCollider.h"
#include "physics/CircleCollider.h"
#include "physics/ColliderManager.h"

namespace
{
// Sample i of a box lies at centre + (fx, fy) * half scale. i mod 4 is the side (bottom, top, left,
// right), i div 4 the place along it (middle, the quarter towards -x or -y, the quarter towards +).
constexpr float kSamples[12][2] = {{0.0f, -1.0f},  {0.0f, 1.0f},  {-1.0f, 0.0f},  {1.0f, 0.0f},
                                   {-0.5f, -1.0f}, {-0.5f, 1.0f}, {-1.0f, -0.5f}, {1.0f, -0.5f},
                                   {0.5f, -1.0f},  {0.5f, 1.0f},  {-1.0f, 0.5f},  {1.0f, 0.5f}};

Point3d SamplePoint(int i, const Point3d& centre, const Vector2d& halfScale)
{
    return Point3d(centre.x + kSamples[i][0] * halfScale.x, centre.y + kSamples[i][1] * halfScale.y, 0.0f);
}

// Axis-aligned bounds, for the quick rejection of pairs that lie apart.
struct Bounds
{
    float minX;
    float maxX;
    float minY;
    float maxY;
};

Bounds BoxBounds(const Point3d& centre, const Vector2d& halfScale)
{
    return {centre.x - halfScale.x, centre.x + halfScale.x, centre.y - halfScale.y, centre.y + halfScale.y};
}

// True when the two areas cannot share an inside point. Every point the tests sample lies within its
// shape's bounds, and a point inside a box lies strictly within the box's bounds, so skipping these
// pairs changes no result; it only saves building edges and sampling for shapes far apart.
bool ApartFrom(const Bounds& a, const Bounds& b)
{
    return a.maxX <= b.minX || b.maxX <= a.minX || a.maxY <= b.minY || b.maxY <= a.minY;
}

// Samples on the bottom and top resolve vertically, those on the left and right horizontally.
bool ResolvesVertically(int i)
{
    return i % 4 < 2;
}
} // namespace

void Collision::Raise(Collider& a, const Collider& b, const Vector3d& contact)
{
    CollisionEvent event(a.GetOwner(), b.GetOwner(), contact);
    a.Notify(&a, &event);
}

bool Collision::TestPair(Collider& p, Collider& q)
{
    if (!ColliderManager::GroupsInteract(p.GetGroup(), q.GetGroup()))
    {
        return false;
    }
    const int pShape = p.GetShape();
    const int qShape = q.GetShape();
    if (pShape == BOX_SHAPE && qShape == BOX_SHAPE)
    {
        return TestBoxBox(static_cast<BoxCollider&>(p), static_cast<BoxCollider&>(q));
    }
    if (pShape == CIRCLE_SHAPE && qShape == CIRCLE_SHAPE)
    {
        return TestCircleCircle(static_cast<CircleCollider&>(p), static_cast<CircleCollider&>(q));
    }
    if (pShape == BOX_SHAPE && qShape == CIRCLE_SHAPE)
    {
        return TestBoxCircle(static_cast<BoxCollider&>(p), static_cast<CircleCollider&>(q));
    }
    if (pShape == CIRCLE_SHAPE && qShape == BOX_SHAPE)
    {
        return TestBoxCircle(static_cast<BoxCollider&>(q), static_cast<CircleCollider&>(p));
    }
    return false;
}

bool Collision::TestBoxBox(BoxCollider& a, BoxCollider& b)
{
    const std::optional<Point3d> centreA = a.WorldCenter();
    const std::optional<Point3d> centreB = b.WorldCenter();
    if (!centreA || !centreB)
    {
        return false;
    }
    const Point3d& cA = *centreA;
    const Point3d& cB = *centreB;
    const Vector2d& hA = a.GetHalfScale();
    const Vector2d& hB = b.GetHalfScale();
    if (ApartFrom(BoxBounds(cA, hA), BoxBounds(cB, hB)))
    {
        return false;
    }
    const BoxCollider::Edges edgesA = BoxCollider::EdgesAround(cA, hA);
    const BoxCollider::Edges edgesB = BoxCollider::EdgesAround(cB, hB);
    const Vector3d d = cA - cB;
    const float sx = Sign(d.x);
    const float sy = Sign(d.y);

    for (int i = 0; i < 12; ++i)
    {
        const Point3d pointA = SamplePoint(i, cA, hA);
        const Point3d pointB = SamplePoint(i, cB, hB);
        if (BoxCollider::IsInside(edgesA, pointB))
        {
            // B's sample has come through A's side facing B.
            const Vector3d contact = ResolvesVertically(i) ? Vector3d(0.0f, (cA.y - sy * hA.y) - pointB.y)
                                                           : Vector3d((cA.x - sx * hA.x) - pointB.x, 0.0f);
            Raise(a, b, contact);
            return true;
        }
        if (BoxCollider::IsInside(edgesB, pointA))
        {
            // A's sample has come through B's side facing A.
            const Vector3d contact = ResolvesVertically(i) ? Vector3d(0.0f, -((cB.y + sy * hB.y) - pointA.y))
                                                           : Vector3d(-((cB.x + sx * hB.x) - pointA.x), 0.0f);
            Raise(a, b, contact);
            return true;
        }
    }
    return false;
}

bool Collision::TestBoxCircle(BoxCollider& a, CircleCollider& b)
{
    const std::optional<Point3d> centreA = a.WorldCenter();
    const std::optional<Point3d> centreB = b.WorldCenter();
    if (!centreA || !centreB)
    {
        return false;
    }
    const Point3d& cA = *centreA;
    const Point3d& cB = *centreB;
    const Vector2d& h = a.GetHalfScale();
    const float r = b.GetRadius();
    // The circle's point towards the corner is a unit direction times r, which rounding may stretch by
    // a hair: widen its bounds a little so the rejection stays on the safe side.
    const float reach = r * 1.001f;
    if (ApartFrom(BoxBounds(cA, h), Bounds{cB.x - reach, cB.x + reach, cB.y - reach, cB.y + reach}))
    {
        return false;
    }
    const BoxCollider::Edges edges = BoxCollider::EdgesAround(cA, h);
    const Vector3d d = cA - cB;
    const float sx = Sign(d.x);
    const float sy = Sign(d.y);

    // The box corner facing the circle, and the circle's points facing the box.
    const Point3d corner = cA + Vector3d(-sx * h.x, -sy * h.y);
    const Point3d sideways = cB + Vector3d(sx * r, 0.0f);
    const Point3d vertical = cB + Vector3d(0.0f, sy * r);
    const Point3d towardsCorner = cB + (corner - cB).NormalizeOr(kFallbackDirection) * r;

    if (BoxCollider::IsInside(edges, sideways))
    {
        Raise(a, b, Vector3d((cA.x - sx * h.x) - sideways.x, 0.0f));
        return true;
    }
    if (BoxCollider::IsInside(edges, vertical))
    {
        Raise(a, b, Vector3d(0.0f, (cA.y - sy * h.y) - vertical.y));
        return true;
    }
    if (BoxCollider::IsInside(edges, towardsCorner))
    {
        Raise(a, b, corner - towardsCorner);
        return true;
    }
    return false;
}

bool Collision::TestCircleCircle(CircleCollider& a, CircleCollider& b)
{
    const std::optional<Point3d> centreA = a.WorldCenter();
    const std::optional<Point3d> centreB = b.WorldCenter();
    if (!centreA || !centreB)
    {
        return false;
    }
    const Vector3d v = *centreA - *centreB;
    const float reach = a.GetRadius() + b.GetRadius();
    // Centres further apart than the reach along one axis alone are apart whatever the rounding of the
    // distance (the margin covers it); this spares the square root for most pairs.
    const float margin = reach * 1.001f;
    if (Abs(v.x) > margin || Abs(v.y) > margin)
    {
        return false;
    }
    if (!(v.Length() < reach))
    {
        return false;
    }
    Raise(a, b, v - v.NormalizeOr(kFallbackDirection) * reach);
    return true;
}
