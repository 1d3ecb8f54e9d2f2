// The light Gloop driven through the real managers on the fixture meadow (floor top at y = 0, walls at
// x = -20 and 20, Vozer at x = 0 facing right).
#include "behaviors/BehaviorLightGloop.h"

#include "CreatureFixtures.h"
#include "PlayWorld.h"
#include "behaviors/BehaviorHeavyGloop.h"
#include "behaviors/BehaviorVozer.h"
#include "graphics/ParticleEmitter.h"
#include "math/MathUtils.h"
#include "physics/Physics.h"
#include "physics/Transform.h"

#include <gtest/gtest.h>

using namespace CreatureFixtures;

namespace
{
using LightState = BehaviorLightGloop::State;

// The accessors are static and find "LightGloop" by name on each call, so the lambdas given to
// RunUntil need no capture. Finding it dereferences the result at once, so a level without a Gloop
// of that name must not use them.
class LightGloopTest : public ::testing::Test
{
protected:
    // The level has to be written before Start reads it. m_raised is attached only after two
    // frames, so its counts cover what the test itself provokes and nothing raised while the level
    // settled.
    void StartMeadow(const std::string& entries, float vozerX = 0.0f)
    {
        WriteMeadow(m_world, entries, vozerX);
        ASSERT_TRUE(m_world.Start());
        m_world.Frames(2);
        Behavior().AddObserver(&m_raised);
    }

    static GameObject& Gloop() { return *PlayWorld::Find("LightGloop"); }
    static BehaviorLightGloop& Behavior() { return *Gloop().GetComponent<BehaviorLightGloop>(); }
    static Physics& Body() { return PlayWorld::PhysicsOf(Gloop()); }
    static Transform& Place() { return PlayWorld::TransformOf(Gloop()); }
    static bool InState(int state) { return Behavior().GetCurrentState() == state; }
    static bool Glowing() { return Gloop().GetComponent<ParticleEmitter>()->IsEmitting(); }
    static int VozerState()
    {
        return PlayWorld::Find("Vozer")->GetComponent<BehaviorVozer>()->GetCurrentState();
    }

    // Vozer kicks; true once his kick has ended (the frame "FinishedKick" was raised).
    bool Kick()
    {
        // The key stays down until Vozer has both entered and left KICK, with up to 10 frames for
        // the first and 30 for the second. If he never starts, && skips the second wait, and the
        // key is released either way so that it cannot leak into later steps.
        m_world.Press(PlayWorld::kKick);
        const bool kicked = m_world.RunUntil([] { return VozerState() == BehaviorVozer::KICK; }, 10) &&
                            m_world.RunUntil([] { return VozerState() != BehaviorVozer::KICK; }, 30);
        m_world.Release(PlayWorld::kKick);
        return kicked;
    }

    // Vozer runs in from the side of `key` until the light changes, pushes on for half a second (one
    // long touch) and walks back for `backFrames`.
    bool RunIntoIt(int key, int backKey, int backFrames)
    {
        // Remembered before the key goes down, so the same helper serves for switching on and for
        // switching off.
        const bool wasLit = Behavior().IsLit();
        m_world.Press(key);
        const bool changed = m_world.RunUntil([wasLit] { return Behavior().IsLit() != wasLit; }, 180);
        // Pushing on keeps the contact alive after the change. If a lasting touch toggled more
        // than once, the callers' IsLit and event counts would show it.
        m_world.Frames(30);
        m_world.Release(key);
        m_world.Press(backKey);
        m_world.Frames(backFrames);
        m_world.Release(backKey);
        m_world.Frames(2);
        // Tells only that the light changed within 180 frames, not that it stayed changed; callers
        // check IsLit for that.
        return changed;
    }

    PlayWorld m_world;
    Raised m_raised;
};
} // namespace

TEST_F(LightGloopTest, VozerRunningIntoItSwitchesItOnOnceAndOnlyATouchAfterTheResetTimeSwitchesItOff)
{
    StartMeadow(Entry("LightGloop", 3, 0.5f));
    EXPECT_FALSE(Glowing());
    ASSERT_TRUE(RunIntoIt(PlayWorld::kRight, PlayWorld::kLeft, 40));
    EXPECT_TRUE(Behavior().IsLit());
    EXPECT_EQ(Behavior().GetCurrentState(), LightState::IDLE_ON);
    EXPECT_TRUE(Glowing());
    // One event after half a second of pushing means that the lasting contact counted as a single
    // touch.
    EXPECT_EQ(m_raised.Count("LightOn"), 1);
    EXPECT_EQ(m_raised.Count("LightOff"), 0);

    // Back off for longer than the reset time: the next touch switches it off.
    ASSERT_TRUE(RunIntoIt(PlayWorld::kRight, PlayWorld::kLeft, 40));
    EXPECT_FALSE(Behavior().IsLit());
    EXPECT_EQ(Behavior().GetCurrentState(), LightState::IDLE_OFF);
    EXPECT_FALSE(Glowing());
    EXPECT_EQ(m_raised.Count("LightOn"), 1);
    EXPECT_EQ(m_raised.Count("LightOff"), 1);
}

TEST_F(LightGloopTest, OnlyVozerAndTheSmallGloopsSwitchItByTouch)
{
    // At x = 8 the Gloop is out of reach of Vozer, who stands still at 0, so only the contacts
    // built below can switch it.
    StartMeadow(Entry("LightGloop", 8, 0.5f));
    struct Case
    {
        const char* toucher;
        bool toggles;
    };
    // The expected light carries over from case to case: dark through the first three, then on for
    // BabyGloop, off for BouncyGloop, on for Vozer and off for LightGloop.
    bool lit = false;
    for (const Case& touch :
         {Case{"Heavy Gloop", false}, Case{"Floor", false}, Case{"Wall", false}, Case{"BabyGloop", true},
          Case{"BouncyGloop", true}, Case{"Vozer", true}, Case{"LightGloop", true}})
    {
        // Lets the reset time of the previous toggle run out; without the wait a toucher that
        // should toggle would be ignored.
        m_world.Frames(40);
        GameObject toucher(touch.toucher);
        CollisionEvent contact(&toucher, &Gloop(), Vector3d(1.0f, 0.0f));
        // The contact is never consumed: the result is false whether or not the toucher switches
        // the light.
        EXPECT_FALSE(Behavior().OnNotify(nullptr, &contact));
        lit = touch.toggles ? !lit : lit;
        EXPECT_EQ(Behavior().IsLit(), lit) << touch.toucher;
        // The same contact seen again (its second delivery) within the reset time changes nothing.
        Behavior().OnNotify(nullptr, &contact);
        EXPECT_EQ(Behavior().IsLit(), lit) << touch.toucher;
    }
    // Four of the seven touchers toggle, and the repeated deliveries add nothing, which gives two
    // events of each kind.
    EXPECT_EQ(m_raised.Count("LightOn") + m_raised.Count("LightOff"), 4);
}

TEST_F(LightGloopTest, EachKickTogglesTheLightAndItComesToRestLitOrDarkByIt)
{
    // A gap of 2.3 lets the kick reach the Gloop without Vozer's body touching it, since a touch
    // would toggle the light as well.
    StartMeadow(Entry("LightGloop", 2.3f, 0.5f));
    ASSERT_TRUE(Kick());
    EXPECT_EQ(Behavior().GetNextState(), LightState::AIRBORNE_ON);
    EXPECT_EQ(m_raised.Count("LightOn"), 1);
    const Vector3d v = Body().GetVelocity();
    // A speed of 15 at 60 degrees is a velocity of about (7.5, 13), up and to the right, the way
    // Vozer faces.
    EXPECT_NEAR(v.Length(), 15.0f, 0.5f);
    EXPECT_NEAR(v.Angle() * kRadiansToDegrees, 60.0f, 1.0f);
    EXPECT_TRUE(Glowing()) << "its trail";
    // Allows up to 600 frames for the flight and any bounces before it settles.
    ASSERT_TRUE(m_world.RunUntil([] { return InState(LightState::IDLE_ON); }, 600)) << "lands lit";
    EXPECT_EQ(Place().GetRotation(), 0.0f);
    EXPECT_TRUE(Glowing()) << "its glow";

    // Vozer walks up to it (switching it off by the touch), steps back and kicks it on again.
    const float gloopX = Place().GetTranslation().x;
    // Vozer is set down at the same 2.3 gap as for the first kick, measured from where the Gloop
    // came to rest. The light must still be on after the 40 frames, so that the toggle below can
    // come only from the kick.
    PlayWorld::TransformOf(*PlayWorld::Find("Vozer")).SetTranslation(Point3d(gloopX - 2.3f, 1.0f, 0.0f));
    m_world.Frames(40);
    ASSERT_TRUE(Behavior().IsLit()) << "not touched on the way";
    ASSERT_TRUE(Kick());
    EXPECT_EQ(Behavior().GetNextState(), LightState::AIRBORNE_OFF);
    EXPECT_EQ(m_raised.Count("LightOff"), 1);
    ASSERT_TRUE(m_world.RunUntil([] { return InState(LightState::IDLE_OFF); }, 600)) << "lands dark";
    EXPECT_FALSE(Glowing());
}

namespace
{
// The two states are what the Gloop asks for next after the first and after the second delivery of
// one wall contact.
struct BounceCase
{
    const char* what;
    bool lit;
    int afterFirst;
    int afterSecond;
};
} // namespace

class LightGloopBounceTest : public LightGloopTest, public ::testing::WithParamInterface<BounceCase>
{
};

TEST_P(LightGloopBounceTest, ABounceLeavesOneCloudAndSquashesItInTheVariantOfItsLight)
{
    const BounceCase& bounce = GetParam();
    // Vozer starts at -10, far from the Gloop at 8, so he takes no part.
    StartMeadow(Entry("LightGloop", 8, 0.5f), -10.0f);
    if (bounce.lit)
    {
        // A lit case is prepared with a touch from a stand-alone object named "Vozer", which
        // switches the light without moving anything in the level.
        GameObject vozer("Vozer");
        CollisionEvent touch(&vozer, &Gloop(), Vector3d(1.0f, 0.0f));
        Behavior().OnNotify(nullptr, &touch);
    }
    ASSERT_EQ(Behavior().IsLit(), bounce.lit);
    // The airborne state is set by hand and the Gloop lifted to y = 5, so it is clear of the floor
    // when the wall contact arrives; the frame makes the state current.
    Behavior().SetNextState(bounce.lit ? LightState::AIRBORNE_ON : LightState::AIRBORNE_OFF);
    Place().SetTranslation(Point3d(8.0f, 5.0f, 0.0f));
    m_world.Frame();
    // A wall on its right, raised by the wall's collider: heard once per contact.
    GameObject wall("Wall");
    CollisionEvent hit(&wall, &Gloop(), Vector3d(-1.0f, 0.0f));
    Behavior().OnNotify(nullptr, &hit);
    EXPECT_EQ(Behavior().GetNextState(), bounce.afterFirst);
    // A quarter turn takes the feet from pointing down, (0, -1), to (1, 0), which is towards a
    // wall on the right.
    EXPECT_NEAR(Place().GetRotation(), kPi / 2.0f, 1e-4f) << "its feet turned to the wall";
    Behavior().OnNotify(nullptr, &hit);
    EXPECT_EQ(Behavior().GetNextState(), bounce.afterSecond) << "within 0.2 s";
    m_world.Frame();
    // The contact was delivered twice, yet only one cloud is active.
    EXPECT_EQ(CountActive("DustCloudVFX"), 1);
    EXPECT_EQ(Behavior().IsLit(), bounce.lit) << "bounces switch nothing";
}

// The variants differ on the first delivery: the lit Gloop asks for BOUNCE_ON at once, while the
// dark one stays AIRBORNE_OFF and asks for BOUNCE_OFF only on the second. The names become the
// suffixes of the test names.
INSTANTIATE_TEST_SUITE_P(
    Bounces, LightGloopBounceTest,
    ::testing::Values(BounceCase{"Dark", false, LightState::AIRBORNE_OFF, LightState::BOUNCE_OFF},
                      BounceCase{"Lit", true, LightState::BOUNCE_ON, LightState::BOUNCE_ON}),
    [](const ::testing::TestParamInfo<BounceCase>& bounce) { return std::string(bounce.param.what); });

TEST_F(LightGloopTest, ItsLightLeadsAHeavyGloopThereAndPutsItToSleepWhenItGoesOut)
{
    // The heavy Gloop has 18 units to walk, from -12 to 6, and Vozer starts at 3, between the two
    // and close to the light.
    StartMeadow(Entry("Heavy Gloop", -12, 1) + "," + Entry("LightGloop", 6, 0.5f), 3.0f);
    auto& heavy = *PlayWorld::Find("Heavy Gloop")->GetComponent<BehaviorHeavyGloop>();
    m_world.Frames(20);
    ASSERT_EQ(heavy.GetCurrentState(), BehaviorHeavyGloop::ASLEEP);

    // Vozer nudges it on and steps back out of the heavy Gloop's way.
    m_world.Press(PlayWorld::kRight);
    ASSERT_TRUE(m_world.RunUntil([] { return Behavior().IsLit(); }, 60));
    m_world.Release(PlayWorld::kRight);
    PlayWorld::TransformOf(*PlayWorld::Find("Vozer")).SetTranslation(Point3d(16.0f, 1.0f, 0.0f));
    // WALK is awaited first, so that AWAKE afterwards means it has stopped walking and not merely
    // that it woke up.
    ASSERT_TRUE(
        m_world.RunUntil([&heavy] { return heavy.GetCurrentState() == BehaviorHeavyGloop::WALK; }, 60));
    ASSERT_TRUE(
        m_world.RunUntil([&heavy] { return heavy.GetCurrentState() == BehaviorHeavyGloop::AWAKE; }, 900));
    const float gap = Abs(PlayWorld::Position("Heavy Gloop").x - Place().GetTranslation().x);
    EXPECT_LE(gap, 2.0f) << "it stands at the light Gloop";

    // Vozer comes back from the right and touches it again: dark, and the heavy Gloop goes back to sleep.
    PlayWorld::TransformOf(*PlayWorld::Find("Vozer"))
        .SetTranslation(Point3d(Place().GetTranslation().x + 3.0f, 1.0f, 0.0f));
    // Vozer now stands to the right of the Gloop, so the keys are swapped: left runs into it and
    // right backs away.
    ASSERT_TRUE(RunIntoIt(PlayWorld::kLeft, PlayWorld::kRight, 20));
    EXPECT_TRUE(
        m_world.RunUntil([&heavy] { return heavy.GetCurrentState() == BehaviorHeavyGloop::ASLEEP; }, 60));
}
