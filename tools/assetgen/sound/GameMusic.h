// The music loops: a gentle marimba menu theme, a bouncy plucked level theme and a sleepy bell theme
// for the rooftops at night. All are whole bars long and loop without a seam (see Sequencer).
#pragma once

#include "tools/assetgen/AssetCatalogue.h"

namespace assetgen
{

void AddGameMusic(AssetCatalogue& catalogue);
SoundBuffer MenuTheme();
SoundBuffer LevelTheme();
SoundBuffer RooftopTheme();

} // namespace assetgen
