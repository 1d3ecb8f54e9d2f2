/*
 * Drives the pause level and the confirm dialog through key presses and Factory requests, and
 * checks which level is current, which one lies beneath it and whose objects are awake. Overlays
 * stack on the played level: Pause over Lvl01, then QuitConform over Pause. Requests to open or
 * close a dialog take effect in Factory::Update, while PressEscape and state changes go through
 * GSM::Update, so each test calls the update its step depends on.
 */
#include "engine/TraceCapture.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "platform/Scancodes.h"
#include "support/HeadlessGame.h"
#include "support/ScratchTree.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kEscape = 41;

class PauseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_tree.Write("..\\Assets\\Resources\\Archetypes\\Sign.json",
                     R"({"Sign": {"Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0}}})");
        // Two objects here against one in each overlay, and a width of 32 against 20, let the
        // tests tell the levels apart by count and zoom.
        m_tree.Write("..\\Assets\\Levels\\Lvl01.json",
                     R"({"Lvl01": {"Main Camera": {"CameraSize": 32}, "Sign": {}, "Sign": {}}})");
        m_tree.Write("..\\Assets\\Levels\\Pause.json",
                     R"({"Pause": {"Main Camera": {"CameraSize": 20}, "Sign": {}}})");
        m_tree.Write("..\\Assets\\Levels\\QuitConform.json", R"({"QuitConform": {"Sign": {}}})");
        // Both states use the same level file, so a switch between them shows in the state's name,
        // not in the level's.
        m_tree.Write("..\\Assets\\Levels\\GameStates.txt",
                     "[GS_Lvl01,Lvl01]\n[GS_Other,Lvl01]\n[GS_QUIT,~]\n");
        Graphics::Init(false, 1920, 1080, 0, Point3d(0, 0, 0), DrawList());
        Factory::Init();
        ASSERT_TRUE(GSM::Init());
        // The state switches once so that level loads move the camera, as they do in play.
        GSM::SetNextState("GS_Other", false);
        GSM::Update(0.017f);
        // Moved away from the origin after the level is loaded, so that a restored camera differs
        // from one that was merely reset.
        Graphics::MoveCamera(Point3d(3, 4, 0), 0, 32);
        // Taken after the state switch, so that it points to the level the tests play in.
        m_played = Factory::GetCurrentLevel();
    }

    // Press and release are queued together and delivered by one pump before GSM::Update acts on
    // them. The last pump runs with no new key event queued.
    void PressEscape()
    {
        m_game.Input().KeyDown(kEscape);
        m_game.Input().KeyUp(kEscape);
        m_game.PumpInput();
        GSM::Update(0.017f);
        m_game.PumpInput();
    }

    HeadlessGame m_game;
    ScratchTree m_tree;
    TraceCapture m_quiet;
    Level* m_played = nullptr;
};
} // namespace

TEST_F(PauseTest, EscapeOpensThePauseLevelAndAgainClosesIt)
{
    PressEscape();
    ASSERT_TRUE(Factory::IsPaused());
    EXPECT_EQ(Factory::GetCurrentLevelName(), "Pause");
    EXPECT_EQ(Factory::GetPreviousLevel(), m_played);
    EXPECT_EQ(m_played->activeList->Size(), 0u) << "the played level sleeps under the pause level";
    EXPECT_EQ(m_played->sleepList->Size(), 2u);
    EXPECT_FLOAT_EQ(Graphics::GetCameraZoom(), 20.0f);

    PressEscape();
    EXPECT_FALSE(Factory::IsPaused());
    EXPECT_EQ(Factory::GetCurrentLevel(), m_played);
    EXPECT_EQ(Factory::GetPreviousLevel(), nullptr);
    // The pause level is gone from the list, not just hidden beneath the played one.
    EXPECT_EQ(Factory::GetLevels().size(), 1u);
    EXPECT_EQ(m_played->activeList->Size(), 2u);
    EXPECT_EQ(Graphics::GetCameraPosition(), Point3d(3, 4, 0)) << "the camera goes back where it was";
    EXPECT_FLOAT_EQ(Graphics::GetCameraZoom(), 32.0f);
}

TEST_F(PauseTest, ConfirmDialogOpensAndClosesAtTheNextUpdate)
{
    PressEscape();
    Level* pause = Factory::GetCurrentLevel();
    Factory::OpenConfirm("QuitConform");
    EXPECT_EQ(Factory::GetCurrentLevel(), pause) << "the request only records the name";
    Factory::Update(0.017f);
    EXPECT_EQ(Factory::GetCurrentLevelName(), "QuitConform");
    EXPECT_EQ(Factory::GetPreviousLevel(), pause);
    EXPECT_EQ(pause->activeList->Size(), 0u);

    PressEscape();
    EXPECT_EQ(Factory::GetCurrentLevelName(), "QuitConform") << "Escape does nothing over a confirm dialog";

    Factory::CloseConfirm();
    Factory::Update(0.017f);
    EXPECT_EQ(Factory::GetCurrentLevel(), pause);
    // With the dialog closed, the link from Pause to the played level is intact, so one more close
    // could still return to the game.
    EXPECT_EQ(Factory::GetPreviousLevel(), m_played);
    EXPECT_EQ(pause->activeList->Size(), 1u);
    EXPECT_TRUE(Factory::IsPaused());
}

TEST_F(PauseTest, ResumeFlagClosesThePauseLevelAtTheEndOfTheUpdate)
{
    PressEscape();
    // Clears the flag directly, without a key press; the update that follows has to notice it and
    // remove the overlay.
    Factory::SetPaused(false);
    Factory::Update(0.017f);
    EXPECT_EQ(Factory::GetCurrentLevel(), m_played);
    EXPECT_EQ(Factory::GetLevels().size(), 1u);
}

TEST_F(PauseTest, LeavingFromAConfirmDialogUnwindsEveryOverlay)
{
    PressEscape();
    Factory::OpenConfirm("QuitConform");
    Factory::Update(0.017f);
    // What a "yes" button of the dialog does: ask for another state, close the dialog, clear the pause.
    GSM::SetNextState("GS_Lvl01", false);
    Factory::CloseConfirm();
    Factory::SetPaused(false);
    Factory::Update(0.017f);
    // A single Factory update has unwound both overlays. This has to be checked before
    // GSM::Update, which carries out the state change.
    EXPECT_EQ(Factory::GetCurrentLevel(), m_played);
    GSM::Update(0.017f);
    EXPECT_EQ(Factory::GetLevels().size(), 1u) << "no overlay or old level is left behind";
    EXPECT_EQ(GSM::GetCurrentState()->GetName(), "GS_Lvl01");
}

TEST_F(PauseTest, StateKeysWaitWhilePaused)
{
    PressEscape();
    m_game.Input().KeyDown(Scancode::k7);
    m_game.Input().KeyUp(Scancode::k7);
    m_game.PumpInput();
    GSM::Update(0.017f);
    // GS_Other is the state SetUp asked for, so an unchanged name means the key made no request.
    EXPECT_EQ(GSM::GetNextStateName(), "GS_Other") << "state keys wait while the game is paused";
}
