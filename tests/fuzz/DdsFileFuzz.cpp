// Feeds arbitrary bytes to the DDS file reader through a file, as the texture manager reads them: the
// header check (InspectFile) must give exactly the verdict of the full read (DecodeFile), with the same
// size, so the game never promises a texture it then cannot decode.
#include "FuzzSupport.h"
#include "platform/DdsReader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnterFuzzTree();
    WriteGameFile("Fuzz.DDS", data, size);
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    const DdsStatus inspected = DdsReader::InspectFile("Fuzz.DDS", width, height);
    TextureImage image;
    const DdsStatus decoded = DdsReader::DecodeFile("Fuzz.DDS", image);
    if ((inspected == DdsStatus::Ok) != (decoded == DdsStatus::Ok))
    {
        std::abort();
    }
    if (decoded == DdsStatus::Ok && (image.width != width || image.height != height ||
                                     static_cast<std::uint64_t>(width) * height > DdsReader::kMaxTexels))
    {
        std::abort();
    }
    return 0;
}
