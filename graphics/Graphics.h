// Graphics: the renderer module. It owns the window, the camera, the texture table and the draw list,
// and draws every item of the draw list once per frame. The engine drives it (Init at start-up, Render
// every frame, Shutdown at the end); object lists, sprites and particles add and remove draw items;
// other subsystems reach the camera through the pass-throughs below.
#pragma once

#include "graphics/DrawList.h"
#include "physics/Point3d.h"
#include "physics/Vector2d.h"

class Camera;

namespace Graphics
{
// Starts graphics. With `restart` false the desktop size replaces the size given, the camera starts at
// zoom 32 and the loading screen is shown; with `restart` true the camera is placed at `position` with
// `zoom` and the draw list is replaced by `list`.
void Init(bool restart, int width, int height, float zoom, const Point3d& position, const DrawList& list);
void Shutdown();
// Draws one frame: pumps the window messages, clears, draws the draw list in order, presents.
void Render(float dt);
// Takes the start-up loading screen off display.
void HideLoadingScreen();
// Restarts at another resolution, keeping the camera, the textures and the draw list.
void Restart(int width, int height);
// Switches between windowed and fullscreen-desktop mode, resizing the camera's pixel mapping.
void ToggleFullscreen();
bool IsFullscreen();
// The SDL-side shutdown of the window ("SDL Shutdown"); safe to call several times in a run. The native
// window stays until it is destroyed.
void ShutdownWindow();
// Destroys the native window; its destroy message reaches the window procedure, which asks the engine
// to quit ("WindowProc").
void DestroyWindow();

// A null item is ignored. Removal takes the first entry only.
void AddDrawItem(DrawItem* item);
void RemoveDrawItem(const DrawItem* item);
void RemoveSprite(const Sprite* sprite);
const DrawList& GetDrawList();

// The camera, or null before Init and after Shutdown.
Camera* GetCamera();
// Camera pass-throughs; without a camera they answer the origin, zoom 32 and "move finished".
Point3d GetCameraPosition();
Point3d GetCameraMoveTarget();
float GetCameraZoom();
void MoveCamera(const Point3d& target, float duration, float targetZoom);
bool AdvanceCamera(float dt);
Vector2d ScreenToWorld(float x, float y);
// 1920 / 1080, whatever the window size.
float GetAspectRatio();
// Window size graphics was started with.
int GetWidth();
int GetHeight();
} // namespace Graphics
