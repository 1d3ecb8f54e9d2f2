// World four, the clockwork factory: the pieces drawn its own way rather than from the shared
// meadow shapes. Riveted iron plates under a brass-and-hazard-stripe rim for floors, bolted steel
// panels for walls, a backdrop of turning gears, pipes and a great clock, a row of grinding cog
// teeth for its hazard and the stamping press, its own kind of object.
#pragma once

#include "tools/assetgen/art/Palette.h"
#include "tools/assetgen/raster/Canvas.h"
#include "tools/assetgen/raster/Image.h"

namespace assetgen
{

// Floor body: iron plates with rivets, `width` x `height` design units.
void FactoryPlates(Canvas& canvas, const WorldPalette& w, float width, float height, unsigned seed);
// Floor top: a brass rim with a band of hazard stripes, `depth` design units deep.
void FactoryRim(Canvas& canvas, const WorldPalette& w, float width, float depth);
// Wall tile in a 100 x 100 design square: a bolted steel panel that tiles both ways.
void FactoryPanel(Canvas& canvas, const WorldPalette& w);
// The factory seen through the level, in a 1280 x 720 design area.
void PaintFactory(Canvas& canvas, const WorldPalette& w, float width, float height);
// One frame of the grinder hazard in a 200 x 100 design area; `t` from 0 to 1 turns its cogs.
void Grinder(Canvas& canvas, const WorldPalette& w, float t);
// The stamping press: a shaft from the top of a 256 x 1280 cell (2 x 10 units) down into a heavy
// steel head with a toothed face, the bottom 1.6 units; `frames` cells whose warning lamp blinks.
Image StampingPress(const WorldPalette& w, int frames);

} // namespace assetgen
