// Lays notes into a stereo music loop by beats. Notes that ring past the end of the loop carry on
// from its start, so the loop joins itself without a gap or a click when the game repeats it.
#pragma once

#include "tools/assetgen/synth/Instrument.h"
#include "tools/assetgen/synth/SoundBuffer.h"

#include <cstdint>

namespace assetgen
{

class Sequencer
{
public:
    // A loop of `beats` beats at `tempo` beats per minute. The loop length is rounded to whole frames.
    Sequencer(float tempo, int beats);

    // A note starting at `beat` (from 0, fractions allowed) held for `lengthBeats`; `midiNote` is
    // ignored by drums; `pan` from -1 (left) to 1 (right).
    void Note(InstrumentKind kind, float beat, float lengthBeats, int midiNote, float velocity,
              float pan = 0.0f);

    float SecondsPerBeat() const { return 60.0f / m_tempo; }
    // The finished loop, normalised to leave headroom.
    SoundBuffer Finish();

private:
    float m_tempo;
    SoundBuffer m_loop;
    std::uint32_t m_noteCount = 0;
};

} // namespace assetgen
