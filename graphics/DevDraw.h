// Graphics: the developer's layer, drawn over the whole picture after the draw list. The level
// author's tools (the data findings note, the author's overlay, the level editor) write rectangles,
// lines and text into it during a frame; the next Graphics::Render draws them in the order given, then
// empties the layer, so whatever a tool stops writing is gone at the next frame. It owns no object and
// no draw item; its lettering is the built-in "DevFont" sheet (the game's own marker-pen capitals with
// an ink outline), so it stays readable over any level. The player never sees it unless a tool is on.
#pragma once

#include "math/Vector2d.h"

#include <string>
#include <vector>

namespace DevDraw
{
// Where coordinates are given: the level's world units (y up, as the camera shows them), or pixels of
// the 1920 x 1080 picture (origin at the top-left, y down), whatever the window's size.
enum class Space
{
    World,
    Picture,
};

// Multiplies the white of the sheet: red, green, blue and opacity, each 0..1.
struct Colour
{
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
    float alpha = 1.0f;
};

// The texture key and file of the lettering sheet (a built-in texture of the working directory).
constexpr const char* kFontKey = "DevFont";
constexpr const char* kFontFile = "DevFont.DDS";
// The sheet: characters 32 to 126 in rows of 16 cells, then one solid white cell for rectangles.
constexpr int kFontColumns = 16;
constexpr int kFontRows = 6;
constexpr int kFirstCharacter = 32;
constexpr int kSolidCell = 127 - kFirstCharacter;
// A cell is 32 x 40 pixels, its capitals 22 pixels tall with their top 9 pixels from the cell's top,
// each centred across its cell.
constexpr int kCellWidth = 32;
constexpr int kCellHeight = 40;
constexpr int kCapHeight = 22;
constexpr int kCapTop = 9;
// Each character's advance as a share of the text's height (the lettering is drawn monospaced).
constexpr float kAdvance = 0.86f;

// One thing the layer holds, as it was given; the renderer places it on the picture.
struct Item
{
    enum class Kind
    {
        // `from` and `to` are opposite corners.
        Rect,
        // `from` and `to` are the ends; `size` is the thickness in pixels.
        Line,
        // `from` is the text's top-left corner, `offset` this character's distance from it in pixels,
        // `size` the capitals' height in pixels, `cell` the character's cell of the sheet.
        Character,
    };
    Kind kind = Kind::Rect;
    Space space = Space::Picture;
    Vector2d from;
    Vector2d to;
    float offset = 0.0f;
    float size = 0.0f;
    int cell = kSolidCell;
    Colour colour;
};

// A filled rectangle between two opposite corners.
void Rect(Space space, Vector2d corner, Vector2d opposite, Colour colour);
// A rectangle's outline, `thickness` pixels wide, inside the corners given.
void Frame(Space space, Vector2d corner, Vector2d opposite, float thickness, Colour colour);
// A line `thickness` pixels wide.
void Line(Space space, Vector2d from, Vector2d to, float thickness, Colour colour);
// Text whose top-left corner is at `at`, capitals `height` pixels tall; characters the sheet lacks are
// drawn as "?". Lower-case letters are drawn as capitals.
void Text(Space space, Vector2d at, float height, Colour colour, const std::string& text);
// Width in pixels of `text` drawn `height` pixels tall.
float TextWidth(const std::string& text, float height);

// What the layer holds for the next frame, in the order given.
const std::vector<Item>& Items();
// Empties the layer (the renderer does it after each frame).
void Clear();
} // namespace DevDraw
