// Colours as the artist picks them: straight (not premultiplied) red, green, blue and alpha from 0 to 1,
// in the display's own (sRGB) scale, which is also what the game's shader outputs unchanged.
#pragma once

#include <cstdint>

namespace assetgen
{

struct Colour
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

// 0xRRGGBB as written in a palette, with the given alpha.
Colour Hex(std::uint32_t rgb, float alpha = 1.0f);
// Straight interpolation of every channel; t = 0 gives `from`, t = 1 gives `to`.
Colour Mix(Colour from, Colour to, float t);
// Towards white (amount > 0) or black (amount < 0) by |amount|, keeping alpha.
Colour Shade(Colour colour, float amount);
Colour WithAlpha(Colour colour, float alpha);

} // namespace assetgen
