/*
 * Encodes small images in memory and checks the resulting DDS bytes directly, with no file
 * written. One test walks the header fields over several picture sizes, the other paints known
 * pixels and reads them back from the data after the header. Both depend on the header taking
 * exactly 128 bytes, the magic and the 124-byte header, with four bytes per pixel after it.
 */
#include "tools/assetgen/raster/DdsWriter.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

using assetgen::Colour;
using assetgen::DdsWriter;
using assetgen::Image;

namespace
{

// Joins four bytes with the lowest first, so 7C 00 00 00 reads as 124. Each byte is widened before
// its shift, which keeps the top one out of a signed int's sign bit. The offset is not checked
// here, so the caller must know the file is long enough.
std::uint32_t Word(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

// Byte offsets of the published DDS header fields, counted from the start of the file (magic included).
constexpr std::size_t kSize = 4, kFlags = 8, kHeight = 12, kWidth = 16, kPitch = 20, kMipCount = 28,
                      kPixelFormat = 76, kCaps = 108;

} // namespace

TEST(DdsWriter, HeaderIsWhatADdsReaderAccepts)
{
    const struct
    {
        int width;
        int height;
    } sizes[] = {{1, 1}, {3, 5}, {64, 32}, {257, 2}, {1920, 1080}};
    for (const auto& size : sizes)
    {
        const std::vector<std::uint8_t> file = DdsWriter::Encode(Image(size.width, size.height));
        const auto w = static_cast<std::uint32_t>(size.width);
        const auto h = static_cast<std::uint32_t>(size.height);
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // Has to stop the test on a mismatch, since the reads below index the file unchecked. A
        // 3x5 picture gives 128 + 60 = 188 bytes.
        ASSERT_EQ(file.size(), 128u + static_cast<std::size_t>(w) * h * 4);
        EXPECT_EQ(file[0], 'D');
        EXPECT_EQ(file[1], 'D');
        EXPECT_EQ(file[2], 'S');
        EXPECT_EQ(file[3], ' ');
        EXPECT_EQ(Word(file, kSize), 124u);
        const std::uint32_t required = 0x1 | 0x2 | 0x4 | 0x1000; // caps, height, width, pixel format
        EXPECT_EQ(Word(file, kFlags) & required, required);
        EXPECT_TRUE(Word(file, kFlags) & 0x8) << "pitch flag for an uncompressed texture";
        EXPECT_EQ(Word(file, kHeight), h);
        EXPECT_EQ(Word(file, kWidth), w);
        EXPECT_EQ(Word(file, kPitch), w * 4);
        // Length of a full mip chain: 257x2 gives floor(8.005) + 1 = 9, and 1x1 gives 1. It is
        // only an upper bound, so a count of 0 passes too.
        const std::uint32_t maxMips = static_cast<std::uint32_t>(std::floor(std::log2(std::max(w, h)))) + 1;
        EXPECT_LE(Word(file, kMipCount), maxMips);
        EXPECT_EQ(Word(file, kPixelFormat), 32u);
        EXPECT_EQ(Word(file, kPixelFormat + 4), 0x40u | 0x1u) << "RGB with alpha";
        EXPECT_EQ(Word(file, kPixelFormat + 8), 0u) << "no FourCC";
        EXPECT_EQ(Word(file, kPixelFormat + 12), 32u);
        // The masks apply to a little-endian word, so red in bits 16 to 23 is the third byte of a
        // pixel. That is the B, G, R, A order the pixel test reads.
        EXPECT_EQ(Word(file, kPixelFormat + 16), 0x00FF0000u);
        EXPECT_EQ(Word(file, kPixelFormat + 20), 0x0000FF00u);
        EXPECT_EQ(Word(file, kPixelFormat + 24), 0x000000FFu);
        EXPECT_EQ(Word(file, kPixelFormat + 28), 0xFF000000u);
        EXPECT_TRUE(Word(file, kCaps) & 0x1000) << "texture caps";
    }
}

TEST(DdsWriter, PixelsAreRowsFromTheTopInBgraWithStraightAlpha)
{
    Image image(3, 2);
    image.Blend(0, 0, Colour{1.0f, 0.0f, 0.0f, 1.0f}, 1.0f);
    image.Blend(1, 0, Colour{0.0f, 0.0f, 1.0f, 0.5f}, 1.0f);
    image.Blend(0, 1, Colour{0.0f, 1.0f, 0.0f, 1.0f}, 1.0f);
    const std::vector<std::uint8_t> file = DdsWriter::Encode(image);
    // The 3 is the width of this image: pixel(0, 1) starts at 128 + 3 * 4 = 140.
    const auto pixel = [&](int x, int y) { return &file[128 + static_cast<std::size_t>(y * 3 + x) * 4]; };

    const std::uint8_t* red = pixel(0, 0);
    EXPECT_EQ(red[0], 0);
    EXPECT_EQ(red[1], 0);
    EXPECT_EQ(red[2], 255);
    EXPECT_EQ(red[3], 255);

    const std::uint8_t* halfBlue = pixel(1, 0);
    EXPECT_EQ(halfBlue[0], 255) << "colour is stored unpremultiplied";
    EXPECT_EQ(halfBlue[2], 0);
    EXPECT_EQ(halfBlue[3], 128);

    const std::uint8_t* green = pixel(0, 1);
    EXPECT_EQ(green[1], 255);
    EXPECT_EQ(green[3], 255);

    // A transparent pixel beside coloured ones stays invisible but takes their colour, so linear
    // filtering at the shape's edge does not darken it.
    const std::uint8_t* edge = pixel(2, 0);
    EXPECT_EQ(edge[3], 0);
    // Blue is the channel to look at because the half-transparent blue pixel is the only painted
    // one touching this one.
    EXPECT_GT(edge[0], 100);
}
