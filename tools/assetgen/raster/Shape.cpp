/*
 * Builds shapes as trees of immutable nodes, each answering two questions: how far a point is from
 * the edge, and which box holds the inside. Leaf nodes compute distances from geometry, and the
 * others ask their child shapes and combine or adjust the answers. The public functions are the
 * gatekeepers: they deal with empty shapes and degenerate input first, so nodes can rely on having
 * real children and enough points. Curve helpers only produce point lists, to be passed on to
 * strokes or polygons.
 */
#include "tools/assetgen/raster/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace assetgen
{

namespace
{

// Stands for "nothing here": the distance to an empty shape, and the starting value when searching
// for a minimum.
constexpr float kFar = std::numeric_limits<float>::max();

Box Merge(const Box& a, const Box& b)
{
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

Box Inflate(const Box& box, float amount)
{
    return {{box.min.x - amount, box.min.y - amount}, {box.max.x + amount, box.max.y + amount}};
}

// Needs at least one point, because the box starts from the first.
Box BoundsOf(const std::vector<Vec2>& points)
{
    Box box{points.front(), points.front()};
    for (const Vec2& p : points)
    {
        box = Merge(box, {p, p});
    }
    return box;
}

class CircleNode final : public ShapeNode
{
public:
    CircleNode(Vec2 centre, float radius) : m_centre(centre), m_radius(radius) {}
    float Distance(Vec2 p) const override { return Length(p - m_centre) - m_radius; }
    Box Bounds() const override { return Inflate({m_centre, m_centre}, m_radius); }

private:
    Vec2 m_centre;
    float m_radius;
};

// Uses a scaled estimate rather than the true nearest point, which has no simple closed form.
class EllipseNode final : public ShapeNode
{
public:
    EllipseNode(Vec2 centre, Vec2 radii) : m_centre(centre), m_radii(radii) {}
    float Distance(Vec2 p) const override
    {
        const Vec2 q = p - m_centre;
        // k0 is 1 on the edge, below 1 inside and above 1 outside; k1 converts that ratio back to
        // units of length. With radii (4, 2) and offset (6, 0), k0 = 1.5 and k1 = 0.375, giving
        // 1.5 * 0.5 / 0.375 = 2.
        const float k0 = Length({q.x / m_radii.x, q.y / m_radii.y});
        const float k1 = Length({q.x / (m_radii.x * m_radii.x), q.y / (m_radii.y * m_radii.y)});
        // At the centre the formula would divide zero by zero; the nearest edge there is one
        // shorter radius away.
        if (k1 <= 0.0f)
        {
            return -std::min(m_radii.x, m_radii.y);
        }
        return k0 * (k0 - 1.0f) / k1;
    }
    Box Bounds() const override { return {m_centre - m_radii, m_centre + m_radii}; }

private:
    Vec2 m_centre;
    Vec2 m_radii;
};

class RoundRectNode final : public ShapeNode
{
public:
    RoundRectNode(Vec2 min, Vec2 max, float radius)
        : m_centre((min + max) * 0.5f), m_half((max - min) * 0.5f),
          m_radius(std::min({radius, m_half.x, m_half.y}))
    {
    }
    float Distance(Vec2 p) const override
    {
        // Taking absolute values folds all four corners into one, and q is measured from that
        // corner's rounding centre. With half size (10, 5) and radius 2, offset (12, 0) gives q =
        // (4, -3) and distance 4 - 2 = 2; the centre gives q = (-8, -3) and distance -3 - 2 = -5.
        const Vec2 q{std::abs(p.x - m_centre.x) - m_half.x + m_radius,
                     std::abs(p.y - m_centre.y) - m_half.y + m_radius};
        const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - m_radius;
    }
    Box Bounds() const override { return {m_centre - m_half, m_centre + m_half}; }

private:
    Vec2 m_centre;
    Vec2 m_half;
    float m_radius;
};

class PolygonNode final : public ShapeNode
{
public:
    // The box is computed from the member, not the moved-from parameter, so m_points must stay
    // declared before m_bounds.
    explicit PolygonNode(std::vector<Vec2> points) : m_points(std::move(points)), m_bounds(BoundsOf(m_points))
    {
    }
    float Distance(Vec2 p) const override
    {
        const std::size_t n = m_points.size();
        float best = Dot(p - m_points[0], p - m_points[0]);
        bool inside = false;
        // j trails i by one and starts at the last point, so the closing edge is covered too.
        for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i)
        {
            const Vec2 e = m_points[j] - m_points[i];
            const Vec2 w = p - m_points[i];
            // t is the nearest position along the edge, clamped to its ends. The lower limit on
            // the divisor lets repeated points through without dividing by zero.
            const float t = std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-12f), 0.0f, 1.0f);
            const Vec2 b = w - e * t;
            best = std::min(best, Dot(b, b));
            // Counts edge crossings to tell inside from outside. One end is compared with >= and
            // the other with <, so a vertex shared by two edges is not counted twice. An edge
            // flips the state when crossed in either direction, hence either winding works, and
            // areas a self-crossing outline covers twice count as outside.
            const bool c1 = p.y >= m_points[i].y;
            const bool c2 = p.y < m_points[j].y;
            const bool c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            {
                inside = !inside;
            }
        }
        // Squared distances are compared in the loop, so one square root at the end is enough.
        const float d = std::sqrt(best);
        return inside ? -d : d;
    }
    Box Bounds() const override { return m_bounds; }

private:
    std::vector<Vec2> m_points;
    Box m_bounds;
};

class StrokeNode final : public ShapeNode
{
public:
    StrokeNode(std::vector<Vec2> points, float startRadius, float endRadius)
        : m_points(std::move(points)), m_startRadius(startRadius), m_endRadius(endRadius)
    {
        // m_along holds the length travelled up to each point: (0, 0), (3, 0), (3, 4) gives 0, 3,
        // 7. Tapering by length rather than by point index keeps it even when points are unevenly
        // spaced.
        m_along.resize(m_points.size(), 0.0f);
        for (std::size_t i = 1; i < m_points.size(); ++i)
        {
            m_along[i] = m_along[i - 1] + Length(m_points[i] - m_points[i - 1]);
        }
        // The minimum keeps the later division valid when all points coincide.
        m_total = std::max(m_along.back(), 1e-6f);
        // The larger radius is used for the whole box, so it may be loose at the thin end but
        // still holds the stroke.
        m_bounds = Inflate(BoundsOf(m_points), std::max(startRadius, endRadius));
    }
    float Distance(Vec2 p) const override
    {
        // A single point has no segments, so the loop below would report it as infinitely far; it
        // is drawn as a dot instead.
        if (m_points.size() == 1)
        {
            return Length(p - m_points[0]) - m_startRadius;
        }
        float best = kFar;
        for (std::size_t i = 1; i < m_points.size(); ++i)
        {
            const Vec2 a = m_points[i - 1];
            const Vec2 e = m_points[i] - a;
            const float t = std::clamp(Dot(p - a, e) / std::max(Dot(e, e), 1e-12f), 0.0f, 1.0f);
            // Halfway along the second segment of lengths 3 and 4, `along` is (3 + 2) / 7; radii
            // from 1 to 8 then give 6 there.
            const float along = (m_along[i - 1] + (m_along[i] - m_along[i - 1]) * t) / m_total;
            const float radius = m_startRadius + (m_endRadius - m_startRadius) * along;
            // The radius is subtracted before comparing, since a thick segment farther away can
            // have the nearer edge.
            best = std::min(best, Length(p - (a + e * t)) - radius);
        }
        return best;
    }
    Box Bounds() const override { return m_bounds; }

private:
    std::vector<Vec2> m_points;
    std::vector<float> m_along;
    float m_total = 1.0f;
    float m_startRadius;
    float m_endRadius;
    Box m_bounds;
};

enum class Combine
{
    Union,
    Intersect,
    Subtract,
};

// Combines two distances by taking the smaller or the larger, which gives the right sign
// everywhere though not always the exact distance.
class CombineNode final : public ShapeNode
{
public:
    CombineNode(Shape a, Shape b, Combine mode) : m_a(std::move(a)), m_b(std::move(b)), m_mode(mode) {}
    float Distance(Vec2 p) const override
    {
        const float da = m_a.Distance(p);
        const float db = m_b.Distance(p);
        switch (m_mode)
        {
        case Combine::Union:
            return std::min(da, db);
        case Combine::Intersect:
            return std::max(da, db);
        case Combine::Subtract:
            // Negating the cut's distance turns it inside out. A point 3 deep in the first shape
            // and 1 deep in the cut gives max(-3, 1) = 1, so it is outside.
            return std::max(da, -db);
        }
        return da;
    }
    Box Bounds() const override
    {
        // Intersecting or subtracting cannot reach beyond the first shape, so its box is enough,
        // if sometimes larger than needed.
        return m_mode == Combine::Union ? Merge(m_a.Bounds(), m_b.Bounds()) : m_a.Bounds();
    }

private:
    Shape m_a;
    Shape m_b;
    Combine m_mode;
};

class UnionListNode final : public ShapeNode
{
public:
    // The list must not be empty. Boxes are stored once, at the same index as their shapes, so
    // that Distance need not walk each part's tree to get them.
    explicit UnionListNode(std::vector<Shape> shapes) : m_shapes(std::move(shapes))
    {
        m_bounds = m_shapes.front().Bounds();
        for (const Shape& s : m_shapes)
        {
            m_boxes.push_back(s.Bounds());
            m_bounds = Merge(m_bounds, m_boxes.back());
        }
    }
    // Parts whose bounding box lies farther away than the best distance so far cannot be nearer, so
    // long texts and scattered details only pay for the parts close to the point.
    float Distance(Vec2 p) const override
    {
        float best = kFar;
        for (std::size_t i = 0; i < m_shapes.size(); ++i)
        {
            if (DistanceToBox(p, m_boxes[i]) >= best)
            {
                continue;
            }
            best = std::min(best, m_shapes[i].Distance(p));
        }
        return best;
    }
    Box Bounds() const override { return m_bounds; }

private:
    static float DistanceToBox(Vec2 p, const Box& box)
    {
        // Each axis contributes only how far the point lies past the box, and zero within it. For
        // a box from (0, 0) to (10, 10), point (13, 14) gives 3 and 4, so 5.
        const float dx = std::max({box.min.x - p.x, 0.0f, p.x - box.max.x});
        const float dy = std::max({box.min.y - p.y, 0.0f, p.y - box.max.y});
        return std::sqrt(dx * dx + dy * dy);
    }

    std::vector<Shape> m_shapes;
    std::vector<Box> m_boxes;
    Box m_bounds;
};

class SmoothUnionNode final : public ShapeNode
{
public:
    SmoothUnionNode(Shape a, Shape b, float radius) : m_a(std::move(a)), m_b(std::move(b)), m_radius(radius)
    {
    }
    float Distance(Vec2 p) const override
    {
        const float da = m_a.Distance(p);
        const float db = m_b.Distance(p);
        // h is the share of the first shape: 1 where it is nearer by at least the radius, 0 where
        // the second is, and in between where they compete.
        const float h = std::clamp(0.5f + 0.5f * (db - da) / m_radius, 0.0f, 1.0f);
        // The last term lowers the blended distance to fill the join. With both distances 1 and
        // radius 4, h = 0.5 and the result is 1 - 4 * 0.25 = 0, so the edge moves out to that
        // point. Where h is 0 or 1 the term vanishes and the nearer shape is unchanged.
        return db + (da - db) * h - m_radius * h * (1.0f - h);
    }
    // h * (1 - h) peaks at a quarter, so the fillet can lower the distance by at most a quarter of
    // the radius.
    Box Bounds() const override { return Inflate(Merge(m_a.Bounds(), m_b.Bounds()), m_radius * 0.25f); }

private:
    Shape m_a;
    Shape m_b;
    float m_radius;
};

class GrowNode final : public ShapeNode
{
public:
    GrowNode(Shape shape, float amount) : m_shape(std::move(shape)), m_amount(amount) {}
    float Distance(Vec2 p) const override { return m_shape.Distance(p) - m_amount; }
    // A shrunk shape keeps its original box, which still holds it.
    Box Bounds() const override { return Inflate(m_shape.Bounds(), std::max(m_amount, 0.0f)); }

private:
    Shape m_shape;
    float m_amount;
};

class OutlineNode final : public ShapeNode
{
public:
    OutlineNode(Shape shape, float thickness) : m_shape(std::move(shape)), m_half(thickness * 0.5f) {}
    // The absolute value makes both sides of the edge count alike. With thickness 2, a point 3
    // deep gives 3 - 1 = 2, outside the ring, and one 0.5 deep gives -0.5, inside it.
    float Distance(Vec2 p) const override { return std::abs(m_shape.Distance(p)) - m_half; }
    Box Bounds() const override { return Inflate(m_shape.Bounds(), m_half); }

private:
    Shape m_shape;
    float m_half;
};

// Places a shape by a rotation about `pivot`, a uniform scale about it, then an offset.
class PlaceNode final : public ShapeNode
{
public:
    PlaceNode(Shape shape, Vec2 pivot, float radians, float scale, Vec2 offset)
        : m_shape(std::move(shape)), m_pivot(pivot), m_radians(radians), m_scale(scale), m_offset(offset)
    {
    }
    float Distance(Vec2 p) const override
    {
        // Moves the point back into the child's own space instead of moving the child, undoing
        // Place in reverse: offset, scale, then rotation about the pivot. A change to one of the
        // two must be matched in the other.
        const Vec2 local = Rotated((p - m_offset - m_pivot) / m_scale, -m_radians) + m_pivot;
        // The child measures in unscaled units, so at scale 2 a local distance of 3 is really 6.
        return m_shape.Distance(local) * m_scale;
    }
    Box Bounds() const override
    {
        const Box b = m_shape.Bounds();
        // A rotated box is no longer axis-aligned, so all four corners are placed and enclosed
        // anew. The result can be larger than the shape itself.
        const Vec2 corners[4] = {b.min, {b.max.x, b.min.y}, b.max, {b.min.x, b.max.y}};
        Box out{Place(corners[0]), Place(corners[0])};
        for (const Vec2& c : corners)
        {
            const Vec2 q = Place(c);
            out = Merge(out, {q, q});
        }
        return out;
    }

private:
    Vec2 Place(Vec2 p) const { return Rotated(p - m_pivot, m_radians) * m_scale + m_pivot + m_offset; }

    Shape m_shape;
    Vec2 m_pivot;
    float m_radians;
    float m_scale;
    Vec2 m_offset;
};

} // namespace

float Shape::Distance(Vec2 p) const
{
    return m_node ? m_node->Distance(p) : kFar;
}

Box Shape::Bounds() const
{
    // An empty shape has no meaningful box. The union functions drop empty shapes before merging,
    // so this placeholder does not stretch their bounds.
    return m_node ? m_node->Bounds() : Box{};
}

Shape Circle(Vec2 centre, float radius)
{
    return Shape(std::make_shared<CircleNode>(centre, radius));
}

Shape Ellipse(Vec2 centre, Vec2 radii)
{
    return Shape(std::make_shared<EllipseNode>(centre, radii));
}

Shape RoundRect(Vec2 min, Vec2 max, float radius)
{
    return Shape(std::make_shared<RoundRectNode>(min, max, radius));
}

Shape Polygon(std::vector<Vec2> points)
{
    // Fewer than three points enclose no area, and PolygonNode relies on having points to read.
    if (points.size() < 3)
    {
        return {};
    }
    return Shape(std::make_shared<PolygonNode>(std::move(points)));
}

// Equal radii at both ends make the stroke's taper constant.
Shape Capsule(Vec2 a, Vec2 b, float radius)
{
    return Stroke({a, b}, radius, radius);
}

Shape Stroke(std::vector<Vec2> points, float startRadius, float endRadius)
{
    if (points.empty())
    {
        return {};
    }
    return Shape(std::make_shared<StrokeNode>(std::move(points), startRadius, endRadius));
}

Shape Star(Vec2 centre, float outerRadius, float innerRadius, int tips, float angle)
{
    std::vector<Vec2> points;
    // Outer and inner points alternate at equal angles: five tips give ten points, 36 degrees
    // apart. Fewer than two tips yield too few points, so the result is empty.
    for (int i = 0; i < tips * 2; ++i)
    {
        const float radius = (i % 2 == 0) ? outerRadius : innerRadius;
        points.push_back(centre +
                         Polar(angle + kPi * static_cast<float>(i) / static_cast<float>(tips), radius));
    }
    return Polygon(std::move(points));
}

Shape Cog(Vec2 centre, float outerRadius, float innerRadius, int teeth, float angle)
{
    std::vector<Vec2> points;
    const float step = 2.0f * kPi / static_cast<float>(teeth);
    for (int i = 0; i < teeth; ++i)
    {
        // `a` is the middle of the tooth. Its top spans 36% of a step and its base 60%, leaving
        // 40% as the gap: with 8 teeth a step is 45 degrees, the top 16.2 and the base 27.
        const float a = angle + step * static_cast<float>(i);
        points.push_back(centre + Polar(a - step * 0.30f, innerRadius));
        points.push_back(centre + Polar(a - step * 0.18f, outerRadius));
        points.push_back(centre + Polar(a + step * 0.18f, outerRadius));
        points.push_back(centre + Polar(a + step * 0.30f, innerRadius));
    }
    return Polygon(std::move(points));
}

Shape Union(const Shape& a, const Shape& b)
{
    // An empty operand adds nothing, so the other shape is returned as it is, without an extra
    // node.
    if (a.IsEmpty())
    {
        return b;
    }
    if (b.IsEmpty())
    {
        return a;
    }
    return Shape(std::make_shared<CombineNode>(a, b, Combine::Union));
}

Shape Union(const std::vector<Shape>& shapes)
{
    // Empty shapes are dropped first, so that UnionListNode has at least one real part and a lone
    // survivor needs no wrapper.
    std::vector<Shape> kept;
    for (const Shape& s : shapes)
    {
        if (!s.IsEmpty())
        {
            kept.push_back(s);
        }
    }
    if (kept.empty())
    {
        return {};
    }
    if (kept.size() == 1)
    {
        return kept.front();
    }
    return Shape(std::make_shared<UnionListNode>(std::move(kept)));
}

Shape SmoothUnion(const Shape& a, const Shape& b, float radius)
{
    // There is nothing to blend with, so the plain union returns whichever shape exists.
    if (a.IsEmpty() || b.IsEmpty())
    {
        return Union(a, b);
    }
    // The blend divides by the radius; the minimum makes a zero or negative radius behave almost
    // like a plain union.
    return Shape(std::make_shared<SmoothUnionNode>(a, b, std::max(radius, 1e-4f)));
}

Shape Intersect(const Shape& a, const Shape& b)
{
    if (a.IsEmpty() || b.IsEmpty())
    {
        return {};
    }
    return Shape(std::make_shared<CombineNode>(a, b, Combine::Intersect));
}

Shape Subtract(const Shape& from, const Shape& cut)
{
    // One test covers both cases: cutting nothing leaves the shape unchanged, and cutting from
    // nothing returns the empty shape.
    if (from.IsEmpty() || cut.IsEmpty())
    {
        return from;
    }
    return Shape(std::make_shared<CombineNode>(from, cut, Combine::Subtract));
}

Shape Grow(const Shape& shape, float amount)
{
    // Wrapping an empty shape in a node would make IsEmpty report false, so it is handed back
    // unwrapped, here and in the functions below.
    if (shape.IsEmpty())
    {
        return shape;
    }
    return Shape(std::make_shared<GrowNode>(shape, amount));
}

Shape Outline(const Shape& shape, float thickness)
{
    if (shape.IsEmpty())
    {
        return shape;
    }
    return Shape(std::make_shared<OutlineNode>(shape, thickness));
}

Shape Translate(const Shape& shape, Vec2 offset)
{
    if (shape.IsEmpty())
    {
        return shape;
    }
    // Without rotation or scaling the pivot cancels out, so its value does not matter.
    return Shape(std::make_shared<PlaceNode>(shape, Vec2{}, 0.0f, 1.0f, offset));
}

Shape Rotate(const Shape& shape, Vec2 pivot, float radians)
{
    if (shape.IsEmpty())
    {
        return shape;
    }
    return Shape(std::make_shared<PlaceNode>(shape, pivot, radians, 1.0f, Vec2{}));
}

Shape Scale(const Shape& shape, Vec2 pivot, float factor)
{
    // PlaceNode divides by the scale, so zero and negative factors yield an empty shape rather
    // than a collapsed or mirrored one.
    if (shape.IsEmpty() || factor <= 0.0f)
    {
        return {};
    }
    return Shape(std::make_shared<PlaceNode>(shape, pivot, 0.0f, factor, Vec2{}));
}

std::vector<Vec2> QuadraticCurve(Vec2 a, Vec2 control, Vec2 b, int segments)
{
    std::vector<Vec2> points;
    // The inclusive bound returns segments + 1 points with both ends present. `segments` must be
    // at least 1, as it is the divisor.
    for (int i = 0; i <= segments; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        // Interpolating between two interpolated points traces the curve: for (0, 0), control (4,
        // 8) and (8, 0), t = 0.5 gives (2, 4) and (6, 4), then (4, 4). The curve is pulled towards
        // the control point without reaching it.
        points.push_back(Lerp(Lerp(a, control, t), Lerp(control, b, t), t));
    }
    return points;
}

std::vector<Vec2> CubicCurve(Vec2 a, Vec2 c1, Vec2 c2, Vec2 b, int segments)
{
    std::vector<Vec2> points;
    for (int i = 0; i <= segments; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        // Three rounds of interpolation reduce four points to three, then two, then one on the
        // curve.
        const Vec2 ab = Lerp(a, c1, t);
        const Vec2 bc = Lerp(c1, c2, t);
        const Vec2 cd = Lerp(c2, b, t);
        points.push_back(Lerp(Lerp(ab, bc, t), Lerp(bc, cd, t), t));
    }
    return points;
}

std::vector<Vec2> Arc(Vec2 centre, Vec2 radii, float from, float to, int segments)
{
    std::vector<Vec2> points;
    for (int i = 0; i <= segments; ++i)
    {
        // `to` may be less than `from`, which runs the arc the other way. A full turn ends where
        // it began, up to rounding, so its first point appears twice.
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back({centre.x + std::cos(a) * radii.x, centre.y + std::sin(a) * radii.y});
    }
    return points;
}

} // namespace assetgen
