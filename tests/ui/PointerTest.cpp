// The game's own pointer in the staged game, frame by frame as the engine runs it: drawn last, its tip at
// the mouse, on the menus and the pause menu; not during play, and not before the mouse has moved; the
// platform's cursor hidden throughout.
#include "ui/Pointer.h"

#include "engine/TraceCapture.h"
#include "game/Engine.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "input/InputManager.h"
#include "math/Tuple4.h"
#include "platform/Scancodes.h"
#include "support/HeadlessGame.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace
{

class PointerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(std::filesystem::path(GLOOPTOWN_STAGE_DIR) / "Game");
        Engine::Init();
    }

    void TearDown() override
    {
        if (Engine::IsRunning())
        {
            Engine::Shutdown();
        }
        Engine::RequestQuit(false);
        std::filesystem::current_path(m_previous);
    }

    void Enter(const std::string& state)
    {
        GSM::SetNextState(state, false);
        Frames(3);
        ASSERT_EQ(GSM::GetCurrentState()->GetName(), state);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Engine::Update();
        }
        m_trace.Take();
    }

    // Escape, and the frames for the pause menu to open or close.
    void PressThePauseKey()
    {
        m_game.Input().KeyDown(Scancode::kEscape);
        Frames(1);
        m_game.Input().KeyUp(Scancode::kEscape);
        Frames(2);
    }

    // Moves the mouse to the window pixel (x, y) and runs the frame that sees it.
    void MoveMouseTo(int x, int y)
    {
        m_game.Input().MoveMouse(x, y);
        m_game.Device().TakeDraws();
        Frames(1);
    }

    // The frame's last draw shows the pointer art.
    bool PointerDrawnLast()
    {
        const auto& draws = m_game.Device().Draws();
        const std::string pointer = "UI_Pointer.DDS";
        return !draws.empty() && draws.back().texture.size() >= pointer.size() &&
               draws.back().texture.compare(draws.back().texture.size() - pointer.size(), pointer.size(),
                                            pointer) == 0;
    }

    // Where the arrow's tip lies in the world: the cell's top-left corner moved in by the art's tip.
    static Vector2d Tip()
    {
        const Tuple4 corner = Pointer::GetMatrix() * Tuple4(-1.0f + 2.0f * Pointer::kTip.x,
                                                            1.0f - 2.0f * Pointer::kTip.y, 0.0f, 1.0f);
        return Vector2d(corner.x, corner.y);
    }

    void ExpectTipAtMouse() const
    {
        const Vector2d mouse = InputManager::Instance().GetMouseWorldPosition();
        EXPECT_NEAR(Tip().x, mouse.x, 1e-4f);
        EXPECT_NEAR(Tip().y, mouse.y, 1e-4f);
    }

    HeadlessGame m_game;
    TraceCapture m_trace;
    std::filesystem::path m_previous;
};
} // namespace

TEST_F(PointerTest, OnTheMenuItIsDrawnLastWithItsTipAtTheMouseAndFollowsIt)
{
    Enter("GS_MainMenu");
    EXPECT_FALSE(Pointer::IsShown()) << "not before the mouse has moved";

    MoveMouseTo(960, 540);
    ASSERT_TRUE(Pointer::IsShown());
    EXPECT_TRUE(PointerDrawnLast());
    ExpectTipAtMouse();
    EXPECT_NEAR(Tip().x, 0.0f, 1e-3f) << "the window's centre is the world's centre on the menu";
    EXPECT_NEAR(Tip().y, 0.0f, 1e-3f);

    MoveMouseTo(1440, 270);
    EXPECT_TRUE(PointerDrawnLast());
    ExpectTipAtMouse();
    EXPECT_NEAR(Tip().x, 8.0f, 1e-3f);
    EXPECT_NEAR(Tip().y, 4.5f, 1e-3f);
    EXPECT_FALSE(m_game.Input().CursorVisible()) << "the platform's own cursor stays hidden";
}

TEST_F(PointerTest, ALevelInPlayHasNoPointerAndItsPauseMenuHasOne)
{
    Enter("GS_Lvl01-01_V2");
    MoveMouseTo(960, 540);
    MoveMouseTo(1000, 500);
    EXPECT_FALSE(Pointer::IsShown());
    EXPECT_FALSE(PointerDrawnLast());

    PressThePauseKey();
    ASSERT_TRUE(Factory::IsPaused());
    MoveMouseTo(700, 800);
    EXPECT_TRUE(Pointer::IsShown());
    EXPECT_TRUE(PointerDrawnLast()) << "over the pause panel and its buttons";
    ExpectTipAtMouse();

    PressThePauseKey();
    ASSERT_FALSE(Factory::IsPaused());
    MoveMouseTo(710, 800);
    EXPECT_FALSE(Pointer::IsShown()) << "gone again when play goes on";
}

TEST_F(PointerTest, APodiumIsWalkedWithTheKeysAndHasNoPointer)
{
    Enter("GS_Lvl01-01_Transition");
    MoveMouseTo(960, 540);
    MoveMouseTo(1000, 500);
    EXPECT_FALSE(Pointer::IsShown());
    EXPECT_FALSE(PointerDrawnLast());
}
