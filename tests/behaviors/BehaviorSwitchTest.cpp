// Switches driven through the real managers on a fixture meadow: a long floor with its top at y = 0,
// walls at x = -20 and 20, and a listener that records every event of the level.
#include "behaviors/BehaviorSwitch.h"

#include "PlayWorld.h"
#include "PuzzleFixtures.h"
#include "behaviors/BehaviorBabyGloop.h"
#include "behaviors/BehaviorDoor.h"
#include "behaviors/BehaviorVozer.h"
#include "game/Factory.h"
#include "graphics/ParticleEmitter.h"
#include "math/MathUtils.h"
#include "physics/Transform.h"

#include <gtest/gtest.h>

using namespace PuzzleFixtures;

namespace
{
class SwitchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PrepareEngine();
        SeedRandomWith(5);
        WriteCommonArchetypes(m_world);
        m_world.Write(Archetype("Test\\Listener"), Listener());
        m_world.Write(Archetype("Test\\BoxGloop"), HeavyBox("BoxGloop"));
        m_world.Write(Archetype("Test\\Crate"), HeavyBox("Crate"));
    }

    void StartMeadow(const std::string& entries)
    {
        ASSERT_TRUE(
            StartMeadowWith(m_world, Entry("Wall", -20, 10) + "," + Entry("Wall", 20, 10) + "," + entries));
    }

    static BehaviorSwitch& Switch() { return BehaviorOf<BehaviorSwitch>("Switch"); }

    PlayWorld m_world;
};
} // namespace

TEST_F(SwitchTest, AKickedGloopLandingOnTheSwitchOpensThePairedDoor)
{
    // A soft kick (12 at 60 degrees from x = 2.3) comes down on the floor about five units further on,
    // where the switch lies; the door it is paired with stands in the way further right.
    std::string gloop = BabyGloopArchetype();
    gloop.replace(gloop.find("\"KickPower\": 35"), 15, "\"KickPower\": 12");
    m_world.Write(Archetype("Characters\\BabyGloop"), gloop);
    m_world.Write(Archetype("Puzzle\\Switch"), SwitchArchetype("Switch", 1.0f, 1.0f));
    m_world.Write(Archetype("Puzzle\\Door"), DoorArchetype("Door", 4.0f));
    StartMeadow(Entry("Switch", 7.3f, 0.5f, Cog(1)) + "," + Entry("Door", 14, 2, Cog(-1)) + "," +
                Entry("BabyGloop", 2.3f, 0.5f) + "," + Entry("Vozer", 0, 1));
    m_world.Frames(5);
    ASSERT_EQ(Switch().GetCurrentState(), BehaviorSwitch::OFF);
    EXPECT_TRUE(PlayWorld::Find("Switch")->GetComponent<ParticleEmitter>()->IsEmitting());

    m_world.Press(PlayWorld::kKick);
    ASSERT_TRUE(m_world.RunUntil(
        [] {
            return BehaviorOf<BehaviorBabyGloop>("BabyGloop").GetCurrentState() ==
                   BehaviorBabyGloop::AIRBORNE;
        },
        40));
    m_world.Release(PlayWorld::kKick);
    EXPECT_EQ(BehaviorOf<BehaviorDoor>("Door").GetCurrentState(), BehaviorDoor::CLOSED)
        << "not before it lands";

    ASSERT_TRUE(m_world.RunUntil([] { return Switch().GetCurrentState() == BehaviorSwitch::ON; }, 120));
    EXPECT_GE(CountHeard("Switch On"), 1);
    EXPECT_FALSE(PlayWorld::Find("Switch")->GetComponent<ParticleEmitter>()->IsEmitting())
        << "the sparkle goes out";
    ASSERT_TRUE(m_world.RunUntil(
        [] { return BehaviorOf<BehaviorDoor>("Door").GetCurrentState() == BehaviorDoor::OPEN; }, 120));
    EXPECT_FLOAT_EQ(PlayWorld::Position("Door").y, 2.0f + BehaviorDoor::kOpenHeight);
}

TEST_F(SwitchTest, HitsWithinTheResetTimeCountOnceAndTheSwitchNeverTurnsOff)
{
    m_world.Write(Archetype("Puzzle\\Switch"), SwitchArchetype("Switch", 0.5f));
    // The creature falls into the switch and rests on the floor inside it: a contact every frame.
    StartMeadow(Entry("Switch", 8, 0.5f) + "," + Entry("BoxGloop", 8, 3));
    ASSERT_TRUE(m_world.RunUntil([] { return CountHeard("Switch On") == 1; }, 120));
    m_world.Frames(75);
    EXPECT_EQ(CountHeard("Switch On"), 3) << "at the first touch, then after 0.5 s and 1 s";
    EXPECT_EQ(Switch().GetCurrentState(), BehaviorSwitch::ON);

    Factory::DestroyObject(PlayWorld::Find("BoxGloop"));
    m_world.Frames(120);
    EXPECT_EQ(Switch().GetCurrentState(), BehaviorSwitch::ON) << "nothing turns a switch off";
    EXPECT_EQ(CountHeard("Switch On"), 3);
}

namespace
{
struct HitCase
{
    const char* what;
    const char* toucher;
    float toucherY;
    bool switchListedFirst;
    bool accepted;
};

class SwitchHitTest : public SwitchTest, public ::testing::WithParamInterface<HitCase>
{
};
} // namespace

TEST_P(SwitchHitTest, VozerAndCreaturesFlipItWhicheverColliderComesFirst)
{
    const HitCase& hit = GetParam();
    // No sparkle on this switch: a switch without one still works.
    m_world.Write(Archetype("Puzzle\\Switch"), SwitchArchetype("Switch", 0.5f, 0.5f, false));
    const std::string switchEntry = Entry("Switch", 8, 0.5f);
    const std::string toucherEntry = Entry(hit.toucher, 8, hit.toucherY);
    StartMeadow(hit.switchListedFirst ? switchEntry + "," + toucherEntry : toucherEntry + "," + switchEntry);
    m_world.Frames(90);
    EXPECT_EQ(Switch().GetCurrentState(), hit.accepted ? BehaviorSwitch::ON : BehaviorSwitch::OFF);
    EXPECT_EQ(CountHeard("Switch On") > 0, hit.accepted);
}

INSTANTIATE_TEST_SUITE_P(Touchers, SwitchHitTest,
                         ::testing::Values(HitCase{"VozerListedAfter", "Vozer", 1.0f, true, true},
                                           HitCase{"VozerListedBefore", "Vozer", 1.0f, false, true},
                                           HitCase{"CreatureListedAfter", "BoxGloop", 3.0f, true, true},
                                           HitCase{"CreatureListedBefore", "BoxGloop", 3.0f, false, true},
                                           HitCase{"Crate", "Crate", 3.0f, true, false}),
                         [](const ::testing::TestParamInfo<HitCase>& hit)
                         { return std::string(hit.param.what); });

namespace
{
class SwitchNoResetTest : public SwitchTest, public ::testing::WithParamInterface<bool>
{
};
} // namespace

// A switch with no reset time takes every hit, but a hit reaches it twice a frame (from its own collider
// and again through the event manager): it still says "Switch On" at most once a frame.
TEST_P(SwitchNoResetTest, ItAnnouncesAtMostOnceAFrameWhicheverIsListedFirst)
{
    const bool switchListedFirst = GetParam();
    m_world.Write(Archetype("Puzzle\\Switch"), SwitchArchetype("Switch", 0.0f));
    const std::string switchEntry = Entry("Switch", 8, 0.5f);
    const std::string toucherEntry = Entry("BoxGloop", 8, 3);
    StartMeadow(switchListedFirst ? switchEntry + "," + toucherEntry : toucherEntry + "," + switchEntry);
    ASSERT_TRUE(m_world.RunUntil([] { return CountHeard("Switch On") >= 1; }, 120));
    int mostInAFrame = CountHeard("Switch On");
    int framesWithAHit = 0;
    for (int frame = 0; frame < 30; ++frame)
    {
        const int before = CountHeard("Switch On");
        m_world.Frame();
        const int said = CountHeard("Switch On") - before;
        mostInAFrame = std::max(mostInAFrame, said);
        framesWithAHit += said > 0 ? 1 : 0;
    }
    EXPECT_EQ(mostInAFrame, 1);
    EXPECT_GT(framesWithAHit, 20) << "the resting creature still presses it every frame";
}

INSTANTIATE_TEST_SUITE_P(ListingOrder, SwitchNoResetTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& first)
                         { return std::string(first.param ? "SwitchListedFirst" : "ToucherListedFirst"); });
