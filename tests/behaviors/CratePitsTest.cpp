// The shipped levels where Vozer pushes a crate into the pit of a push pad, as the staged game ships
// them: each crate drops in and holds its pad down, and Vozer walks back over the filled pits without
// losing a step. A crate that rested proud of the floor, in a pit wider than itself, left a ledge and a
// gap that caught his feet: he landed, stood running in place for a few frames, and only a jump moved
// him on.
#include "PlayWorld.h"
#include "behaviors/BehaviorPushPad.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "objects/Level.h"
#include "objects/ObjectList.h"
#include "physics/Transform.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// Half a crate's height (its collider's half size).
constexpr float kCrateHalfHeight = 0.5f;
// Vozer's walking speed ("Speed" of his archetype), in units a frame.
constexpr float kWalkStep = 7.0f * PlayWorld::kFrameSeconds;
// A step shorter than this, at a walk, is a lost step.
constexpr float kShortStep = 0.75f * kWalkStep;
// Vozer turns round and reaches his walking speed within this many frames of A being held.
constexpr int kTurnLimit = 30;
// Walking back may take him this long at most.
constexpr int kWalkBackLimit = 200;

// One level's crate puzzle and the keys that solve it: hold D until every crate lies in its pit, walk on
// past the last pit, then hold A and cross them all on the way back.
struct CratePitLevel
{
    const char* name;
    const char* state;
    // Where Vozer is put down first, when the level's own start lies beyond a hazard the push does not
    // need (the stamping presses of 4-1); otherwise he starts where the level places him.
    std::optional<Point3d> start;
    // The top of the floor he walks along, which a crate in its pit must meet.
    float floorLine;
    int crates;
    // D held this long pushes every crate into its pit; held this much longer, Vozer walks on past the
    // last pit (to the door its pad opens, in world four).
    int pushFrames;
    int walkOnFrames;
    // Walking back he crosses every pit between these places.
    float walkFrom;
    float walkTo;
};

void PrintTo(const CratePitLevel& level, std::ostream* out)
{
    *out << level.state;
}

const CratePitLevel kLevels[] = {
    // Two crates, two pits: holding D about 2.6 s pushes both in.
    {"Lvl01_03", "GS_Lvl01-03_V1", std::nullopt, -6.0f, 2, 156, 40, 3.5f, -9.0f},
    // The crate beyond the presses, pushed into the pit before the exit's door.
    {"Lvl04_01", "GS_Lvl04-01_V1", Point3d(0.5f, -4.1f, 0.0f), -6.0f, 1, 70, 20, 6.5f, 2.0f},
    // The crate on the upper floor, pushed into the pit of the first door's pad.
    {"Lvl04_04", "GS_Lvl04-04_V1", std::nullopt, 1.0f, 1, 90, 15, -7.2f, -10.5f},
};

std::vector<const GameObject*> ActiveWithName(const char* part)
{
    std::vector<const GameObject*> objects;
    for (const GameObject* object : *Factory::GetCurrentLevel()->activeList)
    {
        if (object->Name().find(part) != std::string::npos)
        {
            objects.push_back(object);
        }
    }
    return objects;
}

class CratePits : public ::testing::TestWithParam<CratePitLevel>
{
};
} // namespace

TEST_P(CratePits, VozerWalksBackOverTheFilledPitsWithoutStopping)
{
    const CratePitLevel& level = GetParam();
    PlayWorld world(std::filesystem::path(GLOOPTOWN_STAGE_DIR) / "Game");
    ASSERT_TRUE(world.Start());
    GSM::SetNextState(level.state, false);
    world.Frames(2);
    ASSERT_EQ(GSM::GetCurrentState()->GetName(), level.state);
    if (level.start)
    {
        PlayWorld::TransformOf(*PlayWorld::Find("Vozer")).SetTranslation(*level.start);
        // He lands before he sets off.
        world.Frames(20);
    }

    world.Press(PlayWorld::kRight);
    world.Frames(level.pushFrames);
    const std::vector<const GameObject*> crates = ActiveWithName("Crate");
    ASSERT_EQ(crates.size(), static_cast<size_t>(level.crates));
    for (const GameObject* crate : crates)
    {
        const float top = PlayWorld::TransformOf(*crate).GetTranslation().y + kCrateHalfHeight;
        EXPECT_NEAR(top, level.floorLine, 0.03f) << "a crate in its pit lies flush with the floor";
    }
    const std::vector<const GameObject*> pads = ActiveWithName("PushPad");
    ASSERT_EQ(pads.size(), static_cast<size_t>(level.crates));
    for (const GameObject* pad : pads)
    {
        const auto* behavior = pad->GetComponent<BehaviorPushPad>();
        ASSERT_NE(behavior, nullptr);
        EXPECT_TRUE(behavior->IsPressed()) << "each crate holds its pad down";
    }

    world.Frames(level.walkOnFrames);
    world.Release(PlayWorld::kRight);
    world.Press(PlayWorld::kLeft);
    float x = PlayWorld::Position("Vozer").x;
    ASSERT_TRUE(world.RunUntil(
        [&]
        {
            const float before = x;
            x = PlayWorld::Position("Vozer").x;
            return before - x >= kShortStep;
        },
        kTurnLimit))
        << "Vozer walks back";
    ASSERT_GT(x, level.walkFrom) << "Vozer starts back from beyond the last pit";
    std::string stalls;
    const bool crossed = world.RunUntil(
        [&]
        {
            const float now = PlayWorld::Position("Vozer").x;
            if (now < level.walkFrom && x - now < kShortStep)
            {
                stalls += " " + std::to_string(now);
            }
            x = now;
            return now < level.walkTo;
        },
        kWalkBackLimit);
    EXPECT_TRUE(crossed) << "Vozer reached x " << x;
    EXPECT_EQ(stalls, "") << "Vozer lost his step at x";
}

INSTANTIATE_TEST_SUITE_P(Levels, CratePits, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<CratePitLevel>& level)
                         { return level.param.name; });
