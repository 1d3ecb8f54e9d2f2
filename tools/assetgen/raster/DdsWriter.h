// Writes pictures as the game's texture files: uncompressed 32-bit DDS (the published DirectDraw
// Surface layout), one top-level image, straight alpha, bytes in B, G, R, A order.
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

    // The whole file: magic, header, then width x height pixels, rows from the top.
    static std::vector<std::uint8_t> Encode(const Image& image);
};

} // namespace assetgen
