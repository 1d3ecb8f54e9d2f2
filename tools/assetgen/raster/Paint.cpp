/*
 * Builds paints as closures that turn a point into a colour. Both gradients reduce the point to
 * one position t and leave the colour lookup to the stop sampler, while speckling wraps another
 * paint and shades its result with noise.
 */
#include "tools/assetgen/raster/Paint.h"

#include "tools/assetgen/raster/Noise.h"

#include <algorithm>

namespace assetgen
{

Paint::Paint(Colour colour) : m_solid(true), m_colour(colour) {}

Colour SampleStops(const Stops& stops, float t)
{
    if (stops.empty())
    {
        return {};
    }
    // Positions outside the stops take the nearest end colour, so gradients do not repeat.
    if (t <= stops.front().first)
    {
        return stops.front().second;
    }
    for (std::size_t i = 1; i < stops.size(); ++i)
    {
        if (t <= stops[i].first)
        {
            // With stops at 0.2 and 0.6, t = 0.3 mixes in a quarter of the second colour.
            const float span = std::max(stops[i].first - stops[i - 1].first, 1e-6f);
            return Mix(stops[i - 1].second, stops[i].second, (t - stops[i - 1].first) / span);
        }
    }
    return stops.back().second;
}

Paint LinearGradient(Vec2 from, Vec2 to, Stops stops)
{
    const Vec2 axis = to - from;
    const float lengthSquared = std::max(Dot(axis, axis), 1e-12f);
    // Projects the point onto the axis, giving 0 at `from` and 1 at `to`: for an axis of (10, 0),
    // an offset of (5, 3) gives 50 / 100 = 0.5.
    return Paint([from, axis, lengthSquared, stops = std::move(stops)](Vec2 p)
                 { return SampleStops(stops, Dot(p - from, axis) / lengthSquared); });
}

Paint RadialGradient(Vec2 centre, float radius, Stops stops)
{
    // The radius must not be zero, since distances are divided by it.
    return Paint([centre, radius, stops = std::move(stops)](Vec2 p)
                 { return SampleStops(stops, Length(p - centre) / radius); });
}

Paint Speckled(Paint base, unsigned seed, float featureSize, float amount)
{
    return Paint(
        [base = std::move(base), seed, featureSize, amount](Vec2 p)
        {
            // Noise in 0..1 is stretched to -1..1 so that it can both darken and lighten.
            const float n = Noise::Fractal(seed, p.x / featureSize, p.y / featureSize, 3) * 2.0f - 1.0f;
            return Shade(base.At(p), n * amount);
        });
}

} // namespace assetgen
