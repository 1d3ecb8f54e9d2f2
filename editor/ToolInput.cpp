#include "editor/ToolInput.h"

#include "graphics/Graphics.h"
#include "input/InputManager.h"

namespace
{
constexpr float kPictureWidth = 1920.0f;
constexpr float kPictureHeight = 1080.0f;
} // namespace

Vector2d WorldToPicture(Vector2d world)
{
    const Point3d camera = Graphics::GetCameraPosition();
    const float zoom = Graphics::GetCameraZoom();
    const float height = zoom / Graphics::GetAspectRatio();
    if (zoom <= 0.0f || height <= 0.0f)
    {
        return {0.0f, 0.0f};
    }
    return {(world.x - camera.x) / zoom * kPictureWidth + kPictureWidth * 0.5f,
            kPictureHeight * 0.5f - (world.y - camera.y) / height * kPictureHeight};
}

void ToolMouse::Update()
{
    const InputManager& input = InputManager::Instance();
    m_world = input.GetMouseWorldPosition();
    m_picture = WorldToPicture(m_world);
    // A press in a letterbox bar picks nothing and starts no drag; a release there still ends one.
    m_pressed = input.IsMousePressed(0) && input.IsMouseOnPicture();
    m_released = input.IsMouseReleased(0);
    if (m_pressed)
    {
        m_held = true;
    }
    if (m_released)
    {
        m_held = false;
    }
}

namespace
{
// A modifier tapped together with its key within one frame (a quick hand, a key-sending tool) has
// already been let go when the frame reads it: pressed this frame counts as held.
bool HeldOrPressed(int left, int right)
{
    return IsKeyDown(left) || IsKeyDown(right) || IsKeyPressed(left) || IsKeyPressed(right);
}
} // namespace

bool ControlHeld()
{
    return HeldOrPressed(Scancode::kLeftControl, Scancode::kRightControl);
}

bool ShiftHeld()
{
    return HeldOrPressed(Scancode::kLeftShift, Scancode::kRightShift);
}
