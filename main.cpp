// The game's entry point: mends the standard descriptors and signals before anything opens a file or a
// connection, makes the executable's folder the working directory, so "..\Assets" is found however the
// game was started, installs the real platform (SDL clock, window system and input, the OpenGL device) and
// the data findings note, stops at once when there is no display to show the game on, starts the sound, runs
// the engine until it has shut down, and only then ends SDL. Returns 1 when the game stopped for want of its
// data. The command line is ignored.
#include "audio/Audio.h"
#include "check/DataNote.h"
#include "game/Engine.h"
#include "graphics/Graphics.h"
#include "platform/Clock.h"
#include "platform/GlGraphicsDevice.h"
#include "platform/GraphicsDevice.h"
#include "platform/InputSource.h"
#include "platform/MixerDevice.h"
#include "platform/ProcessSetup.h"
#include "platform/SdlClock.h"
#include "platform/SdlInputSource.h"
#include "platform/SdlWindowSystem.h"
#include "platform/WindowSystem.h"

#include <SDL.h>
#include <filesystem>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLOOPTOWN_LEAK_CHECKED 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define GLOOPTOWN_LEAK_CHECKED 1
#endif
#ifdef GLOOPTOWN_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>

// The session bus library that SDL opens keeps its connection's memory until the process ends, and the
// leak check would make every clean quit of a sanitizer build end with 1. Only that library's leaks are
// let pass; the game's own are still reported.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
#endif

int main(int argc, char* argv[])
{
    (void)argc;
    (void)argv;
    ProcessSetup::OpenClosedStandardDescriptors();
    ProcessSetup::InstallSignalHandlers();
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
        MixerDevice sound;
        Clock::Use(&clock);
        WindowSystem::Use(&windows);
        InputSource::Use(&input);
        GraphicsDevice::Use(&device);
        AudioDevice::Use(&sound);
        std::string problem;
        if (!windows.OpenDisplay(problem))
        {
            Graphics::Stop(problem);
        }

        // The sound map lists the audio folder of the working directory, so sound starts only now.
        Audio::Init();
        // Data with problems shows the author a note over the level; shipped data shows nothing.
        DataNote::Install();
        Engine::Init();
        while (Engine::IsRunning())
        {
            Engine::Update();
        }
    }
#ifdef GLOOPTOWN_LEAK_CHECKED
    // The leak check runs once the game has shut down and before SDL unloads the display's drivers: a
    // block a driver drops as it is unloaded can be named by no suppression.
    __lsan_do_leak_check();
#endif
    SDL_Quit();
    return Engine::ExitStatus();
}
