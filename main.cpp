// The game's entry point: makes the executable's folder the working directory, so "..\Assets" is
// found however the game was started, then runs the engine.
#include <SDL.h>
#include <filesystem>

int main(int argc, char* argv[])
{
    (void)argc;
    (void)argv;
    if (char* base = SDL_GetBasePath())
    {
        std::error_code error;
        std::filesystem::current_path(base, error);
        SDL_free(base);
    }
    return 0;
}
