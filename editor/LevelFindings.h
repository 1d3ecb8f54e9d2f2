// Level editor: what the data checker says of one level, for the editor's save and for live reload.
// Built from what the engine reported while it loaded the level (caught by a FindingCollector) and the
// names the level gives that must exist (game states, archetypes) checked against the running game.
#pragma once

#include "engine/Findings.h"

#include <string>
#include <vector>

namespace LevelFindings
{
// The game path of a level's file.
std::string LevelPath(const std::string& levelName);
// The findings about the level's own file among `collected`, with every name it refers to that the
// running game does not know.
std::vector<Finding> OfLevel(const std::string& levelName, const FindingCollector& collected);
// One line for the screen: "KEY: REASON" (or the reason alone for the file as a whole).
std::string Describe(const Finding& finding);
} // namespace LevelFindings
