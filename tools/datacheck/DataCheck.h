// The data checker: reads every archetype and level of a game tree the way the engine does, and lists
// every problem with its file and key, including the ones the engine passes over quietly (a level entry
// that names no archetype, a texture file that is not there, a sound key the sound map does not know, an
// exit or button that names no game state). The build runs it over the staged tree and fails on any
// problem, so broken data never ships.
#pragma once

#include <string>
#include <vector>

struct DataProblem
{
    // The game path of the file at fault (empty when the trace line names it itself).
    std::string file;
    // What is wrong, with the key or entry concerned.
    std::string problem;
};

// Checks the tree whose "Game" folder is the working directory. The object manager and graphics must
// be free to start (a headless platform installed); they are reset again before returning.
std::vector<DataProblem> CheckGameData();
