/*
 * Maps each menu action to a group of scancodes and asks the input manager whether one of them
 * went down in its latest update, keeping no state of its own.
 */
#include "input/MenuKeys.h"

#include "input/InputManager.h"
#include "platform/Scancodes.h"

#include <initializer_list>

namespace
{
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
    // The keypad's arrows are also what a gamepad holds for up and down, which must stay off the arrow
    // keys that jump and kick.
    case MenuKey::Up:
        return AnyPressed({Scancode::kUp, Scancode::kKeypad8});
    case MenuKey::Down:
        return AnyPressed({Scancode::kDown, Scancode::kKeypad2});
    case MenuKey::Left:
        return AnyPressed({Scancode::kLeft, Scancode::kKeypad4});
    case MenuKey::Right:
        return AnyPressed({Scancode::kRight, Scancode::kKeypad6});
    case MenuKey::Press:
        // Holds both Enter keys of Continue plus Space, so one Enter press answers true to both
        // actions in the same frame.
        return AnyPressed({Scancode::kReturn, Scancode::kKeypadEnter, Scancode::kSpace});
    case MenuKey::Continue:
        return AnyPressed({Scancode::kReturn, Scancode::kKeypadEnter});
    case MenuKey::Back:
        return AnyPressed({Scancode::kEscape, Scancode::kAcBack});
    }
    // Reached only by a value outside the enumerators, which counts as not pressed.
    return false;
}

bool IsSkipPressed()
{
    const InputManager& input = InputManager::Instance();
    // The arrow keys are not among these, so moving the focus does not skip.
    return IsMenuKeyPressed(MenuKey::Press) || IsMenuKeyPressed(MenuKey::Back) || input.IsMousePressed(0) ||
           input.IsMousePressed(1) || input.IsMousePressed(2);
}
