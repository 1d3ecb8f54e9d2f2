#include "tools/assetgen/art/IconArt.h"

#include "tools/assetgen/art/Cartoon.h"
#include "tools/assetgen/art/GloopArt.h"
#include "tools/assetgen/art/Palette.h"

#include <algorithm>

namespace assetgen
{

namespace
{

// Below 32 pixels the full Gloop turns to mush: this one keeps only what reads at that size, a
// round green body, a leaf and two big dark eyes.
void DrawTinyGloop(Canvas& canvas, float outline)
{
    const Shape leaf = Rotate(Ellipse({58, 24}, {10, 6}), {58, 24}, -0.5f);
    Cartoon::Flat(canvas, leaf, Hex(0x6ED05A), outline * 0.8f);
    const Shape body = Ellipse({50, 58}, {33, 29});
    canvas.Fill(Grow(body, outline), Ink());
    canvas.Fill(body, LinearGradient({0, 30}, {0, 86}, {{0.0f, Hex(0xA6EC6E)}, {1.0f, Hex(0x5FB53A)}}));
    for (const float x : {38.0f, 62.0f})
    {
        canvas.Fill(Ellipse({x, 54}, {8, 10}), Ink());
        canvas.Fill(Circle({x - 2.5f, 50}, 3.5f), Hex(0xFFFFFF));
    }
}

} // namespace

Image GameIcon(int size)
{
    Image image(size, size);
    Canvas canvas(image);
    // Designed on a 100 x 100 square; the ink stays at least a pixel wide on the smallest icons.
    const float scale = static_cast<float>(size) / 100.0f;
    canvas.Scale(scale);
    const float outline = std::max(3.0f, 1.2f / scale);
    const WorldPalette& meadow = Meadow();

    const Shape tile = RoundRect({5, 5}, {95, 95}, 22);
    canvas.Fill(Grow(tile, outline), Ink());
    canvas.Fill(tile, LinearGradient({0, 5}, {0, 95}, {{0.0f, meadow.skyTop}, {1.0f, meadow.skyBottom}}));
    const Shape hill = Intersect(Circle({50, 150}, 78), tile);
    canvas.Fill(hill, LinearGradient({0, 72}, {0, 95}, {{0.0f, meadow.grass}, {1.0f, meadow.grassDark}}));
    canvas.Fill(Outline(Intersect(Circle({50, 150}, 78), Grow(tile, -1.0f)), 2.0f), meadow.grassDark);
    canvas.Glow({24, 26}, 16, Hex(0xFFF6C0, 0.7f));

    if (size < 32)
    {
        DrawTinyGloop(canvas, outline);
        return image;
    }
    // The Gloop stands on the hill, big enough to fill the tile.
    Cartoon::GroundShadow(canvas, {52, 83}, {26, 5});
    canvas.Push();
    canvas.Translate({50 - 50 * 0.9f, 50 - 54 * 0.9f});
    canvas.Scale(0.9f);
    GloopPose pose;
    pose.look = {0.2f, 0.1f};
    pose.mouth = 1;
    DrawGloop(canvas, GloopKind::Baby, pose);
    canvas.Pop();
    return image;
}

} // namespace assetgen
