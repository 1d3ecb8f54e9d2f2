// The game's icon for the desktop's menus, launchers and task bars: a baby Gloop on a round meadow
// tile, drawn afresh at every size the desktop asks for so small icons stay crisp. Not a texture of
// the game: the build writes it beside the staged tree, and only the install takes it.
#pragma once

#include "tools/assetgen/raster/Image.h"

#include <array>

namespace assetgen
{

// The pixel sizes of the hicolor icon theme that desktops look in.
constexpr std::array<int, 8> kIconSizes = {16, 24, 32, 48, 64, 128, 256, 512};

// The icon as a `size` x `size` picture with a transparent surround.
Image GameIcon(int size);

} // namespace assetgen
