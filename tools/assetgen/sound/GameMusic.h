// The music loops: a gentle marimba menu theme, a bouncy plucked level theme and world four's
// ticking clockwork theme. All are whole bars long and loop without a seam (see Sequencer).
#pragma once

#include "tools/assetgen/AssetCatalogue.h"

namespace assetgen
{

void AddGameMusic(AssetCatalogue& catalogue);
SoundBuffer MenuTheme();
SoundBuffer LevelTheme();
SoundBuffer FactoryTheme();

} // namespace assetgen
