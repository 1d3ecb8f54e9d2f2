// Vozer, the hero: a small round-headed kid in a red cap and a yellow scarf, facing right (the game
// mirrors him with a negative x scale). One sheet per state of his behavior.
#pragma once

#include "tools/assetgen/AssetCatalogue.h"
#include "tools/assetgen/art/Cartoon.h"

namespace assetgen
{

struct VozerPose
{
    float bob = 0.0f;      // body and head moved up (negative) or down, design units
    float lean = 0.0f;     // forward lean of body and head about the hips, radians
    float squash = 1.0f;   // vertical scale about the feet (below 1 squashes, above stretches)
    float frontLeg = 0.0f; // leg swing from straight down, radians, positive forward
    float backLeg = 0.0f;
    float frontKnee = 0.0f; // knee bend, radians
    float backKnee = 0.0f;
    float frontArm = 0.2f; // arm swing from straight down, positive forward
    float backArm = -0.2f;
    float scarfPhase = 0.0f; // ripple of the scarf's tail
    float scarfLift = 0.2f;  // 0 hangs down, 1 streams straight back
    float spin = 0.0f;       // whole-figure turn about its middle, radians
    float opacity = 1.0f;
    EyeLook eyes = EyeLook::Open;
    Vec2 look{0.6f, 0.0f};
    int mouth = 0; // 0 smile, 1 open, 2 determined, 3 small "o"
};

// Draws Vozer in a 100 x 100 design square (feet on y = 96), using the canvas's placement.
void DrawVozer(Canvas& canvas, const VozerPose& pose);
void AddVozerArt(AssetCatalogue& catalogue);

} // namespace assetgen
