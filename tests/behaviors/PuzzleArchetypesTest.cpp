// The puzzle pieces as the game ships them: every archetype file of the repository, copied into a
// scratch tree, played together with the real Vozer and baby Gloop on a fixture floor (top at y = 0)
// in small workshop levels. Art and sound are not needed: missing textures fall back, missing sounds
// stay silent.
#include "PlayWorld.h"
#include "PuzzleFixtures.h"
#include "behaviors/BehaviorBabyGloop.h"
#include "behaviors/BehaviorDoor.h"
#include "behaviors/BehaviorLight.h"
#include "behaviors/BehaviorMovingPlatform.h"
#include "behaviors/BehaviorPushPad.h"
#include "behaviors/BehaviorSwitch.h"
#include "behaviors/BehaviorVozer.h"
#include "math/MathUtils.h"
#include "physics/Transform.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace PuzzleFixtures;

namespace
{
// Each test gets its own world with the shipped archetypes already written but the game not yet
// started, so a test can still add archetypes and a level of its own before Start.
class PuzzleArchetypesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registers the probe behavior that the Listener archetype names, and must therefore come
        // before the game loads a level holding it.
        PrepareEngine();
        SeedRandomWith(9);
        const std::filesystem::path shipped =
            std::filesystem::path(GLOOPTOWN_SOURCE_DIR) / "Assets" / "Resources" / "Archetypes";
        for (const auto& file : std::filesystem::recursive_directory_iterator(shipped))
        {
            if (!file.is_regular_file())
            {
                continue;
            }
            // Turns a file's place under the shipped folder into the game's backslash path:
            // A/B.json becomes ..\Assets\Resources\Archetypes\A\B.json. generic_string gives
            // forward slashes on every platform, so one replacement covers them all.
            std::string gamePath = "..\\Assets\\Resources\\Archetypes\\" +
                                   std::filesystem::relative(file.path(), shipped).generic_string();
            std::replace(gamePath.begin(), gamePath.end(), '/', '\\');
            std::ifstream in(file.path(), std::ios::binary);
            std::ostringstream content;
            content << in.rdbuf();
            m_world.Write(gamePath, content.str());
        }
        m_world.Write(Archetype("Test\\Floor"), StaticBox("Floor", 40.0f, 0.5f));
        m_world.Write(Archetype("Test\\Listener"), Listener());
    }

    // Runs a one-level game on the common floor. The entries are joined on after a comma, so they
    // must not be empty or begin with one of their own.
    void StartWorkshop(const std::string& entries)
    {
        m_world.Write(kStateFile, "[GS_Workshop,Workshop]\n[GS_QUIT,~]\n");
        m_world.Write(
            LevelFile("Workshop"),
            LevelText("Workshop", Entry("Floor", 0, -0.5f) + "," + Entry("Listener", 0, 30) + "," + entries));
        ASSERT_TRUE(m_world.Start());
        m_world.Frames(5);
    }

    static float VozerX() { return PlayWorld::Position("Vozer").x; }
    // Looks the door up afresh at each call and dereferences the result, so a level using this
    // must hold an active Door_W1.
    static bool DoorIs(int state) { return BehaviorOf<BehaviorDoor>("Door_W1").GetCurrentState() == state; }

    PlayWorld m_world;
};
} // namespace

// Matching cog ids of opposite sign tie a piece to its partner: 5 on the pad, -5 on the door. The
// lantern's entry has no id.
TEST_F(PuzzleArchetypesTest, VozerStepsOntoALightPadWhichLightsTheLanternAndOpensItsDoorUntilHeStepsOff)
{
    // The pad stands on the floor: its entry is 0.25 above the floor's top.
    StartWorkshop(Entry("Vozer", -10, 2) + "," + Entry("PushPad_W1(Light)", -3, 0.25f, Cog(5)) + "," +
                  Entry("Door_W1", 8, 2, Cog(-5)) + "," + Entry("Light", 2, 1.5f));
    const BehaviorPushPad& pad = BehaviorOf<BehaviorPushPad>("PushPad_W1(Light)");
    EXPECT_EQ(PlayWorld::TransformOf(*PlayWorld::Find("Light")).GetScale(), Vector2d(0.75f, 1.5f))
        << "the lantern file retunes the built-in lantern";

    m_world.Press(PlayWorld::kRight);
    // The limit of 240 frames is four seconds of game time, in which he must cover the seven units
    // from -10 to -3.
    ASSERT_TRUE(m_world.RunUntil([] { return VozerX() > -3.0f; }, 240)) << "he walks onto the pad";
    m_world.Release(PlayWorld::kRight);
    // Half a second without keys lets him come to rest; the check that follows accepts a stop
    // within one unit of the pad's middle.
    m_world.Frames(30);
    EXPECT_NEAR(VozerX(), -3.0f, 1.0f);
    EXPECT_EQ(pad.GetCurrentState(), BehaviorPushPad::ON);
    EXPECT_EQ(BehaviorOf<BehaviorLight>("Light").GetCurrentState(), BehaviorLight::ON);
    ASSERT_TRUE(m_world.RunUntil([] { return DoorIs(BehaviorDoor::OPEN); }, 180));
    EXPECT_FLOAT_EQ(PlayWorld::Position("Door_W1").y, 2.0f + BehaviorDoor::kOpenHeight);

    m_world.Press(PlayWorld::kLeft);
    ASSERT_TRUE(m_world.RunUntil([] { return VozerX() < -6.0f; }, 240)) << "and off it again";
    m_world.Release(PlayWorld::kLeft);
    // Waiting for the door to close comes first, because the pad and the lantern are then expected
    // to be off already and are checked only once.
    ASSERT_TRUE(m_world.RunUntil([] { return DoorIs(BehaviorDoor::CLOSED); }, 240));
    EXPECT_EQ(pad.GetCurrentState(), BehaviorPushPad::OFF);
    EXPECT_EQ(BehaviorOf<BehaviorLight>("Light").GetCurrentState(), BehaviorLight::OFF);
    EXPECT_FLOAT_EQ(PlayWorld::Position("Door_W1").y, 2.0f);
}

TEST_F(PuzzleArchetypesTest, ABabyGloopComingDownOnASwitchOpensItsDoor)
{
    // Vozer starts twelve units to the left, so it is the baby Gloop, dropped from y = 5 straight
    // above the switch, that sets it off.
    StartWorkshop(Entry("Switch_W1", 0, 0.5f, Cog(6)) + "," + Entry("Door_W1", 8, 2, Cog(-6)) + "," +
                  Entry("Vozer", -12, 1.9f) + "," + Entry("BabyGloop", 0, 5));
    ASSERT_TRUE(m_world.RunUntil(
        [] { return BehaviorOf<BehaviorSwitch>("Switch_W1").GetCurrentState() == BehaviorSwitch::ON; }, 90));
    EXPECT_TRUE(m_world.RunUntil([] { return DoorIs(BehaviorDoor::OPEN); }, 180));
}

TEST_F(PuzzleArchetypesTest, TheMovingPlatformCarriesVozerToItsMarkerAndBack)
{
    StartWorkshop(Entry("MovingPlatform_W1", -8, 3, Cog(-8)) + "," + Entry("PlatformMarker", 4, 3, Cog(8)) +
                  "," + Entry("Vozer", -8, 5.5f));
    const BehaviorMovingPlatform& platform = BehaviorOf<BehaviorMovingPlatform>("MovingPlatform_W1");
    // Compares x only, so it tells that he kept up with the platform, not how high he stands.
    const auto onBoard = []
    { return Abs(PlayWorld::Position("Vozer").x - PlayWorld::Position("MovingPlatform_W1").x) < 1.5f; };
    // MOVING has to be seen before waiting for WAITING: a platform still pausing at its start
    // would meet the second condition at once, and the position check would then run before the
    // trip.
    ASSERT_TRUE(
        m_world.RunUntil([&] { return platform.GetCurrentState() == BehaviorMovingPlatform::MOVING; }, 180));
    // Ten seconds are allowed for the twelve units from -8 to 4, so the platform must average at
    // least 1.2 units per second.
    ASSERT_TRUE(
        m_world.RunUntil([&] { return platform.GetCurrentState() == BehaviorMovingPlatform::WAITING; }, 600));
    EXPECT_NEAR(PlayWorld::Position("MovingPlatform_W1").x, 4.0f, 0.1f);
    EXPECT_TRUE(onBoard()) << "he rode across";
    // The same two waits again cover the way back, which begins by itself after the pause at the
    // marker.
    ASSERT_TRUE(
        m_world.RunUntil([&] { return platform.GetCurrentState() == BehaviorMovingPlatform::MOVING; }, 180));
    ASSERT_TRUE(
        m_world.RunUntil([&] { return platform.GetCurrentState() == BehaviorMovingPlatform::WAITING; }, 600));
    EXPECT_NEAR(PlayWorld::Position("MovingPlatform_W1").x, -8.0f, 0.1f);
    EXPECT_TRUE(onBoard()) << "and back";
}

TEST_F(PuzzleArchetypesTest, ALightSwitchWakesTheHeavyGloopWhichBreaksTheFloorOnItsWayToTheLantern)
{
    // The floor has a gap at x = 0 closed by a breakable slab paired with the crate the heavy Gloop
    // meets on its way from its bed to the lantern.
    m_world.Write(Archetype("Test\\FloorLeft"), StaticBox("FloorLeft", 10.0f, 0.5f));
    // With half widths of 10, the left part ends at -11 + 10 = -1 and the right one starts at 11 -
    // 10 = 1, leaving a gap two units wide around x = 0 for the slab.
    m_world.Write(Archetype("Test\\FloorRight"), StaticBox("FloorRight", 10.0f, 0.5f));
    m_world.Write(kStateFile, "[GS_Workshop,Workshop]\n[GS_QUIT,~]\n");
    // This level is written out by hand because StartWorkshop would lay the unbroken common floor
    // under the gap. From left to right stand the switch at -14, the bed at -9, the crate at -4,
    // the slab at 0 and the lantern at 8, so the walk to the light meets the crate before the
    // slab.
    m_world.Write(LevelFile("Workshop"),
                  LevelText("Workshop", Entry("Listener", 0, 30) + "," + Entry("FloorLeft", -11, -0.5f) +
                                            "," + Entry("FloorRight", 11, -0.5f) + "," +
                                            Entry("BreakableFloor_W1", 0, -0.5f, Cog(-9)) + "," +
                                            Entry("BreakBox_W1", -4, 0.5f, Cog(9)) + "," +
                                            Entry("Switch_W1(Light)", -14, 0.6f) + "," +
                                            Entry("Light", 8, 1.5f) + "," + Entry("Heavy Gloop", -9, 1.6f) +
                                            "," + Entry("BabyGloop", -14, 5)));
    ASSERT_TRUE(m_world.Start());
    ASSERT_TRUE(m_world.RunUntil(
        [] { return BehaviorOf<BehaviorLight>("Light").GetCurrentState() == BehaviorLight::ON; }, 120))
        << "the baby Gloop drops onto the light switch";
    // Taken once the lantern is lit, as the starting point for measuring the walk.
    const float bed = PlayWorld::Position("Heavy Gloop").x;
    // The slab counts as broken when no active object of its name is left; up to fifteen seconds
    // are allowed for the walk and the crumbling.
    ASSERT_TRUE(m_world.RunUntil([] { return PlayWorld::Find("BreakableFloor_W1") == nullptr; }, 900))
        << "the heavy Gloop touches the crate and the slab crumbles away";
    EXPECT_GT(PlayWorld::Position("Heavy Gloop").x, bed + 1.0f) << "it walked towards the lantern";
    EXPECT_NE(PlayWorld::Find("BreakBox_W1"), nullptr) << "the crate stays";
}
