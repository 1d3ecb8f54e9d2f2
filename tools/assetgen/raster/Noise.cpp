/*
 * Turns a seed and coordinates into repeatable pseudo-random numbers. The noise functions keep no
 * state: lattice corners are hashed, four of them are blended into a smooth value, and several
 * such layers are summed. The random sequence does carry state, so its results depend on the order
 * of calls.
 */
#include "tools/assetgen/raster/Noise.h"

#include <cmath>

namespace assetgen
{

float Noise::Hash(unsigned seed, int x, int y)
{
    std::uint32_t h = seed * 0x27d4eb2du;
    h ^= static_cast<std::uint32_t>(x) * 0x85ebca6bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xc2b2ae35u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // The low 24 bits fit a float exactly, so both 0 and 1 can be reached.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

float Noise::Value(unsigned seed, float x, float y)
{
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // Flooring before the cast keeps negative points in the right cell: -0.25 gives cell -1 and
    // fraction 0.75.
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    float tx = x - fx;
    float ty = y - fy;
    // This easing is flat at 0 and 1, so neighbouring cells meet without a crease.
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    const float a = Hash(seed, ix, iy);
    const float b = Hash(seed, ix + 1, iy);
    const float c = Hash(seed, ix, iy + 1);
    const float d = Hash(seed, ix + 1, iy + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Noise::Fractal(unsigned seed, float x, float y, int octaves)
{
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    float scale = 1.0f;
    for (int i = 0; i < octaves; ++i)
    {
        sum += Value(seed + static_cast<unsigned>(i) * 101u, x * scale, y * scale) * weight;
        total += weight;
        weight *= 0.5f;
        scale *= 2.0f;
    }
    // Dividing by the summed weights restores 0..1: three octaves weigh 0.5 + 0.25 + 0.125 =
    // 0.875. At least one octave is needed.
    return sum / total;
}

std::uint32_t Random::Next()
{
    // A zero state would stay zero for good, which is why the constructor replaces a zero seed.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
}

float Random::Range(float low, float high)
{
    // Dividing by 2^24, one more than the largest masked value, keeps `unit` below 1.
    const float unit = static_cast<float>(Next() & 0xFFFFFFu) / static_cast<float>(0x1000000);
    return low + (high - low) * unit;
}

} // namespace assetgen
