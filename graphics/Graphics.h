// Graphics: the renderer module. It owns the native window and its SDL-side `Window`, the camera, the
// texture manager and the draw list, and draws every item of the draw list as a textured quad once per
// frame (clear to black, first item to last, present). The engine drives it (Init at start-up,
// HideLoadingScreen at the end of start-up, Render every frame, Shutdown at the end); the development
// keys toggle fullscreen and restart it at another resolution; object lists, sprites and particles add
// and remove draw items; other subsystems reach the camera through the pass-throughs below. It reaches
// the platform only through the installed WindowSystem and GraphicsDevice.
#pragma once

#include "graphics/DrawList.h"
#include "graphics/TextureManager.h"
#include "math/Point3d.h"
#include "math/Vector2d.h"

#include <string>
#include <vector>

class Camera;
class Window;
struct NativeWindow;

namespace Graphics
{
// Texture keys of the built-in textures, loaded from the working directory by every Init.
constexpr const char* kDebugSquare = "DebugSquare";
constexpr const char* kDebugCircle = "DebugCircle";
constexpr const char* kPlease = "please";
constexpr const char* kLoadingScreen = "LoadingScreen";
// The main-menu background, drawn a second time with the pulsing "please" overlay.
constexpr const char* kMainMenuBackground = "..\\Assets\\Resources\\Art\\UI\\MainMenu\\UI_MainMenuBG_V2.DDS";

// Starts graphics: native window, `Window`, device, camera, built-in textures, the quad. With `restart`
// false the size given is replaced by the desktop's, cut to the picture's 16:9 shape, the camera starts at
// zoom 32, the game goes fullscreen-desktop and the loading screen is drawn at once; with `restart` true the
// window is windowed at `width` x `height`, the camera is placed at `position` with `zoom`, every DDS texture
// of `table` is loaded again and the draw list is replaced by `list`. A window or device that cannot start
// stops the game (Stop).
void Init(bool restart, int width, int height, float zoom, const Point3d& position, const TextureTable& table,
          const DrawList& list);
// The same with an empty texture table.
void Init(bool restart, int width, int height, float zoom, const Point3d& position, const DrawList& list);
// Camera, `Window`, textures, device, then the native window (freed without a destroy message). Safe
// when graphics is not running.
void Shutdown();
bool IsRunning();
// Shutdown, and the draw list, loading screen and flags back to their state before the first Init. The
// game itself never calls it; a new run in the same process (the tests, a replay) starts with it.
void Reset();
// One frame: adds `dt` seconds to the elapsed time, pumps the window messages (a close destroys the
// window, which asks the engine to quit), clears to black, draws the draw list in order, presents.
void Render(float dt);
// Takes the start-up loading screen off display.
void HideLoadingScreen();
// Restarts at another resolution, keeping the camera, the textures (reloaded from their keys) and the
// draw list; the window is replaced without quitting the game.
void Restart(int width, int height);
// Switches between windowed and fullscreen-desktop mode, resizing the camera's pixel mapping (the
// picture keeps the size graphics was started with and is scaled into the window with its shape kept,
// letterboxed).
void ToggleFullscreen();
bool IsFullscreen();
// The SDL-side shutdown of the window ("SDL Shutdown"); safe to call several times in a run. The native
// window stays until it is destroyed.
void ShutdownWindow();
// Destroys the native window; its destroy message reaches the window procedure, which asks the engine
// to quit ("WindowProc").
void DestroyWindow();
// The procedure of the game's native window: a close destroys the window; the destroy writes
// "WindowProc" and asks the engine to quit.
void WindowProc(NativeWindow* window, WindowMessage message);

// Stops the game at once: "Glooptown cannot go on: " + reason on standard error (after the trace so
// far), exit code 1. For set-up failures with no way forward (no window, no device, no error texture).
[[noreturn]] void Stop(const std::string& reason);

// A null item is ignored. Removal takes the first entry only. Items are not owned (see DrawItem).
void AddDrawItem(DrawItem* item);
// True when an entry was removed.
bool RemoveDrawItem(const DrawItem* item);
void RemoveSprite(const Sprite* sprite);
const DrawList& GetDrawList();

// Loads `file` under `key` unless the key is already known (sprites and particle emitters).
void LoadTexture(const std::string& key, const std::string& file);
TextureManager& GetTextureManager();
// The texture files the game reads from its working directory by name (the built-in sheets, the
// loading screen and the error texture), for the data checker.
std::vector<std::string> BuiltInTextureFiles();

// The camera, or null before Init and after Shutdown.
Camera* GetCamera();
// Camera pass-throughs; without a camera they answer the origin, zoom 32 and "move finished".
Point3d GetCameraPosition();
Point3d GetCameraMoveTarget();
float GetCameraZoom();
void MoveCamera(const Point3d& target, float duration, float targetZoom);
bool AdvanceCamera(float dt);
Vector2d ScreenToWorld(float x, float y);
// True when window pixel (x, y) shows the picture, false in a letterbox bar (true without a camera).
bool OnPicture(float x, float y);
// 1920 / 1080, whatever the window size.
float GetAspectRatio();
// Window size graphics was started with.
int GetWidth();
int GetHeight();
// Seconds of frame time drawn since Init (the "please" pulse follows it).
float GetElapsedTime();
// The native window and the `Window`, null when graphics is not running.
NativeWindow* GetNativeWindow();
Window* GetWindow();
} // namespace Graphics
