/*
 * Keeps fed input in two forms: a first-in, first-out queue of events and the current key, button
 * and mouse state. Feeding changes the state at once, so a state query can already show input
 * whose event still waits to be polled.
 */
#include "platform/FedInputSource.h"

bool FedInputSource::PollEvent(InputEvent& event)
{
    if (m_events.empty())
    {
        return false;
    }
    event = m_events.front();
    m_events.pop_front();
    return true;
}

const std::uint8_t* FedInputSource::KeyboardState(int& count)
{
    count = kKeyCount;
    return m_keys.data();
}

std::uint32_t FedInputSource::MouseState(int& x, int& y)
{
    x = m_mouseX;
    y = m_mouseY;
    return m_buttons;
}

void FedInputSource::SetKeyState(int scancode, bool down)
{
    // A scancode outside 0 to 511 leaves the state alone, though KeyDown and KeyUp still queue its
    // event.
    if (scancode >= 0 && scancode < kKeyCount)
    {
        m_keys[static_cast<std::size_t>(scancode)] = down ? 1 : 0;
    }
}

void FedInputSource::KeyDown(int scancode, bool repeat)
{
    SetKeyState(scancode, true);
    InputEvent event;
    event.type = InputEvent::Type::KeyDown;
    event.scancode = scancode;
    event.repeat = repeat;
    m_events.push_back(event);
}

void FedInputSource::KeyUp(int scancode)
{
    SetKeyState(scancode, false);
    InputEvent event;
    event.type = InputEvent::Type::KeyUp;
    event.scancode = scancode;
    m_events.push_back(event);
}

void FedInputSource::MoveMouse(int x, int y)
{
    m_mouseX = x;
    m_mouseY = y;
    InputEvent event;
    event.type = InputEvent::Type::MouseMotion;
    event.x = x;
    event.y = y;
    m_events.push_back(event);
}

void FedInputSource::MouseButton(int button, bool down)
{
    // Buttons count from 1, so button 3 gives 1 << 2, the mask 4.
    const std::uint32_t bit = 1u << (button - 1);
    m_buttons = down ? (m_buttons | bit) : (m_buttons & ~bit);
    InputEvent event;
    event.type = down ? InputEvent::Type::MouseButtonDown : InputEvent::Type::MouseButtonUp;
    event.button = button;
    // The event carries the place set by the last MoveMouse.
    event.x = m_mouseX;
    event.y = m_mouseY;
    m_events.push_back(event);
}
