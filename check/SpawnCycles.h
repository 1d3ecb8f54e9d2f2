// The data checker's look for spawn cycles: a pinata whose goodies include, directly or through
// other pinatas, a pinata of its own kind releases for ever once a creature is near. The game stops a
// level at its most objects, so such data plays on, but the author meant something else.
#pragma once

#include "engine/Findings.h"

#include <vector>

// One finding for each release that leads back to the archetype releasing it, at the "Gloops" entry
// that closes the cycle. `references` are those the loaders recorded while the archetypes were read.
std::vector<Finding> FindSpawnCycles(const std::vector<Reference>& references);
