// Test support: the tests of the real OpenGL device run on SDL's offscreen video driver (Mesa's
// software renderer), which needs no display.
#pragma once

// Selects the offscreen driver and starts SDL's video with OpenGL once per test process; call before the
// first window is made. The OpenGL library stays loaded for the rest of the process: SDL would unload
// Mesa's driver with the last window, and the driver's own lifelong allocations would then look like
// leaks to the sanitizers.
void StartOffscreenVideo();
