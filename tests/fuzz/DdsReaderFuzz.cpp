// Feeds arbitrary bytes to the DDS reader: it must reject or decode, never read out of bounds, and a
// decoded image must hold exactly four bytes per texel.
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
    return 0;
}
