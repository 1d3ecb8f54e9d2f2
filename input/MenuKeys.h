// Input: what the keys mean on screens with buttons. The keyboard's keys and the keys a gamepad holds
// (platform/SdlGamepads) both count, so menus are driven by either without knowing which.
#pragma once

enum class MenuKey
{
    // Move the focus: the arrow keys and the keypad's, or the pad's d-pad and stick.
    Up,
    Down,
    Left,
    Right,
    // Press the focused button: Enter (either one) or Space, or the pad's south button.
    Press,
    // Go on from a screen where Vozer still walks about (the podium): Enter only, since Space kicks there.
    Continue,
    // Leave the screen by its way back: Escape or the Back key, or the pad's east button or Start.
    Back,
};

// One of the key's keys went down this frame.
bool IsMenuKeyPressed(MenuKey key);

// The player asks a screen that needs no input (a logo splash, the credits roll) to move on: a key that
// presses or goes back, or a click of any mouse button anywhere, went down this frame.
bool IsSkipPressed();
