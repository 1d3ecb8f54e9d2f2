/*
 * Builds the scenery of four worlds and the props they share, using one set of drawing functions
 * steered by a WorldPalette. AddWorld registers a world's textures as deferred drawings; when the
 * generator calls one, it makes an image, scales the canvas to design units and paints from back
 * to front. The palette supplies the colours, and its number selects the few motifs that differ,
 * such as roofs, factory plates or goo. Random details come from Seed, so each drawing repeats
 * exactly. PaintBackdrop also works on a canvas supplied by its caller.
 */
#include "tools/assetgen/art/EnvironmentArt.h"

#include "tools/assetgen/art/Cartoon.h"
#include "tools/assetgen/art/FactoryArt.h"
#include "tools/assetgen/art/Palette.h"
#include "tools/assetgen/raster/Noise.h"
#include "tools/assetgen/raster/StrokeFont.h"

#include <cmath>
#include <string>

namespace assetgen
{

namespace
{

const std::string kEnvironments = "..\\Assets\\Resources\\Art\\Environments\\";
const std::string kProps = "..\\Assets\\Resources\\Art\\Props\\";
// Matches the door's scale of 0.6 x 1.5, which shows it at 1.2 x 3 units: 80 pixels per unit both
// ways, so round lamps stay round.
constexpr int kDoorWidth = 96;
constexpr int kDoorHeight = 240;

// World 2 gives a prefix ending in "W2\Environment_W2_", to which AddWorld appends the texture's
// name and extension.
std::string WorldFolder(const WorldPalette& w)
{
    return kEnvironments + "W" + std::to_string(w.number) + "\\Environment_W" + std::to_string(w.number) +
           "_";
}

// World 2 with salt 11 gives 15445. As long as salts stay below 7717, two worlds cannot share a
// seed; within a world, different salts keep one drawing's details from repeating in another.
unsigned Seed(const WorldPalette& w, unsigned salt)
{
    return static_cast<unsigned>(w.number) * 7717u + salt;
}

// Tiles are drawn in a 100 x 100 design square whatever their pixel size.
void Design(Canvas& canvas, float pixelsPerUnit)
{
    canvas.Scale(pixelsPerUnit);
}

// World 3's roofs are brick under slate: courses of bricks that wrap from tile to tile.
void BrickFill(Canvas& canvas, const WorldPalette& w, float width, float height, unsigned seed)
{
    canvas.Fill(RoundRect({0, 0}, {width, height}, 0), Shade(w.earthDark, -0.2f));
    Random random(seed);
    const int rows = static_cast<int>(height / 20.0f);
    for (int row = 0; row < rows; ++row)
    {
        const float y = static_cast<float>(row) * 20.0f;
        // Odd rows start half a brick to the left. Bricks are 25 units wide, so at the widths used
        // here, 100 and 400, the brick cut off at the right edge continues at the left edge of the
        // next tile. A width that is not a multiple of 25 would break the joints.
        const float offset = (row % 2) ? -12.5f : 0.0f;
        for (float x = offset; x < width; x += 25.0f)
        {
            const Shape brick = RoundRect({x + 1.5f, y + 1.5f}, {x + 23.5f, y + 18.5f}, 3.0f);
            canvas.Fill(brick, Cartoon::Shaded(brick, Shade(w.earth, random.Range(-0.12f, 0.06f)), 2.0f));
        }
    }
    canvas.Fill(
        RoundRect({0, 0}, {width, height}, 0),
        LinearGradient({0, 0}, {0, height}, {{0.0f, Hex(0x000000, 0.0f)}, {1.0f, Hex(0x10142E, 0.25f)}}));
}

// Rows of round slate shingles with a tin ridge along the top edge.
void RoofTop(Canvas& canvas, const WorldPalette& w, float width, float depth, unsigned seed)
{
    Random random(seed);
    const float shingle = 12.5f;
    // The second row is painted over the first, so its rounded tops hide the first row's lower
    // ends. With depth 22 the rows start at y 6 and 13 and each piece is 12.1 tall. The
    // half-shingle shift puts each lower piece under a joint of the row above.
    for (int row = 0; row < 2; ++row)
    {
        const float y = 6.0f + static_cast<float>(row) * (depth - 8.0f) * 0.5f;
        const float offset = row == 1 ? shingle * 0.5f : 0.0f;
        for (float x = -shingle + offset; x < width + shingle; x += shingle)
        {
            const Shape piece = RoundRect({x, y}, {x + shingle - 1.0f, y + depth * 0.55f}, shingle * 0.45f);
            canvas.Fill(Grow(piece, 1.2f), Ink());
            canvas.Fill(piece, LinearGradient({0, y}, {0, y + depth * 0.55f},
                                              {{0.0f, Shade(w.grass, 0.15f + random.Range(-0.05f, 0.05f))},
                                               {1.0f, w.grassDark}}));
        }
    }
    // Painted last to cover the tops of the shingles. It overhangs both sides by 2 units so that
    // the ink at its ends falls outside the tile and does not show as a seam between neighbours.
    const Shape ridge = RoundRect({-2, 0}, {width + 2, 7}, 2);
    canvas.Fill(Grow(ridge, 1.5f), Ink());
    canvas.Fill(ridge, LinearGradient({0, 0}, {0, 7}, {{0.0f, Shade(w.metal, 0.2f)}, {1.0f, w.metalDark}}));
}

void FloorFill(Canvas& canvas, const WorldPalette& w, float width, float height, unsigned seed)
{
    // Worlds 3 and 4 replace the ground entirely and return; the earth and pebbles below serve the
    // remaining worlds. GrassTop makes the same choice, and the two must stay in step or a roof
    // edge would sit on soil.
    if (w.number == 3)
    {
        BrickFill(canvas, w, width, height, seed);
        return;
    }
    if (w.number == 4)
    {
        FactoryPlates(canvas, w, width, height, seed);
        return;
    }
    canvas.Fill(
        RoundRect({0, 0}, {width, height}, 0),
        Speckled(LinearGradient({0, 0}, {0, height}, {{0.0f, w.earth}, {1.0f, Shade(w.earth, -0.15f)}}), seed,
                 9.0f, 0.12f));
    Random random(seed);
    // The pebble count follows the width, 7 on a 100-unit tile and 28 on the 400-unit ledge, which
    // keeps the density equal.
    for (int i = 0; i < static_cast<int>(width / 14.0f); ++i)
    {
        const Vec2 c{random.Range(6.0f, width - 6.0f), random.Range(8.0f, height - 6.0f)};
        const float r = random.Range(3.0f, 6.0f);
        Cartoon::Flat(canvas, Ellipse(c, {r * 1.3f, r}), Shade(w.earthDark, 0.15f), 1.2f);
        canvas.Fill(Ellipse(c + Vec2{-r * 0.3f, -r * 0.3f}, {r * 0.5f, r * 0.3f}), Hex(0xFFFFFF, 0.25f));
    }
}

void GrassTop(Canvas& canvas, const WorldPalette& w, float width, float depth, unsigned seed)
{
    if (w.number == 3)
    {
        RoofTop(canvas, w, width, depth, seed);
        return;
    }
    if (w.number == 4)
    {
        FactoryRim(canvas, w, width, depth);
        return;
    }
    // The outline starts with the top edge from left to right, so the scalloped lower edge has to
    // be added from right to left; the other direction would make the polygon cross itself.
    std::vector<Vec2> edge{{0, 0}, {width, 0}};
    Random random(seed);
    const int scallops = static_cast<int>(width / 12.5f);
    for (int i = scallops; i >= 0; --i)
    {
        const float x = width * static_cast<float>(i) / static_cast<float>(scallops);
        // Odd points hang 4 units lower, which makes the scallops. Widths 100 and 400 give 8 and
        // 32 steps, both even, so both ends of a tile are shallow points and neighbouring tiles
        // meet at nearly the same height.
        edge.push_back({x, depth + random.Range(-2.0f, 3.0f) + ((i % 2) ? 4.0f : 0.0f)});
    }
    const Shape grass = Polygon(edge);
    canvas.Fill(Grow(grass, 2.0f), Ink());
    canvas.Fill(grass, LinearGradient({0, 0}, {0, depth + 4},
                                      {{0.0f, Shade(w.grass, 0.2f)}, {0.6f, w.grass}, {1.0f, w.grassDark}}));
    for (int i = 0; i < scallops * 2; ++i)
    {
        const float x = random.Range(4.0f, width - 4.0f);
        // The blades end at depth - 2 at the latest, which is also the highest the scalloped edge
        // can rise, so they stay on the green.
        canvas.Fill(
            Capsule({x, 4.0f}, {x + random.Range(-2.0f, 2.0f), random.Range(8.0f, depth - 2.0f)}, 1.0f),
            Hex(0xFFFFFF, 0.18f));
    }
}

Image FloorTile(const WorldPalette& w, bool top)
{
    Image image(128, 128);
    Canvas canvas(image);
    Design(canvas, 1.28f);
    // The top and fill tiles use different salts, so their pebbles do not line up when one is
    // stacked on the other.
    FloorFill(canvas, w, 100, 100, Seed(w, top ? 11 : 12));
    if (top)
    {
        GrassTop(canvas, w, 100, 22, Seed(w, 13));
    }
    return image;
}

Image Platform(const WorldPalette& w)
{
    Image image(512, 128);
    Canvas canvas(image);
    Design(canvas, 1.28f);
    // With its 3-unit ink the slab spans exactly 0 to 400, the full width of the 512-pixel cell at
    // 1.28 pixels per unit.
    const Shape slab = RoundRect({3, 6}, {397, 92}, 22);
    canvas.Fill(Grow(slab, 3.0f), Ink());
    {
        // FloorFill and GrassTop paint full rectangles, so they go to a separate image first,
        // which is then copied through the slab's rounded outline.
        Image inner(512, 128);
        Canvas c(inner);
        Design(c, 1.28f);
        FloorFill(c, w, 400, 100, Seed(w, 21));
        GrassTop(c, w, 400, 24, Seed(w, 22));
        for (int y = 0; y < 128; ++y)
        {
            for (int x = 0; x < 512; ++x)
            {
                // The distance is taken at the pixel's centre in design units, then turned back
                // into pixels. Coverage is therefore one half on the edge itself and full from
                // half a pixel inside, which gives a smooth border one pixel wide.
                const float d = slab.Distance({(static_cast<float>(x) + 0.5f) / 1.28f,
                                               (static_cast<float>(y) + 0.5f) / 1.28f}) *
                                1.28f;
                const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                const Pixel& p = inner.At(x, y);
                // The layer's colours are stored multiplied by their alpha, and Blend is given
                // them undivided by it, hence the division. The alpha test keeps empty pixels from
                // dividing by zero.
                if (p.a > 0.0f && coverage > 0.0f)
                {
                    image.Blend(x, y, {p.r / p.a, p.g / p.a, p.b / p.a, p.a}, coverage);
                }
            }
        }
    }
    // Painted after the copy, or the slab's filling would cover this soft shade along the
    // underside.
    canvas.Fill(Stroke({{20, 84}, {380, 84}}, 3.0f), Hex(0x000000, 0.12f), 6.0f);
    return image;
}

Image Wall(const WorldPalette& w)
{
    Image image(128, 128);
    Canvas canvas(image);
    Design(canvas, 1.28f);
    if (w.number == 4)
    {
        FactoryPanel(canvas, w);
        return image;
    }
    canvas.Fill(RoundRect({0, 0}, {100, 100}, 0), w.stoneDark);
    Random random(Seed(w, 31));
    for (int row = 0; row < 4; ++row)
    {
        const float y = static_cast<float>(row) * 25.0f;
        const float offset = (row % 2) ? -25.0f : 0.0f;
        // Three 50-unit bricks are needed because shifted rows start at -25: they reach from -25
        // to 125 and so cover the whole tile. Unshifted rows need two, and their third brick falls
        // outside the image.
        for (int col = 0; col < 3; ++col)
        {
            const float x = offset + static_cast<float>(col) * 50.0f;
            const Shape brick = RoundRect({x + 2.0f, y + 2.0f}, {x + 48.0f, y + 23.0f}, 5.0f);
            const Colour base = Shade(w.stone, random.Range(-0.08f, 0.08f));
            canvas.Fill(brick, Speckled(Cartoon::Shaded(brick, base, 3.0f),
                                        Seed(w, 32 + static_cast<unsigned>(row * 3 + col)), 5.0f, 0.06f));
            // The same brick again one tile along, so the pattern wraps when tiles sit side by side.
            const Shape wrapped = Translate(brick, {100.0f, 0.0f});
            canvas.Fill(wrapped, Cartoon::Shaded(wrapped, base, 3.0f));
        }
    }
    canvas.Fill(Outline(RoundRect({0, 0}, {100, 100}, 0), 3.0f), Hex(0x000000, 0.15f));
    return image;
}

void Sky(Canvas& canvas, const WorldPalette& w, float width, float height)
{
    // The lower colour is reached at three quarters of the height and then held, since hills or
    // houses cover most of what lies below.
    canvas.Fill(
        RoundRect({0, 0}, {width, height}, 0),
        LinearGradient({0, 0}, {0, height}, {{0.0f, w.skyTop}, {0.75f, w.skyBottom}, {1.0f, w.skyBottom}}));
}

Shape Hills(float width, float baseY, float amplitude, float wavelength, float phase)
{
    // The two bottom corners come first, right then left, so the ridge can be added from left to
    // right and close the outline without crossing it. The 10 units of overhang keep the polygon's
    // sides out of view.
    std::vector<Vec2> points{{width + 10, baseY + 400}, {-10, baseY + 400}};
    for (int i = 0; i <= 64; ++i)
    {
        const float x = -10.0f + (width + 20.0f) * static_cast<float>(i) / 64.0f;
        // Two waves of unrelated length keep the ridge from looking regular. Their weights add up
        // to 1, so the height stays within the amplitude: a base of 470 with amplitude 60 lies
        // between 410 and 530. A larger y is lower on the picture.
        const float y = baseY - amplitude * (0.6f * std::sin(x / wavelength + phase) +
                                             0.4f * std::sin(x / (wavelength * 0.47f) + phase * 1.7f));
        points.push_back({x, y});
    }
    return Polygon(points);
}

void Cloud(Canvas& canvas, Vec2 c, float size, Colour colour)
{
    // Three overlapping rounds are blended into one shape before filling, so the pale rim runs
    // around the whole cloud and no inner outlines show.
    Shape cloud = Ellipse(c, {size * 1.6f, size * 0.55f});
    cloud = SmoothUnion(cloud, Circle(c + Vec2{-size * 0.55f, -size * 0.35f}, size * 0.55f), size * 0.3f);
    cloud = SmoothUnion(cloud, Circle(c + Vec2{size * 0.35f, -size * 0.5f}, size * 0.7f), size * 0.3f);
    canvas.Fill(Grow(cloud, 2.5f), WithAlpha(Shade(colour, -0.25f), 0.5f));
    canvas.Fill(cloud, LinearGradient(c - Vec2{0, size}, c + Vec2{0, size * 0.6f},
                                      {{0.0f, colour}, {1.0f, Shade(colour, -0.1f)}}));
}

void House(Canvas& canvas, Vec2 base, float size, Colour wall, Colour roof)
{
    // The base is the middle of the house's bottom edge, and every other measure is a fraction of
    // the size: 50 gives walls 50 wide and 50 tall with the roof's peak 80 above the base.
    const Shape body = RoundRect(base + Vec2{-size * 0.5f, -size}, base + Vec2{size * 0.5f, 0}, size * 0.06f);
    const Shape top = Polygon({base + Vec2{-size * 0.68f, -size * 0.95f}, base + Vec2{0, -size * 1.6f},
                               base + Vec2{size * 0.68f, -size * 0.95f}});
    Cartoon::Flat(canvas, body, wall, 2.0f);
    Cartoon::Flat(canvas, top, roof, 2.0f);
    Cartoon::Flat(
        canvas,
        RoundRect(base + Vec2{-size * 0.12f, -size * 0.45f}, base + Vec2{size * 0.12f, 0}, size * 0.1f),
        Shade(roof, -0.2f), 1.5f);
    Cartoon::Flat(
        canvas,
        RoundRect(base + Vec2{size * 0.2f, -size * 0.8f}, base + Vec2{size * 0.4f, -size * 0.6f}, 2.0f),
        Hex(0xFFE9A8), 1.5f);
}

// One town house seen from the roofs: a tall front with lit and dark windows, a pitched roof and a
// chimney that may smoke.
void TownHouse(Canvas& canvas, const WorldPalette& w, float x, float ground, float houseWidth,
               float houseHeight, Colour front, Random& random, bool near)
{
    const float top = ground - houseHeight;
    // The front continues 40 units below its ground line. For the near row, with its ground at
    // 700, it runs past the bottom of the 720-unit picture, so no lower edge shows.
    const Shape body = RoundRect({x, top}, {x + houseWidth, ground + 40.0f}, 3.0f);
    const Shape roof = Polygon({{x - 8.0f, top + 2.0f},
                                {x + houseWidth * 0.5f, top - houseWidth * 0.38f},
                                {x + houseWidth + 8.0f, top + 2.0f}});
    // The random sequence is shared with the whole street. The chimney takes one number and each
    // window another, so a change to the window grid also changes every house painted after this
    // one.
    const float chimneyX = x + houseWidth * random.Range(0.6f, 0.8f);
    const Shape chimney = RoundRect({chimneyX, top - houseWidth * 0.42f}, {chimneyX + 14.0f, top}, 2.0f);
    const Colour roofColour = near ? w.grassDark : Shade(w.farHills, 0.08f);
    if (near)
    {
        // The chimney goes first, so the roof painted last covers its foot.
        Cartoon::Flat(canvas, chimney, Shade(w.earthDark, -0.1f), 2.0f);
        Cartoon::Flat(canvas, body, front, 2.0f);
        Cartoon::Flat(canvas, roof, roofColour, 2.0f);
    }
    else
    {
        canvas.Fill(chimney, Shade(front, -0.05f));
        canvas.Fill(body, front);
        canvas.Fill(roof, roofColour);
    }
    const float cell = near ? 22.0f : 16.0f;
    for (float wy = top + 16.0f; wy + cell < ground; wy += cell * 1.6f)
    {
        // Near windows are 15.4 wide and start 28.6 apart. A 120-unit house gets four, at 10,
        // 38.6, 67.2 and 95.8, because the last must end before 114. Narrower houses simply get
        // fewer.
        for (float wx = x + 10.0f; wx + cell * 0.7f < x + houseWidth - 6.0f; wx += cell * 1.3f)
        {
            // About two windows in five are lit. The glow is painted before its window, so the
            // pane stays crisp on top of the light.
            const bool lit = random.Range(0.0f, 1.0f) < 0.4f;
            const Shape window = RoundRect({wx, wy}, {wx + cell * 0.7f, wy + cell}, 2.0f);
            if (lit)
            {
                canvas.Glow({wx + cell * 0.35f, wy + cell * 0.5f}, cell * 1.6f, WithAlpha(w.accent, 0.25f));
            }
            canvas.Fill(window, lit ? Mix(w.accent, Hex(0xFFF2C8), 0.5f) : Shade(front, -0.3f));
        }
    }
    // The near test comes first, so far houses take no number from the sequence here. The four
    // smoke puffs drift right, grow from radius 7 to 16 and fade from 0.22 to 0.10.
    if (near && random.Range(0.0f, 1.0f) < 0.6f)
    {
        for (int i = 0; i < 4; ++i)
        {
            const float fi = static_cast<float>(i);
            canvas.Fill(Circle({chimneyX + 7.0f + fi * 9.0f, top - houseWidth * 0.42f - 12.0f - fi * 16.0f},
                               7.0f + fi * 3.0f),
                        Hex(0xC8CCE6, 0.22f - fi * 0.04f));
        }
    }
}

void Rooftops(Canvas& canvas, const WorldPalette& w, float width, float height, Random& random)
{
    // The stars are painted before the moon, clouds and houses, which then hide the ones behind
    // them; that is why they can be scattered over the full width.
    for (int i = 0; i < 160; ++i)
    {
        const Vec2 c{random.Range(0.0f, width), random.Range(0.0f, 460.0f)};
        canvas.Fill(Circle(c, random.Range(0.7f, 2.0f)), Hex(0xFFFFFF, random.Range(0.35f, 0.85f)));
    }
    for (int i = 0; i < 5; ++i)
    {
        canvas.Fill(Cartoon::Twinkle({random.Range(40.0f, 1240.0f), random.Range(30.0f, 280.0f)},
                                     random.Range(6.0f, 10.0f)),
                    Hex(0xFFFFFF, 0.85f));
    }
    // A big full moon, low over the roofs on the right.
    canvas.Glow({1010, 170}, 260, Hex(0xFFF1C8, 0.3f));
    // The gradient's centre sits 20 units up and left of the disc's, which shades the moon on its
    // lower right like the other figures.
    canvas.Fill(Circle({1010, 170}, 78),
                RadialGradient({990, 150}, 90, {{0.0f, Hex(0xFFFBEA)}, {1.0f, Hex(0xF2E2B0)}}));
    for (const Vec2 crater : {Vec2{985, 150}, Vec2{1040, 190}, Vec2{1020, 130}})
    {
        canvas.Fill(Circle(crater, 11), Hex(0xE0CC94, 0.6f));
    }
    Cloud(canvas, {900, 250}, 34, Hex(0x8C93C8, 0.55f));
    Cloud(canvas, {240, 120}, 40, Hex(0x6E76B0, 0.45f));
    // Far roofs, then nearer ones: each row darker and larger, all windows on one warm lamplight.
    float x = -20.0f;
    // Houses are laid side by side from slightly outside the left edge until the right edge is
    // passed, so the street has no empty ends. Each step is the house's own width plus a random
    // gap of at least 6 units.
    while (x < width)
    {
        const float houseWidth = random.Range(70.0f, 120.0f);
        TownHouse(canvas, w, x, 560.0f, houseWidth, random.Range(120.0f, 230.0f), Shade(w.farHills, 0.12f),
                  random, false);
        x += houseWidth + random.Range(6.0f, 20.0f);
    }
    // This haze has to come between the two rows: it veils the far houses, from nothing at 420 to
    // 0.35 at the bottom, and leaves the near ones at full contrast.
    canvas.Fill(
        RoundRect({0, 0}, {width, height}, 0),
        LinearGradient({0, 420}, {0, 720}, {{0.0f, Hex(0x3D4C86, 0.0f)}, {1.0f, Hex(0x3D4C86, 0.35f)}}));
    x = -40.0f;
    while (x < width)
    {
        const float houseWidth = random.Range(110.0f, 170.0f);
        TownHouse(canvas, w, x, 700.0f, houseWidth, random.Range(120.0f, 200.0f), w.nearHills, random, true);
        x += houseWidth + random.Range(20.0f, 50.0f);
    }
    // Strings of bunting between the near chimneys.
    for (int i = 0; i < 3; ++i)
    {
        const float x0 = 80.0f + static_cast<float>(i) * 420.0f;
        const float x1 = x0 + 300.0f;
        const float y = 470.0f + random.Range(-20.0f, 20.0f);
        std::vector<Vec2> line;
        for (int k = 0; k <= 16; ++k)
        {
            const float t = static_cast<float>(k) / 16.0f;
            // The term 4t(1 - t) is 0 at both ends and 1 in the middle, so the string hangs 30
            // units at its lowest point, t = 0.5.
            line.push_back({x0 + (x1 - x0) * t, y + 30.0f * 4.0f * t * (1.0f - t)});
        }
        canvas.Fill(Stroke(line, 1.2f), Hex(0x0D1030, 0.8f));
        const Colour flags[3] = {Hex(0xFF6B5A), Hex(0xFFD84D), Hex(0x6FD3F7)};
        // Odd points 1 to 15 carry a flag, eight on each string. The step of 2 and the remainder
        // by 3 still visit all three colours in turn: 1, 0, 2, then again.
        for (int k = 1; k < 16; k += 2)
        {
            const Vec2 p = line[static_cast<std::size_t>(k)];
            canvas.Fill(Polygon({p + Vec2{-7, 0}, p + Vec2{7, 0}, p + Vec2{0, 14}}), flags[k % 3]);
        }
    }
}

} // namespace

// Works in a fixed 1280 x 720 space, so the caller must scale its canvas to fit, as Background
// does. The layers go from far to near, each covering the foot of the one before. One random
// sequence serves the whole picture, which means that an extra draw in an early layer moves the
// details of the later ones.
void PaintBackdrop(Canvas& canvas, const WorldPalette& w)
{
    const float width = 1280.0f;
    const float height = 720.0f;
    Sky(canvas, w, width, height);
    Random random(Seed(w, 41));
    if (w.number == 1)
    {
        canvas.Glow({1040, 130}, 260, Hex(0xFFF6C8, 0.5f));
        canvas.Fill(Circle({1040, 130}, 62),
                    RadialGradient({1030, 120}, 70, {{0.0f, Hex(0xFFFBE0)}, {1.0f, Hex(0xFFE98A)}}));
        for (int i = 0; i < 6; ++i)
        {
            Cloud(canvas, {random.Range(60.0f, 1220.0f), random.Range(70.0f, 260.0f)},
                  random.Range(28.0f, 52.0f), Hex(0xFFFFFF, 0.95f));
        }
        // Mixing in the sky's colour makes the farthest ridge look hazy; the nearer ridges use
        // their palette colours unmixed.
        canvas.Fill(Hills(width, 470, 60, 140, 0.5f), Mix(w.farHills, w.skyBottom, 0.35f));
        for (int i = 0; i < 7; ++i)
        {
            // Houses stand 170 units apart and move up to 30 either way, leaving at least 110
            // between centres. The widest roof is about 82 units, so they cannot overlap.
            const float x = 120.0f + static_cast<float>(i) * 170.0f + random.Range(-30.0f, 30.0f);
            const Colour roofs[3] = {Hex(0xE8574A), Hex(0x5B8FD9), Hex(0xF0A63A)};
            House(canvas, {x, 520.0f + random.Range(-10.0f, 10.0f)}, random.Range(44.0f, 60.0f),
                  Hex(0xFFF4E0), roofs[i % 3]);
        }
        canvas.Fill(Hills(width, 560, 40, 190, 2.0f), w.farHills);
        canvas.Fill(Hills(width, 640, 35, 120, 4.0f), w.nearHills);
        for (int i = 0; i < 40; ++i)
        {
            const Vec2 c{random.Range(0.0f, width), random.Range(600.0f, 710.0f)};
            const Colour petals[3] = {Hex(0xFFFFFF), Hex(0xFFD84D), Hex(0xFF8FB1)};
            canvas.Fill(Star(c, 4.5f, 2.0f, 5, random.Range(0.0f, 6.0f)), petals[i % 3]);
        }
    }
    else if (w.number == 3)
    {
        Rooftops(canvas, w, width, height, random);
    }
    else if (w.number == 4)
    {
        PaintFactory(canvas, w, width, height);
    }
    else
    {
        // The night scene serves any world number without a branch of its own, so a new world gets
        // this picture until it has one.
        for (int i = 0; i < 120; ++i)
        {
            const Vec2 c{random.Range(0.0f, width), random.Range(0.0f, 420.0f)};
            canvas.Fill(Circle(c, random.Range(0.8f, 2.2f)), Hex(0xFFFFFF, random.Range(0.4f, 0.9f)));
        }
        for (int i = 0; i < 6; ++i)
        {
            canvas.Fill(Cartoon::Twinkle({random.Range(40.0f, 1240.0f), random.Range(30.0f, 300.0f)},
                                         random.Range(6.0f, 11.0f)),
                        Hex(0xFFFFFF, 0.85f));
        }
        canvas.Glow({260, 150}, 200, Hex(0xD9E4FF, 0.35f));
        // Cutting a slightly smaller circle, moved up and to the right, out of the disc leaves a
        // crescent open to the upper right.
        canvas.Fill(Subtract(Circle({260, 150}, 56), Circle({285, 135}, 50)), Hex(0xF4F0FF));
        canvas.Fill(Hills(width, 430, 90, 110, 1.0f), Mix(w.farHills, w.skyBottom, 0.3f));
        for (int i = 0; i < 9; ++i)
        {
            const float x = random.Range(0.0f, width);
            const float h = random.Range(90.0f, 200.0f);
            // The lopsided outline has its tip 24 units above the height h. All crystals stand on
            // y 560, the mean height of the ridge painted next, which comes in front of them.
            const Shape crystal = Polygon({{x - 22, 560},
                                           {x - 10, 560 - h},
                                           {x + 4, 560 - h - 24},
                                           {x + 20, 560 - h * 0.8f},
                                           {x + 26, 560}});
            canvas.Fill(Grow(crystal, 3.0f), Hex(0x000000, 0.15f));
            canvas.Fill(crystal, LinearGradient({x, 560 - h}, {x, 560},
                                                {{0.0f, Mix(w.accent, w.farHills, 0.3f)},
                                                 {1.0f, Mix(w.accentDark, w.farHills, 0.6f)}}));
        }
        canvas.Fill(Hills(width, 560, 50, 160, 2.5f), w.farHills);
        canvas.Fill(Hills(width, 650, 30, 100, 5.0f), w.nearHills);
        for (int i = 0; i < 14; ++i)
        {
            const Vec2 base{random.Range(20.0f, width - 20.0f), random.Range(640.0f, 700.0f)};
            const float s = random.Range(10.0f, 18.0f);
            canvas.Fill(Capsule(base, base + Vec2{0, -s * 1.4f}, s * 0.25f), Hex(0xE8E0F0, 0.9f));
            canvas.Glow(base + Vec2{0, -s * 1.6f}, s * 3.0f, WithAlpha(w.accent, 0.35f));
            // A mushroom's cap is the top of a circle: the rectangle ends at 1.35 s above the
            // base, just over the circle's centre at 1.3 s, and cuts off the rest. The stem
            // reaches up to 1.4 s, so cap and stem meet without a gap.
            canvas.Fill(Intersect(Circle(base + Vec2{0, -s * 1.3f}, s),
                                  RoundRect(base + Vec2{-s, -s * 2.5f}, base + Vec2{s, -s * 1.35f}, 0)),
                        w.accent);
        }
    }
}

namespace
{

// Stored at 960 x 540: the backdrop is soft scenery and stretches well over the whole screen.
Image Background(const WorldPalette& w)
{
    Image image(960, 540);
    Canvas canvas(image);
    // 1280 x 720 units at 0.75 fill the 960 x 540 image exactly.
    canvas.Scale(0.75f);
    PaintBackdrop(canvas, w);
    return image;
}

void Post(Canvas& canvas, const WorldPalette& w, float x, float top, float bottom)
{
    Cartoon::Body(canvas, RoundRect({x - 5, top}, {x + 5, bottom}, 3), w.woodDark, 2.5f, 2.0f);
}

Image Sign(const WorldPalette& w, bool exit)
{
    Image image(192, 192);
    Canvas canvas(image);
    Design(canvas, 1.92f);
    Cartoon::GroundShadow(canvas, {50, 96}, {26, 4});
    Post(canvas, w, 50, 40, 96);
    // The boards are mirror images: each x of one is 100 minus that of the other, which keeps both
    // centred on the post at 50.
    const Shape board = exit ? Polygon({{8, 18}, {78, 18}, {94, 38}, {78, 58}, {8, 58}})
                             : Polygon({{92, 18}, {22, 18}, {6, 38}, {22, 58}, {92, 58}});
    // Shrinking and growing by the same amount keeps the board's size but rounds its outer
    // corners, because the second step spreads evenly around each point.
    const Shape rounded = Grow(Grow(board, -3.0f), 3.0f);
    Cartoon::Body(canvas, rounded, w.wood, 2.8f, 4.0f);
    for (int i = 0; i < 2; ++i)
    {
        canvas.Fill(Intersect(Grow(rounded, -2.0f), Stroke({{0, 31.0f + static_cast<float>(i) * 13.0f},
                                                            {100, 31.0f + static_cast<float>(i) * 13.0f}},
                                                           0.7f)),
                    Hex(0x000000, 0.15f));
    }
    // The text sits 5 units away from the middle, on the side opposite the tip, since the pointed
    // end leaves less room.
    const Shape text = StrokeFont::Centred(exit ? "EXIT" : "BACK", {exit ? 45.0f : 55.0f, 38}, 17, 0.2f);
    canvas.Fill(Grow(text, 2.2f), Ink());
    canvas.Fill(text, exit ? w.accent : Hex(0xFFFFFF));
    return image;
}

void DoorFrame(Canvas& canvas, const WorldPalette& w, int frame, bool moving)
{
    // The 96-pixel cell is 100 units wide here, which makes its 240 pixels 250 units tall. The
    // slab plus its 3-unit ink therefore reaches from 0 to 250, filling the cell's height.
    const Shape slab = RoundRect({6, 3}, {94, 247}, 8);
    Cartoon::Body(canvas, slab, w.metal, 3.0f, 5.0f);
    for (int i = 0; i < 4; ++i)
    {
        const float y = 22.0f + static_cast<float>(i) * 60.0f;
        canvas.Fill(Stroke({{14, y}, {86, y}}, 1.5f), Shade(w.metalDark, -0.1f));
        for (float x : {18.0f, 82.0f})
        {
            Cartoon::Body(canvas, Circle({x, y + 8.0f}, 3.2f), Shade(w.metal, 0.2f), 1.3f, 1.0f);
        }
    }
    for (int i = 0; i < 7; ++i)
    {
        const float y = 40.0f + static_cast<float>(i) * 28.0f;
        const Shape stripe = Intersect(RoundRect({14, y}, {86, y + 12}, 2), Grow(slab, -4.0f));
        canvas.Fill(stripe, Hex(0x000000, 0.08f));
    }
    // A moving door's lamp is bright on even frames and dim on odd ones, so the frame count should
    // be even or the loop would show two bright frames in a row. A resting door has a red lamp.
    const bool blink = moving && frame % 2 == 0;
    const Colour lamp = moving ? (blink ? w.accent : Shade(w.accent, -0.4f)) : Hex(0xE8574A);
    Cartoon::Body(canvas, Circle({50, 125}, 12), Shade(w.metalDark, -0.1f), 2.5f, 2.0f);
    Cartoon::Body(canvas, Circle({50, 125}, 7), lamp, 1.5f, 1.5f);
    if (blink)
    {
        canvas.Glow({50, 125}, 26, WithAlpha(w.accent, 0.6f));
    }
}

Image Door(const WorldPalette& w, int frames, bool moving, bool open)
{
    Image image(kDoorWidth * frames, kDoorHeight);
    for (int f = 0; f < frames; ++f)
    {
        // Each frame gets a canvas limited to its own cell, with its origin at the cell's corner,
        // so the lamp's glow cannot spill into the neighbouring frame.
        Canvas canvas(image, {kDoorWidth * f, 0, kDoorWidth * (f + 1), kDoorHeight});
        canvas.Scale(static_cast<float>(kDoorWidth) / 100.0f);
        DoorFrame(canvas, w, f, moving);
        if (open)
        {
            // Painted exactly over the red lamp that DoorFrame has just drawn; both circles must
            // keep the same centre and radius, or red would show around the green.
            Cartoon::Body(canvas, Circle({50, 125}, 7), Hex(0x7BE07A), 1.5f, 1.5f);
        }
    }
    return image;
}

void SwitchBox(Canvas& canvas, const WorldPalette& w, bool on, bool light, float pulse)
{
    Cartoon::Body(canvas, RoundRect({14, 30}, {86, 92}, 10), w.stone, 2.8f, 4.0f);
    Cartoon::Flat(canvas, RoundRect({24, 60}, {76, 80}, 8), Shade(w.stoneDark, -0.2f), 2.0f);
    const float angle = on ? 0.6f : -0.6f;
    const Vec2 pivot{50, 72};
    // The angle is measured from straight up, with y pointing down. On gives a knob at about 74.8,
    // 35.7 and off its mirror image at 25.2, 35.7.
    const Vec2 knob = pivot + Vec2{std::sin(angle) * 44.0f, -std::cos(angle) * 44.0f};
    Cartoon::Flat(canvas, Capsule(pivot, knob, 4.0f), Hex(0xC9CED8), 2.2f);
    Cartoon::Body(canvas, Circle(knob, 9), on ? Hex(0x7BE07A) : Hex(0xE8574A), 2.5f, 2.5f);
    Cartoon::Body(canvas, Circle(pivot, 6), w.metalDark, 2.0f, 1.5f);
    const Vec2 lampCentre{72, 42};
    // The two kinds differ in colour as well as shape: a light switch goes from grey to yellow, an
    // ordinary one from dull red to green.
    const Colour lamp = light ? (on ? Hex(0xFFE35C) : Hex(0x8C8FA8)) : (on ? Hex(0x7BE07A) : Hex(0x8E4B4B));
    if (on)
    {
        // The pulse runs from -1 to 1, so the glow's radius swings between 10 and 22. It is
        // painted before the lamp, which stays sharp on top.
        canvas.Glow(lampCentre, 16.0f + pulse * 6.0f, WithAlpha(light ? Hex(0xFFE35C) : Hex(0x9CFF8A), 0.7f));
    }
    if (light)
    {
        const Shape bulb = Union(Circle(lampCentre + Vec2{0, -1}, 6.5f),
                                 RoundRect(lampCentre + Vec2{-3.5f, 3}, lampCentre + Vec2{3.5f, 9}, 1.5f));
        Cartoon::Body(canvas, bulb, lamp, 1.8f, 1.5f);
    }
    else
    {
        Cartoon::Body(canvas, Circle(lampCentre, 6.5f), lamp, 1.8f, 1.5f);
    }
}

void Pad(Canvas& canvas, const WorldPalette& w, bool down, bool light)
{
    // Only the plate's top edge moves; its bottom stays at 50, inside the base. A raised plate
    // shows 28 units and a pressed one 10. The cell itself ends at y 50, so just the upper part of
    // the base is visible.
    const float top = down ? 40.0f : 22.0f;
    Cartoon::Body(canvas, RoundRect({4, 44}, {196, 62}, 6), w.stoneDark, 2.5f, 2.0f);
    const Colour face = light ? Hex(0xFFD84D) : w.accent;
    const Shape plate = RoundRect({20, top}, {180, 50}, 6);
    Cartoon::Body(canvas, plate, down ? Shade(face, -0.15f) : face, 2.5f, 3.0f);
    if (light)
    {
        // The symbol follows the plate's middle, at y 36 when raised and 45 when pressed.
        const Vec2 c{100, (top + 50.0f) * 0.5f};
        canvas.Fill(Union(Circle(c + Vec2{0, -1}, 4.5f), RoundRect(c + Vec2{-2.5f, 2}, c + Vec2{2.5f, 6}, 1)),
                    Shade(face, -0.45f));
    }
    else
    {
        for (int i = -1; i <= 1; ++i)
        {
            const float x = 100.0f + static_cast<float>(i) * 22.0f;
            const float y = (top + 50.0f) * 0.5f;
            canvas.Fill(Polygon({{x - 6, y - 3}, {x + 6, y - 3}, {x, y + 4}}), Shade(face, -0.4f));
        }
    }
    if (down)
    {
        canvas.Glow({100, 44}, 60, WithAlpha(light ? Hex(0xFFE35C) : w.accent, 0.35f));
    }
}

Image BreakBox(const WorldPalette& w)
{
    Image image(128, 128);
    Canvas canvas(image);
    Design(canvas, 1.28f);
    const Shape crate = RoundRect({5, 5}, {95, 95}, 8);
    Cartoon::Body(canvas, crate, w.wood, 3.0f, 5.0f);
    const Shape inset = RoundRect({16, 16}, {84, 84}, 4);
    canvas.Fill(Outline(inset, 3.0f), Shade(w.woodDark, -0.1f));
    // The brace is clipped to the inset panel, so its round ends do not run over the crate's
    // border. Its outline is clipped in the same way, and the cracks come later to run across
    // both.
    canvas.Fill(Intersect(inset, Capsule({18, 18}, {82, 82}, 6)), Shade(w.wood, 0.12f));
    canvas.Fill(Intersect(inset, Outline(Capsule({18, 18}, {82, 82}, 6), 2.5f)), Shade(w.woodDark, -0.1f));
    canvas.Fill(Stroke({{60, 5}, {55, 22}, {66, 34}, {58, 48}}, 1.6f), Ink());
    canvas.Fill(Stroke({{95, 62}, {80, 66}, {74, 80}}, 1.6f), Ink());
    for (const Vec2 c : {Vec2{12, 12}, Vec2{88, 12}, Vec2{12, 88}, Vec2{88, 88}})
    {
        Cartoon::Body(canvas, Circle(c, 3.5f), w.metal, 1.2f, 1.0f);
    }
    return image;
}

// A slab of cracked tiles; while breaking, its chunks drop, turn and fade frame by frame.
void BreakableSlab(Canvas& canvas, const WorldPalette& w, float t)
{
    // Starting from the same seed in every frame gives each chunk the same outline, fall and spin
    // throughout. Each chunk takes four numbers whatever t is; skipping any of them at t = 0 would
    // make the whole slab differ from the breaking frames.
    Random random(Seed(w, 51));
    const int chunks = 5;
    for (int i = 0; i < chunks; ++i)
    {
        const float x0 = 4.0f + static_cast<float>(i) * 38.4f;
        const float x1 = x0 + 38.4f;
        const float jitter = random.Range(-4.0f, 4.0f);
        const std::vector<Vec2> outline{
            {x0, 8},           {x1 + jitter * 0.3f, 8},  {x1 - jitter * 0.5f, 60},
            {x1 + jitter, 92}, {x0 - jitter * 0.4f, 92}, {x0 + jitter * 0.2f, 48}};
        // Falling grows with the square of t, as under gravity: a chunk that ends 80 units down
        // has dropped just 20 at half time.
        const float fall = t * t * (60.0f + random.Range(0.0f, 40.0f));
        const float turn = t * random.Range(-0.8f, 0.8f);
        const Vec2 centre{(x0 + x1) * 0.5f, 50.0f};
        canvas.Push();
        // The calls are ordered so that the chunk's middle is moved to the origin, shrunk and
        // turned there, then carried to its new place. Without the last translation it would swing
        // around the cell's corner.
        canvas.Translate(centre + Vec2{random.Range(-6.0f, 6.0f) * t, fall});
        canvas.Rotate(turn);
        canvas.Scale(1.0f - t * 0.35f);
        canvas.Translate(-centre);
        // Shrinking by 2.5 and growing by 2 rounds the corners and leaves each chunk half a unit
        // smaller on every side, which opens the cracks that the ink fills.
        const Shape chunk = Grow(Grow(Polygon(outline), -2.5f), 2.0f);
        const float fade = 1.0f - t * t;
        canvas.Fill(Grow(chunk, 2.5f), WithAlpha(Ink(), fade));
        canvas.Fill(chunk, WithAlpha(Shade(w.stone, static_cast<float>(i % 2) * 0.06f - 0.03f), fade));
        canvas.Fill(Intersect(chunk, RoundRect({x0 - 5, 0}, {x1 + 5, 20}, 0)), WithAlpha(w.grass, fade));
        canvas.Pop();
    }
}

Image DeathBox(const WorldPalette& w, int frames)
{
    Image image(256 * frames, 128);
    for (int f = 0; f < frames; ++f)
    {
        Canvas canvas(image, {256 * f, 0, 256 * (f + 1), 128});
        canvas.Scale(1.28f);
        // Divides by the frame count without adding one, so t stops short of 1. A full cycle would
        // equal frame 0, and showing both would make the loop stutter.
        const float t = static_cast<float>(f) / static_cast<float>(frames);
        // World 4 gets the grinder and world 2 the goo; all others share the spikes, coloured by
        // their own palette, including the glass of world 3.
        if (w.number == 4)
        {
            Grinder(canvas, w, t);
        }
        else if (w.number != 2)
        {
            Cartoon::Body(canvas, RoundRect({2, 70}, {198, 98}, 6), w.stoneDark, 2.5f, 2.0f);
            for (int i = 0; i < 6; ++i)
            {
                const float x = 17.0f + static_cast<float>(i) * 33.0f;
                const Shape spike = Polygon({{x - 14, 74}, {x, 14}, {x + 14, 74}});
                Cartoon::Body(canvas, Grow(spike, -1.0f), w.hazard, 2.5f, 3.0f);
                canvas.Fill(
                    Intersect(spike, Polygon({{x - 2, 30}, {x, 16}, {x + 4, 40}, {x + 2, 66}, {x - 4, 66}})),
                    Hex(0xFFFFFF, 0.45f));
                // The glint moves two spikes per frame: spike 0 on frame 0 and spike 2 on frame 1.
                if (i == f * 2 % 6)
                {
                    canvas.Fill(Cartoon::Twinkle({x + 1, 22}, 8), Hex(0xFFFFFF, 0.9f));
                }
            }
            canvas.Fill(Stroke({{8, 86}, {192, 86}}, 3.0f), w.hazardGlow);
        }
        else
        {
            Cartoon::Body(canvas, RoundRect({2, 40}, {198, 98}, 10), w.stoneDark, 2.5f, 2.0f);
            std::vector<Vec2> surface{{196, 96}, {4, 96}};
            for (int i = 0; i <= 40; ++i)
            {
                const float x = 4.0f + 192.0f * static_cast<float>(i) / 40.0f;
                // Adding one full turn over the loop moves the wave by exactly one wavelength, so
                // the last frame leads back into the first. The surface stays between y 40 and 48.
                surface.push_back({x, 44.0f + 4.0f * std::sin(x / 14.0f + t * 2.0f * kPi)});
            }
            const Shape goo = Polygon(surface);
            canvas.Fill(goo, LinearGradient({0, 40}, {0, 96},
                                            {{0.0f, w.hazardGlow}, {1.0f, Shade(w.hazard, -0.3f)}}));
            canvas.Fill(Outline(goo, 2.5f), Ink());
            Random random(Seed(w, 61));
            for (int i = 0; i < 5; ++i)
            {
                const float x = random.Range(20.0f, 180.0f);
                // Each bubble has a random start within the cycle and wraps from 1 back to 0. It
                // rises from y 90 to 46 while its radius grows from 3 to 8, and clipping to the
                // goo hides whatever passes the surface.
                const float phase = std::fmod(t + random.Range(0.0f, 1.0f), 1.0f);
                const Vec2 c{x, 90.0f - phase * 44.0f};
                const float r = 3.0f + phase * 5.0f;
                canvas.Fill(Intersect(Outline(Circle(c, r), 1.8f), goo), Hex(0xFFFFFF, 0.7f));
            }
            canvas.Glow({100, 50}, 80, WithAlpha(w.hazardGlow, 0.25f));
        }
    }
    return image;
}

// A coil under a padded board, the board's top a quarter unit above the spring's middle.
void Spring(Canvas& canvas, const WorldPalette& w)
{
    Cartoon::Body(canvas, RoundRect({30, 84}, {170, 98}, 5), w.metalDark, 2.5f, 2.0f);
    const float top = 30.0f;
    const int turns = 4;
    for (int i = 0; i < turns; ++i)
    {
        // The coil is a zigzag of four turns, each 11 units tall between y 40 and 84. Every strand
        // is inked and filled before the next one, so the darker return strand overlaps the
        // lighter one at the bend.
        const float y0 = top + 10.0f + (84.0f - top - 10.0f) * static_cast<float>(i) / turns;
        const float y1 = top + 10.0f + (84.0f - top - 10.0f) * static_cast<float>(i + 1) / turns;
        canvas.Fill(Capsule({62, y0}, {138, (y0 + y1) * 0.5f}, 4.5f), Ink());
        canvas.Fill(Capsule({62, y0}, {138, (y0 + y1) * 0.5f}, 3.0f), Shade(w.metal, 0.25f));
        canvas.Fill(Capsule({138, (y0 + y1) * 0.5f}, {62, y1}, 4.5f), Ink());
        canvas.Fill(Capsule({138, (y0 + y1) * 0.5f}, {62, y1}, 3.0f), w.metal);
    }
    const Shape board = RoundRect({8, top - 4.0f}, {192, top + 12.0f}, 8);
    // The board comes after the coil and covers its upper end, with its own top at y 26.
    Cartoon::Body(canvas, board, w.accent, 2.8f, 3.0f);
    canvas.Fill(Intersect(board, RoundRect({8, top - 4.0f}, {192, top + 1.0f}, 0)), Hex(0xFFFFFF, 0.35f));
    for (int i = 0; i < 3; ++i)
    {
        const float x = 70.0f + static_cast<float>(i) * 30.0f;
        canvas.Fill(Polygon({{x - 7, top + 8}, {x, top - 1}, {x + 7, top + 8}}), Shade(w.accentDark, -0.2f));
    }
}

Image Spring(const WorldPalette& w)
{
    Image image(256, 128);
    Canvas canvas(image);
    canvas.Scale(1.28f);
    Spring(canvas, w);
    return image;
}

Image MovingPlatform(const WorldPalette& w)
{
    Image image(384, 96);
    Canvas canvas(image);
    canvas.Scale(1.28f);
    // The 384 x 96 image is 300 x 75 units here, so 100 units of drawing make one unit in the
    // game.
    const Shape deck = RoundRect({4, 8}, {296, 52}, 14);
    Cartoon::Body(canvas, deck, w.metal, 3.0f, 5.0f);
    canvas.Fill(Intersect(deck, RoundRect({0, 8}, {300, 20}, 0)), w.accent);
    for (int i = 0; i < 9; ++i)
    {
        const float x = 22.0f + static_cast<float>(i) * 32.0f;
        // The slanted stripes are clipped to a slightly smaller deck, which keeps them off the ink
        // along its edge.
        canvas.Fill(Intersect(Grow(deck, -2.0f), Polygon({{x, 22}, {x + 14, 22}, {x + 4, 50}, {x - 10, 50}})),
                    Hex(0x000000, 0.12f));
    }
    for (float x : {30.0f, 270.0f})
    {
        Cartoon::Body(canvas, Circle({x, 60}, 9), w.metalDark, 2.5f, 2.0f);
        canvas.Fill(Circle({x, 60}, 3), Shade(w.metal, 0.3f));
    }
    return image;
}

Image Lantern(bool on)
{
    Image image(128, 256);
    Canvas canvas(image);
    canvas.Scale(1.28f);
    const Vec2 light{50, 70};
    if (on)
    {
        // The light is painted before the post and the glass so that it shines from behind them.
        canvas.Glow(light, 50, Hex(0xFFD86B, 0.75f));
    }
    Cartoon::GroundShadow(canvas, {50, 196}, {22, 4});
    Cartoon::Body(canvas, RoundRect({45, 96}, {55, 196}, 3), Hex(0x4A4458), 2.5f, 2.0f);
    Cartoon::Body(canvas, RoundRect({36, 186}, {64, 198}, 4), Hex(0x4A4458), 2.5f, 2.0f);
    Cartoon::Body(canvas, RoundRect({38, 90}, {62, 100}, 3), Hex(0x4A4458), 2.5f, 2.0f);
    const Shape glass = RoundRect({32, 48}, {68, 92}, 10);
    canvas.Fill(Grow(glass, 3.0f), Ink());
    // Both states share the same glass and frame, so switching the texture changes the light
    // without moving the lantern. The lit gradient is centred on the same point as the glow.
    canvas.Fill(
        glass,
        on ? RadialGradient(light, 30, {{0.0f, Hex(0xFFFBE0)}, {0.5f, Hex(0xFFE27A)}, {1.0f, Hex(0xF2A93B)}})
           : LinearGradient({32, 48}, {68, 92}, {{0.0f, Hex(0x6C7391)}, {1.0f, Hex(0x464A66)}}));
    if (on)
    {
        canvas.Fill(Ellipse(light + Vec2{0, 4}, {6, 9}), Hex(0xFFFFFF, 0.9f), 4.0f);
    }
    else
    {
        canvas.Fill(Ellipse(light + Vec2{0, 6}, {3, 6}), Hex(0x2F3148));
    }
    canvas.Fill(Stroke({{40, 54}, {40, 84}}, 1.8f), Hex(0xFFFFFF, on ? 0.6f : 0.25f));
    for (float x : {32.0f, 68.0f})
    {
        canvas.Fill(Capsule({x, 48}, {x, 92}, 2.2f), Hex(0x4A4458));
    }
    Cartoon::Body(canvas, Polygon({{26, 50}, {50, 30}, {74, 50}}), Hex(0x5B5470), 2.5f, 2.5f);
    Cartoon::Flat(canvas, Outline(Circle({50, 26}, 5), 2.5f), Hex(0x4A4458), 1.0f);
    return image;
}

void CogShape(Canvas& canvas, float angle, float shine)
{
    const Vec2 c{50, 50};
    const Shape cog = Subtract(Cog(c, 42, 32, 10, angle), Circle(c, 11));
    // Growing a shape with a hole also narrows the hole, so this one fill inks the teeth and the
    // rim of the centre.
    canvas.Fill(Grow(cog, 3.0f), Ink());
    canvas.Fill(cog, Cartoon::Shaded(cog, Hex(0xFFC93C), 4.0f));
    canvas.Fill(Outline(Circle(c, 22), 2.5f), Hex(0xD9912A));
    // A shine of 0 to 1 turns the bright band from -0.8 to 0.8 radians around the cog's centre;
    // clipping it to the cog keeps the hole and the gaps between teeth clear.
    canvas.Fill(Intersect(cog, Rotate(RoundRect({-20, 20}, {120, 20 + 10}, 0), c, -0.8f + shine * 1.6f)),
                Hex(0xFFFFFF, 0.55f));
}

Image TimeBar(bool frame)
{
    Image image(512, 64);
    Canvas canvas(image);
    canvas.Scale(1.28f);
    if (frame)
    {
        const Shape outer = RoundRect({3, 3}, {397, 47}, 20);
        const Shape inner = RoundRect({11, 11}, {389, 39}, 13);
        // The middle is cut out and stays transparent, so the fill drawn beneath the frame can be
        // seen through it.
        const Shape ring = Subtract(outer, inner);
        canvas.Fill(Grow(ring, 2.0f), Ink());
        canvas.Fill(ring, Cartoon::Shaded(ring, Hex(0x8E6BD6), 3.0f));
        for (int i = 1; i < 8; ++i)
        {
            // Seven ticks divide the 378-unit opening into eight equal parts; the fourth falls at
            // 200, the middle of the bar.
            const float x = 11.0f + 378.0f * static_cast<float>(i) / 8.0f;
            canvas.Fill(Capsule({x, 12}, {x, 16}, 1.2f), Hex(0xFFFFFF, 0.6f));
        }
    }
    else
    {
        // One unit taller than the frame's opening at top and bottom, so the frame overlaps its
        // edges and no gap appears between them.
        const Shape bar = RoundRect({0, 10}, {400, 40}, 12);
        canvas.Fill(bar,
                    LinearGradient({0, 10}, {0, 40},
                                   {{0.0f, Hex(0xB8F27A)}, {0.45f, Hex(0x6CD45A)}, {1.0f, Hex(0x3E9E4A)}}));
        canvas.Fill(Intersect(bar, RoundRect({0, 13}, {400, 20}, 3)), Hex(0xFFFFFF, 0.4f));
    }
    return image;
}

Image SoftParticle(Colour colour, float softness)
{
    Image image(64, 64);
    Canvas canvas(image);
    // The softness is the fraction of the radius that keeps the full colour: 0.2 holds it for 5.6
    // units and then fades to nothing at 28. It has to lie between 0 and 1 to stay in order with
    // the other stops.
    canvas.Fill(
        Circle({32, 32}, 26),
        RadialGradient({32, 32}, 28, {{0.0f, colour}, {softness, colour}, {1.0f, WithAlpha(colour, 0.0f)}}),
        2.0f);
    return image;
}

Image DustParticle()
{
    Image image(64, 64);
    Canvas canvas(image);
    Shape puff = Circle({32, 34}, 16);
    puff = SmoothUnion(puff, Circle({22, 30}, 11), 6.0f);
    puff = SmoothUnion(puff, Circle({42, 28}, 12), 6.0f);
    canvas.Fill(Grow(puff, 2.0f), Hex(0x8C7B6A, 0.5f), 2.0f);
    canvas.Fill(
        puff, LinearGradient({0, 16}, {0, 50}, {{0.0f, Hex(0xFFF8EC, 0.95f)}, {1.0f, Hex(0xD9C9B4, 0.85f)}}));
    return image;
}

Image SleepZ()
{
    Image image(64, 64);
    Canvas canvas(image);
    const Shape z = StrokeFont::Centred("Z", {32, 32}, 34, 0.22f);
    canvas.Fill(Grow(z, 3.5f), Ink());
    canvas.Fill(z, Hex(0xCFE0FF));
    return image;
}

Image Sparkle()
{
    Image image(64, 64);
    Canvas canvas(image);
    canvas.Glow({32, 32}, 30, Hex(0xFFF1A0, 0.7f));
    canvas.Fill(Cartoon::Twinkle({32, 32}, 26), Hex(0xFFFFFF));
    return image;
}

// Registers one world. The drawings capture the palette by reference and run long after this
// function has returned, possibly on several threads at once, so the palette must outlive the
// catalogue and stay unchanged while textures are being made.
void AddWorld(AssetCatalogue& catalogue, const WorldPalette& w)
{
    const std::string folder = WorldFolder(w);
    const std::string world = "world " + std::to_string(w.number) + " ";
    const auto addFrames = [&](const std::string& name, int width, int height, int frames, float sx, float sy,
                               const std::string& what, std::function<Image()> draw)
    {
        catalogue.AddTexture(
            SheetAsset(folder + name + ".DDS", width, height, frames, sx, sy, world + what, std::move(draw)));
    };
    const auto add = [&](const std::string& name, int width, int height, float sx, float sy,
                         const std::string& what, std::function<Image()> draw)
    { addFrames(name, width, height, 1, sx, sy, what, std::move(draw)); };
    const bool roofs = w.number == 3;
    const bool factory = w.number == 4;
    // A scale of 0.5 shows the 2 x 2 quad as 1 x 1 unit. The other entries follow the same rule,
    // with half the intended size as the scale, so 16 x 9 makes the backdrop 32 x 18.
    add("Floor_Top", 128, 128, 0.5f, 0.5f,
        roofs ? "roof tile: slate shingles and a tin ridge over brick, 1 x 1 unit; tiles side by side"
        : factory
            ? "floor tile: iron plates under a brass rim and hazard stripes, 1 x 1 unit; tiles side by side"
            : "floor tile with a grassy top, 1 x 1 unit; tiles side by side",
        [&w] { return FloorTile(w, true); });
    add("Floor_Fill", 128, 128, 0.5f, 0.5f,
        roofs     ? "brick tile, for rows under the roof tiles"
        : factory ? "riveted iron plate tile, for rows under the top row"
                  : "floor tile without grass, for rows under the top row",
        [&w] { return FloorTile(w, false); });
    add("Floor_Platform", 512, 128, 2.0f, 0.5f, "floating ledge, 4 x 1 units, rounded ends",
        [&w] { return Platform(w); });
    add("Wall", 128, 128, 0.5f, 0.5f,
        factory ? "wall tile: a bolted steel panel, 1 x 1 unit; tiles in both directions"
                : "wall tile of bricks, 1 x 1 unit; tiles in both directions",
        [&w] { return Wall(w); });
    add("Background", 960, 540, 16.0f, 9.0f, "backdrop filling the level's screen (32 x 18 units)",
        [&w] { return Background(w); });
    add("Sign_Exit", 192, 192, 0.75f, 0.75f, "exit sign pointing right, stands on its cell's bottom",
        [&w] { return Sign(w, true); });
    add("Sign_Back", 192, 192, 0.75f, 0.75f, "back (previous level) sign pointing left",
        [&w] { return Sign(w, false); });
    add("Door_Closed", kDoorWidth, kDoorHeight, 0.6f, 1.5f, "door shut, red lamp, 1.2 x 3 units",
        [&w] { return Door(w, 1, false, false); });
    addFrames("Door_Opening", kDoorWidth, kDoorHeight, 4, 0.6f, 1.5f, "door rising, lamp blinking (loop)",
              [&w] { return Door(w, 4, true, false); });
    add("Door_Open", kDoorWidth, kDoorHeight, 0.6f, 1.5f, "door open, green lamp",
        [&w] { return Door(w, 1, false, true); });
    // Opening and closing use the same frames: the drawing changes the lamp and leaves the slab in
    // place, so the sheet itself does not show the door moving.
    addFrames("Door_Closing", kDoorWidth, kDoorHeight, 4, 0.6f, 1.5f, "door sinking, lamp blinking (loop)",
              [&w] { return Door(w, 4, true, false); });
    const auto switchSheet = [&w](bool on, bool light, int frames)
    {
        // The flags and frame count are copied into the returned function because the outer call's
        // parameters are gone by the time it runs.
        return [&w, on, light, frames]
        {
            Image image(128 * frames, 128);
            for (int f = 0; f < frames; ++f)
            {
                Canvas canvas(image, {128 * f, 0, 128 * (f + 1), 128});
                canvas.Scale(1.28f);
                // Four frames give pulses of 0, 1, 0 and -1, a full cycle that loops smoothly; a
                // single frame gets 0.
                SwitchBox(canvas, w, on, light,
                          std::sin(2.0f * kPi * static_cast<float>(f) / static_cast<float>(frames)));
            }
            return image;
        };
    };
    add("Switch_Off", 128, 128, 0.5f, 0.5f, "switch, lever left, red lamp", switchSheet(false, false, 1));
    addFrames("Switch_On", 128, 128, 4, 0.5f, 0.5f, "switch thrown, green lamp pulsing (loop)",
              switchSheet(true, false, 4));
    add("Switch_Light_Off", 128, 128, 0.5f, 0.5f, "\"(Light)\" switch, dark bulb",
        switchSheet(false, true, 1));
    addFrames("Switch_Light_On", 128, 128, 4, 0.5f, 0.5f, "\"(Light)\" switch thrown, bulb glowing (loop)",
              switchSheet(true, true, 4));
    const auto padSheet = [&w](bool down, bool light)
    {
        return [&w, down, light]
        {
            Image image(256, 64);
            Canvas canvas(image);
            canvas.Scale(1.28f);
            Pad(canvas, w, down, light);
            return image;
        };
    };
    add("PushPad_Up", 256, 64, 1.0f, 0.25f, "push pad raised (off), 2 x 0.5 units; sits on the floor",
        padSheet(false, false));
    add("PushPad_Down", 256, 64, 1.0f, 0.25f, "push pad pressed (on), glowing", padSheet(true, false));
    add("PushPad_Light_Up", 256, 64, 1.0f, 0.25f, "\"(Light)\" push pad raised", padSheet(false, true));
    add("PushPad_Light_Down", 256, 64, 1.0f, 0.25f, "\"(Light)\" push pad pressed", padSheet(true, true));
    add("BreakBox", 128, 128, 0.5f, 0.5f, "cracked crate that breaks its paired floor",
        [&w] { return BreakBox(w); });
    add("BreakableFloor", 256, 128, 1.0f, 0.5f, "breakable floor slab, whole, 2 x 1 units",
        [&w]
        {
            Image image(256, 128);
            Canvas canvas(image);
            canvas.Scale(1.28f);
            // At t = 0 every offset, turn and fade is neutral, so this is the same slab that the
            // breaking sheet takes apart.
            BreakableSlab(canvas, w, 0.0f);
            return image;
        });
    addFrames("BreakableFloor_Breaking", 256, 128, 6, 1.0f, 0.5f, "breakable floor crumbling away (once)",
              [&w]
              {
                  Image image(256 * 6, 128);
                  for (int f = 0; f < 6; ++f)
                  {
                      Canvas canvas(image, {256 * f, 0, 256 * (f + 1), 128});
                      canvas.Scale(1.28f);
                      // Starts at 1/6 because the whole slab has a texture of its own, and ends at
                      // 1, where the chunks have faded completely. The animation thus finishes on
                      // an empty cell.
                      BreakableSlab(canvas, w, static_cast<float>(f + 1) / 6.0f);
                  }
                  return image;
              });
    add("MovingPlatform", 384, 96, 1.5f, 0.375f, "moving platform, 3 x 0.75 units",
        [&w] { return MovingPlatform(w); });
    // The same count has to reach both the sheet's entry and DeathBox, which sizes its image by
    // it; otherwise the cells would not match the picture.
    const int hazardFrames = w.number == 2 || w.number == 4 ? 4 : 2;
    const std::string hazard = w.number == 2   ? "bubbling goo (loop), 2 x 1 units"
                               : w.number == 3 ? "broken-glass shards (loop, glinting), 2 x 1 units"
                               : w.number == 4 ? "grinder of turning cogs (loop, sparking), 2 x 1 units"
                                               : "spikes (loop, glinting), 2 x 1 units";
    addFrames("DeathBox", 256, 128, hazardFrames, 1.0f, 0.5f, hazard,
              [&w, hazardFrames] { return DeathBox(w, hazardFrames); });
    if (w.number == 3)
    {
        add("Spring", 256, 128, 1.0f, 0.5f, "rooftop spring: a padded board on a coil, 2 x 1 units",
            [&w] { return Spring(w); });
    }
    if (w.number == 4)
    {
        // The frame count of 2 appears here and in the drawing call and must be changed in both. A
        // scale of 1 x 5 gives 2 x 10 units for the 256 x 1280 cell.
        addFrames("StampingPress", 256, 1280, 2, 1.0f, 5.0f,
                  "stamping press: long shaft above a toothed steel head, lamp blinking (loop), 2 x 10 "
                  "units; the head is the bottom 1.6 units",
                  [&w] { return StampingPress(w, 2); });
    }
}

} // namespace

void AddEnvironmentArt(AssetCatalogue& catalogue)
{
    AddWorld(catalogue, Meadow());
    AddWorld(catalogue, Dusk());
    // Without arguments this call picks the palette function; the painter of the same name above
    // takes a canvas and is a separate overload.
    AddWorld(catalogue, Rooftops());
    AddWorld(catalogue, Factory());

    const auto add = [&](const std::string& path, int width, int height, int frames, float sx, float sy,
                         const std::string& what, std::function<Image()> draw)
    { catalogue.AddTexture(SheetAsset(path, width, height, frames, sx, sy, what, std::move(draw))); };
    add(kEnvironments + "Environment_Props_Lantern_V1.DDS", 128, 256, 1, 0.5f, 1.0f,
        "lantern, unlit (the built-in \"Light\" archetype's \"Off\")", [] { return Lantern(false); });
    add(kEnvironments + "Environment_Props_Lantern_On_V1.DDS", 128, 256, 1, 0.5f, 1.0f,
        "lantern, lit, with its glow (\"On\")", [] { return Lantern(true); });

    catalogue.AddSheet(kProps + "Prop_Collectable_Cog.DDS", 128, 128, 8, 0.5f, 0.5f,
                       "golden cog turning and glinting (loop)",
                       [](Canvas& canvas, int frame, int frames)
                       {
                           canvas.Scale(1.28f);
                           const float t = static_cast<float>(frame) / static_cast<float>(frames);
                           canvas.Glow({50, 50}, 50, Hex(0xFFE98A, 0.35f));
                           canvas.Push();
                           // The cog bobs 3 units either way. Its radius of 42 plus 3 of ink then
                           // reaches 48 from the centre, which still fits the 50-unit half cell.
                           canvas.Translate({0, std::sin(t * 2.0f * kPi) * 3.0f});
                           // The cog has ten teeth, so turning by a tenth of a circle over the
                           // loop brings it back to the same look, and the last frame joins the
                           // first.
                           CogShape(canvas, t * 2.0f * kPi / 10.0f, t);
                           canvas.Pop();
                       });
    catalogue.AddSheet(
        kProps + "Prop_Collectable_Collected.DDS", 128, 128, 6, 0.5f, 0.5f,
        "cog picked up: grows, bursts into sparkles (once)",
        [](Canvas& canvas, int frame, int frames)
        {
            canvas.Scale(1.28f);
            const float t = static_cast<float>(frame + 1) / static_cast<float>(frames);
            // The cog is drawn on a layer of its own so that ink, body and shine fade together as
            // one picture; fading each fill separately would let the ink show through the body.
            Image layer(128, 128);
            Canvas cog(layer);
            cog.Scale(1.28f);
            // Moves the cog's middle to the origin before scaling and back afterwards, so it grows
            // in place, up to 1.3 times its size.
            cog.Translate({50, 50});
            cog.Scale(1.0f + t * 0.3f);
            cog.Translate({-50, -50});
            CogShape(cog, t, t);
            // Composite is given pixel positions, so the cell's corner comes from the clip and not
            // from the canvas's scale. The opacity is 1 - 1.2t, which reaches zero at t = 5/6: the
            // cog is gone on the fifth of six frames and the sparkles finish alone.
            canvas.GetImage().Composite(layer, canvas.Clip().left, canvas.Clip().top,
                                        std::max(0.0f, 1.0f - t * 1.2f));
            for (int i = 0; i < 8; ++i)
            {
                // Eight sparkles leave at equal angles and travel from the cog's middle towards
                // the cell's edge, 48 units out at t = 1, while shrinking from 9 to 3.6.
                const Vec2 p = Vec2{50, 50} + Polar(static_cast<float>(i) * kPi / 4.0f, 14.0f + t * 34.0f);
                canvas.Fill(Cartoon::Twinkle(p, 9.0f * (1.0f - t * 0.6f)), Hex(0xFFF3A0, 1.0f - t * 0.5f));
            }
        });
    add(kProps + "Prop_TimeBar_Frame.DDS", 512, 64, 1, 6.0f, 0.75f,
        "time bar frame (drawn over the fill), 12 x 1.5 units", [] { return TimeBar(true); });
    // Uses the same cell and scale as the frame, which is what makes the two line up when they are
    // drawn at one position.
    add(kProps + "Prop_TimeBar_Fill.DDS", 512, 64, 1, 6.0f, 0.75f,
        "time bar fill; the level timer shrinks its x scale", [] { return TimeBar(false); });
    add(kProps + "Particle_Dust.DDS", 64, 64, 1, 0.15f, 0.15f, "dust puff particle (Vozer's running dust)",
        DustParticle);
    add(kProps + "Particle_Sparkle.DDS", 64, 64, 1, 0.2f, 0.2f,
        "twinkle particle (switch attention, light Gloop, podium)", Sparkle);
    add(kProps + "Particle_SleepZ.DDS", 64, 64, 1, 0.25f, 0.25f,
        "\"Z\" particle for the sleeping heavy Gloop", SleepZ);
    add(kProps + "Particle_Glow.DDS", 64, 64, 1, 0.3f, 0.3f, "soft warm glow particle",
        [] { return SoftParticle(Hex(0xFFE98A, 0.9f), 0.2f); });
}

} // namespace assetgen
