// Menu buttons on fixture levels, driven by the fed mouse: hovering, clicking, the click guard, the
// pause-menu and dialog actions, the level select's locks, and the mouse in a letterboxed window.
#include "ui/BehaviorButton.h"

#include "MenuFixtures.h"
#include "audio/Audio.h"
#include "audio/AudioSource.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "graphics/Animation.h"
#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "input/InputManager.h"
#include "objects/ObjectList.h"
#include "physics/ColliderManager.h"
#include "platform/Scancodes.h"

#include <gtest/gtest.h>

using namespace MenuFixtures;

namespace
{
constexpr int kEscape = Scancode::kEscape;

// A sound the object does not have counts as not playing. The object itself must exist and have an
// AudioSource, as neither is checked.
bool Playing(const std::string& object, const std::string& sound)
{
    const SoundEntry* entry = PlayWorld::Find(object)->GetComponent<AudioSource>()->FindSound(sound);
    return entry != nullptr && Audio::IsChannelPlaying(entry->channel);
}

// Looks the button up by name on each call, so no reference is kept across a change of level.
int StateOf(const std::string& name)
{
    return BehaviorOf<BehaviorButton>(name).GetCurrentState();
}

// Takes the state's name from the state file, such as "GS_Menu", and not the name of its level.
bool InState(const std::string& state)
{
    return GSM::GetCurrentState()->GetName() == state;
}

// A menu "Menu" with a "Play" button to "GS_Other", an "ExitButton" and a quit dialog whose "QuitNo"
// lies where the exit button is.
void WriteMenu(const MenuWorld& world)
{
    world.Write(Archetype("Menus\\Play"), Button("Play", "GS_Other"));
    world.Write(Archetype("Menus\\ExitButton"), Button("ExitButton", ""));
    world.Write(Archetype("Menus\\QuitNo"), Button("QuitNo", ""));
    // Each line pairs a state with its level. The tests find the game in the first state listed
    // once the world has started.
    world.Write(kStateFile, "[GS_Menu,Menu]\n[GS_Other,Other]\n[GS_QUIT,~]\n");
    // The buttons lie well apart on either side of the middle, which leaves (0, 8) as a spot with
    // no button under it.
    world.Write(LevelFile("Menu"),
                MenuLevel("Menu", Entry("Play", -6, 0) + ", " + Entry("ExitButton", 6, 0)));
    world.Write(LevelFile("Other"), MenuLevel("Other", Entry("Play", 0, 0)));
    // The dialog has no line in the state file: it is opened as a level on top of the menu, not
    // entered as a state.
    world.Write(LevelFile("QuitConform"), MenuLevel("QuitConform", Entry("QuitNo", 6, 0)));
}
} // namespace

TEST(BehaviorButton, HoveringLightsItUpWithItsSoundAndLeavingTurnsItBack)
{
    MenuWorld world;
    WriteMenu(world);
    ASSERT_TRUE(world.Start());
    world.Frames(2);
    ASSERT_EQ(StateOf("Play"), BehaviorButton::IDLE);

    world.PointAt("Play");
    ASSERT_TRUE(world.RunUntil([] { return StateOf("Play") == BehaviorButton::HOVERED; }, 5));
    EXPECT_EQ(PlayWorld::Find("Play")->GetComponent<Animation>()->GetName(), "Hovered");
    EXPECT_TRUE(Playing("Play", "Hover"));
    EXPECT_EQ(StateOf("ExitButton"), BehaviorButton::IDLE) << "only the button under the mouse";

    // Moves to the empty spot, so the button is left without another one being entered.
    world.PointAt(0, 8);
    ASSERT_TRUE(world.RunUntil([] { return StateOf("Play") == BehaviorButton::IDLE; }, 5));
    EXPECT_EQ(PlayWorld::Find("Play")->GetComponent<Animation>()->GetName(), "Idle");
    EXPECT_FALSE(Playing("Play", "Hover")) << "leaving stops the hover sound";
}

TEST(BehaviorButton, AClickPressesOnlyAHoveredButtonAndItsActionWaitsForThePressToEnd)
{
    MenuWorld world;
    WriteMenu(world);
    ASSERT_TRUE(world.Start());
    world.PointAt(0, 8);
    world.Frames(3);
    // The mouse is already resting beside the buttons when this click comes, so it has no hovered
    // button to press.
    world.Click();
    world.Frames(10);
    EXPECT_EQ(StateOf("Play"), BehaviorButton::IDLE) << "a click beside every button does nothing";
    EXPECT_TRUE(InState("GS_Menu"));

    world.ClickOn("Play");
    world.Frame();
    EXPECT_EQ(StateOf("Play"), BehaviorButton::PRESSED);
    EXPECT_TRUE(Playing("Play", "Press"));
    // The timer is read after a frame has run, so the bound sits a little below the full two
    // seconds.
    EXPECT_GT(BehaviorOf<BehaviorButton>("Play").GetPressTimer(), 1.9f);
    EXPECT_TRUE(InState("GS_Menu")) << "the press animation plays first";
    // The order matters: the state must still be the old one straight after the press and change
    // only later.
    EXPECT_TRUE(world.RunUntil([] { return InState("GS_Other"); }, 12));
}

TEST(BehaviorButton, AnExitButtonOpensTheQuitDialogAndASecondClickWithinTwoSecondsIsIgnored)
{
    MenuWorld world;
    WriteMenu(world);
    ASSERT_TRUE(world.Start());
    world.ClickOn("ExitButton");
    ASSERT_TRUE(world.RunUntil([] { return Factory::GetCurrentLevelName() == "QuitConform"; }, 12));
    // The quit dialog over the main menu does not count as a pause, unlike the dialogs opened from
    // the pause menu.
    EXPECT_FALSE(Factory::IsPaused());

    // "No" lies where the exit button is: closing the dialog leaves the mouse over the exit button.
    world.ClickOn("QuitNo");
    ASSERT_TRUE(world.RunUntil([] { return Factory::GetCurrentLevelName() == "Menu"; }, 12));
    ASSERT_TRUE(world.RunUntil([] { return StateOf("ExitButton") == BehaviorButton::HOVERED; }, 5))
        << "the exit button went back to idle and is hovered again";
    // If the timer had already run out, the click below would prove nothing about the guard.
    ASSERT_GT(BehaviorOf<BehaviorButton>("ExitButton").GetPressTimer(), 0.0f);
    world.Click();
    world.Frames(2);
    EXPECT_EQ(StateOf("ExitButton"), BehaviorButton::HOVERED) << "the click came too soon";

    // The limit has to be long enough for the guard of about two seconds to run down.
    ASSERT_TRUE(
        world.RunUntil([] { return BehaviorOf<BehaviorButton>("ExitButton").GetPressTimer() <= 0.0f; }, 130));
    // The mouse has not moved since the ignored click, so the timer is the only thing that makes
    // this one count.
    world.Click();
    world.Frames(2);
    EXPECT_EQ(StateOf("ExitButton"), BehaviorButton::PRESSED);
}

namespace
{
// A game level "Lvl01" under a pause menu with the four fixed-name buttons; each dialog has a "YesButton"
// to "GS_Menu" and a "QuitNo". Misplaced dialog buttons: "QuitNo" in the pause menu, "QuitPause" in the
// quit dialog.
void WritePauseGame(const MenuWorld& world)
{
    // None of these archetypes names a target, so what the buttons do has to come from their names
    // or from what a level adds to them.
    for (const char* name :
         {"ResumePause", "LevelSelectPause", "MainMenuPause", "QuitPause", "QuitNo", "YesButton"})
    {
        world.Write(Archetype(std::string("Menus\\") + name), Button(name, ""));
    }
    world.Write(Archetype("Environment\\Floor"), StaticBox("Floor", 10.0f, 0.5f));
    world.Write(kStateFile, "[GS_Lvl01,Lvl01]\n[GS_Menu,Menu]\n[GS_QUIT,~]\n");
    // The floor is the level's only object, which lets a test tell from a count of one that the
    // level is awake.
    world.Write(LevelFile("Lvl01"), LevelText("Lvl01", Entry("Floor", 0, -5)));
    world.Write(LevelFile("Menu"), MenuLevel("Menu", Entry("Floor", 0, -5)));
    world.Write(LevelFile("Pause"),
                MenuLevel("Pause", Entry("ResumePause", 0, 6) + ", " + Entry("LevelSelectPause", 0, 3) +
                                       ", " + Entry("MainMenuPause", 0, 0) + ", " +
                                       Entry("QuitPause", 0, -3) + ", " + Entry("QuitNo", 0, -6)));
    for (const char* dialog : {"QuitConform", "LevelConform", "MainConform"})
    {
        // The target of "YesButton" is given here on the placed object, over an archetype that has
        // none. "QuitPause" is put in all three dialogs, though only the one in the quit dialog is
        // clicked out of place.
        world.Write(LevelFile(dialog),
                    MenuLevel(dialog, Entry("YesButton", -6, 0, R"("NextLevel": "GS_Menu")") + ", " +
                                          Entry("QuitNo", 6, 0) + ", " + Entry("QuitPause", 0, -6)));
    }
}

// Opens the pause menu as a player would. Escape goes down and up with a frame in between so that
// the game sees both, and the frames around it give the level time to settle and the menu time to
// open.
void OpenPause(MenuWorld& world)
{
    world.Frames(2);
    world.Press(kEscape);
    world.Frame();
    world.Release(kEscape);
    world.Frames(2);
}

// Asks for the level on top, which changes when a menu or dialog opens over the game.
bool OnLevel(const std::string& name)
{
    return Factory::GetCurrentLevelName() == name;
}
} // namespace

TEST(BehaviorButton, PauseMenuButtonsResumeOrOpenTheirDialogsWhoseButtonsGoOnOrBack)
{
    struct Case
    {
        const char* button;
        const char* opens;
    };
    // "ResumePause" is missing because it opens no dialog; it has a test of its own.
    const Case cases[] = {
        {"QuitPause", "QuitConform"},
        {"LevelSelectPause", "LevelConform"},
        {"MainMenuPause", "MainConform"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        // A new world for every button, so no press timer or open level is carried over from the
        // case before.
        MenuWorld world;
        WritePauseGame(world);
        ASSERT_TRUE(world.Start());
        OpenPause(world);
        ASSERT_TRUE(OnLevel("Pause"));

        world.ClickOn(c.button);
        ASSERT_TRUE(world.RunUntil([&c] { return OnLevel(c.opens); }, 12));
        EXPECT_TRUE(Factory::IsPaused());
        // The level directly under the dialog, which must be the pause menu and not the game
        // level.
        const Level* pause = Factory::GetPreviousLevel();
        ASSERT_NE(pause, nullptr);
        EXPECT_EQ(pause->name, "Pause");
        EXPECT_EQ(pause->activeList->Size(), 0u) << "the pause menu sleeps under its dialog";
        // The opener has to be looked for in the sleeping list, since the pause menu's active list
        // is empty by now.
        const GameObject* opener = pause->sleepList->Find(c.button);
        ASSERT_NE(opener, nullptr);
        EXPECT_EQ(opener->GetComponent<Animation>()->GetName(), "Idle")
            << "the button that opened the dialog does not stay drawn pressed behind it";

        // "No" goes back to the pause menu, where the button is idle again.
        world.ClickOn("QuitNo");
        ASSERT_TRUE(world.RunUntil([] { return OnLevel("Pause"); }, 12));
        EXPECT_TRUE(Factory::IsPaused());
        // Away from all the buttons, as one under the mouse would be hovered and not idle.
        world.PointAt(12, 8);
        world.Frames(3);
        EXPECT_EQ(StateOf(c.button), BehaviorButton::IDLE);

        // Open again and say yes: the dialog and the pause menu close and the game goes to the menu.
        ASSERT_TRUE(world.RunUntil(
            [&c] { return BehaviorOf<BehaviorButton>(c.button).GetPressTimer() <= 0.0f; }, 130));
        world.ClickOn(c.button);
        ASSERT_TRUE(world.RunUntil([&c] { return OnLevel(c.opens); }, 12));
        world.ClickOn("YesButton");
        ASSERT_TRUE(world.RunUntil([] { return InState("GS_Menu"); }, 12));
        EXPECT_FALSE(Factory::IsPaused());
        // Three levels were open, the game, the pause menu and the dialog. Only the menu the game
        // went to may be left.
        EXPECT_EQ(Factory::GetLevels().size(), 1u);
        EXPECT_TRUE(OnLevel("Menu"));
    }
}

TEST(BehaviorButton, ResumeClosesThePauseMenuAndWakesThePlayedLevel)
{
    MenuWorld world;
    WritePauseGame(world);
    ASSERT_TRUE(world.Start());
    // Kept to show that resuming returns to the very same level object and does not load another.
    Level* played = Factory::GetCurrentLevel();
    OpenPause(world);
    world.ClickOn("ResumePause");
    ASSERT_TRUE(world.RunUntil([] { return !Factory::IsPaused(); }, 12));
    world.Frame();
    EXPECT_EQ(Factory::GetCurrentLevel(), played);
    EXPECT_EQ(Factory::GetLevels().size(), 1u);
    // The floor is active again, so the level is no longer asleep.
    EXPECT_EQ(played->activeList->Size(), 1u);
}

TEST(BehaviorButton, DialogButtonsOutOfPlaceLeaveTheLevelsAlone)
{
    MenuWorld world;
    WritePauseGame(world);
    ASSERT_TRUE(world.Start());
    OpenPause(world);

    // "No" in the pause menu has no dialog to close: closing one would unload the pause menu from inside
    // its own button.
    world.ClickOn("QuitNo");
    // As many frames as the other tests allow a button's action to take, so an action that was
    // going to happen would have happened by now.
    world.Frames(12);
    EXPECT_TRUE(OnLevel("Pause"));
    EXPECT_TRUE(Factory::IsPaused());
    // The played level and the pause menu.
    EXPECT_EQ(Factory::GetLevels().size(), 2u);

    // "Quit" inside the quit dialog opens no second dialog; the button goes back to idle.
    world.ClickOn("QuitPause");
    ASSERT_TRUE(world.RunUntil([] { return OnLevel("QuitConform"); }, 12));
    // This is a different object from the one clicked before: the dialog has its own "QuitPause",
    // at another place.
    world.ClickOn("QuitPause");
    world.Frames(12);
    EXPECT_TRUE(OnLevel("QuitConform"));
    // The played level, the pause menu and one dialog; a second dialog would make four.
    EXPECT_EQ(Factory::GetLevels().size(), 3u);
    // The mouse still lies on the button, so it may be hovered by now; it only must not be stuck
    // as pressed.
    EXPECT_NE(StateOf("QuitPause"), BehaviorButton::PRESSED);
}

TEST(BehaviorButton, LevelButtonsStayLockedUntilTheirLevelIsReached)
{
    MenuWorld world;
    // The extra text is placed among the archetype's JSON members, which is why it ends in a
    // comma.
    world.Write(Archetype("Menus\\One"), Button("One", "GS_One", R"("IsLevelSelect": true, )"));
    world.Write(Archetype("Menus\\Two"), Button("Two", "GS_Two", R"("IsLevelSelect": true, )"));
    // Has the same target as "One" but is not marked as a level button, so it shows that the mark
    // decides the lock and not the target.
    world.Write(Archetype("Menus\\Back"), Button("Back", "GS_One"));
    world.Write(kStateFile, "[GS_LevelSelect,Select]\n[GS_One,One]\n[GS_Two,Two]\n");
    world.Write(LevelFile("Select"), MenuLevel("Select", Entry("One", -6, 0) + ", " + Entry("Two", 6, 0) +
                                                             ", " + Entry("Back", 0, -6)));
    world.Write(LevelFile("One"), LevelText("One", Entry("Back", 0, -6)));
    world.Write(LevelFile("Two"), LevelText("Two", Entry("Back", 0, -6)));
    ASSERT_TRUE(world.Start());
    world.Frames(2);
    EXPECT_EQ(StateOf("One"), BehaviorButton::LOCKED);
    EXPECT_EQ(StateOf("Two"), BehaviorButton::LOCKED);
    EXPECT_EQ(StateOf("Back"), BehaviorButton::IDLE) << "only level buttons are locked";
    EXPECT_TRUE(BehaviorOf<BehaviorButton>("One").IsLocked());

    // A locked button ignores the mouse and plays nothing, not even its locked state's sound.
    world.ClickOn("One");
    world.Frames(12);
    EXPECT_EQ(StateOf("One"), BehaviorButton::LOCKED);
    EXPECT_FALSE(Playing("One", "Hover"));
    EXPECT_TRUE(InState("GS_LevelSelect"));

    // Reaches the level through the state machine, since its own button is still locked, and then
    // returns to the level select, where the lock is looked at again.
    GSM::SetNextState("GS_One", false);
    world.Frames(2);
    GSM::SetNextState("GS_LevelSelect", false);
    world.Frames(2);
    EXPECT_EQ(StateOf("One"), BehaviorButton::IDLE) << "its level was reached";
    EXPECT_FALSE(BehaviorOf<BehaviorButton>("One").IsLocked());
    // Reaching one level opens only that level's button.
    EXPECT_EQ(StateOf("Two"), BehaviorButton::LOCKED);
    world.ClickOn("One");
    EXPECT_TRUE(world.RunUntil([] { return InState("GS_One"); }, 12));
}

TEST(BehaviorButton, AButtonWithoutAnAnimationComponentGetsTheStandInAndStillShowsItsStates)
{
    MenuWorld world;
    // The last argument leaves the Animation component out of the archetype.
    world.Write(Archetype("Menus\\Bare"), Button("Bare", "GS_Menu", "", false));
    world.Write(kStateFile, "[GS_Menu,Menu]\n");
    world.Write(LevelFile("Menu"), MenuLevel("Menu", Entry("Bare", 0, 0)));
    ASSERT_TRUE(world.Start());
    const GameObject* archetype = Factory::GetArchetypes()->Find("Bare");
    ASSERT_NE(archetype, nullptr);
    const auto* standIn = archetype->GetComponent<Animation>();
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->GetName(), "Nothing");
    EXPECT_EQ(standIn->GetFrameCount(), BehaviorButton::kStandInFrames);

    world.PointAt("Bare");
    ASSERT_TRUE(world.RunUntil([] { return StateOf("Bare") == BehaviorButton::HOVERED; }, 5));
    EXPECT_EQ(PlayWorld::Find("Bare")->GetComponent<Animation>()->GetName(), "Hovered");
}

TEST(BehaviorButton, APlainButtonWithoutATargetSaysSoAndCanBePressedAgain)
{
    MenuWorld world;
    world.Write(Archetype("Menus\\Nowhere"), Button("Nowhere", ""));
    world.Write(kStateFile, "[GS_Menu,Menu]\n");
    world.Write(LevelFile("Menu"), MenuLevel("Menu", Entry("Nowhere", 0, 0)));
    ASSERT_TRUE(world.Start());
    world.ClickOn("Nowhere");
    world.Frame();
    ASSERT_EQ(StateOf("Nowhere"), BehaviorButton::PRESSED);
    // The button returns to hovered and not to idle because the mouse is still on it. From there
    // it can be pressed again, where a button left as pressed could not.
    ASSERT_TRUE(world.RunUntil([] { return StateOf("Nowhere") == BehaviorButton::HOVERED; }, 20));
    // The trace must name the button, so that the missing target can be found in the level data.
    EXPECT_NE(world.Trace().Text().find("BUTTON: [Nowhere] has no NextLevel to go to"), std::string::npos);
    EXPECT_TRUE(InState("GS_Menu"));
}

TEST(BehaviorButton, InALetterboxedWindowTheMouseHitsWhatItShowsAndABarHitsNothing)
{
    MenuWorld world;
    world.Write(Archetype("Menus\\Play"), Button("Play", "GS_Other"));
    world.Write(Archetype("Menus\\Edge"), Button("Edge", "GS_Other"));
    world.Write(kStateFile, "[GS_Menu,Menu]\n[GS_Other,Other]\n");
    // "Edge" reaches a unit beyond the view's top (y 9), over where the bar is in a tall window.
    world.Write(LevelFile("Menu"), MenuLevel("Menu", Entry("Play", -6, 0) + ", " + Entry("Edge", 0, 9.5f)));
    world.Write(LevelFile("Other"), MenuLevel("Other", Entry("Play", 0, 0)));
    ASSERT_TRUE(world.Start());
    // Windowed, then dragged tall by the player: the 1000 x 563 picture lies at y 218.
    Graphics::ToggleFullscreen();
    world.Game().Windows().ResizeByPlayer(Graphics::GetNativeWindow(), 1000, 1000);
    Graphics::Render(0.0f);
    // A picture 1000 wide in 16:9 is 562.5 high, rounded to 563. The 437 rows left over are split
    // between two bars, which puts the top at 218.
    ASSERT_EQ(Graphics::GetCamera()->GetPicture(), (PictureRect{0, 218, 1000, 563}));
    world.Frames(2);

    // In the bar just above the picture: the world point there lies inside "Edge", yet nothing is
    // hovered and a click presses nothing.
    world.Game().Input().MoveMouse(500, 205);
    world.Frames(3);
    const Vector2d beyond = GetMouseWorldPosition();
    // These two bounds show that the point would hit "Edge" if only world positions counted.
    // Without them, finding nothing hovered could just mean that the mouse had missed the button.
    ASSERT_GT(beyond.y, 9.0f);
    ASSERT_LT(beyond.y, 10.5f) << "the point is inside Edge's collider";
    EXPECT_TRUE(ColliderManager::Hovered().empty());
    EXPECT_EQ(StateOf("Edge"), BehaviorButton::IDLE);
    world.Click();
    world.Frames(10);
    EXPECT_TRUE(InState("GS_Menu"));
    EXPECT_EQ(StateOf("Edge"), BehaviorButton::IDLE);

    // On the picture, through the letterbox's offset and scale, the button under the mouse answers.
    world.PointAt("Play");
    ASSERT_TRUE(world.RunUntil([] { return StateOf("Play") == BehaviorButton::HOVERED; }, 5));
    world.Click();
    EXPECT_TRUE(world.RunUntil([] { return InState("GS_Other"); }, 30));
}
