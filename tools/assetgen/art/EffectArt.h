// One-shot effects spawned by the game ("DustCloudFX", "DustCloudFXVert", "DustCloudVFX",
// "DeathCloudFX") and the confetti of the celebration. The dust clouds are drawn on a surface at
// the bottom of their cell, puffing upwards: the game turns them so that up points away from what
// was hit.
#pragma once

#include "tools/assetgen/AssetCatalogue.h"

namespace assetgen
{

void AddEffectArt(AssetCatalogue& catalogue);

} // namespace assetgen
