/*
 * Turns text into one vector shape by looking up a drawing for each character and stroking it with
 * a pen of even thickness. Layout and Measure walk the text the same way: Find supplies the glyph,
 * with '?' standing in for a missing one, and the position then advances by the glyph's width, a
 * letter gap and the pen's thickness. Centred combines the two, measuring first and then laying
 * out from the resulting corner. The glyph table is built on the first lookup and shared,
 * read-only, by later calls.
 */
#include "tools/assetgen/raster/StrokeFont.h"

#include <cctype>
#include <map>
#include <vector>

namespace assetgen
{

namespace
{

// Glyphs are designed on a grid where capitals are 10 units tall, y down from their top.
constexpr float kDesignHeight = 10.0f;
// The gap is between the pen edges of neighbouring letters, because the advance adds the pen's
// thickness separately.
constexpr float kLetterGap = 2.2f;

using Path = std::vector<Vec2>;

// The table fills this struct by position (width, strokes, dots), so reordering the fields means
// rewriting the entries.
struct Glyph
{
    // Measured on the strokes' centre lines, so pen thickness is left out and a lone upright such
    // as '|' has width 0.
    float width = 6.0f;
    std::vector<Path> strokes;
    std::vector<Vec2> dots;
};

// Points are appended without merging, so ends that differ are bridged by a straight piece: in 'S'
// the upper arc stops at (3, 5.1) and the lower one starts at (3, 4.9).
Path Join(Path a, const Path& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Runs right along the top, round a half circle as tall as the bowl, and back to the left edge.
// The left side stays open, so letters add their stem as a separate stroke. Bowl(0, 0, 4.8, 5.4)
// has radius 2.4 and its half circle centred at (3.0, 2.4). The bowl must be at least as wide as
// its radius, or the top line would run backwards.
Path Bowl(float left, float top, float bottom, float right)
{
    const float radius = (bottom - top) * 0.5f;
    Path p{{left, top}, {right - radius, top}};
    p = Join(p, Arc({right - radius, top + radius}, {radius, radius}, -kPi / 2.0f, kPi / 2.0f, 12));
    p.push_back({left, bottom});
    return p;
}

// Keys must be capitals, digits or punctuation: Find folds letters to upper case first, so an
// entry under a lower-case letter would not be reached. Assigning the same key twice keeps the
// later drawing.
std::map<char, Glyph> BuildGlyphs()
{
    std::map<char, Glyph> g;
    g['A'] = {6.6f, {{{0, 10}, {3.3f, 0}, {6.6f, 10}}, {{1.3f, 6.6f}, {5.3f, 6.6f}}}, {}};
    g['B'] = {6.0f, {{{0, 0}, {0, 10}}, Bowl(0, 0, 4.8f, 5.4f), Bowl(0, 4.8f, 10, 6.0f)}, {}};
    // The falling angle sweeps anticlockwise on screen, from 0.75 radians above the +x axis to
    // 0.75 below it, leaving the mouth open on the right.
    g['C'] = {6.4f, {Arc({3.4f, 5}, {3.4f, 5}, -0.75f, -2.0f * kPi + 0.75f, 28)}, {}};
    g['D'] = {6.4f, {{{0, 0}, {0, 10}}, Bowl(0, 0, 10, 6.4f)}, {}};
    g['E'] = {5.6f, {{{5.6f, 0}, {0, 0}, {0, 10}, {5.6f, 10}}, {{0, 5}, {4.4f, 5}}}, {}};
    g['F'] = {5.4f, {{{5.4f, 0}, {0, 0}, {0, 10}}, {{0, 5}, {4.2f, 5}}}, {}};
    g['G'] = {6.6f,
              {Join(Arc({3.4f, 5}, {3.4f, 5}, -0.75f, -2.0f * kPi + 0.2f, 28), {{6.6f, 5.6f}}),
               {{3.8f, 5.6f}, {6.6f, 5.6f}, {6.6f, 9.0f}}},
              {}};
    g['H'] = {6.2f, {{{0, 0}, {0, 10}}, {{6.2f, 0}, {6.2f, 10}}, {{0, 5}, {6.2f, 5}}}, {}};
    g['I'] = {3.6f, {{{1.8f, 0}, {1.8f, 10}}, {{0, 0}, {3.6f, 0}}, {{0, 10}, {3.6f, 10}}}, {}};
    // With y pointing down, angles 0 to pi pass through the bottom, taking the hook from the stem
    // at (5.4, 7) to its tip at (0, 7).
    g['J'] = {5.4f, {Join({{5.4f, 0}, {5.4f, 7}}, Arc({2.7f, 7}, {2.7f, 3}, 0, kPi, 14))}, {}};
    g['K'] = {6.0f, {{{0, 0}, {0, 10}}, {{6.0f, 0}, {0, 6.2f}}, {{2.2f, 4.4f}, {6.0f, 10}}}, {}};
    g['L'] = {5.4f, {{{0, 0}, {0, 10}, {5.4f, 10}}}, {}};
    g['M'] = {7.6f, {{{0, 10}, {0, 0}, {3.8f, 6.4f}, {7.6f, 0}, {7.6f, 10}}}, {}};
    g['N'] = {6.4f, {{{0, 10}, {0, 0}, {6.4f, 10}, {6.4f, 0}}}, {}};
    g['O'] = {7.0f, {Arc({3.5f, 5}, {3.5f, 5}, 0, 2.0f * kPi, 32)}, {}};
    g['P'] = {6.0f, {{{0, 10}, {0, 0}}, Bowl(0, 0, 5.6f, 6.0f)}, {}};
    g['Q'] = {7.0f, {Arc({3.5f, 5}, {3.5f, 5}, 0, 2.0f * kPi, 32), {{4.4f, 7.0f}, {7.2f, 10.4f}}}, {}};
    g['R'] = {6.2f, {{{0, 10}, {0, 0}}, Bowl(0, 0, 5.6f, 6.0f), {{3.0f, 5.6f}, {6.2f, 10}}}, {}};
    g['S'] = {6.0f,
              {Join(Arc({3.0f, 2.55f}, {2.8f, 2.55f}, -0.45f, -1.5f * kPi, 16),
                    Arc({3.0f, 7.45f}, {3.0f, 2.55f}, -kPi / 2.0f, 0.8f * kPi, 16))},
              {}};
    g['T'] = {6.4f, {{{0, 0}, {6.4f, 0}}, {{3.2f, 0}, {3.2f, 10}}}, {}};
    g['U'] = {6.2f, {Join(Join({{0, 0}}, Arc({3.1f, 6.6f}, {3.1f, 3.4f}, kPi, 0, 16)), {{6.2f, 0}})}, {}};
    g['V'] = {6.6f, {{{0, 0}, {3.3f, 10}, {6.6f, 0}}}, {}};
    g['W'] = {8.8f, {{{0, 0}, {2.2f, 10}, {4.4f, 3.2f}, {6.6f, 10}, {8.8f, 0}}}, {}};
    g['X'] = {6.4f, {{{0, 0}, {6.4f, 10}}, {{6.4f, 0}, {0, 10}}}, {}};
    g['Y'] = {6.4f, {{{0, 0}, {3.2f, 5.2f}, {6.4f, 0}}, {{3.2f, 5.2f}, {3.2f, 10}}}, {}};
    g['Z'] = {6.2f, {{{0, 0}, {6.2f, 0}, {0, 10}, {6.2f, 10}}}, {}};
    g['0'] = {6.0f, {Arc({3.0f, 5}, {3.0f, 5}, 0, 2.0f * kPi, 30)}, {}};
    g['1'] = {4.6f, {{{0.6f, 2.2f}, {3.0f, 0}, {3.0f, 10}}, {{0.6f, 10}, {4.6f, 10}}}, {}};
    g['2'] = {6.0f, {Join(Arc({3.0f, 3.0f}, {3.0f, 3.0f}, -2.7f, 0.55f, 16), {{0, 10}, {6.2f, 10}})}, {}};
    g['3'] = {6.0f,
              {Join(Arc({3.0f, 2.6f}, {2.8f, 2.6f}, -2.6f, kPi / 2.0f, 16),
                    Arc({3.0f, 7.4f}, {3.0f, 2.6f}, -kPi / 2.0f, 2.6f, 16))},
              {}};
    g['4'] = {6.4f, {{{4.6f, 10}, {4.6f, 0}, {0, 7}, {6.4f, 7}}}, {}};
    g['5'] = {6.0f,
              {Join({{5.6f, 0}, {0.6f, 0}, {0.4f, 4.6f}}, Arc({3.0f, 6.8f}, {3.0f, 3.2f}, -2.4f, 2.5f, 18))},
              {}};
    g['6'] = {6.2f,
              {Arc({3.1f, 6.8f}, {3.1f, 3.2f}, 0, 2.0f * kPi, 24),
               QuadraticCurve({0.05f, 6.8f}, {0.2f, 0.4f}, {5.0f, 0.2f}, 12)},
              {}};
    g['7'] = {6.0f, {{{0, 0}, {6.0f, 0}, {2.2f, 10}}}, {}};
    g['8'] = {6.0f,
              {Arc({3.0f, 2.5f}, {2.6f, 2.5f}, 0, 2.0f * kPi, 22),
               Arc({3.0f, 7.5f}, {3.0f, 2.5f}, 0, 2.0f * kPi, 22)},
              {}};
    g['9'] = {6.2f,
              {Arc({3.1f, 3.2f}, {3.1f, 3.2f}, 0, 2.0f * kPi, 24),
               QuadraticCurve({6.15f, 3.2f}, {6.0f, 9.6f}, {1.2f, 9.8f}, 12)},
              {}};
    g['-'] = {3.6f, {{{0, 5.6f}, {3.6f, 5.6f}}}, {}};
    g['+'] = {5.0f, {{{0, 5.4f}, {5.0f, 5.4f}}, {{2.5f, 2.9f}, {2.5f, 7.9f}}}, {}};
    // A width of 0 still moves the text on, since the letter gap and pen thickness are added to
    // it.
    g['!'] = {0.0f, {{{0, 0}, {0, 6.4f}}}, {{0, 9.7f}}};
    g['.'] = {0.0f, {}, {{0, 9.7f}}};
    g[','] = {0.6f, {{{0.6f, 9.4f}, {0, 11.2f}}}, {}};
    g[':'] = {0.0f, {}, {{0, 3.6f}, {0, 9.7f}}};
    g['\''] = {0.0f, {{{0, 0}, {0, 2.6f}}}, {}};
    g['/'] = {4.4f, {{{0, 10.4f}, {4.4f, -0.4f}}}, {}};
    g['?'] = {5.6f, {Join(Arc({2.8f, 2.8f}, {2.8f, 2.8f}, -2.8f, 1.2f, 16), {{2.8f, 6.6f}})}, {{2.8f, 9.7f}}};
    g['&'] = {
        7.0f,
        {Join(Join({{7.0f, 10}}, CubicCurve({7.0f, 10}, {-1.0f, 3.0f}, {1.2f, -1.0f}, {3.6f, 0.6f}, 18)),
              CubicCurve({3.6f, 0.6f}, {6.0f, 2.2f}, {-3.0f, 6.4f}, {2.6f, 9.8f}, 18)),
         {{2.6f, 9.8f}, {4.6f, 9.4f}, {6.6f, 6.6f}}},
        {}};
    // What the developer's lettering needs besides: file names, keys and numbers.
    g['_'] = {5.4f, {{{0, 10.6f}, {5.4f, 10.6f}}}, {}};
    g['='] = {5.0f, {{{0, 3.8f}, {5.0f, 3.8f}}, {{0, 7.0f}, {5.0f, 7.0f}}}, {}};
    g['"'] = {1.8f, {{{0, 0}, {0, 2.6f}}, {{1.8f, 0}, {1.8f, 2.6f}}}, {}};
    // The ellipse is centred at x 3.4, beyond the glyph's right edge, and its leftmost point, at
    // angle -pi, touches x 0.
    g['('] = {2.4f, {Arc({3.4f, 5}, {3.4f, 5.8f}, -kPi * 0.62f, -kPi * 1.38f, 14)}, {}};
    g[')'] = {2.4f, {Arc({-1.0f, 5}, {3.4f, 5.8f}, -kPi * 0.38f, kPi * 0.38f, 14)}, {}};
    g['['] = {2.4f, {{{2.4f, -0.6f}, {0, -0.6f}, {0, 10.6f}, {2.4f, 10.6f}}}, {}};
    g[']'] = {2.4f, {{{0, -0.6f}, {2.4f, -0.6f}, {2.4f, 10.6f}, {0, 10.6f}}}, {}};
    g['<'] = {4.6f, {{{4.6f, 1.6f}, {0, 5.4f}, {4.6f, 9.2f}}}, {}};
    g['>'] = {4.6f, {{{0, 1.6f}, {4.6f, 5.4f}, {0, 9.2f}}}, {}};
    g['*'] = {4.6f, {{{2.3f, 1.0f}, {2.3f, 7.0f}}, {{0, 2.5f}, {4.6f, 5.5f}}, {{0, 5.5f}, {4.6f, 2.5f}}}, {}};
    g['#'] = {6.0f,
              {{{2.0f, 0.6f}, {1.2f, 9.4f}},
               {{4.8f, 0.6f}, {4.0f, 9.4f}},
               {{0, 3.4f}, {6.0f, 3.4f}},
               {{0, 6.6f}, {6.0f, 6.6f}}},
              {}};
    g['%'] = {6.4f,
              {{{6.0f, 0.4f}, {0.4f, 9.6f}},
               Arc({1.4f, 1.8f}, {1.4f, 1.6f}, 0, 2.0f * kPi, 12),
               Arc({5.0f, 8.2f}, {1.4f, 1.6f}, 0, 2.0f * kPi, 12)},
              {}};
    g[';'] = {0.6f, {{{0.6f, 9.4f}, {0, 11.2f}}}, {{0.6f, 3.6f}}};
    g['|'] = {0.0f, {{{0, -0.6f}, {0, 10.6f}}}, {}};
    g['\\'] = {4.4f, {{{0, -0.4f}, {4.4f, 10.4f}}}, {}};
    g[' '] = {3.4f, {}, {}};
    return g;
}

// Returns null for a character without a drawing. The map is constant after its first use, so the
// pointers stay valid for the rest of the program.
const Glyph* Find(char c)
{
    static const std::map<char, Glyph> glyphs = BuildGlyphs();
    // toupper is undefined for negative values other than EOF, which a plain char above 127 can
    // be, hence the cast to unsigned char.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto it = glyphs.find(upper);
    return it == glyphs.end() ? nullptr : &it->second;
}

} // namespace

Shape StrokeFont::Layout(const std::string& text, Vec2 topLeft, float capHeight, float weight)
{
    const float unit = capHeight / kDesignHeight;
    const float radius = weight * capHeight * 0.5f;
    std::vector<Shape> parts;
    // Starting half a pen in puts the outer edge of the first stroke, rather than its centre line,
    // at topLeft.x.
    float x = topLeft.x + radius;
    // Text is taken byte by byte, so a character stored as several bytes, none of them in the
    // table, becomes that many question marks.
    for (char c : text)
    {
        const Glyph* glyph = Find(c);
        if (glyph == nullptr)
        {
            // This relies on '?' staying in the table; without it the pointer would still be null
            // below. Measure depends on the same entry.
            glyph = Find('?');
        }
        for (const Path& stroke : glyph->strokes)
        {
            Path placed;
            for (const Vec2& p : stroke)
            {
                placed.push_back({x + p.x * unit, topLeft.y + p.y * unit});
            }
            parts.push_back(Stroke(placed, radius));
        }
        for (const Vec2& dot : glyph->dots)
        {
            parts.push_back(Circle({x + dot.x * unit, topLeft.y + dot.y * unit}, radius * 1.15f));
        }
        // Measure repeats this sum, so a change to the spacing has to be made in both places or
        // centred text will drift.
        x += (glyph->width + kLetterGap) * unit + radius * 2.0f;
    }
    // Empty text, or text made only of spaces, reaches this point with no parts.
    return Union(parts);
}

// Descenders do not shift the text, because the height used is that of the capitals. A width of 28
// and capHeight 20 around (100, 50) give a top-left of (86, 40).
Shape StrokeFont::Centred(const std::string& text, Vec2 centre, float capHeight, float weight)
{
    const float width = Measure(text, capHeight, weight);
    return Layout(text, {centre.x - width * 0.5f, centre.y - capHeight * 0.5f}, capHeight, weight);
}

float StrokeFont::Measure(const std::string& text, float capHeight, float weight)
{
    const float unit = capHeight / kDesignHeight;
    const float radius = weight * capHeight * 0.5f;
    float width = 0.0f;
    for (char c : text)
    {
        const Glyph* glyph = Find(c);
        if (glyph == nullptr)
        {
            glyph = Find('?');
        }
        width += (glyph->width + kLetterGap) * unit + radius * 2.0f;
    }
    // No gap follows the last letter. Empty text is handled apart because the subtraction would
    // make its width negative.
    return text.empty() ? 0.0f : width - kLetterGap * unit;
}

} // namespace assetgen
