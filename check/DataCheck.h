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

#include <string>
#include <vector>

// Checks the tree whose "Game" folder is the working directory: the whole game, from a stopped game.
// It builds the object manager and graphics afresh (a headless platform installed, no game running)
// and resets them again before returning; the trace it would write is swallowed.
std::vector<Finding> CheckGameData();

// Checks one level file ("..\\Assets\\Levels\\" + `levelName` + ".json") and what it names, against the
// game that is running: its archetypes, its game states (or, before the game has states, the state
// file's) and the sound files. The level is read apart from the one being played, so the running game
// keeps its levels, camera, zoom and trace exactly as they were. Needs the object manager started
// (Factory::Init); for the editor's save and live reload.
std::vector<Finding> CheckLevelFile(const std::string& levelName);

// For the game itself, which listens with `heard` while it loads: what the loaders reported, and the
// names they met that the running game does not know.
std::vector<Finding> FindingsHeard(const FindingCollector& heard);
// The same for the level `levelName` just loaded as the current level, with the gameplay checks over
// its objects (still asleep, as loaded). Writes nothing on the trace.
std::vector<Finding> FindingsOfCurrentLevel(const std::string& levelName, const FindingCollector& heard);
