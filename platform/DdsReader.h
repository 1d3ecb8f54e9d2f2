// Platform: our reader of DDS texture files (the published format), top mip level only. It accepts the
// formats the game's art is written in (uncompressed 32-bit and 24-bit RGB by channel masks, BC1/BC2/BC3
// with the legacy or the DX10 header) and decodes them to RGBA8 for the graphics device, or hands the
// compressed blocks on as they are for a device that draws them so. Every size is
// checked against the buffer before a byte is read, so a hostile or truncated file is rejected, never
// read out of bounds. Used by the texture manager.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// How a texture's texels are held.
enum class TexelFormat
{
    // Four bytes (red, green, blue, alpha) per texel, rows from the top.
    Rgba8,
    // 4 x 4 blocks as the file stores them, rows of blocks from the top: 8 bytes a block (BC1) or 16
    // (BC2, BC3).
    Bc1,
    Bc2,
    Bc3,
};

// A texture read from a file: decoded to RGBA8 (`rgba`), or its compressed blocks kept (`blocks`) for a
// device that draws them as they are. The other vector is empty.
struct TextureImage
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    TexelFormat format = TexelFormat::Rgba8;
    std::vector<std::uint8_t> rgba;
    std::vector<std::uint8_t> blocks;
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
    // More texels than kMaxTexels: a few bytes on disk would cost gigabytes decoded.
    TooLarge,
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
    // The largest picture the game ever needs: a full-screen background of a 4K display, with room.
    // 64 MiB decoded; the shipped art stays far below it.
    static constexpr std::uint64_t kMaxTexels = 4096 * 4096;

    // Decodes the top level of the DDS file held in `data` (`size` bytes) into `image` as RGBA8. On any
    // failure `image` is left empty and the status says why.
    static DdsStatus Decode(const std::uint8_t* data, std::size_t size, TextureImage& image);
    // As Decode, but a block-compressed top level whose sides are multiples of four keeps its blocks
    // (the file's bytes, checked the same way) instead of being decoded.
    static DdsStatus Read(const std::uint8_t* data, std::size_t size, TextureImage& image);
    // Reads the file at `path` (a platform path) whole and decodes it, or, with `keepBlocks`, reads it.
    static DdsStatus DecodeFile(const std::string& path, TextureImage& image, bool keepBlocks = false);
    // Checks the file at `path` as DecodeFile would, from its header and its length alone, without
    // reading its texels: Ok exactly when DecodeFile would decode it. `width` and `height` are its size
    // when Ok, else 0.
    static DdsStatus InspectFile(const std::string& path, std::uint32_t& width, std::uint32_t& height);
};
