// Level 4-4's lift, as the staged game ships it: Vozer standing on the lower floor on the resting lift,
// or just right of it with a foot over its end, is carried up when it sets off and never pushed through
// the floor. The lift is moved by position and has no velocity of its own, so his rebound from the
// floor made him look as if he were drawing away from it: the lift rose through him until its side
// reached into him and shoved him sideways into the room's right wall, whose tiles pushed him down
// through the floor, and he fell for ever.
#include "PlayWorld.h"
#include "behaviors/BehaviorVozer.h"
#include "game/GSM.h"
#include "physics/Transform.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>

namespace
{
const char* const kLevel = "GS_Lvl04-04_V1";
// Reached through the exit sign above the lift's shaft.
const char* const kNextState = "GS_Lvl04-04_Transition";
// Standing on the lower floor, his centre lies this high; the top of the upper floor, likewise.
constexpr float kStandingLow = -8.0f + 1.9f;
constexpr float kStandingHigh = 1.0f + 1.9f;
// A sink deeper than this is no longer standing.
constexpr float kSinkTolerance = 0.2f;
// The lift waits a second and a half, then rises nine units at five a second.
constexpr int kTripFrames = 220;

struct LiftStart
{
    const char* name;
    float x;
};

void PrintTo(const LiftStart& start, std::ostream* out)
{
    *out << start.name;
}

const LiftStart kStarts[] = {
    {"OnTheLiftsMiddle", 12.5f},
    {"OnTheLiftsRightEnd", 13.3f},
    // Where the shove was found: on the floor right of the lift, a foot over its end.
    {"RightOfTheLift", 14.2f},
};

class LiftShove : public ::testing::TestWithParam<LiftStart>
{
};
} // namespace

TEST_P(LiftShove, TheLiftCarriesVozerUpAndNeverThroughTheFloor)
{
    const LiftStart& start = GetParam();
    PlayWorld world(std::filesystem::path(GLOOPTOWN_STAGE_DIR) / "Game");
    ASSERT_TRUE(world.Start());
    GSM::SetNextState(kLevel, false);
    world.Frames(2);
    ASSERT_EQ(GSM::GetCurrentState()->GetName(), kLevel);
    PlayWorld::TransformOf(*PlayWorld::Find("Vozer")).SetTranslation(Point3d(start.x, -6.0f, 0.0f));

    float highest = kStandingLow;
    for (int frame = 0; frame < kTripFrames && GSM::GetCurrentState()->GetName() == kLevel; ++frame)
    {
        const GameObject* vozer = PlayWorld::Find("Vozer");
        ASSERT_NE(vozer, nullptr);
        const Point3d at = PlayWorld::Position("Vozer");
        ASSERT_GT(at.y, kStandingLow - kSinkTolerance) << "sank through the floor at frame " << frame;
        ASSERT_NE(vozer->GetComponent<BehaviorVozer>()->GetCurrentState(), BehaviorVozer::DEAD)
            << "died at frame " << frame;
        highest = at.y > highest ? at.y : highest;
        world.Frame();
    }
    // Beside the shaft's top he reaches the exit sign on the way up; in the shaft's middle he rides to
    // the top and stands level with the upper floor.
    const bool finished = GSM::GetCurrentState()->GetName() == kNextState;
    EXPECT_TRUE(finished || highest > kStandingHigh - kSinkTolerance)
        << "carried no higher than y " << highest;
}

INSTANTIATE_TEST_SUITE_P(Level4_4, LiftShove, ::testing::ValuesIn(kStarts),
                         [](const ::testing::TestParamInfo<LiftStart>& start) { return start.param.name; });
