// Doors driven through the real managers: a door standing on a long floor (top at y = 0) with Vozer
// far off (his contact with the floor is an event every frame, so the debug binding is sampled every
// frame), pads and a crate to press them, and a listener that records every event.
#include "behaviors/BehaviorDoor.h"

#include "PlayWorld.h"
#include "PuzzleFixtures.h"
#include "behaviors/BehaviorPushPad.h"
#include "graphics/ParticleEmitter.h"
#include "math/MathUtils.h"
#include "physics/Physics.h"
#include "physics/Transform.h"

#include <gtest/gtest.h>

using namespace PuzzleFixtures;

namespace
{
constexpr float kDoorX = 4.0f;
constexpr float kClosedY = 2.0f;
constexpr float kOpenY = kClosedY + BehaviorDoor::kOpenHeight;

class DoorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PrepareEngine();
        WriteCommonArchetypes(m_world);
        m_world.Write(Archetype("Test\\Listener"), Listener());
        m_world.Write(Archetype("Test\\Crate"), HeavyBox("Crate"));
        m_world.Write(Archetype("Puzzle\\Pad"), PushPadArchetype("Pad", 0.5f));
    }

    void StartMeadow(float doorSpeed, const std::string& entries)
    {
        m_world.Write(Archetype("Puzzle\\Door"), DoorArchetype("Door", doorSpeed));
        ASSERT_TRUE(StartMeadowWith(m_world, Entry("Vozer", -15, 1) + "," + entries));
    }

    static BehaviorDoor& Door() { return BehaviorOf<BehaviorDoor>("Door"); }
    static float DoorY() { return PlayWorld::Position("Door").y; }
    static bool DoorIs(int state) { return Door().GetCurrentState() == state; }
    static bool Puffing() { return PlayWorld::Find("Door")->GetComponent<ParticleEmitter>()->IsEmitting(); }

    void HoldDoorKey(bool held)
    {
        if (held)
        {
            m_world.Press(kDoorKey);
        }
        else
        {
            m_world.Release(kDoorKey);
        }
    }

    PlayWorld m_world;
};
} // namespace

TEST_F(DoorTest, AnUnpairedDoorOpensOnlyWhileTheDebugBindingIsHeld)
{
    StartMeadow(6.0f, Entry("Door", kDoorX, kClosedY, R"("MoveGoal": {"x": 1, "y": 2, "z": 3})") + "," +
                          Entry("Pad", 10, 0.25f) + "," + Entry("Crate", 10, 3));
    EXPECT_EQ(Door().GetMoveGoal(), Point3d(1, 2, 3)) << "the level entry's goal is kept";
    ASSERT_TRUE(m_world.RunUntil([] { return CountHeard("Pad On") == 1; }, 60));
    m_world.Frames(30);
    EXPECT_TRUE(DoorIs(BehaviorDoor::CLOSED)) << "a pad's announcement means nothing to an unpaired door";
    EXPECT_FALSE(Puffing());

    HoldDoorKey(true);
    ASSERT_TRUE(m_world.RunUntil([] { return DoorIs(BehaviorDoor::OPENING); }, 5));
    EXPECT_TRUE(Puffing()) << "dust while it moves";
    ASSERT_TRUE(m_world.RunUntil([] { return DoorIs(BehaviorDoor::OPEN); }, 120));
    EXPECT_FLOAT_EQ(DoorY(), kOpenY);
    EXPECT_FALSE(Puffing());
    EXPECT_FLOAT_EQ(PlayWorld::Position("Door").x, kDoorX) << "the goal does not steer it";

    HoldDoorKey(false);
    ASSERT_TRUE(m_world.RunUntil([] { return DoorIs(BehaviorDoor::CLOSED); }, 120));
    EXPECT_FLOAT_EQ(DoorY(), kClosedY);
}

TEST_F(DoorTest, AReversedDoorHeadsForTheEndsRecordedWhenItFirstOpened)
{
    StartMeadow(3.0f, Entry("Door", kDoorX, kClosedY));
    m_world.Frames(3);

    // Let go half way up: it sinks at once, back to where it started.
    HoldDoorKey(true);
    m_world.Frames(40);
    ASSERT_TRUE(DoorIs(BehaviorDoor::OPENING));
    HoldDoorKey(false);
    const float turnedAt = DoorY();
    ASSERT_TRUE(m_world.RunUntil([] { return DoorIs(BehaviorDoor::CLOSING); }, 3));
    m_world.Frame();
    EXPECT_LT(DoorY(), turnedAt);
    ASSERT_TRUE(m_world.RunUntil([] { return DoorIs(BehaviorDoor::CLOSED); }, 120));
    EXPECT_FLOAT_EQ(DoorY(), kClosedY);

    // Open fully, let go, and take hold again half way down: it rises to the same open place.
    HoldDoorKey(true);
    ASSERT_TRUE(m_world.RunUntil([] { return DoorIs(BehaviorDoor::OPEN); }, 240));
    HoldDoorKey(false);
    m_world.Frames(40);
    ASSERT_TRUE(DoorIs(BehaviorDoor::CLOSING));
    HoldDoorKey(true);
    ASSERT_TRUE(m_world.RunUntil([] { return DoorIs(BehaviorDoor::OPEN); }, 240));
    EXPECT_FLOAT_EQ(DoorY(), kOpenY);
}

namespace
{
class DoorSpeedTest : public DoorTest, public ::testing::WithParamInterface<float>
{
};
} // namespace

TEST_P(DoorSpeedTest, ItComesToRestExactlyOnEachEndHoweverFastItMoves)
{
    StartMeadow(GetParam(), Entry("Door", kDoorX, kClosedY));
    m_world.Frames(3);
    HoldDoorKey(true);
    ASSERT_TRUE(m_world.RunUntil([] { return DoorIs(BehaviorDoor::OPEN); }, 300));
    m_world.Frames(30);
    EXPECT_FLOAT_EQ(DoorY(), kOpenY);
    HoldDoorKey(false);
    ASSERT_TRUE(m_world.RunUntil([] { return DoorIs(BehaviorDoor::CLOSED); }, 300));
    m_world.Frames(30);
    EXPECT_FLOAT_EQ(DoorY(), kClosedY);
}

// Steps of 0.05 a frame end within the arrival distance; steps of 0.67 would jump over it.
INSTANTIATE_TEST_SUITE_P(Speeds, DoorSpeedTest, ::testing::Values(3.0f, 40.0f));

TEST_F(DoorTest, APadReleasedAndPressedAgainWithinOneFrameKeepsItsDoorOpen)
{
    // The door is updated before the pad, so it is not updated between the pad's two words.
    StartMeadow(6.0f, Entry("Door", kDoorX, kClosedY, Cog(-3)) + "," + Entry("Pad", 10, 0.25f, Cog(3)) + "," +
                          Entry("Crate", 10, 3));
    BehaviorPushPad& pad = BehaviorOf<BehaviorPushPad>("Pad");
    ASSERT_TRUE(m_world.RunUntil([] { return DoorIs(BehaviorDoor::OPEN); }, 180));

    // Lift the crate off and put it back exactly in the frame in which the pad lets go.
    Transform& crate = PlayWorld::TransformOf(*PlayWorld::Find("Crate"));
    crate.SetTranslation(Point3d(-5.0f, 1.0f, 0.0f));
    ASSERT_TRUE(
        m_world.RunUntil([&pad] { return pad.GetReleaseTimer() - PlayWorld::kFrameSeconds <= 0.0f; }, 60));
    crate.SetTranslation(Point3d(10.0f, 0.95f, 0.0f));
    PlayWorld::PhysicsOf(*PlayWorld::Find("Crate")).SetVelocity(Vector3d(0.0f, 0.0f));
    const std::size_t before = Heard().m_heard.size();
    m_world.Frame();
    const std::vector<std::string> thisFrame(Heard().m_heard.begin() + static_cast<std::ptrdiff_t>(before),
                                             Heard().m_heard.end());
    const auto off = std::find(thisFrame.begin(), thisFrame.end(), "Pad Off");
    ASSERT_NE(off, thisFrame.end());
    ASSERT_NE(std::find(off, thisFrame.end(), "Pad On"), thisFrame.end()) << "Off, then On, in one frame";

    float lowest = DoorY();
    for (int frame = 0; frame < 60; ++frame)
    {
        m_world.Frame();
        lowest = std::min(lowest, DoorY());
    }
    EXPECT_FLOAT_EQ(lowest, kOpenY) << "the pad's last word was On";
    EXPECT_TRUE(DoorIs(BehaviorDoor::OPEN));
}

namespace
{
class DoorPartnerNameTest : public DoorTest, public ::testing::WithParamInterface<const char*>
{
};
} // namespace

// The door hears its partner's own words, "<name> On" and "<name> Off": a partner whose name holds "On"
// ("OnyxPad", "PadOne") still closes it.
TEST_P(DoorPartnerNameTest, ItClosesWhenItsPartnerSaysOffWhateverThePartnerIsCalled)
{
    const std::string pad = GetParam();
    m_world.Write(Archetype("Puzzle\\" + pad), PushPadArchetype(pad, 0.5f));
    StartMeadow(6.0f, Entry("Door", kDoorX, kClosedY, Cog(-3)) + "," + Entry(pad, 10, 0.25f, Cog(3)) + "," +
                          Entry("Crate", 10, 3));
    ASSERT_TRUE(m_world.RunUntil([] { return DoorIs(BehaviorDoor::OPEN); }, 180));

    PlayWorld::TransformOf(*PlayWorld::Find("Crate")).SetTranslation(Point3d(-5.0f, 1.0f, 0.0f));
    ASSERT_TRUE(m_world.RunUntil([&pad] { return CountHeard(pad + " Off") == 1; }, 60));
    EXPECT_TRUE(m_world.RunUntil([] { return DoorIs(BehaviorDoor::CLOSED); }, 180)) << pad;
    EXPECT_FLOAT_EQ(DoorY(), kClosedY);
}

INSTANTIATE_TEST_SUITE_P(PartnerNames, DoorPartnerNameTest, ::testing::Values("Pad", "OnyxPad", "PadOne"));
