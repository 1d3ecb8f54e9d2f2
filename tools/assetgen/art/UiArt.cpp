/*
 * Paints the menu, button, medal, podium, hint and full-screen pictures and registers them with
 * the asset catalogue. AddUiArt is the way in: it draws nothing itself but hands the catalogue a
 * path, a pixel size, a frame count, a display size and a callable that paints the picture. Such a
 * callable makes an Image, puts a Canvas on it, usually scales from a roomy design area to the
 * real pixels, and calls the shape helpers. Those paint back to front, so the order of Fill calls
 * decides what stays visible. The painters share nothing but constants, and scattered details come
 * from fixed seeds, so the same code gives the same picture.
 */
#include "tools/assetgen/art/UiArt.h"

#include "tools/assetgen/art/Cartoon.h"
#include "tools/assetgen/art/EnvironmentArt.h"
#include "tools/assetgen/art/GloopArt.h"
#include "tools/assetgen/art/Palette.h"
#include "tools/assetgen/art/VozerArt.h"
#include "tools/assetgen/raster/Noise.h"
#include "tools/assetgen/raster/StrokeFont.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen
{

namespace
{

// Prefix of the paths built in AddUiArt. It ends in a separator, so a folder name is appended
// directly. It is a std::string built at start-up, so AddUiArt must not run from another file's
// static initialiser, where this might still be unconstructed.
const std::string kUi = "..\\Assets\\Resources\\Art\\UI\\";

// Pixel sizes are chosen for how large things appear on a 1920 x 1080 screen (60 pixels per world
// unit at the default zoom); the drawings themselves are designed at a fixed size and scaled.
constexpr int kButtonWidth = 288;
// MenuButton is designed on 384 x 128 units and the scale is taken from the height alone: 96 / 128
// = 0.75, and 288 / 0.75 = 384. Width and height must therefore stay at 3 to 1, or the pill is cut
// off or leaves a gap at the right.
constexpr int kButtonHeight = 96;
// Side of a square cell; LevelButton is designed on 192 units, so its scale is 128 / 192.
constexpr int kLevelButton = 128;
// Side of a square cell for podiums and the pinata, both designed on 256 units, which gives a
// scale of 0.75.
constexpr int kPodium = 192;
// Same 16 to 9 shape as the 1280 x 720 design area, so one scale, 0.75, fits both axes.
constexpr int kScreenWidth = 960;
constexpr int kScreenHeight = 540;

// A picture designed on a 1280 x 720 area, stored at the smaller screen size.
Image Screen(void (*paint)(Canvas&))
{
    // The painter is a plain function pointer, so it can carry no captured values. Callers pass a
    // named function or a lambda without captures, with any choice written into its body.
    Image image(kScreenWidth, kScreenHeight);
    Canvas canvas(image);
    canvas.Scale(static_cast<float>(kScreenWidth) / 1280.0f);
    paint(canvas);
    return image;
}

// Lettering with an ink outline and a soft drop shadow.
void Lettering(Canvas& canvas, const std::string& text, Vec2 centre, float height, float weight, Paint fill,
               float outline)
{
    // One shape serves all three layers, so shadow, ink and fill line up. The layers go down from
    // back to front; the ink covers the letters' whole area and the fill then leaves just the
    // `outline` wide rim showing. A gradient in `fill` is placed in the canvas's coordinates, not
    // the text's, so it has to be given the y range where the text stands.
    const Shape shape = StrokeFont::Centred(text, centre, height, weight);
    canvas.Fill(Translate(Grow(shape, outline), {0, outline * 0.9f}), Hex(0x000000, 0.25f), outline * 1.5f);
    canvas.Fill(Grow(shape, outline), Ink());
    canvas.Fill(shape, fill);
}

// Large rounded board for the pause and confirm pictures. Its ink reaches 6 units and its blurred
// shadow further still, so callers keep `min` and `max` well inside the image.
void Panel(Canvas& canvas, Vec2 min, Vec2 max, Colour colour, float radius)
{
    const Shape panel = RoundRect(min, max, radius);
    canvas.Fill(Translate(panel, {0, 10}), Hex(0x000000, 0.3f), 18.0f);
    canvas.Fill(Grow(panel, 6.0f), Ink());
    canvas.Fill(panel, LinearGradient(min, {min.x, max.y},
                                      {{0.0f, Shade(colour, 0.15f)}, {1.0f, Shade(colour, -0.12f)}}));
    canvas.Fill(Outline(Grow(panel, -12.0f), 3.0f), Hex(0xFFFFFF, 0.25f));
}

// ----- Buttons -----------------------------------------------------------------------------------

enum class ButtonState
{
    Idle,
    // Also stands for keyboard or pad focus: one picture serves both, with the ring and the
    // pointer mark.
    Hovered,
    // The one state in which the `press` argument has any effect.
    Pressed,
    // For a locked button without focus. Menu buttons have no focused version of it; level tiles
    // do.
    Locked,
    // A locked level tile under the keys' focus: grey with its padlock, in the focus ring.
    LockedFocused,
};

// Measurements are fractions of `size`, with `c` near the middle of the whole lock. The body is
// 1.2 x `size` wide and runs from 0.2 above `c` to 0.65 below it, so at size 64 it is 76.8 units
// wide.
void Padlock(Canvas& canvas, Vec2 c, float size)
{
    // The shackle goes first so that the body covers its two cut ends. With y pointing down, the
    // angles from pi to 2 pi are the upper half of the ellipse, and its ends land on c.y - 0.2 x
    // `size`, exactly the body's top edge.
    Cartoon::Flat(canvas,
                  Stroke(Arc(c + Vec2{0, -size * 0.2f}, {size * 0.42f, size * 0.5f}, kPi, 2.0f * kPi, 12),
                         size * 0.12f),
                  Hex(0xB8BCC8), size * 0.08f);
    Cartoon::Body(
        canvas,
        RoundRect(c + Vec2{-size * 0.6f, -size * 0.2f}, c + Vec2{size * 0.6f, size * 0.65f}, size * 0.15f),
        Hex(0xFFC93C), size * 0.08f, size * 0.1f);
    canvas.Fill(Capsule(c + Vec2{0, size * 0.1f}, c + Vec2{0, size * 0.35f}, size * 0.09f), Ink());
}

// The focus ring: a thick gold band between two ink lines round `shape`, unlike any button's own colour.
void FocusRing(Canvas& canvas, const Shape& shape, float width = 12.0f)
{
    // Must be drawn before the shape itself, because it fills the whole grown area and relies on
    // the shape to cover the middle. With the default width, gold ends 12 units out and ink 16
    // units out; the pill's own ink takes the first 4, leaving 8 units of gold in sight.
    canvas.Fill(Grow(shape, width + 4.0f), Ink());
    // The ramp is fixed to y 0 to 128, the height of the menu button's design area, whatever shape
    // is passed.
    canvas.Fill(Grow(shape, width),
                LinearGradient({0, 0}, {0, 128}, {{0.0f, Hex(0xFFF08A)}, {1.0f, Hex(0xFFB81C)}}));
}

// The pointer mark: a gold arrowhead with an ink outline, pointing along `direction` to `tip`.
void FocusMark(Canvas& canvas, Vec2 tip, Vec2 direction, float size)
{
    // `side` is `direction` turned a quarter, so `direction` must have length 1 or the arrowhead
    // changes size. For tip {64, 61}, direction {1, 0} and size 26 the back lies at x 38 and the
    // corners about 16 units above and below it.
    const Vec2 side{-direction.y, direction.x};
    const Vec2 back = tip - direction * size;
    const Shape mark = Polygon({tip, back + side * (size * 0.62f), back - side * (size * 0.62f)});
    canvas.Fill(Grow(mark, 3.5f), Ink());
    canvas.Fill(mark, Hex(0xFFD23C));
}

// Paints one frame of a menu button on a 384 x 128 design area. `press` runs from 0, fully
// squashed, to 1, at rest, and matters in the Pressed state alone.
void MenuButton(Canvas& canvas, const std::string& label, Colour colour, ButtonState state, float press)
{
    const Vec2 centre{192, 64};
    float scale = 1.0f;
    Colour base = colour;
    const bool focused = state == ButtonState::Hovered;
    if (focused)
    {
        base = Shade(colour, 0.12f);
        canvas.Glow(centre, 200, Hex(0xFFF3C0, 0.35f));
    }
    else if (state == ButtonState::Pressed)
    {
        // Three frames pass 0, 0.5 and 1, giving scales of 0.9, 0.95 and 1.0 and shading of -0.12,
        // -0.06 and 0. The last frame thus ends at idle size and colour, so the switch back to
        // idle shows no jump.
        scale = 0.9f + 0.1f * press;
        base = Shade(colour, -0.12f + 0.12f * press);
    }
    else if (state == ButtonState::Locked)
    {
        // Grey replaces the button's own colour, so locked buttons look alike whatever `colour`
        // is.
        base = Hex(0x9A98A8);
    }
    // Moving to the centre, scaling and moving back makes the pill shrink about its middle;
    // scaling alone would pull it towards the cell's top-left corner. The Pop at the end undoes
    // this for the caller.
    canvas.Push();
    canvas.Translate(centre);
    canvas.Scale(scale);
    canvas.Translate(-centre);
    // The size leaves just enough room for the focus ring: its ink reaches 16 units out, so it
    // spans x 0 to 384 and y 2 to 120. A wider pill or ring would be cut off at the sides of the
    // cell.
    const Shape pill = RoundRect({16, 18}, {368, 104}, 40);
    if (focused)
    {
        FocusRing(canvas, pill);
    }
    canvas.Fill(Translate(pill, {0, 7}), Shade(base, -0.45f));
    canvas.Fill(Grow(Translate(pill, {0, 7}), 4.0f), Ink());
    canvas.Fill(Grow(pill, 4.0f), Ink());
    canvas.Fill(pill,
                LinearGradient({0, 18}, {0, 104},
                               {{0.0f, Shade(base, 0.25f)}, {0.5f, base}, {1.0f, Shade(base, -0.15f)}}));
    canvas.Fill(Intersect(pill, RoundRect({40, 24}, {344, 50}, 13)), Hex(0xFFFFFF, 0.35f));
    const bool locked = state == ButtonState::Locked;
    // A locked label moves 20 units right to make way for the padlock at the left end.
    const float textX = locked ? 212.0f : 192.0f;
    // Long labels shrink to fit inside the pill with a margin (a wider one beside the pointer mark).
    const float room = focused ? 250.0f : 290.0f;
    // A one-sign label (the options' minus and plus) stands large in its pill.
    const float largest = label.size() == 1 ? 84.0f : 42.0f;
    // Measure gives the label's width at the largest size, so `largest` times room over width is
    // the size at which it just fits. A label 500 units wide at 42 would get 42 x 290 / 500 =
    // 24.4, while one narrower than the room stays at 42. The weight, 0.17, must match the one
    // given to Lettering or the fit no longer holds.
    const float size = std::min(largest, largest * room / StrokeFont::Measure(label, largest, 0.17f));
    // The focused label is centred at 204, and its room of 250 makes it span at most x 79 to 329,
    // which clears the pointer mark ending at x 64.
    Lettering(canvas, label, {focused ? 204.0f : textX, 62}, size, 0.17f,
              locked ? Hex(0xDAD8E2) : Hex(0xFFFFFF), 4.0f);
    if (focused)
    {
        FocusMark(canvas, {64, 61}, {1, 0}, 26);
    }
    if (locked)
    {
        Padlock(canvas, {58, 62}, 36);
    }
    canvas.Pop();
}

// Registers the four pictures of one menu button. `name` goes into the file names and `label` is
// what is painted, so `name` must be unique among the buttons or two would claim the same paths.
void AddButton(AssetCatalogue& catalogue, const std::string& name, const std::string& label, Colour colour)
{
    const std::string base = kUi + "Buttons\\UI_Button_" + name + "_";
    // Returns a painter for a given state and frame count. Both lambdas capture by value, so a
    // painter owns its label and can run after AddButton has returned and its arguments are gone.
    const auto sheet = [label, colour](ButtonState state, int frames)
    {
        return [label, colour, state, frames]
        {
            Image image(kButtonWidth * frames, kButtonHeight);
            for (int f = 0; f < frames; ++f)
            {
                // Each frame gets a canvas limited to its own cell, so MenuButton can draw from
                // the same origin for all of them. Frame 2, for example, covers pixels 576 to 864
                // across.
                Canvas canvas(image, {kButtonWidth * f, 0, kButtonWidth * (f + 1), kButtonHeight});
                canvas.Scale(static_cast<float>(kButtonHeight) / 128.0f);
                // With three frames this gives 0, 0.5 and 1. The max keeps a one-frame sheet from
                // dividing zero by zero.
                MenuButton(canvas, label, colour, state,
                           static_cast<float>(f) / static_cast<float>(std::max(frames - 1, 1)));
            }
            return image;
        };
    };
    const std::string what = "\"" + label + "\" button, ";
    // The last two numbers of the size are half extents: 3.0 and 1.0 stand for the 6 x 2 units
    // named in the description. They keep the 3 to 1 shape of the pixels, so the button isn't
    // stretched.
    catalogue.AddTexture(SheetAsset(base + "Idle.DDS", kButtonWidth, kButtonHeight, 1, 3.0f, 1.0f,
                                    what + "idle (6 x 2 units)", sheet(ButtonState::Idle, 1)));
    catalogue.AddTexture(SheetAsset(base + "Hovered.DDS", kButtonWidth, kButtonHeight, 1, 3.0f, 1.0f,
                                    what + "hovered or focused: a gold ring and pointer mark",
                                    sheet(ButtonState::Hovered, 1)));
    // The frame count is given twice, to SheetAsset and to the painter, and the two must agree:
    // the painter makes an image 3 x 288 = 864 pixels wide.
    catalogue.AddTexture(SheetAsset(base + "Pressed.DDS", kButtonWidth, kButtonHeight, 3, 3.0f, 1.0f,
                                    what + "pressed: squashes and springs back (once, not looping)",
                                    sheet(ButtonState::Pressed, 3)));
    catalogue.AddTexture(SheetAsset(base + "Locked.DDS", kButtonWidth, kButtonHeight, 1, 3.0f, 1.0f,
                                    what + "locked: grey with a padlock", sheet(ButtonState::Locked, 1)));
}

// Paints one frame of a level tile on a 192 x 192 design area. `press` works as in MenuButton.
void LevelButton(Canvas& canvas, int world, int level, ButtonState state, float press)
{
    // Supplies just the accent of the twinkle; the tile's own colour comes from the table below.
    const WorldPalette& w = World(world);
    const Vec2 centre{96, 96};
    const bool focused = state == ButtonState::Hovered || state == ButtonState::LockedFocused;
    // A focused tile draws a little smaller, to leave room for its ring and the mark above it.
    float scale = focused ? 0.8f : 1.0f;
    if (state == ButtonState::Pressed)
    {
        // Frames at 0, 0.5 and 1 give scales of 0.88, 0.94 and 1.0, so this animation also ends at
        // the idle size.
        scale = 0.88f + 0.12f * press;
    }
    const Colour colours[4] = {Hex(0x6CC24A), Hex(0x8E6BD6), Hex(0xE08A3C), Hex(0x2FA39A)};
    // The clamp keeps the index inside the table: world 0 takes the first colour and world 7 the
    // fourth. World() treats such numbers differently, falling back to the meadow palette for
    // both.
    Colour base = colours[std::clamp(world, 1, 4) - 1];
    if (state == ButtonState::Hovered)
    {
        base = Shade(base, 0.2f);
        canvas.Glow(centre, 96, Hex(0xFFF3C0, 0.4f));
    }
    const bool locked = state == ButtonState::Locked || state == ButtonState::LockedFocused;
    if (locked)
    {
        // Set after the hover colour, and for both locked states, so grey wins and focus on a
        // locked tile shows through the ring and mark alone.
        base = Hex(0x8E8C9C);
    }
    if (focused)
    {
        // Drawn before the Push, so the mark is not scaled with the tile. Its tip at y 25 slips
        // behind the ring, whose top comes to about y 19 after scaling and which is painted later.
        FocusMark(canvas, {96, 25}, {0, 1}, 22);
    }
    canvas.Push();
    canvas.Translate(centre);
    canvas.Scale(scale);
    canvas.Translate(-centre);
    // At full size a ring of 20 plus 4 units round this tile would span x -2 to 194, past the 192
    // unit cell. At the focused scale of 0.8 it spans about 18 to 174.
    const Shape tile = RoundRect({22, 20}, {170, 164}, 34);
    if (focused)
    {
        // The ring surrounds the tile shifted down by 4, halfway between the face and its base 8
        // units lower. That leaves the same 12 units of gold in sight above the face and below the
        // base.
        FocusRing(canvas, Translate(tile, {0, 4}), 20.0f);
    }
    // The base comes first and the face last. The face and its ink reach y 168 and the base y 172,
    // so a 4 unit strip of the darker colour stays in sight as the tile's thickness.
    canvas.Fill(Grow(Translate(tile, {0, 8}), 4.0f), Ink());
    canvas.Fill(Translate(tile, {0, 8}), Shade(base, -0.45f));
    canvas.Fill(Grow(tile, 4.0f), Ink());
    canvas.Fill(tile,
                LinearGradient({0, 20}, {0, 164}, {{0.0f, Shade(base, 0.25f)}, {1.0f, Shade(base, -0.12f)}}));
    canvas.Fill(Intersect(tile, RoundRect({36, 28}, {156, 60}, 16)), Hex(0xFFFFFF, 0.3f));
    if (locked)
    {
        // The padlock takes the place of the number and the twinkle, so a locked tile does not say
        // which level it is.
        Padlock(canvas, {96, 88}, 64);
    }
    else
    {
        Lettering(canvas, std::to_string(world) + "-" + std::to_string(level), {96, 92}, 52, 0.18f,
                  Hex(0xFFFFFF), 4.5f);
        canvas.Fill(Cartoon::Twinkle({148, 40}, 10), WithAlpha(w.accent, 0.9f));
    }
    canvas.Pop();
}

// ----- Medals and podiums ------------------------------------------------------------------------

enum class Medal
{
    Time,
    Collectable,
    Finish,
};

// Draws the bare symbol in one flat colour, sized by `r`, with no outline or backing of its own.
// MedalBadge uses it on the disc and Podium on the stone, each with its own colour.
void MedalIcon(Canvas& canvas, Medal medal, Vec2 c, float r, Colour ink)
{
    switch (medal)
    {
    case Medal::Time:
        canvas.Fill(Outline(Circle(c, r * 0.62f), r * 0.14f), ink);
        // A single bent line from twelve o'clock through the centre makes both clock hands.
        canvas.Fill(Stroke({c + Vec2{0, -r * 0.4f}, c, c + Vec2{r * 0.3f, r * 0.12f}}, r * 0.08f), ink);
        break;
    case Medal::Collectable:
        // The hole is cut out of the cog rather than painted over it, so whatever lies behind
        // shows through.
        canvas.Fill(Subtract(Cog(c, r * 0.7f, r * 0.52f, 8), Circle(c, r * 0.2f)), ink);
        break;
    case Medal::Finish:
        // The pole of a flag; the triangle that follows starts 0.03 x `r` to the right of the
        // pole's middle line, inside the pole's thickness, so no gap opens between them.
        canvas.Fill(Capsule(c + Vec2{-r * 0.45f, r * 0.6f}, c + Vec2{-r * 0.45f, -r * 0.62f}, r * 0.07f),
                    ink);
        canvas.Fill(Polygon({c + Vec2{-r * 0.42f, -r * 0.6f}, c + Vec2{r * 0.55f, -r * 0.36f},
                             c + Vec2{-r * 0.42f, -r * 0.08f}}),
                    ink);
        break;
    }
}

// Draws a medal whose disc has radius `r` and centre `c`. The ribbons hang to 1.25 x `r` below the
// centre, so the picture needs more room below `c` than above it.
void MedalBadge(Canvas& canvas, Medal medal, bool earned, Vec2 c, float r)
{
    const Colour ribbonA = earned ? Hex(0xE8504A) : Hex(0x8A879A);
    const Colour ribbonB = earned ? Hex(0x3F7DDB) : Hex(0x6E6B80);
    // The ribbons come before the disc. Their tops start at 0.2 x `r` above the centre, inside the
    // disc, which hides the cut ends.
    Cartoon::Flat(canvas,
                  Polygon({c + Vec2{-r * 0.7f, -r * 0.2f}, c + Vec2{-r * 0.15f, -r * 0.2f},
                           c + Vec2{-r * 0.35f, r * 1.25f}, c + Vec2{-r * 0.6f, r * 1.0f},
                           c + Vec2{-r * 0.9f, r * 1.2f}}),
                  ribbonA, r * 0.06f);
    // The mirror image of the first ribbon, with each x negated; a change to one outline needs the
    // same change here.
    Cartoon::Flat(
        canvas,
        Polygon({c + Vec2{r * 0.7f, -r * 0.2f}, c + Vec2{r * 0.15f, -r * 0.2f},
                 c + Vec2{r * 0.35f, r * 1.25f}, c + Vec2{r * 0.6f, r * 1.0f}, c + Vec2{r * 0.9f, r * 1.2f}}),
        ribbonB, r * 0.06f);
    const Shape disc = Circle(c, r);
    if (earned)
    {
        Cartoon::Body(canvas, disc, Hex(0xFFC93C), r * 0.07f, r * 0.12f);
        canvas.Fill(Outline(Circle(c, r * 0.78f), r * 0.06f), Hex(0xD9912A));
        // The icon is sized from 0.72 x `r`, which keeps it inside the rim line drawn at 0.78 x
        // `r`.
        MedalIcon(canvas, medal, c, r * 0.72f, Hex(0xA8641E));
        canvas.Fill(Cartoon::Twinkle(c + Vec2{r * 0.55f, -r * 0.6f}, r * 0.3f), Hex(0xFFFFFF));
    }
    else
    {
        canvas.Fill(Grow(disc, r * 0.07f), Ink());
        canvas.Fill(disc, Hex(0x8A879A));
        canvas.Fill(Outline(Circle(c, r * 0.78f), r * 0.06f), Hex(0x6E6B80));
        MedalIcon(canvas, medal, c, r * 0.72f, Hex(0x6E6B80));
    }
}

// The result becomes part of the medal and podium file names, so changing a word here changes the
// paths that are written.
const char* MedalName(Medal medal)
{
    switch (medal)
    {
    case Medal::Time:
        return "Time";
    case Medal::Collectable:
        return "Collectable";
    case Medal::Finish:
        return "Finish";
    }
    // Reached just for a value that is none of the enumerators; the cases above return for all
    // three.
    return "";
}

// Paints one frame of a podium on a 256 x 256 design area. `state` is an index: 0 pending, 1
// earned, 2 not earned, in the order of the `states` table in AddUiArt.
void Podium(Canvas& canvas, Medal medal, int state, int frame, int frames)
{
    // Dividing by `frames` and not by `frames` - 1 keeps t below 1, so a loop does not show its
    // first picture twice. Four frames give 0, 0.25, 0.5 and 0.75.
    const float t = static_cast<float>(frame) / static_cast<float>(std::max(frames, 1));
    const Colour stone = state == 2 ? Hex(0x9A98A8) : Hex(0x7F6BD0);
    const Shape block = RoundRect({40, 150}, {216, 250}, 12);
    const Shape cap = RoundRect({28, 134}, {228, 158}, 10);
    Cartoon::GroundShadow(canvas, {128, 250}, {100, 8});
    Cartoon::Body(canvas, block, stone, 4.0f, 8.0f);
    // The cap overlaps the top 8 units of the block and is painted after it, which hides the
    // block's upper edge.
    Cartoon::Body(canvas, cap, Shade(stone, 0.15f), 4.0f, 4.0f);
    canvas.Fill(Outline(RoundRect({60, 172}, {196, 234}, 10), 4.0f), Hex(0xFFFFFF, 0.3f));
    MedalIcon(canvas, medal, {128, 203}, 28, Hex(0xFFFFFF, 0.6f));
    if (state == 0)
    {
        // One hop per loop: the four frames lift the ball by 0, 9.9, 14 and 9.9 units, and the
        // next loop starts on the ground again. The minus sign makes it go up, since y points
        // down.
        const float bounce = -std::abs(std::sin(t * kPi)) * 14.0f;
        const Vec2 c{128, 78 + bounce};
        Cartoon::Body(canvas, Circle(c, 40), Hex(0xFFFFFF), 4.0f, 5.0f);
        Lettering(canvas, "?", c + Vec2{-4, 0}, 44, 0.2f, Hex(0x7F6BD0), 0.1f);
    }
    else if (state == 1)
    {
        // The sine makes a full turn over the loop, so the glow's strength goes 0.45, 0.6, 0.45,
        // 0.3 and joins up with the first frame.
        canvas.Glow({128, 84}, 110, Hex(0xFFE98A, 0.45f + 0.15f * std::sin(t * 2.0f * kPi)));
        MedalBadge(canvas, medal, true, {128, 78}, 44);
        for (int i = 0; i < 4; ++i)
        {
            const float a = t * 2.0f * kPi + static_cast<float>(i) * kPi * 0.5f;
            canvas.Fill(Cartoon::Twinkle(Vec2{128, 82} + Polar(a, 70), 9), Hex(0xFFFFFF, 0.9f));
        }
    }
    else
    {
        // Takes nothing from `t`, so this state needs one frame.
        MedalBadge(canvas, medal, false, {128, 84}, 40);
    }
}

// ----- Big screens -------------------------------------------------------------------------------

Paint GooGradient(float top, float bottom)
{
    // `top` and `bottom` are y positions in the caller's coordinates and should bracket the text.
    // Both ends have x 0, which makes the blend purely vertical.
    return LinearGradient({0, top}, {0, bottom},
                          {{0.0f, Hex(0xD8FF8A)}, {0.45f, Hex(0x8EDB55)}, {1.0f, Hex(0x3F9A3A)}});
}

} // namespace

// Lies outside the unnamed namespace so that other files can call it. `centre` and `height`
// describe the big word; the small line above, the outline and the drips are fractions of
// `height`. At centre y 270 and height 150 the small line is 67.5 high and centred at y 127.5.
void PaintTitle(Canvas& canvas, Vec2 centre, float height)
{
    Lettering(canvas, "MAYHEM AT", centre + Vec2{0, -height * 0.95f}, height * 0.45f, 0.2f,
              LinearGradient({0, centre.y - height * 1.2f}, {0, centre.y - height * 0.7f},
                             {{0.0f, Hex(0xFFE680)}, {1.0f, Hex(0xFFB43B)}}),
              height * 0.08f);
    // Painted step by step and not through Lettering, because the shine and the drips below need
    // the word's shape as well.
    const Shape word = StrokeFont::Centred("GLOOPTOWN", centre, height, 0.24f);
    canvas.Fill(Translate(Grow(word, height * 0.1f), {0, height * 0.1f}), Hex(0x1A1030, 0.45f),
                height * 0.1f);
    canvas.Fill(Grow(word, height * 0.1f), Ink());
    canvas.Fill(word, GooGradient(centre.y - height * 0.6f, centre.y + height * 0.6f));
    // Shrinks the letters a little and keeps what lies in a band near their tops, so the shine
    // follows the strokes and stays off the ink. With centre y 270 and height 150 the band runs
    // from y 180 to 228.
    const Shape shine = Intersect(Grow(word, -height * 0.06f),
                                  RoundRect({centre.x - height * 6, centre.y - height * 0.6f},
                                            {centre.x + height * 6, centre.y - height * 0.28f}, 0));
    canvas.Fill(shine, Hex(0xFFFFFF, 0.45f));
    // The fixed seed puts the drips in the same places on each run. Both random values are drawn
    // before the test below, so a dropped drip does not move the ones after it, but adding another
    // draw would.
    Random random(91);
    for (int i = 0; i < 7; ++i)
    {
        const float x = centre.x + random.Range(-height * 2.6f, height * 2.6f);
        const float y = centre.y + height * 0.5f;
        const float len = random.Range(height * 0.12f, height * 0.3f);
        const Shape drip = Union(Capsule({x, y - height * 0.1f}, {x, y + len}, height * 0.045f),
                                 Circle({x, y + len}, height * 0.07f));
        // A negative distance means inside the shape. The probe sits just above the letters'
        // bottom edge, so a drip is kept only where a stroke stands over it; one that would hang
        // from a gap is skipped, and fewer than seven may appear.
        if (word.Distance({x, y - height * 0.05f}) < 0.0f)
        {
            canvas.Fill(Grow(drip, height * 0.1f), Ink());
            canvas.Fill(drip, Hex(0x5DB83F));
        }
    }
}

namespace
{

// The one full-screen picture kept at 1920 x 1080, so it does not go through Screen, which stores
// the smaller size.
Image MainMenuBackground()
{
    Image image(1920, 1080);
    Canvas canvas(image);
    canvas.Push();
    // The backdrop is designed for 1280 x 720, hence the 1.5. The Pop right after it returns to
    // plain pixels, in which the positions below are given.
    canvas.Scale(1.5f);
    PaintBackdrop(canvas, Meadow());
    canvas.Pop();
    // Darkens the edges: clear out to half the radius, 600 pixels from the middle, then deepening.
    // A corner is about 1101 pixels away, so it stops a little short of the full 0.35.
    canvas.Fill(
        RoundRect({0, 0}, {1920, 1080}, 0),
        RadialGradient({960, 540}, 1200, {{0.5f, Hex(0x000000, 0.0f)}, {1.0f, Hex(0x1A1030, 0.35f)}}));
    PaintTitle(canvas, {960, 270}, 150);

    canvas.Push();
    // This is the top-left corner of the figure's 100 unit square, not its feet. At scale 4.2 the
    // square is 420 pixels wide and reaches down to y 1060, just inside the picture.
    canvas.Translate({250, 640});
    canvas.Scale(4.2f);
    Cartoon::GroundShadow(canvas, {50, 95}, {22, 4});
    VozerPose pose;
    pose.frontArm = 1.7f;
    pose.backArm = 2.4f;
    pose.look = {0.5f, -0.3f};
    pose.mouth = 1;
    pose.scarfLift = 0.6f;
    DrawVozer(canvas, pose);
    canvas.Pop();

    // `at` is the top-left corner of the 100 unit square and `size` the scale. The heavy one's
    // middle, (50, 54) in the square, lands at about (1590, 927). Entries are painted in this
    // order, so a later Gloop covers an earlier one where they overlap.
    const struct
    {
        GloopKind kind;
        Vec2 at;
        float size;
    } gloops[] = {{GloopKind::Heavy, {1380, 700}, 4.2f},
                  {GloopKind::Baby, {1610, 850}, 2.0f},
                  {GloopKind::Bouncy, {1720, 760}, 2.2f},
                  {GloopKind::LightOn, {1540, 620}, 1.8f}};
    for (const auto& g : gloops)
    {
        canvas.Push();
        canvas.Translate(g.at);
        canvas.Scale(g.size);
        GloopPose gloopPose;
        // A negative x turns the gaze to the left, towards the figure on the other side of the
        // picture.
        gloopPose.look = {-0.6f, -0.2f};
        if (g.kind == GloopKind::Heavy)
        {
            gloopPose.eyes = EyeLook::Closed;
            gloopPose.mouth = 3;
        }
        DrawGloop(canvas, g.kind, gloopPose);
        canvas.Pop();
    }
    return image;
}

// Both logo screens share the centre `c`, set 30 units above the middle of the 1280 x 720 area to
// leave room for lettering below. `zant` picks which one is painted.
void PaintSplash(Canvas& canvas, bool zant)
{
    const Vec2 c{640, 330};
    if (zant)
    {
        canvas.Fill(RoundRect({0, 0}, {1280, 720}, 0),
                    RadialGradient(c, 900, {{0.0f, Hex(0x3A2E6E)}, {1.0f, Hex(0x140E2A)}}));
        canvas.Glow(c, 300, Hex(0x8E6BD6, 0.45f));
        const Shape ring = Outline(Circle(c, 130), 22);
        Cartoon::Body(canvas, Circle(c, 120), Hex(0xFFC93C), 8.0f, 12.0f);
        canvas.Fill(Grow(ring, 6.0f), Ink());
        canvas.Fill(ring, Hex(0xFF8A3D));
        // One line through four corners makes the letter; the same shape is grown for its ink
        // edge.
        const Shape z = Stroke({{585, 275}, {695, 275}, {585, 385}, {695, 385}}, 17);
        canvas.Fill(Grow(z, 7.0f), Ink());
        canvas.Fill(z, Hex(0xFFFFFF));
        Lettering(canvas, "ZANT", {640, 535}, 80, 0.2f, Hex(0xFFFFFF), 7.0f);
        Lettering(canvas, "STUDIO", {640, 625}, 32, 0.16f, Hex(0xFFC93C), 4.0f);
    }
    else
    {
        canvas.Fill(RoundRect({0, 0}, {1280, 720}, 0),
                    RadialGradient(c, 900, {{0.0f, Hex(0x17405A)}, {1.0f, Hex(0x07141F)}}));
        // Five arms, each starting 1.25 radians further round and 26 units shorter than the one
        // before: 150, 124, 98, 72 and 46. They are painted largest first, so the small inner ones
        // lie on top.
        for (int i = 0; i < 5; ++i)
        {
            const float r = 150.0f - static_cast<float>(i) * 26.0f;
            std::vector<Vec2> spiral;
            for (int k = 0; k <= 40; ++k)
            {
                const float a = static_cast<float>(i) * 1.25f + static_cast<float>(k) * 0.11f;
                // Over the 41 points the angle advances by 4.4 radians while the radius falls to a
                // third of its start, which winds the arm inwards without reaching the centre.
                spiral.push_back(c + Polar(a, r * (1.0f - static_cast<float>(k) / 60.0f)));
            }
            const Shape arm = Stroke(spiral, 14.0f - static_cast<float>(i) * 1.5f, 3.0f);
            canvas.Fill(Grow(arm, 5.0f), Ink());
            canvas.Fill(arm, Mix(Hex(0x6FF0F0), Hex(0x2FA9C2), static_cast<float>(i) / 5.0f));
        }
        canvas.Glow(c, 120, Hex(0x9CF7FF, 0.6f));
        Lettering(canvas, "VORLIX", {640, 560}, 84, 0.2f,
                  LinearGradient({0, 520}, {0, 600}, {{0.0f, Hex(0xBFFBFF)}, {1.0f, Hex(0x4FC3F7)}}), 7.0f);
    }
}

// Paints a column of text on a 768 x 1536 design area, stored at two thirds of that. `y` is the
// running position: text and figures are placed from it and then move it on.
Image CreditsRoll()
{
    Image image(512, 1024);
    Canvas canvas(image);
    canvas.Scale(512.0f / 768.0f);
    canvas.Fill(RoundRect({24, 0}, {744, 1536}, 48), Hex(0x1A1030, 0.72f));
    // Spaced so that the last line sits whole inside the panel's rounded bottom.
    float y = 96.0f;
    // `gap` is the space after a line, measured from its centre to the centre of the next. The
    // lambda holds `y` by reference, so the order of the calls is the order on the roll.
    const auto line = [&](const std::string& text, float size, Colour colour, float gap)
    {
        Lettering(canvas, text, {384, y}, size, 0.16f, colour, size * 0.1f);
        y += gap;
    };
    const Colour gold = Hex(0xFFC93C);
    const Colour white = Hex(0xFFFFFF);
    const Colour mint = Hex(0xB8F27A);
    line("MAYHEM AT", 40, gold, 70);
    line("GLOOPTOWN", 64, mint, 130);
    line("A ZANT STUDIO GAME", 30, white, 110);
    line("GAME DESIGN", 26, gold, 48);
    line("THE ZANT TEAM", 32, white, 100);
    line("ENGINE AND GAMEPLAY", 26, gold, 48);
    line("THE ZANT TEAM", 32, white, 100);
    line("ART", 26, gold, 48);
    line("DRAWN BY OUR OWN TOOLS", 28, white, 100);
    line("SOUND AND MUSIC", 26, gold, 48);
    line("SYNTHESISED IN HOUSE", 28, white, 100);
    line("PRESENTED WITH", 26, gold, 48);
    line("VORLIX", 36, Hex(0x6FF0F0), 110);
    line("STARRING", 26, gold, 48);
    line("VOZER", 36, white, 56);
    line("AND THE GLOOPS", 30, white, 100);
    const GloopKind cast[4] = {GloopKind::Baby, GloopKind::Bouncy, GloopKind::Heavy, GloopKind::LightOn};
    for (int i = 0; i < 4; ++i)
    {
        canvas.Push();
        // After the lines above, `y` stands at 1360, so the 120 unit squares run from 1320 to
        // 1440. Their left edges are 150 apart, leaving 30 units between neighbours.
        canvas.Translate({84.0f + static_cast<float>(i) * 150.0f, y - 40.0f});
        canvas.Scale(1.2f);
        DrawGloop(canvas, cast[i], GloopPose{});
        canvas.Pop();
    }
    // Brings `y` to 1480 for the last line, 56 units above the panel's end at 1536. A new line
    // needs its height taken from the gaps, or the closing words run out of the panel.
    y += 120.0f;
    line("THANKS FOR PLAYING!", 34, mint, 80);
    return image;
}

// Works in the 1280 x 720 design area and is meant to be run through Screen. The veil and the
// confetti go down before the lettering and the cast, so neither covers them.
void PaintWinScreen(Canvas& canvas)
{
    PaintBackdrop(canvas, Meadow());
    canvas.Fill(RoundRect({0, 0}, {1280, 720}, 0), Hex(0x1A1030, 0.15f));
    // The fixed seed makes the confetti fall in the same places on each run.
    Random random(95);
    const Colour colours[5] = {Hex(0xFF5A6E), Hex(0xFFD23F), Hex(0x4FC3F7), Hex(0x7BE07A), Hex(0xC77DFF)};
    for (int i = 0; i < 90; ++i)
    {
        const Vec2 c{random.Range(0.0f, 1280.0f), random.Range(0.0f, 560.0f)};
        // Each piece is turned about its own centre `c`, so it stays where it was scattered. Half
        // a turn is range enough, because a rectangle looks the same after one.
        const Shape piece =
            Rotate(RoundRect(c - Vec2{8, 3.5f}, c + Vec2{8, 3.5f}, 1.5f), c, random.Range(0.0f, kPi));
        canvas.Fill(piece, colours[i % 5]);
    }
    Lettering(canvas, "YOU DID IT!", {640, 150}, 96, 0.2f, GooGradient(100, 200), 9.0f);
    Lettering(canvas, "GLOOPTOWN IS SAVED FROM MAYHEM", {640, 260}, 34, 0.16f, Hex(0xFFFFFF), 4.0f);
    // The cast stands on a line well above the closing words, so nobody's shoes touch the lettering.
    const float ground = 630.0f;
    canvas.Push();
    // 330 / 3.4 is about 97, so this puts the point 97 units down the figure's square on the
    // ground line. A new scale needs a new offset.
    canvas.Translate({500, ground - 330.0f});
    canvas.Scale(3.4f);
    VozerPose pose;
    pose.frontArm = 2.8f;
    pose.backArm = 2.6f;
    pose.eyes = EyeLook::Closed;
    pose.mouth = 1;
    pose.scarfLift = 0.8f;
    DrawVozer(canvas, pose);
    canvas.Pop();
    // This table, `xs` and `sizes` are read with the same index, so they must stay in step.
    const GloopKind cast[4] = {GloopKind::Baby, GloopKind::Bouncy, GloopKind::Heavy, GloopKind::LightOn};
    const float xs[4] = {320, 860, 960, 1100};
    const float sizes[4] = {1.5f, 1.7f, 2.6f, 1.5f};
    for (int i = 0; i < 4; ++i)
    {
        canvas.Push();
        // Subtracting half the scaled square makes `xs` the middle of the figure, and subtracting
        // all of it puts the square's bottom on the ground line. The heavy one, at 960 and size
        // 2.6, starts at {830, 370}.
        canvas.Translate({xs[i] - 50.0f * sizes[i], ground - 100.0f * sizes[i]});
        canvas.Scale(sizes[i]);
        GloopPose pose2;
        pose2.eyes = EyeLook::Closed;
        pose2.mouth = 1;
        DrawGloop(canvas, cast[i], pose2);
        canvas.Pop();
    }
    Lettering(canvas, "THANKS FOR PLAYING", {640, 694}, 26, 0.16f, Hex(0xFFC93C), 3.5f);
}

// This and the next three functions fix the palette, because Screen can pass its painter a canvas
// and nothing else.
void PaintDusk(Canvas& canvas)
{
    PaintBackdrop(canvas, Dusk());
}

void PaintMeadow(Canvas& canvas)
{
    PaintBackdrop(canvas, Meadow());
}

void PaintRooftops(Canvas& canvas)
{
    PaintBackdrop(canvas, Rooftops());
}

// The fourth world's corner of the level select: the clockwork factory's own hall.
void PaintClockwork(Canvas& canvas)
{
    PaintBackdrop(canvas, Factory());
}

// The four worlds in the screen's quarters: meadow and dusk above, the night roofs and the clockwork
// below, split by a slanted line and a band across the middle.
Image LevelSelectBackground()
{
    // The meadow picture is the base that the other three are copied into, so the upper left
    // quarter needs no copying. The four pictures have the same size, which lets one x and y
    // address them all.
    Image image = Screen(PaintMeadow);
    const Image dusk = Screen(PaintDusk);
    const Image rooftops = Screen(PaintRooftops);
    const Image clockwork = Screen(PaintClockwork);
    // Turns pixels into design units, 1.333 to a pixel, so the split below uses the same numbers
    // as the lines drawn over it.
    const float toDesign = 1280.0f / static_cast<float>(kScreenWidth);
    constexpr float kMiddle = 340.0f;
    for (int y = 0; y < kScreenHeight; ++y)
    {
        for (int x = 0; x < kScreenWidth; ++x)
        {
            const float dx = static_cast<float>(x) * toDesign;
            const float dy = static_cast<float>(y) * toDesign;
            // The border slants from x 700 at the top to x 580 at the bottom. The ink line further
            // down has the same two end points and hides the jagged pixel edge; move them
            // together.
            const bool right = dx > 700.0f - 120.0f * dy / 720.0f;
            if (dy < kMiddle)
            {
                if (right)
                {
                    image.At(x, y) = dusk.At(x, y);
                }
            }
            else
            {
                // The lower backdrops are lifted so their rooftops, not their skies, show.
                const int from = std::min(kScreenHeight - 1, y + kScreenHeight / 4);
                // The rooftops are read 135 rows further down: the first lower row, 255, shows row
                // 390 of that picture. The min above keeps the row inside the image. The factory
                // is read from its own row.
                image.At(x, y) = right ? clockwork.At(x, y) : rooftops.At(x, from);
            }
        }
    }
    // The canvas comes after the pixel copying, so lines, veil and text lie over all four
    // quarters.
    Canvas canvas(image);
    canvas.Scale(1.0f / toDesign);
    canvas.Fill(Stroke({{700, 0}, {580, 720}}, 6), Ink());
    canvas.Fill(Stroke({{0, kMiddle}, {1280, kMiddle}}, 6), Ink());
    // The veil is painted before the lettering, so it dims the backdrops and leaves the words
    // bright.
    canvas.Fill(RoundRect({0, 0}, {1280, 720}, 0), Hex(0x1A1030, 0.18f));
    Lettering(canvas, "LEVEL SELECT", {640, 52}, 50, 0.2f, Hex(0xFFFFFF), 5.5f);
    // `at` is the centre of a world's title, and its name goes 36 units lower. The lower pair
    // starts at 384, clear of the band at 340.
    const struct
    {
        const char* title;
        const char* name;
        Vec2 at;
        std::uint32_t colour;
    } worlds[4] = {{"WORLD 1", "MEADOW TOWN", {320, 116}, 0xB8F27A},
                   {"WORLD 2", "DUSKY CAVES", {960, 116}, 0x6FF0F0},
                   {"WORLD 3", "ROOFTOPS AT NIGHT", {320, 384}, 0xFFB347},
                   {"WORLD 4", "CLOCKWORK FACTORY", {960, 384}, 0xF2D16B}};
    for (const auto& world : worlds)
    {
        Lettering(canvas, world.title, world.at, 30, 0.18f, Hex(world.colour), 4.0f);
        Lettering(canvas, world.name, world.at + Vec2{0, 36}, 18, 0.16f, Hex(0xFFFFFF), 2.5f);
    }
    return image;
}

// Designed on 960 x 540 units and stored at two thirds of that. The veil covers the whole picture
// but is partly transparent.
Image PauseBackground()
{
    Image image(640, 360);
    Canvas canvas(image);
    canvas.Scale(640.0f / 960.0f);
    canvas.Fill(RoundRect({0, 0}, {960, 540}, 0), Hex(0x1A1030, 0.55f));
    // 30 pixels a world unit: the panel starts below the level's time bar (whose bottom is 2.15 units
    // from the top) and holds the title and five buttons 2.2 units apart.
    Panel(canvas, {300, 81}, {660, 489}, Hex(0x7F6BD0), 36);
    Lettering(canvas, "PAUSED", {480, 111}, 44, 0.2f, Hex(0xFFFFFF), 5.0f);
    return image;
}

// What a confirm dialog lays over everything behind it, so that only the question stands out.
Image ConfirmDim()
{
    // One flat colour needs no detail, so a tiny image stretched over the screen is enough; 64 x
    // 36 keeps the 16 to 9 shape.
    Image image(64, 36);
    image.Fill(Hex(0x1A1030, 0.7f));
    return image;
}

// The game's own mouse pointer: a Gloop-green arrow with an ink outline, its tip at the cell's
// top-left corner (design units: 128 across the cell).
void Pointer(Canvas& canvas)
{
    canvas.Scale(64.0f / 128.0f);
    // The tip at {12, 10} comes to pixel (6, 5) after halving. That margin holds the 7 unit ink
    // edge, which would be cut off if the tip sat in the very corner.
    const Shape arrow = Polygon({{12, 10}, {12, 100}, {36, 80}, {54, 118}, {72, 110}, {54, 72}, {86, 70}});
    canvas.Fill(Translate(Grow(arrow, 7.0f), {3, 5}), Hex(0x000000, 0.3f), 6.0f);
    canvas.Fill(Grow(arrow, 7.0f), Ink());
    canvas.Fill(arrow, LinearGradient({12, 10}, {60, 118}, {{0.0f, Hex(0xE4FFA6)}, {1.0f, Hex(0x6CC03A)}}));
    canvas.Fill(Stroke({{20, 26}, {20, 78}}, 3.5f), Hex(0xFFFFFF, 0.7f));
}

// Designed on 768 x 432 units. The text sits at y 120, high in a panel that ends at 408, which
// leaves the lower part free for buttons.
Image ConfirmPanel(const std::string& question)
{
    Image image(512, 288);
    Canvas canvas(image);
    canvas.Scale(512.0f / 768.0f);
    Panel(canvas, {24, 24}, {744, 408}, Hex(0x5B8FD9), 40);
    // Texts over 16 characters use the smaller lettering: "QUIT THE GAME?" has 14 and gets 42,
    // "BACK TO MAIN MENU?" has 18 and gets 34. There are just these two sizes, so a much longer
    // question would have to be checked against the panel.
    Lettering(canvas, question, {384, 120}, question.size() > 16 ? 34.0f : 42.0f, 0.18f, Hex(0xFFFFFF), 4.5f);
    return image;
}

// Builds the stage from back to front: wall, light beams, floor, curtains, the strip across the
// top and the title.
void PaintPodiumScreenBackground(Canvas& canvas)
{
    canvas.Fill(RoundRect({0, 0}, {1280, 720}, 0),
                LinearGradient({0, 0}, {0, 720}, {{0.0f, Hex(0x3A2E6E)}, {1.0f, Hex(0x1A1030)}}));
    for (int i = 0; i < 3; ++i)
    {
        const float x = 340.0f + static_cast<float>(i) * 300.0f;
        // The beams have centres at x 340, 640 and 940 and widen from 80 to 300 units. They run on
        // to y 640 so that the floor, painted next from y 600, covers their soft lower ends.
        canvas.Fill(Polygon({{x - 40, 0}, {x + 40, 0}, {x + 150, 640}, {x - 150, 640}}), Hex(0xFFF3C0, 0.12f),
                    20.0f);
    }
    canvas.Fill(RoundRect({0, 600}, {1280, 720}, 0),
                LinearGradient({0, 600}, {0, 720}, {{0.0f, Hex(0xB07A4E)}, {1.0f, Hex(0x7D5236)}}));
    canvas.Fill(Stroke({{0, 600}, {1280, 600}}, 4), Ink());
    for (int side = 0; side < 2; ++side)
    {
        // `x0` is the screen edge and `dir` points inwards, so one set of numbers gives both
        // curtains as mirror images.
        const float x0 = side == 0 ? 0.0f : 1280.0f;
        const float dir = side == 0 ? 1.0f : -1.0f;
        std::vector<Vec2> curtain{{x0, 0}, {x0 + dir * 230, 0}};
        for (int k = 0; k <= 20; ++k)
        {
            const float t = static_cast<float>(k) / 20.0f;
            // The inner edge narrows from 150 units at the top to about 50 at the bottom, and the
            // sine adds the folds. The points run downwards, and the corner added after the loop
            // closes the outline along the screen edge.
            curtain.push_back({x0 + dir * (150.0f - 90.0f * t + 14.0f * std::sin(t * 18.0f)), t * 720.0f});
        }
        curtain.push_back({x0, 720});
        const Shape cloth = Polygon(curtain);
        canvas.Fill(Grow(cloth, 5.0f), Ink());
        canvas.Fill(cloth, LinearGradient({x0, 0}, {x0 + dir * 200, 0},
                                          {{0.0f, Hex(0x9E2F3F)}, {1.0f, Hex(0xD9485A)}}));
    }
    // Painted after the curtains to cover their upper ends.
    Cartoon::Flat(canvas, RoundRect({0, 0}, {1280, 56}, 0), Hex(0xB8384A), 4.0f);
    // The title keeps to the top, leaving the strip under it for the "PERFECT!" banner.
    Lettering(canvas, "LEVEL COMPLETE!", {640, 100}, 52, 0.2f, Hex(0xFFC93C), 6.0f);
}

// Paints one frame of the waving banner on a 512 x 192 design area. `frames` divides without a
// guard, so it must be above zero.
Image CelebrationBanner(int frame, int frames)
{
    Image image(384, 144);
    Canvas canvas(image);
    canvas.Scale(0.75f);
    const float t = static_cast<float>(frame) / static_cast<float>(frames);
    // Four frames give 0, 1, 0 and -1, which shift the ribbon's ripple one way and the other. The
    // sine closes on itself, so the loop has no seam.
    const float wave = std::sin(t * 2.0f * kPi);
    std::vector<Vec2> top;
    std::vector<Vec2> bottom;
    for (int i = 0; i <= 24; ++i)
    {
        const float x = 60.0f + 392.0f * static_cast<float>(i) / 24.0f;
        // A ripple of 8 units that moves with `wave`, on an arch that lifts the middle by 12. The
        // bottom edge is the same curve 70 units lower, so the ribbon keeps an even height.
        const float y = 60.0f + 8.0f * std::sin(static_cast<float>(i) / 24.0f * kPi * 2.0f + wave * 1.5f) -
                        12.0f * std::sin(static_cast<float>(i) / 24.0f * kPi);
        top.push_back({x, y});
        bottom.push_back({x, y + 70.0f});
    }
    std::vector<Vec2> ribbon = top;
    // The bottom points are added in reverse, so the outline goes right along the top and back
    // left along the bottom. In their original order the polygon would cross itself.
    ribbon.insert(ribbon.end(), bottom.rbegin(), bottom.rend());
    for (int side = 0; side < 2; ++side)
    {
        const float x = side == 0 ? 70.0f : 442.0f;
        const float d = side == 0 ? -1.0f : 1.0f;
        // The ribbon's tails come before the band: they start at x 70 and 442, inside the band's
        // 60 to 452, and their inner ends vanish behind it.
        Cartoon::Flat(canvas,
                      Polygon({{x, 80}, {x + d * 60, 80}, {x + d * 40, 115}, {x + d * 60, 150}, {x, 150}}),
                      Hex(0xB8384A), 4.0f);
    }
    const Shape band = Polygon(ribbon);
    Cartoon::Body(canvas, band, Hex(0xE8504A), 4.5f, 6.0f);
    Lettering(canvas, "PERFECT!", {256, 92 + wave * 2.0f}, 44, 0.2f, Hex(0xFFE35C), 4.5f);
    for (int i = 0; i < 3; ++i)
    {
        const Vec2 p{100.0f + static_cast<float>(i) * 156.0f,
                     30.0f + 6.0f * std::sin(t * 2.0f * kPi + static_cast<float>(i))};
        canvas.Fill(Cartoon::Twinkle(p, 14), Hex(0xFFFFFF));
    }
    return image;
}

// Paints the pinata on a 256 x 256 design area. `swing` is its turn about the hook in radians;
// `burst` is 0 while it is whole and 1 when the pieces are furthest out.
void Pinata(Canvas& canvas, float swing, float burst)
{
    const Vec2 hook{128, 0};
    const Vec2 body{128, 140};
    // Turns everything about the hook at the top edge, so the body swings like a pendulum instead
    // of spinning in place.
    canvas.Push();
    canvas.Translate(hook);
    canvas.Rotate(swing);
    canvas.Translate(-hook);
    if (burst <= 0.0f)
    {
        canvas.Fill(Stroke({hook, body + Vec2{0, -58}}, 2.0f), Ink());
    }
    const Colour layers[5] = {Hex(0xFF5A6E), Hex(0xFFD23F), Hex(0x4FC3F7), Hex(0x7BE07A), Hex(0xC77DFF)};
    // Made anew with the same seed for each frame, so a piece draws the same random spin in all of
    // them and seems to fly on smoothly. A generator kept between frames would make the pieces
    // jump about.
    Random random(97);
    const int pieces = 10;
    for (int i = 0; i < pieces; ++i)
    {
        const float a = static_cast<float>(i) * 2.0f * kPi / static_cast<float>(pieces);
        const Vec2 dir = Polar(a, 1.0f);
        // Pieces fly outwards in step with `burst` and drop with its square, as if falling. At 0.5
        // a piece is 60 out and 20 down, at 1 it is 120 out and 80 down.
        const Vec2 offset = dir * (burst * 120.0f) + Vec2{0, burst * burst * 80.0f};
        canvas.Push();
        canvas.Translate(body + offset);
        canvas.Rotate(burst * random.Range(-3.0f, 3.0f));
        canvas.Translate(-body);
        // Ten slices are 0.628 radians apart and each is 0.66 wide, so neighbours overlap slightly
        // and the whole body shows no cracks. The triangle reaches well past the ellipse, which
        // alone shapes the outer edge.
        const Shape wedge =
            Intersect(Ellipse(body, {70, 58}),
                      Polygon({body, body + Polar(a - 0.33f, 120), body + Polar(a + 0.33f, 120)}));
        // Ink and fill fade to 0.4 at full burst, while the white stripe below fades to nothing.
        canvas.Fill(Grow(wedge, 3.0f), WithAlpha(Ink(), 1.0f - burst * 0.6f));
        canvas.Fill(wedge, WithAlpha(layers[i % 5], 1.0f - burst * 0.6f));
        canvas.Fill(Intersect(wedge, Stroke(Arc(body, {50, 40}, a - 0.4f, a + 0.4f, 6), 3.0f)),
                    Hex(0xFFFFFF, 0.5f * (1.0f - burst)));
        canvas.Pop();
    }
    if (burst <= 0.0f)
    {
        // The face exists just on the whole body; like the string, it is gone from the first burst
        // frame.
        Cartoon::Eye(canvas, body + Vec2{-22, -8}, {11, 14}, {0, 0.2f}, EyeLook::Open, 2.5f);
        Cartoon::Eye(canvas, body + Vec2{22, -8}, {11, 14}, {0, 0.2f}, EyeLook::Open, 2.5f);
        Cartoon::Smile(canvas, body + Vec2{0, 20}, 26, 0.5f, 2.2f);
    }
    else
    {
        for (int i = 0; i < 12; ++i)
        {
            // The sweets spread with `burst` and fall with its square, but by at most 50 units
            // against the pieces' 80.
            const Vec2 p = body + Polar(random.Range(0.0f, 2.0f * kPi), burst * random.Range(40.0f, 110.0f)) +
                           Vec2{0, burst * burst * 50.0f};
            Cartoon::Body(canvas, Circle(p, 7), layers[i % 5], 2.0f, 1.5f);
        }
    }
    canvas.Pop();
}

// ----- Hints: what to press, drawn as keys and pad buttons ----------------------------------------

// A keyboard key seen from the front: a light cap on a darker base, its legend in ink.
void Keycap(Canvas& canvas, Vec2 centre, float width, const std::string& legend)
{
    // The height is fixed and the width is the caller's. The base reaches 10 units below the cap,
    // so the key extends further down from `centre` than up.
    const float h = 70.0f;
    const Vec2 min = centre - Vec2{width / 2.0f, h / 2.0f};
    const Vec2 max = centre + Vec2{width / 2.0f, h / 2.0f};
    const Shape base = RoundRect(min, max + Vec2{0, 10}, 14);
    canvas.Fill(Grow(base, 4.0f), Ink());
    canvas.Fill(base, Hex(0x9C98AE));
    const Shape cap = RoundRect(min, max, 14);
    canvas.Fill(cap, LinearGradient(min, {min.x, max.y}, {{0.0f, Hex(0xFFFFFF)}, {1.0f, Hex(0xDCD8EA)}}));
    canvas.Fill(Outline(cap, 3.0f), Hex(0x8C88A0, 0.6f));
    // Fits the legend to the cap less 22 units of margin, at 40 or smaller. On a 74 wide key the
    // room is 52, so a legend measuring 80 at full size would get 40 x 52 / 80 = 26.
    const float size = std::min(40.0f, 40.0f * (width - 22.0f) / StrokeFont::Measure(legend, 40.0f, 0.2f));
    canvas.Fill(StrokeFont::Centred(legend, centre + Vec2{0, 1}, size, 0.2f), Ink());
}

// A round gamepad face button in its colour, with its letter.
void PadButton(Canvas& canvas, Vec2 centre, Colour colour, const std::string& letter)
{
    // The darker copy 5 units lower shows beneath the face as the button's side, with its own ink
    // behind it.
    canvas.Fill(Circle(centre + Vec2{0, 6}, 38), Ink());
    canvas.Fill(Circle(centre + Vec2{0, 5}, 34), Shade(colour, -0.4f));
    canvas.Fill(Circle(centre, 38), Ink());
    canvas.Fill(Circle(centre, 34),
                RadialGradient(centre - Vec2{10, 12}, 46, {{0.0f, Shade(colour, 0.35f)}, {1.0f, colour}}));
    canvas.Fill(StrokeFont::Centred(letter, centre + Vec2{0, 1}, 36, 0.22f), Hex(0xFFFFFF));
}

// The pad's left stick from above, pushed to the side.
void PadStick(Canvas& canvas, Vec2 centre)
{
    canvas.Fill(Circle(centre, 44), Ink());
    canvas.Fill(Circle(centre, 40), Hex(0x4A4660));
    canvas.Fill(Circle(centre, 30), Ink());
    canvas.Fill(Circle(centre, 26),
                RadialGradient(centre - Vec2{8, 8}, 34, {{0.0f, Hex(0x8A86A0)}, {1.0f, Hex(0x5E5A74)}}));
}

// A fat arrow from `from` to `to` with an ink edge.
void HintArrow(Canvas& canvas, Vec2 from, Vec2 to, float width, Colour colour)
{
    // `from` and `to` must differ, because the length is divided by below.
    const Vec2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const Vec2 u = d * (1.0f / length);
    const Vec2 n{-u.y, u.x};
    const float head = width * 1.6f;
    // The head takes the last 1.6 x `width` of the arrow and the shaft the rest. From {80, 120} to
    // {40, 120} at width 18 the head is 28.8 long and the neck lies at x 68.8, so much shorter
    // arrows would have no shaft left.
    const Vec2 neck = to - u * head;
    const Shape arrow = Union(Capsule(from, neck, width * 0.5f),
                              Polygon({to, neck + n * head * 0.75f, neck - n * head * 0.75f}));
    canvas.Fill(Grow(arrow, 4.0f), Ink());
    canvas.Fill(arrow, colour);
}

// The ink and the blurred shadow lie outside `min` and `max`, so callers leave a margin of 12
// units or more to the picture's edge.
void HintPanel(Canvas& canvas, Vec2 min, Vec2 max)
{
    const Shape panel = RoundRect(min, max, 28);
    canvas.Fill(Translate(panel, {0, 6}), Hex(0x000000, 0.25f), 10.0f);
    canvas.Fill(Grow(panel, 5.0f), Ink());
    canvas.Fill(panel, LinearGradient(min, {min.x, max.y},
                                      {{0.0f, Hex(0xFFF8E0, 0.94f)}, {1.0f, Hex(0xF3E6C4, 0.94f)}}));
}

// Vozer in `pose`, his 100-unit design square scaled to `size` with its bottom centre at `feet`.
void SmallVozer(Canvas& canvas, Vec2 feet, float size, const VozerPose& pose)
{
    canvas.Push();
    // Puts the point at 96 of the figure's 100 units on `feet`. With feet at {175, 200} and size
    // 200 the square starts at {75, 8}.
    canvas.Translate(feet - Vec2{size / 2.0f, size * 0.96f});
    canvas.Scale(size / 100.0f);
    DrawVozer(canvas, pose);
    canvas.Pop();
}

void SmallGloop(Canvas& canvas, Vec2 centre, float size)
{
    canvas.Push();
    // Centres the 100 unit square, in which the Gloop itself sits around (50, 54), so it appears
    // slightly low: at size 100 and centre y 115 its middle is at y 119.
    canvas.Translate(centre - Vec2{size / 2.0f, size / 2.0f});
    canvas.Scale(size / 100.0f);
    DrawGloop(canvas, GloopKind::Baby, GloopPose{});
    canvas.Pop();
}

void SmallCog(Canvas& canvas, Vec2 c, float r)
{
    // The hole is cut out before the shape is grown, so the ink also runs round the inside of the
    // hole.
    const Shape cog = Subtract(Cog(c, r, r * 0.76f, 10, 0.2f), Circle(c, r * 0.26f));
    canvas.Fill(Grow(cog, 3.0f), Ink());
    canvas.Fill(cog, Cartoon::Shaded(cog, Hex(0xFFC93C), 4.0f));
    canvas.Fill(Cartoon::Twinkle(c + Vec2{r * 0.9f, -r * 0.9f}, r * 0.35f), Hex(0xFFFFFF));
}

// Arm and leg on the same side swing opposite ways, as in a real stride. Fields not set here, or
// in the two poses that follow, keep their defaults.
VozerPose RunPose()
{
    VozerPose pose;
    pose.lean = 0.15f;
    pose.frontLeg = 0.7f;
    pose.backLeg = -0.6f;
    pose.backKnee = 0.6f;
    pose.frontArm = -0.6f;
    pose.backArm = 0.7f;
    pose.scarfLift = 0.8f;
    pose.mouth = 2;
    return pose;
}

VozerPose JumpPose()
{
    VozerPose pose;
    pose.frontLeg = 0.4f;
    pose.frontKnee = 0.8f;
    pose.backLeg = -0.2f;
    pose.backKnee = 0.9f;
    pose.frontArm = 2.6f;
    pose.backArm = 2.3f;
    pose.mouth = 1;
    return pose;
}

VozerPose KickPose()
{
    VozerPose pose;
    pose.lean = -0.15f;
    pose.frontLeg = 1.5f;
    pose.backArm = 0.8f;
    pose.frontArm = -0.5f;
    pose.mouth = 2;
    return pose;
}

// Walk, jump and kick, each a picture of Vozer doing it over what makes him do it.
Image ControlsHint(bool pad)
{
    // Drawn in plain pixels with no scale. Three panels 310 wide start at x 20, 356 and 692, so
    // the last one ends at 1002 and its ink stays inside the 1024 pixels.
    Image image(1024, 320);
    Canvas canvas(image);
    for (int panel = 0; panel < 3; ++panel)
    {
        const float x = 20.0f + 336.0f * static_cast<float>(panel);
        HintPanel(canvas, {x, 14}, {x + 310, 300});
    }
    // Walk.
    SmallVozer(canvas, {175, 200}, 200, RunPose());
    HintArrow(canvas, {80, 120}, {40, 120}, 18, Hex(0x6CC24A));
    HintArrow(canvas, {270, 120}, {310, 120}, 18, Hex(0x6CC24A));
    // Jump.
    SmallVozer(canvas, {500, 185}, 185, JumpPose());
    HintArrow(canvas, {620, 170}, {620, 50}, 18, Hex(0x6CC24A));
    // Kick, and the Gloop flying from his boot.
    SmallVozer(canvas, {790, 205}, 195, KickPose());
    SmallGloop(canvas, {930, 80}, 80);
    HintArrow(canvas, {870, 130}, {898, 108}, 12, Hex(0xF0A63A));
    // Just this strip depends on the device. The figures above are the same in both pictures, so
    // the game can swap them without anything else moving.
    if (pad)
    {
        PadStick(canvas, {175, 245});
        HintArrow(canvas, {118, 245}, {80, 245}, 14, Ink());
        HintArrow(canvas, {232, 245}, {270, 245}, 14, Ink());
        // 511 is the middle of the second panel, 356 + 155; the key in the other branch uses the
        // same x.
        PadButton(canvas, {511, 240}, Hex(0x5DB83F), "A");
        // Two buttons in the kick panel, as there are two keys for it in the other branch.
        PadButton(canvas, {800, 240}, Hex(0x3F7DDB), "X");
        PadButton(canvas, {895, 240}, Hex(0xE8504A), "B");
    }
    else
    {
        Keycap(canvas, {130, 245}, 74, "A");
        Keycap(canvas, {220, 245}, 74, "D");
        Keycap(canvas, {511, 245}, 74, "W");
        Keycap(canvas, {745, 245}, 74, "S");
        Keycap(canvas, {880, 245}, 170, "SPACE");
    }
    return image;
}

// A Gloop kicked into a cog takes it: boot, flying Gloop, cog.
Image KickCogHint()
{
    Image image(640, 256);
    Canvas canvas(image);
    HintPanel(canvas, {14, 14}, {626, 242});
    SmallVozer(canvas, {110, 235}, 225, KickPose());
    HintArrow(canvas, {190, 160}, {250, 130}, 14, Hex(0xF0A63A));
    SmallGloop(canvas, {320, 115}, 100);
    // The flight path is a plain curve; the short arrow after it starts just before the curve's
    // end and gives it a head pointing at the cog.
    canvas.Fill(Stroke(QuadraticCurve({380, 110}, {430, 60}, {480, 100}), 6.0f), Hex(0xF0A63A));
    HintArrow(canvas, {470, 100}, {500, 118}, 12, Hex(0xF0A63A));
    SmallCog(canvas, {560, 130}, 44);
    return image;
}

// The way on from a podium: the key or button, then the exit's arrow.
Image PodiumHint(bool pad)
{
    // Reads from left to right: the input, an arrow, the exit sign. The two versions differ just
    // in the input at the left.
    Image image(512, 160);
    Canvas canvas(image);
    HintPanel(canvas, {12, 12}, {500, 148});
    if (pad)
    {
        PadButton(canvas, {120, 80}, Hex(0x5DB83F), "A");
    }
    else
    {
        Keycap(canvas, {135, 76}, 200, "ENTER");
    }
    HintArrow(canvas, {260, 80}, {340, 80}, 22, Hex(0x6CC24A));
    // The exit sign's own arrow shape, as Vozer sees it at the end of every level.
    const Shape sign = Polygon({{370, 48}, {440, 48}, {476, 80}, {440, 112}, {370, 112}});
    canvas.Fill(Grow(sign, 4.0f), Ink());
    canvas.Fill(sign, Cartoon::Shaded(sign, Hex(0xC98A4B), 4.0f));
    canvas.Fill(StrokeFont::Centred("EXIT", {415, 81}, 26, 0.2f), Hex(0xFFE27A));
    return image;
}

// The credits can be skipped: the key or button, then a fast-forward mark.
Image SkipHint(bool pad)
{
    Image image(384, 144);
    Canvas canvas(image);
    HintPanel(canvas, {12, 12}, {372, 132});
    if (pad)
    {
        PadButton(canvas, {110, 72}, Hex(0xE8504A), "B");
    }
    else
    {
        Keycap(canvas, {115, 68}, 130, "ESC");
    }
    for (int i = 0; i < 2; ++i)
    {
        const float x = 220.0f + 58.0f * static_cast<float>(i);
        // Each wedge is 58 wide, the same as the step between them, so the second starts exactly
        // where the first one's tip ends. Its ink, painted later, overlaps that tip.
        const Shape wedge = Polygon({{x, 38}, {x + 58, 72}, {x, 106}});
        canvas.Fill(Grow(wedge, 4.0f), Ink());
        canvas.Fill(wedge, Hex(0x6CC24A));
    }
    return image;
}

// The options screen's row marks: a music note, and a loudspeaker with its sound waves.
Image OptionIcon(bool music)
{
    Image image(128, 128);
    Canvas canvas(image);
    if (music)
    {
        // Joining the parts into one shape gives the note a single outline; drawn one by one, each
        // head and stem would get its own ink line across the next.
        const Shape note =
            Union({Ellipse({44, 92}, {18, 14}), Ellipse({94, 80}, {18, 14}), Capsule({58, 90}, {58, 28}, 6),
                   Capsule({108, 78}, {108, 18}, 6), Polygon({{52, 22}, {114, 10}, {114, 34}, {52, 46}})});
        Cartoon::Body(canvas, note, Hex(0xFFC93C), 5.0f, 4.0f);
    }
    else
    {
        const Shape speaker = Polygon({{16, 48}, {40, 48}, {70, 22}, {70, 106}, {40, 80}, {16, 80}});
        Cartoon::Body(canvas, speaker, Hex(0xFFC93C), 5.0f, 4.0f);
        for (int wave = 0; wave < 2; ++wave)
        {
            // Two arcs with radii 22 and 40, opening to the right within 0.9 radians either side
            // of level. The outer one stays inside the 128 unit picture, which leaves no room for
            // a third at this spacing.
            const float r = 22.0f + 18.0f * static_cast<float>(wave);
            const Shape arc = Stroke(Arc({74, 64}, {r, r}, -0.9f, 0.9f, 12), 5.0f);
            canvas.Fill(Grow(arc, 3.0f), Ink());
            canvas.Fill(arc, Hex(0xFFFFFF));
        }
    }
    return image;
}
} // namespace

// Registers all the pictures painted here. The callables capture by value what they need, because
// loop variables and local strings are gone once this returns.
void AddUiArt(AssetCatalogue& catalogue)
{
    catalogue.AddTexture(SheetAsset(
        kUi + "MainMenu\\UI_MainMenuBG_V2.DDS", 1920, 1080, 1, 16.0f, 9.0f,
        "main-menu background with the title; the renderer pulses \"please\" over it", MainMenuBackground));

    // `name` goes into the file names and `label` onto the button. Labels of one character get the
    // large lettering in MenuButton.
    const struct
    {
        const char* name;
        const char* label;
        std::uint32_t colour;
    } buttons[] = {
        {"Play", "PLAY", 0x5DB83F},
        {"Credits", "CREDITS", 0x3F7DDB},
        {"Exit", "EXIT", 0xE8504A},
        {"Back", "BACK", 0x8E6BD6},
        {"Resume", "RESUME", 0x5DB83F},
        {"Restart", "RESTART", 0x2BB3A8},
        {"LevelSelect", "LEVEL SELECT", 0xF0A63A},
        {"MainMenu", "MAIN MENU", 0x3F7DDB},
        {"Quit", "QUIT", 0xE8504A},
        {"Yes", "YES", 0x5DB83F},
        {"No", "NO", 0xE8504A},
        {"Options", "OPTIONS", 0x2BB3A8},
        {"Minus", "-", 0x8E6BD6},
        {"Plus", "+", 0x8E6BD6},
        {"Fullscreen", "FULL SCREEN", 0x3F7DDB},
    };
    for (const auto& b : buttons)
    {
        AddButton(catalogue, b.name, b.label, Hex(b.colour));
    }

    // Makes sixteen tiles with five pictures each. LevelButton's colour table has four entries, so
    // a fifth world would need its own there.
    for (int world = 1; world <= 4; ++world)
    {
        for (int level = 1; level <= 4; ++level)
        {
            const std::string id = std::to_string(world) + "-" + std::to_string(level);
            const std::string base = kUi + "LevelSelect\\UI_LevelButton_" + id + "_";
            const auto sheet = [world, level](ButtonState state, int frames)
            {
                return [world, level, state, frames]
                {
                    Image image(kLevelButton * frames, kLevelButton);
                    for (int f = 0; f < frames; ++f)
                    {
                        Canvas canvas(image, {kLevelButton * f, 0, kLevelButton * (f + 1), kLevelButton});
                        canvas.Scale(static_cast<float>(kLevelButton) / 192.0f);
                        LevelButton(canvas, world, level, state,
                                    static_cast<float>(f) / static_cast<float>(std::max(frames - 1, 1)));
                    }
                    return image;
                };
            };
            const std::string what = "level " + id + " button, ";
            catalogue.AddTexture(SheetAsset(base + "Idle.DDS", kLevelButton, kLevelButton, 1, 1.0f, 1.0f,
                                            what + "idle (2 x 2 units)", sheet(ButtonState::Idle, 1)));
            catalogue.AddTexture(SheetAsset(base + "Hovered.DDS", kLevelButton, kLevelButton, 1, 1.0f, 1.0f,
                                            what + "hovered", sheet(ButtonState::Hovered, 1)));
            // As with the menu buttons, the 3 given to SheetAsset and the 3 given to the painter
            // must match.
            catalogue.AddTexture(SheetAsset(base + "Pressed.DDS", kLevelButton, kLevelButton, 3, 1.0f, 1.0f,
                                            what + "pressed (once)", sheet(ButtonState::Pressed, 3)));
            catalogue.AddTexture(SheetAsset(base + "Locked.DDS", kLevelButton, kLevelButton, 1, 1.0f, 1.0f,
                                            what + "locked: grey with a padlock",
                                            sheet(ButtonState::Locked, 1)));
            catalogue.AddTexture(SheetAsset(base + "LockedFocused.DDS", kLevelButton, kLevelButton, 1, 1.0f,
                                            1.0f, what + "locked and focused: the padlock in the focus ring",
                                            sheet(ButtonState::LockedFocused, 1)));
        }
    }

    for (Medal medal : {Medal::Time, Medal::Collectable, Medal::Finish})
    {
        const std::string name = MedalName(medal);
        for (bool earned : {true, false})
        {
            catalogue.AddTexture(SheetAsset(
                kUi + "Medals\\UI_Medal_" + name + (earned ? "_Earned" : "_NotEarned") + ".DDS", 128, 128, 1,
                0.4f, 0.4f,
                name + " medal badge, " + (earned ? "earned (gold)" : "not earned (grey; also for Pending)"),
                [medal, earned]
                {
                    Image image(128, 128);
                    Canvas canvas(image);
                    MedalBadge(canvas, medal, earned, {64, 56}, 40);
                    return image;
                }));
        }
        // The order here is a contract with Podium, which receives the index: 0, 1 and 2 must stay
        // pending, earned and not earned. `frameCounts` and `whats` are read with the same index.
        const char* states[3] = {"Pending", "Earned", "NotEarned"};
        const int frameCounts[3] = {4, 4, 1};
        const char* whats[3] = {"a bouncing question mark (loop)", "a shining gold medal (loop)",
                                "a grey empty medal"};
        for (int s = 0; s < 3; ++s)
        {
            // AddSheet calls for one frame at a time on a canvas the painter is given, so there is
            // no cell arithmetic here, unlike in the button sheets above.
            catalogue.AddSheet(kUi + "Podium\\UI_Podium_" + name + "_" + states[s] + ".DDS", kPodium, kPodium,
                               frameCounts[s], 1.5f, 1.5f, name + " podium, " + states[s] + ": " + whats[s],
                               [medal, s](Canvas& canvas, int frame, int frames)
                               {
                                   canvas.Scale(static_cast<float>(kPodium) / 256.0f);
                                   Podium(canvas, medal, s, frame, frames);
                               });
        }
    }

    // A new Image that nothing has painted on is fully transparent, so it can be returned as it
    // is.
    catalogue.AddTexture(SheetAsset(kUi + "Podium\\UI_Celebration_Waiting.DDS", 64, 64, 1, 0.5f, 0.5f,
                                    "celebration while waiting: fully transparent",
                                    [] { return Image(64, 64); }));
    catalogue.AddTexture(SheetAsset(kUi + "Podium\\UI_Celebration_Banner.DDS", 384, 144, 4, 4.0f, 1.5f,
                                    "\"PERFECT!\" banner waving (loop)",
                                    []
                                    {
                                        // Puts four finished pictures side by side. The 4 appears
                                        // in the frame count, the sheet's width, the loop and the
                                        // call, and the cell width 384 must match the image
                                        // CelebrationBanner makes.
                                        Image sheet(384 * 4, 144);
                                        for (int f = 0; f < 4; ++f)
                                        {
                                            sheet.Composite(CelebrationBanner(f, 4), 384 * f, 0);
                                        }
                                        return sheet;
                                    }));
    catalogue.AddSheet(
        kUi + "Podium\\UI_Pinata_Whole.DDS", kPodium, kPodium, 4, 1.5f, 1.5f,
        "Gloop pinata hanging and swaying (loop)",
        [](Canvas& canvas, int frame, int frames)
        {
            canvas.Scale(static_cast<float>(kPodium) / 256.0f);
            // Four frames swing by 0, 0.12, 0 and -0.12 radians, and the next loop carries on from
            // there without a jump.
            Pinata(canvas,
                   0.12f * std::sin(2.0f * kPi * static_cast<float>(frame) / static_cast<float>(frames)),
                   0.0f);
        });
    catalogue.AddSheet(kUi + "Podium\\UI_Pinata_Burst.DDS", kPodium, kPodium, 6, 1.5f, 1.5f,
                       "pinata bursting into pieces and sweets (once)",
                       [](Canvas& canvas, int frame, int frames)
                       {
                           canvas.Scale(static_cast<float>(kPodium) / 256.0f);
                           // Counting from `frame` + 1 runs the burst from 1/6 to 1. Starting at 0
                           // would show the whole pinata again, string and face included.
                           Pinata(canvas, 0.0f, static_cast<float>(frame + 1) / static_cast<float>(frames));
                       });

    // The inner lambda has no captures, so it converts to the function pointer Screen wants; the
    // choice of logo is written into it.
    catalogue.AddTexture(SheetAsset(kUi + "Splash\\UI_Splash_ZantLogo.DDS", kScreenWidth, kScreenHeight, 1,
                                    16.0f, 9.0f, "\"Zant\" studio logo splash, full screen",
                                    [] { return Screen([](Canvas& c) { PaintSplash(c, true); }); }));
    catalogue.AddTexture(SheetAsset(kUi + "Splash\\UI_Splash_Vorlix.DDS", kScreenWidth, kScreenHeight, 1,
                                    16.0f, 9.0f, "\"Vorlix\" logo splash, full screen",
                                    [] { return Screen([](Canvas& c) { PaintSplash(c, false); }); }));
    catalogue.AddTexture(SheetAsset(kUi + "Credits\\UI_Credits_Roll.DDS", 512, 1024, 1, 6.0f, 12.0f,
                                    "credits roll (12 x 24 units) for the scrolling credits", CreditsRoll));
    catalogue.AddTexture(SheetAsset(kUi + "WinScreen\\UI_WinScreen.DDS", kScreenWidth, kScreenHeight, 1,
                                    16.0f, 9.0f, "win screen: \"YOU DID IT!\" with the whole cast",
                                    [] { return Screen(PaintWinScreen); }));
    catalogue.AddTexture(
        SheetAsset(kUi + "LevelSelect\\UI_LevelSelectBG.DDS", kScreenWidth, kScreenHeight, 1, 16.0f, 9.0f,
                   "level-select background: worlds 1 and 2 above, 3 and 4 below", LevelSelectBackground));
    catalogue.AddTexture(SheetAsset(kUi + "Pause\\UI_PauseBG.DDS", 640, 360, 1, 16.0f, 9.0f,
                                    "pause overlay: dimmed screen and a \"PAUSED\" panel for five buttons",
                                    PauseBackground));
    catalogue.AddTexture(SheetAsset(kUi + "Confirm\\UI_Confirm_Dim.DDS", 64, 36, 1, 16.0f, 9.0f,
                                    "dark veil a confirm dialog lays over the whole screen behind it",
                                    ConfirmDim));
    catalogue.AddTexture(SheetAsset(kUi + "Pointer\\UI_Pointer.DDS", 64, 64, 1, 0.45f, 0.45f,
                                    "mouse pointer: Gloop-green arrow, tip at the top-left corner",
                                    []
                                    {
                                        Image image(64, 64);
                                        Canvas canvas(image);
                                        Pointer(canvas);
                                        return image;
                                    }));
    catalogue.AddTexture(SheetAsset(kUi + "Podium\\UI_PodiumScreenBG.DDS", kScreenWidth, kScreenHeight, 1,
                                    16.0f, 9.0f, "podium screen stage with curtains and \"LEVEL COMPLETE!\"",
                                    [] { return Screen(PaintPodiumScreenBackground); }));

    const std::string hints = kUi + "Hints\\UI_Hint_";
    for (bool pad : {false, true})
    {
        const std::string input = pad ? "Pad" : "Keys";
        const std::string by = pad ? " (gamepad)" : " (keyboard)";
        // The display sizes of the hints keep the shape of their pixels: 1024 / 320 and 5.0 /
        // 1.5625 are both 3.2. Changing one pair without the other would stretch the picture.
        catalogue.AddTexture(SheetAsset(hints + "Controls_" + input + ".DDS", 1024, 320, 1, 5.0f, 1.5625f,
                                        "walk, jump and kick: Vozer doing each over its controls" + by,
                                        [pad] { return ControlsHint(pad); }));
        catalogue.AddTexture(SheetAsset(hints + "Podium_" + input + ".DDS", 512, 160, 1, 2.0f, 0.625f,
                                        "the way on from a podium: the key, an arrow, the exit sign" + by,
                                        [pad] { return PodiumHint(pad); }));
        catalogue.AddTexture(SheetAsset(hints + "Skip_" + input + ".DDS", 384, 144, 1, 1.5f, 0.5625f,
                                        "the credits can be skipped: the key and a fast-forward mark" + by,
                                        [pad] { return SkipHint(pad); }));
    }
    for (bool music : {true, false})
    {
        catalogue.AddTexture(SheetAsset(
            kUi + "Options\\UI_Options_" + (music ? "Music" : "Sound") + ".DDS", 128, 128, 1, 0.8f, 0.8f,
            music ? "options screen: the music row's note" : "options screen: the sound row's loudspeaker",
            [music] { return OptionIcon(music); }));
    }
    catalogue.AddTexture(SheetAsset(hints + "KickCog.DDS", 640, 256, 1, 3.0f, 1.2f,
                                    "a kicked Gloop takes the cog: Vozer's kick, the Gloop flying, the cog",
                                    KickCogHint));
    // The last entry is a heading rather than a question: the same panel serves as the options
    // board.
    const struct
    {
        const char* name;
        const char* question;
    } confirms[] = {{"Quit", "QUIT THE GAME?"},
                    {"LevelSelect", "BACK TO LEVEL SELECT?"},
                    {"MainMenu", "BACK TO MAIN MENU?"},
                    {"Options", "OPTIONS"}};
    for (const auto& c : confirms)
    {
        // Copied into a string of its own so that the painter can capture it by value and does not
        // depend on `c`, which ends with the loop.
        const std::string question = c.question;
        catalogue.AddTexture(
            SheetAsset(kUi + "Confirm\\UI_Confirm_" + c.name + ".DDS", 512, 288, 1, 6.0f, 3.375f,
                       "confirm dialog \"" + question + "\", room for YES and NO below the text",
                       [question] { return ConfirmPanel(question); }));
    }
}

} // namespace assetgen
