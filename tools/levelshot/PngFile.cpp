/*
 * Checks an RGBA image's size, has the asset generator encode it as PNG and writes the bytes to
 * disk, stopping at the first failure with its reason in error.
 */
#include "tools/levelshot/PngFile.h"

#include "tools/assetgen/raster/PngWriter.h"

#include <fstream>

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error)
{
    // The cast makes the product a size_t, so large sizes do not overflow int; 2 x 2 pixels need
    // exactly 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
    {
        error = "the image is not " + std::to_string(width) + " x " + std::to_string(height) + " RGBA pixels";
        return false;
    }
    const std::vector<std::uint8_t> file = assetgen::PngWriter::Encode(width, height, rgba);
    if (file.empty())
    {
        error = "zlib could not compress the image";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // Closing flushes the buffer, so the test below also catches a late write failure.
    out.close();
    if (!out)
    {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
