// Platform: the input source of the game executable, over SDL's event queue, keyboard state and mouse
// state, and the gamepads (SdlGamepads), whose keys join the keyboard's: a key is down while the keyboard
// or the pad holds it, and the game hears one key-down when the first of them presses it and one key-up
// when the last lets go. A close request (the window's close button, SDL's quit event, or SIGTERM,
// SIGINT or SIGHUP caught by ProcessSetup) is queued as a Close message
// for the graphics module's message pump as well; the quit event still reaches the input manager.
#pragma once

#include "platform/InputSource.h"
#include "platform/SdlGamepads.h"

#include <array>
#include <deque>
#include <vector>

class SdlWindowSystem;

class SdlInputSource : public InputSource
{
public:
    // `windows` (not owned) must outlive the source.
    explicit SdlInputSource(SdlWindowSystem& windows) : m_windows(windows) {}

    bool PollEvent(InputEvent& event) override;
    // SDL's keyboard state with the keys the playing pad holds set down, as it was at the latest key
    // event or emptied queue (the array lives as long as the source).
    const std::uint8_t* KeyboardState(int& count) override;
    std::uint32_t MouseState(int& x, int& y) override;
    void ShowCursor(bool visible) override;

private:
    static constexpr int kKeyCount = SdlGamepads::kKeyCount;

    // Turns the next SDL event into what the game sees of it (nothing, one event or several).
    void Translate(const union SDL_Event& sdlEvent);
    void Keyboard(int scancode, bool down, bool repeat);
    void Pad(const InputEvent& event);
    void RefreshKeys();
    // The player or the system asked the game to end: a quit event, and Close for every window.
    void Quit(InputEvent& event);
    static bool IsKey(int scancode) { return scancode >= 0 && scancode < kKeyCount; }

    SdlWindowSystem& m_windows;
    SdlGamepads m_pads;
    std::deque<InputEvent> m_pending;
    std::vector<InputEvent> m_padEvents;
    // Keys down by the keyboard's own events (SDL's state may already be ahead of the queue).
    std::array<bool, kKeyCount> m_keyboardHeld{};
    std::array<std::uint8_t, kKeyCount> m_keys{};
};
