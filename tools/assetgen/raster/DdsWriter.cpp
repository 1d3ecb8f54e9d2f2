#include "tools/assetgen/raster/DdsWriter.h"

namespace assetgen
{

namespace
{

constexpr std::uint32_t kFlagCaps = 0x1;
constexpr std::uint32_t kFlagHeight = 0x2;
constexpr std::uint32_t kFlagWidth = 0x4;
constexpr std::uint32_t kFlagPitch = 0x8;
constexpr std::uint32_t kFlagPixelFormat = 0x1000;
constexpr std::uint32_t kFlagMipMapCount = 0x20000;
constexpr std::uint32_t kPixelAlpha = 0x1;
constexpr std::uint32_t kPixelRgb = 0x40;
constexpr std::uint32_t kCapsTexture = 0x1000;

void Put(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

std::vector<std::uint8_t> DdsWriter::Encode(const Image& image)
{
    const auto width = static_cast<std::uint32_t>(image.Width());
    const auto height = static_cast<std::uint32_t>(image.Height());
    std::vector<std::uint8_t> out;
    out.reserve(kFileHeaderBytes + static_cast<std::size_t>(width) * height * 4);
    Put(out, kMagic);
    Put(out, kHeaderSize);
    Put(out, kFlagCaps | kFlagHeight | kFlagWidth | kFlagPitch | kFlagPixelFormat | kFlagMipMapCount);
    Put(out, height);
    Put(out, width);
    Put(out, width * 4); // pitch of one row in bytes
    Put(out, 0);         // depth
    Put(out, 1);         // mip levels: the top one only
    for (int i = 0; i < 11; ++i)
    {
        Put(out, 0);
    }
    Put(out, kPixelFormatSize);
    Put(out, kPixelRgb | kPixelAlpha);
    Put(out, 0); // no FourCC: uncompressed
    Put(out, 32);
    Put(out, kRedMask);
    Put(out, kGreenMask);
    Put(out, kBlueMask);
    Put(out, kAlphaMask);
    Put(out, kCapsTexture);
    for (int i = 0; i < 4; ++i)
    {
        Put(out, 0); // caps 2 to 4 and the reserved word
    }
    const std::vector<std::uint8_t> rgba = image.ToRgba8();
    for (std::size_t i = 0; i < rgba.size(); i += 4)
    {
        out.push_back(rgba[i + 2]);
        out.push_back(rgba[i + 1]);
        out.push_back(rgba[i + 0]);
        out.push_back(rgba[i + 3]);
    }
    return out;
}

} // namespace assetgen
