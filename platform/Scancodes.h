// Platform: the keys the game knows by name. Key state and key events are indexed by SDL scancode (the
// USB keyboard usage numbers), so these are SDL's numbers; game code names keys here and never sees
// SDL's own header. The platform layer checks at compile time that every number matches SDL's.
#pragma once

namespace Scancode
{
constexpr int kA = 4;
constexpr int kD = 7;
constexpr int kF = 9;
constexpr int kM = 16;
constexpr int kR = 21;
constexpr int kS = 22;
constexpr int kW = 26;
constexpr int k1 = 30;
constexpr int k2 = 31;
constexpr int k4 = 33;
constexpr int k5 = 34;
constexpr int k6 = 35;
constexpr int k7 = 36;
constexpr int k8 = 37;
constexpr int k9 = 38;
constexpr int k0 = 39;
constexpr int kReturn = 40;
constexpr int kEscape = 41;
constexpr int kSpace = 44;
constexpr int kMinus = 45;
constexpr int kEquals = 46;
constexpr int kLeftBracket = 47;
constexpr int kRightBracket = 48;
// The grave accent (`), left of "1".
constexpr int kGrave = 53;
constexpr int kComma = 54;
constexpr int kPeriod = 55;
constexpr int kRight = 79;
constexpr int kLeft = 80;
constexpr int kDown = 81;
constexpr int kUp = 82;
// The keypad's Enter and arrows (2, 4, 6, 8): what a gamepad holds for pressing and for up and down.
constexpr int kKeypadEnter = 88;
constexpr int kKeypad2 = 90;
constexpr int kKeypad4 = 92;
constexpr int kKeypad6 = 94;
constexpr int kKeypad8 = 96;
// The "back" key of application keyboards: what a gamepad's east button holds in menus.
constexpr int kAcBack = 270;
// "Clear", a key no desktop keyboard has: what the debug bindings hold before start-up.
constexpr int kClear = 156;
// The keys of the author's tools (the level list, the editor, the overlay).
constexpr int kE = 8;
constexpr int kY = 28;
constexpr int kZ = 29;
constexpr int kBackspace = 42;
constexpr int kTab = 43;
constexpr int kF1 = 58;
constexpr int kF2 = 59;
constexpr int kF3 = 60;
constexpr int kF5 = 62;
constexpr int kPageUp = 75;
constexpr int kDelete = 76;
constexpr int kPageDown = 78;
constexpr int kLeftControl = 224;
constexpr int kLeftShift = 225;
constexpr int kRightControl = 228;
constexpr int kRightShift = 229;
} // namespace Scancode
