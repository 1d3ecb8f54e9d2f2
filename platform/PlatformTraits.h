// Platform: what the platform the game is compiled for allows, fixed at compile time. A browser page
// has one canvas whose size the page decides, so there the game cannot start its graphics again in a
// window of a size of its own choosing; on the desktop it can.
#pragma once

namespace PlatformTraits
{
#ifdef __EMSCRIPTEN__
constexpr bool kGraphicsRestartsAtFixedSizes = false;
#else
constexpr bool kGraphicsRestartsAtFixedSizes = true;
#endif
} // namespace PlatformTraits
