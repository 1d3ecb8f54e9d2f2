// Test support: DDS files built by hand, byte by byte from the published layout, so the tests need no
// art and every header field can be bent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DdsBuilder
{
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    std::uint32_t headerSize = 124;
    std::uint32_t pixelFormatSize = 32;
    std::uint32_t mipCount = 0;
    std::uint32_t pixelFormatFlags = 0x41; // RGB with alpha
    std::uint32_t fourCc = 0;
    std::uint32_t bitCount = 32;
    std::uint32_t redMask = 0x000000FF;
    std::uint32_t greenMask = 0x0000FF00;
    std::uint32_t blueMask = 0x00FF0000;
    std::uint32_t alphaMask = 0xFF000000;
    std::uint32_t caps2 = 0;
    // The DX10 extension is written when `dx10` is set (and the FourCC becomes "DX10").
    bool dx10 = false;
    std::uint32_t dxgiFormat = 28;
    std::uint32_t resourceDimension = 3;
    std::uint32_t arraySize = 1;
    // Everything after the header(s).
    std::vector<std::uint8_t> data;

    std::vector<std::uint8_t> Bytes() const;

    // A legacy block-compressed file ("DXT1", "DXT3", "DXT5").
    static DdsBuilder Compressed(const char* fourCc, std::uint32_t width, std::uint32_t height,
                                 std::vector<std::uint8_t> blocks);
    // A 32-bit RGBA file (bytes in memory order red, green, blue, alpha) of one colour.
    static DdsBuilder Solid(std::uint32_t width, std::uint32_t height, std::uint8_t red, std::uint8_t green,
                            std::uint8_t blue, std::uint8_t alpha);
};

std::uint32_t FourCcOf(const char* code);
// Writes the working directory's five textures into the current folder, each a 2 x 2 file of its own
// colour (red channel): "Box.DDS" 10, "Circle.DDS" 20, "please.DDS" 30, "loadingScreenSquare.DDS" 40,
// "Character_Gloop_ErrorGloop.DDS" 50.
void WriteWorkingDirectoryTextures();
// Writes `bytes` to the platform path `path`.
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
