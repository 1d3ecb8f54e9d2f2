/*
 * Queues synthetic key, mouse and raw events on a headless game, pumps one frame at a time and
 * checks what the InputManager singleton then reports. Three channels are compared: the polled
 * queries, the notifications an observer received and the warnings written to the trace. Pressed
 * and released follow the events of the latest pump, while IsKeyDown also looks at the keyboard
 * state, which can be set apart from the events. Take() empties the trace it returns, so a Take()
 * with an ignored result clears earlier warnings before the next check.
 */
#include "input/InputManager.h"

#include "engine/TraceCapture.h"
#include "graphics/Graphics.h"
#include "input/InputEvents.h"
#include "platform/Scancodes.h"
#include "support/HeadlessGame.h"
#include "support/ScratchTree.h"

#include <gtest/gtest.h>

namespace
{
// Printed as 7 in the warnings, so the expected texts below depend on this key.
constexpr int kD = Scancode::kD;

struct EventLog : Observer
{
    bool OnNotify(Subject* sender, Event* event) override
    {
        EXPECT_EQ(sender, nullptr);
        if (auto* key = dynamic_cast<KeyboardEvent*>(event))
        {
            // The sign carries the direction: pressing 7 is logged as 7 and releasing it as -7, so
            // one vector holds both order and kind.
            keys.push_back(key->down ? key->key : -key->key);
        }
        if (auto* mouse = dynamic_cast<MouseEvent*>(event))
        {
            mice.push_back(*mouse);
        }
        return false;
    }
    std::vector<int> keys;
    std::vector<MouseEvent> mice;
};

class InputManagerTest : public ::testing::Test
{
protected:
    // The manager outlives the fixture, so without the matching removal it would keep a pointer to
    // a destroyed log.
    void SetUp() override { InputManager::Instance().AddObserver(&m_log); }
    void TearDown() override { InputManager::Instance().RemoveObserver(&m_log); }

    InputManager& Input() { return InputManager::Instance(); }

    HeadlessGame m_game;
    EventLog m_log;
    TraceCapture m_trace;
};
} // namespace

TEST_F(InputManagerTest, TapWithinOneFrameIsPressedAndReleasedButNotDown)
{
    EXPECT_FALSE(Input().IsKeyDown(kD)) << "no keyboard state before the first key event";
    m_game.Input().KeyDown(kD);
    m_game.Input().KeyUp(kD);
    m_game.PumpInput();
    EXPECT_TRUE(Input().IsKeyPressed(kD));
    EXPECT_TRUE(Input().IsKeyReleased(kD));
    m_trace.Take();
    EXPECT_FALSE(Input().IsKeyDown(kD));
    // The query itself warns: this frame holds a press, yet the keyboard state says the key is up.
    EXPECT_EQ(m_trace.Take(), "WARNING!   CONFLICTING KEY EVENTS DETECTED : [7]");
    EXPECT_EQ(m_log.keys, (std::vector<int>{kD, -kD}));

    m_game.PumpInput();
    EXPECT_FALSE(Input().IsKeyPressed(kD)) << "edge flags last one frame";
    EXPECT_FALSE(Input().IsKeyReleased(kD));
}

TEST_F(InputManagerTest, HeldKeyRepeatsItsPressWithAWarning)
{
    m_game.Input().KeyDown(kD);
    m_game.PumpInput();
    EXPECT_TRUE(Input().IsKeyPressed(kD));
    EXPECT_TRUE(Input().IsKeyDown(kD));
    m_game.PumpInput();
    EXPECT_FALSE(Input().IsKeyPressed(kD));
    EXPECT_TRUE(Input().IsKeyDown(kD));
    m_trace.Take();
    m_game.Input().KeyDown(kD, true);
    m_game.PumpInput();
    EXPECT_EQ(m_trace.Take(), "WARNING!   KEY REPEAT DETECTED : [DOWN] [7]");
    EXPECT_TRUE(Input().IsKeyPressed(kD));
    EXPECT_TRUE(Input().IsKeyDown(kD));
    EXPECT_EQ(m_trace.Take(), "") << "state and events agree";
    EXPECT_EQ(m_log.keys, (std::vector<int>{kD, kD})) << "a repeat is told to the level again";

    // A repeated release (some platforms send them) is still a release, with its own warning.
    InputEvent up;
    up.type = InputEvent::Type::KeyUp;
    up.scancode = kD;
    up.repeat = true;
    // State and raw release are made to agree, so the repeat is the only thing left to warn about.
    m_game.Input().SetKeyState(kD, false);
    m_game.Input().Push(up);
    m_game.PumpInput();
    EXPECT_EQ(m_trace.Take(), "WARNING!   KEY REPEAT DETECTED : [UP] [7]");
    EXPECT_TRUE(Input().IsKeyReleased(kD));
    EXPECT_FALSE(Input().IsKeyDown(kD));
    EXPECT_EQ(m_log.keys, (std::vector<int>{kD, kD, -kD}));
}

TEST_F(InputManagerTest, KeyStateThatDisagreesWithTheEventsIsReported)
{
    m_game.Input().KeyDown(kD);
    m_game.PumpInput();
    m_game.Input().SetKeyState(kD, false);
    m_trace.Take();
    EXPECT_FALSE(Input().IsKeyDown(kD));
    EXPECT_EQ(m_trace.Take(), "WARNING!   CONFLICTING KEY EVENTS DETECTED : [7]");
}

TEST_F(InputManagerTest, ScancodesOutsideTheArraysAreNeverTrue)
{
    for (int scancode : {3, 282, 300, 511, -1})
    {
        m_game.Input().KeyDown(scancode);
    }
    m_game.PumpInput();
    for (int scancode : {3, 282, 300, 511, -1})
    {
        EXPECT_FALSE(Input().IsKeyPressed(scancode)) << scancode;
        EXPECT_FALSE(Input().IsKeyReleased(scancode)) << scancode;
        // Nothing is claimed here for 3, the one code of the list that is stored.
        if (scancode != 3)
        {
            EXPECT_FALSE(Input().IsKeyDown(scancode)) << scancode;
        }
    }
    EXPECT_EQ(m_log.keys, std::vector<int>{3})
        << "3 is stored (just never reported pressed); the rest is dropped";
}

TEST_F(InputManagerTest, MouseButtonsReportWorldPositions)
{
    ScratchTree tree;
    Graphics::Init(false, 1920, 1080, 0, Point3d(0, 0, 0), TextureTable(), DrawList());
    Graphics::MoveCamera(Point3d(10, 0, 0), 0, 32);
    m_game.Input().MoveMouse(0, 0);
    m_game.Input().MouseButton(1, true);
    m_game.Input().MouseButton(3, true);
    m_game.Input().MouseButton(3, false);
    m_game.Input().MouseButton(2, true);
    m_game.Input().MouseButton(5, true);
    m_game.PumpInput();
    ASSERT_EQ(m_log.mice.size(), 5u);
    EXPECT_TRUE(m_log.mice[0].pressed);
    EXPECT_EQ(m_log.mice[0].button, 0);
    // The view is 32 wide around x = 10, so its left edge is 10 - 16 = -6. At 1920 by 1080 it is
    // 32 * 1080 / 1920 = 18 high, which puts its top at 9.
    EXPECT_NEAR(m_log.mice[0].position.x, 10 - 16.0f, 1e-4f);
    EXPECT_NEAR(m_log.mice[0].position.y, 9.0f, 1e-4f);
    // Platform buttons 1, 3, 2 and 5 arrive as 0, 1, 2 and 4, and the polled queries below take
    // these same numbers.
    EXPECT_EQ(m_log.mice[1].button, 1);
    EXPECT_FALSE(m_log.mice[2].pressed);
    EXPECT_EQ(m_log.mice[3].button, 2);
    EXPECT_EQ(m_log.mice[4].button, 4);
    EXPECT_TRUE(Input().IsMousePressed(0));
    EXPECT_TRUE(Input().IsMouseReleased(1));
    EXPECT_NEAR(Input().GetMouseWorldPosition().x, -6.0f, 1e-4f);
    EXPECT_FALSE(m_game.Input().CursorVisible()) << "the cursor is hidden every frame";
}
