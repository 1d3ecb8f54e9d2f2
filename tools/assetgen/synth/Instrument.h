// The instruments of the game's music and jingles: each renders one note as a mono buffer.
#pragma once

#include "tools/assetgen/synth/SoundBuffer.h"

#include <cstdint>

namespace assetgen
{

enum class InstrumentKind
{
    Marimba, // wooden mallet, short and warm
    Pluck,   // soft square lead with a little vibrato
    Bass,    // round plucked bass
    Pad,     // slow, airy chord pad
    Bell,    // glassy bell for sparkles and fanfares
    Kick,
    Snare,
    HiHat,
    Shaker,
};

class Instrument
{
public:
    // One note of `heldSeconds` (its release rings on after that) at `frequency` Hz and loudness
    // `velocity` (0..1). Drums ignore the frequency. `seed` fixes the noise of noisy instruments.
    static SoundBuffer Render(InstrumentKind kind, float frequency, float heldSeconds, float velocity,
                              std::uint32_t seed);
    // Frequency of a MIDI note number (69 is A4, 440 Hz).
    static float NoteFrequency(int midiNote);
};

} // namespace assetgen
