// Push pads driven through the real managers: pads resting on a long floor (top at y = 0), a door
// paired with one of them, things dropped onto them, and a listener that records every event.
#include "behaviors/BehaviorPushPad.h"

#include "PlayWorld.h"
#include "PuzzleFixtures.h"
#include "behaviors/BehaviorDoor.h"
#include "game/Factory.h"
#include "math/MathUtils.h"
#include "physics/Transform.h"

#include <gtest/gtest.h>

using namespace PuzzleFixtures;

namespace
{
constexpr float kResetSeconds = 0.5f;
constexpr float kDoorX = 12.0f;
// The door stands on the floor: its centre is half its height up.
constexpr float kDoorClosedY = 2.0f;

class PushPadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PrepareEngine();
        SeedRandomWith(11);
        WriteCommonArchetypes(m_world);
        m_world.Write(Archetype("Test\\Listener"), Listener());
        m_world.Write(Archetype("Test\\Crate"), HeavyBox("Crate"));
        m_world.Write(Archetype("Characters\\BabyGloop"), RestingBabyGloop());
        m_world.Write(Archetype("Puzzle\\Pad"), PushPadArchetype("Pad", kResetSeconds));
        m_world.Write(Archetype("Puzzle\\Door"), DoorArchetype("Door", 6.0f));
    }

    void StartMeadow(const std::string& entries)
    {
        ASSERT_TRUE(
            StartMeadowWith(m_world, Entry("Wall", -20, 10) + "," + Entry("Wall", 20, 10) + "," + entries));
    }

    static BehaviorDoor& Door() { return BehaviorOf<BehaviorDoor>("Door"); }
    static float DoorY() { return PlayWorld::Position("Door").y; }

    PlayWorld m_world;
};

struct HolderCase
{
    const char* what;
    const char* holder;
};

class PushPadHolderTest : public PushPadTest, public ::testing::WithParamInterface<HolderCase>
{
};
} // namespace

TEST_P(PushPadHolderTest, WhileSomethingRestsOnThePadItsDoorStaysOpenAndClosesAfterTheRelease)
{
    const char* holder = GetParam().holder;
    // The holder starts above the pad and falls onto it; until then only the floor touches the pad.
    StartMeadow(Entry("Pad", 6, 0.25f, Cog(2)) + "," + Entry("Door", kDoorX, kDoorClosedY, Cog(-2)) + "," +
                Entry(holder, 6, 4));
    BehaviorPushPad& pad = BehaviorOf<BehaviorPushPad>("Pad");
    m_world.Frames(5);
    EXPECT_EQ(pad.GetCurrentState(), BehaviorPushPad::OFF) << "the floor never presses it";
    EXPECT_EQ(CountHeard("Pad On"), 0);

    ASSERT_TRUE(m_world.RunUntil([&pad] { return pad.GetCurrentState() == BehaviorPushPad::ON; }, 60));
    ASSERT_TRUE(m_world.RunUntil([] { return Door().GetCurrentState() == BehaviorDoor::OPEN; }, 120));
    EXPECT_FLOAT_EQ(DoorY(), kDoorClosedY + BehaviorDoor::kOpenHeight);
    // Held for four times the reset time: the pad stays On and its door open, with one announcement.
    m_world.Frames(120);
    EXPECT_EQ(pad.GetCurrentState(), BehaviorPushPad::ON);
    EXPECT_EQ(Door().GetCurrentState(), BehaviorDoor::OPEN);
    EXPECT_EQ(CountHeard("Pad On"), 1) << "a pad pressed while On says nothing new";

    // Lifted off: the pad lets go after its reset time, give or take a frame.
    PlayWorld::TransformOf(*PlayWorld::Find(holder)).SetTranslation(Point3d(-10.0f, 1.0f, 0.0f));
    int frames = 0;
    ASSERT_TRUE(m_world.RunUntil(
        [&frames]
        {
            ++frames;
            return CountHeard("Pad Off") == 1;
        },
        60));
    EXPECT_NEAR(static_cast<float>(frames) * PlayWorld::kFrameSeconds, kResetSeconds,
                1.5f * PlayWorld::kFrameSeconds);
    ASSERT_TRUE(m_world.RunUntil([] { return Door().GetCurrentState() == BehaviorDoor::CLOSED; }, 120));
    EXPECT_FLOAT_EQ(DoorY(), kDoorClosedY) << "back exactly where it was";
    EXPECT_EQ(pad.GetCurrentState(), BehaviorPushPad::OFF);
}

INSTANTIATE_TEST_SUITE_P(Holders, PushPadHolderTest,
                         ::testing::Values(HolderCase{"Box", "Crate"}, HolderCase{"Creature", "BabyGloop"}),
                         [](const ::testing::TestParamInfo<HolderCase>& holder)
                         { return std::string(holder.param.what); });

TEST_F(PushPadTest, ADoorFollowsOnlyThePadItIsPairedWithEvenWhenBothShareAName)
{
    // Two copies of one pad archetype: their events have the same name and differ only in their source.
    StartMeadow(Entry("Pad", -6, 0.25f) + "," + Entry("Pad", 6, 0.25f, Cog(2)) + "," +
                Entry("Door", kDoorX, kDoorClosedY, Cog(-2)) + "," + Entry("Crate", -6, 4));
    const std::vector<GameObject*> pads = AllNamed("Pad");
    ASSERT_EQ(pads.size(), 2u);
    ASSERT_EQ(Door().GetLinkedObject(), pads[1]);

    ASSERT_TRUE(m_world.RunUntil([] { return CountHeard("Pad On") == 1; }, 60))
        << "the unpaired pad is pressed";
    m_world.Frames(60);
    EXPECT_EQ(Door().GetCurrentState(), BehaviorDoor::CLOSED);
    EXPECT_FLOAT_EQ(DoorY(), kDoorClosedY);

    PlayWorld::TransformOf(*PlayWorld::Find("Crate")).SetTranslation(Point3d(6.0f, 2.0f, 0.0f));
    ASSERT_TRUE(m_world.RunUntil([] { return CountHeard("Pad On") == 2; }, 60));
    EXPECT_TRUE(m_world.RunUntil([] { return Door().GetCurrentState() == BehaviorDoor::OPEN; }, 120))
        << "its own pad opens it";
}
