// Sound being made: float samples from -1 to 1 at 44100 Hz, one or two interleaved channels.
#pragma once

#include <cstddef>
#include <vector>

namespace assetgen
{

class SoundBuffer
{
public:
    static constexpr int kSampleRate = 44100;

    // `frames` frames of silence in `channels` (1 or 2) channels.
    SoundBuffer(std::size_t frames, int channels = 1);
    static SoundBuffer ForSeconds(float seconds, int channels = 1);

    std::size_t Frames() const { return m_frames; }
    int Channels() const { return m_channels; }
    float Seconds() const { return static_cast<float>(m_frames) / static_cast<float>(kSampleRate); }
    float& At(std::size_t frame, int channel = 0) { return m_samples[frame * m_channels + channel]; }
    float At(std::size_t frame, int channel = 0) const { return m_samples[frame * m_channels + channel]; }
    const std::vector<float>& Samples() const { return m_samples; }

    // Adds a mono `source` starting at `startFrame`, with `gain` and `pan` (-1 left .. 1 right; a
    // mono buffer ignores pan). With `wrap`, what runs past the end continues from the start, which
    // is how a music loop keeps the tails of its last notes ringing into its first bar.
    void Mix(const SoundBuffer& source, std::ptrdiff_t startFrame, float gain = 1.0f, float pan = 0.0f,
             bool wrap = false);
    // Scales so that the loudest sample has magnitude `peak` (silence stays silence).
    void Normalise(float peak);
    // Short linear ramps at both ends, so a one-shot sound starts and stops without a click.
    void Declick(float seconds = 0.004f);
    // Soft saturation, which keeps a loud mix from clipping harshly.
    void SoftClip();
    // Cuts the quiet tail after the last sample louder than `threshold`.
    void TrimSilence(float threshold = 0.0005f);
    // A seamless loop of `loopFrames` frames from a longer rendering: the part past the loop's end
    // is cross-faded into its start, so the last frame runs straight on into the first.
    static SoundBuffer MakeLoop(const SoundBuffer& longer, std::size_t loopFrames);

private:
    std::size_t m_frames;
    int m_channels;
    std::vector<float> m_samples;
};

} // namespace assetgen
