/*
 * Builds a texture file in memory as a fixed header followed by texel data. EncodeForGame picks a
 * layout from the picture's size and opacity, has Encode produce the file, and falls back to
 * uncompressed when the measured error is too large. Encode takes its texels from the image as
 * straight RGBA bytes, then either reorders them or hands them to BlockEncoder, whose decoded
 * picture feeds the error measure.
 */
#include "tools/assetgen/raster/DdsWriter.h"

#include "tools/assetgen/raster/BlockEncoder.h"

#include <cmath>
#include <limits>

namespace assetgen
{

namespace
{

constexpr std::uint32_t kFlagCaps = 0x1;
constexpr std::uint32_t kFlagHeight = 0x2;
constexpr std::uint32_t kFlagWidth = 0x4;
constexpr std::uint32_t kFlagPitch = 0x8;
constexpr std::uint32_t kFlagPixelFormat = 0x1000;
constexpr std::uint32_t kFlagMipMapCount = 0x20000;
constexpr std::uint32_t kFlagLinearSize = 0x80000;
constexpr std::uint32_t kPixelAlpha = 0x1;
constexpr std::uint32_t kPixelFourCc = 0x4;
constexpr std::uint32_t kFourCcDxt1 = 0x31545844; // "DXT1"
constexpr std::uint32_t kFourCcDxt5 = 0x35545844; // "DXT5"
constexpr std::uint32_t kPixelRgb = 0x40;
constexpr std::uint32_t kCapsTexture = 0x1000;

// Writes the low byte first whatever the host's byte order, so kMagic comes out as the bytes 44 44
// 53 20, which read "DDS ".
void Put(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
    }
}

// Writes the magic and then 31 words, which make up the 124 bytes of kHeaderSize. Readers find
// fields by position, so the order and the zero filler must stay as they are.
void PutHeader(std::vector<std::uint8_t>& out, std::uint32_t width, std::uint32_t height,
               DdsWriter::Layout layout)
{
    const bool compressed = layout != DdsWriter::Layout::Uncompressed;
    Put(out, DdsWriter::kMagic);
    Put(out, DdsWriter::kHeaderSize);
    // The size flag must match the meaning of the size word written below: a row pitch for plain
    // texels, a total for blocks.
    Put(out, kFlagCaps | kFlagHeight | kFlagWidth | (compressed ? kFlagLinearSize : kFlagPitch) |
                 kFlagPixelFormat | kFlagMipMapCount);
    Put(out, height);
    Put(out, width);
    // Pitch of one row in bytes, or the whole top level's size for compressed data.
    const std::uint32_t blockBytes = layout == DdsWriter::Layout::Dxt1 ? 8 : 16;
    // A 256 x 128 picture gives 64 * 32 * 8 = 16384 for DXT1, 32768 for DXT5 and a pitch of 1024
    // when uncompressed.
    Put(out, compressed ? ((width + 3) / 4) * ((height + 3) / 4) * blockBytes : width * 4);
    Put(out, 0); // depth
    Put(out, 1); // mip levels: the top one only
    for (int i = 0; i < 11; ++i)
    {
        Put(out, 0);
    }
    Put(out, DdsWriter::kPixelFormatSize);
    if (compressed)
    {
        Put(out, kPixelFourCc);
        Put(out, layout == DdsWriter::Layout::Dxt1 ? kFourCcDxt1 : kFourCcDxt5);
        // These five zeros fill the pixel format up to its declared 32 bytes, the same length as
        // the uncompressed branch.
        for (int i = 0; i < 5; ++i)
        {
            Put(out, 0); // bit count and masks
        }
    }
    else
    {
        Put(out, kPixelRgb | kPixelAlpha);
        Put(out, 0); // no FourCC: uncompressed
        Put(out, 32);
        Put(out, DdsWriter::kRedMask);
        Put(out, DdsWriter::kGreenMask);
        Put(out, DdsWriter::kBlueMask);
        Put(out, DdsWriter::kAlphaMask);
    }
    Put(out, kCapsTexture);
    for (int i = 0; i < 4; ++i)
    {
        Put(out, 0); // caps 2 to 4 and the reserved word
    }
}

// Alpha-weighted colour and alpha of `decoded` against `original`, in dB; infinite when equal.
double Psnr(const std::vector<std::uint8_t>& original, const std::vector<std::uint8_t>& decoded)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < original.size(); i += 4)
    {
        const double alpha = original[i + 3] / 255.0;
        const double alphaAfter = decoded[i + 3] / 255.0;
        for (std::size_t channel = 0; channel < 3; ++channel)
        {
            // Colour is weighted by alpha, so a difference hidden under a fully transparent texel
            // costs nothing.
            const double d = original[i + channel] * alpha - decoded[i + channel] * alphaAfter;
            sum += d * d;
        }
        const double d = static_cast<double>(original[i + 3]) - decoded[i + 3];
        sum += d * d;
    }
    // The size counts bytes, so the mean runs over all four channels of every texel.
    const double meanSquare = sum / static_cast<double>(original.size());
    // Identical pictures would divide by zero, hence the infinity. The 34 dB limit corresponds to
    // a mean square error of about 25.9, or roughly 5 levels out of 255.
    return meanSquare <= 0.0 ? std::numeric_limits<double>::infinity()
                             : 10.0 * std::log10(255.0 * 255.0 / meanSquare);
}

} // namespace

std::vector<std::uint8_t> DdsWriter::Encode(const Image& image)
{
    return Encode(image, Layout::Uncompressed).bytes;
}

DdsWriter::Written DdsWriter::Encode(const Image& image, Layout layout)
{
    const auto width = static_cast<std::uint32_t>(image.Width());
    const auto height = static_cast<std::uint32_t>(image.Height());
    // Blocks cover 4 x 4 texels, so other sizes change the layout here, before it is recorded;
    // callers should read the layout from the result and not assume the one they asked for.
    if (width % 4 != 0 || height % 4 != 0)
    {
        layout = Layout::Uncompressed;
    }
    Written written;
    written.layout = layout;
    std::vector<std::uint8_t>& out = written.bytes;
    const std::vector<std::uint8_t> rgba = image.ToRgba8();
    if (layout == Layout::Uncompressed)
    {
        out.reserve(kFileHeaderBytes + rgba.size());
        PutHeader(out, width, height, layout);
        for (std::size_t i = 0; i < rgba.size(); i += 4)
        {
            // Swaps red and blue: the masks put blue in the lowest byte of each little-endian
            // word.
            out.push_back(rgba[i + 2]);
            out.push_back(rgba[i + 1]);
            out.push_back(rgba[i + 0]);
            out.push_back(rgba[i + 3]);
        }
        return written;
    }
    const BlockEncoder::Result blocks = layout == Layout::Dxt1
                                            ? BlockEncoder::EncodeBc1(rgba, image.Width(), image.Height())
                                            : BlockEncoder::EncodeBc3(rgba, image.Width(), image.Height());
    out.reserve(kFileHeaderBytes + blocks.blocks.size());
    PutHeader(out, width, height, layout);
    out.insert(out.end(), blocks.blocks.begin(), blocks.blocks.end());
    written.psnr = Psnr(rgba, blocks.decoded);
    return written;
}

DdsWriter::Written DdsWriter::EncodeForGame(const Image& image)
{
    // A 64 x 64 picture has 4096 texels and just qualifies; 64 x 60 has 3840 and stays
    // uncompressed.
    if (image.Width() * image.Height() < kLeastCompressedTexels || image.Width() % 4 != 0 ||
        image.Height() % 4 != 0)
    {
        return Encode(image, Layout::Uncompressed);
    }
    bool opaque = true;
    for (int y = 0; y < image.Height() && opaque; ++y)
    {
        for (int x = 0; x < image.Width() && opaque; ++x)
        {
            // DXT1 drops alpha, so one translucent texel rules it out and ends both loops. The
            // threshold accepts values that round to byte 255, from 254.5 / 255 upwards.
            opaque = image.At(x, y).a >= 1.0f - 0.5f / 255.0f;
        }
    }
    Written compressed = Encode(image, opaque ? Layout::Dxt1 : Layout::Dxt5);
    // An exact match has an infinite ratio and passes too.
    if (compressed.psnr >= kLeastPsnr)
    {
        return compressed;
    }
    Written plain = Encode(image, Layout::Uncompressed);
    // Keeps the failed ratio, so a caller can tell a rejected compression from one that was not
    // tried, which leaves 0.
    plain.psnr = compressed.psnr;
    return plain;
}

} // namespace assetgen
