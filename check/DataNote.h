// The data findings note: when the game loads data with problems, the author sees a small note over
// the level (how many, and the first one with its file and key), drawn by the game's own renderer in
// the developer's layer. Shipped data has no findings, so the player never sees it. The game hands the
// note what its loaders reported (heard by a collector while it loads) and the gameplay checks of the
// level; nothing of it reaches the trace.
#pragma once

#include "engine/Findings.h"

#include <vector>

namespace DataNote
{
// The problems of what the game read at start-up (the archetypes and the state file).
void SetStartupFindings(std::vector<Finding> findings);
// The problems of the level just loaded as the current one; they replace the previous level's.
void SetLevelFindings(std::vector<Finding> findings);
// What the note tells: start-up problems first, then the current level's.
std::vector<Finding> Shown();
// Writes the note into the developer's layer for the coming frame; nothing when there is no finding.
void Draw();
// Forgets every finding (a new run in the same process).
void Clear();
// Makes the game tell the note what it loads and draw it each frame (the game program does it at
// start); Uninstall takes it away again.
void Install();
void Uninstall();
} // namespace DataNote
