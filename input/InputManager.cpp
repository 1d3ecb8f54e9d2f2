/*
 * Turns the platform's queued input into two things: per-frame state that gameplay polls, and
 * events sent to observers through Notify. Update clears the one-frame flags and counts, then
 * drains the queue; the key and mouse handlers record a change first and notify afterwards, so an
 * observer that polls from its callback already sees it. Held keys, the mouse position and the pad
 * flag carry over between updates. IsKeyDown weighs the platform's own key state against what the
 * events recorded.
 */
#include "input/InputManager.h"

#include "engine/Quit.h"
#include "engine/Trace.h"
#include "input/InputEvents.h"
#include "physics/ColliderManager.h"
#include "platform/InputSource.h"

namespace
{
bool IsTracked(int scancode)
{
    return scancode >= 0 && scancode < InputManager::kKeyCount;
}

// SDL numbers buttons 1 left, 2 middle, 3 right; the game's events use 0 left, 1 right, 2 middle.
int GameButton(int platformButton)
{
    switch (platformButton)
    {
    case 1:
        return 0;
    case 3:
        return 1;
    case 2:
        return 2;
    default:
        return 4;
    }
}
} // namespace

InputManager& InputManager::Instance()
{
    static InputManager instance;
    return instance;
}

void InputManager::Reset()
{
    // With no key state IsKeyDown answers false until the next tracked key event fetches it again.
    // The two camera functions set by graphics are not touched here, so they survive a new run.
    m_keyboardState = nullptr;
    m_keyboardStateCount = 0;
    m_pressed.fill(false);
    m_released.fill(false);
    m_held.fill(false);
    m_downCount.fill(0);
    m_upCount.fill(0);
    m_mouseButtons = 0;
    m_mousePressed.fill(false);
    m_mouseReleased.fill(false);
    m_mousePosition = Vector2d(0, 0);
    m_lastInputWasPad = false;
    m_mouseX = 0;
    m_mouseY = 0;
}

void InputManager::Update()
{
    InputSource& source = InputSource::Current();
    source.ShowCursor(false);

    // These last for one update and must be emptied before the loop below fills them. m_held is
    // left out, since a key stays held across frames until its key-up arrives.
    m_pressed.fill(false);
    m_released.fill(false);
    m_downCount.fill(0);
    m_upCount.fill(0);
    m_mousePressed.fill(false);
    m_mouseReleased.fill(false);

    InputEvent event;
    // Observers are notified from inside this loop, while later events may still be waiting. A
    // quit request does not end it: the rest of the queue is still handled.
    while (source.PollEvent(event))
    {
        switch (event.type)
        {
        case InputEvent::Type::Quit:
            Engine::RequestWindowClose();
            break;
        case InputEvent::Type::KeyDown:
            HandleKeyDown(event.scancode, event.repeat);
            // Only a fresh press decides this, so a keyboard key repeating while held does not
            // take the flag back from a pad used since.
            m_lastInputWasPad = event.repeat ? m_lastInputWasPad : event.fromPad;
            break;
        case InputEvent::Type::KeyUp:
            HandleKeyUp(event.scancode, event.repeat);
            break;
        case InputEvent::Type::MouseMotion:
            m_mousePosition = Vector2d(static_cast<float>(event.x), static_cast<float>(event.y));
            break;
        case InputEvent::Type::MouseButtonDown:
            HandleMouseButton(event.button, true);
            break;
        case InputEvent::Type::MouseButtonUp:
            HandleMouseButton(event.button, false);
            break;
        case InputEvent::Type::PadPlays:
            Trace::Stream() << "GAMEPAD: [" << event.name << "] plays\n";
            break;
        case InputEvent::Type::PadRemoved:
            Trace::Stream() << "GAMEPAD: [" << event.name << "] removed\n";
            break;
        case InputEvent::Type::PadIgnored:
            Trace::Stream() << "GAMEPAD: [" << event.name << "] ignored, it has no controller mapping\n";
            break;
        case InputEvent::Type::Other:
            break;
        }
    }
}

void InputManager::FetchKeyboardState()
{
    m_keyboardState = InputSource::Current().KeyboardState(m_keyboardStateCount);
}

void InputManager::HandleKeyDown(int scancode, bool repeat)
{
    // Scancodes beyond the tracked range have no place in the arrays and are dropped.
    if (!IsTracked(scancode))
    {
        return;
    }
    FetchKeyboardState();
    if (repeat)
    {
        Trace::Stream() << "WARNING!   KEY REPEAT DETECTED : [DOWN] [" << scancode << "]";
    }
    // A repeat is counted and flagged like a first press, so IsKeyPressed turns true again for it.
    ++m_downCount[scancode];
    m_pressed[scancode] = true;
    m_held[scancode] = true;
    KeyboardEvent keyboard(scancode, true);
    Notify(nullptr, &keyboard);
}

void InputManager::HandleKeyUp(int scancode, bool repeat)
{
    if (!IsTracked(scancode))
    {
        return;
    }
    FetchKeyboardState();
    if (repeat)
    {
        Trace::Stream() << "WARNING!   KEY REPEAT DETECTED : [UP] [" << scancode << "]";
    }
    ++m_upCount[scancode];
    m_released[scancode] = true;
    m_held[scancode] = false;
    KeyboardEvent keyboard(scancode, false);
    Notify(nullptr, &keyboard);
}

void InputManager::HandleMouseButton(int platformButton, bool down)
{
    // The position is refreshed before anything uses it: the world point and the picture test
    // below both depend on it.
    m_mouseButtons = InputSource::Current().MouseState(m_mouseX, m_mouseY);
    m_mousePosition = Vector2d(static_cast<float>(m_mouseX), static_cast<float>(m_mouseY));
    const Vector2d world = m_screenToWorld(m_mousePosition.x, m_mousePosition.y);
    const int button = GameButton(platformButton);
    // Any other button arrives as 4, which has no slot in these arrays; it sets no flag but still
    // reaches the observers as an event.
    if (button < 3)
    {
        (down ? m_mousePressed : m_mouseReleased)[button] = true;
    }
    // A left click first tells every collider under the pointer ("PointOccupied"); in a letterbox bar
    // there is none, whatever lies just beyond the view's edge.
    if (down && button == 0 && IsMouseOnPicture())
    {
        ColliderManager::QueryPoint(Point3d(world.x, world.y, 0.0f));
    }
    MouseEvent mouse(down, button, world);
    Notify(nullptr, &mouse);
}

bool InputManager::IsKeyPressed(int scancode) const
{
    // The bounds are tested before the array is read, so 3 or 282 simply answers false.
    return scancode >= 4 && scancode < kKeyCount && m_pressed[scancode];
}

bool InputManager::IsKeyReleased(int scancode) const
{
    return scancode >= 4 && scancode < kKeyCount && m_released[scancode];
}

bool InputManager::IsKeyDown(int scancode) const
{
    if (m_keyboardState == nullptr || !IsTracked(scancode))
    {
        return false;
    }
    // The platform's array may be shorter than the tracked range; codes past its end count as up.
    const bool down = scancode < m_keyboardStateCount && m_keyboardState[scancode] != 0;
    // A quick tap, down and up within one update, leaves both counts at 1 and is reported even
    // though state and m_held agree that the key is up.
    if (down != m_held[scancode] || (m_downCount[scancode] > 0 && m_upCount[scancode] > 0))
    {
        Trace::Stream() << "WARNING!   CONFLICTING KEY EVENTS DETECTED : [" << scancode << "]";
    }
    // A key released and pressed again within one update reads as not down for that frame,
    // whatever the state says; the next Update clears the count.
    return down && m_upCount[scancode] == 0;
}

Vector2d InputManager::GetMouseWorldPosition() const
{
    return m_screenToWorld(m_mousePosition.x, m_mousePosition.y);
}

bool IsKeyPressed(int scancode)
{
    return InputManager::Instance().IsKeyPressed(scancode);
}

bool IsKeyReleased(int scancode)
{
    return InputManager::Instance().IsKeyReleased(scancode);
}

bool IsKeyDown(int scancode)
{
    return InputManager::Instance().IsKeyDown(scancode);
}

Vector2d GetMouseWorldPosition()
{
    return InputManager::Instance().GetMouseWorldPosition();
}
