// The heavy Gloop driven through the real managers on the fixture meadow (floor top at y = 0, walls at
// x = -20 and 20). Lanterns are fixture objects whose "LightOn" and "LightOff" the tests announce
// through the level's event manager, as a lantern's behavior would.
#include "behaviors/BehaviorHeavyGloop.h"

#include "CreatureFixtures.h"
#include "PlayWorld.h"
#include "behaviors/BehaviorVozer.h"
#include "graphics/ParticleEmitter.h"
#include "math/MathUtils.h"
#include "physics/Navigator.h"
#include "physics/Physics.h"
#include "physics/Transform.h"

#include <gtest/gtest.h>

using namespace CreatureFixtures;

namespace
{
using HeavyState = BehaviorHeavyGloop::State;

// Tests announce lights by hand and then run frames: the Gloop's list of lit lights and its goal
// react inside the announcement, while its state follows in a later update. All the helpers find
// the Gloop by name in the running level, so they are valid only after `StartMeadow`.
class HeavyGloopTest : public ::testing::Test
{
protected:
    // Vozer waits out of the way at x = -19 unless the test places him.
    void StartMeadow(const std::string& entries, float vozerX = -19.0f)
    {
        // Every archetype is written whether or not a test places it; only the names in `entries`
        // appear in the level. The lanterns are triggers, so the Gloop can walk right up to them
        // without being blocked.
        for (const char* lantern : {"LanternA", "LanternB"})
        {
            m_world.Write(Archetype(std::string("Environment\\") + lantern),
                          StaticBox(lantern, 0.25f, 0.5f, 0, true));
        }
        m_world.Write(Archetype("Environment\\Ledge"), StaticBox("Ledge", 4.0f, 0.5f));
        m_world.Write(Archetype("Environment\\DeathBox"), StaticBox("DeathBox", 1.0f, 0.5f));
        WriteMeadow(m_world, entries, vozerX);
        ASSERT_TRUE(m_world.Start());
        m_world.Frames(2);
    }

    // An empty `lantern` sends the event without an object. Delivery is immediate, which is why
    // the event can live on the stack and why some tests check the result before running a frame.
    static void Announce(const std::string& lantern, const std::string& name)
    {
        Event event(lantern.empty() ? nullptr : PlayWorld::Find(lantern), name);
        Factory::GetCurrentLevel()->eventManager->OnNotify(nullptr, &event);
    }

    static GameObject& Gloop() { return *PlayWorld::Find("Heavy Gloop"); }
    static BehaviorHeavyGloop& Behavior() { return *Gloop().GetComponent<BehaviorHeavyGloop>(); }
    static Navigator& Legs() { return *Gloop().GetComponent<Navigator>(); }
    static float X() { return PlayWorld::TransformOf(Gloop()).GetTranslation().x; }
    static bool InState(int state) { return Behavior().GetCurrentState() == state; }
    static bool Snoring() { return Gloop().GetComponent<ParticleEmitter>()->IsEmitting(); }

    // Runs until it stands awake at a light (after walking there); false when it never does.
    bool RunUntilItStandsAtALight(int limit = 900)
    {
        // WALK has to be seen first because the Gloop also passes through AWAKE between waking up
        // and setting off; waiting for AWAKE alone would succeed before it had moved.
        return m_world.RunUntil([] { return InState(HeavyState::WALK); }, 60) &&
               m_world.RunUntil([] { return InState(HeavyState::AWAKE); }, limit);
    }

    PlayWorld m_world;
};
} // namespace

TEST_F(HeavyGloopTest, ItSleepsUntilALanternIsLitWalksThereAndSleepsAgainWhenItGoesOut)
{
    StartMeadow(Entry("Heavy Gloop", -8, 1) + "," + Entry("LanternA", 6, 1.5f));
    m_world.Frames(30);
    EXPECT_EQ(Behavior().GetCurrentState(), HeavyState::ASLEEP);
    EXPECT_TRUE(Snoring());

    Announce("LanternA", "LightOn");
    m_world.Frame();
    EXPECT_EQ(Behavior().GetCurrentState(), HeavyState::WAKE_UP);
    EXPECT_FALSE(Snoring());
    ASSERT_TRUE(RunUntilItStandsAtALight());
    EXPECT_NEAR(X(), 6.0f, Legs().GetStoppingDistance() + 0.1f);

    // Said again, or put out by a light it never saw lit: nothing changes.
    Announce("LanternA", "LightOn");
    Announce("LanternB", "LightOff");
    Announce("", "LightOff");
    m_world.Frames(5);
    // A repeated "LightOn" must not list the same lantern twice, or one "LightOff" would leave an
    // entry behind and keep the Gloop awake.
    EXPECT_EQ(Behavior().GetLitLights().size(), 1u);
    EXPECT_EQ(Behavior().GetCurrentState(), HeavyState::AWAKE);

    Announce("LanternA", "LightOff");
    // The goal is dropped during the announcement, before any update; the state follows one frame
    // later.
    EXPECT_FALSE(Legs().HasGoal());
    m_world.Frame();
    EXPECT_EQ(Behavior().GetCurrentState(), HeavyState::FALL_ASLEEP);
    ASSERT_TRUE(m_world.RunUntil([] { return InState(HeavyState::ASLEEP); }, 10));
    EXPECT_TRUE(Snoring());
}

TEST_F(HeavyGloopTest, ItWalksToTheNearerOfTwoLightsAndOnToTheOtherWhenThatOneGoesOut)
{
    StartMeadow(Entry("Heavy Gloop", 0, 1) + "," + Entry("LanternA", 12, 1.5f) + "," +
                Entry("LanternB", -6, 1.5f));
    // The farther light comes on first, 12 units away against 6, and the second follows while the
    // Gloop is still waking. Going to the first light lit, rather than the nearest, would end at x
    // = 12 and fail.
    Announce("LanternA", "LightOn");
    m_world.Frame();
    Announce("LanternB", "LightOn");
    EXPECT_EQ(Behavior().GetLitLights().size(), 2u) << "the second light is listed too";
    ASSERT_TRUE(RunUntilItStandsAtALight());
    EXPECT_NEAR(X(), -6.0f, Legs().GetStoppingDistance() + 0.1f) << "the nearer light";

    Announce("LanternB", "LightOff");
    // The walk from x = -6 to 12 is 18 units, longer than the 14 of the single-lantern test, hence
    // the higher limit.
    ASSERT_TRUE(RunUntilItStandsAtALight(1200));
    EXPECT_NEAR(X(), 12.0f, Legs().GetStoppingDistance() + 0.1f);
}

TEST_F(HeavyGloopTest, WalkingOffALedgeItFallsLandsWithADustCloudAndWalksOn)
{
    // The ledge spans x = -12 to -4 with its top at y = 4, so the Gloop has to walk off its right
    // end to reach the lantern on the floor.
    StartMeadow(Entry("Heavy Gloop", -8, 5) + "," + Entry("Ledge", -8, 3.5f) + "," +
                Entry("LanternA", 8, 1.5f));
    Announce("LanternA", "LightOn");
    std::vector<int> states;
    bool dust = false;
    ASSERT_TRUE(m_world.RunUntil(
        [&]
        {
            // Only changes are recorded, so a state that lasts many frames gives one entry. The
            // first WALK is the third entry; asking for more than six makes the run stop at the
            // second WALK, after the landing.
            if (states.empty() || states.back() != Behavior().GetCurrentState())
            {
                states.push_back(Behavior().GetCurrentState());
            }
            // The cloud soon disappears again, so having seen it once is remembered.
            dust = dust || PlayWorld::Find("DustCloudFX") != nullptr;
            return states.back() == HeavyState::WALK && states.size() > 6;
        },
        900));
    const std::vector<int> expected = {HeavyState::WAKE_UP,    HeavyState::AWAKE,   HeavyState::WALK,
                                       HeavyState::START_FALL, HeavyState::FALLING, HeavyState::LAND,
                                       HeavyState::WALK};
    EXPECT_EQ(states, expected);
    EXPECT_TRUE(dust);
    EXPECT_LT(PlayWorld::TransformOf(Gloop()).GetTranslation().y, 2.0f) << "down on the floor";
    EXPECT_TRUE(RunUntilItStandsAtALight());
}

namespace
{
// `vozerDies` is both the expected result and the choice of scene: when it is false the lantern is
// lit and the Gloop walks, otherwise it stays asleep and falls.
struct CrushCase
{
    const char* what;
    float gloopX;
    float gloopY;
    bool vozerDies;
};
} // namespace

class HeavyGloopCrushTest : public HeavyGloopTest, public ::testing::WithParamInterface<CrushCase>
{
};

TEST_P(HeavyGloopCrushTest, ItKillsVozerOnlyByComingDownOnHisHead)
{
    const CrushCase& crush = GetParam();
    // Lit at the far left, it walks into Vozer from his right; asleep above him, it drops on him.
    StartMeadow(Entry("Heavy Gloop", crush.gloopX, crush.gloopY) + "," + Entry("LanternA", -18, 1.5f), 0.0f);
    if (!crush.vozerDies)
    {
        Announce("LanternA", "LightOn");
    }
    const auto vozerDead = [] {
        // The next state shows the death as soon as it is decided, without waiting for Vozer's own
        // update.
        return PlayWorld::Find("Vozer")->GetComponent<BehaviorVozer>()->GetNextState() == BehaviorVozer::DEAD;
    };
    // When Vozer should survive, the predicate has to stay false for all 240 frames, about four
    // seconds.
    const bool died = m_world.RunUntil(vozerDead, 240);
    EXPECT_EQ(died, crush.vozerDies);
    if (!crush.vozerDies)
    {
        // Without this, a Gloop that never reached Vozer would pass as harmless; he starts at x =
        // 0 and must have been shoved more than a unit to the left.
        EXPECT_LT(PlayWorld::Position("Vozer").x, -1.0f) << "it did push him along";
    }
}

INSTANTIATE_TEST_SUITE_P(Crushes, HeavyGloopCrushTest,
                         ::testing::Values(CrushCase{"FromAbove", 0.25f, 4.5f, true},
                                           CrushCase{"FromTheSide", 5.0f, 1.0f, false}),
                         [](const ::testing::TestParamInfo<CrushCase>& crush)
                         { return std::string(crush.param.what); });

TEST_F(HeavyGloopTest, ALitLanternRemovedWithoutALightOffIsForgottenAndItFallsAsleep)
{
    StartMeadow(Entry("Heavy Gloop", -8, 1) + "," + Entry("LanternA", 6, 1.5f));
    Announce("LanternA", "LightOn");
    ASSERT_TRUE(m_world.RunUntil([] { return InState(HeavyState::WALK); }, 60));
    // The lantern goes while it is listed and is the walking Gloop's goal, and no "LightOff" is
    // sent. Both references have to be gone two frames later, since the object they named no
    // longer exists.
    Factory::DestroyObject(PlayWorld::Find("LanternA"));
    m_world.Frames(2);
    EXPECT_TRUE(Behavior().GetLitLights().empty());
    EXPECT_FALSE(Legs().HasGoal());
    EXPECT_TRUE(m_world.RunUntil([] { return InState(HeavyState::ASLEEP); }, 20));
}

TEST_F(HeavyGloopTest, TouchingADeathBoxWhileWalkingLeavesADeathCloudAtMostOnceInTheEffectTime)
{
    // The box's left edge is at x = 14, well beyond the lantern at 6, so the Gloop never really
    // reaches it and the touches sent by hand are the only ones.
    StartMeadow(Entry("Heavy Gloop", -8, 1) + "," + Entry("LanternA", 6, 1.5f) + "," +
                Entry("DeathBox", 15, 0.5f));
    Announce("LanternA", "LightOn");
    ASSERT_TRUE(m_world.RunUntil([] { return InState(HeavyState::WALK); }, 60));
    // Raised by the death box's collider, so the Gloop hears it only through the event manager.
    CollisionEvent touch(PlayWorld::Find("DeathBox"), &Gloop(), Vector3d(-1.0f, 0.0f));
    auto touchNow = [&touch] { Factory::GetCurrentLevel()->eventManager->OnNotify(nullptr, &touch); };
    touchNow();
    // Two touches before the same update must still leave a single cloud.
    touchNow();
    m_world.Frame();
    EXPECT_EQ(CountActive("DeathCloudFX"), 1);
    const Point3d at = PlayWorld::Position("DeathCloudFX");
    // The normal points from the box to the Gloop, so the cloud lies on the opposite side, towards
    // +x. The tolerance allows for the Gloop walking on in the meantime.
    EXPECT_NEAR(at.x, X() + 0.25f, 0.2f) << "a quarter radius towards the box";
    EXPECT_NEAR(at.z, 2.0f, 1e-4f);
    // The first cloud has played out (0.3 s); a touch within 0.6 s of it leaves none.
    m_world.Frames(20);
    ASSERT_EQ(CountActive("DeathCloudFX"), 0);
    touchNow();
    m_world.Frame();
    EXPECT_EQ(CountActive("DeathCloudFX"), 0) << "still within 0.6 s";
    // About 47 frames, or 0.78 s, have now passed since the first cloud, but only some 26 frames
    // since the refused touch. A cloud here therefore also shows that a refused touch does not
    // start the 0.6 s again.
    m_world.Frames(25);
    touchNow();
    m_world.Frame();
    EXPECT_EQ(CountActive("DeathCloudFX"), 1);
    // The timer was set back to its full 0.6 s by this touch and has counted one frame since.
    EXPECT_FLOAT_EQ(Behavior().GetEffectTimer().GetRemaining(), 0.6f - PlayWorld::kFrameSeconds)
        << "a new cloud after the effect time";
}
