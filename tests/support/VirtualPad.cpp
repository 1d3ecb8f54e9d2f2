/*
 * Attaches a virtual joystick to SDL, holds it open while the test sets its buttons and axes, and
 * detaches it by instance id. The open handle doubles as the plugged-in flag: it is null after a
 * failed start or an unplug.
 */
#include "support/VirtualPad.h"

#include <SDL.h>
#include <gtest/gtest.h>

VirtualPad::VirtualPad(const std::string& name, bool mapped) : m_name(name)
{
    // The tests have no focused window: pads must be heard anyway.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SDL counts the starts of a subsystem, so the matching quit in the destructor ends only this
    // pad's use. The checks here are EXPECTs because an ASSERT cannot return from a constructor.
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc description;
    SDL_zero(description);
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = mapped ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
    description.naxes = mapped ? SDL_CONTROLLER_AXIS_MAX : 2;
    description.nbuttons = mapped ? SDL_CONTROLLER_BUTTON_MAX : 2;
    description.name = m_name.c_str();
    const int deviceIndex = SDL_JoystickAttachVirtualEx(&description);
    EXPECT_GE(deviceIndex, 0) << SDL_GetError();
    m_joystick = deviceIndex >= 0 ? SDL_JoystickOpen(deviceIndex) : nullptr;
    EXPECT_NE(m_joystick, nullptr) << SDL_GetError();
}

VirtualPad::~VirtualPad()
{
    // The pad is detached while the joystick subsystem is still running.
    Unplug();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void VirtualPad::Button(int button, bool down)
{
    ASSERT_NE(m_joystick, nullptr);
    EXPECT_EQ(SDL_JoystickSetVirtualButton(m_joystick, button, down ? 1 : 0), 0) << SDL_GetError();
}

void VirtualPad::Axis(int axis, int value)
{
    ASSERT_NE(m_joystick, nullptr);
    EXPECT_EQ(SDL_JoystickSetVirtualAxis(m_joystick, axis, static_cast<Sint16>(value)), 0) << SDL_GetError();
}

void VirtualPad::Unplug()
{
    if (m_joystick == nullptr)
    {
        return;
    }
    // Detaching needs the device index as it is now: pads plugged in earlier and removed since move it.
    const SDL_JoystickID id = SDL_JoystickInstanceID(m_joystick);
    // The id was read first because the handle is no longer valid once closed. Clearing the member
    // makes a second Unplug, such as the destructor's, return at once.
    SDL_JoystickClose(m_joystick);
    m_joystick = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
    {
        // The instance id stays with the device while indices shift, so matching on it finds this
        // pad and no other.
        if (SDL_JoystickGetDeviceInstanceID(index) == id)
        {
            EXPECT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
            return;
        }
    }
    ADD_FAILURE() << "the virtual pad " << m_name << " was not found to unplug";
}
