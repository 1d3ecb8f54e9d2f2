// Math and physics: a position. Invariant: w = 1. z is carried (it orders drawing) but all movement
// is in x and y.
#pragma once

#include "math/Tuple4.h"
#include "math/Vector2d.h"
#include "math/Vector3d.h"

struct Point3d : Tuple4
{
    constexpr Point3d() : Tuple4(0.0f, 0.0f, 0.0f, 1.0f) {}
    constexpr Point3d(float x_, float y_, float z_) : Tuple4(x_, y_, z_, 1.0f) {}
    explicit constexpr Point3d(const Vector2d& v) : Tuple4(v.x, v.y, 0.0f, 1.0f) {}
    // Converting a general tuple checks w near 1 and stops the program when it fails.
    explicit Point3d(const Tuple4& t);

    Point3d operator+(const Vector3d& v) const { return Point3d(x + v.x, y + v.y, z); }
    Point3d operator-(const Vector3d& v) const { return *this + (-v); }
    Vector3d operator-(const Point3d& other) const { return Vector3d(x - other.x, y - other.y); }
    bool operator==(const Point3d& other) const { return x == other.x && y == other.y && z == other.z; }
};

// Length of a - b (x and y only).
float Distance(const Point3d& a, const Point3d& b);
