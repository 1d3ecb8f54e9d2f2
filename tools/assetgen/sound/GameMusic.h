// The two music loops: a gentle marimba menu theme and a bouncy plucked level theme. Both are
// whole bars long and loop without a seam (see Sequencer).
#pragma once

#include "tools/assetgen/AssetCatalogue.h"

namespace assetgen
{

void AddGameMusic(AssetCatalogue& catalogue);
SoundBuffer MenuTheme();
SoundBuffer LevelTheme();

} // namespace assetgen
