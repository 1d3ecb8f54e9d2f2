/*
 * Stores one or two channels of float samples and offers the steps that mix, level, trim and loop
 * them. Sums may pass 1 while mixing; Normalise or SoftClip brings them down afterwards.
 */
#include "tools/assetgen/synth/SoundBuffer.h"

#include <algorithm>
#include <cmath>

namespace assetgen
{

// At least one frame is kept, so the wrap in Mix has no zero divisor.
SoundBuffer::SoundBuffer(std::size_t frames, int channels)
    : m_frames(std::max<std::size_t>(frames, 1)), m_channels(channels == 2 ? 2 : 1),
      m_samples(m_frames * static_cast<std::size_t>(m_channels), 0.0f)
{
}

SoundBuffer SoundBuffer::ForSeconds(float seconds, int channels)
{
    return SoundBuffer(static_cast<std::size_t>(std::lround(std::max(seconds, 0.0f) * kSampleRate)),
                       channels);
}

void SoundBuffer::Mix(const SoundBuffer& source, std::ptrdiff_t startFrame, float gain, float pan, bool wrap)
{
    // Equal-power panning: a centred sound gets about 0.707 of the gain on each side. `pan` must
    // stay within -1 to 1, or a root turns NaN.
    const float left = m_channels == 2 ? std::sqrt(0.5f * (1.0f - pan)) * gain : gain;
    const float right = std::sqrt(0.5f * (1.0f + pan)) * gain;
    const auto length = static_cast<std::ptrdiff_t>(m_frames);
    for (std::size_t i = 0; i < source.Frames(); ++i)
    {
        std::ptrdiff_t frame = startFrame + static_cast<std::ptrdiff_t>(i);
        if (wrap)
        {
            // The remainder of a negative number is negative, so the length is added: frame -3 in
            // a loop of 10 becomes 7.
            frame = ((frame % length) + length) % length;
        }
        else if (frame < 0 || frame >= length)
        {
            continue;
        }
        const float value = source.At(i, 0);
        const auto f = static_cast<std::size_t>(frame);
        if (m_channels == 2)
        {
            At(f, 0) += value * left;
            At(f, 1) += value * right;
        }
        else
        {
            At(f, 0) += value * left;
        }
    }
}

void SoundBuffer::Normalise(float peak)
{
    float loudest = 0.0f;
    for (float s : m_samples)
    {
        loudest = std::max(loudest, std::abs(s));
    }
    // Silence has no peak to scale from.
    if (loudest <= 0.0f)
    {
        return;
    }
    const float scale = peak / loudest;
    for (float& s : m_samples)
    {
        s *= scale;
    }
}

void SoundBuffer::Declick(float seconds)
{
    // Capped at half the buffer so the two ramps cannot overlap.
    const std::size_t ramp = std::min(m_frames / 2, static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t i = 0; i < ramp; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(ramp);
        for (int c = 0; c < m_channels; ++c)
        {
            At(i, c) *= t;
            At(m_frames - 1 - i, c) *= t;
        }
    }
}

void SoundBuffer::TrimSilence(float threshold)
{
    std::size_t keep = m_frames;
    // Stops at one frame, even for pure silence.
    while (keep > 1)
    {
        bool loud = false;
        for (int c = 0; c < m_channels; ++c)
        {
            loud = loud || std::abs(At(keep - 1, c)) > threshold;
        }
        if (loud)
        {
            break;
        }
        --keep;
    }
    m_frames = keep;
    m_samples.resize(m_frames * static_cast<std::size_t>(m_channels));
}

SoundBuffer SoundBuffer::MakeLoop(const SoundBuffer& longer, std::size_t loopFrames)
{
    SoundBuffer loop(std::min(loopFrames, longer.Frames()), longer.Channels());
    // Only the surplus after the loop can be blended: 100 frames cut to a loop of 80 give a fade
    // of 20.
    const std::size_t fade = std::min(longer.Frames() - loop.Frames(), loop.Frames());
    for (std::size_t i = 0; i < loop.Frames(); ++i)
    {
        for (int c = 0; c < loop.Channels(); ++c)
        {
            float value = longer.At(i, c);
            if (i < fade)
            {
                const float t = static_cast<float>(i) / static_cast<float>(fade);
                // Frame 0 is taken wholly from the frame just after the loop's end, so the repeat
                // carries straight on.
                value = value * t + longer.At(loop.Frames() + i, c) * (1.0f - t);
            }
            loop.At(i, c) = value;
        }
    }
    return loop;
}

void SoundBuffer::SoftClip()
{
    for (float& s : m_samples)
    {
        // Bends peaks smoothly below 1: 0.5 becomes about 0.46, and 1.1 about 0.80.
        s = std::tanh(s);
    }
}

} // namespace assetgen
