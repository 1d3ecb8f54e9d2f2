/*
 * Measures and normalises vectors in x and y. Angle goes through Normalize, so it needs a vector
 * with a direction, while NormalizeOr tests its input first.
 */
#include "math/Vector3d.h"

#include "math/MathUtils.h"
#include "platform/Assert.h"

#include <cmath>

Vector3d::Vector3d(const Tuple4& t) : Tuple4(t)
{
    GAME_ASSERT(nearval((*this)[2], 0), "Vector3d");
    GAME_ASSERT(nearval((*this)[3], 0), "Vector3d");
}

float Vector3d::Length() const
{
    return Sqrt(LengthSquared());
}

Vector3d Vector3d::Normalize() const
{
    const float length = Length();
    return Vector3d((1.0f / length) * x, (1.0f / length) * y);
}

Vector3d Vector3d::NormalizeOr(const Vector3d& fallback) const
{
    if (!std::isfinite(x) || !std::isfinite(y))
    {
        return fallback;
    }
    const float length = Length();
    if (!(length > 0.0f))
    {
        return fallback;
    }
    if (!std::isfinite(length))
    {
        // The squared length overflowed: shrink first so the direction survives.
        const float largest = Abs(x) > Abs(y) ? Abs(x) : Abs(y);
        // For (3e20, 4e20) the squares overflow a float; dividing by 4e20 gives (0.75, 1), whose
        // length 1.25 yields (0.6, 0.8).
        return (*this * (1.0f / largest)).Normalize();
    }
    return Normalize();
}

float Vector3d::Angle() const
{
    const Vector3d n = Normalize();
    // Rounding can leave |n.x| a hair above 1; acos would then be NaN for a perfectly good direction.
    float c = n.x;
    if (c > 1.0f)
    {
        c = 1.0f;
    }
    else if (c < -1.0f)
    {
        c = -1.0f;
    }
    // Acos covers only 0 to pi, so the sign of y picks the half: (0, -1) gives -pi/2.
    return n.y >= 0.0f ? Acos(c) : -Acos(c);
}

bool Vector3d::IsPointingDown(float tolerance) const
{
    const float t = Abs(tolerance);
    const float degrees = Angle() * kRadiansToDegrees;
    return degrees > -90.0f - t && degrees < -90.0f + t;
}

float Dot(const Vector3d& a, const Vector3d& b)
{
    return a.x * b.x + a.y * b.y;
}
