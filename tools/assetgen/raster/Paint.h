// What fills a shape: a colour for every point, asked for in the same units the shape is drawn in.
#pragma once

#include "tools/assetgen/raster/Colour.h"
#include "tools/assetgen/raster/Vec2.h"

#include <functional>
#include <utility>
#include <vector>

namespace assetgen
{

class Paint
{
public:
    // A solid colour, so that a plain `Colour` can be passed wherever a paint is expected.
    Paint(Colour colour); // NOLINT(google-explicit-constructor): colours are paints.
    explicit Paint(std::function<Colour(Vec2)> function) : m_function(std::move(function)) {}

    Colour At(Vec2 p) const { return m_solid ? m_colour : m_function(p); }

private:
    bool m_solid = false;
    Colour m_colour;
    std::function<Colour(Vec2)> m_function;
};

// Colour stops at positions 0..1 along a gradient, in increasing order.
using Stops = std::vector<std::pair<float, Colour>>;

Colour SampleStops(const Stops& stops, float t);
Paint LinearGradient(Vec2 from, Vec2 to, Stops stops);
Paint RadialGradient(Vec2 centre, float radius, Stops stops);
// The base paint with value noise of the given feature size mixed in: each point moves towards
// lighter or darker by up to `amount`.
Paint Speckled(Paint base, unsigned seed, float featureSize, float amount);

} // namespace assetgen
