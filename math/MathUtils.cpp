/*
 * Scalar helpers and one random generator shared by the whole process. RandomInt and RandomFloat
 * both draw through RandomRaw, so each call moves the sequence on for every later caller, and a
 * replay must keep the number and order of draws.
 */
#include "math/MathUtils.h"

#include <cmath>
#include <ctime>

const float PI = static_cast<float>(4.0 * std::atan(1.0));

namespace
{
// A 15-bit linear congruential generator, the classic C runtime recipe, so sequences are the same
// on every platform.
std::uint32_t g_randomState = 1;
} // namespace

bool nearval(float a, float b)
{
    return a > b - 0.02f && a < b + 0.02f;
}

float Abs(float x)
{
    return x < 0.0f ? -x : x;
}

float Sign(float x)
{
    return x < 0.0f ? -1.0f : 1.0f;
}

float Sin(float radians)
{
    return static_cast<float>(std::sin(static_cast<double>(radians)));
}

float Cos(float radians)
{
    return static_cast<float>(std::cos(static_cast<double>(radians)));
}

float Acos(float x)
{
    return static_cast<float>(std::acos(static_cast<double>(x)));
}

float Atan(float x)
{
    return static_cast<float>(std::atan(static_cast<double>(x)));
}

float Sqrt(float x)
{
    return static_cast<float>(std::sqrt(static_cast<double>(x)));
}

void SeedRandom()
{
    SeedRandomWith(static_cast<std::uint32_t>(std::time(nullptr)));
}

void SeedRandomWith(std::uint32_t seed)
{
    g_randomState = seed;
}

int RandomRaw()
{
    // Unsigned overflow wraps modulo 2^32, which the recurrence relies on. From state 1 the new
    // state is 2745024, and its upper bits give 41.
    g_randomState = g_randomState * 214013u + 2531011u;
    return static_cast<int>((g_randomState >> 16) & 0x7FFFu);
}

int RandomInt(int a, int b)
{
    const int r = RandomRaw();
    // The product is widened because 32767 times a large range overflows an int. With a = 0 and b
    // = 10, r = 16384 gives 5; for b above a, only r = 32767 reaches b.
    return a + static_cast<int>((static_cast<long long>(r) * (b - a)) / 32767);
}

float RandomFloat(float a, float b)
{
    const float r = static_cast<float>(RandomRaw());
    return (b - a) * r / 32767.0f + a;
}
