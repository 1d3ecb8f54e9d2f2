// The game's lettering: a rounded marker-pen alphabet built from strokes, so titles, buttons and
// credits are drawn with the same shapes (and outlines) as everything else, without a font file.
// Upper-case letters, digits and common punctuation; lower-case letters are drawn as capitals.
#pragma once

#include "tools/assetgen/raster/Shape.h"

#include <string>

namespace assetgen
{

class StrokeFont
{
public:
    // The text as one shape, its capitals `capHeight` units tall with the top of the capitals at
    // `topLeft.y`, strokes `weight` x capHeight thick (0.1 is a regular pen, 0.2 a bold title).
    static Shape Layout(const std::string& text, Vec2 topLeft, float capHeight, float weight);
    // The same text centred on `centre` (both ways, on the capitals).
    static Shape Centred(const std::string& text, Vec2 centre, float capHeight, float weight);
    // Width of the laid-out text in units, strokes included.
    static float Measure(const std::string& text, float capHeight, float weight);
};

} // namespace assetgen
