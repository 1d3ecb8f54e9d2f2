// Seeded value noise: the same seed and point always give the same value, so every texture that
// uses it comes out byte for byte the same on every run and machine.
#pragma once

#include <cstdint>

namespace assetgen
{

class Noise
{
public:
    // A hash of the seed and two integers, spread over 0..1.
    static float Hash(unsigned seed, int x, int y);
    // Smooth value noise in 0..1 with features about 1 unit apart.
    static float Value(unsigned seed, float x, float y);
    // `octaves` layers of value noise, each half the size and weight of the previous, in 0..1.
    static float Fractal(unsigned seed, float x, float y, int octaves);
};

// A small deterministic random sequence (xorshift), for scattering details.
class Random
{
public:
    explicit Random(std::uint32_t seed) : m_state(seed == 0 ? 0x9E3779B9u : seed) {}
    std::uint32_t Next();
    // Uniform in [low, high).
    float Range(float low, float high);

private:
    std::uint32_t m_state;
};

} // namespace assetgen
