#include "platform/SdlInputSource.h"

#include "platform/Scancodes.h"
#include "platform/SdlWindowSystem.h"

#include <SDL.h>

// The game's names for keys are SDL's numbers.
static_assert(Scancode::kA == SDL_SCANCODE_A && Scancode::kD == SDL_SCANCODE_D &&
              Scancode::kF == SDL_SCANCODE_F && Scancode::kM == SDL_SCANCODE_M &&
              Scancode::kR == SDL_SCANCODE_R && Scancode::kS == SDL_SCANCODE_S &&
              Scancode::kW == SDL_SCANCODE_W);
static_assert(Scancode::k1 == SDL_SCANCODE_1 && Scancode::k2 == SDL_SCANCODE_2 &&
              Scancode::k4 == SDL_SCANCODE_4 && Scancode::k5 == SDL_SCANCODE_5 &&
              Scancode::k6 == SDL_SCANCODE_6 && Scancode::k7 == SDL_SCANCODE_7 &&
              Scancode::k8 == SDL_SCANCODE_8 && Scancode::k9 == SDL_SCANCODE_9 &&
              Scancode::k0 == SDL_SCANCODE_0);
static_assert(Scancode::kReturn == SDL_SCANCODE_RETURN && Scancode::kEscape == SDL_SCANCODE_ESCAPE &&
              Scancode::kSpace == SDL_SCANCODE_SPACE && Scancode::kMinus == SDL_SCANCODE_MINUS &&
              Scancode::kEquals == SDL_SCANCODE_EQUALS &&
              Scancode::kLeftBracket == SDL_SCANCODE_LEFTBRACKET &&
              Scancode::kRightBracket == SDL_SCANCODE_RIGHTBRACKET &&
              Scancode::kGrave == SDL_SCANCODE_GRAVE && Scancode::kComma == SDL_SCANCODE_COMMA &&
              Scancode::kPeriod == SDL_SCANCODE_PERIOD);
static_assert(Scancode::kRight == SDL_SCANCODE_RIGHT && Scancode::kLeft == SDL_SCANCODE_LEFT &&
              Scancode::kDown == SDL_SCANCODE_DOWN && Scancode::kUp == SDL_SCANCODE_UP &&
              Scancode::kClear == SDL_SCANCODE_CLEAR);

bool SdlInputSource::PollEvent(InputEvent& event)
{
    SDL_Event sdlEvent;
    if (SDL_PollEvent(&sdlEvent) != 1)
    {
        return false;
    }
    event = InputEvent{};
    switch (sdlEvent.type)
    {
    case SDL_QUIT:
        event.type = InputEvent::Type::Quit;
        m_windows.PostClose(nullptr);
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
