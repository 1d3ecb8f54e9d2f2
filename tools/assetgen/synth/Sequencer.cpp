/*
 * Renders each note separately and adds it to one stereo loop, whose level is set once at the end.
 */
#include "tools/assetgen/synth/Sequencer.h"

#include <cmath>

namespace assetgen
{

Sequencer::Sequencer(float tempo, int beats)
    : m_tempo(tempo),
      m_loop(static_cast<std::size_t>(std::lround(60.0f / tempo * static_cast<float>(beats) *
                                                  static_cast<float>(SoundBuffer::kSampleRate))),
             2)
{
}

void Sequencer::Note(InstrumentKind kind, float beat, float lengthBeats, int midiNote, float velocity,
                     float pan)
{
    // Counting notes gives successive drum hits different noise seeds, while the same calls repeat
    // the same seeds.
    ++m_noteCount;
    const SoundBuffer note =
        Instrument::Render(kind, Instrument::NoteFrequency(midiNote), lengthBeats * SecondsPerBeat(),
                           velocity, m_noteCount * 7919u);
    const auto start = static_cast<std::ptrdiff_t>(
        std::lround(beat * SecondsPerBeat() * static_cast<float>(SoundBuffer::kSampleRate)));
    m_loop.Mix(note, start, 1.0f, pan, true);
}

SoundBuffer Sequencer::Finish()
{
    // A fixed peak of 1.1 sets how hard the clip bites, however many notes overlap. Finish changes
    // the loop itself, so call it last.
    m_loop.Normalise(1.1f);
    m_loop.SoftClip();
    m_loop.Normalise(0.85f);
    return m_loop;
}

} // namespace assetgen
