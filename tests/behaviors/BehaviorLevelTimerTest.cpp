// The time bar on the fixture meadow: a bar 6 wide and 0.75 high at (0, 8), counting down its interval
// from the first frames of the level.
#include "behaviors/BehaviorLevelTimer.h"

#include "CreatureFixtures.h"
#include "PlayWorld.h"
#include "game/Engine.h"
#include "game/GSM.h"
#include "physics/Transform.h"
#include "ui/LevelScoreSystem.h"

#include <cstdio>
#include <gtest/gtest.h>

using namespace CreatureFixtures;

namespace
{
// The tests compare the countdown with what it drives: the bar's width and position, the
// "OutOfTime" event and the time medal. `StartMeadow` runs no frames, so a test can attach an
// observer before the first update.
class LevelTimerTest : public ::testing::Test
{
protected:
    // The interval is passed as text and goes into the archetype as it stands, which lets the
    // tests supply zero and negative values too.
    void StartMeadow(const std::string& interval)
    {
        m_world.Write(Archetype("Props\\TimeBar"), TimeBarArchetype(interval));
        WriteMeadow(m_world, Entry("TimeBar", 0, 8));
        ASSERT_TRUE(m_world.Start());
    }

    static GameObject& Bar() { return *PlayWorld::Find("TimeBar"); }
    // Null when the bar stands in the level without a countdown, as after a rejected interval.
    static BehaviorLevelTimer* Timer() { return Bar().GetComponent<BehaviorLevelTimer>(); }
    static Transform& Place() { return PlayWorld::TransformOf(Bar()); }
    static LevelInfo& Score() { return Factory::GetLevelScoreSystem()->GetLevelInfo("Meadow"); }

    PlayWorld m_world;
};
} // namespace

TEST_F(LevelTimerTest, TheBarShrinksToItsRightEndOverItsTimeAndRaisesOutOfTimeOnce)
{
    StartMeadow("1");
    Raised raised;
    Timer()->AddObserver(&raised);
    // Setup, then Start, which starts the countdown in the same update.
    m_world.Frames(2);
    ASSERT_TRUE(Timer()->GetTimer().IsRunning());
    // The bar is centred on x = 0 and 6 wide, so its right end is at 3.
    const float right = 3.0f;
    int frames = 2;
    // The limit of 100 ends the loop if the event never comes.
    while (raised.Count("OutOfTime") == 0 && frames < 100)
    {
        m_world.Frame();
        ++frames;
        const float remaining = Timer()->GetTimer().GetRemaining();
        const Vector2d scale = Place().GetScale();
        // With an interval of one second the width is 6 times the remaining time. The last step
        // can take the remainder below zero, hence the clamp. At 0.5 s left the width is 3 and the
        // centre 1.5, which keeps the right end at 3.
        ASSERT_NEAR(scale.x, 6.0f * std::max(remaining, 0.0f), 1e-4f);
        ASSERT_FLOAT_EQ(scale.y, 0.75f);
        ASSERT_NEAR(Place().GetTranslation().x + scale.x / 2.0f, right, 1e-4f) << "its right end stays put";
        // The first frame only sets the bar up, so 30 steps, or half a second, have been counted
        // by frame 31.
        if (frames == 31)
        {
            EXPECT_NEAR(scale.x, 3.0f, 0.1f) << "half the bar after half the time";
        }
    }
    EXPECT_EQ(raised.Count("OutOfTime"), 1);
    EXPECT_NEAR(frames, 62, 1) << "in the update where the time first runs out";
    EXPECT_GE(Place().GetScale().x, 0.0f) << "never turned inside out";
    // The bar counted one frame step for each of its frames, the step that ran past zero included.
    char told[96];
    std::snprintf(told, sizeof told, "LEVEL TIMER: out of time after %.2f s of game time in %d frames\n",
                  static_cast<double>(frames - 1) * PlayWorld::kFrameSeconds, frames - 1);
    EXPECT_NE(m_world.Trace().Text().find(told), std::string::npos) << told;
    m_world.Frames(300);
    EXPECT_EQ(raised.Count("OutOfTime"), 1);
    EXPECT_EQ(Place().GetScale().x, 0.0f);
    EXPECT_FLOAT_EQ(Place().GetTranslation().x, right);
    EXPECT_FALSE(Score().time) << "the time medal is lost";
}

TEST_F(LevelTimerTest, RunningOutAfterTheLevelIsFinishedKeepsTheTimeMedal)
{
    StartMeadow("1");
    // Twenty frames are about a third of the one-second interval, so the level is finished in
    // time; the 60 that follow take the countdown past its end.
    m_world.Frames(20);
    Event finished(&Bar(), "LevelFinished");
    Factory::GetCurrentLevel()->eventManager->OnNotify(nullptr, &finished);
    m_world.Frames(60);
    // Unless the time really ran out, keeping the medal would prove nothing.
    ASSERT_TRUE(Timer()->HasRaisedOutOfTime());
    EXPECT_TRUE(Score().time);
    EXPECT_TRUE(Score().finished);
}

TEST_F(LevelTimerTest, ASleepingLevelKeepsItsTimeAndARestartedLevelCountsAfresh)
{
    StartMeadow("10");
    m_world.Frames(120);
    const float remaining = Timer()->GetTimer().GetRemaining();
    const float width = Place().GetScale().x;
    ASSERT_LT(remaining, 9.0f);
    Level* level = Factory::GetCurrentLevel();
    Factory::SleepLevel(level);
    // If the countdown ran on during sleep, these frames would cost it about two more seconds.
    m_world.Frames(120);
    Factory::ActivateLevel(level);
    EXPECT_FLOAT_EQ(Timer()->GetTimer().GetRemaining(), remaining);
    EXPECT_FLOAT_EQ(Place().GetScale().x, width);

    GSM::SetNextState("GS_RESTART", false);
    m_world.Frames(4);
    // Fewer than 0.1 s may have been counted, so a countdown carried over from before the restart,
    // with about 8 s left, would fail here.
    EXPECT_GT(Timer()->GetTimer().GetRemaining(), 9.9f);
    EXPECT_FALSE(Timer()->HasRaisedOutOfTime());
}

class LevelTimerIntervalTest : public LevelTimerTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(LevelTimerIntervalTest, AnIntervalThatIsNotPositiveIsReportedAndTheBarHasNoCountdown)
{
    StartMeadow(GetParam());
    m_world.Frames(5);
    EXPECT_NE(m_world.Trace().Text().find("key [Interval]: must be a positive number of seconds"),
              std::string::npos);
    // Only the countdown is missing: the bar itself is still found and keeps its full width.
    EXPECT_EQ(Timer(), nullptr);
    EXPECT_FLOAT_EQ(Place().GetScale().x, 6.0f) << "the bar stands full";
}

// The values cannot serve as test names because of the minus sign, so the names are chosen by
// index.
INSTANTIATE_TEST_SUITE_P(Intervals, LevelTimerIntervalTest, ::testing::Values("0", "-5"),
                         [](const ::testing::TestParamInfo<const char*>& interval)
                         { return interval.index == 0 ? std::string("Zero") : std::string("Negative"); });

// A machine too slow for 60 frames a second: every frame of the engine's own loop costs `extra`
// milliseconds more. The bar must count the same game time Vozer walks in, so a slow machine plays a
// slower game but never a harder one.
TEST(LevelTimerGameTime, OnASlowMachineTheBarCountsTheTimeVozerWalksIn)
{
    struct Run
    {
        float walked;
        float counted;
    };
    // Each run builds its own world, so the slow one inherits nothing from the fast one. The start
    // is checked with EXPECT because ASSERT cannot be used in a function that returns a value.
    const auto play = [](std::uint32_t extra)
    {
        PlayWorld world;
        // Sixty seconds outlast both runs, so the bar never reaches its end while being measured.
        world.Write(Archetype("Props\\TimeBar"), TimeBarArchetype("60"));
        WriteMeadow(world, Entry("TimeBar", 0, 8), -6.0f);
        EXPECT_TRUE(world.Start());
        for (int frame = 0; frame < 30; ++frame)
        {
            Engine::Update();
        }
        const BehaviorLevelTimer* bar = PlayWorld::Find("TimeBar")->GetComponent<BehaviorLevelTimer>();
        // Both starting values are taken after the 30 settling frames, so the differences cover
        // just the 60 frames with the key held.
        const float start = PlayWorld::Position("Vozer").x;
        const float before = bar->GetTimer().GetRemaining();
        world.Press(PlayWorld::kRight);
        for (int frame = 0; frame < 60; ++frame)
        {
            // The clock moves on before the update, so the engine sees the extra time as part of
            // this frame's length.
            world.Game().Clock().Advance(extra);
            Engine::Update();
        }
        return Run{PlayWorld::Position("Vozer").x - start, before - bar->GetTimer().GetRemaining()};
    };

    const Run fast = play(0);
    const Run slow = play(33);
    ASSERT_GT(fast.walked, 1.0f) << "Vozer walks";
    EXPECT_NEAR(slow.counted, 60 * Engine::kLongestGameStep, 1e-3f) << "a 50 ms frame counts one step";
    EXPECT_NEAR(fast.counted, slow.counted, 1e-3f);
    // Distance per counted second is compared, within 2 percent of the fast run's value; a bar
    // counting real time would have counted about three times as much for the same walk.
    EXPECT_NEAR(slow.walked / slow.counted, fast.walked / fast.counted, 0.02f * fast.walked / fast.counted)
        << "the same distance for every second the bar counts";
}
