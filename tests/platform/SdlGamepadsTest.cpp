// Gamepads through the SDL input source, with SDL's virtual joysticks: which keys each control holds, the
// stick's dead zone, keys shared by the pad and the keyboard, hot-plugging, and pads SDL cannot map.
#include "platform/SdlGamepads.h"

#include "platform/SdlInputSource.h"
#include "platform/SdlWindowSystem.h"
#include "support/VirtualPad.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <string>

namespace
{
class SdlGamepadsTest : public ::testing::Test
{
protected:
    void SetUp() override { Drain(); }

    // What the game hears until SDL's queue is empty, one word per event: "+26" a key down, "-26" a key
    // up, "plays:", "removed:" and "ignored:" followed by a pad's name.
    std::string Drain()
    {
        std::string heard;
        InputEvent event;
        while (m_input.PollEvent(event))
        {
            std::string word;
            switch (event.type)
            {
            case InputEvent::Type::KeyDown:
                word = "+" + std::to_string(event.scancode);
                break;
            case InputEvent::Type::KeyUp:
                word = "-" + std::to_string(event.scancode);
                break;
            case InputEvent::Type::PadPlays:
                word = "plays:" + event.name;
                break;
            case InputEvent::Type::PadRemoved:
                word = "removed:" + event.name;
                break;
            case InputEvent::Type::PadIgnored:
                word = "ignored:" + event.name;
                break;
            default:
                continue;
            }
            heard += (heard.empty() ? "" : " ") + word;
        }
        return heard;
    }

    bool KeyDown(int scancode)
    {
        int count = 0;
        const std::uint8_t* keys = m_input.KeyboardState(count);
        return scancode < count && keys[scancode] != 0;
    }

    static void PushKey(int scancode, bool down)
    {
        SDL_Event key{};
        key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        key.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
        SDL_PushEvent(&key);
    }

    SdlWindowSystem m_windows;
    SdlInputSource m_input{m_windows};
};

constexpr int kLeft = SDL_SCANCODE_LEFT;
constexpr int kRight = SDL_SCANCODE_RIGHT;
} // namespace

TEST_F(SdlGamepadsTest, EachControlHoldsTheKeysOfItsRolesUntilLetGo)
{
    VirtualPad pad("Couch Pad");
    ASSERT_EQ(Drain(), "plays:Couch Pad");

    struct Case
    {
        const char* control;
        int button;
        const char* pressed;
        const char* released;
    };
    const Case cases[] = {
        {"south", SDL_CONTROLLER_BUTTON_A, "+26 +40", "-26 -40"},
        {"west", SDL_CONTROLLER_BUTTON_X, "+22", "-22"},
        {"east", SDL_CONTROLLER_BUTTON_B, "+22 +270", "-22 -270"},
        {"start", SDL_CONTROLLER_BUTTON_START, "+41", "-41"},
        {"d-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, "+80", "-80"},
        {"d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "+79", "-79"},
        {"d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, "+96", "-96"},
        {"d-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, "+90", "-90"},
        {"north", SDL_CONTROLLER_BUTTON_Y, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.control);
        pad.Button(c.button, true);
        EXPECT_EQ(Drain(), c.pressed);
        pad.Button(c.button, false);
        EXPECT_EQ(Drain(), c.released);
    }
}

TEST_F(SdlGamepadsTest, TheStickWalksOutsideItsDeadZoneWithoutFlickeringAtItsEdge)
{
    VirtualPad pad;
    Drain();
    struct Step
    {
        int axis;
        int value;
        const char* heard;
    };
    const Step steps[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 9000, ""},          // resting off centre
        {SDL_CONTROLLER_AXIS_LEFTX, 20000, "+79"},      // pushed right
        {SDL_CONTROLLER_AXIS_LEFTX, 11000, ""},         // eased back, still past the release point
        {SDL_CONTROLLER_AXIS_LEFTX, 9000, "-79"},       // back inside
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, "+79"},      //
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, "-79 +80"}, // flicked across: right lets go first
        {SDL_CONTROLLER_AXIS_LEFTY, -20000, "+96"},     // up and left at once
        {SDL_CONTROLLER_AXIS_LEFTX, 0, "-80"},          {SDL_CONTROLLER_AXIS_LEFTY, 20000, "-96 +90"},
        {SDL_CONTROLLER_AXIS_RIGHTX, 32767, ""}, // the right stick means nothing
        {SDL_CONTROLLER_AXIS_LEFTY, 0, "-90"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.value);
        pad.Axis(step.axis, step.value);
        EXPECT_EQ(Drain(), step.heard);
    }
}

TEST_F(SdlGamepadsTest, AKeyHeldByTwoControlsOrByThePadAndTheKeyboardGoesUpWithTheLast)
{
    VirtualPad pad;
    Drain();
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    EXPECT_EQ(Drain(), "+79");
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    EXPECT_EQ(Drain(), "");
    EXPECT_TRUE(KeyDown(kRight)) << "the stick still holds it";

    // The keyboard joins in and leaves while the pad holds the key: the game hears neither.
    PushKey(kRight, true);
    PushKey(kRight, false);
    EXPECT_EQ(Drain(), "");
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_EQ(Drain(), "-79");
    EXPECT_FALSE(KeyDown(kRight));

    // The keyboard first: the pad's press and release of the same key add nothing, its own key up ends it.
    PushKey(kLeft, true);
    EXPECT_EQ(Drain(), "+80");
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    pad.Button(SDL_CONTROLLER_BUTTON_X, true);
    EXPECT_EQ(Drain(), "+22") << "only the key the keyboard does not hold";
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_EQ(Drain(), "");
    PushKey(kLeft, false);
    EXPECT_EQ(Drain(), "-80");
    EXPECT_TRUE(KeyDown(SDL_SCANCODE_S));
}

TEST_F(SdlGamepadsTest, TheFirstPadPlaysAndTheNextTakesOverWhenItIsUnplugged)
{
    VirtualPad first("First Pad");
    VirtualPad second("Second Pad");
    EXPECT_EQ(Drain(), "plays:First Pad");
    second.Button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(Drain(), "") << "the waiting pad is not heard";

    first.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(Drain(), "+79");
    first.Unplug();
    EXPECT_EQ(Drain(), "-79 removed:First Pad plays:Second Pad +26 +40")
        << "the unplugged pad lets go of its keys; the button held on the next one counts as pressed";
    EXPECT_FALSE(KeyDown(kRight));
    EXPECT_TRUE(KeyDown(SDL_SCANCODE_W));

    second.Unplug();
    EXPECT_EQ(Drain(), "-26 -40 removed:Second Pad");
    int count = 0;
    const std::uint8_t* keys = m_input.KeyboardState(count);
    for (int key = 0; key < count; ++key)
    {
        EXPECT_EQ(keys[key], 0) << "key " << key << " is left down with no pad in";
    }
}

TEST_F(SdlGamepadsTest, AJoystickWithoutAMappingIsIgnoredAndToldOnceForItsKind)
{
    {
        VirtualPad odd("Odd Stick", false);
        EXPECT_EQ(Drain(), "ignored:Odd Stick");
        odd.Button(0, true);
        EXPECT_EQ(Drain(), "");
    }
    EXPECT_EQ(Drain(), "");
    VirtualPad again("Odd Stick", false);
    EXPECT_EQ(Drain(), "") << "plugged in again, the same kind of joystick is not told twice";
    VirtualPad mapped("Couch Pad");
    EXPECT_EQ(Drain(), "plays:Couch Pad");
}
