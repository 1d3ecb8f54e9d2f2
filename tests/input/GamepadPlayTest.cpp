// A whole game played headless with a gamepad: SDL's virtual joystick through the real SDL input source,
// on a small level with Vozer on a floor and a pause level. The pad walks, jumps and kicks him, pauses
// and resumes the level, can be unplugged in the middle of a run, and works a menu and its dialog.
#include "behaviors/BehaviorVozer.h"
#include "behaviors/PlayWorld.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "input/InputManager.h"
#include "physics/Physics.h"
#include "physics/Transform.h"
#include "platform/SdlInputSource.h"
#include "platform/SdlWindowSystem.h"
#include "support/VirtualPad.h"
#include "ui/MenuFixtures.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace MenuFixtures;

namespace
{
using State = BehaviorVozer::State;

// Counts how often `part` occurs. The search resumes one character after each hit, so overlapping
// hits count too: "aa" is found twice in "aaa".
int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    {
        ++count;
    }
    return count;
}

// Writes a whole small game into a scratch world, with its state list, levels, menus and credits,
// then starts it with the real SDL input source in place. Lvl01 is running once SetUp is done, so
// the tests about Vozer find him at once, while the menu and credits tests switch state first.
class GamepadPlay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InputSource::Use(&m_input);
        WriteCommonArchetypes(m_world);
        m_world.Write(kStateFile, "[GS_Lvl01,Lvl01]\n[GS_Menu,Menu]\n[GS_Credits,Credits]\n[GS_QUIT,~]\n");
        m_world.Write(LevelFile("Lvl01"),
                      LevelText("Lvl01", Entry("Floor", 0, -0.5) + "," + Entry("Vozer", 0, 1.0f)));
        m_world.Write(LevelFile("Pause"), R"({"Pause": {"Main Camera": {"CameraSize": 32}}})");
        // A menu whose exit asks first.
        for (const char* name : {"Play", "ExitButton", "YesButton", "QuitNo"})
        {
            // Each button leads to GS_Lvl01, so arriving in that state shows that a press on Play
            // went through.
            m_world.Write(Archetype(std::string("Menus\\") + name), Button(name, "GS_Lvl01"));
        }
        m_world.Write(LevelFile("Menu"),
                      MenuLevel("Menu", Entry("Play", 0, 3) + ", " + Entry("ExitButton", 0, -3)));
        // A credits roll that waits long before it moves.
        m_world.Write(Archetype("Screens\\Roll"),
                      R"({"Roll": {"Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0},
    "BehaviorScroll": {"NextLevel": "GS_Menu", "StartWait": 30, "EndWait": 1}}})");
        m_world.Write(LevelFile("Credits"), MenuLevel("Credits", Entry("Roll", 0, 0)));
        m_world.Write(LevelFile("QuitConform"),
                      MenuLevel("QuitConform", Entry("YesButton", -6, 0) + ", " + Entry("QuitNo", 6, 0)));
        ASSERT_TRUE(m_world.Start());
        m_world.Frames(10);
    }

    // Vozer is looked up by name on every call, so no pointer to him is held from one frame to the
    // next.
    static int StateNow() { return BehaviorOf<BehaviorVozer>("Vozer").GetCurrentState(); }
    static Transform& Place()
    {
        return PlayWorld::TransformOf(*BehaviorOf<BehaviorVozer>("Vozer").GetOwner());
    }
    static float X() { return Place().GetTranslation().x; }
    // Gives up once `limit` is reached and returns false, so a state that never comes fails the
    // test instead of hanging it.
    bool RunUntilState(int state, int limit = 120)
    {
        return m_world.RunUntil([state] { return StateNow() == state; }, limit);
    }

    // The input source refers to the window system and the world plays through the input source,
    // so they are declared in that order and destroyed in the opposite one.
    SdlWindowSystem m_windows;
    SdlInputSource m_input{m_windows};
    MenuWorld m_world;
};

// Presses and lets go of a pad button, running the frames until the buttons on screen show what it did.
void Hit(MenuWorld& world, VirtualPad& pad, int button)
{
    pad.Button(button, true);
    // The frame between press and release lets the game see the button down; without it both would
    // arrive together.
    world.Frame();
    pad.Button(button, false);
    world.Frames(3);
}
} // namespace

TEST_F(GamepadPlay, TheStickAndDpadWalkSouthJumpsWestAndEastKick)
{
    VirtualPad pad("Couch Pad");
    m_world.Frames(2);
    EXPECT_EQ(Count(m_world.Trace().Take(), "GAMEPAD: [Couch Pad] plays\n"), 1);

    const float start = X();
    // About 92% of the axis's full 32767, far outside the dead zone; the 4000 used further down is
    // about 12% and lies inside it.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    ASSERT_TRUE(RunUntilState(State::RUN));
    m_world.Frames(20);
    EXPECT_GT(X(), start + 1.0f) << "the stick walks him right";
    EXPECT_TRUE(InputManager::Instance().LastInputWasPad()) << "what to press is shown for the pad";
    EXPECT_NE(m_world.Trace().Take().find("        Key Registered :  [RIGHT] <PRESSED>"), std::string::npos)
        << "his trace cannot tell the pad from the keyboard";
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 4000);
    ASSERT_TRUE(RunUntilState(State::IDLE)) << "a stick let back into its dead zone stops him";

    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    ASSERT_TRUE(RunUntilState(State::RUN));
    m_world.Frames(5);
    // A negative horizontal scale mirrors him, which is how facing left shows.
    EXPECT_LT(Place().GetScale().x, 0.0f) << "the d-pad turns and walks him left";
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    ASSERT_TRUE(RunUntilState(State::IDLE));

    // Taken while he stands idle, so the height of the jump is measured from the floor.
    const float floorY = Place().GetTranslation().y;
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    ASSERT_TRUE(RunUntilState(State::JUMP));
    m_world.Frames(10);
    EXPECT_GT(Place().GetTranslation().y, floorY + 1.0f);
    // Let go before waiting for the landing. The wait gets twice the usual limit, as he has to
    // finish the rise and the fall first.
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);
    ASSERT_TRUE(RunUntilState(State::IDLE, 240)) << "he lands";

    for (const int button : {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_B})
    {
        SCOPED_TRACE(button);
        pad.Button(button, true);
        // The button is held until the kick begins, and he must be idle again before the other
        // button is tried, so each kick is the work of its own button.
        ASSERT_TRUE(RunUntilState(State::KICK));
        pad.Button(button, false);
        ASSERT_TRUE(RunUntilState(State::IDLE));
    }

    // The event goes straight into SDL's queue, zeroed except for its type and scancode. It is
    // sent again as a key-up at the end, so that the key is not left held.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_D;
    SDL_PushEvent(&key);
    m_world.Frames(2);
    EXPECT_FALSE(InputManager::Instance().LastInputWasPad()) << "a key of the keyboard takes it back";
    key.type = SDL_KEYUP;
    SDL_PushEvent(&key);
    m_world.Frames(2);
}

TEST_F(GamepadPlay, StartPausesTheLevelAndResumesIt)
{
    VirtualPad pad;
    m_world.Frames(2);
    // Kept to show that resuming returns to the very same level object and does not load a new
    // one.
    const Level* played = Factory::GetCurrentLevel();
    pad.Button(SDL_CONTROLLER_BUTTON_START, true);
    m_world.Frames(3);
    EXPECT_TRUE(Factory::IsPaused());
    EXPECT_EQ(Factory::GetCurrentLevelName(), "Pause");
    // The release has to come before the second press, which would otherwise not be a new press.
    pad.Button(SDL_CONTROLLER_BUTTON_START, false);
    m_world.Frames(3);
    EXPECT_TRUE(Factory::IsPaused()) << "letting go of Start does nothing";

    pad.Button(SDL_CONTROLLER_BUTTON_START, true);
    m_world.Frames(3);
    EXPECT_FALSE(Factory::IsPaused());
    EXPECT_EQ(Factory::GetCurrentLevel(), played);
}

TEST_F(GamepadPlay, UnpluggingThePadMidRunLetsGoOfItsKeysAndPlayGoesOn)
{
    // Held by pointer so that it can be unplugged at a chosen moment, by destroying it. The stick
    // is still fully over at that point and no centring is sent, so the key it held has to be let
    // go by the input source itself.
    auto pad = std::make_unique<VirtualPad>("Couch Pad");
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    ASSERT_TRUE(RunUntilState(State::RUN));
    pad.reset();
    ASSERT_TRUE(RunUntilState(State::IDLE)) << "he stops as if the key was let go";
    EXPECT_FALSE(IsKeyDown(SDL_SCANCODE_RIGHT));
    EXPECT_NE(m_world.Trace().Take().find("GAMEPAD: [Couch Pad] removed\n"), std::string::npos);
    // Time enough for a key still held somewhere to set him running again.
    m_world.Frames(30);
    EXPECT_EQ(StateNow(), State::IDLE);

    // Plugged in again, it plays again.
    VirtualPad again("Couch Pad");
    again.Button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(RunUntilState(State::JUMP));
}

TEST_F(GamepadPlay, AJoystickWithoutAMappingIsToldOnceOnTheTraceAndNotHeard)
{
    // The same stick is plugged in twice, and the trace is read only after both rounds, so a
    // second message would make the count 2.
    for (int plug = 0; plug < 2; ++plug)
    {
        // Passing false leaves the stick without a controller mapping; its button 0 is then held
        // down and must not make him jump.
        VirtualPad odd("Odd Stick", false);
        odd.Button(0, true);
        m_world.Frames(5);
        EXPECT_EQ(StateNow(), State::IDLE);
    }
    EXPECT_EQ(Count(m_world.Trace().Take(), "GAMEPAD: [Odd Stick] ignored, it has no controller mapping\n"),
              1);
}

TEST_F(GamepadPlay, TheDpadAndStickMoveAMenusFocusSouthPressesAndEastAnswersADialogNo)
{
    GSM::SetNextState("GS_Menu", false);
    VirtualPad pad;
    m_world.Frames(4);
    ASSERT_EQ(LitButtons(), std::vector<std::string>{"Play"});

    Hit(m_world, pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(LitButtons(), std::vector<std::string>{"ExitButton"});
    Hit(m_world, pad, SDL_CONTROLLER_BUTTON_A);
    // The exit button opens the dialog although its own archetype names GS_Lvl01 as its target.
    ASSERT_TRUE(m_world.RunUntil([] { return Factory::GetCurrentLevelName() == "QuitConform"; }, 12));
    m_world.Frames(3);
    // The dialog opens with the focus on No, so pressing South twice in a row does not quit.
    EXPECT_EQ(LitButtons(), std::vector<std::string>{"QuitNo"});
    // East answers No without moving the focus, and the menu comes back with the focus on the
    // button that opened the dialog.
    Hit(m_world, pad, SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(m_world.RunUntil([] { return Factory::GetCurrentLevelName() == "Menu"; }, 12));
    m_world.Frames(3);
    EXPECT_EQ(LitButtons(), std::vector<std::string>{"ExitButton"});

    // SDL's vertical axis is negative upwards, so this moves the focus from ExitButton back up to
    // Play.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -30000);
    m_world.Frames(4);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_EQ(LitButtons(), std::vector<std::string>{"Play"});
    Hit(m_world, pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(m_world.RunUntil([] { return GSM::GetCurrentState()->GetName() == "GS_Lvl01"; }, 12));
}

TEST_F(GamepadPlay, TheSouthButtonStartAndEastEachLeaveTheCredits)
{
    // Each round enters the credits anew, because the round before left them for GS_Menu, and
    // plugs in a pad of its own that goes again at the end of the round.
    for (const int button : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_B})
    {
        SCOPED_TRACE(button);
        GSM::SetNextState("GS_Credits", false);
        VirtualPad pad;
        m_world.Frames(4);
        ASSERT_EQ(GSM::GetCurrentState()->GetName(), "GS_Credits");
        Hit(m_world, pad, button);
        // The roll would wait 30 before even starting to move, so reaching the menu within a limit
        // of 3 can only be the button's doing.
        EXPECT_TRUE(m_world.RunUntil([] { return GSM::GetCurrentState()->GetName() == "GS_Menu"; }, 3));
    }
}
