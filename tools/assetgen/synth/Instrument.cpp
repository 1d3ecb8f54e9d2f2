/*
 * Builds notes sample by sample from oscillators, filtered noise and decay curves, each in a fresh
 * buffer; Render picks the recipe by kind. Time is worked out from the frame index, but
 * oscillators and filters carry their state from one sample to the next, so they must be advanced
 * once per frame, in order. Pluck, bass and pad follow the held time through an Envelope, while
 * the other kinds have a length of their own and ignore it.
 */
#include "tools/assetgen/synth/Instrument.h"

#include "tools/assetgen/raster/Noise.h"
#include "tools/assetgen/synth/Envelope.h"
#include "tools/assetgen/synth/Filter.h"
#include "tools/assetgen/synth/Oscillator.h"

#include <cmath>

namespace assetgen
{

namespace
{

constexpr float kRate = static_cast<float>(SoundBuffer::kSampleRate);

// Falls to about 37% after `seconds` and 5% after three times that. It only approaches zero, so
// the buffer length decides where a sound is cut.
float Decay(float t, float seconds)
{
    return std::exp(-t / seconds);
}

// The upper partials sit at fractional multiples of the pitch and die sooner, so a bright strike
// leaves a nearly pure tone. When the buffer ends at 0.9 seconds, the fundamental is down to about
// 6%.
SoundBuffer Marimba(float f, float velocity)
{
    SoundBuffer out = SoundBuffer::ForSeconds(0.9f);
    Oscillator fundamental(Waveform::Sine);
    Oscillator overtone(Waveform::Sine);
    Oscillator knock(Waveform::Sine);
    for (std::size_t i = 0; i < out.Frames(); ++i)
    {
        const float t = static_cast<float>(i) / kRate;
        const float attack = std::min(1.0f, t / 0.002f);
        out.At(i) =
            velocity * attack *
            (fundamental.Next(f) * Decay(t, 0.32f) + 0.35f * overtone.Next(f * 3.93f) * Decay(t, 0.07f) +
             0.12f * knock.Next(f * 9.2f) * Decay(t, 0.015f));
    }
    return out;
}

SoundBuffer Pluck(float f, float held, float velocity)
{
    const Envelope envelope{0.006f, 0.18f, 0.55f, 0.12f};
    // Length includes the release, so the envelope comes down to zero as the buffer ends.
    SoundBuffer out = SoundBuffer::ForSeconds(envelope.Length(held));
    Oscillator tone(Waveform::Square, 0.0f, 0.3f);
    Oscillator wobble(Waveform::Sine);
    Filter filter(FilterKind::LowPass, 3000.0f, 0.9f);
    for (std::size_t i = 0; i < out.Frames(); ++i)
    {
        const float t = static_cast<float>(i) / kRate;
        // The vibrato waits 0.15 seconds, then grows to its full depth of 0.6% by 0.4 seconds, so
        // short notes keep a steady pitch.
        const float vibrato =
            1.0f + 0.006f * wobble.Next(5.5f) * std::min(1.0f, std::max(0.0f, t - 0.15f) * 4.0f);
        // The cut-off slides from 4100 Hz towards 900 Hz, so the note starts bright and darkens.
        // This replaces the constructor's cut-off before the first sample is filtered.
        filter.SetCutoff(900.0f + 3200.0f * Decay(t, 0.12f));
        out.At(i) = velocity * 0.6f * envelope.At(t, held) * filter.Process(tone.Next(f * vibrato));
    }
    return out;
}

SoundBuffer Bass(float f, float held, float velocity)
{
    const Envelope envelope{0.004f, 0.2f, 0.6f, 0.08f};
    SoundBuffer out = SoundBuffer::ForSeconds(envelope.Length(held));
    Oscillator body(Waveform::Triangle);
    Oscillator sub(Waveform::Sine);
    Filter filter(FilterKind::LowPass, 900.0f);
    for (std::size_t i = 0; i < out.Frames(); ++i)
    {
        const float t = static_cast<float>(i) / kRate;
        // Both oscillators run at the note's own pitch: the sine strengthens the fundamental and
        // is not an octave lower.
        out.At(i) =
            velocity * envelope.At(t, held) * filter.Process(0.7f * body.Next(f) + 0.6f * sub.Next(f));
    }
    return out;
}

SoundBuffer Pad(float f, float held, float velocity)
{
    const Envelope envelope{0.12f, 0.3f, 0.8f, 0.45f};
    SoundBuffer out = SoundBuffer::ForSeconds(envelope.Length(held));
    Oscillator a(Waveform::Saw, 0.0f);
    Oscillator b(Waveform::Saw, 0.37f);
    Oscillator c(Waveform::Triangle, 0.11f);
    Filter filter(FilterKind::LowPass, 1100.0f, 0.6f);
    for (std::size_t i = 0; i < out.Frames(); ++i)
    {
        const float t = static_cast<float>(i) / kRate;
        // The two saws are detuned to beat slowly: at 440 Hz they run at 441.76 and 438.24 Hz,
        // about 3.5 beats a second. The triangle adds the octave below.
        const float mix = 0.35f * a.Next(f * 1.004f) + 0.35f * b.Next(f * 0.996f) + 0.4f * c.Next(f * 0.5f);
        out.At(i) = velocity * 0.5f * envelope.At(t, held) * filter.Process(mix);
    }
    return out;
}

SoundBuffer Bell(float f, float velocity)
{
    SoundBuffer out = SoundBuffer::ForSeconds(1.4f);
    Oscillator p1(Waveform::Sine);
    Oscillator p2(Waveform::Sine);
    Oscillator p3(Waveform::Sine);
    for (std::size_t i = 0; i < out.Frames(); ++i)
    {
        const float t = static_cast<float>(i) / kRate;
        const float attack = std::min(1.0f, t / 0.001f);
        // Partials off the whole-number series give the metallic ring, and the higher ones fade
        // first.
        out.At(i) = velocity * attack *
                    (0.6f * p1.Next(f) * Decay(t, 0.5f) + 0.3f * p2.Next(f * 2.76f) * Decay(t, 0.25f) +
                     0.15f * p3.Next(f * 5.4f) * Decay(t, 0.1f));
    }
    return out;
}

SoundBuffer Kick(float velocity)
{
    SoundBuffer out = SoundBuffer::ForSeconds(0.35f);
    Oscillator tone(Waveform::Sine);
    for (std::size_t i = 0; i < out.Frames(); ++i)
    {
        const float t = static_cast<float>(i) / kRate;
        // The pitch drops from 158 Hz towards 48 Hz and is near 88 Hz after 35 ms, which makes the
        // thump.
        const float pitch = 48.0f + 110.0f * Decay(t, 0.035f);
        out.At(i) = velocity * std::min(1.0f, t / 0.001f) * tone.Next(pitch) * Decay(t, 0.12f);
    }
    return out;
}

SoundBuffer Snare(float velocity, std::uint32_t seed)
{
    SoundBuffer out = SoundBuffer::ForSeconds(0.25f);
    Random random(seed);
    Filter band(FilterKind::BandPass, 2400.0f, 0.8f);
    Oscillator body(Waveform::Triangle);
    for (std::size_t i = 0; i < out.Frames(); ++i)
    {
        const float t = static_cast<float>(i) / kRate;
        // The noise fades more slowly than the tonal body, so the rattle outlasts the hit.
        const float noise = band.Process(random.Range(-1.0f, 1.0f)) * 1.6f * Decay(t, 0.06f);
        out.At(i) =
            velocity * std::min(1.0f, t / 0.001f) * (noise + 0.45f * body.Next(190.0f) * Decay(t, 0.035f));
    }
    return out;
}

SoundBuffer Noisy(float velocity, std::uint32_t seed, float cutoff, float attack, float decay,
                  FilterKind kind)
{
    // Six decay times bring the level down to about 0.25% before the cut; the hi-hat lasts 0.073
    // seconds this way.
    SoundBuffer out = SoundBuffer::ForSeconds(attack + decay * 6.0f);
    Random random(seed);
    Filter filter(kind, cutoff, 0.9f);
    for (std::size_t i = 0; i < out.Frames(); ++i)
    {
        const float t = static_cast<float>(i) / kRate;
        // With a zero attack the first branch is not taken, so nothing is divided by zero.
        const float level = t < attack ? t / attack : Decay(t - attack, decay);
        out.At(i) = velocity * level * filter.Process(random.Range(-1.0f, 1.0f));
    }
    return out;
}

} // namespace

SoundBuffer Instrument::Render(InstrumentKind kind, float frequency, float heldSeconds, float velocity,
                               std::uint32_t seed)
{
    switch (kind)
    {
    case InstrumentKind::Marimba:
        return Marimba(frequency, velocity);
    case InstrumentKind::Pluck:
        return Pluck(frequency, heldSeconds, velocity);
    case InstrumentKind::Bass:
        return Bass(frequency, heldSeconds, velocity);
    case InstrumentKind::Pad:
        return Pad(frequency, heldSeconds, velocity);
    case InstrumentKind::Bell:
        return Bell(frequency, velocity);
    case InstrumentKind::Kick:
        return Kick(velocity);
    case InstrumentKind::Snare:
        return Snare(velocity, seed);
    case InstrumentKind::HiHat:
        return Noisy(velocity * 0.5f, seed, 7500.0f, 0.001f, 0.012f, FilterKind::HighPass);
    case InstrumentKind::Shaker:
        // A longer attack than the hi-hat's makes this swell in instead of ticking.
        return Noisy(velocity * 0.45f, seed, 6000.0f, 0.012f, 0.018f, FilterKind::BandPass);
    }
    // A value outside the enum gives one silent frame.
    return SoundBuffer(1);
}

float Instrument::NoteFrequency(int midiNote)
{
    // Twelve semitones double the frequency: note 81 gives 880 Hz and note 57 gives 220 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

} // namespace assetgen
