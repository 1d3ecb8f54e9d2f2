// Menus and progression: the game's own mouse pointer. The platform cursor stays hidden over the window
// (the input manager hides it every frame); wherever the player works with the mouse, that is on every
// screen but a level in play (menus, the level select, the pause menu and its dialogs, the podiums, the
// win screen, and the splashes and credits a click skips), the game draws its pointer art with its tip at
// the mouse, over everything else. While the menu keys lead and the mouse rests (which is also how the
// game starts, before the mouse has moved) the pointer is not drawn, since the keys' focus shows instead.
//
// Depends on graphics (its draw list, textures and camera), the input manager and the menu focus. The
// engine runs it once a frame, after the input update, so the pointer is drawn where the mouse is in the
// frame it is drawn, and tells it whether the screen is one worked with the mouse.
#pragma once

#include "math/Matrix3d.h"
#include "math/Vector2d.h"

namespace Pointer
{
constexpr const char* kTexture = "..\\Assets\\Resources\\Art\\UI\\Pointer\\UI_Pointer.DDS";
// Half the pointer's width and height in world units (about 54 pixels across on a 1080-high screen).
constexpr float kHalfSize = 0.45f;
// Where the art puts the arrow's tip, as fractions of the cell from its top-left corner.
constexpr Vector2d kTip{12.0f / 128.0f, 10.0f / 128.0f};
// The draw list puts smaller z later: nothing the data places comes after the pointer.
constexpr float kDepth = -100.0f;

// One frame: shows or hides the pointer for the current screen and moves it to the mouse. A level in
// play is worked with the keys alone (`mouseScreen` false); every other screen, and a level under its
// pause menu, with the mouse too.
void Update(bool mouseScreen);
bool IsShown();
// The pointer's world matrix (valid while shown).
const Matrix3d& GetMatrix();
// Takes the pointer off the draw list and forgets it: for a new run in the same process.
void Reset();
} // namespace Pointer
