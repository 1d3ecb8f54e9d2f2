// Audio: one sound an audio source can play, as handed to the behavior that added it (its per-state
// sound) and as kept by the source itself (its own copy, in its sounds map).
#pragma once

#include <string>

struct SoundEntry
{
    // The sound key of the sound map, or the name of a secondary group.
    std::string name;
    // Channel number of the last start (see Audio.h); 0 before the first start.
    int channel = 0;
    // Channel volume, 0 silent .. 1 full.
    float volume = 1.0f;
    // Loaded as a looping sound: once started it plays until stopped.
    bool looping = false;
    // Handled as a track: started once under its name in the track table and taken over by any source
    // that plays the same name while it runs.
    bool track = false;
    // At the source's destruction the sound is handed to the track table instead of being stopped.
    bool keepPlaying = false;
};
