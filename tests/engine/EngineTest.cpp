/*
 * Runs the engine's start-up, frames and shutdown against a headless game and a scratch file tree,
 * and judges them by trace text, frame times and key state. The fixture puts the state list and an
 * empty menu level in place before a test calls Engine::Init. Timing tests install a ScriptedClock
 * before Init and put the game's clock back before returning, since theirs is a local object.
 * Engine state is static and outlives a test, so the quit test also resets what it changed.
 */
#include "engine/Engine.h"

#include "engine/GSM.h"
#include "engine/TraceCapture.h"
#include "platform/Clock.h"
#include "support/HeadlessGame.h"
#include "support/ScratchTree.h"

#include <deque>
#include <gtest/gtest.h>

namespace
{
// Answers a scripted series of readings, then keeps the last one moving by 1 ms; records sleeps.
class ScriptedClock : public Clock
{
public:
    // Each call uses up one scripted reading, so a test has to list one for every time the engine
    // asks. Once they run out, the steady 1 ms step lets a waiting loop reach its end.
    std::uint32_t Milliseconds() override
    {
        if (!m_readings.empty())
        {
            m_now = m_readings.front();
            m_readings.pop_front();
        }
        else
        {
            ++m_now;
        }
        return m_now;
    }
    // Time does not advance here; the scripted readings must already include the time slept.
    void Sleep(std::uint32_t milliseconds) override { m_sleeps.push_back(milliseconds); }

    std::deque<std::uint32_t> m_readings;
    std::vector<std::uint32_t> m_sleeps;
    std::uint32_t m_now = 0;
};

class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_tree.Write("..\\Assets\\Levels\\GameStates.txt", "[GS_Menu,Menu]\n[GS_QUIT,~]\n");
        m_tree.Write("..\\Assets\\Levels\\Menu.json", R"({"Menu": {}})");
    }

    // Members are destroyed in reverse order, so the headless game outlives both the tree and the
    // trace capture.
    HeadlessGame m_game;
    ScratchTree m_tree;
    TraceCapture m_trace;
};
} // namespace

TEST_F(EngineTest, StartUpLinesComeFirstInOrder)
{
    Engine::Init();
    // Searching backwards from position 0 can match just at the very start, which makes this a
    // starts-with check; lines after these are free to change.
    EXPECT_EQ(m_trace.Text().rfind("Engine Init\nINIT FACTORY TRACE\nINIT LEVEL TRACE\nInit Input Trace\n"
                                   "GameObject Trace Init\nComponent Trace Init\nGame State Trace Init\n",
                                   0),
              0u);
    EXPECT_TRUE(Engine::IsRunning());
    EXPECT_EQ(Engine::KeyBindingKeys(1), std::vector<int>{54});
}

TEST_F(EngineTest, LimiterWaitsForSeventeenMillisecondsAndTheFirstFrameCarriesStartUp)
{
    ScriptedClock clock;
    Clock::Use(&clock);
    Engine::Init();

    clock.m_readings = {1500};
    Engine::Update();
    EXPECT_FLOAT_EQ(Engine::GetFrameTime(), 1.5f) << "measured from a last clock of 0";

    // The last frame began at 1500. At 1501, 1 ms has passed, so 17 - 1 - 2 = 14 ms are slept;
    // 1516 is still 1 ms short and 1517 runs.
    clock.m_readings = {1501, 1516, 1517};
    Engine::Update();
    EXPECT_FLOAT_EQ(Engine::GetFrameTime(), 0.017f) << "16 ms keeps waiting, 17 ms runs";
    EXPECT_EQ(clock.m_sleeps, std::vector<std::uint32_t>{14})
        << "sleeps to 2 ms before the frame, spins the rest";

    // The next frame was due at 1517 + 17 = 1534; 400 ms late gives 417 ms since the last one.
    clock.m_readings = {1534 + 400};
    Engine::Update();
    EXPECT_FLOAT_EQ(Engine::GetFrameTime(), 0.417f) << "a stall is carried whole";
    Clock::Use(&m_game.Clock());
}

TEST_F(EngineTest, AFramePacedByTheHostRunsAtOnceWithTheTimeSinceThePreviousFrame)
{
    ScriptedClock clock;
    Clock::Use(&clock);
    Engine::Init();

    clock.m_readings = {1500};
    Engine::RunFrame();
    EXPECT_FLOAT_EQ(Engine::GetFrameTime(), 1.5f);

    // Asking for the elapsed time must not start a new frame: the next one still measures 1516 -
    // 1500 = 16 ms.
    clock.m_readings = {1512};
    EXPECT_EQ(Engine::MillisecondsSinceFrame(), 12u) << "since the start of the previous frame";
    clock.m_readings = {1516};
    Engine::RunFrame();
    EXPECT_FLOAT_EQ(Engine::GetFrameTime(), 0.016f) << "the host's refresh replaces the limiter";
    EXPECT_TRUE(clock.m_sleeps.empty());
    clock.m_readings = {1520};
    EXPECT_EQ(Engine::MillisecondsSinceFrame(), 4u);
    Clock::Use(&m_game.Clock());
}

TEST_F(EngineTest, QuitStateEndsTheGameAtTheEndOfTheFrame)
{
    Engine::Init();
    Engine::Update();
    GSM::SetNextState("GS_QUIT", false);
    // Drops the trace of start-up and the first frame, so the text below belongs to the quitting
    // frame.
    m_trace.Take();
    Engine::Update();
    EXPECT_FALSE(Engine::IsRunning());
    const std::string text = m_trace.Take();
    EXPECT_NE(text.find("SDL Shutdown\nWindowProc\n"), std::string::npos);
    // Graphics shutdown ends the window's SDL view once more.
    EXPECT_EQ(text.substr(text.size() - 29), "Engine Shutdown\nSDL Shutdown\n");
    Engine::RequestQuit(false);
}

TEST_F(EngineTest, KeyBindingIsHeldOnlyWhileAllItsKeysAreDown)
{
    Engine::Init();
    EXPECT_FALSE(Engine::KeyBindingHeld(0)) << "the lantern binding needs its key";
    m_game.Input().KeyDown(54);
    m_game.PumpInput();
    EXPECT_TRUE(Engine::KeyBindingHeld(1));
    Engine::SetKeyBinding(1, {54, 55});
    // Key 54 is still down, but 55 is not.
    EXPECT_FALSE(Engine::KeyBindingHeld(1));
    Engine::SetKeyBinding(1, {});
    EXPECT_TRUE(Engine::KeyBindingHeld(1)) << "an empty binding counts as held";
}
