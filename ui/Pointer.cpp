/*
 * Keeps one draw item for the mouse pointer and puts it on or takes it off the draw list only when
 * its visibility changes. Each shown frame rewrites the matrix that the listed item already points
 * at, so moving needs no list change. The other functions read or clear the same state.
 */
#include "ui/Pointer.h"

#include "graphics/DrawItem.h"
#include "graphics/Graphics.h"
#include "input/InputManager.h"
#include "ui/MenuFocus.h"

#include <string>

namespace
{
struct PointerState
{
    // The draw list holds `item`, which points at `matrix` and `texture`; all three live for the run.
    Matrix3d matrix;
    std::string texture = Pointer::kTexture;
    DrawItem item{&matrix, &texture, nullptr};
    bool shown = false;
    bool textureLoaded = false;
};

PointerState& State()
{
    static PointerState state;
    return state;
}

// The quad's centre for the arrow's tip to lie on `mouse`.
Matrix3d PlacedAt(const Vector2d& mouse)
{
    // The quad spans 0.9 units, so the tip lies 0.084 right of its left edge and 0.070 below its
    // top; the centre therefore goes about 0.366 right of the mouse and 0.380 below it.
    constexpr float size = 2.0f * Pointer::kHalfSize;
    const float x = mouse.x + Pointer::kHalfSize - Pointer::kTip.x * size;
    const float y = mouse.y - Pointer::kHalfSize + Pointer::kTip.y * size;
    return Matrix3d::Translation(Point3d(x, y, Pointer::kDepth)) * Matrix3d::Scale(Pointer::kHalfSize);
}
} // namespace

void Pointer::Update(bool mouseScreen)
{
    PointerState& state = State();
    const bool show = mouseScreen && !MenuFocus::KeysHideHover();
    if (show)
    {
        if (!state.textureLoaded)
        {
            Graphics::LoadTexture(state.texture, state.texture);
            state.textureLoaded = true;
        }
        state.matrix = PlacedAt(InputManager::Instance().GetMouseWorldPosition());
        if (!state.shown)
        {
            Graphics::AddDrawItem(&state.item);
        }
    }
    else if (state.shown)
    {
        Graphics::RemoveDrawItem(&state.item);
    }
    // Set last, because the branches above compare against the previous frame's value.
    state.shown = show;
}

bool Pointer::IsShown()
{
    return State().shown;
}

const Matrix3d& Pointer::GetMatrix()
{
    return State().matrix;
}

void Pointer::Reset()
{
    PointerState& state = State();
    if (state.shown)
    {
        Graphics::RemoveDrawItem(&state.item);
    }
    state.shown = false;
    // Makes the next shown frame load the texture again.
    state.textureLoaded = false;
}
