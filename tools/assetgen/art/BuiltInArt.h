// The working directory's textures the renderer loads by itself: "Box.DDS" (drawn for any texture
// key never loaded), "Circle.DDS" (the default particle), "please.DDS" (the glow pulsed over the
// main-menu background), "loadingScreenSquare.DDS" and the error texture
// "Character_Gloop_ErrorGloop.DDS" shown for any texture file that fails to load.
#pragma once

#include "tools/assetgen/AssetCatalogue.h"

namespace assetgen
{

void AddBuiltInArt(AssetCatalogue& catalogue);
// The "please" overlay, drawn to fit the main-menu background (also used by the menu art).
Image PleaseOverlayImage();

} // namespace assetgen
