/*
 * Synthesises the game's sound effects from a few building blocks and registers them with the
 * asset catalogue. Glide makes a sliding tone, NoiseBurst a filtered hiss and Notes a run of
 * instrument notes; most effects layer these with Sum and pass the result through Finish for level
 * and clean ends. Looping sounds skip Finish, because trimming or softening their ends would
 * disturb the repeat; they are only normalised, and two then go through MakeLoop. Random seeds are
 * fixed in the code, so a given effect starts from the same noise each time it is made.
 */
#include "tools/assetgen/sound/GameSounds.h"

#include "tools/assetgen/raster/Noise.h"
#include "tools/assetgen/synth/Envelope.h"
#include "tools/assetgen/synth/Filter.h"
#include "tools/assetgen/synth/Instrument.h"
#include "tools/assetgen/synth/Oscillator.h"

#include <cmath>
#include <string>

namespace assetgen
{

namespace
{

constexpr float kRate = static_cast<float>(SoundBuffer::kSampleRate);
// A namespace-level string is built during start-up, so AddGameSounds must not be called from
// another file's static initialiser, which might run earlier.
const std::string kEffects = "..\\Assets\\Resources\\Audio\\SFX\\";

// Falls from 1 at t = 0 to about 0.37 after `seconds` and 0.05 after three times that. It does not
// reach zero, and `seconds` must not be 0.
float Decay(float t, float seconds)
{
    return std::exp(-t / seconds);
}

// A tone gliding from `from` to `to` Hz (exponentially) over its length, shaped by `envelope`.
SoundBuffer Glide(Waveform waveform, float from, float to, float seconds, Envelope envelope,
                  float cutoff = 8000.0f)
{
    // The envelope decides the full length, which may differ from `seconds`. The slide below is
    // spread over that full length, while the envelope is still given `seconds`.
    SoundBuffer out = SoundBuffer::ForSeconds(envelope.Length(seconds));
    Oscillator tone(waveform, 0.0f, 0.4f);
    Filter filter(FilterKind::LowPass, cutoff);
    const float total = out.Seconds();
    for (std::size_t i = 0; i < out.Frames(); ++i)
    {
        const float t = static_cast<float>(i) / kRate;
        // Equal times give equal musical intervals: 260 to 720 Hz passes about 433 Hz halfway, not
        // 490. Both frequencies must be above zero for the ratio and power to work.
        const float f = from * std::pow(to / from, std::min(t / total, 1.0f));
        out.At(i) = envelope.At(t, seconds) * filter.Process(tone.Next(f));
    }
    return out;
}

// Filtered noise with an attack and an exponential tail.
SoundBuffer NoiseBurst(std::uint32_t seed, FilterKind kind, float cutoffFrom, float cutoffTo, float attack,
                       float decay, float seconds, float resonance = 0.8f)
{
    SoundBuffer out = SoundBuffer::ForSeconds(seconds);
    Random random(seed);
    Filter filter(kind, cutoffFrom, resonance);
    for (std::size_t i = 0; i < out.Frames(); ++i)
    {
        const float t = static_cast<float>(i) / kRate;
        // The cutoff moves by a constant ratio too, so both ends must be positive. Equal values
        // keep it still, as in the rumble of RollLoop.
        filter.SetCutoff(cutoffFrom * std::pow(cutoffTo / cutoffFrom, t / seconds));
        // The level climbs in a straight line to 1 at `attack`, then decays from there. With
        // attack 0.05 and decay 0.04 it is down to 0.37 at 0.09 s. An attack of 0 takes the second
        // branch and avoids dividing by zero.
        const float level = t < attack ? t / attack : Decay(t - attack, decay);
        out.At(i) = level * filter.Process(random.Range(-1.0f, 1.0f));
    }
    return out;
}

// Mixes the parts at their given gains, each starting `gap` seconds after the one before, or all
// together when the gap is 0. The list holds plain pointers, so callers keep the buffers in named
// locals until the call returns.
SoundBuffer Sum(std::initializer_list<std::pair<const SoundBuffer*, float>> parts, float gap = 0.0f)
{
    // Starting from 1 means an empty list still gives a buffer with a frame in it.
    std::size_t frames = 1;
    std::size_t offset = 0;
    for (const auto& part : parts)
    {
        // The first pass finds where the latest part ends. It must step the offset exactly as the
        // mixing pass does, or the buffer would not fit the parts.
        frames = std::max(frames, offset + part.first->Frames());
        offset += static_cast<std::size_t>(gap * kRate);
    }
    SoundBuffer out(frames);
    offset = 0;
    for (const auto& part : parts)
    {
        out.Mix(*part.first, static_cast<std::ptrdiff_t>(offset), part.second);
        offset += static_cast<std::size_t>(gap * kRate);
    }
    return out;
}

// The order matters: trimming judges silence on the levelled sound, and declicking comes last so
// that it treats the ends that trimming leaves. Sounds built from finished ones, such as Switch
// from Click, go through this more than once.
SoundBuffer Finish(SoundBuffer sound, float peak = 0.8f)
{
    sound.Normalise(peak);
    sound.TrimSilence();
    sound.Declick();
    return sound;
}

SoundBuffer Notes(InstrumentKind kind, std::initializer_list<int> notes, float step, float held,
                  float velocity = 0.9f)
{
    // The extra 1.5 s leaves room for the last note to ring. Five notes 0.055 s apart get 1.775 s,
    // the last starting at 0.22 s; Finish later trims what is silent.
    SoundBuffer out = SoundBuffer::ForSeconds(step * static_cast<float>(notes.size()) + 1.5f);
    std::size_t i = 0;
    for (int note : notes)
    {
        // The note number doubles as the seed, so repeated pitches within a run are rendered
        // identically.
        out.Mix(Instrument::Render(kind, Instrument::NoteFrequency(note), held, velocity,
                                   static_cast<std::uint32_t>(note)),
                static_cast<std::ptrdiff_t>(static_cast<float>(i) * step * kRate));
        ++i;
    }
    return out;
}

// Vozer's running: four soft steps (two per stride) in one loop, timed to the run cycle.
SoundBuffer Footsteps()
{
    // Two footfalls 0.28 s apart, exactly half the loop, keep the rhythm even when it repeats. The
    // length sets the pace, so changing it means changing the spacing too.
    SoundBuffer loop = SoundBuffer::ForSeconds(0.56f);
    for (int i = 0; i < 2; ++i)
    {
        SoundBuffer step =
            NoiseBurst(11u + static_cast<std::uint32_t>(i), FilterKind::BandPass,
                       900.0f + 200.0f * static_cast<float>(i), 500.0f, 0.003f, 0.025f, 0.12f, 1.2f);
        SoundBuffer thump = Glide(Waveform::Sine, 140.0f, 80.0f, 0.04f, {0.002f, 0.03f, 0.0f, 0.02f});
        loop.Mix(step, static_cast<std::ptrdiff_t>(static_cast<float>(i) * 0.28f * kRate), 0.8f, 0.0f, true);
        loop.Mix(thump, static_cast<std::ptrdiff_t>(static_cast<float>(i) * 0.28f * kRate), 0.5f, 0.0f, true);
    }
    loop.Normalise(0.5f);
    return loop;
}

// The rising tone carries the effect; the hiss opening from 2000 to 5000 Hz is mixed in much
// lower.
SoundBuffer Jump()
{
    const SoundBuffer boing =
        Glide(Waveform::Square, 260.0f, 720.0f, 0.16f, {0.004f, 0.1f, 0.4f, 0.08f}, 3000.0f);
    const SoundBuffer air = NoiseBurst(21, FilterKind::HighPass, 2000.0f, 5000.0f, 0.01f, 0.05f, 0.2f);
    return Finish(Sum({{&boing, 0.7f}, {&air, 0.2f}}), 0.7f);
}

SoundBuffer Land()
{
    const SoundBuffer thud = Glide(Waveform::Sine, 160.0f, 55.0f, 0.1f, {0.002f, 0.08f, 0.2f, 0.08f});
    const SoundBuffer dust = NoiseBurst(31, FilterKind::LowPass, 1800.0f, 400.0f, 0.002f, 0.06f, 0.25f);
    return Finish(Sum({{&thud, 1.0f}, {&dust, 0.5f}}), 0.75f);
}

SoundBuffer Kick()
{
    // The swish peaks at 0.05 s, about when the pop, which starts with it, is fading.
    const SoundBuffer swish =
        NoiseBurst(41, FilterKind::BandPass, 700.0f, 3200.0f, 0.05f, 0.04f, 0.16f, 1.5f);
    const SoundBuffer pop = Glide(Waveform::Triangle, 420.0f, 180.0f, 0.05f, {0.001f, 0.04f, 0.0f, 0.02f});
    return Finish(Sum({{&swish, 0.7f}, {&pop, 0.8f}}), 0.75f);
}

SoundBuffer Whoosh()
{
    return Finish(NoiseBurst(43, FilterKind::BandPass, 2500.0f, 600.0f, 0.06f, 0.06f, 0.25f, 1.2f), 0.5f);
}

SoundBuffer Death()
{
    // The long fall and the short bonk start together, with the bonk at twice the gain so that the
    // impact is heard first.
    const SoundBuffer fall =
        Glide(Waveform::Square, 660.0f, 110.0f, 0.7f, {0.005f, 0.2f, 0.7f, 0.2f}, 2200.0f);
    const SoundBuffer bonk = Glide(Waveform::Sine, 300.0f, 90.0f, 0.1f, {0.001f, 0.1f, 0.0f, 0.05f});
    return Finish(Sum({{&bonk, 1.0f}, {&fall, 0.5f}}), 0.75f);
}

// The three registered squeaks differ in pitch and in the wobble's starting value, seed / 7. Seeds
// that are 7 apart would wobble alike.
SoundBuffer Squeak(float pitch, std::uint32_t seed)
{
    SoundBuffer out = SoundBuffer::ForSeconds(0.22f);
    Oscillator tone(Waveform::Sine);
    Oscillator wobble(Waveform::Sine, static_cast<float>(seed % 7) / 7.0f);
    for (std::size_t i = 0; i < out.Frames(); ++i)
    {
        const float t = static_cast<float>(i) / kRate;
        // A single hump: zero at the start, 1 at 0.1 s and back to about zero at 0.2 s. The clamp
        // holds it there for the last 0.02 s; without it the sine would go negative.
        const float shape = std::sin(std::min(t / 0.2f, 1.0f) * 3.14159f);
        // The hump drives pitch as well as loudness, so a 900 Hz squeak rises to about 1215 Hz in
        // the middle and falls back, with a 5% wobble on top.
        const float f = pitch * (1.0f + 0.35f * shape + 0.05f * wobble.Next(28.0f));
        out.At(i) = shape * (tone.Next(f) + 0.2f * std::sin(2.0f * 3.14159f * f * 2.0f * t));
    }
    return Finish(std::move(out), 0.6f);
}

SoundBuffer Bounce(float pitch)
{
    SoundBuffer out = SoundBuffer::ForSeconds(0.3f);
    Oscillator tone(Waveform::Sine);
    for (std::size_t i = 0; i < out.Frames(); ++i)
    {
        const float t = static_cast<float>(i) / kRate;
        // The pitch springs from 0.6 towards 1.4 times `pitch`, so 330 Hz runs from 198 up towards
        // 462. The second factor adds a shake of at most 20% at about 9.5 Hz, which dies away.
        const float f = pitch * (0.6f + 0.8f * (1.0f - Decay(t, 0.05f))) *
                        (1.0f + 0.2f * std::sin(t * 60.0f) * Decay(t, 0.1f));
        out.At(i) = Decay(t, 0.09f) * tone.Next(f);
    }
    return Finish(std::move(out), 0.7f);
}

SoundBuffer RollLoop()
{
    SoundBuffer loop = SoundBuffer::ForSeconds(0.5f);
    const SoundBuffer rumble = NoiseBurst(51, FilterKind::LowPass, 260.0f, 260.0f, 0.25f, 0.5f, 0.5f, 1.4f);
    loop.Mix(rumble, 0, 0.6f, 0.0f, true);
    // The second copy starts halfway, where the first reaches full level after its 0.25 s attack.
    // It is as long as the loop itself, so half of it lies past the end, which is why these calls
    // pass true as the last argument.
    loop.Mix(rumble, static_cast<std::ptrdiff_t>(0.25f * kRate), 0.6f, 0.0f, true);
    for (int i = 0; i < 4; ++i)
    {
        // Four ticks 0.125 s apart divide the loop evenly, so the spacing holds across the repeat.
        // Each has its own seed to avoid a mechanical sound.
        const SoundBuffer tick = NoiseBurst(53u + static_cast<std::uint32_t>(i), FilterKind::BandPass,
                                            1500.0f, 1500.0f, 0.002f, 0.01f, 0.05f);
        loop.Mix(tick, static_cast<std::ptrdiff_t>(static_cast<float>(i) * 0.125f * kRate), 0.25f, 0.0f,
                 true);
    }
    loop.Normalise(0.45f);
    return loop;
}

// One sine period covers the 2.4 s loop: the first half is the breath in, the second the breath
// out. Both are at zero where the loop joins, so it repeats in a quiet moment.
SoundBuffer Snore()
{
    SoundBuffer loop = SoundBuffer::ForSeconds(2.4f);
    Random random(61);
    Filter breath(FilterKind::LowPass, 500.0f, 2.0f);
    Oscillator buzz(Waveform::Saw);
    for (std::size_t i = 0; i < loop.Frames(); ++i)
    {
        const float t = static_cast<float>(i) / kRate;
        // Clamping keeps the positive half here and the negative half in `out`, so at most one of
        // the two is above zero at a time.
        const float in = std::max(0.0f, std::sin(t / 2.4f * 2.0f * 3.14159f));
        const float out = std::max(0.0f, -std::sin(t / 2.4f * 2.0f * 3.14159f));
        const float n = breath.Process(random.Range(-1.0f, 1.0f));
        // Squaring makes each breath swell gently. The breath in multiplies a 58 to 66 Hz saw by
        // the noise for the rattle; the breath out is noise alone, at most 0.3 strong.
        loop.At(i) =
            in * in * (0.6f * n + 0.25f * buzz.Next(58.0f + 8.0f * in) * n * 4.0f) + out * out * 0.3f * n;
    }
    loop.Normalise(0.4f);
    return loop;
}

SoundBuffer Yawn()
{
    return Finish(Glide(Waveform::Saw, 220.0f, 150.0f, 0.8f, {0.15f, 0.3f, 0.7f, 0.3f}, 900.0f), 0.5f);
}

SoundBuffer HeavyStep()
{
    const SoundBuffer thud = Glide(Waveform::Sine, 90.0f, 40.0f, 0.15f, {0.003f, 0.12f, 0.0f, 0.05f});
    const SoundBuffer grit = NoiseBurst(71, FilterKind::LowPass, 900.0f, 200.0f, 0.002f, 0.05f, 0.2f);
    return Finish(Sum({{&thud, 1.0f}, {&grit, 0.4f}}), 0.7f);
}

SoundBuffer HeavyLand()
{
    // Lower, longer and louder than HeavyStep, with the boom sliding from 120 to 35 Hz over rubble
    // whose filter closes from 2500 to 150 Hz.
    const SoundBuffer boom = Glide(Waveform::Sine, 120.0f, 35.0f, 0.35f, {0.002f, 0.3f, 0.0f, 0.1f});
    const SoundBuffer rubble = NoiseBurst(73, FilterKind::LowPass, 2500.0f, 150.0f, 0.002f, 0.15f, 0.6f);
    return Finish(Sum({{&boom, 1.0f}, {&rubble, 0.6f}}), 0.85f);
}

// Rising notes mean on and falling ones off: 84, 88, 91 against 91, 86, 79.
SoundBuffer Chime(bool up)
{
    return Finish(up ? Notes(InstrumentKind::Bell, {84, 88, 91}, 0.06f, 0.1f)
                     : Notes(InstrumentKind::Bell, {91, 86, 79}, 0.06f, 0.1f),
                  0.6f);
}

SoundBuffer DoorMove()
{
    // Longer than the one second of frames requested from MakeLoop at the end, so there is 0.25 s
    // of spare sound. PlatformHum uses the same lengths.
    SoundBuffer loop = SoundBuffer::ForSeconds(1.25f);
    Oscillator motor(Waveform::Saw);
    Oscillator wobble(Waveform::Sine);
    Filter filter(FilterKind::LowPass, 500.0f, 1.5f);
    Random random(81);
    Filter grind(FilterKind::BandPass, 1200.0f, 0.7f);
    for (std::size_t i = 0; i < loop.Frames(); ++i)
    {
        const float w = wobble.Next(4.0f);
        // One 4 Hz wobble drives both layers: the motor moves between 69 and 81 Hz while the
        // grinding swells between 0.2 and 1.0 of its level, so they strain together.
        loop.At(i) = 0.6f * filter.Process(motor.Next(75.0f + 6.0f * w)) +
                     0.15f * grind.Process(random.Range(-1.0f, 1.0f)) * (0.6f + 0.4f * w);
    }
    loop.Normalise(0.5f);
    return SoundBuffer::MakeLoop(loop, SoundBuffer::kSampleRate);
}

SoundBuffer DoorShut()
{
    // The two bell notes are 0.01 s apart, close enough to be heard as one clang and not a tune.
    const SoundBuffer clang = Notes(InstrumentKind::Bell, {52, 59}, 0.01f, 0.05f, 0.5f);
    const SoundBuffer thud = Glide(Waveform::Sine, 130.0f, 50.0f, 0.15f, {0.002f, 0.15f, 0.0f, 0.05f});
    return Finish(Sum({{&thud, 1.0f}, {&clang, 0.35f}}), 0.8f);
}

// Both layers follow `pitch`: at 900 the noise filter slides from 3600 to 2700 Hz while the tone
// drops from 900 to 720. `brightness` is the gain of the noise layer, so it changes the balance
// and not the final peak.
SoundBuffer Click(float pitch, float brightness)
{
    const SoundBuffer tick =
        NoiseBurst(91, FilterKind::BandPass, pitch * 4.0f, pitch * 3.0f, 0.0005f, 0.006f, 0.04f, 1.5f);
    const SoundBuffer tone =
        Glide(Waveform::Triangle, pitch, pitch * 0.8f, 0.03f, {0.001f, 0.03f, 0.0f, 0.02f});
    return Finish(Sum({{&tick, brightness}, {&tone, 0.7f}}), 0.7f);
}

SoundBuffer Switch()
{
    const SoundBuffer a = Click(900.0f, 1.0f);
    const SoundBuffer b = Click(1300.0f, 0.8f);
    const SoundBuffer ding = Notes(InstrumentKind::Bell, {88}, 0.05f, 0.1f, 0.6f);
    // The 0.05 s gap puts the clicks at 0 and 0.05 s and the bell at 0.1 s. The order of the list
    // is therefore the order heard.
    return Finish(Sum({{&a, 1.0f}, {&b, 0.8f}, {&ding, 0.5f}}, 0.05f), 0.75f);
}

SoundBuffer PadSound(bool on)
{
    // Pressing slides down from 300 to 200 Hz and releasing slides up from 240 to 320, so the two
    // can be told apart by ear.
    const SoundBuffer press = Glide(Waveform::Sine, on ? 300.0f : 240.0f, on ? 200.0f : 320.0f, 0.08f,
                                    {0.002f, 0.06f, 0.3f, 0.05f});
    const SoundBuffer click = Click(on ? 1200.0f : 800.0f, 0.8f);
    return Finish(Sum({{&press, 0.8f}, {&click, 0.7f}}), 0.7f);
}

SoundBuffer LightSound(bool on)
{
    const SoundBuffer click = Click(on ? 1500.0f : 700.0f, 0.9f);
    // Lighting rises a full octave, 440 to 880 Hz; going out falls further, from 880 to 330.
    const SoundBuffer hum =
        Glide(Waveform::Sine, on ? 440.0f : 880.0f, on ? 880.0f : 330.0f, 0.25f, {0.01f, 0.1f, 0.5f, 0.15f});
    return Finish(Sum({{&click, 1.0f}, {&hum, 0.35f}}), 0.7f);
}

SoundBuffer Crack()
{
    const SoundBuffer snap = NoiseBurst(101, FilterKind::HighPass, 1500.0f, 800.0f, 0.0005f, 0.02f, 0.12f);
    const SoundBuffer knock = Glide(Waveform::Triangle, 260.0f, 160.0f, 0.05f, {0.001f, 0.05f, 0.0f, 0.03f});
    return Finish(Sum({{&snap, 1.0f}, {&knock, 0.7f}}), 0.75f);
}

SoundBuffer Crumble()
{
    SoundBuffer out = SoundBuffer::ForSeconds(0.9f);
    // One generator supplies the filter, start and gain of all the pieces, so adding a draw or
    // changing their number alters the sound of the whole effect.
    Random random(103);
    for (int i = 0; i < 14; ++i)
    {
        const SoundBuffer bit = NoiseBurst(105u + static_cast<std::uint32_t>(i), FilterKind::BandPass,
                                           random.Range(400.0f, 1600.0f), 300.0f, 0.001f, 0.03f, 0.15f, 1.2f);
        // Pieces start within the first 0.6 s and last 0.15 s, so they end by 0.75 s, inside the
        // 0.9 s buffer.
        out.Mix(bit, static_cast<std::ptrdiff_t>(random.Range(0.0f, 0.6f) * kRate), random.Range(0.4f, 1.0f));
    }
    out.Mix(Glide(Waveform::Sine, 110.0f, 45.0f, 0.3f, {0.003f, 0.25f, 0.0f, 0.1f}), 0, 0.8f);
    return Finish(std::move(out), 0.8f);
}

SoundBuffer Collect()
{
    return Finish(Notes(InstrumentKind::Bell, {79, 84, 88, 91, 96}, 0.055f, 0.08f), 0.7f);
}

SoundBuffer TimeOut()
{
    // The two buzzes are a musical fourth apart (196 and 147 Hz) and sag together by about a
    // semitone.
    const SoundBuffer buzz =
        Glide(Waveform::Square, 196.0f, 185.0f, 0.6f, {0.005f, 0.1f, 0.8f, 0.1f}, 1400.0f);
    const SoundBuffer buzz2 =
        Glide(Waveform::Square, 147.0f, 139.0f, 0.6f, {0.005f, 0.1f, 0.8f, 0.1f}, 1400.0f);
    return Finish(Sum({{&buzz, 0.7f}, {&buzz2, 0.7f}}), 0.6f);
}

SoundBuffer Hover()
{
    return Finish(Notes(InstrumentKind::Marimba, {84}, 0.04f, 0.05f, 0.7f), 0.45f);
}

SoundBuffer Press()
{
    const SoundBuffer pop = Click(1000.0f, 0.8f);
    const SoundBuffer notes = Notes(InstrumentKind::Marimba, {79, 86}, 0.05f, 0.05f);
    return Finish(Sum({{&pop, 0.8f}, {&notes, 0.9f}}), 0.7f);
}

SoundBuffer Celebration()
{
    SoundBuffer out = Notes(InstrumentKind::Pluck, {72, 76, 79, 84, 79, 84}, 0.11f, 0.09f);
    // Bells and pads enter at 0.55 s, which is when the sixth plucked note starts (5 x 0.11). If
    // the pluck's step changes, this offset and those below have to follow.
    out.Mix(Notes(InstrumentKind::Bell, {84, 88, 91, 96}, 0.12f, 0.1f, 0.5f),
            static_cast<std::ptrdiff_t>(0.55f * kRate));
    // The three pad notes 60, 64 and 67 form a C major chord under the tune; their different seeds
    // keep them from sharing the same random detail.
    out.Mix(Instrument::Render(InstrumentKind::Pad, Instrument::NoteFrequency(60), 0.9f, 0.6f, 1),
            static_cast<std::ptrdiff_t>(0.55f * kRate));
    out.Mix(Instrument::Render(InstrumentKind::Pad, Instrument::NoteFrequency(64), 0.9f, 0.5f, 2),
            static_cast<std::ptrdiff_t>(0.55f * kRate));
    out.Mix(Instrument::Render(InstrumentKind::Pad, Instrument::NoteFrequency(67), 0.9f, 0.5f, 3),
            static_cast<std::ptrdiff_t>(0.55f * kRate));
    return Finish(std::move(out), 0.8f);
}

SoundBuffer LevelComplete()
{
    return Finish(Notes(InstrumentKind::Marimba, {72, 76, 79, 84, 88}, 0.09f, 0.1f), 0.75f);
}

SoundBuffer MedalEarned()
{
    return Finish(Notes(InstrumentKind::Bell, {88, 95}, 0.09f, 0.1f), 0.7f);
}

SoundBuffer MedalMissed()
{
    return Finish(Notes(InstrumentKind::Marimba, {60, 55}, 0.12f, 0.1f), 0.6f);
}

SoundBuffer DrumRoll()
{
    // Eight hits 0.05 s apart fill the 0.4 s exactly. The even count keeps strong and weak strokes
    // alternating across the repeat.
    SoundBuffer loop = SoundBuffer::ForSeconds(0.4f);
    for (int i = 0; i < 8; ++i)
    {
        const SoundBuffer hit = Instrument::Render(InstrumentKind::Snare, 0.0f, 0.05f, i % 2 ? 0.6f : 0.8f,
                                                   111u + static_cast<std::uint32_t>(i));
        loop.Mix(hit, static_cast<std::ptrdiff_t>(static_cast<float>(i) * 0.05f * kRate), 0.5f, 0.0f, true);
    }
    loop.Normalise(0.45f);
    return loop;
}

SoundBuffer Burst()
{
    const SoundBuffer pop = NoiseBurst(121, FilterKind::BandPass, 2500.0f, 700.0f, 0.001f, 0.06f, 0.3f, 0.9f);
    const SoundBuffer thump = Glide(Waveform::Sine, 180.0f, 60.0f, 0.12f, {0.001f, 0.1f, 0.0f, 0.05f});
    // Three quick high notes; both their velocity and their gain in the mix are low, so they stay
    // behind the pop.
    const SoundBuffer sparkle = Notes(InstrumentKind::Bell, {91, 96, 100}, 0.04f, 0.05f, 0.4f);
    return Finish(Sum({{&pop, 0.9f}, {&thump, 0.8f}, {&sparkle, 0.5f}}), 0.8f);
}

SoundBuffer PlatformHum()
{
    SoundBuffer loop = SoundBuffer::ForSeconds(1.25f);
    Oscillator a(Waveform::Triangle);
    Oscillator b(Waveform::Sine);
    for (std::size_t i = 0; i < loop.Frames(); ++i)
    {
        // The rates, 110 and 220 Hz with a 2 Hz swell, are whole numbers, so one second holds
        // complete cycles of all three.
        loop.At(i) = 0.5f * a.Next(110.0f) +
                     0.3f * b.Next(220.0f) *
                         (0.7f + 0.3f * std::sin(static_cast<float>(i) / kRate * 2.0f * 3.14159f * 2.0f));
    }
    loop.Normalise(0.3f);
    return SoundBuffer::MakeLoop(loop, SoundBuffer::kSampleRate);
}

// Folder and key together form the file path, so two entries sharing both would name the same
// file. The function is stored rather than called here.
void Add(AssetCatalogue& catalogue, const std::string& folder, const std::string& key, bool loops,
         const std::string& what, std::function<SoundBuffer()> make)
{
    catalogue.AddSound({kEffects + folder + "\\" + key + ".wav", loops, what, std::move(make)});
}

} // namespace

// Functions without parameters are passed directly; those that need a pitch or an on/off state are
// wrapped in lambdas that fix it. The flag after the key must be true for exactly the sounds built
// as loops, which are the ones that do not go through Finish.
void AddGameSounds(AssetCatalogue& catalogue)
{
    Add(catalogue, "Vozer", "Vozer_Footsteps", true, "running footsteps, two steps per 0.56 s stride",
        Footsteps);
    Add(catalogue, "Vozer", "Vozer_Jump", false, "springy jump", Jump);
    Add(catalogue, "Vozer", "Vozer_Land", false, "soft landing thud", Land);
    Add(catalogue, "Vozer", "Vozer_Kick", false, "kick swish and pop", Kick);
    Add(catalogue, "Vozer", "Vozer_Whoosh", false, "leg swinging back (kick end)", Whoosh);
    Add(catalogue, "Vozer", "Vozer_Death", false, "bonk and falling whistle", Death);
    Add(catalogue, "Gloops", "Gloop_Squeak_01", false, "Gloop squeak, high",
        [] { return Squeak(900.0f, 1); });
    Add(catalogue, "Gloops", "Gloop_Squeak_02", false, "Gloop squeak, middle",
        [] { return Squeak(700.0f, 2); });
    Add(catalogue, "Gloops", "Gloop_Squeak_03", false, "Gloop squeak, low", [] { return Squeak(520.0f, 3); });
    Add(catalogue, "Gloops", "Gloop_Bounce_01", false, "rubbery bounce", [] { return Bounce(330.0f); });
    Add(catalogue, "Gloops", "Gloop_Bounce_02", false, "rubbery bounce, higher",
        [] { return Bounce(440.0f); });
    Add(catalogue, "Gloops", "Gloop_Roll", true, "bouncy Gloop rolling", RollLoop);
    Add(catalogue, "Gloops", "Gloop_Curl", false, "curling up or uncurling",
        [] {
            return Finish(Glide(Waveform::Sine, 500.0f, 900.0f, 0.12f, {0.005f, 0.08f, 0.5f, 0.05f}), 0.5f);
        });
    Add(catalogue, "Gloops", "Gloop_Heavy_Snore", true, "heavy Gloop snoring, one breath", Snore);
    Add(catalogue, "Gloops", "Gloop_Heavy_Yawn", false, "heavy Gloop waking with a yawn", Yawn);
    Add(catalogue, "Gloops", "Gloop_Heavy_Step", false, "heavy stone step", HeavyStep);
    Add(catalogue, "Gloops", "Gloop_Heavy_Land", false, "heavy landing boom", HeavyLand);
    Add(catalogue, "Gloops", "Gloop_Light_On", false, "light Gloop lighting up: rising chime",
        [] { return Chime(true); });
    Add(catalogue, "Gloops", "Gloop_Light_Off", false, "light Gloop going dark: falling chime",
        [] { return Chime(false); });
    Add(catalogue, "World", "Door_Move", true, "door motor hum while opening or closing", DoorMove);
    Add(catalogue, "World", "Door_Shut", false, "door reaching its end", DoorShut);
    Add(catalogue, "World", "Switch_Click", false, "switch thrown", Switch);
    Add(catalogue, "World", "Button_TurnOn_0_01", false, "push pad pressed", [] { return PadSound(true); });
    Add(catalogue, "World", "Button_TurnOff_0_01", false, "push pad released",
        [] { return PadSound(false); });
    Add(catalogue, "World", "Light_TurnOn_0_01", false, "lantern lighting", [] { return LightSound(true); });
    Add(catalogue, "World", "Light_TurnOff_0_01", false, "lantern going out",
        [] { return LightSound(false); });
    Add(catalogue, "World", "Break_Crack", false, "break box cracking", Crack);
    Add(catalogue, "World", "Floor_Crumble", false, "breakable floor crumbling", Crumble);
    Add(catalogue, "World", "Platform_Hum", true, "moving platform hum", PlatformHum);
    Add(catalogue, "World", "Collect", false, "collectable picked up: sparkling arpeggio", Collect);
    Add(catalogue, "World", "Time_Out", false, "time bar ran out: buzzer", TimeOut);
    Add(catalogue, "World", "Level_Complete", false, "exit reached: short jingle", LevelComplete);
    Add(catalogue, "Menu", "Menu_Hover", false, "menu button hovered", Hover);
    Add(catalogue, "Menu", "Menu_Press", false, "menu button pressed", Press);
    Add(catalogue, "Menu", "Medal_Earned", false, "podium or badge: medal earned", MedalEarned);
    Add(catalogue, "Menu", "Medal_Missed", false, "podium: medal not earned", MedalMissed);
    Add(catalogue, "Menu", "Podium_DrumRoll", true, "podium waiting to show its result", DrumRoll);
    Add(catalogue, "Menu", "Celebration", false, "all three medals: fanfare", Celebration);
    Add(catalogue, "Menu", "Pinata_Burst", false, "pinata bursting", Burst);
}

} // namespace assetgen
