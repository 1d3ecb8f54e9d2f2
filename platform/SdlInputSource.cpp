/*
 * Turns SDL events, gamepad keys and stop signals into the game's input events. PollEvent feeds
 * SDL events one by one to Translate, which appends the results to m_pending, and hands them out
 * oldest first. Keyboard and Pad meet in two shared records, m_keyboardHeld and the pads' own held
 * keys, and each consults the other's before queuing a key. RefreshKeys merges SDL's key array
 * with the pads' keys for KeyboardState.
 */
#include "platform/SdlInputSource.h"

#include "platform/ProcessSetup.h"
#include "platform/Scancodes.h"
#include "platform/SdlWindowSystem.h"

#include <SDL.h>

// The game's names for keys are SDL's numbers.
static_assert(Scancode::kE == SDL_SCANCODE_E && Scancode::kY == SDL_SCANCODE_Y &&
              Scancode::kZ == SDL_SCANCODE_Z && Scancode::kBackspace == SDL_SCANCODE_BACKSPACE &&
              Scancode::kTab == SDL_SCANCODE_TAB && Scancode::kF1 == SDL_SCANCODE_F1 &&
              Scancode::kF2 == SDL_SCANCODE_F2 && Scancode::kF3 == SDL_SCANCODE_F3 &&
              Scancode::kF5 == SDL_SCANCODE_F5 && Scancode::kPageUp == SDL_SCANCODE_PAGEUP &&
              Scancode::kDelete == SDL_SCANCODE_DELETE && Scancode::kPageDown == SDL_SCANCODE_PAGEDOWN &&
              Scancode::kLeftControl == SDL_SCANCODE_LCTRL && Scancode::kLeftShift == SDL_SCANCODE_LSHIFT &&
              Scancode::kRightControl == SDL_SCANCODE_RCTRL && Scancode::kRightShift == SDL_SCANCODE_RSHIFT);
// Keyboard receives SDL's scancode through a plain cast with no table between, so a name with
// another number would mean the wrong key at run time; these checks turn that into a build error.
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
static_assert(Scancode::kKeypadEnter == SDL_SCANCODE_KP_ENTER && Scancode::kKeypad2 == SDL_SCANCODE_KP_2 &&
              Scancode::kKeypad4 == SDL_SCANCODE_KP_4 && Scancode::kKeypad6 == SDL_SCANCODE_KP_6 &&
              Scancode::kKeypad8 == SDL_SCANCODE_KP_8 && Scancode::kAcBack == SDL_SCANCODE_AC_BACK);

bool SdlInputSource::PollEvent(InputEvent& event)
{
    // SIGTERM, SIGINT and a hang-up of the terminal end the game as closing its window does.
    if (ProcessSetup::TakeStopSignal())
    {
        // A fresh value keeps fields of the caller's previous event out of the quit event. Events
        // waiting in m_pending stay there for later calls.
        event = InputEvent{};
        Quit(event);
        return true;
    }
    SDL_Event sdlEvent;
    // One SDL event may queue nothing, for example a key the other device already holds, so
    // polling goes on until something is queued or SDL has no more.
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
        // An event the pads handled ends here even if it gave no keys; going on would queue a
        // blank event for it.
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
            // The null check matters: PostClose takes null to mean every window, so an id SDL no
            // longer knows would otherwise close them all.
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
        // Keyboard queues its own event, so this returns instead of reaching the push at the end,
        // which would add a second, blank one.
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
        // Recorded before the pad check, so a press that is not passed on still counts. With W
        // held on the pad, pressing W on the keyboard queues nothing; when the pad lets go, Pad
        // sees the entry set and drops the key-up; the keyboard's release then queues it.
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
    // The scancode indexes the array without a range check, so key events from the pads must carry
    // one from 0 to kKeyCount - 1. Pad events of other types pass straight through.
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
        // SDL's array may be shorter than kKeyCount; keys past its end count as up unless the pad
        // holds them.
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
    // Rebuilt in place on each call, so a pointer returned earlier shows the new state too, as it
    // does after PollEvent has emptied the queue.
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
