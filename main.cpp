// The game's entry point: makes the executable's folder the working directory, so "..\Assets" is
// found however the game was started, installs the real platform (SDL clock, window system and input,
// the OpenGL device), starts the sound, runs the engine until it has shut down, and only then ends SDL. The command line
// is ignored.
#include "audio/Audio.h"
#include "engine/Engine.h"
#include "platform/Clock.h"
#include "platform/GlGraphicsDevice.h"
#include "platform/GraphicsDevice.h"
#include "platform/InputSource.h"
#include "platform/SdlClock.h"
#include "platform/SdlInputSource.h"
#include "platform/SdlWindowSystem.h"
#include "platform/WindowSystem.h"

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
    {
        SdlClock clock;
        SdlWindowSystem windows;
        SdlInputSource input(windows);
        GlGraphicsDevice device;
        Clock::Use(&clock);
        WindowSystem::Use(&windows);
        InputSource::Use(&input);
        GraphicsDevice::Use(&device);

        // The sound map lists the audio folder of the working directory, so sound starts only now.
        Audio::Init();
        Engine::Init();
        while (Engine::IsRunning())
        {
            Engine::Update();
        }
    }
    SDL_Quit();
    return 0;
}
