/*
 * Packs 8-bit RGBA pixels into a complete PNG held in memory. The image overload converts its
 * pixels and passes them on; the main encoder checks sizes, prefixes each row with a filter byte,
 * compresses all rows together and wraps the results in chunks. Failure is reported as an empty
 * vector, so callers must test for that before saving.
 */
#include "tools/assetgen/raster/PngWriter.h"

#include <zlib.h>

namespace assetgen
{

namespace
{

// PNG stores integers with the most significant byte first: 258 becomes 0, 0, 1, 2.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
    }
}

// A four-letter literal has five chars with its terminating zero, so the array type enforces the
// length and only four are copied.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data)
{
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // Kept as an index, because the inserts below may reallocate the buffer and would invalidate a
    // pointer.
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum covers the type and the data, not the length.
    const uLong crc =
        crc32(crc32(0L, Z_NULL, 0), out.data() + typeStart, static_cast<uInt>(out.size() - typeStart));
    PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

} // namespace

std::vector<std::uint8_t> PngWriter::Encode(const Image& image)
{
    return Encode(image.Width(), image.Height(), image.ToRgba8());
}

std::vector<std::uint8_t> PngWriter::Encode(int pixelsWide, int pixelsHigh,
                                            const std::vector<std::uint8_t>& rgba)
{
    // The product is formed in std::size_t so that large dimensions do not overflow int.
    if (pixelsWide <= 0 || pixelsHigh <= 0 ||
        rgba.size() != static_cast<std::size_t>(pixelsWide) * static_cast<std::size_t>(pixelsHigh) * 4)
    {
        return {};
    }
    const auto width = static_cast<std::uint32_t>(pixelsWide);
    const auto height = static_cast<std::uint32_t>(pixelsHigh);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;

    std::vector<std::uint8_t> rows;
    rows.reserve((rowBytes + 1) * height);
    for (std::uint32_t y = 0; y < height; ++y)
    {
        rows.push_back(0); // filter type: none
        const auto row = rgba.begin() + static_cast<std::ptrdiff_t>(y * rowBytes);
        rows.insert(rows.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }
    // compressBound gives the worst-case size. compress2 then overwrites packedSize with the bytes
    // really used, so the buffer is trimmed afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
    {
        return {};
    }
    packed.resize(packedSize);

    // IHDR is exactly 13 bytes in this fixed order.
    std::vector<std::uint8_t> header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    header.push_back(8); // bits per channel
    header.push_back(6); // colour type: RGBA
    header.push_back(0); // compression: deflate
    header.push_back(0); // filtering: adaptive, per row
    header.push_back(0); // no interlace

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    // IEND has no data but still carries its zero length, type and checksum, 12 bytes in all.
    PutChunk(out, "IEND", {});
    return out;
}

} // namespace assetgen
