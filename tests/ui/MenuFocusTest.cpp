// The keyboard's focus over the buttons of fixture screens: a list, a level-select row with locked
// buttons and a way back, the mouse and the keys taking turns, and the pause menu with its dialog.
#include "ui/MenuFocus.h"

#include "MenuFixtures.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "physics/Transform.h"
#include "platform/Scancodes.h"
#include "ui/BehaviorButton.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace MenuFixtures;

namespace
{
using Names = std::vector<std::string>;

bool InState(const std::string& state)
{
    return GSM::GetCurrentState()->GetName() == state;
}

// The pause menu and its dialog are levels without a state of their own, so tests tell them apart
// by level name rather than with InState.
bool OnLevel(const std::string& name)
{
    return Factory::GetCurrentLevelName() == name;
}

int StateOf(const std::string& name)
{
    return BehaviorOf<BehaviorButton>(name).GetCurrentState();
}

// A main menu of three buttons one above the other, each to a state of its own.
void WriteList(const MenuWorld& world)
{
    // Each button leads to a state named after it. Those states share the level "Other", so only
    // the state name tells which button was pressed.
    for (const char* name : {"Play", "Credits", "Options"})
    {
        world.Write(Archetype(std::string("Menus\\") + name), Button(name, std::string("GS_") + name));
    }
    world.Write(kStateFile,
                "[GS_Menu,Menu]\n[GS_Play,Other]\n[GS_Credits,Other]\n[GS_Options,Other]\n[GS_QUIT,~]\n");
    world.Write(LevelFile("Menu"), MenuLevel("Menu", Entry("Play", 0, 4) + ", " + Entry("Credits", 0, 0) +
                                                         ", " + Entry("Options", 0, -4)));
    world.Write(LevelFile("Other"), MenuLevel("Other", Entry("Play", 0, 0)));
}

// Each test gets a new world, not yet started, so it can write its own files before calling Start.
class MenuFocusTest : public ::testing::Test
{
protected:
    void StartList()
    {
        WriteList(m_world);
        ASSERT_TRUE(m_world.Start());
        // The platform tells where the pointer rests once the window has opened over it.
        m_world.PointAt(12, 8);
        // The point (12, 8) is inside the view but off the buttons, whose boxes reach 1 unit
        // either side of x = 0. Three frames carry the move from the input update through the
        // collider manager to the buttons.
        m_world.Frames(3);
    }

    MenuWorld m_world;
};
} // namespace

TEST_F(MenuFocusTest, AListStartsOnItsFirstButtonAndTheArrowsMoveUpAndDownWithoutWrapping)
{
    StartList();
    EXPECT_EQ(LitButtons(), Names{"Play"})
        << "the first focus shows before any key, wherever the pointer rested when the window opened";
    struct Step
    {
        int key;
        const char* lit;
    };
    // Starting from Play, the keypad's 2, 8 and 4 act as arrows. Down on Options and Up on Play
    // stay put, and so do left and right, since the column has nothing beside it.
    const Step steps[] = {
        {Scancode::kDown, "Credits"},  {Scancode::kKeypad2, "Options"}, {Scancode::kDown, "Options"},
        {Scancode::kRight, "Options"}, {Scancode::kUp, "Credits"},      {Scancode::kKeypad8, "Play"},
        {Scancode::kUp, "Play"},       {Scancode::kKeypad4, "Play"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.key);
        m_world.Tap(step.key);
        EXPECT_EQ(LitButtons(), Names{step.lit});
    }
}

TEST_F(MenuFocusTest, EnterKeypadEnterAndSpacePressTheFocusedButton)
{
    for (const int key : {Scancode::kReturn, Scancode::kKeypadEnter, Scancode::kSpace})
    {
        SCOPED_TRACE(key);
        // A press leads away from the menu, so each key needs a world of its own.
        MenuWorld world;
        WriteList(world);
        ASSERT_TRUE(world.Start());
        world.Frames(3);
        // Moving to Credits first shows that the key presses the focused button and not simply the
        // first one.
        world.Tap(Scancode::kDown);
        world.Tap(key);
        EXPECT_EQ(StateOf("Credits"), BehaviorButton::PRESSED);
        // The press animation lasts two frames of 0.05 s, about 6 game frames, so 12 leave room
        // for the state switch.
        EXPECT_TRUE(world.RunUntil([] { return InState("GS_Credits"); }, 12));
    }
}

TEST_F(MenuFocusTest, TheLevelSelectRowGoesLeftAndRightAndItsLockedButtonsStandOutButStayShut)
{
    for (const char* name : {"L1", "L2", "L3"})
    {
        m_world.Write(Archetype(std::string("Menus\\") + name),
                      Button(name, std::string("GS_") + name, R"("IsLevelSelect": true, )"));
    }
    m_world.Write(Archetype("Menus\\BackButton"), Button("BackButton", "GS_Menu"));
    m_world.Write(Archetype("Environment\\Floor"), StaticBox("Floor", 10.0f, 0.5f));
    // The game starts in GS_L2, so L2 counts as reached while L1 and L3 stay locked. GS_Menu shows
    // the same level as GS_LevelSelect, so the last check has to go by state name.
    m_world.Write(kStateFile, "[GS_L2,L2]\n[GS_LevelSelect,LevelSelect]\n[GS_L1,L2]\n[GS_L3,L2]\n"
                              "[GS_Menu,LevelSelect]\n[GS_QUIT,~]\n");
    m_world.Write(LevelFile("L2"), LevelText("L2", Entry("Floor", 0, -5)));
    m_world.Write(LevelFile("LevelSelect"),
                  MenuLevel("LevelSelect", Entry("L1", -6, 2) + ", " + Entry("L2", 0, 2) + ", " +
                                               Entry("L3", 6, 2) + ", " + Entry("BackButton", 1, -5)));
    ASSERT_TRUE(m_world.Start());
    m_world.Frames(2);
    GSM::SetNextState("GS_LevelSelect", false);
    m_world.Frames(4);
    ASSERT_EQ(StateOf("L1"), BehaviorButton::LOCKED);
    ASSERT_EQ(StateOf("L3"), BehaviorButton::LOCKED);
    EXPECT_EQ(LitButtons(), Names{"L2"}) << "the first focus is the first open level";

    // LitButtons sees only the hovered look, which a locked button does not take, so its focus is
    // read from its scale against this resting size.
    const float resting = PlayWorld::TransformOf(*PlayWorld::Find("L1")).GetScale().x;
    m_world.Tap(Scancode::kLeft);
    EXPECT_EQ(LitButtons(), Names{}) << "a locked button cannot look hovered";
    EXPECT_FLOAT_EQ(PlayWorld::TransformOf(*PlayWorld::Find("L1")).GetScale().x,
                    resting * BehaviorButton::kLockedFocusGrowth)
        << "but it stands out";
    const float restingX = PlayWorld::Position("L1").x;
    m_world.Tap(Scancode::kReturn);
    EXPECT_TRUE(BehaviorOf<BehaviorButton>("L1").IsRefusing()) << "Enter on it is heard";
    // Keeps the largest shift to either side over half a second, as a single frame might catch the
    // button passing through its resting place. By the end of the loop the shake must be over.
    float shaken = 0.0f;
    for (int frame = 0; frame < 30; ++frame)
    {
        m_world.Frame();
        shaken = std::max(shaken, std::abs(PlayWorld::Position("L1").x - restingX));
    }
    EXPECT_GT(shaken, 0.05f) << "it shakes its head";
    EXPECT_FLOAT_EQ(PlayWorld::Position("L1").x, restingX) << "and comes back to rest";
    EXPECT_EQ(StateOf("L1"), BehaviorButton::LOCKED);
    EXPECT_TRUE(InState("GS_LevelSelect")) << "and cannot be pressed";

    struct Step
    {
        int key;
        Names lit;
    };
    // The focus starts on the locked L1. An empty list means it stands on a locked button, here L3
    // after keypad 6. Up from BackButton at x = 1 picks L2 at x = 0 over L3 at x = 6. Right from
    // BackButton stays, because L3 is 5 along but 7 up.
    const Step steps[] = {
        {Scancode::kRight, {"L2"}}, {Scancode::kKeypad6, {}},          {Scancode::kDown, {"BackButton"}},
        {Scancode::kUp, {"L2"}},    {Scancode::kDown, {"BackButton"}}, {Scancode::kRight, {"BackButton"}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.key);
        m_world.Tap(step.key);
        EXPECT_EQ(LitButtons(), step.lit);
    }
    EXPECT_FLOAT_EQ(PlayWorld::TransformOf(*PlayWorld::Find("L1")).GetScale().x, resting);
    EXPECT_FLOAT_EQ(PlayWorld::TransformOf(*PlayWorld::Find("L3")).GetScale().x, resting)
        << "the focus gone, they are their own size again";

    m_world.Tap(Scancode::kLeft);
    m_world.Tap(Scancode::kEscape);
    EXPECT_EQ(StateOf("BackButton"), BehaviorButton::PRESSED) << "Escape takes the way back";
    // The level on screen is the same before and after, so the state is what proves the switch.
    EXPECT_TRUE(m_world.RunUntil([] { return InState("GS_Menu"); }, 12));
}

TEST_F(MenuFocusTest, TheMouseAndTheKeysTakeTurnsShowingTheFocus)
{
    StartList();
    m_world.PointAt("Options");
    m_world.Frames(4);
    EXPECT_EQ(LitButtons(), Names{"Options"}) << "hovering moves the focus";

    // The keys take over from the button under the mouse.
    m_world.Tap(Scancode::kUp);
    // The pointer still rests on Options, yet the key moves on from there to Credits.
    EXPECT_EQ(LitButtons(), Names{"Credits"});
    EXPECT_EQ(StateOf("Options"), BehaviorButton::IDLE) << "the resting mouse does not light it";

    // The mouse leaves every button: nothing shows, and the first key only shows where the focus is.
    m_world.PointAt(12, 8);
    m_world.Frames(4);
    EXPECT_EQ(LitButtons(), Names{});
    m_world.Tap(Scancode::kDown);
    // Had this key moved the focus as well, Options would be lit. The Enter that follows then acts
    // on Credits, the focus just shown.
    EXPECT_EQ(LitButtons(), Names{"Credits"});
    m_world.Tap(Scancode::kReturn);
    EXPECT_EQ(StateOf("Credits"), BehaviorButton::PRESSED);
}

TEST_F(MenuFocusTest, AClickOnTheButtonUnderTheRestingMouseCountsAfterTheKeysMovedAway)
{
    StartList();
    m_world.PointAt("Options");
    m_world.Frames(4);
    // Now the focus is on Credits while the pointer has not left Options.
    m_world.Tap(Scancode::kUp);
    ASSERT_EQ(StateOf("Options"), BehaviorButton::IDLE);
    // The click comes without a mouse move, so the button cannot count on a new hover to learn
    // that the pointer is over it.
    m_world.Click();
    m_world.Frames(2);
    EXPECT_EQ(StateOf("Options"), BehaviorButton::PRESSED);
    // Reaching GS_Options and not GS_Credits shows that a click goes to the button under the
    // pointer, not to the focused one.
    EXPECT_TRUE(m_world.RunUntil([] { return InState("GS_Options"); }, 12));
}

TEST_F(MenuFocusTest, ADialogStartsOnNoAndEscapeAnswersItThenTheBackKeyResumesThePause)
{
    for (const char* name : {"ResumePause", "LevelSelectPause", "QuitPause", "QuitNo", "YesButton"})
    {
        m_world.Write(Archetype(std::string("Menus\\") + name), Button(name, ""));
    }
    m_world.Write(Archetype("Environment\\Floor"), StaticBox("Floor", 10.0f, 0.5f));
    m_world.Write(kStateFile, "[GS_Lvl01,Lvl01]\n[GS_Menu,Menu]\n[GS_QUIT,~]\n");
    m_world.Write(LevelFile("Lvl01"), LevelText("Lvl01", Entry("Floor", 0, -5)));
    m_world.Write(LevelFile("Menu"), MenuLevel("Menu", Entry("Floor", 0, -5)));
    m_world.Write(LevelFile("Pause"),
                  MenuLevel("Pause", Entry("ResumePause", 0, 4) + ", " + Entry("LevelSelectPause", 0, 0) +
                                         ", " + Entry("QuitPause", 0, -4)));
    // YesButton is listed first and stands on the left, so a focus that starts on QuitNo cannot
    // come from list order or position.
    m_world.Write(LevelFile("QuitConform"),
                  MenuLevel("QuitConform", Entry("YesButton", -6, 0, R"("NextLevel": "GS_Menu")") + ", " +
                                               Entry("QuitNo", 6, 0)));
    ASSERT_TRUE(m_world.Start());
    m_world.Frames(2);
    // Kept to show later that resuming returns to this very level object and not to a newly loaded
    // one.
    const Level* played = Factory::GetCurrentLevel();

    m_world.Tap(Scancode::kEscape);
    ASSERT_TRUE(OnLevel("Pause"));
    m_world.Frames(2);
    EXPECT_EQ(LitButtons(), Names{"ResumePause"}) << "a player on the keys sees the focus at once";
    // Two steps down, from ResumePause past LevelSelectPause to QuitPause, whose press opens the
    // dialog.
    m_world.Tap(Scancode::kDown);
    m_world.Tap(Scancode::kDown);
    m_world.Tap(Scancode::kReturn);
    ASSERT_TRUE(m_world.RunUntil([] { return OnLevel("QuitConform"); }, 12));
    m_world.Frames(3);
    EXPECT_EQ(LitButtons(), Names{"QuitNo"}) << "the answer that keeps the game comes first";
    m_world.Tap(Scancode::kLeft);
    EXPECT_EQ(LitButtons(), Names{"YesButton"});

    // The focus is on YesButton now, so ending up back in the pause menu shows that Escape answers
    // No whatever is focused.
    m_world.Tap(Scancode::kEscape);
    ASSERT_TRUE(m_world.RunUntil([] { return OnLevel("Pause"); }, 12)) << "Escape answers No";
    // Only the dialog has closed; the game beneath the pause menu is still held.
    EXPECT_TRUE(Factory::IsPaused());
    m_world.Frames(3);
    EXPECT_EQ(LitButtons(), Names{"QuitPause"}) << "the focus is back where the dialog was opened";

    m_world.Tap(Scancode::kAcBack);
    ASSERT_TRUE(m_world.RunUntil([] { return !Factory::IsPaused(); }, 12)) << "the Back key resumes";
    m_world.Frames(2);
    EXPECT_EQ(Factory::GetCurrentLevel(), played);

    // On the pause menu Escape is the pause key: it resumes once, and the menu's back does not add to it.
    m_world.Tap(Scancode::kEscape);
    ASSERT_TRUE(OnLevel("Pause"));
    m_world.Tap(Scancode::kEscape);
    // Ten frames outlast a press animation of about 6, so a second action set off by the same
    // Escape would show up in the checks below.
    m_world.Frames(10);
    EXPECT_FALSE(Factory::IsPaused());
    EXPECT_EQ(Factory::GetCurrentLevel(), played);
    // Only the played level is left in the list; the pause menu has gone from it.
    EXPECT_EQ(Factory::GetLevels().size(), 1u);
}

// Left and right stay within the row: a button more across than along is not beside the focus. Up and
// down reach as far to the side as it takes.
TEST_F(MenuFocusTest, LeftAndRightStayInTheRowWhileUpAndDownReachToTheSide)
{
    WriteList(m_world);
    // Replaces just the level file from WriteList, before Start reads it; the archetypes and
    // states stay as they were.
    m_world.Write(LevelFile("Menu"), MenuLevel("Menu", Entry("Play", 0, 0) + ", " + Entry("Credits", 3, 6) +
                                                           ", " + Entry("Options", -6, -4)));
    ASSERT_TRUE(m_world.Start());
    m_world.PointAt(12, 8);
    m_world.Frames(3);
    ASSERT_EQ(LitButtons(), Names{"Play"});
    struct Step
    {
        int key;
        const char* lit;
    };
    // Down from Credits goes to Play, 3 to the side and 6 down, before the farther Options, 9 to
    // the side and 10 down. Right from Options reaches Play because it is 6 along and only 4 up.
    const Step steps[] = {
        {Scancode::kRight, "Play"}, // Credits is 3 along but 6 up
        {Scancode::kUp, "Credits"},   {Scancode::kDown, "Play"},
        {Scancode::kDown, "Options"}, // 4 down but 6 to the left
        {Scancode::kLeft, "Options"}, {Scancode::kRight, "Play"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.key);
        m_world.Tap(step.key);
        EXPECT_EQ(LitButtons(), Names{step.lit});
    }
}

TEST_F(MenuFocusTest, AButtonPutToSleepLeavesTheFocusAndWokenJoinsItAgain)
{
    StartList();
    GameObject* options = Factory::FindActiveObject("Options");
    ASSERT_NE(options, nullptr);
    // Options sleeps while the focus is on Play, so the two Downs below would reach it if sleeping
    // buttons still counted.
    Factory::SleepObject(options);
    m_world.Tap(Scancode::kDown);
    m_world.Tap(Scancode::kDown);
    EXPECT_EQ(LitButtons(), Names{"Credits"}) << "the last button awake is the bottom of the list";
    Factory::ActivateObject(options);
    // The focus stayed on Credits, so one Down is enough to reach the woken button.
    m_world.Tap(Scancode::kDown);
    EXPECT_EQ(LitButtons(), Names{"Options"});
}
