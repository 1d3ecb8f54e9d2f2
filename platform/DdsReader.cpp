/*
 * Turns the top level of a DDS texture into RGBA bytes, or into an unconverted copy of its BC
 * blocks. Both ways in, from memory and from a file, pass through ReadHeader, which checks the
 * header, picks the format and finds where the pixels begin. TopLevelBytes then tells how much
 * data has to follow. That size is compared with the data before a decoder runs, because the
 * decoders check no input bounds themselves. InspectFile stops after the same comparison and
 * reports only the sides. Nothing is kept between calls.
 */
#include "platform/DdsReader.h"

#include "platform/RegularFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>

namespace
{
constexpr std::size_t kMagicSize = 4;
constexpr std::size_t kHeaderSize = 124;
constexpr std::size_t kPixelFormatSize = 32;
constexpr std::size_t kDx10HeaderSize = 20;
// 128: without the DX10 extension the pixels follow the header directly.
constexpr std::size_t kLegacyDataOffset = kMagicSize + kHeaderSize;
// 148: the extension pushes the pixels back by its own 20 bytes.
constexpr std::size_t kDx10DataOffset = kLegacyDataOffset + kDx10HeaderSize;

// Byte offsets from the start of the file.
constexpr std::size_t kHeaderSizeAt = 4;
constexpr std::size_t kHeightAt = 12;
constexpr std::size_t kWidthAt = 16;
constexpr std::size_t kMipCountAt = 28;
// From here to kAlphaMaskAt the fields lie in the 32-byte pixel format, bytes 76 to 107.
constexpr std::size_t kPixelFormatSizeAt = 76;
constexpr std::size_t kPixelFormatFlagsAt = 80;
constexpr std::size_t kFourCcAt = 84;
constexpr std::size_t kBitCountAt = 88;
constexpr std::size_t kRedMaskAt = 92;
constexpr std::size_t kGreenMaskAt = 96;
constexpr std::size_t kBlueMaskAt = 100;
constexpr std::size_t kAlphaMaskAt = 104;
constexpr std::size_t kCaps2At = 112;
// This and the next two lie in the DX10 extension, which is present only when the FourCC says so.
constexpr std::size_t kDxgiFormatAt = 128;
constexpr std::size_t kResourceDimensionAt = 132;
constexpr std::size_t kArraySizeAt = 140;

constexpr std::uint32_t kPixelFormatFourCc = 0x4;
constexpr std::uint32_t kPixelFormatRgb = 0x40;
constexpr std::uint32_t kCaps2Volume = 0x200000;
constexpr std::uint32_t kDimensionTexture1d = 2;
constexpr std::uint32_t kDimensionTexture2d = 3;

// Puts the first character in the lowest byte, the order in which ReadU32 assembles a word, so
// 'D', 'D', 'S', ' ' gives 0x20534444. Going through unsigned char keeps a negative char from
// spreading its sign over the higher bytes.
constexpr std::uint32_t FourCc(char a, char b, char c, char d)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(a)) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 8) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(d)) << 24);
}

constexpr std::uint32_t kMagic = FourCc('D', 'D', 'S', ' ');
constexpr std::uint32_t kFourCcDxt1 = FourCc('D', 'X', 'T', '1');
constexpr std::uint32_t kFourCcDxt3 = FourCc('D', 'X', 'T', '3');
constexpr std::uint32_t kFourCcDxt5 = FourCc('D', 'X', 'T', '5');
constexpr std::uint32_t kFourCcDx10 = FourCc('D', 'X', '1', '0');

// The DXGI format numbers the game's DX10 files may carry.
enum DxgiFormat : std::uint32_t
{
    kDxgiRgba8 = 28,
    kDxgiRgba8Srgb = 29,
    kDxgiBc1 = 71,
    kDxgiBc1Srgb = 72,
    kDxgiBc2 = 74,
    kDxgiBc2Srgb = 75,
    kDxgiBc3 = 77,
    kDxgiBc3Srgb = 78,
    kDxgiBgra8 = 87,
    kDxgiBgrx8 = 88,
    kDxgiBgra8Srgb = 91,
    kDxgiBgrx8Srgb = 93,
};

enum class Layout
{
    Bc1,
    Bc2,
    Bc3,
    // Uncompressed, `bytesPerTexel` bytes, each channel one whole byte at the offset below.
    Bytes,
};

// Says how to find a texel in the data. The texel size and the channel indices matter only to
// Layout::Bytes; the BC layouts leave them at their defaults.
struct Format
{
    Layout layout = Layout::Bytes;
    std::uint32_t bytesPerTexel = 0;
    // Byte index of each channel within a texel; alpha < 0 means opaque.
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = -1;
};

// Builds the word byte by byte, so neither the machine's byte order nor the alignment of `at`
// matters. There is no bounds check: the caller must know that four bytes are there.
std::uint32_t ReadU32(const std::uint8_t* data, std::size_t at)
{
    return static_cast<std::uint32_t>(data[at]) | (static_cast<std::uint32_t>(data[at + 1]) << 8) |
           (static_cast<std::uint32_t>(data[at + 2]) << 16) |
           (static_cast<std::uint32_t>(data[at + 3]) << 24);
}

std::uint16_t ReadU16(const std::uint8_t* data)
{
    return static_cast<std::uint16_t>(data[0] | (data[1] << 8));
}

// Which byte of a little-endian texel a mask selects: 0..3, or -1 when it is not one whole byte.
int ByteOfMask(std::uint32_t mask)
{
    for (int index = 0; index < 4; ++index)
    {
        // Compares with 0xFF, 0xFF00, 0xFF0000 and 0xFF000000 in turn: 0x00FF0000 gives 2, while a
        // five-bit mask such as 0xF800 or an empty mask matches none.
        if (mask == 0xFFu << (8 * index))
        {
            return index;
        }
    }
    return -1;
}

// Uncompressed formats are described by their masks: each colour channel one distinct whole byte
// within the texel, alpha another one or none at all (opaque).
bool FormatFromMasks(std::uint32_t bitCount, std::uint32_t redMask, std::uint32_t greenMask,
                     std::uint32_t blueMask, std::uint32_t alphaMask, Format& format)
{
    // Only texels of three or four whole bytes go on, which is what DecodeBytes can step through.
    if (bitCount != 24 && bitCount != 32)
    {
        return false;
    }
    const int bytes = static_cast<int>(bitCount / 8);
    const int red = ByteOfMask(redMask);
    const int green = ByteOfMask(greenMask);
    const int blue = ByteOfMask(blueMask);
    // -1 has two sources here: no alpha mask, which is fine and means opaque, and a mask that is
    // not one whole byte, which the next test refuses.
    const int alpha = alphaMask == 0 ? -1 : ByteOfMask(alphaMask);
    if (red < 0 || green < 0 || blue < 0 || (alphaMask != 0 && alpha < 0))
    {
        return false;
    }
    // A 24-bit texel has bytes 0 to 2 only. A mask on byte 3 would read into the next texel and,
    // at the last one, past the data.
    if (red >= bytes || green >= bytes || blue >= bytes || alpha >= bytes)
    {
        return false;
    }
    // An absent alpha of -1 cannot clash with a colour, since the colour indices are known to be 0
    // or more by now.
    if (red == green || red == blue || green == blue || red == alpha || green == alpha || blue == alpha)
    {
        return false;
    }
    format = Format{Layout::Bytes, static_cast<std::uint32_t>(bytes), red, green, blue, alpha};
    return true;
}

// Each sRGB number shares a case with its linear twin: the bytes are passed on as stored, without
// any gamma conversion.
bool FormatFromDxgi(std::uint32_t dxgi, Format& format)
{
    switch (dxgi)
    {
    case kDxgiRgba8:
    case kDxgiRgba8Srgb:
        format = Format{Layout::Bytes, 4, 0, 1, 2, 3};
        return true;
    case kDxgiBgra8:
    case kDxgiBgra8Srgb:
        format = Format{Layout::Bytes, 4, 2, 1, 0, 3};
        return true;
    case kDxgiBgrx8:
    case kDxgiBgrx8Srgb:
        // The fourth byte takes up room but is not read as alpha; -1 makes DecodeBytes write 255
        // instead.
        format = Format{Layout::Bytes, 4, 2, 1, 0, -1};
        return true;
    case kDxgiBc1:
    case kDxgiBc1Srgb:
        format = Format{Layout::Bc1};
        return true;
    case kDxgiBc2:
    case kDxgiBc2Srgb:
        format = Format{Layout::Bc2};
        return true;
    case kDxgiBc3:
    case kDxgiBc3Srgb:
        format = Format{Layout::Bc3};
        return true;
    default:
        return false;
    }
}

// Bytes the top level needs, in 64 bits: with both sides at most kMaxDimension this cannot overflow.
std::uint64_t TopLevelBytes(const Format& format, std::uint64_t width, std::uint64_t height)
{
    if (format.layout == Layout::Bytes)
    {
        // Rows count as packed, without padding: three 24-bit texels take 9 bytes. DecodeBytes
        // walks the data the same way.
        return width * height * format.bytesPerTexel;
    }
    // Sides round up to whole blocks: 5 x 4 texels need 2 x 1 blocks, which is 16 bytes in BC1 and
    // 32 in BC2 or BC3.
    const std::uint64_t blocksWide = std::max<std::uint64_t>(1, (width + 3) / 4);
    const std::uint64_t blocksHigh = std::max<std::uint64_t>(1, (height + 3) / 4);
    const std::uint64_t blockBytes = format.layout == Layout::Bc1 ? 8 : 16;
    return blocksWide * blocksHigh * blockBytes;
}

// Counts the top level plus one for each halving of the longer side down to 1: 256 x 64 allows 9
// levels, because 256 halves eight times.
std::uint32_t MaxMipCount(std::uint32_t width, std::uint32_t height)
{
    std::uint32_t largest = std::max(width, height);
    std::uint32_t count = 1;
    while (largest > 1)
    {
        largest /= 2;
        ++count;
    }
    return count;
}

using Colour = std::array<std::uint8_t, 4>;

// Widens each channel to eight bits by repeating its top bits at the bottom, so both ends of the
// range are exact: a red of 31 becomes 248 | 7 = 255 and 0 stays 0. A shift alone would leave
// white at 248.
Colour Expand565(std::uint16_t packed)
{
    const int red = (packed >> 11) & 0x1F;
    const int green = (packed >> 5) & 0x3F;
    const int blue = packed & 0x1F;
    return {static_cast<std::uint8_t>((red << 3) | (red >> 2)),
            static_cast<std::uint8_t>((green << 2) | (green >> 4)),
            static_cast<std::uint8_t>((blue << 3) | (blue >> 2)), 255};
}

// A weighted mean, rounded down. Callers pass weights that add up to `divisor`, which keeps the
// result within a byte: Mix(255, 0, 2, 1, 3) is 510 / 3 = 170.
std::uint8_t Mix(int a, int b, int weightA, int weightB, int divisor)
{
    return static_cast<std::uint8_t>((a * weightA + b * weightB) / divisor);
}

// The four colours of a BC1-style colour block. BC2 and BC3 always use the four-colour mode; BC1
// switches to three colours and transparent black when the first endpoint is not the larger.
std::array<Colour, 4> ColourPalette(const std::uint8_t* block, bool allowTransparent)
{
    const std::uint16_t packed0 = ReadU16(block);
    const std::uint16_t packed1 = ReadU16(block + 2);
    const Colour c0 = Expand565(packed0);
    const Colour c1 = Expand565(packed1);
    std::array<Colour, 4> palette{c0, c1, Colour{}, Colour{}};
    // The packed 16-bit values are compared, not the expanded colours, since the order of the
    // endpoints is itself the mode switch. Equal endpoints fall into the three-colour mode when
    // transparency is allowed.
    if (packed0 > packed1 || !allowTransparent)
    {
        for (int channel = 0; channel < 3; ++channel)
        {
            palette[2][channel] = Mix(c0[channel], c1[channel], 2, 1, 3);
            palette[3][channel] = Mix(c0[channel], c1[channel], 1, 2, 3);
        }
        // Final for BC1; for BC2 and BC3 the alpha decoders replace it afterwards.
        palette[2][3] = 255;
        palette[3][3] = 255;
    }
    else
    {
        for (int channel = 0; channel < 3; ++channel)
        {
            palette[2][channel] = Mix(c0[channel], c1[channel], 1, 1, 2);
        }
        palette[2][3] = 255;
        palette[3] = Colour{0, 0, 0, 0};
    }
    return palette;
}

// Sixteen texels of one 4x4 block, row by row from its top-left.
using Block = std::array<Colour, 16>;

void DecodeColourBlock(const std::uint8_t* block, bool allowTransparent, Block& texels)
{
    const std::array<Colour, 4> palette = ColourPalette(block, allowTransparent);
    const std::uint32_t indices = ReadU32(block, 4);
    for (std::size_t texel = 0; texel < 16; ++texel)
    {
        // Two bits a texel, the first texel lowest: texel 5, at row 1 and column 1, takes bits 10
        // and 11.
        texels[texel] = palette[(indices >> (2 * texel)) & 0x3];
    }
}

// Reads four bits a texel, the even texel in the low half of its byte, so texel 5 is the high half
// of byte 2. Only the alpha channel is written, and the colours must already be in place.
void DecodeExplicitAlpha(const std::uint8_t* block, Block& texels)
{
    for (std::size_t texel = 0; texel < 16; ++texel)
    {
        const int nibble = (block[texel / 2] >> (4 * (texel % 2))) & 0xF;
        // 17 stretches 0..15 over the whole byte range: 8 becomes 136 and 15 becomes 255.
        texels[texel][3] = static_cast<std::uint8_t>(nibble * 17);
    }
}

// The first two bytes are endpoint alphas and the other six hold a three-bit table index for each
// texel. As with the explicit kind, this must follow the colour decoding, which would otherwise
// overwrite the alpha.
void DecodeInterpolatedAlpha(const std::uint8_t* block, Block& texels)
{
    const int a0 = block[0];
    const int a1 = block[1];
    std::array<std::uint8_t, 8> alphas{static_cast<std::uint8_t>(a0), static_cast<std::uint8_t>(a1)};
    // The order of the endpoints selects the table: six steps between them, or four steps plus the
    // two extremes. Equal endpoints take the second.
    if (a0 > a1)
    {
        for (int i = 1; i <= 6; ++i)
        {
            // Fills entries 2 to 7 in sevenths from a0 towards a1: with 255 and 0, i = 1 puts 1530
            // / 7 = 218 in entry 2.
            alphas[static_cast<std::size_t>(i + 1)] = Mix(a0, a1, 7 - i, i, 7);
        }
    }
    else
    {
        for (int i = 1; i <= 4; ++i)
        {
            // Fills entries 2 to 5 in fifths: with 0 and 255, i = 1 puts 255 / 5 = 51 in entry 2.
            alphas[static_cast<std::size_t>(i + 1)] = Mix(a0, a1, 5 - i, i, 5);
        }
        // Fully clear and fully opaque stay available whatever the endpoints are.
        alphas[6] = 0;
        alphas[7] = 255;
    }
    // The 48 index bits are gathered into one number because an index can straddle two bytes:
    // texel 2 uses bits 6 to 8.
    std::uint64_t bits = 0;
    for (int byte = 0; byte < 6; ++byte)
    {
        bits |= static_cast<std::uint64_t>(block[2 + byte]) << (8 * byte);
    }
    for (std::size_t texel = 0; texel < 16; ++texel)
    {
        texels[texel][3] = alphas[(bits >> (3 * texel)) & 0x7];
    }
}

// Needs the image's sides set and `rgba` already sized to four bytes a texel, with `data` holding
// all the bytes TopLevelBytes counted.
void DecodeBlocks(const Format& format, const std::uint8_t* data, TextureImage& image)
{
    // The same rounding as in TopLevelBytes. The two must agree, or the walk would leave the data
    // whose size was checked.
    const std::uint32_t blocksWide = std::max<std::uint32_t>(1, (image.width + 3) / 4);
    const std::uint32_t blocksHigh = std::max<std::uint32_t>(1, (image.height + 3) / 4);
    const std::size_t blockBytes = format.layout == Layout::Bc1 ? 8 : 16;
    Block texels;
    for (std::uint32_t blockY = 0; blockY < blocksHigh; ++blockY)
    {
        for (std::uint32_t blockX = 0; blockX < blocksWide; ++blockX)
        {
            const std::uint8_t* block =
                data + (static_cast<std::size_t>(blockY) * blocksWide + blockX) * blockBytes;
            switch (format.layout)
            {
            case Layout::Bc1:
                DecodeColourBlock(block, true, texels);
                break;
            case Layout::Bc2:
                // The alpha half comes first in the block, so the colours start at byte 8. They
                // are decoded first because DecodeColourBlock writes all four channels.
                DecodeColourBlock(block + 8, false, texels);
                DecodeExplicitAlpha(block, texels);
                break;
            // This is BC3; ReadTopLevel sends Layout::Bytes to DecodeBytes, so it does not arrive
            // here.
            default:
                DecodeColourBlock(block + 8, false, texels);
                DecodeInterpolatedAlpha(block, texels);
                break;
            }
            // Blocks hang over the right and bottom edges when a side is not a multiple of four.
            for (std::uint32_t row = 0; row < 4; ++row)
            {
                const std::uint32_t y = blockY * 4 + row;
                for (std::uint32_t column = 0; column < 4 && y < image.height; ++column)
                {
                    const std::uint32_t x = blockX * 4 + column;
                    // With a width of 6, the second block fills x = 4 and 5 and stops at 6.
                    // Without this, its last two columns would land at the start of the next row.
                    if (x >= image.width)
                    {
                        break;
                    }
                    const Colour& texel = texels[row * 4 + column];
                    std::uint8_t* out =
                        image.rgba.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
                    std::copy(texel.begin(), texel.end(), out);
                }
            }
        }
    }
}

void DecodeBytes(const Format& format, const std::uint8_t* data, TextureImage& image)
{
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    for (std::size_t texel = 0; texel < count; ++texel)
    {
        const std::uint8_t* in = data + texel * format.bytesPerTexel;
        std::uint8_t* out = image.rgba.data() + texel * 4;
        // The indices let one loop serve every byte order: for BGRA, red is taken from in[2] and
        // blue from in[0].
        out[0] = in[format.red];
        out[1] = in[format.green];
        out[2] = in[format.blue];
        out[3] = format.alpha < 0 ? 255 : in[format.alpha];
    }
}

// Reads the header and the format; `dataOffset` is where the top level begins.
DdsStatus ReadHeader(const std::uint8_t* data, std::size_t size, Format& format, std::size_t& dataOffset,
                     std::uint32_t& width, std::uint32_t& height)
{
    // These 128 bytes cover every field read below except those of the DX10 extension, which get
    // their own length test.
    if (size < kLegacyDataOffset)
    {
        return DdsStatus::TooShort;
    }
    if (ReadU32(data, 0) != kMagic)
    {
        return DdsStatus::BadMagic;
    }
    if (ReadU32(data, kHeaderSizeAt) != kHeaderSize)
    {
        return DdsStatus::BadHeaderSize;
    }
    if (ReadU32(data, kPixelFormatSizeAt) != kPixelFormatSize)
    {
        return DdsStatus::BadPixelFormatSize;
    }
    const std::uint32_t flags = ReadU32(data, kPixelFormatFlagsAt);
    const std::uint32_t fourCc = ReadU32(data, kFourCcAt);
    // The FourCC counts only when its flag is set; otherwise those four bytes are ignored.
    const bool dx10 = (flags & kPixelFormatFourCc) != 0 && fourCc == kFourCcDx10;
    if (dx10 && size < kDx10DataOffset)
    {
        return DdsStatus::TooShort;
    }

    width = ReadU32(data, kWidthAt);
    height = ReadU32(data, kHeightAt);
    // Bounding the sides here keeps the later size arithmetic from overflowing and gives
    // MaxMipCount sides of at least 1.
    if (width == 0 || height == 0 || width > DdsReader::kMaxDimension || height > DdsReader::kMaxDimension)
    {
        return DdsStatus::BadDimensions;
    }
    // A count of 0 is how many writers say "no mip chain".
    if (ReadU32(data, kMipCountAt) > MaxMipCount(width, height))
    {
        return DdsStatus::BadMipCount;
    }
    // Limits the area apart from the sides: 16384 x 1024 holds as many texels as 4096 x 4096, yet
    // 16384 x 16384 passes the side test and is stopped here.
    if (static_cast<std::uint64_t>(width) * height > DdsReader::kMaxTexels)
    {
        return DdsStatus::TooLarge;
    }
    if ((ReadU32(data, kCaps2At) & kCaps2Volume) != 0)
    {
        return DdsStatus::UnsupportedFormat;
    }

    if (dx10)
    {
        const std::uint32_t dimension = ReadU32(data, kResourceDimensionAt);
        // Any array of at least one slice passes, because only the first slice's top level is
        // used. FormatFromDxgi fills `format` as part of the test.
        if ((dimension != kDimensionTexture1d && dimension != kDimensionTexture2d) ||
            ReadU32(data, kArraySizeAt) == 0 || !FormatFromDxgi(ReadU32(data, kDxgiFormatAt), format))
        {
            return DdsStatus::UnsupportedFormat;
        }
        dataOffset = kDx10DataOffset;
        return DdsStatus::Ok;
    }

    dataOffset = kLegacyDataOffset;
    // A set FourCC flag decides alone: an unknown code is refused without trying the masks, even
    // if the RGB flag is set too.
    if ((flags & kPixelFormatFourCc) != 0)
    {
        if (fourCc == kFourCcDxt1)
        {
            format = Format{Layout::Bc1};
        }
        else if (fourCc == kFourCcDxt3)
        {
            format = Format{Layout::Bc2};
        }
        else if (fourCc == kFourCcDxt5)
        {
            format = Format{Layout::Bc3};
        }
        else
        {
            return DdsStatus::UnsupportedFormat;
        }
        return DdsStatus::Ok;
    }
    if ((flags & kPixelFormatRgb) != 0 &&
        FormatFromMasks(ReadU32(data, kBitCountAt), ReadU32(data, kRedMaskAt), ReadU32(data, kGreenMaskAt),
                        ReadU32(data, kBlueMaskAt), ReadU32(data, kAlphaMaskAt), format))
    {
        return DdsStatus::Ok;
    }
    return DdsStatus::UnsupportedFormat;
}

// The one path behind Decode and Read. The image is emptied first, so a failure status leaves no
// earlier texture in it. `keepBlocks` is a wish: uncompressed data, or a side that is not a
// multiple of four, still comes out as RGBA.
DdsStatus ReadTopLevel(const std::uint8_t* data, std::size_t size, TextureImage& image, bool keepBlocks)
{
    image = TextureImage{};
    if (data == nullptr)
    {
        return DdsStatus::TooShort;
    }
    Format format;
    std::size_t dataOffset = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    const DdsStatus status = ReadHeader(data, size, format, dataOffset, width, height);
    if (status != DdsStatus::Ok)
    {
        return status;
    }
    // The level's size comes from the format alone, never from the header's pitch.
    const std::uint64_t levelBytes = TopLevelBytes(format, width, height);
    // The subtraction cannot wrap, because ReadHeader answers Ok only when `size` reaches
    // `dataOffset`. Bytes beyond the top level are accepted and ignored.
    if (levelBytes > size - dataOffset)
    {
        return DdsStatus::Truncated;
    }

    image.width = width;
    image.height = height;
    // Blocks hanging over a side are not drawable as they are everywhere: such textures are decoded.
    if (keepBlocks && format.layout != Layout::Bytes && width % 4 == 0 && height % 4 == 0)
    {
        image.format = format.layout == Layout::Bc1   ? TexelFormat::Bc1
                       : format.layout == Layout::Bc2 ? TexelFormat::Bc2
                                                      : TexelFormat::Bc3;
        // Only `blocks` is filled on this path, and only `rgba` on the one below.
        image.blocks.assign(data + dataOffset, data + dataOffset + levelBytes);
        return DdsStatus::Ok;
    }
    // DecodeBytes and DecodeBlocks write through raw pointers into this buffer, so it must have
    // its full size before either runs.
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    if (format.layout == Layout::Bytes)
    {
        DecodeBytes(format, data + dataOffset, image);
    }
    else
    {
        DecodeBlocks(format, data + dataOffset, image);
    }
    return DdsStatus::Ok;
}
} // namespace

// Gives RGBA for every supported format.
DdsStatus DdsReader::Decode(const std::uint8_t* data, std::size_t size, TextureImage& image)
{
    return ReadTopLevel(data, size, image, false);
}

// Keeps BC data compressed where the sides allow it.
DdsStatus DdsReader::Read(const std::uint8_t* data, std::size_t size, TextureImage& image)
{
    return ReadTopLevel(data, size, image, true);
}

namespace
{
// Reads at most `most` bytes from the start of the regular file at `path` into `bytes`; `length` is the
// whole file's. False when the file cannot be opened or read, or is no regular file: a pipe would hold
// the game in open() and a device would never end.
bool ReadFileStart(const std::string& path, std::uint64_t most, std::vector<std::uint8_t>& bytes,
                   std::uintmax_t& length)
{
    std::uint64_t fileLength = 0;
    // The helper's answer is empty on success, so any text in it counts as failure.
    const bool read = ReadRegularFileStart(path, most, bytes, fileLength).empty();
    length = fileLength;
    return read;
}
} // namespace

// Reads no more than the largest top level plus the longest header, then hands over to Read or
// Decode. The size passed on is that of the bytes in memory, not of the file.
DdsStatus DdsReader::DecodeFile(const std::string& path, TextureImage& image, bool keepBlocks)
{
    image = TextureImage{};
    // The top level is all we decode, and it always comes first: the rest of a long file (mip levels,
    // array slices, or garbage) is never read.
    constexpr std::uint64_t kLargestTopLevel = kDx10DataOffset + kMaxTexels * 4;
    // No allocation failure leaves the reader: a texture the memory cannot hold is a bad file.
    try
    {
        std::vector<std::uint8_t> bytes;
        std::uintmax_t length = 0;
        if (!ReadFileStart(path, kLargestTopLevel, bytes, length))
        {
            return DdsStatus::Unreadable;
        }
        return keepBlocks ? Read(bytes.data(), bytes.size(), image)
                          : Decode(bytes.data(), bytes.size(), image);
    }
    catch (const std::bad_alloc&)
    {
        // The sides are set before the pixels are allocated, so a failed allocation can leave an
        // image with a size but no texels. Resetting it keeps the two in step.
        image = TextureImage{};
        return DdsStatus::Unreadable;
    }
}

// Checks a texture without loading its pixels: the header comes from the first 148 bytes, and
// truncation is judged from the file's length. Both sides are 0 unless the result is Ok.
DdsStatus DdsReader::InspectFile(const std::string& path, std::uint32_t& width, std::uint32_t& height)
{
    width = height = 0;
    // The header never reaches past the DX10 extension; the header checks read nothing beyond what a
    // file of `length` bytes holds.
    std::vector<std::uint8_t> header;
    std::uintmax_t length = 0;
    if (!ReadFileStart(path, kDx10DataOffset, header, length))
    {
        return DdsStatus::Unreadable;
    }
    // The length of the whole file, not of `header`, or nearly every texture would look truncated.
    // The clamp matters where size_t has 32 bits: a longer file would wrap to a small number in
    // the cast.
    const auto size = static_cast<std::size_t>(std::min<std::uintmax_t>(length, SIZE_MAX));
    Format format;
    std::size_t dataOffset = 0;
    // ReadHeader stores the sides before its last checks, so they go into locals and reach the
    // caller only once everything has passed.
    std::uint32_t fileWidth = 0;
    std::uint32_t fileHeight = 0;
    const DdsStatus status = ReadHeader(header.data(), size, format, dataOffset, fileWidth, fileHeight);
    if (status != DdsStatus::Ok)
    {
        return status;
    }
    if (TopLevelBytes(format, fileWidth, fileHeight) > size - dataOffset)
    {
        return DdsStatus::Truncated;
    }
    width = fileWidth;
    height = fileHeight;
    return DdsStatus::Ok;
}

// The limits in these texts are written out by hand and must change together with the constants
// they quote. The strings are literals, so the caller frees nothing.
const char* DescribeDdsStatus(DdsStatus status)
{
    switch (status)
    {
    case DdsStatus::Ok:
        return "a texture the game can draw";
    case DdsStatus::TooShort:
        return "too short to hold a DDS header";
    case DdsStatus::BadMagic:
        return "not a DDS file (it does not start with \"DDS \")";
    case DdsStatus::BadHeaderSize:
        return "a DDS file with a broken header (its size is not 124)";
    case DdsStatus::BadPixelFormatSize:
        return "a DDS file with a broken pixel format (its size is not 32)";
    case DdsStatus::BadDimensions:
        return "a DDS file whose width or height is 0 or above 16384";
    case DdsStatus::BadMipCount:
        return "a DDS file with more mip levels than its size allows";
    case DdsStatus::TooLarge:
        return "a DDS file larger than the game ever shows (more than 4096 x 4096 texels)";
    case DdsStatus::Truncated:
        return "a DDS file that ends before its image does (truncated)";
    case DdsStatus::UnsupportedFormat:
        return "a DDS file in a format the game does not read (it reads 32-bit and 24-bit RGB, BC1, BC2 and "
               "BC3)";
    case DdsStatus::Unreadable:
        return "missing or unreadable";
    }
    // Reached only by a value outside the cases. With no default in the switch, a compiler can
    // warn when a new status has no text.
    return "unknown";
}
