// Platform: our reader of DDS texture files (the published format), top mip level only. It accepts the
// formats the game's art is written in (uncompressed 32-bit and 24-bit RGB by channel masks, BC1/BC2/BC3
// with the legacy or the DX10 header) and decodes them to RGBA8 for the graphics device. Every size is
// checked against the buffer before a byte is read, so a hostile or truncated file is rejected, never
// read out of bounds. Used by the texture manager.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A decoded texture: rows from the top of the image, four bytes (red, green, blue, alpha) per texel.
struct TextureImage
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;
};

enum class DdsStatus
{
    Ok,
    // Shorter than the magic and header (and the DX10 extension when the header announces one).
    TooShort,
    BadMagic,
    BadHeaderSize,
    BadPixelFormatSize,
    // Zero, or wider or taller than kMaxDimension.
    BadDimensions,
    // More mip levels than the top level can halve into.
    BadMipCount,
    // The data after the header is shorter than the top level needs.
    Truncated,
    UnsupportedFormat,
    // The file could not be opened or read.
    Unreadable,
};

// What a status means, in words for a level author ("the file ends before the image does").
const char* DescribeDdsStatus(DdsStatus status);

class DdsReader
{
public:
    static constexpr std::uint32_t kMaxDimension = 16384;

    // Decodes the top level of the DDS file held in `data` (`size` bytes) into `image`. On any failure
    // `image` is left empty and the status says why.
    static DdsStatus Decode(const std::uint8_t* data, std::size_t size, TextureImage& image);
    // Reads the file at `path` (a platform path) whole and decodes it.
    static DdsStatus DecodeFile(const std::string& path, TextureImage& image);
};
