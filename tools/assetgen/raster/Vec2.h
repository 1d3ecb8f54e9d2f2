// A 2D point or direction in drawing space (pixels or a figure's own units, y pointing down).
#pragma once

#include <cmath>

namespace assetgen
{

struct Vec2
{
    float x = 0.0f;
    float y = 0.0f;
};

inline Vec2 operator+(Vec2 a, Vec2 b)
{
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b)
{
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator-(Vec2 a)
{
    return {-a.x, -a.y};
}
inline Vec2 operator*(Vec2 a, float s)
{
    return {a.x * s, a.y * s};
}
inline Vec2 operator*(float s, Vec2 a)
{
    return {a.x * s, a.y * s};
}
inline Vec2 operator/(Vec2 a, float s)
{
    return {a.x / s, a.y / s};
}
inline float Dot(Vec2 a, Vec2 b)
{
    return a.x * b.x + a.y * b.y;
}
inline float Cross(Vec2 a, Vec2 b)
{
    return a.x * b.y - a.y * b.x;
}
inline float Length(Vec2 a)
{
    return std::sqrt(Dot(a, a));
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t)
{
    return a + (b - a) * t;
}
inline Vec2 Rotated(Vec2 a, float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}
// The unit vector at `radians` from the +x axis (y down, so positive angles turn clockwise on screen).
inline Vec2 Polar(float radians, float length = 1.0f)
{
    return {std::cos(radians) * length, std::sin(radians) * length};
}

constexpr float kPi = 3.14159265358979f;

} // namespace assetgen
