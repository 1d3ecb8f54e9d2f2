// Math and physics: a direction, velocity or offset. Invariant: z = 0 and w = 0; only x and y take
// part in the arithmetic.
#pragma once

#include "math/Tuple4.h"
#include "math/Vector2d.h"

struct Vector3d : Tuple4
{
    constexpr Vector3d() : Tuple4(0.0f, 0.0f, 0.0f, 0.0f) {}
    constexpr Vector3d(float x_, float y_) : Tuple4(x_, y_, 0.0f, 0.0f) {}
    explicit constexpr Vector3d(const Vector2d& v) : Tuple4(v.x, v.y, 0.0f, 0.0f) {}
    // Converting a general tuple checks the invariant (z near 0, then w near 0) and stops the
    // program when it fails: that is a programming error.
    explicit Vector3d(const Tuple4& t);

    Vector3d operator+(const Vector3d& other) const { return Vector3d(x + other.x, y + other.y); }
    Vector3d operator-(const Vector3d& other) const { return *this + (-other); }
    Vector3d operator*(float s) const { return Vector3d(x * s, y * s); }
    Vector3d operator-() const { return *this * -1.0f; }
    Vector3d& operator+=(const Vector3d& other) { return *this = *this + other; }
    Vector3d& operator-=(const Vector3d& other) { return *this = *this - other; }
    bool operator==(const Vector3d& other) const { return x == other.x && y == other.y; }

    float LengthSquared() const { return x * x + y * y; }
    float Length() const;
    // No guard: a zero vector gives non-finite components. Callers that may hold a zero vector test
    // its length first.
    Vector3d Normalize() const;
    // The unit vector along this one, or `fallback` when it has no direction (zero length or a
    // non-finite component). Huge finite vectors keep their direction. Never non-finite itself.
    Vector3d NormalizeOr(const Vector3d& fallback) const;
    // Direction in radians, in (-pi, pi].
    float Angle() const;
    // True when the vector points within `tolerance` degrees of straight down (strict bounds).
    bool IsPointingDown(float tolerance) const;
};

float Dot(const Vector3d& a, const Vector3d& b);
