// The level picture tool: draws levels of a staged game as the player sees them when each level starts
// (its camera, its objects on their first frame) with the game's own OpenGL renderer on SDL's offscreen
// video driver, with no window and no display, and writes each picture as a PNG file. Level authors
// use it to look at a level without playing to it; the build draws every shipped level with it.
#pragma once

#include <string>
#include <vector>

struct LevelShot
{
    // A level file's name, as in the state file ("Lvl01-01_V2").
    std::string level;
    // Where the PNG goes (a path of the machine, not a game path).
    std::string picture;
};

// The game's own window size on a 1920 x 1080 desktop: the pictures match a screenshot of the game.
constexpr int kLevelShotWidth = 1920;
constexpr int kLevelShotHeight = 1080;

// Draws every shot in turn from the staged tree whose Game folder is the working directory. A level
// is entered the way the game enters it, through the game state that names its level file, so a level
// no state names cannot be drawn. Returns one line per shot that failed (empty when all were written).
// Starts and ends the engine itself; the caller has selected SDL's offscreen video driver.
std::vector<std::string> ShootLevels(const std::vector<LevelShot>& shots);
// Draws the level of every state of the state file (each level file once) into `folder`, as
// LEVEL.png; the same result as ShootLevels.
std::vector<std::string> ShootEveryLevel(const std::string& folder);
