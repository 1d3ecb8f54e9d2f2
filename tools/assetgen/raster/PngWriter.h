// Writes pictures as PNG files (the published Portable Network Graphics layout), for what the
// desktop shows of the game rather than the game itself: its icons. 8-bit straight RGBA,
// one zlib stream of unfiltered rows.
#pragma once

#include "tools/assetgen/raster/Image.h"

#include <cstdint>
#include <vector>

namespace assetgen
{

class PngWriter
{
public:
    // The whole file: signature, IHDR, one IDAT, IEND. Empty if compression failed.
    static std::vector<std::uint8_t> Encode(const Image& image);
};

} // namespace assetgen
