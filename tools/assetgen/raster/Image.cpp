/*
 * Stores pixels with their colour already multiplied by alpha, which lets Blend, Add, Composite
 * and Fade work with plain sums and products. Colours passed in are straight and are multiplied on
 * entry. ToRgba8 goes the other way: it divides alpha out again, spreads colour into the
 * transparent surroundings and rounds to bytes.
 */
#include "tools/assetgen/raster/Image.h"

#include <algorithm>
#include <cmath>

namespace assetgen
{

namespace
{

// How far (in pixels) colour is spread into the transparent surroundings of a shape.
constexpr int kBleedPasses = 4;

// Clamps before rounding, so out-of-range values cannot wrap around in the cast; 0.5 becomes 128.
std::uint8_t ToByte(float value)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

// Sides below 1 are raised to 1, so there is at least one pixel.
Image::Image(int width, int height)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)),
      m_pixels(static_cast<std::size_t>(m_width) * m_height)
{
}

void Image::Blend(int x, int y, Colour colour, float coverage)
{
    const float alpha = colour.a * coverage;
    if (alpha <= 0.0f)
    {
        return;
    }
    Pixel& p = At(x, y);
    // Source-over: white at alpha 0.25 on opaque black leaves 0.25 in each colour channel, and
    // alpha stays 0.25 + 0.75 = 1.
    const float keep = 1.0f - alpha;
    p.r = colour.r * alpha + p.r * keep;
    p.g = colour.g * alpha + p.g * keep;
    p.b = colour.b * alpha + p.b * keep;
    p.a = alpha + p.a * keep;
}

void Image::Add(int x, int y, Colour colour, float coverage)
{
    const float alpha = colour.a * coverage;
    if (alpha <= 0.0f)
    {
        return;
    }
    Pixel& p = At(x, y);
    p.r += colour.r * alpha;
    p.g += colour.g * alpha;
    p.b += colour.b * alpha;
    p.a = std::min(1.0f, p.a + alpha);
    // A premultiplied channel must not exceed its alpha, or dividing alpha out later would give
    // more than 1. Alpha is therefore raised first and the channels are capped to it.
    p.r = std::min(p.r, p.a);
    p.g = std::min(p.g, p.a);
    p.b = std::min(p.b, p.a);
}

// Overwrites every pixel, alpha included, with no blending.
void Image::Fill(Colour colour)
{
    const Pixel p{colour.r * colour.a, colour.g * colour.a, colour.b * colour.a, colour.a};
    std::fill(m_pixels.begin(), m_pixels.end(), p);
}

// Lays `source` over this image with its top-left corner at (left, top). The corner may be
// negative, since pixels that fall outside are skipped.
void Image::Composite(const Image& source, int left, int top, float opacity)
{
    for (int y = 0; y < source.Height(); ++y)
    {
        const int ty = top + y;
        if (ty < 0 || ty >= m_height)
        {
            continue;
        }
        for (int x = 0; x < source.Width(); ++x)
        {
            const int tx = left + x;
            if (tx < 0 || tx >= m_width)
            {
                continue;
            }
            const Pixel& s = source.At(x, y);
            Pixel& d = At(tx, ty);
            // Source colour is already multiplied by its alpha, so opacity scales colour and alpha
            // alike and the source alpha is not applied again.
            const float keep = 1.0f - s.a * opacity;
            d.r = s.r * opacity + d.r * keep;
            d.g = s.g * opacity + d.g * keep;
            d.b = s.b * opacity + d.b * keep;
            d.a = s.a * opacity + d.a * keep;
        }
    }
}

// Scaling all four channels together leaves the straight colour as it was and changes only how
// opaque it is.
void Image::Fade(float factor)
{
    for (Pixel& p : m_pixels)
    {
        p.r *= factor;
        p.g *= factor;
        p.b *= factor;
        p.a *= factor;
    }
}

std::vector<std::uint8_t> Image::ToRgba8() const
{
    const std::size_t count = m_pixels.size();
    std::vector<Colour> straight(count);
    std::vector<std::uint8_t> known(count, 0);
    for (std::size_t i = 0; i < count; ++i)
    {
        const Pixel& p = m_pixels[i];
        // Alpha under half a byte step rounds to 0 anyway; leaving it out also avoids dividing by
        // zero or by tiny values.
        if (p.a > 0.5f / 255.0f)
        {
            straight[i] = {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
            known[i] = 1;
        }
        else
        {
            straight[i] = {0.0f, 0.0f, 0.0f, 0.0f};
        }
    }
    for (int pass = 0; pass < kBleedPasses; ++pass)
    {
        // New pixels are marked in a copy, so each pass reads only what earlier passes knew.
        // Colour thus grows by one pixel per pass in every direction, whatever the scan order.
        std::vector<std::uint8_t> next = known;
        for (int y = 0; y < m_height; ++y)
        {
            for (int x = 0; x < m_width; ++x)
            {
                const std::size_t i = static_cast<std::size_t>(y) * m_width + x;
                if (known[i])
                {
                    continue;
                }
                float r = 0.0f, g = 0.0f, b = 0.0f;
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                {
                    for (int dx = -1; dx <= 1; ++dx)
                    {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= m_width || ny >= m_height)
                        {
                            continue;
                        }
                        const std::size_t j = static_cast<std::size_t>(ny) * m_width + nx;
                        if (known[j])
                        {
                            r += straight[j].r;
                            g += straight[j].g;
                            b += straight[j].b;
                            ++n;
                        }
                    }
                }
                if (n > 0)
                {
                    // Takes the plain average of the known neighbours, up to eight. Without this,
                    // filtered sampling at a shape's edge would mix in the black of empty pixels
                    // and show a dark fringe.
                    straight[i] = {r / static_cast<float>(n), g / static_cast<float>(n),
                                   b / static_cast<float>(n), 0.0f};
                    next[i] = 1;
                }
            }
        }
        known.swap(next);
    }
    std::vector<std::uint8_t> bytes(count * 4);
    for (std::size_t i = 0; i < count; ++i)
    {
        // Alpha comes from the stored pixel, so the spreading changes colour only and the shape's
        // outline stays put.
        const float alpha = m_pixels[i].a;
        bytes[i * 4 + 0] = ToByte(straight[i].r);
        bytes[i * 4 + 1] = ToByte(straight[i].g);
        bytes[i * 4 + 2] = ToByte(straight[i].b);
        bytes[i * 4 + 3] = ToByte(alpha);
    }
    return bytes;
}

} // namespace assetgen
