// Moving platforms driven through the real managers: platforms paired by "CogID" with a marker where
// their far end is, floating above a long floor (top at y = 0), with Vozer or a box riding them.
#include "behaviors/BehaviorMovingPlatform.h"

#include "PlayWorld.h"
#include "PuzzleFixtures.h"
#include "math/MathUtils.h"
#include "physics/Physics.h"
#include "physics/Transform.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace PuzzleFixtures;

namespace
{
// Everything here is paced in frames of 1/60 s, so a limit of 240 frames is 4 s and a speed of 3
// moves a platform 0.05 units a frame.
constexpr float kFrame = PlayWorld::kFrameSeconds;
// Half the height of the fixture platforms, and of Vozer.
constexpr float kPlatformHalfHeight = 0.25f;
constexpr float kVozerHalfHeight = 1.0f;

class MovingPlatformTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The archetypes must be written before StartSky starts the world, which reads them from
        // there.
        PrepareEngine();
        WriteCommonArchetypes(m_world);
        m_world.Write(Archetype("Puzzle\\Goal"), Marker("Goal"));
        std::string box = HeavyBox("PlayerCrate");
        // The 9 is the length of the text being replaced. If the fixture's wording changes, find
        // returns npos and replace throws, so the test cannot go on with an unchanged crate.
        box.replace(box.find("\"Type\": 2"), 9, "\"Type\": 1");
        m_world.Write(Archetype("Test\\PlayerCrate"), box);
    }

    // Writes the platform, the state file and the level before starting, and puts the floor into
    // every level itself, so tests pass only their own entries.
    void StartSky(const std::string& platform, const std::string& entries)
    {
        m_world.Write(Archetype("Puzzle\\Platform"), platform);
        m_world.Write(kStateFile, "[GS_Sky,Sky]\n[GS_QUIT,~]\n");
        m_world.Write(LevelFile("Sky"), LevelText("Sky", Entry("Floor", 0, -0.5f) + "," + entries));
        ASSERT_TRUE(m_world.Start());
    }

    static BehaviorMovingPlatform& Platform() { return BehaviorOf<BehaviorMovingPlatform>("Platform"); }
    static Point3d At() { return PlayWorld::Position("Platform"); }
    static bool Is(int state) { return Platform().GetCurrentState() == state; }

    // Runs until the platform has left the place it stands on now; the frames it took.
    int FramesUntilItLeaves(int limit)
    {
        // The place is taken at the call, so call this while the platform waits; on a moving one
        // it would return almost at once. The count includes the frame in which the movement is
        // first seen. Running into the limit gives -1, a negative time that fails the callers'
        // comparisons.
        const Point3d from = At();
        int frames = 0;
        const bool left = m_world.RunUntil(
            [&]
            {
                ++frames;
                return Distance(At(), from) > 0.0f;
            },
            limit);
        return left ? frames : -1;
    }

    PlayWorld m_world;
};
} // namespace

TEST_F(MovingPlatformTest, AStaticPlatformWaitsTravelsAndLandsExactlyOnEachEndAtTheLevelsPace)
{
    // The archetype's pace (7 units a second, 3 s waits) is replaced by the level entry's, the first wait
    // excepted: it is already under way with the archetype's pause when the entry is read.
    StartSky(PlatformArchetype("Platform", STATIC_BODY, 7.0f, 3.0f),
             Entry("Platform", 0, 5, Cog(-4) + R"(, "MovementSpeed": 2, "PauseTime": 1)") + "," +
                 Entry("Goal", 10, 5, Cog(4)));
    EXPECT_FLOAT_EQ(Platform().GetMovementSpeed(), 2.0f);

    const int firstWait = FramesUntilItLeaves(240);
    EXPECT_NEAR(static_cast<float>(firstWait) * kFrame, 3.0f, 3.0f * kFrame) << "the archetype's wait first";
    const float firstStep = At().x;
    // One frame at the entry's speed of 2 is about 0.033 units; at the archetype's 7 it would be
    // about 0.117, so this tells which of the two is in use.
    EXPECT_NEAR(firstStep, 2.0f * kFrame, 1e-4f);

    // Ten units at 2 a second take 5 s, about 300 frames, which leaves 100 to spare.
    ASSERT_TRUE(m_world.RunUntil([] { return Is(BehaviorMovingPlatform::WAITING); }, 400));
    EXPECT_EQ(At(), Point3d(10, 5, 0)) << "exactly on the marker";
    const int secondWait = FramesUntilItLeaves(240);
    EXPECT_NEAR(static_cast<float>(secondWait) * kFrame, 1.0f, 3.0f * kFrame)
        << "the level's wait from then on";
    EXPECT_LT(At().x, 10.0f) << "on its way back";

    m_world.Frame();
    ASSERT_TRUE(m_world.RunUntil([] { return Is(BehaviorMovingPlatform::WAITING); }, 400));
    EXPECT_EQ(At(), Point3d(0, 5, 0)) << "exactly back where the level put it";
}

namespace
{
struct RideCase
{
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* what;
    int bodyType;
    Point3d from;
    Point3d to;
};

class MovingPlatformRideTest : public MovingPlatformTest, public ::testing::WithParamInterface<RideCase>
{
};
} // namespace

TEST_P(MovingPlatformRideTest, VozerRidesItToTheFarEnd)
{
    const RideCase& ride = GetParam();
    // For HeavyAcross this is 2 + 0.25 + 1 = 3.25. Vozer is entered 0.1 higher and drops onto the
    // platform instead of starting inside it.
    const float standY = ride.from.y + kPlatformHalfHeight + kVozerHalfHeight;
    StartSky(PlatformArchetype("Platform", ride.bodyType, 3.0f, 0.5f),
             Entry("Platform", ride.from.x, ride.from.y, Cog(-4)) + "," +
                 Entry("Goal", ride.to.x, ride.to.y, Cog(4)) + "," +
                 Entry("Vozer", ride.from.x, standY + 0.1f));
    const float offset = PlayWorld::Position("Vozer").x - ride.from.x;
    // Waiting for MOVING has to come first: the platform starts out WAITING, so the next line
    // alone would be satisfied before the ride began.
    ASSERT_TRUE(m_world.RunUntil([] { return Is(BehaviorMovingPlatform::MOVING); }, 120));
    ASSERT_TRUE(m_world.RunUntil([] { return Is(BehaviorMovingPlatform::WAITING); }, 400));
    // At speed 3 a frame's travel is 0.05 units; the extra 0.001 is for rounding.
    EXPECT_LT(Distance(At(), ride.to), 3.0f * kFrame + 1e-3f) << "within a frame's travel of the marker";

    // Ten frames let Vozer settle, yet are fewer than the 30 of the 0.5 s pause, so the platform
    // has not set off again when both are measured.
    m_world.Frames(10);
    const Point3d vozer = PlayWorld::Position("Vozer");
    // The slack of 0.75 is half the platform's half width of 1.5, so a Vozer who slid close to the
    // edge fails.
    EXPECT_NEAR(vozer.x - At().x, offset, 0.75f) << "carried along, still where he stood";
    EXPECT_NEAR(vozer.y - At().y, kPlatformHalfHeight + kVozerHalfHeight, 0.1f) << "standing on it";
}

INSTANTIATE_TEST_SUITE_P(
    Rides, MovingPlatformRideTest,
    ::testing::Values(RideCase{"HeavyAcross", HEAVY_BODY, Point3d(-6, 2, 0), Point3d(4, 2, 0)},
                      RideCase{"StaticLift", STATIC_BODY, Point3d(0, 1, 0), Point3d(0, 6, 0)}),
    [](const ::testing::TestParamInfo<RideCase>& ride) { return std::string(ride.param.what); });

TEST_F(MovingPlatformTest, AHeavyPlatformHeldUpTurnsBackOnceAQuarterMoreThanItsTripIsSpent)
{
    // A wall at x = 0 stops the platform (half width 1.5) at x = -2, on a planned 12-unit, 4-second trip.
    StartSky(PlatformArchetype("Platform", HEAVY_BODY, 3.0f, 0.5f), Entry("Platform", -6, 2, Cog(-4)) + "," +
                                                                        Entry("Goal", 6, 2, Cog(4)) + "," +
                                                                        Entry("Wall", 0, 10));
    ASSERT_TRUE(m_world.RunUntil([] { return Is(BehaviorMovingPlatform::MOVING); }, 120));
    int frames = 0;
    float farthest = At().x;
    // Watches the requested state, not the current one: a request takes effect at the next update,
    // so this stops the count in the frame in which the platform gives up.
    ASSERT_TRUE(m_world.RunUntil(
        [&]
        {
            ++frames;
            farthest = std::max(farthest, At().x);
            return Platform().GetNextState() == BehaviorMovingPlatform::WAITING;
        },
        600));
    // The planned 12 / 3 = 4 s, with a quarter more, come to 5 s or about 300 frames, half the
    // limit above.
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, 12.0f / 3.0f * BehaviorMovingPlatform::kTripAllowance,
                2.0f * kFrame);
    // Held at -2, with 0.1 to spare for the contact. An unhindered platform would have come to 6
    // in that time.
    EXPECT_LT(farthest, -1.9f) << "the wall held it";
    EXPECT_EQ(Platform().GetGoal(), Point3d(-6, 2, 0)) << "it heads home from where it stands";
    ASSERT_TRUE(m_world.RunUntil([] { return Is(BehaviorMovingPlatform::MOVING); }, 120));
    ASSERT_TRUE(m_world.RunUntil([] { return Is(BehaviorMovingPlatform::WAITING); }, 600));
    // Looser than the static platform's exact landing, because physics moves a heavy one.
    EXPECT_NEAR(At().x, -6.0f, 0.1f);
}

namespace
{
struct StartCase
{
    const char* what;
    int bodyType;
    // When false, neither the platform nor the marker gets a "CogID", so the platform has no far
    // end to go to.
    bool paired;
    bool player;
    bool moves;
};

class MovingPlatformStartTest : public MovingPlatformTest, public ::testing::WithParamInterface<StartCase>
{
};
} // namespace

TEST_P(MovingPlatformStartTest, OnlyAPairedStaticOrHeavyPlatformMovesAndAPlayerEndsItsWait)
{
    const StartCase& run = GetParam();
    // Waits of 100 s: within the test only a touch by a "Player" object sets it off.
    std::string entries = Entry("Platform", -4, 2, run.paired ? Cog(-4) : "") + "," +
                          Entry("Goal", 4, 2, run.paired ? Cog(4) : "");
    if (run.player)
    {
        // Starts above the platform's top at 2.25 and falls onto it.
        entries += "," + Entry("PlayerCrate", -4, 3);
    }
    StartSky(PlatformArchetype("Platform", run.bodyType, 3.0f, 100.0f), entries);
    // 90 frames are 1.5 s: far short of the 100 s wait, and also of the 8 / 3 = 2.7 s trip, so a
    // platform that was set off must still be MOVING.
    m_world.Frames(90);
    EXPECT_EQ(Platform().GetCurrentState(),
              run.moves ? BehaviorMovingPlatform::MOVING : BehaviorMovingPlatform::WAITING);
    const Point3d at = At();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
    if (run.moves)
    {
        EXPECT_GT(at.x, -3.0f) << "on its way to the marker";
        // A heavy platform must not sink under the crate that rides it.
        EXPECT_NEAR(at.y, 2.0f, 0.05f);
    }
    else
    {
        // This holds for the dynamic body as well, which hangs in the air above the floor: it must
        // neither travel nor fall.
        EXPECT_EQ(at, Point3d(-4, 2, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, MovingPlatformStartTest,
                         ::testing::Values(StartCase{"Unpaired", STATIC_BODY, false, true, false},
                                           StartCase{"DynamicBody", DYNAMIC_BODY, true, false, false},
                                           StartCase{"StaticWaiting", STATIC_BODY, true, false, false},
                                           StartCase{"StaticSteppedOn", STATIC_BODY, true, true, true},
                                           StartCase{"HeavySteppedOn", HEAVY_BODY, true, true, true}),
                         [](const ::testing::TestParamInfo<StartCase>& run)
                         { return std::string(run.param.what); });
