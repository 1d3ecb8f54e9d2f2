// Level furniture for every world, drawn from each world's palette: floor and wall tiles, the
// backdrop, exit and back signs, doors, switches and push pads (with "(Light)" variants), break boxes,
// breakable floors, moving platforms and death boxes (and world 3's springs); plus the lanterns, the
// collectable cog, the time bar and the small particle textures, which are shared by all worlds.
#pragma once

#include "tools/assetgen/AssetCatalogue.h"
#include "tools/assetgen/art/Palette.h"

namespace assetgen
{

void AddEnvironmentArt(AssetCatalogue& catalogue);
// A world's backdrop (sky, scenery, ground) in a 1280 x 720 design area at the canvas's placement.
void PaintBackdrop(Canvas& canvas, const WorldPalette& world);

} // namespace assetgen
