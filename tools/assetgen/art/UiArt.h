// Menus and presentation: the main-menu background with the title, menu buttons (idle, hovered,
// pressed, locked), level buttons, medal badges, podiums, the celebration banner, the pinata, the
// splash logos, the credits roll, the win screen, the level-select, pause and podium backgrounds and
// the confirm dialog panels.
#pragma once

#include "tools/assetgen/AssetCatalogue.h"

namespace assetgen
{

void AddUiArt(AssetCatalogue& catalogue);
// The game's title lettering centred on `centre`, `height` units tall for the main word.
void PaintTitle(Canvas& canvas, Vec2 centre, float height);

} // namespace assetgen
