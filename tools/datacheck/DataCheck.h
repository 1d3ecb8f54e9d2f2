// The data checker: loads every archetype and level of a game tree the way the engine does and lists
// every problem a player would meet, each as a finding (file, key, reason). The findings are the
// engine's own: its readers and loaders report them while the checker loads the game (malformed and
// unknown keys, values out of range, components in an order the loader cannot use, textures the game's
// reader cannot draw or that do not fit their sheet, level entries naming no archetype, "CogID"s
// without a partner, objects outside their level's view). The checker adds what only the whole game
// can tell: every state's level file, and every game state, sound key and archetype a file names. The
// build runs it over the staged tree and fails on any finding, so broken data never ships.
#pragma once

#include "engine/Findings.h"

#include <vector>

// Checks the tree whose "Game" folder is the working directory. The object manager and graphics must
// be free to start (a headless platform installed); they are reset again before returning.
std::vector<Finding> CheckGameData();
