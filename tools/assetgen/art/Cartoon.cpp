/*
 * Gives figures a common look by stacking simple fills on the caller's canvas in a fixed order:
 * for solid parts a grown ink silhouette, then the coloured shape, then highlights. Sizes are in
 * the canvas's current units, and blur widths that depend on them are multiplied by the pixel
 * scale. Nothing is kept between calls, so later parts simply cover earlier ones.
 */
#include "tools/assetgen/art/Cartoon.h"

#include "tools/assetgen/art/Palette.h"

#include <algorithm>
#include <cmath>

namespace assetgen
{

namespace
{

// Unit length, pointing up and left because y grows downwards.
const Vec2 kTowardsLight{-0.6f, -0.8f};

} // namespace

Paint Cartoon::Shaded(const Shape& shape, Colour base, float depth)
{
    const Shape lit = Translate(shape, kTowardsLight * depth);
    const Shape shadowed = Translate(shape, -kTowardsLight * (depth * 0.6f));
    const Colour dark = Mix(Shade(base, -0.32f), Hex(0x4B2D73), 0.18f);
    const Colour light = Shade(base, 0.22f);
    // The lower bound keeps a depth of 0 from dividing by zero in the paint.
    const float soft = std::max(depth * 0.6f, 0.01f);
    return Paint(
        [lit, shadowed, base, dark, light, soft](Vec2 p)
        {
            // A point outside the copy moved towards the light lies on the far rim and darkens;
            // one outside the copy moved away lies on the near rim and lightens. With depth 5 the
            // ramp is 3 units wide, so 1.5 units outside gives full strength.
            const float inShadow = std::clamp(0.5f + lit.Distance(p) / soft, 0.0f, 1.0f);
            const float inLight = std::clamp(0.5f + shadowed.Distance(p) / soft, 0.0f, 1.0f);
            Colour c = Mix(base, light, inLight * 0.8f);
            return Mix(c, dark, inShadow * 0.85f);
        });
}

void Cartoon::Body(Canvas& canvas, const Shape& shape, Colour base, float outline, float depth)
{
    canvas.Fill(Grow(shape, outline), Ink());
    canvas.Fill(shape, Shaded(shape, base, depth));
    const Box box = shape.Bounds();
    const Vec2 size = box.max - box.min;
    // The highlight is placed from the bounding box: a 100 x 50 shape at the origin gets it at 30,
    // 12.
    const Vec2 spot{box.min.x + size.x * 0.3f, box.min.y + size.y * 0.24f};
    const Shape gloss =
        Intersect(Ellipse(spot, {size.x * 0.13f, size.y * 0.08f}), Grow(shape, -outline * 0.5f));
    canvas.Fill(Rotate(gloss, spot, -0.5f), Hex(0xFFFFFF, 0.55f), 1.0f + canvas.PixelScale() * depth * 0.15f);
}

void Cartoon::Flat(Canvas& canvas, const Shape& shape, Colour base, float outline)
{
    canvas.Fill(Grow(shape, outline), Ink());
    canvas.Fill(shape, base);
}

void Cartoon::GroundShadow(Canvas& canvas, Vec2 centre, Vec2 radii)
{
    // Filled at 80 percent of the radii to leave room for the blur around it.
    canvas.Fill(Ellipse(centre, radii * 0.8f), ShadowTint(),
                std::max(2.0f, radii.y * canvas.PixelScale() * 0.8f));
}

void Cartoon::Eye(Canvas& canvas, Vec2 centre, Vec2 radii, Vec2 look, EyeLook style, float outline)
{
    const float r = std::min(radii.x, radii.y);
    switch (style)
    {
    case EyeLook::Closed:
        canvas.Fill(
            Stroke(Arc(centre + Vec2{0, -r * 0.1f}, {radii.x * 0.85f, r * 0.55f}, kPi * 0.1f, kPi * 0.9f, 12),
                   outline * 0.9f),
            Ink());
        return;
    case EyeLook::Cross:
    {
        const float k = r * 0.7f;
        canvas.Fill(Union(Capsule(centre + Vec2{-k, -k}, centre + Vec2{k, k}, outline),
                          Capsule(centre + Vec2{-k, k}, centre + Vec2{k, -k}, outline)),
                    Ink());
        return;
    }
    default:
        break;
    }
    const Shape white = Ellipse(centre, radii);
    canvas.Fill(Grow(white, outline), Ink());
    canvas.Fill(white, LinearGradient(centre - Vec2{0, radii.y}, centre + Vec2{0, radii.y},
                                      {{0.0f, Hex(0xFFFFFF)}, {0.7f, Hex(0xF2EEF7)}, {1.0f, Hex(0xD9D0E6)}}));
    const float pupilScale = style == EyeLook::Wide ? 0.38f : 0.58f;
    const Vec2 pupilRadii = radii * pupilScale;
    // The pupil travels 90 percent of the gap between its rim and the white's. With radii of 10 it
    // is 5.8 wide and moves up to 3.78, ending at 9.58. Diagonal looks can reach further, hence
    // the clip to the white below.
    const Vec2 pupilCentre =
        centre + Vec2{look.x * (radii.x - pupilRadii.x) * 0.9f, look.y * (radii.y - pupilRadii.y) * 0.9f};
    canvas.Fill(Intersect(Ellipse(pupilCentre, pupilRadii), white), Ink());
    canvas.Fill(Circle(pupilCentre + Vec2{-pupilRadii.x * 0.35f, -pupilRadii.y * 0.4f}, r * 0.2f),
                Hex(0xFFFFFF));
    canvas.Fill(Circle(pupilCentre + Vec2{pupilRadii.x * 0.35f, pupilRadii.y * 0.35f}, r * 0.09f),
                Hex(0xFFFFFF, 0.8f));
    if (style == EyeLook::Squint)
    {
        // The rectangle ends just above the eye's middle, so clipping it to the white leaves an
        // upper lid, whose edge the stroke then inks.
        const Shape lid = Intersect(
            white, RoundRect(centre - radii - Vec2{1, 1}, centre + Vec2{radii.x + 1, -radii.y * 0.05f}, 0));
        canvas.Fill(lid, Mix(Ink(), Hex(0x8A7CA0), 0.55f));
        canvas.Fill(Capsule(centre + Vec2{-radii.x * 1.05f, -radii.y * 0.05f},
                            centre + Vec2{radii.x * 1.05f, -radii.y * 0.05f}, outline * 0.8f),
                    Ink());
    }
}

void Cartoon::Smile(Canvas& canvas, Vec2 centre, float width, float curve, float thickness)
{
    // Width 20 and curve 0.5 give h = 5: the ends sit 2.5 above the centre and the middle dips 2.5
    // below it. A negative curve swaps the two and makes a frown.
    const float h = width * 0.5f * curve;
    canvas.Fill(Stroke(QuadraticCurve(centre + Vec2{-width * 0.5f, -h * 0.5f}, centre + Vec2{0, h * 1.5f},
                                      centre + Vec2{width * 0.5f, -h * 0.5f}, 12),
                       thickness),
                Ink());
}

void Cartoon::OpenMouth(Canvas& canvas, Vec2 centre, Vec2 radii)
{
    const Shape mouth = Ellipse(centre, radii);
    canvas.Fill(mouth, Ink());
    canvas.Fill(
        Intersect(Ellipse(centre + Vec2{0, radii.y * 0.75f}, {radii.x * 0.7f, radii.y * 0.55f}), mouth),
        Hex(0xF2728C));
}

void Cartoon::Blush(Canvas& canvas, Vec2 centre, Vec2 radii)
{
    canvas.Fill(Ellipse(centre, radii), Hex(0xFF7F9E, 0.45f),
                std::max(1.5f, radii.y * canvas.PixelScale() * 0.7f));
}

Shape Cartoon::Twinkle(Vec2 centre, float radius)
{
    return Star(centre, radius, radius * 0.28f, 4, -kPi / 2.0f);
}

} // namespace assetgen
