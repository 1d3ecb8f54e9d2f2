// Shapes as signed distance fields: negative inside, positive outside, in the units they are built
// in. The canvas turns the distance into anti-aliased coverage, and outlines, soft shadows and
// blobby merges all come from simple arithmetic on distances.
#pragma once

#include "tools/assetgen/raster/Vec2.h"

#include <memory>
#include <vector>

namespace assetgen
{

struct Box
{
    Vec2 min;
    Vec2 max;
};

class ShapeNode
{
public:
    virtual ~ShapeNode() = default;
    // Signed distance from `p` to the shape's edge (approximate for ellipses and smooth unions:
    // exact near the edge, which is all anti-aliasing needs).
    virtual float Distance(Vec2 p) const = 0;
    // A box that holds every point with a negative distance.
    virtual Box Bounds() const = 0;
};

// A shared, immutable shape; cheap to copy and to combine.
class Shape
{
public:
    Shape() = default;
    explicit Shape(std::shared_ptr<const ShapeNode> node) : m_node(std::move(node)) {}

    // An empty shape is everywhere outside.
    bool IsEmpty() const { return m_node == nullptr; }
    float Distance(Vec2 p) const;
    Box Bounds() const;

private:
    std::shared_ptr<const ShapeNode> m_node;
};

Shape Circle(Vec2 centre, float radius);
Shape Ellipse(Vec2 centre, Vec2 radii);
// An axis-aligned rectangle from `min` to `max` with corners rounded by `radius`.
Shape RoundRect(Vec2 min, Vec2 max, float radius);
// A closed polygon (either winding).
Shape Polygon(std::vector<Vec2> points);
// A segment with round ends, thickness 2 x radius.
Shape Capsule(Vec2 a, Vec2 b, float radius);
// A polyline with round joints whose radius goes from `startRadius` to `endRadius` along it.
Shape Stroke(std::vector<Vec2> points, float startRadius, float endRadius);
inline Shape Stroke(std::vector<Vec2> points, float radius)
{
    return Stroke(std::move(points), radius, radius);
}
// A star with `tips` points between the two radii, the first tip at `angle` radians.
Shape Star(Vec2 centre, float outerRadius, float innerRadius, int tips, float angle = -kPi / 2.0f);
// A cog wheel: `teeth` flat-topped teeth between the two radii.
Shape Cog(Vec2 centre, float outerRadius, float innerRadius, int teeth, float angle = 0.0f);

Shape Union(const Shape& a, const Shape& b);
Shape Union(const std::vector<Shape>& shapes);
// Merges two shapes with a rounded fillet of about `radius`, like two drops of goo touching.
Shape SmoothUnion(const Shape& a, const Shape& b, float radius);
Shape Intersect(const Shape& a, const Shape& b);
Shape Subtract(const Shape& from, const Shape& cut);
// Grows (amount > 0) or shrinks the shape by `amount` on every side.
Shape Grow(const Shape& shape, float amount);
// A ring of the given thickness centred on the shape's edge.
Shape Outline(const Shape& shape, float thickness);
Shape Translate(const Shape& shape, Vec2 offset);
Shape Rotate(const Shape& shape, Vec2 pivot, float radians);
// Scales about `pivot` (uniformly, so distances stay true).
Shape Scale(const Shape& shape, Vec2 pivot, float factor);

// Points along curves, for strokes and polygons.
std::vector<Vec2> QuadraticCurve(Vec2 a, Vec2 control, Vec2 b, int segments = 16);
std::vector<Vec2> CubicCurve(Vec2 a, Vec2 c1, Vec2 c2, Vec2 b, int segments = 20);
// An elliptical arc from `from` to `to` radians (y down: increasing angles turn clockwise).
std::vector<Vec2> Arc(Vec2 centre, Vec2 radii, float from, float to, int segments = 20);

} // namespace assetgen
