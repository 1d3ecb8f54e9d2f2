#include "platform/SdlInputSource.h"

#include "platform/ProcessSetup.h"
#include "platform/SdlWindowSystem.h"

#include <SDL.h>

bool SdlInputSource::PollEvent(InputEvent& event)
{
    // SDL reports SIGTERM and SIGINT as its quit event; a hang-up of the terminal ends the game the same
    // way.
    if (ProcessSetup::TakeHangup())
    {
        event = InputEvent{};
        Quit(event);
        return true;
    }
    SDL_Event sdlEvent;
    while (m_pending.empty())
    {
        if (SDL_PollEvent(&sdlEvent) != 1)
        {
            RefreshKeys();
            return false;
        }
        Translate(sdlEvent);
    }
    event = std::move(m_pending.front());
    m_pending.pop_front();
    return true;
}

void SdlInputSource::Translate(const SDL_Event& sdlEvent)
{
    m_padEvents.clear();
    if (m_pads.Handle(sdlEvent, m_padEvents))
    {
        for (const InputEvent& padEvent : m_padEvents)
        {
            Pad(padEvent);
        }
        return;
    }
    InputEvent event;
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
        Keyboard(static_cast<int>(sdlEvent.key.keysym.scancode), sdlEvent.type == SDL_KEYDOWN,
                 sdlEvent.key.repeat != 0);
        return;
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
    m_pending.push_back(std::move(event));
}

void SdlInputSource::Keyboard(int scancode, bool down, bool repeat)
{
    InputEvent event;
    event.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    event.scancode = scancode;
    event.repeat = repeat;
    if (IsKey(scancode))
    {
        m_keyboardHeld[static_cast<std::size_t>(scancode)] = down;
        // While the pad holds the key the game already has it down; the keyboard adds nothing.
        if (m_pads.Holds(scancode))
        {
            return;
        }
    }
    m_pending.push_back(std::move(event));
}

void SdlInputSource::Pad(const InputEvent& event)
{
    const bool isKey = event.type == InputEvent::Type::KeyDown || event.type == InputEvent::Type::KeyUp;
    if (isKey && m_keyboardHeld[static_cast<std::size_t>(event.scancode)])
    {
        return;
    }
    m_pending.push_back(event);
}

void SdlInputSource::RefreshKeys()
{
    int sdlCount = 0;
    const std::uint8_t* sdlKeys = SDL_GetKeyboardState(&sdlCount);
    for (int key = 0; key < kKeyCount; ++key)
    {
        const bool down = (key < sdlCount && sdlKeys[key] != 0) || m_pads.Holds(key);
        m_keys[static_cast<std::size_t>(key)] = down ? 1 : 0;
    }
}

void SdlInputSource::Quit(InputEvent& event)
{
    event.type = InputEvent::Type::Quit;
    m_windows.PostClose(nullptr);
}

const std::uint8_t* SdlInputSource::KeyboardState(int& count)
{
    RefreshKeys();
    count = kKeyCount;
    return m_keys.data();
}

std::uint32_t SdlInputSource::MouseState(int& x, int& y)
{
    return SDL_GetMouseState(&x, &y);
}

void SdlInputSource::ShowCursor(bool visible)
{
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}
