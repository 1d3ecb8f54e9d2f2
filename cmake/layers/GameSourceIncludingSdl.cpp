// A game source that reaches for SDL: compiled like every source of the game library, it must fail,
// because SDL's headers are private to the platform layer.
#include <SDL.h>

int AnyWindow()
{
    return SDL_GetNumVideoDisplays();
}
