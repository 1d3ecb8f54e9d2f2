// The shared drawing style: inked outlines, soft shading lit from the top-left, glossy highlights,
// expressive eyes and soft ground shadows. Figures are built from these so everything matches.
#pragma once

#include "tools/assetgen/raster/Canvas.h"
#include "tools/assetgen/raster/Shape.h"

namespace assetgen
{

enum class EyeLook
{
    Open,   // round eye with a pupil and a shine
    Closed, // a happy or sleeping arc
    Squint, // half-closed lid (sleepy or determined)
    Cross,  // an X, for knocked-out and error looks
    Wide,   // surprised: small pupil, big white
};

class Cartoon
{
public:
    // A paint that shades `shape` (in the units it is drawn in): a soft darker rim away from the
    // light (top-left) and a lighter rim towards it, `depth` units deep.
    static Paint Shaded(const Shape& shape, Colour base, float depth);
    // Ink outline, shaded body and a glossy spot: the standard way to draw a solid part.
    static void Body(Canvas& canvas, const Shape& shape, Colour base, float outline, float depth);
    // A flat part with an outline (no shading), for small details.
    static void Flat(Canvas& canvas, const Shape& shape, Colour base, float outline);
    // A soft oval shadow on the ground centred at `centre`.
    static void GroundShadow(Canvas& canvas, Vec2 centre, Vec2 radii);
    // One eye of radius `radius`; `look` (-1..1 each way) moves the pupil.
    static void Eye(Canvas& canvas, Vec2 centre, Vec2 radii, Vec2 look, EyeLook style, float outline);
    // A smile (curve > 0) or frown (curve < 0) of the given width, drawn as an ink stroke.
    static void Smile(Canvas& canvas, Vec2 centre, float width, float curve, float thickness);
    // An open mouth: ink oval with a tongue.
    static void OpenMouth(Canvas& canvas, Vec2 centre, Vec2 radii);
    static void Blush(Canvas& canvas, Vec2 centre, Vec2 radii);
    // A four-pointed twinkle, for shine and magic.
    static Shape Twinkle(Vec2 centre, float radius);
};

} // namespace assetgen
