// Level editor: what the author's tools read of the keyboard and the mouse each frame, and where the
// mouse is in the world and on the 1920 x 1080 picture the developer's layer draws on.
#pragma once

#include "math/Vector2d.h"

namespace ToolKeys
{
// SDL scancodes of the keys the tools use (the game's own development keys are in GameState).
constexpr int kE = 8;
constexpr int kS = 22;
constexpr int kY = 28;
constexpr int kZ = 29;
constexpr int kReturn = 40;
constexpr int kEscape = 41;
constexpr int kBackspace = 42;
constexpr int kTab = 43;
constexpr int kF1 = 58;
constexpr int kF2 = 59;
constexpr int kF3 = 60;
constexpr int kF5 = 62;
constexpr int kPageUp = 75;
constexpr int kDelete = 76;
constexpr int kPageDown = 78;
constexpr int kRight = 79;
constexpr int kLeft = 80;
constexpr int kDown = 81;
constexpr int kUp = 82;
constexpr int kLeftControl = 224;
constexpr int kLeftShift = 225;
constexpr int kRightControl = 228;
constexpr int kRightShift = 229;
} // namespace ToolKeys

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
