// The data checker's gameplay checks of one level: what the file's own readers cannot see because it
// takes the whole level (a level nobody can play or win, an object nobody can see, puzzle pieces that
// pair wrongly). Each is a pure check over a level as the game loads it: what the game's own loader read
// from its file, and the objects the object manager placed from that.
#pragma once

#include "engine/Findings.h"
#include "game/Factory.h"

#include <string>
#include <vector>

class ObjectList;

struct LoadedLevel
{
    // The game path of the level file and the level's name.
    std::string file;
    std::string name;
    // The loader's description of the file and the object each entry placed.
    const PlacedLevel* placed = nullptr;
    // The archetypes the objects were copied from.
    const ObjectList* archetypes = nullptr;
    // The states whose level file this is: an exit to one of them leads nowhere.
    std::vector<std::string> ownStates;
};

// A game level ("IsGameLevel") needs one Vozer, clear of the floor, and an exit he can reach that leads
// to another state.
void CheckPlayable(const LoadedLevel& level, std::vector<Finding>& findings);
// Every drawn object can be seen: no scale of 0, no backdrop in front of the level, no Vozer behind it.
void CheckVisible(const LoadedLevel& level, std::vector<Finding>& findings);
// "CogID" pairs: 0 pairs nothing, and one positive id is one driver.
void CheckCogIds(const LoadedLevel& level, std::vector<Finding>& findings);
// Lanterns and their "(Light)" switches and pads: a lantern is the negative side of its pair, its
// partner must be a light trigger, and an unpaired lantern needs an unpaired trigger to hear.
void CheckLanternPairs(const LoadedLevel& level, std::vector<Finding>& findings);
