/*
 * Turns the fields of a DdsBuilder into the bytes of a DDS file and writes such files to disk.
 * Compressed and Solid return a filled builder whose fields a test may still change before it
 * calls Bytes, which writes them without checking that they agree. Numbers go through Put, so the
 * order of the calls in Bytes is the file layout.
 */
#include "support/DdsBuilder.h"

#include <fstream>

namespace
{
// Appends the lowest byte first whatever the host's byte order: 0x1007 becomes 07 10 00 00.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int byte = 0; byte < 4; ++byte)
    {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * byte)));
    }
}
} // namespace

// The first character lands in the lowest byte, so Put writes the code in reading order: "DXT1"
// gives 0x31545844. The code needs at least four characters. The casts to unsigned char keep a
// negative char from filling the higher bits.
std::uint32_t FourCcOf(const char* code)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 8) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(code[3])) << 24);
}

// The magic and header take 32 values, 128 bytes, and the DX10 extension adds 20. The size fields
// are only written out, so changing them does not move anything.
std::vector<std::uint8_t> DdsBuilder::Bytes() const
{
    std::vector<std::uint8_t> out;
    Put(out, FourCcOf("DDS "));
    Put(out, headerSize);
    Put(out, 0x1007); // caps, height, width, pixel format
    Put(out, height);
    Put(out, width);
    Put(out, 0); // pitch: never trusted
    Put(out, 0); // depth
    Put(out, mipCount);
    for (int reserved = 0; reserved < 11; ++reserved)
    {
        Put(out, 0);
    }
    Put(out, pixelFormatSize);
    // With dx10 set, the builder's own flags and FourCC are ignored, but its bit count and masks
    // are still written.
    Put(out, dx10 ? 0x4 : pixelFormatFlags);
    Put(out, dx10 ? FourCcOf("DX10") : fourCc);
    Put(out, bitCount);
    Put(out, redMask);
    Put(out, greenMask);
    Put(out, blueMask);
    Put(out, alphaMask);
    Put(out, 0x1000); // caps: texture
    Put(out, caps2);
    Put(out, 0);
    Put(out, 0);
    Put(out, 0);
    if (dx10)
    {
        Put(out, dxgiFormat);
        Put(out, resourceDimension);
        Put(out, 0);
        Put(out, arraySize);
        Put(out, 0);
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

DdsBuilder DdsBuilder::Compressed(const char* code, std::uint32_t width, std::uint32_t height,
                                  std::vector<std::uint8_t> blocks)
{
    DdsBuilder builder;
    builder.width = width;
    builder.height = height;
    builder.pixelFormatFlags = 0x4;
    builder.fourCc = FourCcOf(code);
    // Clears the defaults, which describe 32-bit RGBA texels.
    builder.bitCount = 0;
    builder.redMask = builder.greenMask = builder.blueMask = builder.alphaMask = 0;
    builder.data = std::move(blocks);
    return builder;
}

// Relies on the default masks, where red is the lowest byte. A 2 x 2 file has 16 bytes of texels
// after the header.
DdsBuilder DdsBuilder::Solid(std::uint32_t width, std::uint32_t height, std::uint8_t red, std::uint8_t green,
                             std::uint8_t blue, std::uint8_t alpha)
{
    DdsBuilder builder;
    builder.width = width;
    builder.height = height;
    for (std::uint32_t texel = 0; texel < width * height; ++texel)
    {
        builder.data.insert(builder.data.end(), {red, green, blue, alpha});
    }
    return builder;
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // Binary mode, since text mode may alter bytes that look like line ends.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteWorkingDirectoryTextures()
{
    const struct
    {
        const char* file;
        std::uint8_t red;
    } textures[] = {{"Box.DDS", 10},
                    {"Circle.DDS", 20},
                    {"please.DDS", 30},
                    {"loadingScreenSquare.DDS", 40},
                    {"Character_Gloop_ErrorGloop.DDS", 50}};
    for (const auto& texture : textures)
    {
        WriteBytes(texture.file, DdsBuilder::Solid(2, 2, texture.red, 0, 0, 255).Bytes());
    }
}
