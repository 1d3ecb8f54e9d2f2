// Level editor: what the data checker says of one level, as the editor and live reload show it.
#pragma once

#include "engine/Findings.h"

#include <string>
#include <vector>

namespace LevelFindings
{
// The game path of a level's file.
std::string LevelPath(const std::string& levelName);
// The data checker's findings for the level `levelName` as the loader would read it now: its held text
// while the editor holds one, else its file (CheckLevelFile).
std::vector<Finding> Check(const std::string& levelName);
// One line for the screen: "KEY: REASON" (or the reason alone for the file as a whole).
std::string Describe(const Finding& finding);
} // namespace LevelFindings
