// The data checker's checks of the archetype list as the game built it, with the files it was built
// from: what no single component block shows.
#pragma once

#include "engine/Findings.h"

#include <string>
#include <vector>

class ObjectList;

// `files` are the game paths of the archetype folder, in the order the game read them.
// An archetype drawn at a scale of 0 is never seen (and its collider still acts).
void CheckArchetypeScales(const ObjectList& archetypes, const std::vector<std::string>& files,
                          std::vector<Finding>& findings);
// Two files of one stem in different folders: the first read wins, the other only retunes its size.
void CheckArchetypeNames(const std::vector<std::string>& files, std::vector<Finding>& findings);
// Vozer dies only on objects whose name holds "DeathBox": a hazard (collision group 7, throwing nothing
// back, unlike a spring) named otherwise is a harmless floor.
void CheckHazardNames(const ObjectList& archetypes, const std::vector<std::string>& files,
                      std::vector<Finding>& findings);
