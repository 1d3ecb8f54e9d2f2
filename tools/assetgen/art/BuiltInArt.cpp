/*
 * Draws the textures that the renderer expects in the working directory and registers them with
 * their sizes and scales. AddBuiltInArt stores the drawing functions without calling them, so
 * pixels are made when the generator runs an entry's draw function. Each drawing creates its own
 * image and paints back to front, with outlined parts laid down as a grown ink copy under the
 * fill. BuiltIn describes the single-cell textures; the lettering sheet is described by hand
 * because it has many cells.
 */
#include "tools/assetgen/art/BuiltInArt.h"

#include "tools/assetgen/art/Cartoon.h"
#include "tools/assetgen/art/GloopArt.h"
#include "tools/assetgen/art/Palette.h"
#include "tools/assetgen/raster/Noise.h"
#include "tools/assetgen/raster/StrokeFont.h"

namespace assetgen
{

namespace
{

Image DebugSquare()
{
    Image image(128, 128);
    Canvas canvas(image);
    const Shape box = RoundRect({8, 8}, {120, 120}, 14);
    Cartoon::Body(canvas, box, Hex(0xB8BCC8), 5.0f, 8.0f);
    canvas.Fill(Outline(RoundRect({24, 24}, {104, 104}, 8), 4.0f), Hex(0x8A8FA0));
    return image;
}

Image DebugCircle()
{
    Image image(64, 64);
    Canvas canvas(image);
    // The gradient runs to radius 30 while the disc ends at 28, so about 0.13 alpha is left at the
    // rim for the soft edge to take to nothing.
    canvas.Fill(
        Circle({32, 32}, 28),
        RadialGradient({32, 32}, 30,
                       {{0.0f, Hex(0xFFFFFF)}, {0.55f, Hex(0xFFFFFF, 0.85f)}, {1.0f, Hex(0xFFFFFF, 0.0f)}}),
        2.0f);
    return image;
}

Image LoadingSquare()
{
    Image image(512, 512);
    Canvas canvas(image);
    const Shape card = RoundRect({16, 16}, {496, 496}, 56);
    canvas.Fill(Grow(card, 8.0f), Ink());
    canvas.Fill(card, LinearGradient({0, 16}, {0, 496}, {{0.0f, Hex(0x8E6BD6)}, {1.0f, Hex(0x4B3A8C)}}));
    canvas.Fill(Outline(RoundRect({40, 40}, {472, 472}, 40), 4.0f), Hex(0xFFFFFF, 0.25f));
    // The moved and scaled space is confined to the Gloop, so the text below keeps pixel
    // coordinates. A width of 100 units covers 240 pixels here, from 136 to 376, centred across
    // the 512 card.
    canvas.Push();
    canvas.Translate({136, 70});
    canvas.Scale(2.4f);
    GloopPose pose;
    pose.look = {0.0f, -0.3f};
    pose.mouth = 1;
    DrawGloop(canvas, GloopKind::Baby, pose);
    canvas.Pop();
    const Shape text = StrokeFont::Centred("LOADING...", {256, 400}, 44, 0.2f);
    canvas.Fill(Grow(text, 5.0f), Ink());
    canvas.Fill(text, Hex(0xFFE35C));
    return image;
}

Image ErrorGloop()
{
    Image image(256, 256);
    Canvas canvas(image);
    canvas.Scale(2.56f);
    GloopPose pose;
    pose.eyes = EyeLook::Cross;
    DrawGloop(canvas, GloopKind::Error, pose);
    return image;
}

// The developer's lettering sheet: characters 32 to 126 in rows of 16 cells of 32 x 40 pixels, white
// with an ink outline so the tint the game gives them reads over any level, then one solid white cell
// that the game stretches for rectangles and lines. The layout is the game's (graphics/DevDraw.h).
Image DeveloperFont()
{
    constexpr int kColumns = 16;
    constexpr int kRows = 6;
    constexpr float kCellWidth = 32.0f;
    constexpr float kCellHeight = 40.0f;
    constexpr float kCapHeight = 22.0f;
    constexpr float kCapTop = 9.0f;
    Image image(static_cast<int>(kCellWidth) * kColumns, static_cast<int>(kCellHeight) * kRows);
    Canvas canvas(image);
    // Starts at 33 because a space has nothing to draw; its cell 0 stays clear. 'A' is code 65, so
    // cell 33: column 1, row 2, with its corner at 32, 80.
    for (int code = 33; code < 127; ++code)
    {
        const int cell = code - 32;
        const float left = static_cast<float>(cell % kColumns) * kCellWidth;
        const float top = static_cast<float>(cell / kColumns) * kCellHeight;
        const std::string character(1, static_cast<char>(code));
        // Measured with the same height and stroke value as the layout below, or the glyph would
        // sit off centre in its cell.
        const float width = StrokeFont::Measure(character, kCapHeight, 0.13f);
        const Shape glyph = StrokeFont::Layout(character, {left + (kCellWidth - width) * 0.5f, top + kCapTop},
                                               kCapHeight, 0.13f);
        canvas.Fill(Grow(glyph, 2.2f), Ink());
        canvas.Fill(glyph, Hex(0xFFFFFF));
    }
    // Code 127 maps to cell 95, the last one: column 15, row 5, corner at 480, 200. The rectangle
    // runs one pixel past each side so that edge smoothing falls outside the cell and its border
    // pixels stay solid white.
    const float solidLeft = static_cast<float>((127 - 32) % kColumns) * kCellWidth;
    const float solidTop = static_cast<float>((127 - 32) / kColumns) * kCellHeight;
    canvas.Fill(RoundRect({solidLeft - 1.0f, solidTop - 1.0f},
                          {solidLeft + kCellWidth + 1.0f, solidTop + kCellHeight + 1.0f}, 0.0f),
                Hex(0xFFFFFF));
    return image;
}

TextureAsset BuiltIn(const char* file, int size, float scale, const char* what, Image (*draw)())
{
    TextureAsset t;
    t.gamePath = file;
    // A size of 960 selects the wide 960 x 540 cell; other sizes are square. The vertical scale
    // follows the same ratio: 16 x 0.5625 = 9.
    t.cellWidth = size == 960 ? 960 : size;
    t.cellHeight = size == 960 ? 540 : size;
    t.scaleX = scale;
    t.scaleY = size == 960 ? scale * 0.5625f : scale;
    t.description = what;
    t.draw = draw;
    return t;
}

} // namespace

Image PleaseOverlayImage()
{
    // Half the menu background's resolution: the overlay is only soft light, stretched over the same quad.
    Image image(960, 540);
    Canvas canvas(image);
    // Halving the scale lets the coordinates below be written for a 1920 x 1080 picture.
    canvas.Scale(0.5f);
    canvas.Fill(
        Ellipse({960, 250}, {760, 190}),
        RadialGradient(
            {960, 250}, 760,
            {{0.0f, Hex(0xFFF6C0, 0.55f)}, {0.6f, Hex(0xFFE070, 0.25f)}, {1.0f, Hex(0xFFD040, 0.0f)}}),
        40.0f);
    const Shape word = StrokeFont::Centred("GLOOPTOWN", {960, 270}, 150, 0.24f);
    canvas.Fill(Grow(word, 6.0f), Hex(0xF0FFB0, 0.8f), 30.0f);
    // The fixed seed puts the sixteen sparkles in the same places on each run; an extra draw
    // inside the loop would move the ones after it.
    Random random(93);
    for (int i = 0; i < 16; ++i)
    {
        const Vec2 p{random.Range(300.0f, 1620.0f), random.Range(90.0f, 440.0f)};
        const float r = random.Range(12.0f, 26.0f);
        canvas.Glow(p, r * 2.5f, Hex(0xFFFFFF, 0.6f));
        canvas.Fill(Cartoon::Twinkle(p, r), Hex(0xFFFFFF, 0.95f));
    }
    canvas.Glow({1540, 560}, 180, Hex(0xFFE98A, 0.6f));
    return image;
}
void AddBuiltInArt(AssetCatalogue& catalogue)
{
    catalogue.AddTexture(BuiltIn("Box.DDS", 128, 1.0f,
                                 "built-in \"DebugSquare\": drawn for any texture key never loaded",
                                 DebugSquare));
    catalogue.AddTexture(BuiltIn("Circle.DDS", 64, 0.3f,
                                 "built-in \"DebugCircle\": soft white disc, the default particle",
                                 DebugCircle));
    catalogue.AddTexture(BuiltIn("please.DDS", 960, 16.0f,
                                 "built-in \"please\": additive glow over the title and sparkles, drawn on "
                                 "the main-menu background's quad",
                                 PleaseOverlayImage));
    catalogue.AddTexture(BuiltIn(
        "loadingScreenSquare.DDS", 512, 8.0f,
        "built-in \"LoadingScreen\": the square shown while the game starts (16 x 16 units)", LoadingSquare));
    catalogue.AddTexture(BuiltIn(
        "Character_Gloop_ErrorGloop.DDS", 256, 1.0f,
        "error texture: magenta Gloop with X eyes, shown for any texture that fails to load", ErrorGloop));
    TextureAsset font;
    font.gamePath = "DevFont.DDS";
    font.cellWidth = 32;
    font.cellHeight = 40;
    // These must agree with the grid constants in DeveloperFont: 16 x 6 cells of 32 x 40 give its
    // 512 x 240 image, and the 96 frames include the blank space and the solid cell.
    font.columns = 16;
    font.rows = 6;
    font.frames = 96;
    font.description =
        "built-in \"DevFont\": the developer's lettering for the author's tools, white with an "
        "ink outline, and a solid cell for rectangles";
    font.draw = DeveloperFont;
    catalogue.AddTexture(font);
}

} // namespace assetgen
