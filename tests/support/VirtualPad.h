// Test support: a gamepad made by SDL's virtual joystick driver, as SDL would see one plugged in. Made as
// a game controller it gets SDL's mapping for virtual pads (buttons and axes numbered as SDL's controller
// buttons and axes); made without it, it is a joystick SDL has no mapping for. Changes reach SDL's event
// queue at its next poll. Starts and ends its own use of SDL's joystick subsystem.
#pragma once

#include <string>

struct _SDL_Joystick;

class VirtualPad
{
public:
    // Plugs the pad in. `mapped` false makes a two-button joystick of no known kind.
    explicit VirtualPad(const std::string& name = "Test Pad", bool mapped = true);
    // Unplugs it if it is still in.
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // SDL_CONTROLLER_BUTTON_* of a mapped pad, or a raw button number of an unmapped one.
    void Button(int button, bool down);
    // SDL_CONTROLLER_AXIS_* of a mapped pad, -32768..32767.
    void Axis(int axis, int value);
    void Unplug();
    bool IsPlugged() const { return m_joystick != nullptr; }

private:
    std::string m_name;
    _SDL_Joystick* m_joystick = nullptr;
};
