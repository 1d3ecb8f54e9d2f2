/*
 * Generates the game's music and sound effects and checks the samples where playback starts, ends
 * or wraps round. Music themes are called directly so that their length can be compared with tempo
 * and beats, while the effects come from the asset catalogue. Looping sounds share one seam check;
 * the others must begin and end near zero.
 */
#include "tools/assetgen/AssetCatalogue.h"
#include "tools/assetgen/sound/GameMusic.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using assetgen::AssetCatalogue;
using assetgen::SoundBuffer;

namespace
{

// The jump from the last frame back to the first, against the largest jump between neighbouring
// frames close to the seam: a click is a seam step far larger than the sound's own steps there.
void ExpectJoinsWithoutAClick(const SoundBuffer& loop)
{
    const std::size_t n = loop.Frames();
    // Keeps the two stretches of 1024 frames measured below from overlapping. A failure here
    // leaves only this helper, and the calling test goes on.
    ASSERT_GT(n, 2048u);
    for (int c = 0; c < loop.Channels(); ++c)
    {
        float nearby = 0.0f;
        for (std::size_t i = 1; i < 1024; ++i)
        {
            nearby = std::max(nearby, std::abs(loop.At(i, c) - loop.At(i - 1, c)));
            nearby = std::max(nearby, std::abs(loop.At(n - i, c) - loop.At(n - i - 1, c)));
        }
        const float seam = std::abs(loop.At(0, c) - loop.At(n - 1, c));
        // With a largest nearby step of 0.02 the seam may be up to 0.0301. The small constant
        // leaves a little room when the ends are almost flat.
        EXPECT_LE(seam, nearby * 1.5f + 1e-4f) << "channel " << c;
    }
}

} // namespace

TEST(SoundLoop, MusicLoopsAreWholeBarsAndJoinWithoutAClick)
{
    const struct
    {
        const char* name;
        SoundBuffer (*make)();
        float tempo;
        int beats;
    } themes[] = {{"menu", assetgen::MenuTheme, 100.0f, 32},
                  {"level", assetgen::LevelTheme, 132.0f, 64},
                  {"rooftops", assetgen::RooftopTheme, 112.0f, 32},
                  {"factory", assetgen::FactoryTheme, 120.0f, 32}};
    for (const auto& theme : themes)
    {
        SCOPED_TRACE(theme.name);
        const SoundBuffer loop = theme.make();
        EXPECT_EQ(loop.Channels(), 2);
        // The menu theme lasts 60 / 100 * 32 = 19.2 seconds, which is 846720 frames. The level
        // theme does not divide evenly, 1282909.09, so the length is rounded to the nearest frame.
        EXPECT_EQ(loop.Frames(), static_cast<std::size_t>(std::lround(
                                     60.0f / theme.tempo * static_cast<float>(theme.beats) * 44100.0f)));
        ExpectJoinsWithoutAClick(loop);
    }
}

TEST(SoundLoop, EveryLoopingEffectJoinsWithoutAClick)
{
    const AssetCatalogue catalogue = AssetCatalogue::Build();
    int loops = 0;
    for (const auto& sound : catalogue.Sounds())
    {
        // Music is left to the test above, which also knows its expected length.
        if (!sound.loops || sound.gamePath.find("\\Music\\") != std::string::npos)
        {
            continue;
        }
        SCOPED_TRACE(sound.gamePath);
        ExpectJoinsWithoutAClick(sound.make());
        ++loops;
    }
    // Without this the test would pass on a catalogue with no looping effects.
    EXPECT_GT(loops, 0);
}

TEST(SoundLoop, OneShotEffectsStartAndEndInSilence)
{
    const AssetCatalogue catalogue = AssetCatalogue::Build();
    for (const auto& sound : catalogue.Sounds())
    {
        if (sound.loops)
        {
            continue;
        }
        SCOPED_TRACE(sound.gamePath);
        const SoundBuffer buffer = sound.make();
        EXPECT_NEAR(buffer.At(0), 0.0f, 1e-3f);
        EXPECT_NEAR(buffer.At(buffer.Frames() - 1), 0.0f, 1e-3f);
        // Total silence would meet the two end checks, so the loudest sample has to show that
        // there is a sound at all.
        float peak = 0.0f;
        for (float s : buffer.Samples())
        {
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(peak, 0.1f) << "audible";
        EXPECT_LE(peak, 1.0f);
    }
}
