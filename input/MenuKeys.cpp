#include "input/MenuKeys.h"

#include "input/InputManager.h"

#include <initializer_list>

namespace
{
// SDL scancodes. The keypad's arrows are also what a gamepad holds for up and down, which must stay off
// the arrow keys that jump and kick.
constexpr int kRight = 79;
constexpr int kLeft = 80;
constexpr int kDown = 81;
constexpr int kUp = 82;
constexpr int kKeypadDown = 90;
constexpr int kKeypadLeft = 92;
constexpr int kKeypadRight = 94;
constexpr int kKeypadUp = 96;
constexpr int kReturn = 40;
constexpr int kKeypadEnter = 88;
constexpr int kSpace = 44;
constexpr int kEscape = 41;
constexpr int kBack = 270;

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
