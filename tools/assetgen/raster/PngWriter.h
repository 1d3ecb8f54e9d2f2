// Writes pictures as PNG files (the published Portable Network Graphics layout), for pictures that are
// not the game's textures: the desktop icons and the level picture tool's shots. 8-bit straight RGBA,
// one zlib stream of unfiltered rows, which every image viewer and ImageMagick read.
#pragma once

#include "tools/assetgen/raster/Image.h"

#include <cstdint>
#include <vector>

namespace assetgen
{

class PngWriter
{
public:
    // The whole file: signature, IHDR, one IDAT, IEND, of `rgba` (rows from the top, four bytes a
    // pixel). Empty if the sizes do not match or compression failed.
    static std::vector<std::uint8_t> Encode(int width, int height, const std::vector<std::uint8_t>& rgba);
    static std::vector<std::uint8_t> Encode(const Image& image);
};

} // namespace assetgen
