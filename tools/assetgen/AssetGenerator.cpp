/*
 * Turns catalogue entries into files under the staged tree, with several threads sharing one list
 * of work. Each worker takes the next index, runs that entry's drawing or synthesis, encodes the
 * result and hands the bytes to WriteFile; a failure is recorded and the remaining entries go on.
 * The icons take a separate, single-threaded path that stops at its first failure.
 */
#include "tools/assetgen/AssetGenerator.h"

#include "tools/assetgen/art/IconArt.h"
#include "tools/assetgen/raster/DdsWriter.h"
#include "tools/assetgen/raster/PngWriter.h"
#include "tools/assetgen/synth/WavWriter.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

namespace assetgen
{

namespace
{

bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string& error)
{
    std::error_code code;
    // The error code overload does not throw when the folder cannot be made; that failure surfaces
    // as the failed open below.
    std::filesystem::create_directories(path.parent_path(), code);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
    {
        error = "cannot open " + path.string() + " for writing";
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file)
    {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace

std::filesystem::path AssetGenerator::OutputPath(const std::filesystem::path& stageRoot,
                                                 const std::string& gamePath)
{
    std::string platform = gamePath;
    // A backslash is an ordinary file name character outside Windows. After the swap,
    // "..\Assets\a.wav" becomes root/Game/../Assets/a.wav, which normalises to root/Assets/a.wav.
    std::replace(platform.begin(), platform.end(), '\\', '/');
    return (stageRoot / "Game" / platform).lexically_normal();
}

bool AssetGenerator::Run(const AssetCatalogue& catalogue, const std::filesystem::path& stageRoot, int threads,
                         std::string& error)
{
    const std::size_t textureCount = catalogue.Textures().size();
    const std::size_t total = textureCount + catalogue.Sounds().size();
    std::atomic<std::size_t> next{0};
    std::mutex errorLock;
    bool ok = true;
    auto work = [&]
    {
        // The atomic counter gives each index to one worker. Textures come first, so with 10
        // textures index 12 is sound 2.
        for (std::size_t i = next++; i < total; i = next++)
        {
            std::string message;
            bool written = false;
            if (i < textureCount)
            {
                const TextureAsset& texture = catalogue.Textures()[i];
                written = WriteFile(OutputPath(stageRoot, texture.gamePath),
                                    DdsWriter::EncodeForGame(texture.draw()).bytes, message);
            }
            else
            {
                const SoundAsset& sound = catalogue.Sounds()[i - textureCount];
                written = WriteFile(OutputPath(stageRoot, sound.gamePath), WavWriter::Encode(sound.make()),
                                    message);
            }
            if (!written)
            {
                // ok and error are shared by the workers, so both change under the lock; with
                // several failures the last one recorded is reported.
                const std::lock_guard<std::mutex> guard(errorLock);
                ok = false;
                error = message;
            }
        }
    };
    std::vector<std::thread> workers;
    // The calling thread works too: 4 starts three extra threads, and 0 still gives one worker.
    const int count = std::clamp(threads, 1, 64);
    for (int i = 1; i < count; ++i)
    {
        workers.emplace_back(work);
    }
    work();
    // Joining first is what lets ok be read without the lock.
    for (std::thread& worker : workers)
    {
        worker.join();
    }
    return ok;
}

bool AssetGenerator::WriteIcons(const std::filesystem::path& folder, const std::string& name,
                                std::string& error)
{
    for (const int size : kIconSizes)
    {
        const std::string pixels = std::to_string(size);
        const std::filesystem::path path =
            folder / "hicolor" / (pixels + "x" + pixels) / "apps" / (name + ".png");
        const std::vector<std::uint8_t> png = PngWriter::Encode(GameIcon(size));
        if (png.empty())
        {
            error = "cannot compress " + path.string();
            return false;
        }
        if (!WriteFile(path, png, error))
        {
            return false;
        }
    }
    return true;
}

} // namespace assetgen
