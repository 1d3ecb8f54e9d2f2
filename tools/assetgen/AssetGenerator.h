// Writes the catalogue's files into a staged game tree, in parallel; every file depends only on
// its own fixed seeds, so the output is byte for byte the same however the work is split.
#pragma once

#include "tools/assetgen/AssetCatalogue.h"

#include <filesystem>
#include <string>

namespace assetgen
{

class AssetGenerator
{
public:
    // Where a game path lands in the staged tree whose root holds "Game" and "Assets": game paths
    // are relative to "Game", the working directory.
    static std::filesystem::path OutputPath(const std::filesystem::path& stageRoot,
                                            const std::string& gamePath);

    // Draws, synthesises and writes everything with up to `threads` workers. Returns false with a
    // message in `error` if a file could not be written (the others are still written).
    static bool Run(const AssetCatalogue& catalogue, const std::filesystem::path& stageRoot, int threads,
                    std::string& error);

    // Writes the game's icon at every size as FOLDER/hicolor/NxN/apps/NAME.png, the icon theme's
    // layout. Returns false with a message in `error` if a file could not be written.
    static bool WriteIcons(const std::filesystem::path& folder, const std::string& name, std::string& error);
};

} // namespace assetgen
