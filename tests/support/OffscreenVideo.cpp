/*
 * Sets SDL's driver variable before video starts, and records the start only once both SDL calls
 * have succeeded, so a failed start is tried again on the next call.
 */
#include "support/OffscreenVideo.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>

void StartOffscreenVideo()
{
    static bool started = false;
    if (started)
    {
        return;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(SDL_GL_LoadLibrary(nullptr), 0) << SDL_GetError();
    started = true;
}
