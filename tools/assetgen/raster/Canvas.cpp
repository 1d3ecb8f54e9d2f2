/*
 * Rasterises shapes by measuring distances instead of tracing edges. Placement calls compose onto
 * one current transform, which Push and Pop save and restore. Fill carries the shape's bounds
 * forward through that transform to find the pixels worth visiting, then carries each pixel centre
 * back through the inverse to ask the shape for its distance and the paint for its colour.
 * Outlines and glows are built from Fill calls.
 */
#include "tools/assetgen/raster/Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen
{

// Composes so that `local` acts first and this transform second. With a translation by (10, 0)
// here and a scale by 2 as `local`, the point (3, 0) goes to (6, 0) and then to (16, 0).
Affine Affine::Then(const Affine& local) const
{
    return {a * local.a + c * local.b, b * local.a + d * local.b,        a * local.c + c * local.d,
            b * local.c + d * local.d, a * local.tx + c * local.ty + tx, b * local.tx + d * local.ty + ty};
}

Affine Affine::Inverse() const
{
    const float det = a * d - b * c;
    // A zero determinant has no inverse; the zero factor avoids the division and sends every point
    // to the origin.
    const float inv = det != 0.0f ? 1.0f / det : 0.0f;
    Affine r{d * inv, -b * inv, -c * inv, a * inv, 0.0f, 0.0f};
    // The offset is undone after the linear part, so it must itself pass through the inverted
    // matrix.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Canvas::Canvas(Image& image) : Canvas(image, PixelRect{0, 0, image.Width(), image.Height()}) {}

Canvas::Canvas(Image& image, PixelRect clip) : m_image(image), m_clip(clip)
{
    // Fill loops within this rectangle without further checks, so it must lie inside the image.
    m_clip.left = std::max(m_clip.left, 0);
    m_clip.top = std::max(m_clip.top, 0);
    m_clip.right = std::min(m_clip.right, image.Width());
    m_clip.bottom = std::min(m_clip.bottom, image.Height());
    // Uses the clip as passed in, not the trimmed copy: a clip starting at -8 keeps its origin
    // there, so the art is cut off and not shifted.
    m_transform.tx = static_cast<float>(clip.left);
    m_transform.ty = static_cast<float>(clip.top);
}

void Canvas::Push()
{
    m_stack.push_back(m_transform);
}

void Canvas::Pop()
{
    if (!m_stack.empty())
    {
        m_transform = m_stack.back();
        m_stack.pop_back();
    }
}

void Canvas::Translate(Vec2 offset)
{
    m_transform = m_transform.Then({1.0f, 0.0f, 0.0f, 1.0f, offset.x, offset.y});
}

void Canvas::Rotate(float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    m_transform = m_transform.Then({c, s, -s, c, 0.0f, 0.0f});
}

void Canvas::Scale(float sx, float sy)
{
    m_transform = m_transform.Then({sx, 0.0f, 0.0f, sy, 0.0f, 0.0f});
}

float Canvas::PixelScale() const
{
    // Square root of the area factor: scales of 2 and 8 give 4.
    return std::sqrt(std::abs(m_transform.a * m_transform.d - m_transform.b * m_transform.c));
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float feather, float opacity, BlendMode mode)
{
    if (shape.IsEmpty() || opacity <= 0.0f)
    {
        return;
    }
    // Keeps the divisor in the coverage formula above zero.
    feather = std::max(feather, 0.5f);
    const Box local = shape.Bounds();
    // Under rotation any corner can become the extreme one, so all four are transformed.
    const Vec2 corners[4] = {local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
    Vec2 low = m_transform.Apply(corners[0]);
    Vec2 high = low;
    for (const Vec2& corner : corners)
    {
        const Vec2 p = m_transform.Apply(corner);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    const int left = std::max(m_clip.left, static_cast<int>(std::floor(low.x - feather)));
    const int top = std::max(m_clip.top, static_cast<int>(std::floor(low.y - feather)));
    const int right = std::min(m_clip.right, static_cast<int>(std::ceil(high.x + feather)) + 1);
    const int bottom = std::min(m_clip.bottom, static_cast<int>(std::ceil(high.y + feather)) + 1);
    const Affine inverse = m_transform.Inverse();
    const float toPixels = PixelScale();
    for (int y = top; y < bottom; ++y)
    {
        for (int x = left; x < right; ++x)
        {
            const Vec2 p = inverse.Apply({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const float distance = shape.Distance(p) * toPixels;
            // Coverage is one half on the edge. With a feather of 1 it reaches 1 half a pixel
            // inside and 0 half a pixel outside.
            const float coverage = std::clamp(0.5f - distance / feather, 0.0f, 1.0f);
            if (coverage <= 0.0f)
            {
                continue;
            }
            // The paint is sampled in the shape's own units, so gradients turn and scale with it.
            const Colour colour = paint.At(p);
            if (mode == BlendMode::Add)
            {
                m_image.Add(x, y, colour, coverage * opacity);
            }
            else
            {
                m_image.Blend(x, y, colour, coverage * opacity);
            }
        }
    }
}

void Canvas::FillOutlined(const Shape& shape, const Paint& paint, Colour outline, float outlineWidth)
{
    // The grown shape goes first, so the second fill hides all but its rim.
    Fill(Grow(shape, outlineWidth), outline);
    Fill(shape, paint);
}

void Canvas::Glow(Vec2 centre, float radius, Colour colour)
{
    const Colour clear = WithAlpha(colour, 0.0f);
    Fill(Circle(centre, radius),
         RadialGradient(centre, radius,
                        {{0.0f, colour}, {0.35f, WithAlpha(colour, colour.a * 0.45f)}, {1.0f, clear}}),
         1.0f, 1.0f, BlendMode::Add);
}

} // namespace assetgen
