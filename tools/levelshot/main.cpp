// glooptown_levelshot GAME_FOLDER LEVEL OUT.png [LEVEL OUT.png ...]
// glooptown_levelshot GAME_FOLDER --all OUT_FOLDER
// Draws each LEVEL (a level file's name, such as Lvl01-01_V2) of the staged tree whose Game folder is
// GAME_FOLDER as the game shows it when the level starts, into the PNG file after it; --all draws the
// level of every game state into OUT_FOLDER as LEVEL.png. Needs no display: the game's OpenGL renderer
// runs on SDL's offscreen video driver. Exit code 0 when every picture was written, 1 otherwise, 2 for
// a wrong command line.
#include "tools/levelshot/LevelShot.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace
{
int Usage()
{
    std::cerr << "usage: glooptown_levelshot GAME_FOLDER LEVEL OUT.png [LEVEL OUT.png ...]\n"
                 "       glooptown_levelshot GAME_FOLDER --all OUT_FOLDER\n";
    return 2;
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4 || argc % 2 != 0)
    {
        return Usage();
    }
    const bool everyLevel = std::string(argv[2]) == "--all";
    if (everyLevel && argc != 4)
    {
        return Usage();
    }
    // Paths given on the command line are taken before the tool moves into the game folder.
    std::vector<LevelShot> shots;
    for (int i = 2; i + 1 < argc && !everyLevel; i += 2)
    {
        shots.push_back({argv[i], std::filesystem::absolute(argv[i + 1]).string()});
    }
    const std::string outFolder = everyLevel ? std::filesystem::absolute(argv[3]).string() : "";
    std::error_code error;
    if (everyLevel)
    {
        std::filesystem::create_directories(outFolder, error);
    }
    if (!error)
    {
        std::filesystem::current_path(argv[1], error);
    }
    if (error)
    {
        std::cerr << "glooptown_levelshot: " << error.message() << "\n";
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    const std::vector<std::string> problems = everyLevel ? ShootEveryLevel(outFolder) : ShootLevels(shots);
    SDL_Quit();
    for (const std::string& problem : problems)
    {
        std::cerr << "glooptown_levelshot: " << problem << "\n";
    }
    return problems.empty() ? 0 : 1;
}
