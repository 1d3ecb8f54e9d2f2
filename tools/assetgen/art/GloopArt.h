// The Gloops: round goo creatures with big eyes. Baby (small, cute, a sprout on top), bouncy (pink,
// striped, springy antennae; curls into a ball to roll), heavy (big, sleepy, made of mossy stone) and
// light (a bulb on its head; dim when off, glowing when on). Each is drawn centred in its cell so the
// game can turn it about its middle; one sheet per state of the creature's behavior.
#pragma once

#include "tools/assetgen/AssetCatalogue.h"
#include "tools/assetgen/art/Cartoon.h"

namespace assetgen
{

enum class GloopKind
{
    Baby,
    Bouncy,
    Heavy,
    LightOff,
    LightOn,
    Error,
};

struct GloopPose
{
    float squashX = 1.0f; // width scale about the bottom of the body
    float squashY = 1.0f; // height scale about the bottom of the body
    float lift = 0.0f;    // body raised above its resting place (negative = up), design units
    float lean = 0.0f;    // radians
    float curl = 0.0f;    // 0 a standing blob, 1 a tucked ball (bouncy)
    float roll = 0.0f;    // turn of the tucked ball, radians
    float wobble = 0.0f;  // phase of antennae and sprout sway
    EyeLook eyes = EyeLook::Open;
    Vec2 look{0.0f, 0.1f};
    int mouth = 0;     // 0 smile, 1 open, 2 flat, 3 small "o"
    float glow = 1.0f; // strength of the light gloop's halo
};

// Draws a Gloop in a 100 x 100 design square, centred on (50, 54).
void DrawGloop(Canvas& canvas, GloopKind kind, const GloopPose& pose);
void AddGloopArt(AssetCatalogue& catalogue);

} // namespace assetgen
