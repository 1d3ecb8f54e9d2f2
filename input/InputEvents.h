// Input: the events the input manager raises for the level loaded last. Neither carries a game object.
#pragma once

#include "math/Vector2d.h"
#include "objects/Event.h"

struct KeyboardEvent : Event
{
    KeyboardEvent(int key_, bool down_) : Event(nullptr, "Keyboard Event"), key(key_), down(down_) {}

    // SDL scancode.
    int key;
    // True for a key going down, false for a key going up.
    bool down;
};

struct MouseEvent : Event
{
    // Button codes: 0 left, 1 right, 2 middle, 4 any other.
    MouseEvent(bool pressed_, int button_, const Vector2d& position_)
        : Event(nullptr, "Mouse Event"), pressed(pressed_), button(button_), position(position_)
    {
    }

    bool pressed;
    int button;
    // World coordinates.
    Vector2d position;
};
