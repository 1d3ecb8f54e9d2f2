/*
 * Collects rectangles, lines and characters in one shared list, in call order, for the renderer to
 * read through Items. Frame is built from four lines, and Text adds one item per visible
 * character. Nothing is drawn here, and the list grows until Clear is called.
 */
#include "graphics/DevDraw.h"

#include <cctype>

namespace
{
std::vector<DevDraw::Item>& Layer()
{
    static std::vector<DevDraw::Item> items;
    return items;
}

int CellFor(char character)
{
    // The cast matters because toupper is undefined for negative values other than EOF, which a
    // plain char can hold. As an example, 'a' becomes 'A', 65, and so cell 33.
    const int code = std::toupper(static_cast<unsigned char>(character));
    if (code < DevDraw::kFirstCharacter || code >= 127)
    {
        return '?' - DevDraw::kFirstCharacter;
    }
    return code - DevDraw::kFirstCharacter;
}
} // namespace

void DevDraw::Rect(Space space, Vector2d corner, Vector2d opposite, Colour colour)
{
    Item item;
    item.kind = Item::Kind::Rect;
    item.space = space;
    item.from = corner;
    item.to = opposite;
    item.colour = colour;
    Layer().push_back(item);
}

void DevDraw::Frame(Space space, Vector2d corner, Vector2d opposite, float thickness, Colour colour)
{
    const Vector2d across{opposite.x, corner.y};
    const Vector2d down{corner.x, opposite.y};
    Line(space, corner, across, thickness, colour);
    Line(space, across, opposite, thickness, colour);
    Line(space, opposite, down, thickness, colour);
    Line(space, down, corner, thickness, colour);
}

void DevDraw::Line(Space space, Vector2d from, Vector2d to, float thickness, Colour colour)
{
    Item item;
    item.kind = Item::Kind::Line;
    item.space = space;
    item.from = from;
    item.to = to;
    item.size = thickness;
    item.colour = colour;
    Layer().push_back(item);
}

void DevDraw::Text(Space space, Vector2d at, float height, Colour colour, const std::string& text)
{
    const float advance = height * kAdvance;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // A space adds no item, but its index still counts, so the gap remains.
        if (text[i] == ' ')
        {
            continue;
        }
        Item item;
        item.kind = Item::Kind::Character;
        item.space = space;
        item.from = at;
        // At height 50 the advance is 43, so the third character lies 86 from the start.
        item.offset = static_cast<float>(i) * advance;
        item.size = height;
        item.cell = CellFor(text[i]);
        item.colour = colour;
        Layer().push_back(item);
    }
}

float DevDraw::TextWidth(const std::string& text, float height)
{
    // Counts every byte, spaces included, to match the advance used in Text.
    return static_cast<float>(text.size()) * height * kAdvance;
}

const std::vector<DevDraw::Item>& DevDraw::Items()
{
    // This is the live list, not a copy: later drawing calls and Clear change it.
    return Layer();
}

void DevDraw::Clear()
{
    Layer().clear();
}
