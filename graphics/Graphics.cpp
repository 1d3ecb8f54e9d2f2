#include "graphics/Graphics.h"

#include "engine/Quit.h"
#include "engine/Trace.h"
#include "graphics/Camera.h"
#include "graphics/DevDraw.h"
#include "graphics/Sprite.h"
#include "graphics/Window.h"
#include "input/InputManager.h"
#include "physics/Transform.h"
#include "platform/GraphicsDevice.h"
#include "platform/Letterbox.h"
#include "platform/WindowSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>

namespace
{
const char* const kCaption = "Mayhem At Gloopton";
constexpr float kFirstZoom = 32.0f;
constexpr float kPictureWidth = 1920.0f;
constexpr float kPictureHeight = 1080.0f;
constexpr float kAspectRatio = kPictureWidth / kPictureHeight;
// Textures drawn with a glowing overlay: the base is drawn with its own blend mode, then the overlay
// additively over the same quad, its strength |remainder(elapsed x rate, period)|. The main menu's
// "please" glow climbs to 0.4 over two seconds and falls back, every four seconds.
struct PulsingOverlay
{
    const char* base;
    BlendMode baseBlend;
    const char* overlay;
    float rate;
    float period;
};
constexpr PulsingOverlay kPulsingOverlays[] = {
    {Graphics::kMainMenuBackground, BlendMode::Additive, Graphics::kPlease, 0.2f, 0.8f},
};

const PulsingOverlay* OverlayOf(const std::string& key)
{
    for (const PulsingOverlay& overlay : kPulsingOverlays)
    {
        if (key == overlay.base)
        {
            return &overlay;
        }
    }
    return nullptr;
}

// The quad: a square of side 2 around the origin, two triangles, UV (0, 0) at the top-left.
constexpr Vertex kQuad[6] = {
    {-1, 1, 0, 0, 0, 0, 0, 1}, {1, 1, 0, 1, 0, 1, 0, 0},   {1, -1, 0, 1, 1, 0, 1, 0},
    {1, -1, 0, 1, 1, 0, 1, 0}, {-1, -1, 0, 0, 1, 1, 0, 0}, {-1, 1, 0, 0, 0, 0, 0, 1},
};

struct BuiltInTexture
{
    const char* key;
    const char* file;
};
// "DebugSquare" first, so at first start it is texture number 0: drawn for any key never loaded.
constexpr BuiltInTexture kBuiltInTextures[] = {
    {Graphics::kDebugSquare, "Box.DDS"},
    {Graphics::kDebugCircle, "Circle.DDS"},
    {Graphics::kPlease, "please.DDS"},
    {Graphics::kLoadingScreen, "loadingScreenSquare.DDS"},
};

struct GraphicsState
{
    // The device and window system in use while running (installed by the program, not owned).
    GraphicsDevice* device = nullptr;
    WindowSystem* windows = nullptr;
    // Created by Init, freed by Shutdown (after the device that draws into it).
    NativeWindow* native = nullptr;
    std::unique_ptr<Window> window;
    int width = 1920;
    int height = 1080;
    bool fullscreen = true;
    float elapsed = 0.0f;
    std::unique_ptr<Camera> camera;
    TextureManager textures;
    DrawList drawList;
    // Shown from the first Init to HideLoadingScreen.
    std::unique_ptr<Matrix3d> loadingMatrix;
    std::unique_ptr<DrawItem> loadingItem;
    const std::string loadingKey = Graphics::kLoadingScreen;
};

GraphicsState& State()
{
    // Never destroyed: sprites of objects still alive when the process ends take their items out of the
    // draw list from their destructors, whatever order static objects go in.
    static GraphicsState* state = new GraphicsState;
    return *state;
}

TransformConstants ConstantsFor(const Matrix3d& combined)
{
    TransformConstants constants{};
    const Matrix3d identity;
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            constants.combined[row * 4 + column] = combined.At(row, column);
            constants.second[row * 4 + column] = identity.At(row, column);
        }
    }
    return constants;
}

float Pulse(const PulsingOverlay& overlay, float elapsed)
{
    return std::fabs(std::remainder(elapsed * overlay.rate, overlay.period));
}

// What this frame has already handed the device, so each item writes only what differs from the item
// before it. The blocks stay bound to their registers for the whole frame.
struct Submission
{
    bool hasTexture = false;
    TextureHandle texture = 0;
    bool hasFrame = false;
    FrameConstants frame{};
};

bool SameFrame(const FrameConstants& a, const FrameConstants& b)
{
    return a.frame == b.frame && a.columns == b.columns && a.rows == b.rows && a.unused == b.unused;
}

// True when the quad (corners at x, y = -1 or 1 before `combined`) lies wholly beyond one edge of the
// view, where it cannot colour a single pixel.
bool OutsideView(const Matrix3d& combined)
{
    bool allLeft = true;
    bool allRight = true;
    bool allBelow = true;
    bool allAbove = true;
    for (const float cornerX : {-1.0f, 1.0f})
    {
        for (const float cornerY : {-1.0f, 1.0f})
        {
            const Tuple4* m = combined.rows;
            const float x = m[0].x * cornerX + m[0].y * cornerY + m[0].w;
            const float y = m[1].x * cornerX + m[1].y * cornerY + m[1].w;
            const float w = m[3].x * cornerX + m[3].y * cornerY + m[3].w;
            if (!(w > 0.0f))
            {
                // A corner behind the eye: no cheap answer, so the quad is drawn.
                return false;
            }
            allLeft = allLeft && x < -w;
            allRight = allRight && x > w;
            allBelow = allBelow && y < -w;
            allAbove = allAbove && y > w;
        }
    }
    return allLeft || allRight || allBelow || allAbove;
}

// OutsideView of projectionView * world from the entries it reads alone (rows x, y and w of the quad's
// two axes and origin), each summed as the full product sums it, so the answer is the same to the bit:
// most items of a big level lie off screen and need no more of the product than this.
bool OutsideViewOf(const Matrix3d& projectionView, const Matrix3d& world)
{
    const Tuple4* m = world.rows;
    const Tuple4 xAxis(m[0].x, m[1].x, m[2].x, m[3].x);
    const Tuple4 yAxis(m[0].y, m[1].y, m[2].y, m[3].y);
    const Tuple4 origin(m[0].w, m[1].w, m[2].w, m[3].w);
    Matrix3d read;
    for (const int row : {0, 1, 3})
    {
        const Tuple4& r = projectionView.rows[row];
        read.rows[row] = Tuple4(r.Dot4(xAxis), r.Dot4(yAxis), 0.0f, r.Dot4(origin));
    }
    return OutsideView(read);
}

void BindTexture(GraphicsState& state, Submission& submission, const std::string& key)
{
    const TextureHandle texture = state.textures.HandleFor(key);
    if (!submission.hasTexture || texture != submission.texture)
    {
        state.device->BindTexture(texture, 0);
        submission.hasTexture = true;
        submission.texture = texture;
    }
}

void DrawItemWith(GraphicsState& state, Submission& submission, const DrawItem& item,
                  const Matrix3d& projectionView)
{
    const Matrix3d* world = item.World();
    if (world == nullptr)
    {
        return;
    }
    GraphicsDevice& device = *state.device;
    const Sprite* sprite = item.sprite;
    const std::string* key = sprite != nullptr ? &sprite->GetSpriteFile() : item.textureKey;
    if (key == nullptr)
    {
        return;
    }
    if (OutsideViewOf(projectionView, *world))
    {
        return;
    }
    const Matrix3d combined = projectionView * *world;
    // The glow's texture is found (and made, the first time) before the item's own is bound: making a
    // texture binds it.
    const PulsingOverlay* overlay = sprite != nullptr ? OverlayOf(*key) : nullptr;
    // At a pulse of exactly 0 the overlay adds nothing, and the shader would read all-zero colour
    // constants as "draw unchanged" (a flash at full strength): it is left out.
    const float pulse = overlay != nullptr ? Pulse(*overlay, state.elapsed) : 0.0f;
    const TextureHandle glow = pulse > 0.0f ? state.textures.HandleFor(overlay->overlay) : 0;
    BindTexture(state, submission, *key);
    const FrameConstants frame =
        sprite != nullptr
            ? FrameConstants{static_cast<float>(sprite->GetFrame()), static_cast<float>(sprite->GetColumns()),
                             static_cast<float>(sprite->GetRows()), 0.0f}
            : FrameConstants{0.0f, 1.0f, 1.0f, 0.0f};
    if (!submission.hasFrame || !SameFrame(frame, submission.frame))
    {
        device.Write(frame);
        submission.hasFrame = true;
        submission.frame = frame;
    }
    device.Write(ConstantsFor(combined));

    if (overlay == nullptr)
    {
        device.DrawQuad();
        return;
    }
    device.SetBlend(overlay->baseBlend);
    if (pulse > 0.0f)
    {
        device.DrawQuadWithOverlay(glow, pulse);
        submission.hasTexture = true;
        submission.texture = glow;
    }
    else
    {
        device.DrawQuad();
    }
    device.SetBlend(BlendMode::Normal);
}

// Copies the matrix of an item drawn at a Transform into its place, with the Transform's stamp read after
// the matrix (reading it may rebuild it). An item without a Transform, or whose Transform is gone, keeps
// no copy.
void RefreshPlace(const DrawItem& item, DrawList::Place& place)
{
    place.stamp = 0;
    if (item.transform.Empty())
    {
        return;
    }
    const Matrix3d* world = item.World();
    if (world == nullptr)
    {
        return;
    }
    place.matrix = *world;
    place.slot = item.transform.Index();
    place.stamp = Transform::ChangeStamp(place.slot);
}

// The developer's layer is placed in pixels of the picture, y down from the top-left.
constexpr float kPictureHalfWidth = 960.0f;
constexpr float kPictureHalfHeight = 540.0f;

Vector2d OnPicture(DevDraw::Space space, Vector2d point, const Matrix3d& projectionView)
{
    if (space == DevDraw::Space::Picture)
    {
        return point;
    }
    const Tuple4 clip = projectionView * Point3d(point.x, point.y, 0.0f);
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    return {(clip.x / w + 1.0f) * kPictureHalfWidth, (1.0f - clip.y / w) * kPictureHalfHeight};
}

// A quad around `centre` (picture pixels) with half sizes in pixels, turned by `angle` (radians, y up).
Matrix3d PictureQuad(Vector2d centre, Vector2d halfSize, float angle)
{
    const Point3d clipCentre(centre.x / kPictureHalfWidth - 1.0f, 1.0f - centre.y / kPictureHalfHeight, 0.0f);
    return Matrix3d::Translation(clipCentre) *
           Matrix3d::Scale(1.0f / kPictureHalfWidth, 1.0f / kPictureHalfHeight) * Matrix3d::Rotation(angle) *
           Matrix3d::Scale(halfSize.x, halfSize.y);
}

// Where one item of the developer's layer lies on the picture; false when it covers nothing.
bool PlaceDeveloperItem(const DevDraw::Item& item, const Matrix3d& projectionView, Matrix3d& placed)
{
    const Vector2d from = OnPicture(item.space, item.from, projectionView);
    switch (item.kind)
    {
    case DevDraw::Item::Kind::Rect:
    case DevDraw::Item::Kind::Picture:
    {
        const Vector2d to = OnPicture(item.space, item.to, projectionView);
        const Vector2d half{std::fabs(to.x - from.x) * 0.5f, std::fabs(to.y - from.y) * 0.5f};
        placed = PictureQuad({(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f}, half, 0.0f);
        return half.x > 0.0f && half.y > 0.0f;
    }
    case DevDraw::Item::Kind::Line:
    {
        const Vector2d to = OnPicture(item.space, item.to, projectionView);
        const float across = to.x - from.x;
        const float up = from.y - to.y;
        const float length = std::hypot(across, up);
        placed = PictureQuad({(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f},
                             {length * 0.5f, item.size * 0.5f}, std::atan2(up, across));
        return length > 0.0f && item.size > 0.0f;
    }
    case DevDraw::Item::Kind::Character:
    {
        const float scale = item.size / static_cast<float>(DevDraw::kCapHeight);
        const Vector2d centre{from.x + item.offset + item.size * DevDraw::kAdvance * 0.5f,
                              from.y + (static_cast<float>(DevDraw::kCellHeight) * 0.5f -
                                        static_cast<float>(DevDraw::kCapTop)) *
                                           scale};
        placed = PictureQuad(centre,
                             {static_cast<float>(DevDraw::kCellWidth) * 0.5f * scale,
                              static_cast<float>(DevDraw::kCellHeight) * 0.5f * scale},
                             0.0f);
        return item.size > 0.0f;
    }
    }
    return false;
}

// Draws the developer's layer over the whole picture, in the order its items were given. The colour
// multiplies the white sheet; a colour of exact zeros would mean "unchanged" to the shader, so every
// channel is at least 1/255.
void DrawDeveloperLayer(GraphicsState& state, Submission& submission, const Matrix3d& projectionView)
{
    const std::vector<DevDraw::Item>& items = DevDraw::Items();
    if (items.empty())
    {
        return;
    }
    // Loaded the first time a tool draws, so a player's start-up never reads it.
    if (!state.textures.Has(DevDraw::kFontKey))
    {
        state.textures.Load(DevDraw::kFontKey, DevDraw::kFontFile);
    }
    GraphicsDevice& device = *state.device;
    device.SetBlend(BlendMode::Normal);
    const std::string fontKey = DevDraw::kFontKey;
    std::string bound = fontKey;
    BindTexture(state, submission, fontKey);
    constexpr float kLeast = 1.0f / 255.0f;
    for (const DevDraw::Item& item : items)
    {
        Matrix3d placed;
        if (!PlaceDeveloperItem(item, projectionView, placed))
        {
            continue;
        }
        const bool picture = item.kind == DevDraw::Item::Kind::Picture;
        const std::string& key = picture ? item.texture : fontKey;
        if (key != bound)
        {
            if (picture)
            {
                state.textures.LoadIfAbsent(key, key);
            }
            BindTexture(state, submission, key);
            bound = key;
        }
        const FrameConstants frame{static_cast<float>(item.cell), static_cast<float>(item.columns),
                                   static_cast<float>(item.rows), 0.0f};
        if (!submission.hasFrame || !SameFrame(frame, submission.frame))
        {
            device.Write(frame);
            submission.hasFrame = true;
            submission.frame = frame;
        }
        // A picture draws its texture unchanged: all zeros, as for the draw list's sprites.
        device.Write(picture ? ColourConstants{0.0f, 0.0f, 0.0f, 0.0f}
                             : ColourConstants{
                                   std::max(item.colour.red, kLeast), std::max(item.colour.green, kLeast),
                                   std::max(item.colour.blue, kLeast), std::max(item.colour.alpha, kLeast)});
        device.Write(ConstantsFor(placed));
        device.DrawQuad();
    }
    device.Write(ColourConstants{0.0f, 0.0f, 0.0f, 0.0f});
}

void ShowLoadingScreen(GraphicsState& state)
{
    if (state.loadingMatrix == nullptr)
    {
        state.loadingMatrix = std::make_unique<Matrix3d>(Matrix3d::Translation(state.camera->GetPosition()) *
                                                         Matrix3d::Scale(state.camera->GetZoom() / 4.0f));
    }
    if (state.loadingItem != nullptr)
    {
        state.drawList.Remove(state.loadingItem.get());
    }
    state.loadingItem = std::make_unique<DrawItem>();
    state.loadingItem->world = state.loadingMatrix.get();
    state.loadingItem->textureKey = &state.loadingKey;
    Graphics::AddDrawItem(state.loadingItem.get());
    Graphics::Render(0.0f);
}

// The camera reads the mouse in the window's own pixels: it follows the window's size as it is, whether
// or not fullscreen was granted, whatever the window manager made of the size asked for and however the
// player has resized it since.
void FollowWindowSize(GraphicsState& state)
{
    int width = 0;
    int height = 0;
    if (state.camera != nullptr && state.window->GetSdlWindow() != nullptr &&
        state.windows->WindowSize(state.window->GetSdlWindow(), width, height) &&
        (width != state.camera->GetPixelWidth() || height != state.camera->GetPixelHeight()))
    {
        state.camera->Resize(width, height);
    }
}
} // namespace

void Graphics::Stop(const std::string& reason)
{
    Engine::ReportStop(reason);
    // Nothing may run after a failed start-up: no static destructor touches a half-made device.
    std::_Exit(EXIT_FAILURE);
}

void Graphics::Init(bool restart, int width, int height, float zoom, const Point3d& position,
                    const TextureTable& table, const DrawList& list)
{
    // A second start without a shutdown would leave the first window and device behind.
    Shutdown();
    GraphicsState& state = State();
    state.device = &GraphicsDevice::Current();
    state.windows = &WindowSystem::Current();
    state.elapsed = 0.0f;
    if (restart)
    {
        state.width = width;
        state.height = height;
    }
    else
    {
        // The picture has the game's own shape on any desktop: the largest that fits, letterboxed in
        // the fullscreen window where the desktop's shape differs (1280 x 1024 shows 1280 x 720).
        int desktopWidth = 0;
        int desktopHeight = 0;
        state.windows->DesktopSize(desktopWidth, desktopHeight);
        const PictureRect picture = Letterbox(desktopWidth, desktopHeight, static_cast<int>(kPictureWidth),
                                              static_cast<int>(kPictureHeight));
        state.width = picture.width;
        state.height = picture.height;
    }

    state.native =
        state.windows->CreateNativeWindow(state.width, state.height, kCaption, &Graphics::WindowProc);
    if (state.native == nullptr)
    {
        Stop("the game window could not be created");
    }
    state.window = std::make_unique<Window>(state.native, true, state.width, state.height);
    if (!state.device->Setup(state.width, state.height, state.native))
    {
        Stop("the graphics device could not start (the reason is above)");
    }

    if (restart)
    {
        state.camera = std::make_unique<Camera>(state.width, state.height, zoom);
        // The mouse is read in the window's own pixels, which a window fitted to the screen has fewer of.
        state.camera->Resize(state.window->GetWindowedWidth(), state.window->GetWindowedHeight());
        state.camera->SetPosition(position);
        state.textures.Init(state.device, true, table);
        state.drawList = list;
        state.fullscreen = false;
    }
    else
    {
        state.camera = std::make_unique<Camera>(state.width, state.height, kFirstZoom);
        state.textures.Init(state.device, false, TextureTable());
        ToggleFullscreen();
        state.fullscreen = true;
    }

    // The input manager sees the mouse in window pixels; the world positions it reports come from here.
    InputManager::Instance().SetScreenToWorld(&Graphics::ScreenToWorld);
    InputManager::Instance().SetPictureTest(&Graphics::OnPicture);

    for (const BuiltInTexture& texture : kBuiltInTextures)
    {
        state.textures.Load(texture.key, texture.file);
    }
    if (!state.device->CreateVertexBuffer(kQuad, 6))
    {
        Stop("the graphics device cannot hold the quad's vertices");
    }
    if (!restart)
    {
        ShowLoadingScreen(state);
    }
}

void Graphics::Init(bool restart, int width, int height, float zoom, const Point3d& position,
                    const DrawList& list)
{
    Init(restart, width, height, zoom, position, TextureTable(), list);
}

void Graphics::Shutdown()
{
    GraphicsState& state = State();
    if (state.device == nullptr)
    {
        return;
    }
    state.camera.reset();
    if (state.window != nullptr)
    {
        state.window->Shutdown();
        state.window.reset();
    }
    state.textures.Clear();
    state.device->Release();
    state.windows->ReleaseNativeWindow(state.native);
    state.native = nullptr;
    state.device = nullptr;
    state.windows = nullptr;
}

void Graphics::Reset()
{
    Shutdown();
    HideLoadingScreen();
    GraphicsState& state = State();
    state.drawList.Clear();
    state.fullscreen = true;
    state.elapsed = 0.0f;
    state.width = 1920;
    state.height = 1080;
}

bool Graphics::IsRunning()
{
    return State().device != nullptr;
}

void Graphics::Render(float dt)
{
    GraphicsState& state = State();
    state.elapsed += dt;
    if (state.device == nullptr)
    {
        return;
    }
    if (state.window != nullptr)
    {
        state.window->Settle();
        FollowWindowSize(state);
    }
    // The message pump: every message of the game window goes straight to its procedure.
    WindowMessage message;
    while (state.native != nullptr && state.windows->PeekMessage(state.native, message))
    {
        WindowProc(state.native, message);
    }

    GraphicsDevice& device = *state.device;
    device.Clear(0.0f, 0.0f, 0.0f, 1.0f);
    device.SetBlend(BlendMode::Normal);
    const Matrix3d projectionView = state.camera->GetProjectionMatrix() * state.camera->GetViewMatrix();
    device.Write(ColourConstants{0.0f, 0.0f, 0.0f, 0.0f});
    device.BindConstants(ConstantBlock::Colour, ShaderStage::Pixel, 2);
    device.BindConstants(ConstantBlock::Frame, ShaderStage::Vertex, 2);
    device.BindConstants(ConstantBlock::Transform, ShaderStage::Vertex, 1);
    Submission submission;
    for (const DrawList::Entry& entry : state.drawList.Entries())
    {
        DrawList::Place& place = state.drawList.PlaceOf(entry);
        if (place.stamp != 0 && place.stamp == Transform::ChangeStamp(place.slot))
        {
            // Unmoved since the copy was taken: the copy is the matrix to the bit.
            if (OutsideViewOf(projectionView, place.matrix))
            {
                continue;
            }
        }
        else
        {
            RefreshPlace(*entry.item, place);
        }
        DrawItemWith(state, submission, *entry.item, projectionView);
    }
    DrawDeveloperLayer(state, submission, projectionView);
    DevDraw::Clear();
    device.Present();
}

void Graphics::HideLoadingScreen()
{
    GraphicsState& state = State();
    if (state.loadingItem != nullptr)
    {
        state.drawList.Remove(state.loadingItem.get());
        state.loadingItem.reset();
    }
    state.loadingMatrix.reset();
}

void Graphics::Restart(int width, int height)
{
    GraphicsState& state = State();
    if (state.device == nullptr)
    {
        return;
    }
    const Point3d position = GetCameraPosition();
    const float zoom = GetCameraZoom();
    const TextureTable table = state.textures.Table();
    const DrawList list = state.drawList;
    Shutdown();
    Init(true, width, height, zoom, position, table, list);
}

void Graphics::ToggleFullscreen()
{
    GraphicsState& state = State();
    if (state.window == nullptr || state.camera == nullptr)
    {
        return;
    }
    if (state.fullscreen)
    {
        state.window->Toggle();
        // At the first start this toggle takes the window fullscreen, over the desktop the stored size
        // came from; later ones leave fullscreen for a window that may be smaller than the picture.
        if (state.window->IsWindowed())
        {
            state.camera->Resize(state.window->GetWindowedWidth(), state.window->GetWindowedHeight());
        }
        else
        {
            state.camera->Resize(state.width, state.height);
        }
        state.fullscreen = false;
    }
    else
    {
        state.window->Toggle();
        int desktopWidth = 0;
        int desktopHeight = 0;
        state.windows->DesktopSize(desktopWidth, desktopHeight);
        state.camera->Resize(desktopWidth, desktopHeight);
        state.fullscreen = true;
    }
}

bool Graphics::IsFullscreen()
{
    return State().fullscreen;
}

void Graphics::ShutdownWindow()
{
    if (Window* window = State().window.get())
    {
        window->Shutdown();
    }
}

void Graphics::DestroyWindow()
{
    GraphicsState& state = State();
    if (state.native != nullptr)
    {
        state.windows->DestroyNativeWindow(state.native);
    }
}

void Graphics::WindowProc(NativeWindow* window, WindowMessage message)
{
    switch (message)
    {
    case WindowMessage::Destroy:
        Trace::Stream() << "WindowProc"
                        << "\n";
        Engine::RequestQuit(true);
        break;
    case WindowMessage::Close:
        WindowSystem::Current().DestroyNativeWindow(window);
        break;
    }
}

void Graphics::AddDrawItem(DrawItem* item)
{
    if (item != nullptr)
    {
        State().drawList.Insert(item);
    }
}

bool Graphics::RemoveDrawItem(const DrawItem* item)
{
    return item != nullptr && State().drawList.Remove(item);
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

void Graphics::LoadTexture(const std::string& key, const std::string& file)
{
    State().textures.LoadIfAbsent(key, file);
}

TextureManager& Graphics::GetTextureManager()
{
    return State().textures;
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
    return camera != nullptr ? camera->GetZoom() : kFirstZoom;
}

void Graphics::MoveCamera(const Point3d& target, float duration, float targetZoom)
{
    if (Camera* camera = GetCamera())
    {
        camera->MoveTo(target, duration, targetZoom);
    }
}

std::vector<std::string> Graphics::BuiltInTextureFiles()
{
    std::vector<std::string> files;
    for (const BuiltInTexture& texture : kBuiltInTextures)
    {
        files.emplace_back(texture.file);
    }
    files.emplace_back(TextureManager::kErrorTexture);
    return files;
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

bool Graphics::OnPicture(float x, float y)
{
    const Camera* camera = GetCamera();
    return camera == nullptr || camera->OnPicture(x, y);
}

float Graphics::GetAspectRatio()
{
    return kAspectRatio;
}

int Graphics::GetWidth()
{
    return State().width;
}

int Graphics::GetHeight()
{
    return State().height;
}

float Graphics::GetElapsedTime()
{
    return State().elapsed;
}

NativeWindow* Graphics::GetNativeWindow()
{
    return State().native;
}

Window* Graphics::GetWindow()
{
    return State().window.get();
}
