#include "platform/SdlInputSource.h"

#include "platform/ProcessSetup.h"
#include "platform/SdlWindowSystem.h"

#include <SDL.h>

bool SdlInputSource::PollEvent(InputEvent& event)
{
    // SDL reports SIGTERM and SIGINT as its quit event; a hang-up of the terminal ends the game the same
    // way.
    event = InputEvent{};
    if (ProcessSetup::TakeHangup())
    {
        Quit(event);
        return true;
    }
    SDL_Event sdlEvent;
    if (SDL_PollEvent(&sdlEvent) != 1)
    {
        return false;
    }
    switch (sdlEvent.type)
    {
    case SDL_QUIT:
        Quit(event);
        break;
    case SDL_WINDOWEVENT:
        if (sdlEvent.window.event == SDL_WINDOWEVENT_CLOSE)
        {
            if (NativeWindow* window = m_windows.FromId(sdlEvent.window.windowID))
            {
                m_windows.PostClose(window);
            }
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        event.type = sdlEvent.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        event.scancode = static_cast<int>(sdlEvent.key.keysym.scancode);
        event.repeat = sdlEvent.key.repeat != 0;
        break;
    case SDL_MOUSEMOTION:
        event.type = InputEvent::Type::MouseMotion;
        event.x = sdlEvent.motion.x;
        event.y = sdlEvent.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        event.type = sdlEvent.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseButtonDown
                                                          : InputEvent::Type::MouseButtonUp;
        event.button = sdlEvent.button.button;
        event.x = sdlEvent.button.x;
        event.y = sdlEvent.button.y;
        break;
    default:
        break;
    }
    return true;
}

void SdlInputSource::Quit(InputEvent& event)
{
    event.type = InputEvent::Type::Quit;
    m_windows.PostClose(nullptr);
}

const std::uint8_t* SdlInputSource::KeyboardState(int& count)
{
    return SDL_GetKeyboardState(&count);
}

std::uint32_t SdlInputSource::MouseState(int& x, int& y)
{
    return SDL_GetMouseState(&x, &y);
}

void SdlInputSource::ShowCursor(bool visible)
{
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}
