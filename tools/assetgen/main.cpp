// glooptown_assetgen: draws every texture and synthesises every sound of the game into a staged
// tree at build time.
//   glooptown_assetgen STAGE_ROOT            writes STAGE_ROOT/Game/... and STAGE_ROOT/Assets/...
//   glooptown_assetgen --catalogue FILE      writes the art catalogue (Markdown) to FILE
//   glooptown_assetgen --icons FOLDER NAME   writes the desktop icons as FOLDER/hicolor/NxN/apps/NAME.png
#include "tools/assetgen/AssetCatalogue.h"
#include "tools/assetgen/AssetGenerator.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--catalogue")
    {
        std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
        file << assetgen::AssetCatalogue::Build().ToMarkdown();
        if (!file)
        {
            std::fprintf(stderr, "glooptown_assetgen: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "--icons")
    {
        std::string error;
        if (!assetgen::AssetGenerator::WriteIcons(argv[2], argv[3], error))
        {
            std::fprintf(stderr, "glooptown_assetgen: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (argc != 2)
    {
        std::fprintf(stderr,
                     "usage: glooptown_assetgen STAGE_ROOT | --catalogue FILE | --icons FOLDER NAME\n");
        return 2;
    }
    const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string error;
    if (!assetgen::AssetGenerator::Run(assetgen::AssetCatalogue::Build(), argv[1], threads, error))
    {
        std::fprintf(stderr, "glooptown_assetgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
