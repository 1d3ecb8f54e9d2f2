/*
 * Composes four looping themes as note lists and registers them with the asset catalogue. Each
 * theme function writes its melody and chords as tables, sends the melody through Melody, then
 * walks the bars adding chord, bass and drum notes to a Sequencer, whose Finish returns the sound.
 * Positions and lengths are in beats, four to a bar, so bar b starts at beat 4b. Triad turns a
 * chord into three notes near a chosen pitch, which lets one chord table feed several instruments
 * in different registers.
 */
#include "tools/assetgen/sound/GameMusic.h"

#include "tools/assetgen/synth/Sequencer.h"

#include <array>
#include <vector>

namespace assetgen
{

namespace
{

// Lies outside the MIDI range of 0 to 127, so it cannot be mistaken for a pitch.
constexpr int kRest = -1;
using Bar = std::array<int, 8>; // eighth notes; kRest is silence

// Major or minor is the whole choice: the fifth is fixed at 7 semitones above the root wherever it
// is used.
struct Chord
{
    int root; // MIDI note of the bass root
    bool minor;
};

// Plays a melody of eighth notes; each note rings until the next one (at most a beat and a half).
void Melody(Sequencer& song, InstrumentKind kind, const std::vector<Bar>& bars, float velocity, float pan)
{
    // Rests are dropped first, so that the next entry in the list is also the next note heard,
    // however many rests lie between.
    std::vector<std::pair<float, int>> notes;
    for (std::size_t b = 0; b < bars.size(); ++b)
    {
        for (std::size_t i = 0; i < 8; ++i)
        {
            if (bars[b][i] != kRest)
            {
                notes.push_back({static_cast<float>(b) * 4.0f + static_cast<float>(i) * 0.5f, bars[b][i]});
            }
        }
    }
    const float total = static_cast<float>(bars.size()) * 4.0f;
    for (std::size_t n = 0; n < notes.size(); ++n)
    {
        // The last note looks ahead to the first note of the next pass round the loop. In the menu
        // theme it starts at beat 31 and the next pass at 32, a distance of 1. With nothing but
        // rests this loop does not run, so notes[0] is not read from an empty list.
        const float next = n + 1 < notes.size() ? notes[n + 1].first : total + notes[0].first;
        // The factor leaves a small break between notes: a distance of 1 beat gives 0.9, and the
        // longest possible note is 1.35 beats.
        const float length = std::min(next - notes[n].first, 1.5f) * 0.9f;
        // Doubling the start gives its eighth-note number; even ones fall on a beat and play at
        // full strength.
        const float accent = static_cast<int>(notes[n].first * 2.0f) % 2 == 0 ? 1.0f : 0.85f;
        song.Note(kind, notes[n].first, length, notes[n].second, velocity * accent, pan);
    }
}

// Moves the root, third and fifth by whole octaves into the range around - 6 to around + 6. C
// major on 48 near 62 becomes 60, 64, 67. The result keeps the order root, third, fifth, which
// need not be rising: F major on 41 gives 65, 57, 60.
std::array<int, 3> Triad(const Chord& chord, int around)
{
    const int third = chord.minor ? 3 : 4;
    std::array<int, 3> notes{chord.root, chord.root + third, chord.root + 7};
    for (int& n : notes)
    {
        // The range spans a full octave, so a note raised here cannot overshoot its top and be
        // lowered again by the second loop.
        while (n < around - 6)
        {
            n += 12;
        }
        while (n > around + 6)
        {
            n -= 12;
        }
    }
    return notes;
}

} // namespace

// The length is stated in several places that must agree: melody bars, chords, the loop limit, the
// Sequencer's 32 beats (8 bars of 4) and the catalogue text. The other themes have the same
// dependency.
SoundBuffer MenuTheme()
{
    const std::vector<Bar> melody = {
        {76, kRest, 79, kRest, 84, 83, 79, kRest}, {81, 79, 76, kRest, 74, 76, 72, kRest},
        {72, kRest, 76, kRest, 81, kRest, 79, 76}, {77, 76, 74, kRest, 72, kRest, kRest, kRest},
        {77, kRest, 81, kRest, 84, kRest, 81, 79}, {77, kRest, 76, 77, 79, kRest, kRest, kRest},
        {79, kRest, 83, kRest, 86, 84, 83, 81},    {79, kRest, 77, kRest, 74, kRest, 71, kRest},
    };
    const Chord chords[8] = {{48, false}, {48, false}, {45, true},  {45, true},
                             {41, false}, {41, false}, {43, false}, {43, false}};
    Sequencer song(100.0f, 32);
    Melody(song, InstrumentKind::Marimba, melody, 0.8f, 0.15f);
    for (int bar = 0; bar < 8; ++bar)
    {
        const float start = static_cast<float>(bar) * 4.0f;
        const Chord& c = chords[bar];
        for (int note : Triad(c, 62))
        {
            // Held for 3.8 of the bar's 4 beats, so one chord is let go before the next begins.
            song.Note(InstrumentKind::Pad, start, 3.8f, note, 0.28f, -0.3f);
        }
        // The bass plays root, octave, fifth, octave; on C that is 48, 60, 55, 60, with the first
        // octave coming half a beat early.
        song.Note(InstrumentKind::Bass, start, 1.0f, c.root, 0.7f);
        song.Note(InstrumentKind::Bass, start + 1.5f, 0.4f, c.root + 12, 0.45f);
        song.Note(InstrumentKind::Bass, start + 2.0f, 1.0f, c.root + 7, 0.6f);
        song.Note(InstrumentKind::Bass, start + 3.0f, 0.4f, c.root + 12, 0.45f);
        const std::array<int, 3> arpeggio = Triad(c, 74);
        for (int i = 0; i < 4; ++i)
        {
            // These notes fall between the beats. The fourth wraps round to the root, so C major
            // near 74 plays 72, 76, 79, 72.
            song.Note(InstrumentKind::Marimba, start + static_cast<float>(i) + 0.5f, 0.4f,
                      arpeggio[static_cast<std::size_t>(i % 3)], 0.3f, -0.5f);
        }
        for (int i = 0; i < 8; ++i)
        {
            // Unpitched instruments are given note 0, here and in the other themes.
            song.Note(InstrumentKind::Shaker, start + static_cast<float>(i) * 0.5f, 0.2f, 0,
                      i % 2 ? 0.35f : 0.55f, 0.4f);
        }
        song.Note(InstrumentKind::Kick, start, 0.5f, 0, 0.55f);
        song.Note(InstrumentKind::Kick, start + 2.0f, 0.5f, 0, 0.45f);
    }
    return song.Finish();
}

SoundBuffer LevelTheme()
{
    const std::vector<Bar> melody = {
        {72, kRest, 69, 72, 77, kRest, 76, kRest},       {74, kRest, 69, kRest, 74, 76, 77, kRest},
        {74, kRest, 70, kRest, 74, kRest, 72, 70},       {72, kRest, kRest, 67, 72, 74, 76, kRest},
        {77, kRest, 76, kRest, 72, kRest, 69, kRest},    {74, kRest, 72, 74, 77, kRest, 81, kRest},
        {79, kRest, 77, kRest, 74, kRest, 70, kRest},    {72, 74, 76, kRest, 79, kRest, kRest, kRest},
        {77, kRest, 74, kRest, 70, kRest, 74, 77},       {79, kRest, 76, kRest, 72, kRest, 76, 79},
        {81, kRest, 76, kRest, 72, kRest, 76, 81},       {77, kRest, 74, kRest, 69, kRest, kRest, kRest},
        {70, kRest, 74, kRest, 79, kRest, 77, 74},       {76, kRest, 72, kRest, 79, kRest, 76, 72},
        {77, kRest, kRest, kRest, 72, kRest, 69, kRest}, {67, kRest, 72, kRest, 74, kRest, 76, kRest},
    };
    const Chord chords[16] = {{41, false}, {38, true},  {46, false}, {48, false}, {41, false}, {38, true},
                              {43, true},  {48, false}, {46, false}, {48, false}, {45, true},  {38, true},
                              {43, true},  {48, false}, {41, false}, {48, false}};
    Sequencer song(132.0f, 64);
    Melody(song, InstrumentKind::Pluck, melody, 0.75f, 0.1f);
    for (int bar = 0; bar < 16; ++bar)
    {
        const float start = static_cast<float>(bar) * 4.0f;
        const Chord& c = chords[bar];
        // One entry per eighth note. On F the bar reads 41, rest, 53, 41, rest, 41, 53, 48, the
        // closing fifth leading into the next bar.
        const int bass[8] = {c.root, kRest, c.root + 12, c.root, kRest, c.root, c.root + 12, c.root + 7};
        for (int i = 0; i < 8; ++i)
        {
            if (bass[i] != kRest)
            {
                song.Note(InstrumentKind::Bass, start + static_cast<float>(i) * 0.5f, 0.4f, bass[i],
                          i == 0 ? 0.8f : 0.6f);
            }
        }
        const std::array<int, 3> chord = Triad(c, 64);
        // Odd eighths are the off-beats, so the chords answer the kick and snare instead of
        // doubling their main hits.
        for (int hit : {1, 3, 5, 7})
        {
            for (int note : chord)
            {
                song.Note(InstrumentKind::Marimba, start + static_cast<float>(hit) * 0.5f, 0.3f, note, 0.22f,
                          -0.4f);
            }
        }
        // Marks the end of every four-bar phrase on the last eighth. Even in bar 15 the note is
        // let go at beat 63.9, just inside the 64-beat loop.
        if (bar % 4 == 3)
        {
            for (int note : Triad(c, 72))
            {
                song.Note(InstrumentKind::Bell, start + 3.5f, 0.4f, note, 0.2f, 0.5f);
            }
        }
        song.Note(InstrumentKind::Kick, start, 0.5f, 0, 0.8f);
        song.Note(InstrumentKind::Kick, start + 2.0f, 0.5f, 0, 0.75f);
        if (bar % 2 == 1)
        {
            song.Note(InstrumentKind::Kick, start + 2.5f, 0.5f, 0, 0.5f);
        }
        song.Note(InstrumentKind::Snare, start + 1.0f, 0.5f, 0, 0.55f, 0.1f);
        song.Note(InstrumentKind::Snare, start + 3.0f, 0.5f, 0, 0.55f, 0.1f);
        for (int i = 0; i < 8; ++i)
        {
            // The off-beats are the louder ones here, the reverse of the menu theme's shaker.
            song.Note(InstrumentKind::HiHat, start + static_cast<float>(i) * 0.5f, 0.1f, 0,
                      i % 2 ? 0.45f : 0.3f, 0.35f);
        }
    }
    return song.Finish();
}

SoundBuffer RooftopTheme()
{
    // A sleepy night walk over the roofs in A minor: a bell tune over a walking bass, brushed hats and a
    // soft kick, quieter than the daytime theme.
    const std::vector<Bar> melody = {
        {69, kRest, 72, 76, kRest, 74, 72, kRest}, {77, kRest, 76, 74, 72, kRest, kRest, kRest},
        {76, kRest, 79, kRest, 84, 83, 79, kRest}, {79, 77, 74, kRest, 71, kRest, 74, kRest},
        {74, kRest, 77, 81, kRest, 79, 77, kRest}, {76, kRest, 72, kRest, 69, 72, 76, kRest},
        {80, kRest, 76, kRest, 71, kRest, 74, 76}, {72, kRest, 71, kRest, 69, kRest, kRest, kRest},
    };
    const Chord chords[8] = {{45, true}, {41, false}, {48, false}, {43, false},
                             {38, true}, {45, true},  {40, false}, {45, true}};
    Sequencer song(112.0f, 32);
    // The same tune is played twice, with a quieter pluck on the opposite side doubling the bell.
    Melody(song, InstrumentKind::Bell, melody, 0.55f, 0.2f);
    Melody(song, InstrumentKind::Pluck, melody, 0.25f, -0.2f);
    for (int bar = 0; bar < 8; ++bar)
    {
        const float start = static_cast<float>(bar) * 4.0f;
        const Chord& c = chords[bar];
        for (int note : Triad(c, 60))
        {
            song.Note(InstrumentKind::Pad, start, 3.8f, note, 0.25f, -0.3f);
        }
        // Root, third, fifth and sixth, one per beat: A minor walks 45, 48, 52, 54. The third has
        // to follow the chord's mode, or it would clash with the pad.
        const int walk[4] = {c.root, c.root + (c.minor ? 3 : 4), c.root + 7, c.root + 9};
        for (int i = 0; i < 4; ++i)
        {
            song.Note(InstrumentKind::Bass, start + static_cast<float>(i), 0.8f, walk[i],
                      i == 0 ? 0.75f : 0.55f);
        }
        for (int i = 0; i < 8; ++i)
        {
            song.Note(InstrumentKind::HiHat, start + static_cast<float>(i) * 0.5f, 0.1f, 0,
                      i % 2 ? 0.2f : 0.32f, 0.35f);
        }
        song.Note(InstrumentKind::Kick, start, 0.5f, 0, 0.5f);
        song.Note(InstrumentKind::Snare, start + 3.0f, 0.5f, 0, 0.3f, 0.1f);
        if (bar % 2 == 1)
        {
            for (int note : Triad(c, 76))
            {
                song.Note(InstrumentKind::Marimba, start + 2.5f, 0.3f, note, 0.18f, 0.5f);
            }
        }
    }
    return song.Finish();
}

// World four's clockwork theme: a ticking bell ostinato over a driving minor bass, the melody on
// the marimba like a music box wound too tight.
SoundBuffer FactoryTheme()
{
    const std::vector<Bar> melody = {
        {69, kRest, 72, 76, 74, kRest, 72, 71}, {72, kRest, 69, kRest, 64, kRest, kRest, kRest},
        {65, kRest, 69, 72, 71, kRest, 69, 67}, {69, kRest, 71, kRest, 72, kRest, 74, kRest},
        {76, kRest, 74, 72, 74, kRest, 76, 77}, {76, kRest, 72, kRest, 69, kRest, kRest, kRest},
        {74, kRest, 77, 76, 74, kRest, 72, 71}, {69, 71, 72, kRest, 68, kRest, 69, kRest},
    };
    // The closing chord is E major, not minor, to match the G sharp (68) in the last melody bar;
    // it leads back to the opening A minor.
    const Chord chords[8] = {{45, true},  {45, true}, {41, false}, {43, false},
                             {48, false}, {45, true}, {38, true},  {40, false}};
    Sequencer song(120.0f, 32);
    Melody(song, InstrumentKind::Marimba, melody, 0.8f, 0.1f);
    for (int bar = 0; bar < 8; ++bar)
    {
        const float start = static_cast<float>(bar) * 4.0f;
        const Chord& c = chords[bar];
        for (int i = 0; i < 8; ++i)
        {
            // The fourth and eighth notes of the bar step up to the fifth, so A plays 45, 45, 45,
            // 52 twice.
            song.Note(InstrumentKind::Bass, start + static_cast<float>(i) * 0.5f, 0.3f,
                      i % 4 == 3 ? c.root + 7 : c.root, i == 0 ? 0.8f : 0.55f);
        }
        const std::array<int, 3> chord = Triad(c, 76);
        for (int i = 0; i < 8; ++i)
        {
            // Shifted a quarter beat to tick between the bass notes. Three chord tones over eight
            // ticks keep moving against the beat, and the count restarts with each bar. Panning
            // alternates from tick to tick.
            song.Note(InstrumentKind::Bell, start + static_cast<float>(i) * 0.5f + 0.25f, 0.15f,
                      chord[static_cast<std::size_t>(i % 3)], 0.16f, i % 2 ? 0.5f : -0.5f);
        }
        for (int note : Triad(c, 60))
        {
            song.Note(InstrumentKind::Pad, start, 3.8f, note, 0.18f, -0.2f);
        }
        song.Note(InstrumentKind::Kick, start, 0.5f, 0, 0.8f);
        song.Note(InstrumentKind::Kick, start + 1.5f, 0.5f, 0, 0.5f);
        song.Note(InstrumentKind::Kick, start + 2.0f, 0.5f, 0, 0.75f);
        song.Note(InstrumentKind::Snare, start + 1.0f, 0.5f, 0, 0.5f, 0.1f);
        song.Note(InstrumentKind::Snare, start + 3.0f, 0.5f, 0, 0.5f, 0.1f);
        for (int i = 0; i < 16; ++i)
        {
            // Sixteenth notes, sixteen to the bar, with the louder one on each beat.
            song.Note(InstrumentKind::HiHat, start + static_cast<float>(i) * 0.25f, 0.05f, 0,
                      i % 4 == 0 ? 0.4f : 0.22f, 0.3f);
        }
    }
    return song.Finish();
}

// The theme functions are passed uncalled, so registering does not itself render any music.
// Durations in the texts follow from the tables: 16 bars x 4 beats x 60 / 132 is 29.1 s. They need
// updating by hand when a tempo or bar count changes.
void AddGameMusic(AssetCatalogue& catalogue)
{
    const std::string folder = "..\\Assets\\Resources\\Audio\\Music\\";
    catalogue.AddSound({folder + "Music_MenuTheme.wav", true,
                        "menu theme: marimba, bass and pad, 8 bars at 100 BPM (19.2 s, stereo)", MenuTheme});
    catalogue.AddSound(
        {folder + "Music_LevelTheme.wav", true,
         "level theme: plucky lead, bass, marimba and drums, 16 bars at 132 BPM (29.1 s, stereo)",
         LevelTheme});
    catalogue.AddSound({folder + "Music_RooftopTheme.wav", true,
                        "world 3 theme: bell tune, walking bass, pad and soft drums, 8 bars at 112 BPM "
                        "(17.1 s, stereo)",
                        RooftopTheme});
    catalogue.AddSound({folder + "Music_FactoryTheme.wav", true,
                        "world 4 theme: marimba melody, ticking bells, bass and drums, 8 bars at 120 BPM "
                        "(16 s, stereo)",
                        FactoryTheme});
}

} // namespace assetgen
