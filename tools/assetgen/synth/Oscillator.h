// A tone generator with its own running phase, so its frequency can glide without clicks.
// Square and saw are band-limited (PolyBLEP), so high notes do not whistle with aliasing.
#pragma once

namespace assetgen
{

enum class Waveform
{
    Sine,
    Triangle,
    Square,
    Saw,
};

class Oscillator
{
public:
    explicit Oscillator(Waveform waveform, float startPhase = 0.0f, float duty = 0.5f);

    // The next sample (-1..1) at `frequency` Hz, advancing the phase by one 44100 Hz step.
    float Next(float frequency);

private:
    Waveform m_waveform;
    float m_phase;
    float m_duty;
};

} // namespace assetgen
