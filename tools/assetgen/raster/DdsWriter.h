// Writes pictures as the game's texture files (the published DirectDraw Surface layout), one top-level
// image, straight alpha: uncompressed 32-bit (bytes in B, G, R, A order), or block-compressed DXT1 for
// opaque art and DXT5 for art with alpha. The large art the game ships is compressed wherever the
// compressed picture stays within a small error of the drawn one, so it stays compressed on the
// graphics card too.
#pragma once

#include "tools/assetgen/raster/Image.h"

#include <cstdint>
#include <vector>

namespace assetgen
{

class DdsWriter
{
public:
    // Layout facts a reader checks; kept here so the tests read the same numbers.
    static constexpr std::uint32_t kMagic = 0x20534444; // "DDS "
    static constexpr std::uint32_t kHeaderSize = 124;
    static constexpr std::uint32_t kPixelFormatSize = 32;
    static constexpr std::uint32_t kFileHeaderBytes = 4 + kHeaderSize;
    static constexpr std::uint32_t kRedMask = 0x00FF0000;
    static constexpr std::uint32_t kGreenMask = 0x0000FF00;
    static constexpr std::uint32_t kBlueMask = 0x000000FF;
    static constexpr std::uint32_t kAlphaMask = 0xFF000000;

    // How a texture file stores its texels.
    enum class Layout
    {
        Uncompressed,
        Dxt1,
        Dxt5,
    };

    // A texture file and how it was chosen.
    struct Written
    {
        std::vector<std::uint8_t> bytes;
        Layout layout = Layout::Uncompressed;
        // Peak signal-to-noise ratio of the compressed picture against the drawn one (alpha-weighted
        // colour and alpha, in dB); 0 when compression was not tried.
        double psnr = 0.0;
    };

    // Art smaller than this many texels stays uncompressed: it saves little, and small icons and
    // lettering are where blocks show most.
    static constexpr int kLeastCompressedTexels = 64 * 64;
    // The least signal-to-noise ratio a compressed texture must keep.
    static constexpr double kLeastPsnr = 34.0;

    // The whole file: magic, header, then width x height pixels, rows from the top.
    static std::vector<std::uint8_t> Encode(const Image& image);
    // The whole file in `layout` (sides that are not multiples of four are refused: uncompressed).
    static Written Encode(const Image& image, Layout layout);
    // The file the game ships: compressed when the picture is large, its sides are multiples of four and
    // it keeps its look (DXT1 when every texel is opaque, else DXT5); otherwise uncompressed.
    static Written EncodeForGame(const Image& image);
};

} // namespace assetgen
