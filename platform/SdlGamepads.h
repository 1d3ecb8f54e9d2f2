// Platform: gamepads, through SDL's game controller API and the mapping database SDL ships with. The
// first connected pad plays; its controls hold keyboard keys, so the game sees nothing but key events
// and cannot tell a pad from a keyboard:
//
//   | Control                    | Keys it holds          | In a level      | In a menu          |
//   |----------------------------|------------------------|-----------------|--------------------|
//   | d-pad / left stick, left   | Left arrow             | walk left       | focus left         |
//   | d-pad / left stick, right  | Right arrow            | walk right      | focus right        |
//   | d-pad / left stick, up     | keypad 8               | nothing         | focus up           |
//   | d-pad / left stick, down   | keypad 2               | nothing         | focus down         |
//   | south (A, Cross)           | W, Return              | jump            | press              |
//   | west (X, Square)           | S                      | kick            | nothing            |
//   | east (B, Circle)           | S, AC Back             | kick            | back               |
//   | Start                      | Escape                 | pause, resume   | back               |
//
// Up and down stay off the arrow keys (which jump and kick) so that steering with the stick never makes
// Vozer jump; the south and east buttons hold a gameplay key and a menu key each, neither of which means
// anything on the other kind of screen.
//
// Other mapped pads wait their turn: when the playing pad is removed, its keys are let go and the next
// connected pad plays. A joystick SDL has no mapping for is ignored, and announced once per kind of pad.
#pragma once

#include "platform/InputSource.h"

#include <array>
#include <set>
#include <string>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

class SdlGamepads
{
public:
    // SDL's scancode count: every key a pad can hold has a number below it.
    static constexpr int kKeyCount = 512;
    // The left stick counts as pushed from 40% of its travel and as let go below 30%: a worn stick
    // resting off centre never walks, and one held near the edge does not flicker.
    static constexpr int kStickPress = 13107;
    static constexpr int kStickRelease = 9830;

    // The pad's controls the game reads.
    enum Control
    {
        DPAD_LEFT,
        DPAD_RIGHT,
        DPAD_UP,
        DPAD_DOWN,
        STICK_LEFT,
        STICK_RIGHT,
        STICK_UP,
        STICK_DOWN,
        SOUTH,
        WEST,
        EAST,
        START,
        CONTROL_COUNT,
    };

    // Starts SDL's game controller subsystem; pads connected already are announced by SDL's own
    // device-added events. Without joystick support the game plays on with the keyboard.
    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Takes `event` if it is a joystick or game controller event, appending what the game sees of it
    // (key downs and ups, pad announcements) to `out`; false for every other event.
    bool Handle(const SDL_Event& event, std::vector<InputEvent>& out);
    // The playing pad holds `scancode` down through at least one of its controls.
    bool Holds(int scancode) const;

private:
    struct Pad
    {
        int instanceId = -1;
        _SDL_GameController* controller = nullptr;
        std::string name;
    };

    void Added(int deviceIndex, std::vector<InputEvent>& out);
    void Removed(int instanceId, std::vector<InputEvent>& out);
    void Ignore(int deviceIndex, std::vector<InputEvent>& out);
    void Stick(int axis, int value, std::vector<InputEvent>& out);
    void StickHalf(Control negative, Control positive, int value, std::vector<InputEvent>& out);
    // Holds or lets go of a control of the playing pad and the keys it holds.
    void Set(Control control, bool held, std::vector<InputEvent>& out);
    // The next pad in line plays, its controls taken as they are now.
    void StartPlaying(std::vector<InputEvent>& out);
    bool IsPlaying(int instanceId) const
    {
        return !m_pads.empty() && m_pads.front().instanceId == instanceId;
    }

    bool m_started = false;
    // Mapped pads in the order they were connected; the first one plays.
    std::vector<Pad> m_pads;
    std::array<bool, CONTROL_COUNT> m_held{};
    // How many held controls hold each key.
    std::array<int, kKeyCount> m_holders{};
    // Kinds of unmapped joysticks already announced (SDL's GUID strings).
    std::set<std::string> m_ignored;
};
