// Feeds arbitrary bytes to the DDS reader: it must reject or decode, never read out of bounds, and a
// decoded image must hold exactly four bytes per texel; read with its blocks kept, exactly its blocks.
#include "platform/DdsReader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TextureImage image;
    if (DdsReader::Decode(data, size, image) == DdsStatus::Ok &&
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
    {
        std::abort();
    }
    if (DdsReader::Read(data, size, image) == DdsStatus::Ok && image.format != TexelFormat::Rgba8)
    {
        const std::size_t blockBytes = image.format == TexelFormat::Bc1 ? 8 : 16;
        if (image.width % 4 != 0 || image.height % 4 != 0 || !image.rgba.empty() ||
            image.blocks.size() !=
                static_cast<std::size_t>(image.width / 4) * (image.height / 4) * blockBytes)
        {
            std::abort();
        }
    }
    return 0;
}
