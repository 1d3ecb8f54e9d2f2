/*
 * Paints short effect animations one frame at a time, each frame computed from its own progress
 * value and not from the frame before. Progress turns the frame number into a time, the cloud
 * functions derive positions, sizes and opacity from it, and Puffs supplies the shared body of
 * each cloud. Motion is continuous across frames because Puffs restarts its random sequence from
 * the same seed each time. AddEffectArt registers the sheets, plus one still image for the
 * confetti.
 */
#include "tools/assetgen/art/EffectArt.h"

#include "tools/assetgen/art/Cartoon.h"
#include "tools/assetgen/art/Palette.h"
#include "tools/assetgen/raster/Noise.h"

#include <cmath>
#include <string>

namespace assetgen
{

namespace
{

const std::string kEffects = "..\\Assets\\Resources\\Art\\Effects\\";

// Samples the middle of each frame's time slot: six frames give 1/12, 3/12 and so on to 11/12. The
// ends 0 and 1 are not reached, so the first frame already shows some growth and the last is not
// fully faded.
float Progress(int frame, int frames)
{
    return (static_cast<float>(frame) + 0.5f) / static_cast<float>(frames);
}

// A cluster of soft puffs: each puff grows and drifts outward along its own direction as t goes from
// 0 to 1, and the whole cloud fades out in the last part.
void Puffs(Canvas& canvas, Vec2 origin, float t, unsigned seed, int count, float spreadFrom, float spreadTo,
           float reach, float size, Colour light, Colour dark)
{
    Random random(seed);
    // Full opacity until 0.55, then a straight fall to zero at 1; t = 0.775 gives 0.5.
    const float fade = t < 0.55f ? 1.0f : std::max(0.0f, 1.0f - (t - 0.55f) / 0.45f);
    // Fast at first and slowing down: at t = 0.5 the puffs have covered 75 percent of their way.
    const float ease = 1.0f - (1.0f - t) * (1.0f - t);
    for (int i = 0; i < count; ++i)
    {
        // The arc is split into one slot per puff, with the puff somewhere in the middle 60
        // percent of its slot, so neighbours stay at least 0.4 of a slot apart. The number of
        // random draws must not depend on t, or puffs would jump between frames.
        const float angle = spreadFrom + (spreadTo - spreadFrom) *
                                             (static_cast<float>(i) + random.Range(0.2f, 0.8f)) /
                                             static_cast<float>(count);
        const float distance = reach * ease * random.Range(0.6f, 1.0f);
        const Vec2 c = origin + Polar(angle, distance);
        const float r = size * random.Range(0.7f, 1.2f) * (0.5f + 0.7f * ease) * (1.0f - 0.35f * t);
        const Shape puff = Circle(c, r);
        canvas.Fill(Grow(puff, 2.0f), WithAlpha(dark, 0.55f * fade));
        canvas.Fill(puff, RadialGradient(c - Vec2{r * 0.3f, r * 0.4f}, r * 1.4f,
                                         {{0.0f, WithAlpha(light, fade)},
                                          {1.0f, WithAlpha(Mix(light, dark, 0.4f), fade)}}));
    }
}

void DustCloud(Canvas& canvas, int frame, int frames)
{
    const float t = Progress(frame, frames);
    // The origin is near the bottom of the 200 x 100 cell, and the negative angles fan upwards
    // from almost left to almost right.
    Puffs(canvas, {100, 92}, t, 71, 7, -kPi * 0.97f, -kPi * 0.03f, 72, 17, Hex(0xFFF8EE), Hex(0xB9A791));
}

void DustCloudSide(Canvas& canvas, int frame, int frames)
{
    const float t = Progress(frame, frames);
    Puffs(canvas, {100, 180}, t, 73, 6, -kPi * 0.85f, -kPi * 0.15f, 90, 20, Hex(0xFFF8EE), Hex(0xB9A791));
    for (int i = 0; i < 3; ++i)
    {
        const float x = 70.0f + static_cast<float>(i) * 30.0f;
        const float fade = std::max(0.0f, 1.0f - t * 1.4f);
        // The upper end rises faster than the lower one, so each streak stretches from 25 to 55
        // units; it has faded out by t = 0.71.
        canvas.Fill(Capsule({x, 150.0f - t * 90.0f}, {x, 175.0f - t * 60.0f}, 2.5f),
                    Hex(0xFFFFFF, 0.8f * fade));
    }
}

void SparkleRing(Canvas& canvas, int frame, int frames)
{
    const float t = Progress(frame, frames);
    const Vec2 c{96, 96};
    const float fade = std::max(0.0f, 1.0f - t * t);
    // The ring widens from radius 20 towards 80 while its line thins from 7 towards 1, which keeps
    // it inside the 96-unit half cell.
    canvas.Fill(Outline(Circle(c, 20.0f + t * 60.0f), 6.0f * (1.0f - t) + 1.0f), Hex(0xFFF3A0, 0.8f * fade),
                3.0f);
    Puffs(canvas, c, t, 75, 8, 0.0f, 2.0f * kPi, 60, 11, Hex(0xFFFBE6), Hex(0xE8C46A));
    for (int i = 0; i < 6; ++i)
    {
        const Vec2 p = c + Polar(static_cast<float>(i) * kPi / 3.0f + 0.3f, 30.0f + t * 50.0f);
        canvas.Fill(Cartoon::Twinkle(p, 9.0f * fade + 1.0f), Hex(0xFFFFFF, fade));
    }
}

void DeathCloud(Canvas& canvas, int frame, int frames)
{
    const float t = Progress(frame, frames);
    const Vec2 c{128, 140};
    Puffs(canvas, c, t, 77, 9, 0.0f, 2.0f * kPi, 80, 26, Hex(0xB99AD6), Hex(0x4B2D73));
    // Running at 0.8 of the time makes this second, paler cloud lag behind the first.
    Puffs(canvas, c + Vec2{0, -10}, t * 0.8f, 79, 5, -kPi * 0.9f, -kPi * 0.1f, 60, 20, Hex(0xD9C6EC),
          Hex(0x6A4A94));
    const float fade = std::max(0.0f, 1.0f - t);
    for (int i = 0; i < 5; ++i)
    {
        // Five stars start 0.55 radians apart around straight up, then swing sideways together as
        // they fly out.
        const Vec2 p =
            c + Polar(-kPi * 0.5f + (static_cast<float>(i) - 2.0f) * 0.55f + t * 0.8f, 40.0f + t * 70.0f);
        canvas.Fill(Grow(Star(p, 10.0f, 4.5f, 5, t * 3.0f), 2.0f), WithAlpha(Ink(), fade));
        canvas.Fill(Star(p, 10.0f, 4.5f, 5, t * 3.0f), Hex(0xFFE35C, fade));
    }
}

Image Confetti()
{
    Image image(64, 64);
    Canvas canvas(image);
    const Colour colours[5] = {Hex(0xFF5A6E), Hex(0xFFD23F), Hex(0x4FC3F7), Hex(0x7BE07A), Hex(0xC77DFF)};
    Random random(81);
    for (int i = 0; i < 5; ++i)
    {
        // The margin of 14 exceeds a piece's half diagonal plus its outline, about 8.8, so no
        // turned piece is cut by the 64-pixel cell.
        const Vec2 c{random.Range(14.0f, 50.0f), random.Range(14.0f, 50.0f)};
        const float a = random.Range(0.0f, kPi);
        const Shape piece = Rotate(RoundRect(c - Vec2{7, 3}, c + Vec2{7, 3}, 1.5f), c, a);
        canvas.Fill(Grow(piece, 1.2f), WithAlpha(Ink(), 0.6f));
        canvas.Fill(piece, colours[i]);
    }
    return image;
}

} // namespace

void AddEffectArt(AssetCatalogue& catalogue)
{
    catalogue.AddSheet(kEffects + "FX_DustCloud.DDS", 200, 100, 6, 1.0f, 0.5f,
                       "\"DustCloudFX\": dust puffing up from a surface at the cell's bottom (once, 0.05 s)",
                       [](Canvas& canvas, int frame, int frames) { DustCloud(canvas, frame, frames); });
    catalogue.AddSheet(
        kEffects + "FX_DustCloudVert.DDS", 200, 200, 6, 0.75f, 0.75f,
        "\"DustCloudFXVert\": a harder side-impact burst with streaks, surface at the cell's bottom (once)",
        [](Canvas& canvas, int frame, int frames) { DustCloudSide(canvas, frame, frames); });
    catalogue.AddSheet(
        kEffects + "FX_DustCloudV.DDS", 192, 192, 6, 0.75f, 0.75f,
        "\"DustCloudVFX\": glowing ring and sparkles around the light Gloop's bounce, centred (once)",
        [](Canvas& canvas, int frame, int frames) { SparkleRing(canvas, frame, frames); });
    catalogue.AddSheet(kEffects + "FX_DeathCloud.DDS", 192, 192, 8, 1.0f, 1.0f,
                       "\"DeathCloudFX\": purple poof with spinning stars, centred (once, 0.06 s)",
                       [](Canvas& canvas, int frame, int frames)
                       {
                           // DeathCloud is laid out for a 256-unit square; 0.75 fits it to the
                           // 192-pixel cell.
                           canvas.Scale(0.75f);
                           DeathCloud(canvas, frame, frames);
                       });
    TextureAsset confetti;
    confetti.gamePath = kEffects + "FX_Confetti.DDS";
    confetti.cellWidth = 64;
    confetti.cellHeight = 64;
    confetti.scaleX = 0.3f;
    confetti.scaleY = 0.3f;
    confetti.description = "confetti particle (a few coloured paper bits) for the celebration's emitter";
    confetti.draw = Confetti;
    catalogue.AddTexture(std::move(confetti));
}

} // namespace assetgen
