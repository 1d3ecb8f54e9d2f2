// A game source that reaches for SDL2_mixer: it must fail to compile, as SDL's own headers do.
#include <SDL_mixer.h>

int AnyChannel()
{
    return Mix_Playing(-1);
}
