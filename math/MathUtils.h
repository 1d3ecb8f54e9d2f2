// Math: the layer every other computes with. It owns the value types (Tuple4, Point3d, Vector3d, Vector2d,
// Matrix3d: 2D geometry carried in homogeneous four-float form, y up, angles in radians) and the scalar
// helpers below, and holds no state but the random generator's. It sees nothing of the game.
//
// Scalar helpers and the game's random numbers. All arithmetic is in 32-bit floats;
// trigonometry and square roots go through the C library's double functions and are rounded to float,
// so results match on every machine.
#pragma once

#include <cstdint>

// 4 * atan(1), computed once at start-up (the particle system's spin variance uses it).
extern const float PI;
// The largest finite float: the starting nearest-hit distance of ray queries.
constexpr float MaxFloat = 3.4028235e38f;
// Radians to degrees.
constexpr float kRadiansToDegrees = 57.295776f;
constexpr float kPi = 3.1415927f;

// True when a lies strictly within 0.02 of b.
bool nearval(float a, float b);
// -x for negative x, x otherwise (so -0 and NaN pass through unchanged).
float Abs(float x);
// -1 for negative x, +1 otherwise: zero counts as positive.
float Sign(float x);

float Sin(float radians);
float Cos(float radians);
float Acos(float x);
float Atan(float x);
float Sqrt(float x);

// Seeds the generator with the calendar time in seconds (once, at engine start-up).
void SeedRandom();
// Seeds the generator with a fixed value, so a replay draws the same numbers every run.
void SeedRandomWith(std::uint32_t seed);
// Next raw value, uniform in 0..32767.
int RandomRaw();
// a + (r * (b - a)) / 32767 in integer arithmetic: a value in [a, b].
int RandomInt(int a, int b);
// (b - a) * r / 32767 + a in float arithmetic: a value in [a, b].
float RandomFloat(float a, float b);
