// Level 1-3 as the staged game ships it: two crates pushed into the pits of the two push pads hold both
// doors open, and Vozer walks back over the filled pits without losing a step. A crate that rested proud
// of the floor, in a pit wider than itself, left a ledge and a gap that caught his feet: he landed,
// stood running in place for a few frames, and only a jump moved him on.
#include "PlayWorld.h"
#include "behaviors/BehaviorPushPad.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "objects/Level.h"
#include "objects/ObjectList.h"
#include "physics/Transform.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// The top of 1-3's floor, where Vozer walks.
constexpr float kFloorLine = -6.0f;
// Half a crate's height (its collider's half size).
constexpr float kCrateHalfHeight = 0.5f;
// Vozer's walking speed ("Speed" of his archetype), in units a frame.
constexpr float kWalkStep = 7.0f * PlayWorld::kFrameSeconds;
// Holding D this long (about 2.6 s) pushes both crates into their pits; a little longer walks Vozer on
// past the second pit, so that he comes back over both at his full walking speed.
constexpr int kPushFrames = 156;
constexpr int kWalkOnFrames = 40;
// Frames Vozer takes to turn round and reach his walking speed once A is held.
constexpr int kTurnFrames = 12;
// Walking back he crosses both pits between these places; the closet's door stands beyond the far one.
constexpr float kWalkFrom = 3.5f;
constexpr float kWalkTo = -9.0f;

std::vector<const GameObject*> ActiveNamed(const std::string& name)
{
    std::vector<const GameObject*> objects;
    for (const GameObject* object : *Factory::GetCurrentLevel()->activeList)
    {
        if (object->Name() == name)
        {
            objects.push_back(object);
        }
    }
    return objects;
}
} // namespace

TEST(CratePits, VozerWalksBackOverBothFilledPitsWithoutStopping)
{
    PlayWorld world(std::filesystem::path(GLOOPTOWN_STAGE_DIR) / "Game");
    ASSERT_TRUE(world.Start());
    GSM::SetNextState("GS_Lvl01-03_V1", false);
    world.Frames(2);
    ASSERT_EQ(GSM::GetCurrentState()->GetName(), "GS_Lvl01-03_V1");

    world.Press(PlayWorld::kRight);
    world.Frames(kPushFrames);
    const std::vector<const GameObject*> crates = ActiveNamed("Crate_W1");
    ASSERT_EQ(crates.size(), 2u);
    for (const GameObject* crate : crates)
    {
        const float top = PlayWorld::TransformOf(*crate).GetTranslation().y + kCrateHalfHeight;
        EXPECT_NEAR(top, kFloorLine, 0.03f) << "a crate in its pit lies flush with the floor";
    }
    for (const GameObject* pad : ActiveNamed("PushPad_W1"))
    {
        const auto* behavior = pad->GetComponent<BehaviorPushPad>();
        ASSERT_NE(behavior, nullptr);
        EXPECT_TRUE(behavior->IsPressed()) << "each crate holds its pad down";
    }

    world.Frames(kWalkOnFrames);
    world.Release(PlayWorld::kRight);
    world.Press(PlayWorld::kLeft);
    world.Frames(kTurnFrames);
    ASSERT_GT(PlayWorld::Position("Vozer").x, kWalkFrom) << "Vozer starts back from beyond the second pit";
    std::string stalls;
    float x = PlayWorld::Position("Vozer").x;
    const bool crossed = world.RunUntil(
        [&]
        {
            const float now = PlayWorld::Position("Vozer").x;
            if (now < kWalkFrom && x - now < 0.75f * kWalkStep)
            {
                stalls += " " + std::to_string(now);
            }
            x = now;
            return now < kWalkTo;
        },
        200);
    EXPECT_TRUE(crossed) << "Vozer reached x " << x;
    EXPECT_EQ(stalls, "") << "Vozer lost his step at x";
}
