/*
 * Paints riveted plates, a striped rim, a wall panel, a hall backdrop, turning cogs and a press by
 * filling shapes one over another, so the order of the fills decides what hides what. The helpers
 * in the unnamed namespace keep no state, and y grows downwards throughout. Most painters draw on
 * a canvas the caller has set up, while StampingPress makes its own image and one canvas per
 * frame. Where chance is used, a Random is started inside the call from a given or fixed seed, and
 * its draws are shared out in code order.
 */
#include "tools/assetgen/art/FactoryArt.h"

#include "tools/assetgen/art/Cartoon.h"
#include "tools/assetgen/raster/Noise.h"

#include <cmath>

namespace assetgen
{

namespace
{

// Three discs from back to front: an ink ring one unit wider, the shaded metal, and a highlight
// moved up and left. At r = 3 the highlight is 1.05 units in radius and sits 1.05 units off centre
// each way.
void Rivet(Canvas& canvas, const WorldPalette& w, Vec2 c, float r)
{
    canvas.Fill(Circle(c, r + 1.0f), Ink());
    canvas.Fill(Circle(c, r), Cartoon::Shaded(Circle(c, r), Shade(w.metal, 0.1f), r * 0.6f));
    canvas.Fill(Circle(c + Vec2{-r * 0.35f, -r * 0.35f}, r * 0.35f), Hex(0xFFFFFF, 0.55f));
}

// Diagonal stripes of two colours clipped to `area`, `pitch` design units apart.
void Stripes(Canvas& canvas, const Shape& area, float left, float right, float top, float bottom, float pitch,
             Colour a, Colour b)
{
    // Colour `a` covers the whole area first; the bands then add only `b`, and the gaps between
    // them show `a`.
    canvas.Fill(area, a);
    const float height = bottom - top;
    // Each band leans right by the full height on its way up, so the loop must start that far left
    // of the area or the top left corner would miss its stripes. With left 0, height 36 and pitch
    // 14 it starts at -50 and steps by 28, which leaves gaps as wide as the bands.
    for (float x = left - height - pitch; x < right + pitch; x += pitch * 2.0f)
    {
        const Shape band =
            Polygon({{x, bottom}, {x + pitch, bottom}, {x + pitch + height, top}, {x + height, top}});
        canvas.Fill(Intersect(area, band), b);
    }
}

// A cog silhouette turning at `angle`, with a hub; `ink` draws it as a figure rather than scenery.
void GearShape(Canvas& canvas, Vec2 c, float radius, int teeth, float angle, Colour colour, bool ink)
{
    // The teeth are cut down to 0.8 of the radius, and the hub is a real hole, so whatever was
    // painted before shows through it.
    const Shape gear = Subtract(Cog(c, radius, radius * 0.8f, teeth, angle), Circle(c, radius * 0.22f));
    if (ink)
    {
        canvas.Fill(Grow(gear, 2.5f), Ink());
        canvas.Fill(gear, Cartoon::Shaded(gear, colour, radius * 0.15f));
        canvas.Fill(Outline(Circle(c, radius * 0.55f), 2.0f), Shade(colour, -0.25f));
    }
    else
    {
        canvas.Fill(gear, colour);
        canvas.Fill(Outline(Circle(c, radius * 0.55f), radius * 0.05f), Shade(colour, -0.12f));
    }
    // Four spots, 90 degrees apart and set 45 degrees off `angle`, so they turn together with the
    // teeth.
    for (int i = 0; i < 4; ++i)
    {
        const Vec2 p = c + Polar(angle + static_cast<float>(i) * kPi * 0.5f + kPi * 0.25f, radius * 0.38f);
        canvas.Fill(Circle(p, radius * 0.07f), Shade(colour, ink ? -0.3f : -0.15f));
    }
}

void Pipe(Canvas& canvas, std::vector<Vec2> path, float radius, Colour colour)
{
    // The darker stroke is 2 units larger and goes down first, leaving an edge on both sides of
    // the pipe.
    canvas.Fill(Stroke(path, radius + 2.0f), Shade(colour, -0.35f));
    canvas.Fill(Stroke(path, radius), colour);
    // The shine follows the same path moved up and left by 0.35 of the radius. For radius 14 that
    // is 4.9 units each way, which keeps the thin stroke inside the pipe.
    std::vector<Vec2> shine;
    for (const Vec2 p : path)
    {
        shine.push_back(p + Vec2{-radius * 0.35f, -radius * 0.35f});
    }
    canvas.Fill(Stroke(shine, radius * 0.25f), Hex(0xFFFFFF, 0.12f));
}

// Five puffs climb 22 units apiece and drift right while they grow from radius 10 to 30 and fade
// from alpha 0.26 to 0.08. Each puff takes one draw from the caller's generator, so a change in
// their number alters whatever is drawn from it later.
void Steam(Canvas& canvas, Vec2 base, Random& random)
{
    for (int i = 0; i < 5; ++i)
    {
        const float fi = static_cast<float>(i);
        canvas.Fill(
            Circle(base + Vec2{random.Range(-6.0f, 6.0f) + fi * 7.0f, -fi * 22.0f}, 10.0f + fi * 5.0f),
            Hex(0xF2E6D8, 0.26f - fi * 0.045f));
    }
}

// The great clock over the factory floor, its hands at ten to two.
void Clock(Canvas& canvas, const WorldPalette& w, Vec2 c, float r)
{
    canvas.Glow(c, r * 2.2f, WithAlpha(w.accent, 0.22f));
    // The gear is 1.18 times the face and its teeth start at 0.8 of that, or 0.94 of the face
    // radius. The face painted next therefore hides the hub and spots and leaves just the teeth
    // showing round the rim.
    GearShape(canvas, c, r * 1.18f, 18, 0.1f, Shade(w.woodDark, -0.1f), false);
    canvas.Fill(Circle(c, r), RadialGradient(c + Vec2{-r * 0.2f, -r * 0.2f}, r * 1.1f,
                                             {{0.0f, Hex(0xFFF4D6)}, {1.0f, Hex(0xE7C98E)}}));
    canvas.Fill(Outline(Circle(c, r), 5.0f), w.woodDark);
    for (int i = 0; i < 12; ++i)
    {
        const float a = static_cast<float>(i) * kPi / 6.0f;
        // Marks stand 30 degrees apart, and i = 0, 3, 6 and 9 get the thicker stroke for the
        // quarters.
        canvas.Fill(Capsule(c + Polar(a, r * 0.78f), c + Polar(a, r * 0.9f), i % 3 == 0 ? 3.5f : 2.0f),
                    Shade(w.woodDark, -0.2f));
    }
    canvas.Fill(Capsule(c, c + Polar(-kPi * 0.5f - kPi / 3.0f, r * 0.5f), 5.0f), Ink());
    canvas.Fill(Capsule(c, c + Polar(-kPi * 0.5f + kPi / 3.0f * 0.5f, r * 0.72f), 3.5f), Ink());
    // Painted last to cover the point where both hands meet.
    canvas.Fill(Circle(c, 6.0f), w.accentDark);
}

} // namespace

void FactoryPlates(Canvas& canvas, const WorldPalette& w, float width, float height, unsigned seed)
{
    canvas.Fill(
        RoundRect({0, 0}, {width, height}, 0),
        Speckled(LinearGradient({0, 0}, {0, height}, {{0.0f, w.earth}, {1.0f, Shade(w.earth, -0.18f)}}), seed,
                 7.0f, 0.08f));
    // Plate seams every half tile, so tiles side by side make one sheet of plates.
    for (float x = 0.0f; x <= width; x += 50.0f)
    {
        // The loop includes x = width, so a 100 unit tile has seams at 0, 50 and 100. The seams on
        // the two edges are each half inside the tile, and neighbours complete them.
        canvas.Fill(RoundRect({x - 1.5f, 0}, {x + 1.5f, height}, 0), Shade(w.earthDark, -0.2f));
        canvas.Fill(RoundRect({x + 1.5f, 0}, {x + 3.0f, height}, 0), Hex(0xFFFFFF, 0.08f));
    }
    // Starts at 50 and stops short of the height, so no seam runs along the top or bottom edge.
    for (float y = 50.0f; y < height; y += 50.0f)
    {
        canvas.Fill(RoundRect({0, y - 1.5f}, {width, y + 1.5f}, 0), Shade(w.earthDark, -0.2f));
    }
    for (float x = 8.0f; x < width; x += 50.0f)
    {
        for (float y = 8.0f; y < height; y += 50.0f)
        {
            // Offsets 0 and 34 from a start of 8 put rivets at 8 and 42 in each 50 unit plate, the
            // same 8 units from either seam.
            for (const Vec2 offset : {Vec2{0, 0}, Vec2{34, 0}, Vec2{0, 34}, Vec2{34, 34}})
            {
                Rivet(canvas, w, Vec2{x, y} + offset, 3.0f);
            }
        }
    }
    Random random(seed);
    // One stain per full 40 units of width: two for 100, none below 40.
    for (int i = 0; i < static_cast<int>(width / 40.0f); ++i)
    {
        // Centres keep 10 units from the sides and a stain is at most 10 units in half width, so
        // none is cut off at a tile edge. Braces also fix the order of the draws from left to
        // right, which function arguments would not.
        const Vec2 c{random.Range(10.0f, width - 10.0f), random.Range(14.0f, height - 10.0f)};
        canvas.Fill(Ellipse(c, {random.Range(5.0f, 10.0f), random.Range(2.0f, 4.0f)}), Hex(0x2B1B10, 0.18f));
    }
}

void FactoryRim(Canvas& canvas, const WorldPalette& w, float width, float depth)
{
    const Shape rim = RoundRect({0, 0}, {width, depth}, 0);
    // The stripes repeat every 20 units, so they join up between neighbouring pieces only if the
    // width is a multiple of 20. They begin at 0.4 of the depth and the brass ends at 0.42, an
    // overlap that prevents a gap.
    Stripes(canvas, Intersect(rim, RoundRect({0, depth * 0.4f}, {width, depth}, 0)), 0, width, depth * 0.4f,
            depth, 10.0f, Hex(0xF2C230), Hex(0x2E2630));
    const Shape brass = RoundRect({0, 0}, {width, depth * 0.42f}, 0);
    canvas.Fill(brass, LinearGradient({0, 0}, {0, depth * 0.42f},
                                      {{0.0f, Shade(w.grass, 0.3f)}, {1.0f, w.grassDark}}));
    canvas.Fill(RoundRect({0, 0}, {width, 2.0f}, 0), Hex(0xFFFFFF, 0.4f));
    // This line reaches 2 units below the rim, so the floor body has to be painted before the rim
    // or it would cover that part.
    canvas.Fill(RoundRect({0, depth - 1.5f}, {width, depth + 2.0f}, 0), Ink());
    canvas.Fill(RoundRect({0, depth * 0.42f - 1.0f}, {width, depth * 0.42f + 1.0f}, 0),
                Shade(w.grassDark, -0.3f));
}

void FactoryPanel(Canvas& canvas, const WorldPalette& w)
{
    // The dark base stays visible in the 3 units round the panel, which makes a 6 unit joint
    // between two tiles.
    canvas.Fill(RoundRect({0, 0}, {100, 100}, 0), w.stoneDark);
    const Shape panel = RoundRect({3, 3}, {97, 97}, 6);
    canvas.Fill(panel, Cartoon::Shaded(panel, w.stone, 6.0f));
    // A cross brace pressed into the panel.
    const Shape brace = Union(Capsule({14, 14}, {86, 86}, 5.0f), Capsule({86, 14}, {14, 86}, 5.0f));
    // Shrinking the panel by 8 gives a clip from 11 to 89, which trims the rounded ends of the
    // brace and keeps it off the panel's edge.
    canvas.Fill(Intersect(Grow(panel, -8.0f), brace), Shade(w.stone, -0.12f));
    canvas.Fill(Intersect(Grow(panel, -8.0f), Translate(brace, {-1.5f, -1.5f})), Hex(0xFFFFFF, 0.06f));
    for (const Vec2 c : {Vec2{11, 11}, Vec2{89, 11}, Vec2{11, 89}, Vec2{89, 89}, Vec2{50, 11}, Vec2{50, 89}})
    {
        Rivet(canvas, w, c, 3.5f);
    }
    canvas.Fill(Outline(RoundRect({0, 0}, {100, 100}, 0), 3.0f), Hex(0x000000, 0.2f));
}

void PaintFactory(Canvas& canvas, const WorldPalette& w, float width, float height)
{
    // The fixed seed gives the same scene on every run. Steam, boxes and boilers draw from this
    // one generator in turn, so an extra draw early on moves everything after it.
    Random random(0xC10CC);
    // Far hall: tall arched windows glowing with the furnace haze.
    for (int i = 0; i < 6; ++i)
    {
        const float x = 70.0f + static_cast<float>(i) * 215.0f;
        // The circle's top is at 150 - 55 = 95, which is where the upright bars below begin. Their
        // square ends fall on the frame, which has the same colour, so they need no clipping.
        const Shape window = Union(RoundRect({x, 150}, {x + 110, 420}, 4), Circle({x + 55, 150}, 55));
        canvas.Fill(Grow(window, 10.0f), Shade(w.farHills, -0.1f));
        canvas.Fill(window,
                    LinearGradient({0, 100}, {0, 420},
                                   {{0.0f, Mix(w.skyBottom, Hex(0xFFE3A0), 0.4f)}, {1.0f, w.skyBottom}}));
        for (float gx = x + 36.0f; gx < x + 110.0f; gx += 37.0f)
        {
            canvas.Fill(RoundRect({gx - 2, 95}, {gx + 2, 420}, 0), Shade(w.farHills, -0.1f));
        }
        for (float gy = 200.0f; gy < 420.0f; gy += 55.0f)
        {
            canvas.Fill(RoundRect({x, gy - 2}, {x + 110, gy + 2}, 0), Shade(w.farHills, -0.1f));
        }
    }
    // Big slow gears behind everything, then the great clock.
    const Colour farGear = Mix(w.farHills, w.skyBottom, 0.25f);
    GearShape(canvas, {180, 560}, 190, 16, 0.2f, farGear, false);
    GearShape(canvas, {470, 430}, 120, 12, 0.05f, farGear, false);
    GearShape(canvas, {1130, 520}, 220, 18, 0.3f, farGear, false);
    Clock(canvas, w, {760, 200}, 112);
    // Pipes along the hall, with steam from their valves.
    Pipe(canvas, {{-20, 300}, {300, 300}, {300, 470}, {620, 470}}, 14, Shade(w.wood, -0.15f));
    // Both pipes start beyond the side of the 1280 unit scene, at -20 and 1300, so their ends are
    // out of sight.
    Pipe(canvas, {{1300, 360}, {980, 360}, {980, 250}, {900, 250}}, 12, Shade(w.wood, -0.2f));
    // These points repeat the first bend of each pipe; move a pipe and its valve must move too.
    for (const Vec2 valve : {Vec2{300, 300}, Vec2{980, 360}})
    {
        Cartoon::Body(canvas, Circle(valve, 16), w.accentDark, 2.0f, 2.0f);
        Steam(canvas, valve + Vec2{0, -20}, random);
    }
    // Near machines: squat boilers with gauges and lamps, and a belt of boxes along the back.
    canvas.Fill(RoundRect({0, 560}, {width, 600}, 0), Shade(w.nearHills, 0.1f));
    for (float x = 10.0f; x < width; x += 64.0f)
    {
        canvas.Fill(Circle({x, 580}, 14), Shade(w.nearHills, -0.15f));
        canvas.Fill(Circle({x, 580}, 5), Shade(w.nearHills, 0.2f));
    }
    for (int i = 0; i < 7; ++i)
    {
        // Boxes stand 190 units apart with a shift of up to 20 either way, so the 42 unit boxes
        // keep at least 108 units between them. Their bottom at 560 is the top of the belt.
        const float x = 40.0f + static_cast<float>(i) * 190.0f + random.Range(-20.0f, 20.0f);
        canvas.Fill(RoundRect({x, 526}, {x + 42, 560}, 4), Mix(w.wood, w.nearHills, 0.45f));
    }
    for (int i = 0; i < 4; ++i)
    {
        const float x = 90.0f + static_cast<float>(i) * 320.0f + random.Range(-30.0f, 30.0f);
        const float top = 600.0f + random.Range(-30.0f, 10.0f);
        // The boiler runs 20 units past the bottom of the scene to push most of its rounded lower
        // corners out of view.
        const Shape boiler = RoundRect({x, top}, {x + 150, height + 20}, 30);
        canvas.Fill(boiler,
                    LinearGradient({x, 0}, {x + 150, 0},
                                   {{0.0f, Shade(w.nearHills, 0.15f)}, {1.0f, Shade(w.nearHills, -0.1f)}}));
        const Vec2 gauge{x + 50, top + 45};
        canvas.Fill(Circle(gauge, 20), Hex(0xF2E6C8, 0.85f));
        canvas.Fill(Outline(Circle(gauge, 20), 3.0f), Shade(w.nearHills, -0.3f));
        // Angles from -2.6 to -0.6 radians keep the needle in the upper half of the dial.
        canvas.Fill(Capsule(gauge, gauge + Polar(random.Range(-2.6f, -0.6f), 15.0f), 2.0f), Hex(0xC2302A));
        canvas.Glow({x + 110, top + 40}, 22, WithAlpha(w.accent, 0.6f));
        canvas.Fill(Circle({x + 110, top + 40}, 7), w.accent);
    }
    // Soot settles towards the floor.
    canvas.Fill(
        RoundRect({0, 0}, {width, height}, 0),
        LinearGradient({0, 480}, {0, height}, {{0.0f, Hex(0x1A1014, 0.0f)}, {1.0f, Hex(0x1A1014, 0.35f)}}));
}

void Grinder(Canvas& canvas, const WorldPalette& w, float t)
{
    Cartoon::Body(canvas, RoundRect({2, 74}, {198, 98}, 6), w.stoneDark, 2.5f, 2.0f);
    for (int i = 0; i < 3; ++i)
    {
        const float x = 34.0f + static_cast<float>(i) * 66.0f;
        // Over a full run of `t` each cog turns by one of its 8 teeth, 45 degrees, so t = 1 looks
        // like t = 0 and the loop has no jump. Neighbours turn opposite ways, and their spacing of
        // 66 equals tip radius 38 plus root radius 28, so the teeth interlock.
        const float turn = (i % 2 == 0 ? 1.0f : -1.0f) * t * 2.0f * kPi / 8.0f;
        const Vec2 c{x, 70};
        const Shape gear = Subtract(Cog(c, 38, 28, 8, turn), Circle(c, 7));
        canvas.Fill(Grow(gear, 2.5f), Ink());
        canvas.Fill(gear, Cartoon::Shaded(gear, w.hazard, 4.0f));
        canvas.Fill(Outline(Circle(c, 17), 2.0f), Shade(w.hazard, -0.3f));
    }
    // The mouth of the grinder hides the gears' lower halves.
    Cartoon::Body(canvas, RoundRect({2, 72}, {198, 98}, 6), w.stoneDark, 2.5f, 2.0f);
    canvas.Fill(Stroke({{8, 76}, {192, 76}}, 2.5f), w.hazardGlow);
    // Three sparks per loop, each running from x = 67 to 133, the midpoints between neighbouring
    // cogs. At t = 1 the remainder is 0 again, as at the start.
    const float spark = std::fmod(t * 3.0f, 1.0f);
    canvas.Fill(Cartoon::Twinkle({67.0f + spark * 66.0f, 40.0f + spark * 10.0f}, 7), Hex(0xFFE9A0, 0.9f));
}

Image StampingPress(const WorldPalette& w, int frames)
{
    Image image(256 * frames, 1280);
    for (int f = 0; f < frames; ++f)
    {
        // Frames lie side by side, each with a canvas of its own 256 pixel column, so every frame
        // is drawn in the same coordinates.
        Canvas canvas(image, {256 * f, 0, 256 * (f + 1), 1280});
        canvas.Scale(1.28f); // 200 x 1000 design units, 100 to a world unit
        // The shaft: a polished rod long enough to reach into its housing from the lowest stroke.
        const Shape rod = RoundRect({82, -10}, {118, 850}, 6);
        // The rod starts at -10, which puts its rounded top above the cell, and ends at 850,
        // behind the head that begins at 840.
        canvas.Fill(Grow(rod, 2.5f), Ink());
        canvas.Fill(rod, LinearGradient({82, 0}, {118, 0},
                                        {{0.0f, Shade(w.metal, -0.2f)},
                                         {0.35f, Shade(w.metal, 0.35f)},
                                         {1.0f, Shade(w.metalDark, -0.1f)}}));
        for (float y = 30.0f; y < 850.0f; y += 60.0f)
        {
            canvas.Fill(RoundRect({82, y}, {118, y + 4}, 1), Hex(0x000000, 0.18f));
        }
        Cartoon::Body(canvas, RoundRect({64, 812}, {136, 848}, 8), w.wood, 2.5f, 3.0f);
        // The head: a heavy block with a stripe warning band and a row of teeth beneath.
        const Shape head = RoundRect({6, 840}, {194, 968}, 12);
        Cartoon::Body(canvas, head, w.metalDark, 3.0f, 6.0f);
        // Shrinking the head by 8 keeps the stripes clear of its sides, from x = 14 to 186.
        const Shape band = Intersect(Grow(head, -8.0f), RoundRect({0, 900}, {200, 936}, 0));
        Stripes(canvas, band, 0, 200, 900, 936, 14.0f, Hex(0xF2C230), Hex(0x2E2630));
        canvas.Fill(Outline(band, 2.0f), Ink());
        for (const Vec2 c : {Vec2{22, 856}, Vec2{178, 856}, Vec2{22, 886}, Vec2{178, 886}})
        {
            Rivet(canvas, w, c, 4.5f);
        }
        // Lit on even frames. An even frame count keeps the blink regular; with three, frames 2
        // and 0 would both be lit in a row when looped.
        const bool lampOn = f % 2 == 0;
        if (lampOn)
        {
            canvas.Glow({100, 870}, 34, WithAlpha(w.hazardGlow, 0.7f));
        }
        Cartoon::Body(canvas, Circle({100, 870}, 11), lampOn ? w.hazardGlow : Shade(w.hazardGlow, -0.55f),
                      2.0f, 2.0f);
        for (int i = 0; i < 7; ++i)
        {
            // Seven teeth centred from 20 to 180.2 stay within the head's width. Their bases
            // overlap its lower edge by 4 units, and the tips at 998 leave 2 units of the cell for
            // the outline.
            const float x = 20.0f + static_cast<float>(i) * 26.7f;
            const Shape tooth = Polygon({{x - 12, 964}, {x, 998}, {x + 12, 964}});
            Cartoon::Body(canvas, tooth, w.hazard, 2.2f, 2.0f);
        }
    }
    return image;
}

} // namespace assetgen
