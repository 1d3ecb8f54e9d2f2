// What-to-press pictures on a fixture level: the look follows the input last used, a timed hint shrinks
// away after its seconds, and the event it waits for turns it to its gone look for good.
#include "ui/BehaviorHint.h"

#include "MenuFixtures.h"
#include "objects/Event.h"
#include "physics/Transform.h"
#include "platform/Scancodes.h"

#include <gtest/gtest.h>

using namespace MenuFixtures;

namespace
{
// `keys` is pasted as raw JSON right after the animation list and its comma, so it has to hold at
// least one complete "name": value pair and no trailing comma. The scale of 4 by 2 is the full
// size that the shrinking test measures against.
std::string Hint(const std::string& name, const std::string& keys)
{
    return R"({")" + name + R"(": {
    "Transform": {"Scale": {"x": 4, "y": 2}, "Rotation": 0},
    "Animation": )" +
           AnimationBlock("Keys", 1, false) + R"(,
    "BehaviorHint": {"Animations": [)" +
           AnimationBlock("Keys", 1, false) + ", " + AnimationBlock("Pad", 1, false) + ", " +
           AnimationBlock("Gone", 1, false) + "], " + keys + "}}}";
}

class HintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each hint gets only one of the two ways to leave: Timed has seconds but no event, Medal
        // has an event but no seconds. That lets Medal serve as the hint that must stay while
        // Timed goes.
        m_world.Write(Archetype("Hints\\Timed"), Hint("Timed", R"("Seconds": 1)"));
        m_world.Write(Archetype("Hints\\Medal"), Hint("Medal", R"("GoneOn": "OutOfTime")"));
        m_world.Write(kStateFile, "[GS_Lvl,Lvl]\n");
        m_world.Write(LevelFile("Lvl"),
                      LevelText("Lvl", Entry("Timed", -5, 0) + ", " + Entry("Medal", 5, 0)));
        ASSERT_TRUE(m_world.Start());
        m_world.Frames(2);
    }

    static BehaviorHint& Of(const std::string& name) { return BehaviorOf<BehaviorHint>(name); }
    static Vector2d ScaleOf(const std::string& name)
    {
        return PlayWorld::TransformOf(*PlayWorld::Find(name)).GetScale();
    }

    void PressFrom(bool pad)
    {
        InputEvent down;
        down.type = InputEvent::Type::KeyDown;
        down.scancode = Scancode::kD;
        down.fromPad = pad;
        m_world.Game().Input().Push(down);
        // The release is a copy of the press, so it keeps the same key and the same `fromPad`. A
        // release reported from the other device could switch the look back before the test reads
        // it.
        InputEvent up = down;
        up.type = InputEvent::Type::KeyUp;
        m_world.Frames(2);
        m_world.Game().Input().Push(up);
        m_world.Frames(2);
    }

    MenuWorld m_world;
};
} // namespace

TEST_F(HintTest, ItShowsTheLookOfTheInputLastUsed)
{
    EXPECT_EQ(Of("Medal").GetCurrentState(), BehaviorHint::KEYS) << "the keyboard before any key";
    PressFrom(true);
    EXPECT_EQ(Of("Medal").GetCurrentState(), BehaviorHint::PAD);
    EXPECT_EQ(Of("Timed").GetCurrentState(), BehaviorHint::PAD);
    PressFrom(false);
    EXPECT_EQ(Of("Medal").GetCurrentState(), BehaviorHint::KEYS);
}

TEST_F(HintTest, ATimedHintShrinksAwayAfterItsSecondsAndAnUntimedOneStays)
{
    // SetUp has already run two frames, so the two checks fall after 42 and 102 frames. The one
    // second has to end between them, and the shrink has to be complete by the second check.
    m_world.Frames(40);
    EXPECT_FLOAT_EQ(ScaleOf("Timed").x, 4.0f) << "still shown before its second is up";
    m_world.Frames(60);
    // The comparison is with exactly zero on both axes, so the shrink has to stop at nothing and
    // not run on into a negative scale.
    EXPECT_FLOAT_EQ(ScaleOf("Timed").x, 0.0f) << "gone once its second and the shrink have passed";
    EXPECT_FLOAT_EQ(ScaleOf("Timed").y, 0.0f);
    EXPECT_FLOAT_EQ(ScaleOf("Medal").x, 4.0f);
}

TEST_F(HintTest, ItsEventTurnsItToTheGoneLookForGood)
{
    Event other(nullptr, "Collected");
    Event outOfTime(nullptr, "OutOfTime");
    BehaviorHint& medal = Of("Medal");
    // The event goes straight to the hint, without a sender. The unrelated one comes first,
    // because once the hint is gone its state could no longer show that a wrong name was ignored.
    medal.OnNotify(nullptr, &other);
    m_world.Frames(2);
    EXPECT_EQ(medal.GetCurrentState(), BehaviorHint::KEYS) << "another event leaves it be";
    medal.OnNotify(nullptr, &outOfTime);
    m_world.Frames(2);
    EXPECT_EQ(medal.GetCurrentState(), BehaviorHint::GONE);
    // Before the event this same pad press would have turned the look to PAD, as the first test
    // shows.
    PressFrom(true);
    EXPECT_EQ(medal.GetCurrentState(), BehaviorHint::GONE) << "the input no longer changes it";
}
