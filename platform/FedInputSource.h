// Platform: the headless input source for tests and replays. Events are fed in; feeding a key event also
// updates the fed keyboard state the way the real platform does.
#pragma once

#include "platform/InputSource.h"

#include <array>
#include <deque>

class FedInputSource : public InputSource
{
public:
    static constexpr int kKeyCount = 512;

    bool PollEvent(InputEvent& event) override;
    const std::uint8_t* KeyboardState(int& count) override;
    std::uint32_t MouseState(int& x, int& y) override;
    void ShowCursor(bool visible) override { m_cursorVisible = visible; }

    // Queues a key press (sets the key down) or release (sets it up).
    void KeyDown(int scancode, bool repeat = false);
    void KeyUp(int scancode);
    // Queues an event as it is, touching no state (for cases the platform itself can produce, such as a
    // key state that disagrees with the events).
    void Push(const InputEvent& event) { m_events.push_back(event); }
    void SetKeyState(int scancode, bool down);
    // Moves the mouse (queues a motion event) and sets the mouse state.
    void MoveMouse(int x, int y);
    void MouseButton(int button, bool down);
    bool CursorVisible() const { return m_cursorVisible; }

private:
    std::deque<InputEvent> m_events;
    std::array<std::uint8_t, kKeyCount> m_keys{};
    std::uint32_t m_buttons = 0;
    int m_mouseX = 0;
    int m_mouseY = 0;
    bool m_cursorVisible = true;
};
