/*
 * Runs a second-order recursive filter sample by sample: SetCutoff turns kind, frequency and
 * resonance into five coefficients, and Process applies them to the last two inputs and outputs.
 */
#include "tools/assetgen/synth/Filter.h"

#include "tools/assetgen/synth/SoundBuffer.h"

#include <algorithm>
#include <cmath>

namespace assetgen
{

Filter::Filter(FilterKind kind, float cutoff, float resonance) : m_kind(kind), m_resonance(resonance)
{
    SetCutoff(cutoff);
}

void Filter::SetCutoff(float cutoff)
{
    const float rate = static_cast<float>(SoundBuffer::kSampleRate);
    // Stays below half the sample rate, where the sine reaches zero and the filter loses its
    // damping.
    const float f = std::clamp(cutoff, 10.0f, rate * 0.45f);
    const float w = 6.28318530718f * f / rate;
    const float alpha = std::sin(w) / (2.0f * std::max(m_resonance, 0.1f));
    const float cosw = std::cos(w);
    const float a0 = 1.0f + alpha;
    switch (m_kind)
    {
    case FilterKind::LowPass:
        m_b0 = (1.0f - cosw) * 0.5f / a0;
        m_b1 = (1.0f - cosw) / a0;
        m_b2 = m_b0;
        break;
    case FilterKind::HighPass:
        m_b0 = (1.0f + cosw) * 0.5f / a0;
        m_b1 = -(1.0f + cosw) / a0;
        m_b2 = m_b0;
        break;
    case FilterKind::BandPass:
        m_b0 = alpha / a0;
        m_b1 = 0.0f;
        m_b2 = -alpha / a0;
        break;
    }
    // Dividing by a0 gives the current output a weight of one; the history is untouched, so sweeps
    // carry on smoothly.
    m_a1 = -2.0f * cosw / a0;
    m_a2 = (1.0f - alpha) / a0;
}

float Filter::Process(float input)
{
    const float output = m_b0 * input + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    m_x2 = m_x1;
    m_x1 = input;
    m_y2 = m_y1;
    m_y1 = output;
    return output;
}

} // namespace assetgen
