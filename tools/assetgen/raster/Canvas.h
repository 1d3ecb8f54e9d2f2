// Draws shapes into an image through a current placement (translate, rotate, scale), so a figure
// can be designed once in its own units and drawn at any size, turned or squashed per frame.
#pragma once

#include "tools/assetgen/raster/Image.h"
#include "tools/assetgen/raster/Paint.h"
#include "tools/assetgen/raster/Shape.h"

#include <vector>

namespace assetgen
{

// pixel = (a x + c y + tx, b x + d y + ty)
struct Affine
{
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine Then(const Affine& local) const;
    Affine Inverse() const;
};

struct PixelRect
{
    int left = 0;
    int top = 0;
    int right = 0;  // exclusive
    int bottom = 0; // exclusive
};

enum class BlendMode
{
    Normal,
    Add,
};

class Canvas
{
public:
    // Draws into the whole of `image`, which must outlive the canvas.
    explicit Canvas(Image& image);
    // Draws only inside `clip`, with the placement starting at the clip's top-left corner.
    Canvas(Image& image, PixelRect clip);

    // The current placement is changed by these and restored by Pop.
    void Push();
    void Pop();
    void Translate(Vec2 offset);
    void Rotate(float radians);
    void Scale(float sx, float sy);
    void Scale(float s) { Scale(s, s); }

    // Fills the shape. `feather` is the width of the soft edge in pixels (1 is a crisp anti-aliased
    // edge; larger values give soft shadows and glows), `opacity` scales the paint's alpha.
    void Fill(const Shape& shape, const Paint& paint, float feather = 1.0f, float opacity = 1.0f,
              BlendMode mode = BlendMode::Normal);
    // The cartoon look: the shape grown by `outlineWidth` in `outline`, then the shape in `paint`.
    void FillOutlined(const Shape& shape, const Paint& paint, Colour outline, float outlineWidth);
    // An additive soft disc fading from `colour` at the centre to nothing at `radius`.
    void Glow(Vec2 centre, float radius, Colour colour);

    Image& GetImage() { return m_image; }
    // The region this canvas may draw into, in the image's pixels.
    const PixelRect& Clip() const { return m_clip; }
    // Pixels per unit of the current placement (its average scale).
    float PixelScale() const;

private:
    Image& m_image;
    PixelRect m_clip;
    Affine m_transform;
    std::vector<Affine> m_stack;
};

} // namespace assetgen
