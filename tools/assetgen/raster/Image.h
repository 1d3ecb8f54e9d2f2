// A picture being drawn: premultiplied RGBA floats, row by row from the top-left, so that
// compositing many soft shapes stays exact until the final 8-bit conversion.
#pragma once

#include "tools/assetgen/raster/Colour.h"

#include <cstdint>
#include <vector>

namespace assetgen
{

// One premultiplied pixel: colour channels already multiplied by alpha.
struct Pixel
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

class Image
{
public:
    Image() = default;
    // A transparent picture of width x height pixels (both at least 1).
    Image(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Pixel& At(int x, int y) { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    const Pixel& At(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }

    // Source-over of a straight colour at coverage 0..1 onto one pixel.
    void Blend(int x, int y, Colour colour, float coverage);
    // Adds colour x alpha x coverage, for glows; alpha grows the same way and is clamped at 1.
    void Add(int x, int y, Colour colour, float coverage);
    void Fill(Colour colour);

    // Draws `source` over this picture with its top-left at (left, top), scaled by `opacity`.
    void Composite(const Image& source, int left, int top, float opacity = 1.0f);
    // Multiplies every pixel's alpha (and so its premultiplied colour) by `factor`.
    void Fade(float factor);

    // Straight 8-bit RGBA, row by row. Fully transparent pixels take the colour of their nearest
    // visible neighbours, so that the game's linear filtering does not pull dark fringes into edges.
    std::vector<std::uint8_t> ToRgba8() const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Pixel> m_pixels;
};

} // namespace assetgen
