// The game's entry point in a browser page. The page's packed data is the staged tree, so the working
// directory is its "Game" folder beside "Assets", as on the desktop. The browser owns the loop: it calls
// back at every display refresh, and a game frame runs there once most of a frame's time has passed,
// so nothing spins and the page stays responsive. When the game quits, SDL ends and the page is told,
// with the exit status the desktop game would return (1 when it stopped for want of its data). The
// command line is ignored.
#include "audio/Audio.h"
#include "game/Engine.h"
#include "platform/Clock.h"
#include "platform/GlGraphicsDevice.h"
#include "platform/GraphicsDevice.h"
#include "platform/InputSource.h"
#include "platform/MixerDevice.h"
#include "platform/SdlClock.h"
#include "platform/SdlInputSource.h"
#include "platform/WebWindowSystem.h"
#include "platform/WindowSystem.h"

#include <SDL.h>
#include <cstdint>
#include <emscripten.h>
#include <iostream>
#include <unistd.h>

namespace
{
// A game frame runs at a display refresh once this many milliseconds have passed since the previous
// one: at every refresh of a 60 or 75 Hz display, at every other one of a 120 or 144 Hz display.
constexpr std::uint32_t kShortestFrameMilliseconds = 13;

struct WebPlatform
{
    SdlClock clock;
    WebWindowSystem windows;
    SdlInputSource input{windows};
    GlGraphicsDevice device;
    MixerDevice sound;
};

// The console takes whole messages, and the page's standard output holds back a line until its line
// break, while many trace lines run on for frames: what a frame wrote goes out at the frame's end.
void FlushTrace()
{
    std::cout.flush();
    EM_ASM({
        const stream = FS.getStream(1);
        if (stream && stream.tty)
        {
            stream.tty.ops.flush(stream.tty);
        }
    });
}

void EndGame()
{
    emscripten_cancel_main_loop();
    SDL_Quit();
    EM_ASM(
        {
            if (Module.onGameEnded)
            {
                Module.onGameEnded($0);
            }
        },
        Engine::ExitStatus());
}

void AtDisplayRefresh()
{
    if (Engine::IsRunning() && Engine::MillisecondsSinceFrame() >= kShortestFrameMilliseconds)
    {
        Engine::RunFrame();
        FlushTrace();
    }
    if (!Engine::IsRunning())
    {
        EndGame();
    }
}
} // namespace

int main(int argc, char* argv[])
{
    (void)argc;
    (void)argv;
    if (chdir("/Game") != 0)
    {
        std::cerr << "Glooptown cannot go on: the page's data has no Game folder\n";
        return 1;
    }
    // The loop below never returns to main, so the platform lives in static storage, for the page's life.
    static WebPlatform platform;
    Clock::Use(&platform.clock);
    WindowSystem::Use(&platform.windows);
    InputSource::Use(&platform.input);
    GraphicsDevice::Use(&platform.device);
    AudioDevice::Use(&platform.sound);

    // The sound map lists the audio folder of the working directory, so sound starts only now.
    Audio::Init();
    Engine::Init();
    FlushTrace();
    emscripten_set_main_loop(AtDisplayRefresh, 0, true);
    return 0;
}
