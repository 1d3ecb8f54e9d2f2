/*
 * Turns a SoundBuffer's float samples into the bytes of a WAV file held in memory. Encode works
 * out the sizes first, because the header states them ahead of the samples, then appends each
 * field in file order with the low byte of every number first.
 */
#include "tools/assetgen/synth/WavWriter.h"

#include <algorithm>
#include <cmath>

namespace assetgen
{

namespace
{

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
    }
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

} // namespace

std::vector<std::uint8_t> WavWriter::Encode(const SoundBuffer& sound)
{
    const auto channels = static_cast<std::uint16_t>(sound.Channels());
    const std::uint16_t bytesPerFrame = static_cast<std::uint16_t>(channels * 2);
    const auto dataBytes = static_cast<std::uint32_t>(sound.Samples().size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, so it is the 44 header bytes less 8,
    // plus the samples: 100 mono frames give 236.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, channels);
    Put32(out, SoundBuffer::kSampleRate);
    Put32(out, SoundBuffer::kSampleRate * bytesPerFrame);
    Put16(out, bytesPerFrame);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : sound.Samples())
    {
        // Clamping first keeps louder samples from wrapping round; -1 becomes -32767, so -32768 is
        // not produced.
        const long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    return out;
}

} // namespace assetgen
