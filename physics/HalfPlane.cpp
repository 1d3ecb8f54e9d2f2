/*
 * Builds lines from a normal or from two points, choosing the sign so that a given point falls on
 * the negative side.
 */
#include "physics/HalfPlane.h"

HalfPlane HalfPlane::FromNormal(const Vector3d& normal, const Point3d& point)
{
    HalfPlane plane;
    plane.x = normal.x;
    plane.y = normal.y;
    plane.z = 0.0f;
    plane.w = -(normal.x * point.x + normal.y * point.y);
    return plane;
}

HalfPlane HalfPlane::FromPoints(const Point3d& a, const Point3d& b, const Point3d& inside)
{
    const Vector3d edge = b - a;
    // The edge turned clockwise, not normalised: (2, 0) gives (0, -2), so a point one unit above
    // evaluates to -2.
    HalfPlane plane = FromNormal(Vector3d(edge.y, -edge.x), a);
    if (plane.Evaluate(inside) >= 0.0f)
    {
        const Tuple4 flipped = plane.Negated();
        plane.x = flipped.x;
        plane.y = flipped.y;
        plane.z = flipped.z;
        plane.w = flipped.w;
    }
    return plane;
}
