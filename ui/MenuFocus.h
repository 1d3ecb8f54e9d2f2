// Menus and progression: the focus that lets the keyboard and the gamepad work every screen with buttons
// (main menu, level select, pause menu, confirm dialogs, win screen). The focus is on one button of the
// current level at a time; the arrow keys move it to the nearest button that way, Enter or Space presses
// it and Escape presses the screen's way back ("QuitNo" of a dialog, "ResumePause", "BackButton"; on the
// pause menu Escape is the pause key already, so there only the gamepad's back resumes this way).
//
// The keys and the mouse take turns leading, from screen to screen: moving the mouse or clicking hands
// the hover look back to the mouse (and puts the focus on the button under it), a menu key takes it back
// for the focus; where the focus did not show, that first key only shows it. The game starts with the
// keys leading. A new screen's focus is its first open button, or "No" in a confirm dialog; a screen woken
// under a closed dialog gets back the focus it had.
//
// Depends on the object manager (the current level's buttons), the input manager and the collider
// manager's hover answer. The game state's update runs it once per frame, after the object manager's.
#pragma once

class GameObject;

namespace MenuFocus
{
// One frame: follows the current level, then the mouse, then the menu keys.
void Update();

// The hover look the button `button` shows now: the focus while the keys lead, the mouse otherwise.
bool ShowsHover(const GameObject& button);
// The keys lead and the focus is on `button` (a locked button shows it by standing out).
bool HasKeyFocus(const GameObject& button);
// The keys lead and the mouse has not moved since they took over: a button under the resting mouse looks
// idle only because of the keys, and a click on it still counts.
bool KeysHideHover();

// Forgets every screen: for a new run in the same process.
void Reset();
} // namespace MenuFocus
