// Math and physics: a line with a chosen side, (nx, ny, 0, d). Evaluated at a point it gives a signed
// distance scaled by the normal's length: negative inside, positive strictly beyond the line.
#pragma once

#include "math/Point3d.h"
#include "math/Tuple4.h"
#include "math/Vector3d.h"

struct HalfPlane : Tuple4
{
    constexpr HalfPlane() = default;
    // (n.x, n.y, 0, -(n.x*p.x + n.y*p.y)).
    static HalfPlane FromNormal(const Vector3d& normal, const Point3d& point);
    // The line a-b, oriented so that `inside` evaluates negative (zero on the line).
    static HalfPlane FromPoints(const Point3d& a, const Point3d& b, const Point3d& inside);

    float Evaluate(const Point3d& point) const { return Dot4(point); }
};
