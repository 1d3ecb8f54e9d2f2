#include "graphics/Graphics.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "objects/Camera.h"

#include <memory>

namespace
{
constexpr int kDesktopWidth = 1920;
constexpr int kDesktopHeight = 1080;

struct GraphicsState
{
    int width = 1920;
    int height = 1080;
    bool fullscreen = true;
    float elapsed = 0.0f;
    std::unique_ptr<Camera> camera;
    DrawList drawList;
};

GraphicsState& State()
{
    static GraphicsState state;
    return state;
}
} // namespace

void Graphics::Init(bool restart, int width, int height, float zoom, const Point3d& position,
                    const DrawList& list)
{
    GraphicsState& state = State();
    state.width = restart ? width : kDesktopWidth;
    state.height = restart ? height : kDesktopHeight;
    if (restart)
    {
        state.camera = std::make_unique<Camera>(state.width, state.height, zoom);
        state.camera->SetPosition(position);
        state.drawList = list;
        state.fullscreen = false;
    }
    else
    {
        state.camera = std::make_unique<Camera>(state.width, state.height, 32.0f);
        state.fullscreen = true;
    }
}

void Graphics::Shutdown()
{
    State().camera.reset();
}

void Graphics::Render(float dt)
{
    State().elapsed += dt;
}

void Graphics::HideLoadingScreen() {}

void Graphics::Restart(int width, int height)
{
    const Point3d position = GetCameraPosition();
    const float zoom = GetCameraZoom();
    const DrawList list = State().drawList;
    Shutdown();
    Init(true, width, height, zoom, position, list);
}

void Graphics::ToggleFullscreen()
{
    GraphicsState& state = State();
    if (state.camera == nullptr)
    {
        return;
    }
    if (state.fullscreen)
    {
        state.camera->Resize(state.width, state.height);
        state.fullscreen = false;
    }
    else
    {
        state.camera->Resize(kDesktopWidth, kDesktopHeight);
        state.fullscreen = true;
    }
}

void Graphics::ShutdownWindow()
{
    Trace::Stream() << "SDL Shutdown"
                    << "\n";
}

void Graphics::DestroyWindow()
{
    Trace::Stream() << "WindowProc"
                    << "\n";
    Engine::RequestQuit(true);
}

bool Graphics::IsFullscreen()
{
    return State().fullscreen;
}

void Graphics::AddDrawItem(DrawItem* item)
{
    if (item != nullptr)
    {
        State().drawList.Insert(item);
    }
}

void Graphics::RemoveDrawItem(const DrawItem* item)
{
    if (item != nullptr)
    {
        State().drawList.Remove(item);
    }
}

void Graphics::RemoveSprite(const Sprite* sprite)
{
    if (sprite != nullptr)
    {
        State().drawList.RemoveSprite(sprite);
    }
}

const DrawList& Graphics::GetDrawList()
{
    return State().drawList;
}

Camera* Graphics::GetCamera()
{
    return State().camera.get();
}

Point3d Graphics::GetCameraPosition()
{
    const Camera* camera = GetCamera();
    return camera != nullptr ? camera->GetPosition() : Point3d(0, 0, 0);
}

Point3d Graphics::GetCameraMoveTarget()
{
    const Camera* camera = GetCamera();
    return camera != nullptr ? camera->GetMoveTarget() : Point3d(0, 0, 0);
}

float Graphics::GetCameraZoom()
{
    const Camera* camera = GetCamera();
    return camera != nullptr ? camera->GetZoom() : 32.0f;
}

void Graphics::MoveCamera(const Point3d& target, float duration, float targetZoom)
{
    if (Camera* camera = GetCamera())
    {
        camera->MoveTo(target, duration, targetZoom);
    }
}

bool Graphics::AdvanceCamera(float dt)
{
    Camera* camera = GetCamera();
    return camera == nullptr || camera->Advance(dt);
}

Vector2d Graphics::ScreenToWorld(float x, float y)
{
    const Camera* camera = GetCamera();
    return camera != nullptr ? camera->ScreenToWorld(x, y) : Vector2d(0, 0);
}

float Graphics::GetAspectRatio()
{
    return 1920.0f / 1080.0f;
}

int Graphics::GetWidth()
{
    return State().width;
}

int Graphics::GetHeight()
{
    return State().height;
}
