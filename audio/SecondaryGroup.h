// Audio: sounds attached to a name of an audio source, so that playing the name also plays one of them
// at random, or all of them (footsteps, squeaks with variations).
#pragma once

#include "audio/SoundEntry.h"

#include <vector>

struct SecondaryGroup
{
    // "PlayAllSecondary": playing the name plays every sound of the group.
    bool playAll = false;
    // "PlayRandomSecondary": playing the name plays one sound of the group, chosen at random.
    bool playRandom = false;
    // The group's sounds in the order of their "SecondaryAudio" array. Playing one goes by its name
    // through the source's sounds map, so these copies never change after registration and a cloned
    // source can simply copy them.
    std::vector<SoundEntry> sounds;
};
