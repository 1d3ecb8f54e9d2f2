// The music loops: a gentle marimba menu theme, a bouncy plucked level theme, a sleepy bell theme
// for the rooftops at night and world four's ticking clockwork theme. All are whole bars long and loop
// without a seam (see Sequencer).
#pragma once

#include "tools/assetgen/AssetCatalogue.h"

namespace assetgen
{

void AddGameMusic(AssetCatalogue& catalogue);
SoundBuffer MenuTheme();
SoundBuffer LevelTheme();
SoundBuffer RooftopTheme();
SoundBuffer FactoryTheme();

} // namespace assetgen
