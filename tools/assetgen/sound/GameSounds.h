// The game's sound effects, synthesised: Vozer's footsteps, jump, land, kick and knock-out; the
// Gloops' squeaks, bounces, rolling, snoring and chimes; doors, switches, pads ("Button_TurnOn_0_01",
// "Button_TurnOff_0_01"), lanterns ("Light_TurnOn_0_01", "Light_TurnOff_0_01"), breaking, collecting,
// the time-out buzzer, menu hover and press, medals and the celebration fanfare.
#pragma once

#include "tools/assetgen/AssetCatalogue.h"

namespace assetgen
{

void AddGameSounds(AssetCatalogue& catalogue);

} // namespace assetgen
