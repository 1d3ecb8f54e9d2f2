// The baby Gloop driven through the real managers on a fixture meadow: a long floor with its top at
// y = 0, walls at x = -20 and 20, Vozer at x = 0 and one Gloop.
#include "behaviors/BehaviorBabyGloop.h"

#include "BehaviorFixtures.h"
#include "PlayWorld.h"
#include "behaviors/BehaviorVozer.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "math/MathUtils.h"
#include "objects/Event.h"
#include "objects/Level.h"
#include "physics/Navigator.h"
#include "physics/Physics.h"
#include "physics/Transform.h"

#include <gtest/gtest.h>

using namespace BehaviorFixtures;

namespace
{
using GloopState = BehaviorBabyGloop::State;

// Owns the world and starts the meadow on request, so that a test can write further archetypes
// first. A test then kicks the Gloop or puts it in flight, and reads the state it asks for next
// before running the frame that enters it.
class BabyGloopTest : public ::testing::Test
{
protected:
    // `extra` holds level entries without a leading or trailing comma. When it is empty its comma
    // is dropped too, so the entry list never gets an empty element.
    void StartMeadow(float gloopX, const std::string& extra = "")
    {
        // Fixes the random sequence, so that the wandering test sees the same walks on each run.
        SeedRandomWith(7);
        WriteCommonArchetypes(m_world);
        m_world.Write(Archetype("Characters\\BabyGloop"), BabyGloopArchetype());
        m_world.Write(kStateFile, "[GS_Meadow,Meadow]\n[GS_QUIT,~]\n");
        m_world.Write(LevelFile("Meadow"),
                      LevelText("Meadow", Entry("Floor", 0, -0.5f) + "," + Entry("Wall", -20, 10) + "," +
                                              Entry("Wall", 20, 10) + "," + Entry("BabyGloop", gloopX, 0.5f) +
                                              (extra.empty() ? "" : "," + extra) + "," +
                                              Entry("Vozer", 0, 1)));
        ASSERT_TRUE(m_world.Start());
        m_world.Frames(5);
    }

    // Looked up by name on each call instead of being stored, so after a level restart the helpers
    // answer for the new Gloop. The object must be in the level, since the pointer is dereferenced
    // unchecked.
    static GameObject& Gloop() { return *PlayWorld::Find("BabyGloop"); }
    static BehaviorBabyGloop& Behavior() { return *Gloop().GetComponent<BehaviorBabyGloop>(); }
    static Physics& Body() { return PlayWorld::PhysicsOf(Gloop()); }
    static Transform& Place() { return PlayWorld::TransformOf(Gloop()); }
    static Transform& VozerPlace() { return PlayWorld::TransformOf(*PlayWorld::Find("Vozer")); }
    static int VozerState()
    {
        return PlayWorld::Find("Vozer")->GetComponent<BehaviorVozer>()->GetCurrentState();
    }

    // Vozer kicks; true once his kick has ended (the frame "FinishedKick" was raised).
    bool Kick()
    {
        m_world.Press(PlayWorld::kKick);
        // The first wait has to see KICK before the second one starts: right after the key press
        // Vozer is not kicking yet, and "no longer kicking" would be true at once.
        const bool kicked = m_world.RunUntil([] { return VozerState() == BehaviorVozer::KICK; }, 10) &&
                            m_world.RunUntil([] { return VozerState() != BehaviorVozer::KICK; }, 30);
        m_world.Release(PlayWorld::kKick);
        return kicked;
    }

    // Puts the Gloop in the air at `at` moving at `velocity`, turned by `rotation`, as a kick or a bounce
    // would leave it, and runs the frame in which it enters Airborne.
    void Fly(const Point3d& at, const Vector3d& velocity, float rotation = 0.0f)
    {
        Place().SetTranslation(at);
        Place().SetRotation(rotation);
        Body().SetVelocity(velocity);
        // This only requests the state; the frame below makes it current. Position, rotation and
        // velocity are set first, so Airborne is entered with them in place.
        Behavior().SetNextState(GloopState::AIRBORNE);
        m_world.Frame();
        ASSERT_EQ(Behavior().GetCurrentState(), GloopState::AIRBORNE);
    }

    // Runs until a contact decides what follows the flight (the state it asks for); the velocity is then
    // the one the contact left.
    bool RunUntilGloopLeavesTheAir(int limit = 120)
    {
        // Watches the requested state because the current one follows a frame later, when the
        // velocity may have changed again. The Gloop must already be airborne with no other
        // request pending, as after Fly, or this returns true without any contact.
        return m_world.RunUntil([] { return Behavior().GetNextState() != GloopState::AIRBORNE; }, limit);
    }

    PlayWorld m_world;
};

struct KickCase
{
    const char* what;
    float gloopX;
    bool vozerFacesRight;
    // False for the cases in which the finished kick must leave the Gloop on the ground.
    bool launched;
};

class BabyGloopKickTest : public BabyGloopTest, public ::testing::WithParamInterface<KickCase>
{
};
} // namespace

TEST_P(BabyGloopKickTest, AKickFromEitherSideLaunchesItAtSixtyDegreesAndSpeedThirtyFive)
{
    const KickCase& kick = GetParam();
    StartMeadow(kick.gloopX);
    // A negative x scale mirrors Vozer to face left, which he needs for a Gloop at x = -2.3.
    VozerPlace().SetScale(kick.vozerFacesRight ? 1.0f : -1.0f, 1.0f);
    ASSERT_TRUE(Kick());
    if (!kick.launched)
    {
        m_world.Frames(3);
        // The finished kick gets three more frames to take effect, so a launch that came late
        // would be noticed too.
        EXPECT_NE(Behavior().GetCurrentState(), GloopState::AIRBORNE);
        EXPECT_LT(Body().GetVelocity().Length(), 1.0f);
        return;
    }
    // At the end of the kick the launch velocity is already set while Airborne is still only
    // requested; the frame run below makes it the current state.
    EXPECT_EQ(Behavior().GetNextState(), GloopState::AIRBORNE);
    const Vector3d v = Body().GetVelocity();
    EXPECT_NEAR(v.Length(), 35.0f, 0.5f);
    const float side = kick.gloopX > 0.0f ? 1.0f : -1.0f;
    // Mirrors a launch to the left so one angle fits both sides: at speed 35 and 60 degrees v is
    // about (-17.5, 30.3) from the right, and multiplying x by side = -1 gives (17.5, 30.3), again
    // 60 degrees.
    EXPECT_NEAR(Vector3d(side * v.x, v.y).Angle() * kRadiansToDegrees, 60.0f, 1.0f);
    m_world.Frame();
    EXPECT_EQ(Behavior().GetCurrentState(), GloopState::AIRBORNE);
    EXPECT_EQ(Sign(Place().GetTranslation().x - kick.gloopX), side) << "flies away from Vozer";
}

INSTANTIATE_TEST_SUITE_P(Kicks, BabyGloopKickTest,
                         ::testing::Values(KickCase{"from the left", 2.3f, true, true},
                                           KickCase{"from the right", -2.3f, false, true},
                                           KickCase{"Vozer facing away", 2.3f, false, false},
                                           KickCase{"out of reach", 4.6f, true, false}),
                         [](const ::testing::TestParamInfo<KickCase>& kick)
                         {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the spaces go: "from the left" becomes "fromtheleft".
                             std::string name = kick.param.what;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(BabyGloopTest, AfterTheLevelRestartsTheNewVozerKicksTheNewGloop)
{
    StartMeadow(2.3f);
    ASSERT_TRUE(Kick());
    EXPECT_EQ(Behavior().GetNextState(), GloopState::AIRBORNE);
    GSM::SetNextState("GS_RESTART", false);
    m_world.Frames(5);
    ASSERT_EQ(Factory::GetLevels().size(), 1u);
    // The old Gloop had been launched just before the restart, so a state other than Airborne
    // shows that this is another copy.
    ASSERT_NE(Behavior().GetCurrentState(), GloopState::AIRBORNE) << "a fresh copy on the ground";
    ASSERT_TRUE(Kick());
    EXPECT_EQ(Behavior().GetNextState(), GloopState::AIRBORNE) << "Vozer is found again in the new level";
}

TEST_F(BabyGloopTest, WithoutVozerAFinishedKickFromAnyoneElseLaunchesNothing)
{
    StartMeadow(2.3f);
    GameObject* vozer = PlayWorld::Find("Vozer");
    // The object is expected to be gone only after some frames have run, hence the wait before the
    // lookup below must give null.
    Factory::DestroyObject(vozer);
    m_world.Frames(3);
    ASSERT_EQ(PlayWorld::Find("Vozer"), nullptr);
    // Another object's component raises the name: no Vozer, no kick.
    Event kick(&Gloop(), "FinishedKick");
    Behavior().OnNotify(&Place(), &kick);
    m_world.Frames(2);
    EXPECT_NE(Behavior().GetCurrentState(), GloopState::AIRBORNE);
}

namespace
{
struct DropCase
{
    const char* what;
    // Height of its bottom above the floor and downward speed at the start.
    float height;
    float fallSpeed;
    // The state the first contact asks for: IDLE for a landing, BOUNCE for a rebound.
    int stateAfter;
};
} // namespace

class BabyGloopDropTest : public BabyGloopTest, public ::testing::WithParamInterface<DropCase>
{
};

TEST_P(BabyGloopDropTest, OnTheFloorItLandsBelowTheRestSpeedAndBouncesAtOrAbove)
{
    const DropCase& drop = GetParam();
    StartMeadow(8.0f);
    // The centre rests 0.5 above the floor, so a height of 0.01 puts it at y = 0.51. The start
    // rotation of 1 radian makes the turn back to 0 visible in both cases.
    Fly(Point3d(8.0f, 0.5f + drop.height, 0.0f), Vector3d(0.0f, -drop.fallSpeed), 1.0f);
    ASSERT_TRUE(RunUntilGloopLeavesTheAir());
    EXPECT_EQ(Behavior().GetNextState(), drop.stateAfter);
    if (drop.stateAfter == GloopState::BOUNCE)
    {
        EXPECT_GT(Body().GetVelocity().y, 0.0f);
    }
    // Enters the requested state; the rotation, the dust cloud and the new home are checked only
    // after that.
    m_world.Frame();
    if (drop.stateAfter == GloopState::IDLE)
    {
        EXPECT_EQ(Place().GetRotation(), 0.0f) << "back on its feet";
        EXPECT_EQ(PlayWorld::Find("DustCloudFX"), nullptr);
        EXPECT_NEAR(Behavior().GetHomeX(), 8.0f, 0.1f) << "the landing spot is home";
    }
    else
    {
        EXPECT_NE(PlayWorld::Find("DustCloudFX"), nullptr);
        EXPECT_NEAR(Place().GetRotation(), 0.0f, 1e-5f) << "feet turned to the floor below";
    }
}

INSTANTIATE_TEST_SUITE_P(Drops, BabyGloopDropTest,
                         ::testing::Values(DropCase{"slow", 0.01f, 0.5f, GloopState::IDLE},
                                           DropCase{"fast", 0.5f, 4.0f, GloopState::BOUNCE}),
                         [](const ::testing::TestParamInfo<DropCase>& testCase)
                         { return std::string(testCase.param.what); });

TEST_F(BabyGloopTest, AWallHitLeavesASideDustCloudAndBouncesBack)
{
    StartMeadow(8.0f);
    // Flies level to the right at y = 5, well above the floor, so that the wall at x = 20 is the
    // first thing it touches.
    Fly(Point3d(19.0f, 5.0f, 0.0f), Vector3d(10.0f, 0.0f));
    ASSERT_TRUE(RunUntilGloopLeavesTheAir());
    EXPECT_EQ(Behavior().GetNextState(), GloopState::BOUNCE);
    m_world.Frame();
    EXPECT_NE(PlayWorld::Find("DustCloudFXVert"), nullptr);
    EXPECT_EQ(PlayWorld::Find("DustCloudFX"), nullptr);
    EXPECT_LT(Body().GetVelocity().x, 0.0f);
    EXPECT_NEAR(Place().GetRotation(), kPi / 2.0f, 1e-4f) << "feet against the wall on its right";
    // The bounce animation sends it back into the air.
    EXPECT_TRUE(m_world.RunUntil([] { return Behavior().GetCurrentState() == GloopState::AIRBORNE; }, 20));
}

TEST_F(BabyGloopTest, ComingDownOnVozersHeadAddsTheHeadButt)
{
    // The same fall onto Vozer's head and onto a block of his height: his head sends it higher.
    m_world.Write(Archetype("Environment\\Block"), StaticBox("Block", 0.5f, 1.0f));
    StartMeadow(8.0f, Entry("Block", 10, 1));
    const float vozerTopX = VozerPlace().GetTranslation().x + 0.25f;
    // Drops the Gloop at x from y = 3 at speed 4 and gives the upward speed left by the first
    // contact. A fall without a contact gives -100, which fails the comparisons below whichever of
    // the two drops it was.
    auto bounceSpeed = [this](float x)
    {
        Fly(Point3d(x, 3.0f, 0.0f), Vector3d(0.0f, -4.0f));
        if (!RunUntilGloopLeavesTheAir(10))
        {
            return -100.0f;
        }
        return Body().GetVelocity().y;
    };
    const float offHead = bounceSpeed(vozerTopX);
    m_world.Frames(30);
    const float offBlock = bounceSpeed(10.0f);
    EXPECT_GT(offBlock, 0.0f);
    EXPECT_GT(offHead, offBlock + 2.0f);
}

TEST_F(BabyGloopTest, AfterLandingFarAwayItWandersAroundItsNewHome)
{
    StartMeadow(2.3f);
    const float oldHome = Behavior().GetHomeX();
    // A slow drop 10 units to the right of the start, with the height and speed of the "slow" case
    // above: it lands at once instead of bouncing, and home has to move by those 10 units.
    Fly(Point3d(12.3f, 0.51f, 0.0f), Vector3d(0.0f, -0.5f));
    ASSERT_TRUE(RunUntilGloopLeavesTheAir());
    ASSERT_EQ(Behavior().GetNextState(), GloopState::IDLE);
    m_world.Frame();
    const float home = Behavior().GetHomeX();
    EXPECT_NEAR(home - oldHome, 10.0f, 0.1f);

    auto* navigator = Gloop().GetComponent<Navigator>();
    float farthest = 0.0f;
    int walks = 0;
    for (int frame = 0; frame < 1200; ++frame)
    {
        m_world.Frame();
        // True just in the frame where Idle has asked for Walk and Walk is not yet entered, so
        // each walk is counted once, with its goal already chosen.
        if (Behavior().GetCurrentState() == GloopState::IDLE && Behavior().GetNextState() == GloopState::WALK)
        {
            ++walks;
            EXPECT_LE(Abs(navigator->GetGoal().x - home), 4.0f) << "every target lies within max wander";
        }
        farthest = std::max(farthest, Abs(Place().GetTranslation().x - home));
    }
    EXPECT_GE(walks, 3);
    EXPECT_GT(farthest, 0.5f) << "it did wander";
    // The maximum wander is 4; the extra 0.05 leaves room for a small overshoot when it stops.
    EXPECT_LE(farthest, 4.05f);
    EXPECT_EQ(Behavior().GetHomeX(), home) << "walking never moves home";
}

TEST_F(BabyGloopTest, TheClassWideTuningIsTheLastBlockRead)
{
    // A second kind of baby Gloop, read after the first, gives every baby Gloop its reach of 8.
    m_world.Write(Archetype("Characters\\BabyGloopLongReach"),
                  BabyGloopArchetype("BabyGloopLongReach", 8.0f));
    // Only the plain BabyGloop is placed in the level; reading the other archetype is enough to
    // change the reach. With the usual tuning a Gloop at 4.6 is already out of reach, so one at 6
    // can be launched only by the new value.
    StartMeadow(6.0f);
    EXPECT_FLOAT_EQ(BehaviorBabyGloop::Tuning().creature.kickDistance, 8.0f);
    ASSERT_TRUE(Kick());
    EXPECT_EQ(Behavior().GetNextState(), GloopState::AIRBORNE)
        << "6 units away, within the last block's reach";
}
