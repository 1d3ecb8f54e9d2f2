// Platform: what the platform the game is compiled for allows, fixed at compile time. A browser page
// has one canvas whose size the page decides, so there the game cannot start its graphics again in a
// window of a size of its own choosing; on the desktop it can.
#pragma once

namespace PlatformTraits
{
#ifdef __EMSCRIPTEN__
constexpr bool kGraphicsRestartsAtFixedSizes = false;
// A page is left by the browser's own means; a button that ends the game has no meaning there.
constexpr bool kGameCanBeQuit = false;
#else
constexpr bool kGraphicsRestartsAtFixedSizes = true;
constexpr bool kGameCanBeQuit = true;
#endif
} // namespace PlatformTraits
