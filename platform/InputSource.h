// Platform: the input seam. The input manager takes its events, the keyboard state and the mouse state
// through this interface: the game installs the SDL source, tests a fed one (SDL_PushEvent does not
// update SDL's keyboard state, so tests could not drive the real one).
#pragma once

#include <cstdint>
#include <string>

struct InputEvent
{
    enum class Type
    {
        Quit,
        KeyDown,
        KeyUp,
        MouseMotion,
        MouseButtonDown,
        MouseButtonUp,
        // A gamepad starts playing, is removed, or is ignored because the platform has no mapping for it.
        PadPlays,
        PadRemoved,
        PadIgnored,
        Other,
    };

    Type type = Type::Other;
    // SDL scancode of a key event.
    int scancode = 0;
    // The key event is the platform's auto-repeat.
    bool repeat = false;
    // The key event comes from a gamepad's control holding its keys, not from the keyboard.
    bool fromPad = false;
    // Window pixel position of a mouse event.
    int x = 0;
    int y = 0;
    // Mouse button of a button event: 1 left, 2 middle, 3 right (SDL's numbering), others above.
    int button = 0;
    // The pad's name as the platform knows it, for the pad events.
    std::string name;
};

class InputSource
{
public:
    virtual ~InputSource() = default;

    // Takes the next pending event; false when the queue is empty.
    virtual bool PollEvent(InputEvent& event) = 0;
    // The keyboard state, one byte per scancode (non-zero = down), and its length.
    virtual const std::uint8_t* KeyboardState(int& count) = 0;
    // The button mask (bit 0 left, bit 1 middle, bit 2 right) and the integer mouse position.
    virtual std::uint32_t MouseState(int& x, int& y) = 0;
    virtual void ShowCursor(bool visible) = 0;

    // The source the input manager uses; must be installed before the first input update.
    static InputSource& Current();
    // Installs `source` (not owned; it must outlive every use).
    static void Use(InputSource* source);
};
