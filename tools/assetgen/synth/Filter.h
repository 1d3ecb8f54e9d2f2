// A two-pole (biquad) filter for shaping noise and tones; its cut-off may change every sample for
// sweeps such as a door's rumble or a whoosh.
#pragma once

namespace assetgen
{

enum class FilterKind
{
    LowPass,
    HighPass,
    BandPass,
};

class Filter
{
public:
    // `cutoff` in Hz, `resonance` the quality factor (0.707 is flat, higher rings).
    Filter(FilterKind kind, float cutoff, float resonance = 0.707f);

    void SetCutoff(float cutoff);
    float Process(float input);

private:
    FilterKind m_kind;
    float m_resonance;
    float m_b0 = 0.0f, m_b1 = 0.0f, m_b2 = 0.0f, m_a1 = 0.0f, m_a2 = 0.0f;
    float m_x1 = 0.0f, m_x2 = 0.0f, m_y1 = 0.0f, m_y2 = 0.0f;
};

} // namespace assetgen
