// Math and physics: a plain pair of floats (sizes, scales, screen positions).
#pragma once

#include "math/Tuple4.h"

struct Vector2d
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2d() = default;
    constexpr Vector2d(float x_, float y_) : x(x_), y(y_) {}
    // Takes the x and y of any tuple.
    explicit constexpr Vector2d(const Tuple4& t) : x(t.x), y(t.y) {}

    // Componentwise product (x*x', y*y').
    Vector2d operator*(const Vector2d& other) const { return Vector2d(x * other.x, y * other.y); }
    bool operator==(const Vector2d& other) const = default;
};
