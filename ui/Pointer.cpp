#include "ui/Pointer.h"

#include "game/Factory.h"
#include "game/GSM.h"
#include "game/GameState.h"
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

// A level in play and a podium (where Vozer walks to the exit) are worked with the keys alone, and a
// camera pan has nothing to click; every other screen, and anything under the pause menu, with the mouse
// too.
bool MouseScreen()
{
    if (Factory::IsPaused())
    {
        return true;
    }
    const GameState* state = GSM::GetCurrentState();
    if (state == nullptr)
    {
        return true;
    }
    const bool podium = Factory::GetCurrentLevelName().find("Transition") != std::string::npos;
    return !state->IsGameLevel() && !podium && !GSM::GetTransitionInfo().transition;
}

// The quad's centre for the arrow's tip to lie on `mouse`.
Matrix3d PlacedAt(const Vector2d& mouse)
{
    constexpr float size = 2.0f * Pointer::kHalfSize;
    const float x = mouse.x + Pointer::kHalfSize - Pointer::kTip.x * size;
    const float y = mouse.y - Pointer::kHalfSize + Pointer::kTip.y * size;
    return Matrix3d::Translation(Point3d(x, y, Pointer::kDepth)) * Matrix3d::Scale(Pointer::kHalfSize);
}
} // namespace

void Pointer::Update()
{
    PointerState& state = State();
    const bool show = MouseScreen() && !MenuFocus::KeysHideHover();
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
    state.textureLoaded = false;
}
