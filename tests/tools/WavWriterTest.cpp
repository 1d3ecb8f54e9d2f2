/*
 * Encodes sound buffers to WAV in memory and reads the bytes back at fixed offsets. The first test
 * compares the 44-byte header with the frame and channel counts; the second checks the order,
 * scaling and clamping of the samples behind it.
 */
#include "tools/assetgen/synth/WavWriter.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using assetgen::SoundBuffer;
using assetgen::WavWriter;

namespace
{

std::uint32_t Word(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

// The bytes are promoted to int before the shift, so nothing is lost until the final narrowing to
// 16 bits.
std::uint16_t Half(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// Compares exactly four bytes without a terminator, so the space in "fmt " counts.
bool Tag(const std::vector<std::uint8_t>& bytes, std::size_t offset, const char* tag)
{
    return std::memcmp(&bytes[offset], tag, 4) == 0;
}

} // namespace

TEST(WavWriter, HeaderAndLengthDescribe16BitPcmAt44100)
{
    const struct
    {
        std::size_t frames;
        int channels;
    } cases[] = {{1, 1}, {441, 1}, {1000, 2}, {44100, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.frames) + " frames, " + std::to_string(c.channels) + " channels");
        const std::vector<std::uint8_t> file = WavWriter::Encode(SoundBuffer(c.frames, c.channels));
        // Two bytes per sample: 441 mono frames give 882 bytes and a file of 926.
        const std::uint32_t dataBytes = static_cast<std::uint32_t>(c.frames * c.channels * 2);
        ASSERT_EQ(file.size(), 44u + dataBytes);
        EXPECT_TRUE(Tag(file, 0, "RIFF"));
        // The RIFF size leaves out its own tag and size field, so the 926-byte file stores 918.
        EXPECT_EQ(Word(file, 4), file.size() - 8);
        EXPECT_TRUE(Tag(file, 8, "WAVE"));
        EXPECT_TRUE(Tag(file, 12, "fmt "));
        EXPECT_EQ(Word(file, 16), 16u);
        EXPECT_EQ(Half(file, 20), 1) << "PCM";
        EXPECT_EQ(Half(file, 22), c.channels);
        EXPECT_EQ(Word(file, 24), 44100u);
        // Bytes per second: 176400 for stereo, at four bytes a frame.
        EXPECT_EQ(Word(file, 28), 44100u * static_cast<std::uint32_t>(c.channels) * 2);
        EXPECT_EQ(Half(file, 32), c.channels * 2);
        EXPECT_EQ(Half(file, 34), 16);
        EXPECT_TRUE(Tag(file, 36, "data"));
        EXPECT_EQ(Word(file, 40), dataBytes);
    }
}

TEST(WavWriter, SamplesAreInterleavedAndClampedToSixteenBits)
{
    // Six samples in the order frame 0 left and right, then frame 1, then frame 2. The last one is
    // never set and must read back as zero.
    SoundBuffer sound(3, 2);
    sound.At(0, 0) = 1.0f;
    sound.At(0, 1) = -1.0f;
    sound.At(1, 0) = 0.5f;
    sound.At(1, 1) = 3.0f;
    sound.At(2, 0) = -7.0f;
    const std::vector<std::uint8_t> file = WavWriter::Encode(sound);
    // The cast makes the raw bits signed again: 0x8001 becomes -32767.
    const auto sample = [&](std::size_t i) { return static_cast<std::int16_t>(Half(file, 44 + i * 2)); };
    EXPECT_EQ(sample(0), 32767);
    EXPECT_EQ(sample(1), -32767);
    // Full scale is 32767 in both directions, so 0.5 gives 16383.5, which is rounded up.
    EXPECT_EQ(sample(2), 16384);
    EXPECT_EQ(sample(3), 32767);
    EXPECT_EQ(sample(4), -32767);
    EXPECT_EQ(sample(5), 0);
}
