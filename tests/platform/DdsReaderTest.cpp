/*
 * Feeds DDS files built in memory or on disk to DdsReader and checks the texels, the kept blocks
 * and the status it returns. Decode and DecodeFile turn a picture into RGBA bytes, Read keeps
 * compressed blocks where it can, and InspectFile judges a file without producing texels. The
 * tests hold these ways in to the same verdict on a bad file. DdsBuilder supplies well-formed
 * files, and the tests change single fields or the data to reach each rule. Failed reads are also
 * expected to leave the output empty.
 */
#include "platform/DdsReader.h"

#include "support/DdsBuilder.h"
#include "support/ScratchTree.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{
using Texel = std::array<int, 4>;

// Texels are stored row by row from the top, four bytes each: in an image 3 wide, texel (2, 1)
// starts at (1 * 3 + 2) * 4 = 20. There is no bounds check, so the image size must be asserted
// first.
Texel TexelAt(const TextureImage& image, std::uint32_t x, std::uint32_t y)
{
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

DdsStatus Decode(const DdsBuilder& builder, TextureImage& image)
{
    // The bytes are kept in a local because the reader gets only a pointer and a length, which
    // must stay valid for the whole call.
    const std::vector<std::uint8_t> bytes = builder.Bytes();
    return DdsReader::Decode(bytes.data(), bytes.size(), image);
}

// Endpoints red (0xF800) and blue (0x001F); the first four texels take indices 0, 1, 2, 3.
std::vector<std::uint8_t> ColourBlock(std::uint16_t c0, std::uint16_t c1, std::uint32_t indices = 0xE4)
{
    // Everything is stored low byte first: two 16-bit endpoints, then two index bits per texel
    // from the lowest bit up. The default 0xE4 is 11 10 01 00 in binary, giving 0, 1, 2, 3 for the
    // first row; the three rows after it are all index 0.
    return {static_cast<std::uint8_t>(c0),
            static_cast<std::uint8_t>(c0 >> 8),
            static_cast<std::uint8_t>(c1),
            static_cast<std::uint8_t>(c1 >> 8),
            static_cast<std::uint8_t>(indices),
            static_cast<std::uint8_t>(indices >> 8),
            static_cast<std::uint8_t>(indices >> 16),
            static_cast<std::uint8_t>(indices >> 24)};
}

// Puts an alpha block in front of its colour block, the order DXT3 and DXT5 use, or sets two
// blocks side by side. The first vector is taken by value so that it can be extended and returned
// without changing the caller's.
std::vector<std::uint8_t> Join(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Describes the format by its DXGI number in the extra header instead of by masks. The data is not
// checked against the size, so a caller can also build a file that is too short.
DdsBuilder Dx10(std::uint32_t dxgi, std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t> data)
{
    DdsBuilder builder;
    builder.dx10 = true;
    builder.dxgiFormat = dxgi;
    builder.width = width;
    builder.height = height;
    builder.data = std::move(data);
    return builder;
}

// The size stays at the builder's default of 1 x 1, so a caller with more texels must set width
// and height itself.
DdsBuilder Masked(std::uint32_t bitCount, std::uint32_t flags, std::uint32_t red, std::uint32_t green,
                  std::uint32_t blue, std::uint32_t alpha, std::vector<std::uint8_t> data)
{
    DdsBuilder builder;
    builder.bitCount = bitCount;
    builder.pixelFormatFlags = flags;
    builder.redMask = red;
    builder.greenMask = green;
    builder.blueMask = blue;
    builder.alphaMask = alpha;
    builder.data = std::move(data);
    return builder;
}
} // namespace

TEST(DdsReader, DecodesUncompressedFormatsByTheirMasks)
{
    struct Case
    {
        const char* name;
        DdsBuilder file;
        Texel expected;
    };
    // Four different values, so that any two swapped channels show up in the result.
    const std::vector<std::uint8_t> texel = {10, 20, 30, 40};
    // The masks apply to the texel read as a little-endian number: 0xFF picks the first byte, 10,
    // and 0xFF0000 the third, 30. Where no alpha is stored the result must be 255, even if a
    // fourth byte is present, as in BGRX. The sRGB row gives its bytes back unchanged, so no
    // colour conversion takes place.
    const Case cases[] = {
        {"RGBA", Masked(32, 0x41, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, texel), {10, 20, 30, 40}},
        {"BGRA", Masked(32, 0x41, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, texel), {30, 20, 10, 40}},
        {"BGRX", Masked(32, 0x40, 0xFF0000, 0xFF00, 0xFF, 0, texel), {30, 20, 10, 255}},
        {"RGB24", Masked(24, 0x40, 0xFF0000, 0xFF00, 0xFF, 0, {10, 20, 30}), {30, 20, 10, 255}},
        {"DX10 RGBA8", Dx10(28, 1, 1, texel), {10, 20, 30, 40}},
        {"DX10 BGRA8 sRGB", Dx10(91, 1, 1, texel), {30, 20, 10, 40}},
        {"DX10 BGRX8", Dx10(88, 1, 1, texel), {30, 20, 10, 255}},
    };
    for (const Case& c : cases)
    {
        TextureImage image;
        ASSERT_EQ(Decode(c.file, image), DdsStatus::Ok) << c.name;
        ASSERT_EQ(image.width, 1u);
        ASSERT_EQ(image.rgba.size(), 4u);
        EXPECT_EQ(TexelAt(image, 0, 0), c.expected) << c.name;
    }
}

TEST(DdsReader, UncompressedRowsRunFromTheTopWithoutPadding)
{
    // 3 x 2 texels of 24 bits: 9 bytes a row, no padding to 4 whatever the pitch field says.
    DdsBuilder file = Masked(24, 0x40, 0xFF, 0xFF00, 0xFF0000, 0, {});
    file.width = 3;
    file.height = 2;
    // Numbers the texels 0 to 5 in red and repeats the number plus 100 in green, so a misplaced
    // row or a shift by one byte is visible at once.
    for (std::uint8_t texel = 0; texel < 6; ++texel)
    {
        file.data.insert(file.data.end(), {texel, static_cast<std::uint8_t>(texel + 100), 7});
    }
    TextureImage image;
    ASSERT_EQ(Decode(file, image), DdsStatus::Ok);
    EXPECT_EQ(TexelAt(image, 0, 0), (Texel{0, 100, 7, 255}));
    EXPECT_EQ(TexelAt(image, 2, 0), (Texel{2, 102, 7, 255}));
    // The second row starts at byte 9, which holds texel 3. A reader that rounded rows up to 12
    // bytes would find texel 4 here.
    EXPECT_EQ(TexelAt(image, 0, 1), (Texel{3, 103, 7, 255}));
    EXPECT_EQ(TexelAt(image, 2, 1), (Texel{5, 105, 7, 255}));
}

TEST(DdsReader, DecodesBlockCompressedFormats)
{
    struct Case
    {
        const char* name;
        DdsBuilder file;
        Texel first4[4];
    };
    // The first endpoint is the larger number, which selects four colours in DXT1. Index 2 is two
    // thirds red, 2 * 255 / 3 = 170, and index 3 one third, 85.
    const std::vector<std::uint8_t> redBlue = ColourBlock(0xF800, 0x001F);
    // With the endpoints in rising order DXT1 has only three colours: index 2 is the midpoint, 255
    // / 2 = 127 rounded down, and index 3 is transparent black.
    const std::vector<std::uint8_t> blueRed = ColourBlock(0x001F, 0xF800);
    // Explicit alpha nibbles 0, F, 8, 1 for the first four texels.
    const std::vector<std::uint8_t> explicitAlpha = {0xF0, 0x18, 0, 0, 0, 0, 0, 0};
    // Interpolated alpha 255 .. 0 in eight steps; indices 0, 1, 2, 7.
    const std::vector<std::uint8_t> eightAlphas = {255, 0, 0x88, 0x0E, 0, 0, 0, 0};
    // Alpha 0 .. 255 in six steps plus 0 and 255; indices 6, 7, 2, 0.
    const std::vector<std::uint8_t> sixAlphas = {0, 255, 0xBE, 0, 0, 0, 0, 0};
    // Equal endpoints and zero indices make every texel white, so only the alpha differs between
    // texels.
    const std::vector<std::uint8_t> white = ColourBlock(0xFFFF, 0xFFFF, 0);
    // Alpha nibbles are widened by 17, so 8 becomes 136 and 1 becomes 17. In the eight-step block
    // index 2 is 6 * 255 / 7 = 218 and index 7 is 255 / 7 = 36, both rounded down. In the six-step
    // block index 2 is 255 / 5 = 51, while 6 and 7 stand for 0 and 255. The DX10 rows repeat
    // earlier data and must give the same texels.
    const Case cases[] = {
        {"DXT1 four colours",
         DdsBuilder::Compressed("DXT1", 4, 4, redBlue),
         {{255, 0, 0, 255}, {0, 0, 255, 255}, {170, 0, 85, 255}, {85, 0, 170, 255}}},
        {"DXT1 three colours and transparent black",
         DdsBuilder::Compressed("DXT1", 4, 4, blueRed),
         {{0, 0, 255, 255}, {255, 0, 0, 255}, {127, 0, 127, 255}, {0, 0, 0, 0}}},
        {"DXT3 keeps four colours whatever the endpoint order",
         DdsBuilder::Compressed("DXT3", 4, 4, Join(explicitAlpha, blueRed)),
         {{0, 0, 255, 0}, {255, 0, 0, 255}, {85, 0, 170, 136}, {170, 0, 85, 17}}},
        {"DXT5 eight alphas",
         DdsBuilder::Compressed("DXT5", 4, 4, Join(eightAlphas, white)),
         {{255, 255, 255, 255}, {255, 255, 255, 0}, {255, 255, 255, 218}, {255, 255, 255, 36}}},
        {"DXT5 six alphas with 0 and 255",
         DdsBuilder::Compressed("DXT5", 4, 4, Join(sixAlphas, white)),
         {{255, 255, 255, 0}, {255, 255, 255, 255}, {255, 255, 255, 51}, {255, 255, 255, 0}}},
        {"DX10 BC1",
         Dx10(71, 4, 4, redBlue),
         {{255, 0, 0, 255}, {0, 0, 255, 255}, {170, 0, 85, 255}, {85, 0, 170, 255}}},
        {"DX10 BC2 sRGB",
         Dx10(75, 4, 4, Join(explicitAlpha, blueRed)),
         {{0, 0, 255, 0}, {255, 0, 0, 255}, {85, 0, 170, 136}, {170, 0, 85, 17}}},
        {"DX10 BC3",
         Dx10(77, 4, 4, Join(eightAlphas, white)),
         {{255, 255, 255, 255}, {255, 255, 255, 0}, {255, 255, 255, 218}, {255, 255, 255, 36}}},
    };
    for (const Case& c : cases)
    {
        TextureImage image;
        ASSERT_EQ(Decode(c.file, image), DdsStatus::Ok) << c.name;
        ASSERT_EQ(image.width, 4u);
        ASSERT_EQ(image.height, 4u);
        // Only the top row is compared, because the four interesting indices were placed there.
        for (std::uint32_t x = 0; x < 4; ++x)
        {
            EXPECT_EQ(TexelAt(image, x, 0), c.first4[x]) << c.name << " texel " << x;
        }
    }
}

TEST(DdsReader, ReadingKeepsTheBlocksOfCompressedTexturesWhoseSidesAreMultiplesOfFour)
{
    struct Case
    {
        const char* name;
        DdsBuilder file;
        TexelFormat format;
    };
    // Two blocks of 8 bytes, enough for 8 x 4 or 4 x 8 texels alike.
    std::vector<std::uint8_t> twoBc1Blocks = Join(ColourBlock(0xF800, 0x001F), ColourBlock(0x001F, 0xF800));
    std::vector<std::uint8_t> twoBc3Blocks;
    // Fills two blocks of 16 bytes. Steps of 7 do not repeat a byte within the 32, so blocks that
    // were reordered or altered cannot compare equal.
    for (int i = 0; i < 32; ++i)
    {
        twoBc3Blocks.push_back(static_cast<std::uint8_t>(i * 7));
    }
    // Blocks are kept only if both sides are multiples of four. At 5 x 3 the last column needs a
    // second block that reaches past the image, so that picture is decoded to RGBA although its
    // data is valid.
    const Case cases[] = {
        {"DXT1", DdsBuilder::Compressed("DXT1", 8, 4, twoBc1Blocks), TexelFormat::Bc1},
        {"DXT3", DdsBuilder::Compressed("DXT3", 4, 8, twoBc3Blocks), TexelFormat::Bc2},
        {"DXT5", DdsBuilder::Compressed("DXT5", 8, 4, twoBc3Blocks), TexelFormat::Bc3},
        {"DX10 BC1 sRGB", Dx10(72, 4, 8, twoBc1Blocks), TexelFormat::Bc1},
        {"DX10 BC3", Dx10(77, 8, 4, twoBc3Blocks), TexelFormat::Bc3},
        {"5 x 3: blocks overhang, decoded", DdsBuilder::Compressed("DXT1", 5, 3, twoBc1Blocks),
         TexelFormat::Rgba8},
        {"uncompressed, decoded", DdsBuilder::Solid(4, 4, 1, 2, 3, 4), TexelFormat::Rgba8},
    };
    for (const Case& c : cases)
    {
        const std::vector<std::uint8_t> bytes = c.file.Bytes();
        TextureImage image;
        ASSERT_EQ(DdsReader::Read(bytes.data(), bytes.size(), image), DdsStatus::Ok) << c.name;
        EXPECT_EQ(image.format, c.format) << c.name;
        EXPECT_EQ(image.width, c.file.width) << c.name;
        // Exactly one of the two buffers is filled, and the format says which. Code using the
        // image must look at the format before touching either.
        if (c.format == TexelFormat::Rgba8)
        {
            EXPECT_EQ(image.rgba.size(), c.file.width * c.file.height * 4u) << c.name;
            EXPECT_TRUE(image.blocks.empty()) << c.name;
        }
        else
        {
            EXPECT_EQ(image.blocks, c.file.data) << c.name << ": the file's blocks, unchanged";
            EXPECT_TRUE(image.rgba.empty()) << c.name;
        }
    }
    // Trailing mip levels are not the top level's blocks.
    DdsBuilder withTail = DdsBuilder::Compressed("DXT1", 4, 4, twoBc1Blocks);
    const std::vector<std::uint8_t> bytes = withTail.Bytes();
    TextureImage image;
    ASSERT_EQ(DdsReader::Read(bytes.data(), bytes.size(), image), DdsStatus::Ok);
    // A 4 x 4 picture needs one block of 8 bytes. The second block in the data is left out of the
    // result, not uploaded or kept with it.
    EXPECT_EQ(image.blocks.size(), 8u);
}

TEST(DdsReader, BlocksOverhangingTheEdgeFillOnlyTheImage)
{
    // 5 x 3 texels: two blocks across, one down; the left block all red, the right all blue.
    DdsBuilder file = DdsBuilder::Compressed(
        "DXT1", 5, 3, Join(ColourBlock(0xF800, 0x001F, 0), ColourBlock(0xF800, 0x001F, 0x55555555)));
    // The two blocks cover 8 x 4 texels but the image has room for 5 x 3, so the three extra
    // columns and the extra row must be dropped, not written past the end.
    TextureImage image;
    ASSERT_EQ(Decode(file, image), DdsStatus::Ok);
    ASSERT_EQ(image.rgba.size(), 5u * 3u * 4u);
    EXPECT_EQ(TexelAt(image, 3, 0), (Texel{255, 0, 0, 255}));
    // Column 4 is the first of the right block. Its index word 0x55555555 is 01 for each texel,
    // which picks the second endpoint, blue.
    EXPECT_EQ(TexelAt(image, 4, 0), (Texel{0, 0, 255, 255}));
    EXPECT_EQ(TexelAt(image, 4, 2), (Texel{0, 0, 255, 255}));

    // A 1 x 1 image still needs one whole block.
    DdsBuilder tiny = DdsBuilder::Compressed("DXT5", 1, 1, std::vector<std::uint8_t>(15, 0));
    // A DXT5 block takes 16 bytes however little of it is visible, so 15 are too few; one more
    // byte makes the same file valid.
    EXPECT_EQ(Decode(tiny, image), DdsStatus::Truncated);
    tiny.data.push_back(0);
    EXPECT_EQ(Decode(tiny, image), DdsStatus::Ok);
}

TEST(DdsReader, RejectsMalformedFiles)
{
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
        DdsStatus expected;
    };
    // Applies one change to a 4 x 4 file that is otherwise valid, so the expected status can only
    // come from that change.
    auto with = [](auto change)
    {
        DdsBuilder builder = DdsBuilder::Solid(4, 4, 1, 2, 3, 4);
        change(builder);
        return builder.Bytes();
    };
    std::vector<std::uint8_t> badMagic = with([](DdsBuilder&) {});
    badMagic[3] = '!';
    std::vector<std::uint8_t> shortHeader = with([](DdsBuilder&) {});
    // The magic and the header take 4 + 124 = 128 bytes, so this is one byte short.
    shortHeader.resize(127);
    std::vector<std::uint8_t> cutDx10 = Dx10(28, 1, 1, {1, 2, 3, 4}).Bytes();
    // A DX10 file has 20 more header bytes, 148 in all. At 140 the basic header is complete but
    // the extra one is not.
    cutDx10.resize(140);

    // The rows also fix the order of the checks. A side may be up to 16384, yet the whole picture
    // only up to 4096 x 4096: one row more is TooLarge, while that size itself passes and fails
    // later as Truncated. A wrong mip count is reported before an excessive size, as the 16384 row
    // shows. A chain halves the longer side down to 1, so 4 x 4 has three levels, 16384 has
    // fifteen and 5 x 1 has three (5, 2, 1).
    const Case cases[] = {
        {"empty", {}, DdsStatus::TooShort},
        {"shorter than the header", shortHeader, DdsStatus::TooShort},
        {"DX10 header cut short", cutDx10, DdsStatus::TooShort},
        {"magic", badMagic, DdsStatus::BadMagic},
        {"header size", with([](DdsBuilder& b) { b.headerSize = 123; }), DdsStatus::BadHeaderSize},
        {"pixel format size", with([](DdsBuilder& b) { b.pixelFormatSize = 0; }),
         DdsStatus::BadPixelFormatSize},
        {"zero width", with([](DdsBuilder& b) { b.width = 0; }), DdsStatus::BadDimensions},
        {"zero height", with([](DdsBuilder& b) { b.height = 0; }), DdsStatus::BadDimensions},
        {"32768 x 32768", with([](DdsBuilder& b) { b.width = b.height = 32768; }), DdsStatus::BadDimensions},
        {"16385 wide", with([](DdsBuilder& b) { b.width = 16385; }), DdsStatus::BadDimensions},
        // A few bytes on disk announcing gigabytes of texels are refused before anything is allocated.
        {"largest side", with([](DdsBuilder& b) { b.width = b.height = 16384; }), DdsStatus::TooLarge},
        {"one row past the largest picture", with([](DdsBuilder& b) { b.width = 4096, b.height = 4097; }),
         DdsStatus::TooLarge},
        {"BC1 bomb", DdsBuilder::Compressed("DXT1", 16383, 16383, std::vector<std::uint8_t>(8, 0)).Bytes(),
         DdsStatus::TooLarge},
        {"largest picture without its data", with([](DdsBuilder& b) { b.width = b.height = 4096; }),
         DdsStatus::Truncated},
        {"mip count one too high", with([](DdsBuilder& b) { b.mipCount = 4; }), DdsStatus::BadMipCount},
        {"mip count one too high at 16384",
         with([](DdsBuilder& b) { b.width = b.height = 16384, b.mipCount = 16; }), DdsStatus::BadMipCount},
        {"mip count one too high, odd side",
         with([](DdsBuilder& b) { b.width = 5, b.height = 1, b.mipCount = 4; }), DdsStatus::BadMipCount},
        {"data one byte short", with([](DdsBuilder& b) { b.data.pop_back(); }), DdsStatus::Truncated},
        {"DXT1 block short", DdsBuilder::Compressed("DXT1", 8, 4, std::vector<std::uint8_t>(15, 0)).Bytes(),
         DdsStatus::Truncated},
        {"premultiplied DXT2", DdsBuilder::Compressed("DXT2", 4, 4, std::vector<std::uint8_t>(16, 0)).Bytes(),
         DdsStatus::UnsupportedFormat},
        {"16-bit 565",
         with(
             [](DdsBuilder& b) {
                 // The bit count and all masks are changed together so that they agree with each
                 // other, which leaves the 16-bit layout itself as the reason for refusal.
                 b.bitCount = 16, b.redMask = 0xF800, b.greenMask = 0x7E0, b.blueMask = 0x1F, b.alphaMask = 0;
             }),
         DdsStatus::UnsupportedFormat},
        {"10-bit channels", with([](DdsBuilder& b) { b.redMask = 0x3FF; }), DdsStatus::UnsupportedFormat},
        {"two channels in one byte", with([](DdsBuilder& b) { b.greenMask = 0xFF; }),
         DdsStatus::UnsupportedFormat},
        {"24-bit with a fourth byte", with([](DdsBuilder& b) { b.bitCount = 24; }),
         DdsStatus::UnsupportedFormat},
        {"luminance", with([](DdsBuilder& b) { b.pixelFormatFlags = 0x20000; }),
         DdsStatus::UnsupportedFormat},
        {"volume", with([](DdsBuilder& b) { b.caps2 = 0x200000; }), DdsStatus::UnsupportedFormat},
        {"DX10 float format", Dx10(2, 1, 1, std::vector<std::uint8_t>(16, 0)).Bytes(),
         DdsStatus::UnsupportedFormat},
        {"DX10 3D texture", with([](DdsBuilder& b) { b.dx10 = true, b.resourceDimension = 4; }),
         DdsStatus::UnsupportedFormat},
        {"DX10 empty array", with([](DdsBuilder& b) { b.dx10 = true, b.arraySize = 0; }),
         DdsStatus::UnsupportedFormat},
    };
    ScratchTree tree;
    for (const Case& c : cases)
    {
        // Inspecting a file (header and length alone) gives decoding's verdict.
        WriteBytes("Case.DDS", c.bytes);
        // Starts from a value that is not zero, so the check below proves that a failed inspection
        // clears it.
        std::uint32_t width = 7;
        std::uint32_t height = 7;
        EXPECT_EQ(DdsReader::InspectFile("Case.DDS", width, height), c.expected) << c.name;
        EXPECT_EQ(width, 0u) << c.name;
        // Keeping the blocks checks the file exactly as decoding does.
        for (auto read : {&DdsReader::Decode, &DdsReader::Read})
        {
            TextureImage image;
            // The image is filled with leftovers first: a caller that reuses one image must not
            // find an earlier picture in it after a failure.
            image.width = 99;
            image.rgba.assign(8, 1);
            image.blocks.assign(8, 1);
            EXPECT_EQ(read(c.bytes.data(), c.bytes.size(), image), c.expected) << c.name;
            EXPECT_EQ(image.width, 0u) << c.name;
            EXPECT_TRUE(image.rgba.empty()) << c.name;
            EXPECT_TRUE(image.blocks.empty()) << c.name;
        }
    }
}

TEST(DdsReader, AcceptsTheLongestMipChain)
{
    DdsBuilder file = DdsBuilder::Solid(5, 1, 1, 2, 3, 4);
    // The sides go 5, 2, 1, so three levels are the most this size can have; one more is refused.
    file.mipCount = 3;
    TextureImage image;
    EXPECT_EQ(Decode(file, image), DdsStatus::Ok);
    // A count of zero is accepted like a single level, so files that leave the field unset still
    // load.
    file.mipCount = 0;
    EXPECT_EQ(Decode(file, image), DdsStatus::Ok);
}

TEST(DdsReader, EveryTruncationOfAValidFileIsRejected)
{
    const std::vector<std::vector<std::uint8_t>> files = {
        Dx10(72, 8, 8, std::vector<std::uint8_t>(32, 0x5A)).Bytes(),
        DdsBuilder::Solid(3, 3, 9, 8, 7, 6).Bytes(),
    };
    for (const std::vector<std::uint8_t>& full : files)
    {
        // Covers each length from nothing to one byte short, so cuts inside the headers and inside
        // the texels are both tried. At length 0 the vector's pointer may be null, so the reader
        // has to judge the length before it reads.
        for (std::size_t length = 0; length < full.size(); ++length)
        {
            // A copy of exactly `length` bytes, so the sanitizers see any read past the end.
            const std::vector<std::uint8_t> cut(full.begin(),
                                                full.begin() + static_cast<std::ptrdiff_t>(length));
            TextureImage image;
            EXPECT_NE(DdsReader::Decode(cut.data(), cut.size(), image), DdsStatus::Ok) << length;
            EXPECT_NE(DdsReader::Read(cut.data(), cut.size(), image), DdsStatus::Ok) << length;
        }
        TextureImage image;
        // The uncut file must decode, which shows that the shorter copies were refused for their
        // length and not for something else in them.
        EXPECT_EQ(DdsReader::Decode(full.data(), full.size(), image), DdsStatus::Ok);
    }
}

TEST(DdsReader, DecodesFilesAndReportsUnreadableOnes)
{
    ScratchTree tree;
    WriteBytes("Solid.DDS", DdsBuilder::Solid(2, 2, 200, 100, 50, 255).Bytes());
    TextureImage image;
    ASSERT_EQ(DdsReader::DecodeFile("Solid.DDS", image), DdsStatus::Ok);
    EXPECT_EQ(TexelAt(image, 1, 1), (Texel{200, 100, 50, 255}));
    // The image still holds the picture decoded above, so the next check shows that an unreadable
    // file clears it as well.
    EXPECT_EQ(DdsReader::DecodeFile("Missing.DDS", image), DdsStatus::Unreadable);
    EXPECT_TRUE(image.rgba.empty());
    std::filesystem::create_directory("Folder.DDS");
    // Only failure is required here, not a certain status, because systems differ in whether a
    // directory can be opened and where reading it fails.
    EXPECT_NE(DdsReader::DecodeFile("Folder.DDS", image), DdsStatus::Ok);
    WriteBytes("Empty.DDS", {});
    // The file can be opened but holds no bytes, which is told apart from one that cannot be read.
    EXPECT_EQ(DdsReader::DecodeFile("Empty.DDS", image), DdsStatus::TooShort);

    // Whatever follows the top level (mip levels, other slices) is neither needed nor checked.
    std::vector<std::uint8_t> withTail = DdsBuilder::Solid(2, 2, 7, 7, 7, 7).Bytes();
    // The 1000 extra bytes follow a complete 2 x 2 picture, so a reader that insisted on an exact
    // length would refuse the file.
    withTail.resize(withTail.size() + 1000, 0xEE);
    WriteBytes("Tail.DDS", withTail);
    ASSERT_EQ(DdsReader::DecodeFile("Tail.DDS", image), DdsStatus::Ok);
    EXPECT_EQ(TexelAt(image, 1, 1), (Texel{7, 7, 7, 7}));

    // Inspecting answers the same from the header and the length.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // The size is reported as 2 x 2 in spite of the tail, since it comes from the header and not
    // from the file length.
    EXPECT_EQ(DdsReader::InspectFile("Tail.DDS", width, height), DdsStatus::Ok);
    EXPECT_EQ(width, 2u);
    EXPECT_EQ(height, 2u);
    EXPECT_EQ(DdsReader::InspectFile("Missing.DDS", width, height), DdsStatus::Unreadable);
    EXPECT_NE(DdsReader::InspectFile("Folder.DDS", width, height), DdsStatus::Ok);
    EXPECT_EQ(DdsReader::InspectFile("Empty.DDS", width, height), DdsStatus::TooShort);
}

TEST(DdsReader, DecodesEveryTextureTheBuildStages)
{
    // The generated art and the working directory's textures, as the game will read them.
    std::size_t decoded = 0;
    std::error_code error;
    // The error_code form does not throw if the directory is missing: the iterator is then at its
    // end and the loop body never runs.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GLOOPTOWN_STAGE_DIR, error))
    {
        // The comparison is case-sensitive, so a texture ending in lower-case .dds would be passed
        // over.
        if (entry.path().extension() != ".DDS")
        {
            continue;
        }
        TextureImage image;
        // A failed texture is reported with its path and the loop goes on, so one run names all
        // the bad files.
        EXPECT_EQ(DdsReader::DecodeFile(entry.path().string(), image), DdsStatus::Ok) << entry.path();
        ++decoded;
    }
    // With nothing decoded the loop has proved nothing, so the test reports itself as skipped and
    // not as passed.
    if (decoded == 0)
    {
        GTEST_SKIP() << "the build has staged no textures yet";
    }
}
