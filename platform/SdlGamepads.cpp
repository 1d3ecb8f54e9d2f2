#include "platform/SdlGamepads.h"

#include <SDL.h>
#include <algorithm>
#include <iostream>

namespace
{
static_assert(SDL_NUM_SCANCODES == SdlGamepads::kKeyCount);

// What each control is on SDL's pad (a button, or a half of the left stick) and the keys it holds (0 for
// none), in the order of the controls.
struct ControlBinding
{
    SdlGamepads::Control control;
    SDL_GameControllerButton button;
    int keys[2];
};
constexpr ControlBinding kBindings[] = {
    {SdlGamepads::DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT, {SDL_SCANCODE_LEFT, 0}},
    {SdlGamepads::DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {SDL_SCANCODE_RIGHT, 0}},
    {SdlGamepads::DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_UP, {SDL_SCANCODE_KP_8, 0}},
    {SdlGamepads::DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN, {SDL_SCANCODE_KP_2, 0}},
    {SdlGamepads::STICK_LEFT, SDL_CONTROLLER_BUTTON_INVALID, {SDL_SCANCODE_LEFT, 0}},
    {SdlGamepads::STICK_RIGHT, SDL_CONTROLLER_BUTTON_INVALID, {SDL_SCANCODE_RIGHT, 0}},
    {SdlGamepads::STICK_UP, SDL_CONTROLLER_BUTTON_INVALID, {SDL_SCANCODE_KP_8, 0}},
    {SdlGamepads::STICK_DOWN, SDL_CONTROLLER_BUTTON_INVALID, {SDL_SCANCODE_KP_2, 0}},
    {SdlGamepads::SOUTH, SDL_CONTROLLER_BUTTON_A, {SDL_SCANCODE_W, SDL_SCANCODE_RETURN}},
    {SdlGamepads::WEST, SDL_CONTROLLER_BUTTON_X, {SDL_SCANCODE_S, 0}},
    {SdlGamepads::EAST, SDL_CONTROLLER_BUTTON_B, {SDL_SCANCODE_S, SDL_SCANCODE_AC_BACK}},
    {SdlGamepads::START, SDL_CONTROLLER_BUTTON_START, {SDL_SCANCODE_ESCAPE, 0}},
};

constexpr bool InControlOrder()
{
    for (std::size_t i = 0; i < std::size(kBindings); ++i)
    {
        if (kBindings[i].control != static_cast<int>(i))
        {
            return false;
        }
    }
    return std::size(kBindings) == SdlGamepads::CONTROL_COUNT;
}
static_assert(InControlOrder(), "one binding per control, in the order of the controls");

const ControlBinding* BindingOfButton(int button)
{
    for (const ControlBinding& binding : kBindings)
    {
        if (binding.button != SDL_CONTROLLER_BUTTON_INVALID && binding.button == button)
        {
            return &binding;
        }
    }
    return nullptr;
}

std::string NameOr(const char* name)
{
    return name != nullptr && *name != '\0' ? name : "unnamed pad";
}

InputEvent Announcement(InputEvent::Type type, const std::string& name)
{
    InputEvent event;
    event.type = type;
    event.name = name;
    return event;
}
} // namespace

SdlGamepads::SdlGamepads()
{
    // South, west and east are places on the pad: without this, SDL swaps A and B on pads whose labels
    // sit the other way round (Nintendo's), and jumping would move to the east button there.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    m_started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!m_started)
    {
        std::cerr << "Input: gamepads are not available (" << SDL_GetError() << "); the keyboard plays\n";
    }
}

SdlGamepads::~SdlGamepads()
{
    for (Pad& pad : m_pads)
    {
        SDL_GameControllerClose(pad.controller);
    }
    m_pads.clear();
    if (m_started)
    {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool SdlGamepads::Holds(int scancode) const
{
    return scancode >= 0 && scancode < kKeyCount && m_holders[static_cast<std::size_t>(scancode)] > 0;
}

bool SdlGamepads::Handle(const SDL_Event& event, std::vector<InputEvent>& out)
{
    switch (event.type)
    {
    case SDL_CONTROLLERDEVICEADDED:
        Added(event.cdevice.which, out);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        Removed(event.cdevice.which, out);
        return true;
    case SDL_JOYDEVICEADDED:
        // Mapped pads arrive as controllers too; only the rest is told about here.
        if (SDL_IsGameController(event.jdevice.which) == SDL_FALSE)
        {
            Ignore(event.jdevice.which, out);
        }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (IsPlaying(event.cbutton.which))
        {
            if (const ControlBinding* binding = BindingOfButton(event.cbutton.button))
            {
                Set(binding->control, event.type == SDL_CONTROLLERBUTTONDOWN, out);
            }
        }
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (IsPlaying(event.caxis.which))
        {
            Stick(event.caxis.axis, event.caxis.value, out);
        }
        return true;
    case SDL_JOYDEVICEREMOVED:
    case SDL_JOYAXISMOTION:
    case SDL_JOYBALLMOTION:
    case SDL_JOYHATMOTION:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
    case SDL_JOYBATTERYUPDATED:
    case SDL_CONTROLLERDEVICEREMAPPED:
    case SDL_CONTROLLERTOUCHPADDOWN:
    case SDL_CONTROLLERTOUCHPADMOTION:
    case SDL_CONTROLLERTOUCHPADUP:
    case SDL_CONTROLLERSENSORUPDATE:
        // The raw joystick view of the pads above, and controls the game has no use for.
        return true;
    default:
        return false;
    }
}

void SdlGamepads::Added(int deviceIndex, std::vector<InputEvent>& out)
{
    const int instanceId = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    const bool known = std::any_of(m_pads.begin(), m_pads.end(),
                                   [instanceId](const Pad& pad) { return pad.instanceId == instanceId; });
    if (known)
    {
        // SDL says "added" again when a connected joystick gains a mapping.
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr)
    {
        std::cerr << "Input: cannot open the gamepad " << NameOr(SDL_GameControllerNameForIndex(deviceIndex))
                  << ": " << SDL_GetError() << "\n";
        return;
    }
    m_pads.push_back({instanceId, controller, NameOr(SDL_GameControllerName(controller))});
    if (m_pads.size() == 1)
    {
        StartPlaying(out);
    }
}

void SdlGamepads::Removed(int instanceId, std::vector<InputEvent>& out)
{
    const auto found = std::find_if(m_pads.begin(), m_pads.end(),
                                    [instanceId](const Pad& pad) { return pad.instanceId == instanceId; });
    if (found == m_pads.end())
    {
        return;
    }
    // SDL has let go of every button and centred the sticks of an unplugged pad before it says so, and
    // the pad's keys went up with them.
    const bool wasPlaying = found == m_pads.begin();
    out.push_back(Announcement(InputEvent::Type::PadRemoved, found->name));
    SDL_GameControllerClose(found->controller);
    m_pads.erase(found);
    if (wasPlaying && !m_pads.empty())
    {
        StartPlaying(out);
    }
}

void SdlGamepads::Ignore(int deviceIndex, std::vector<InputEvent>& out)
{
    char guid[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), guid, sizeof guid);
    if (m_ignored.insert(guid).second)
    {
        out.push_back(
            Announcement(InputEvent::Type::PadIgnored, NameOr(SDL_JoystickNameForIndex(deviceIndex))));
    }
}

void SdlGamepads::StartPlaying(std::vector<InputEvent>& out)
{
    const Pad& pad = m_pads.front();
    out.push_back(Announcement(InputEvent::Type::PadPlays, pad.name));
    // A button already held when the pad takes over counts as pressed now.
    for (const ControlBinding& binding : kBindings)
    {
        if (binding.button != SDL_CONTROLLER_BUTTON_INVALID &&
            SDL_GameControllerGetButton(pad.controller, binding.button) != 0)
        {
            Set(binding.control, true, out);
        }
    }
    Stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTX),
          out);
    Stick(SDL_CONTROLLER_AXIS_LEFTY, SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTY),
          out);
}

void SdlGamepads::Stick(int axis, int value, std::vector<InputEvent>& out)
{
    if (axis == SDL_CONTROLLER_AXIS_LEFTX)
    {
        StickHalf(STICK_LEFT, STICK_RIGHT, value, out);
    }
    else if (axis == SDL_CONTROLLER_AXIS_LEFTY)
    {
        // SDL's stick y grows downwards.
        StickHalf(STICK_UP, STICK_DOWN, value, out);
    }
}

void SdlGamepads::StickHalf(Control negative, Control positive, int value, std::vector<InputEvent>& out)
{
    const auto next = [value](bool held, int sign)
    {
        const int travel = value * sign;
        return held ? travel >= kStickRelease : travel >= kStickPress;
    };
    const bool negativeHeld = next(m_held[negative], -1);
    const bool positiveHeld = next(m_held[positive], 1);
    // Let go of one side before pushing the other, so a flick across the centre never holds both.
    if (!negativeHeld)
    {
        Set(negative, false, out);
    }
    if (!positiveHeld)
    {
        Set(positive, false, out);
    }
    Set(negative, negativeHeld, out);
    Set(positive, positiveHeld, out);
}

void SdlGamepads::Set(Control control, bool held, std::vector<InputEvent>& out)
{
    if (m_held[control] == held)
    {
        return;
    }
    m_held[control] = held;
    for (const int key : kBindings[control].keys)
    {
        if (key == 0)
        {
            continue;
        }
        int& holders = m_holders[static_cast<std::size_t>(key)];
        holders += held ? 1 : -1;
        // Only the first control to hold a key and the last to let go of it make an event.
        if (holders == (held ? 1 : 0))
        {
            InputEvent event;
            event.type = held ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            event.scancode = key;
            event.fromPad = true;
            out.push_back(event);
        }
    }
}
