// Writes sounds as the game's sound files: RIFF WAVE, 16-bit signed PCM, 44100 Hz.
#pragma once

#include "tools/assetgen/synth/SoundBuffer.h"

#include <cstdint>
#include <vector>

namespace assetgen
{

class WavWriter
{
public:
    static constexpr std::uint32_t kHeaderBytes = 44;

    // The whole file: the RIFF header, the "fmt " chunk and the "data" chunk of the samples, each
    // clamped to -1..1 and rounded to 16 bits.
    static std::vector<std::uint8_t> Encode(const SoundBuffer& sound);
};

} // namespace assetgen
