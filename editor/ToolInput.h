// Level editor: what the author's tools read of the keyboard and the mouse each frame, and where the
// mouse is in the world and on the 1920 x 1080 picture the developer's layer draws on.
#pragma once

#include "math/Vector2d.h"
#include "platform/Scancodes.h"

// The mouse as the tools see it. Update once a frame; the button edges come from the input manager.
class ToolMouse
{
public:
    void Update();

    Vector2d World() const { return m_world; }
    Vector2d Picture() const { return m_picture; }
    bool Pressed() const { return m_pressed; }
    bool Released() const { return m_released; }
    bool Held() const { return m_held; }

private:
    Vector2d m_world;
    Vector2d m_picture;
    bool m_pressed = false;
    bool m_released = false;
    bool m_held = false;
};

bool ControlHeld();
bool ShiftHeld();
// Picture pixels (y down from the top-left) of a world point, as the camera shows it now.
Vector2d WorldToPicture(Vector2d world);
