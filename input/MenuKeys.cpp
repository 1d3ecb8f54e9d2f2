#include "input/MenuKeys.h"

#include "input/InputManager.h"
#include "platform/Scancodes.h"

#include <initializer_list>

namespace
{
// The keypad's arrows are also what a gamepad holds for up and down, which must stay off
// the arrow keys that jump and kick.
constexpr int kRight = Scancode::kRight;
constexpr int kLeft = Scancode::kLeft;
constexpr int kDown = Scancode::kDown;
constexpr int kUp = Scancode::kUp;
constexpr int kKeypadDown = Scancode::kKeypad2;
constexpr int kKeypadLeft = Scancode::kKeypad4;
constexpr int kKeypadRight = Scancode::kKeypad6;
constexpr int kKeypadUp = Scancode::kKeypad8;
constexpr int kReturn = Scancode::kReturn;
constexpr int kKeypadEnter = Scancode::kKeypadEnter;
constexpr int kSpace = Scancode::kSpace;
constexpr int kEscape = Scancode::kEscape;
constexpr int kBack = Scancode::kAcBack;

bool AnyPressed(std::initializer_list<int> keys)
{
    for (const int key : keys)
    {
        if (IsKeyPressed(key))
        {
            return true;
        }
    }
    return false;
}
} // namespace

bool IsMenuKeyPressed(MenuKey key)
{
    switch (key)
    {
    case MenuKey::Up:
        return AnyPressed({kUp, kKeypadUp});
    case MenuKey::Down:
        return AnyPressed({kDown, kKeypadDown});
    case MenuKey::Left:
        return AnyPressed({kLeft, kKeypadLeft});
    case MenuKey::Right:
        return AnyPressed({kRight, kKeypadRight});
    case MenuKey::Press:
        return AnyPressed({kReturn, kKeypadEnter, kSpace});
    case MenuKey::Continue:
        return AnyPressed({kReturn, kKeypadEnter});
    case MenuKey::Back:
        return AnyPressed({kEscape, kBack});
    }
    return false;
}
