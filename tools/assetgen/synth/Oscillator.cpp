/*
 * Reads each sample from a phase kept between 0 and 1, then advances it by the share of a cycle
 * that one sample covers.
 */
#include "tools/assetgen/synth/Oscillator.h"

#include "tools/assetgen/synth/SoundBuffer.h"

#include <cmath>

namespace assetgen
{

namespace
{

constexpr float kTwoPi = 6.28318530718f;

// Smooths a unit step at phase 0 over one sample step `dt`.
float PolyBlep(float t, float dt)
{
    // The correction rises from 0 to 1 in the step before the wrap, then from -1 back to 0 in the
    // step after it.
    if (t < dt)
    {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt)
    {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

} // namespace

Oscillator::Oscillator(Waveform waveform, float startPhase, float duty)
    : m_waveform(waveform), m_phase(startPhase - std::floor(startPhase)), m_duty(duty)
{
}

float Oscillator::Next(float frequency)
{
    const float dt = std::abs(frequency) / static_cast<float>(SoundBuffer::kSampleRate);
    float value = 0.0f;
    switch (m_waveform)
    {
    case Waveform::Sine:
        value = std::sin(m_phase * kTwoPi);
        break;
    case Waveform::Triangle:
        value = 1.0f - 4.0f * std::abs(m_phase - 0.5f);
        break;
    case Waveform::Square:
    {
        value = m_phase < m_duty ? 1.0f : -1.0f;
        value += PolyBlep(m_phase, dt);
        // Shifts the falling edge to phase 0 so the same correction fits, subtracted: phase 0.1
        // with duty 0.3 becomes 0.8.
        float shifted = m_phase - m_duty;
        shifted -= std::floor(shifted);
        value -= PolyBlep(shifted, dt);
        break;
    }
    case Waveform::Saw:
        // Subtracted because the saw drops at the wrap.
        value = 2.0f * m_phase - 1.0f - PolyBlep(m_phase, dt);
        break;
    }
    m_phase += dt;
    m_phase -= std::floor(m_phase);
    return value;
}

} // namespace assetgen
