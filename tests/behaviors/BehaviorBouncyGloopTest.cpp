// The bouncy Gloop driven through the real managers on the fixture meadow: a long floor with its top at
// y = 0, walls at x = -20 and 20, Vozer at x = 0 facing right.
#include "behaviors/BehaviorBouncyGloop.h"

#include "CreatureFixtures.h"
#include "PlayWorld.h"
#include "behaviors/BehaviorVozer.h"
#include "math/MathUtils.h"
#include "physics/Collider.h"
#include "physics/Navigator.h"
#include "physics/Physics.h"
#include "physics/Transform.h"

#include <gtest/gtest.h>

using namespace CreatureFixtures;

namespace
{
using BouncyState = BehaviorBouncyGloop::State;

// Most checks go through helpers that find the Gloop by name on each call. With two Gloops in the
// level they speak for just one of them, so the test with a pair collects its own pointers.
class BouncyGloopTest : public ::testing::Test
{
protected:
    void StartMeadow(const std::string& entries)
    {
        WriteMeadow(m_world, entries);
        ASSERT_TRUE(m_world.Start());
        m_world.Frames(2);
    }

    static GameObject& Gloop(const std::string& name = "BouncyGloop") { return *PlayWorld::Find(name); }
    static BehaviorBouncyGloop& Behavior() { return *Gloop().GetComponent<BehaviorBouncyGloop>(); }
    static Navigator& Legs() { return *Gloop().GetComponent<Navigator>(); }
    static Physics& Body() { return PlayWorld::PhysicsOf(Gloop()); }
    static Transform& Place() { return PlayWorld::TransformOf(Gloop()); }
    static float GapToVozer() { return Abs(Place().GetTranslation().x - PlayWorld::Position("Vozer").x); }
    static bool InState(int state) { return Behavior().GetCurrentState() == state; }

    PlayWorld m_world;
};

// Vozer stands at x = 0, so the size of gloopX is the distance to him. 5.9 is still walked at
// speed 3, while exactly 6.0 already counts as far: it curls up and rolls at speed 6.
struct FollowCase
{
    const char* what;
    float gloopX;
    int firstMove;
    float speed;
};

class BouncyGloopFollowTest : public BouncyGloopTest, public ::testing::WithParamInterface<FollowCase>
{
};
} // namespace

TEST_P(BouncyGloopFollowTest, ItWalksToANearVozerAndRollsToAFarOneThenWaitsBesideHim)
{
    const FollowCase& follow = GetParam();
    StartMeadow(Entry("BouncyGloop", follow.gloopX, 0.25f));
    ASSERT_TRUE(m_world.RunUntil([] { return !InState(BouncyState::IDLE); }, 5));
    EXPECT_EQ(Behavior().GetCurrentState(), follow.firstMove);
    // The navigator has its new speed as soon as the move begins; for the far cases that is the
    // rolling speed, set while the Gloop is still curling up.
    EXPECT_FLOAT_EQ(Legs().GetSpeed(), follow.speed);
    if (follow.firstMove == BouncyState::CURL)
    {
        ASSERT_TRUE(m_world.RunUntil([] { return InState(BouncyState::ROLL); }, 10)) << "curled up, it rolls";
        ASSERT_TRUE(m_world.RunUntil([] { return InState(BouncyState::UNCURL); }, 300));
    }
    ASSERT_TRUE(m_world.RunUntil([] { return InState(BouncyState::IDLE); }, 600)) << "it reaches him";
    // Half a unit of slack, as it need not come to rest exactly at the stopping distance.
    EXPECT_LE(GapToVozer(), Legs().GetStoppingDistance() + 0.5f);
    // Staying idle for 60 more frames shows that it does not start a new move once it has arrived.
    m_world.Frames(60);
    EXPECT_EQ(Behavior().GetCurrentState(), BouncyState::IDLE) << "beside him it waits";
}

INSTANTIATE_TEST_SUITE_P(Follows, BouncyGloopFollowTest,
                         ::testing::Values(FollowCase{"Near", 5.9f, BouncyState::WALK, 3.0f},
                                           FollowCase{"AtWalkDistance", 6.0f, BouncyState::CURL, 6.0f},
                                           FollowCase{"FarOnTheLeft", -12.0f, BouncyState::CURL, 6.0f}),
                         [](const ::testing::TestParamInfo<FollowCase>& follow)
                         { return std::string(follow.param.what); });

TEST_F(BouncyGloopTest, BesideVozerItStaysAndWhenHeRunsOffWhileItWalksItCurlsUpAtOnce)
{
    StartMeadow(Entry("BouncyGloop", 1.2f, 0.25f));
    m_world.Frames(30);
    EXPECT_EQ(Behavior().GetCurrentState(), BouncyState::IDLE) << "within the stopping distance";

    // From about x = 1.2 the gap grows to 5.2, beyond the stopping distance but below 6, so it
    // walks.
    PlayWorld::TransformOf(*PlayWorld::Find("Vozer")).SetTranslation(Point3d(-4.0f, 1.0f, 0.0f));
    ASSERT_TRUE(m_world.RunUntil([] { return InState(BouncyState::WALK); }, 5));
    // Now the gap is about 13, past the walk distance of 6, and the walk must be broken off within
    // a single frame instead of being finished first.
    PlayWorld::TransformOf(*PlayWorld::Find("Vozer")).SetTranslation(Point3d(-12.0f, 1.0f, 0.0f));
    m_world.Frame();
    EXPECT_EQ(Behavior().GetNextState(), BouncyState::CURL);
    EXPECT_FLOAT_EQ(Legs().GetSpeed(), 6.0f) << "it rolls as soon as it has curled up";
}

TEST_F(BouncyGloopTest, AKickWhileRollingStopsTheNavigatorAndLaunchesItAtSixtyDegreesAndSpeedTwentyFive)
{
    StartMeadow(Entry("BouncyGloop", 12.0f, 0.25f));
    // The key is pressed while the Gloop is still on its way, because it keeps rolling towards
    // Vozer until his kick ends.
    ASSERT_TRUE(m_world.RunUntil([] { return InState(BouncyState::ROLL) && GapToVozer() < 4.3f; }, 300));
    m_world.Press(PlayWorld::kKick);
    ASSERT_TRUE(m_world.RunUntil([] { return Behavior().GetNextState() == BouncyState::AIRBORNE; }, 20));
    m_world.Release(PlayWorld::kKick);
    EXPECT_FALSE(Legs().HasGoal()) << "no goal left to steer it back to Vozer";
    const Vector3d v = Body().GetVelocity();
    EXPECT_NEAR(v.Length(), 25.0f, 0.5f);
    // The Gloop is to the right of Vozer, so x is positive and the angle needs no mirroring.
    EXPECT_NEAR(v.Angle() * kRadiansToDegrees, 60.0f, 1.0f);
    const float launchedAt = Place().GetTranslation().x;
    m_world.Frames(10);
    EXPECT_GT(Place().GetTranslation().x, launchedAt + 1.5f) << "flying away from Vozer, not rolling back";
}

TEST_F(BouncyGloopTest, AWallHitBouncesItBackWithOneDustCloudForTheWholeRunOfContacts)
{
    StartMeadow(Entry("BouncyGloop", 2.0f, 0.25f));
    // Moves the Gloop next to the wall and puts it in flight by hand, which gives a known
    // approach: level, at speed 10, high above the floor.
    Place().SetTranslation(Point3d(19.0f, 5.0f, 0.0f));
    Body().SetVelocity(Vector3d(10.0f, 0.0f));
    Behavior().SetNextState(BouncyState::AIRBORNE);
    ASSERT_TRUE(m_world.RunUntil([] { return Behavior().GetNextState() == BouncyState::BOUNCE; }, 30));
    // Its own collider raised the contact, which reached it twice, both times bouncing it.
    EXPECT_LT(Body().GetVelocity().x, 0.0f);
    EXPECT_NEAR(Place().GetRotation(), kPi / 2.0f, 1e-4f) << "feet against the wall on its right";
    m_world.Frame();
    // The cloud is counted after the frame that enters Bounce, not when the contact asks for it.
    EXPECT_EQ(CountActive("DustCloudFXVert"), 1);
    EXPECT_GT(Behavior().GetDustTimer().GetRemaining(), 0.0f);

    // Sent back into the wall at once, within the dust timer: a bounce without a cloud.
    Place().SetTranslation(Point3d(19.0f, 5.0f, 0.0f));
    Body().SetVelocity(Vector3d(10.0f, 0.0f));
    Behavior().SetNextState(BouncyState::AIRBORNE);
    ASSERT_TRUE(m_world.RunUntil([] { return Behavior().GetNextState() == BouncyState::BOUNCE; }, 5));
    m_world.Frame();
    // Still one: the first cloud is active and the second bounce added none, because the dust
    // timer had time left.
    EXPECT_EQ(CountActive("DustCloudFXVert"), 1);
    const Vector2d cloud = PlayWorld::TransformOf(*PlayWorld::Find("DustCloudFXVert")).GetScale();
    EXPECT_FLOAT_EQ(cloud.x, 0.7f);
}

TEST_F(BouncyGloopTest, TwoBouncyGloopsPassThroughEachOtherWithoutAContact)
{
    // They start 0.2 apart and so overlap from the first frame.
    StartMeadow(Entry("BouncyGloop", 8.0f, 0.25f) + "," + Entry("BouncyGloop", 8.2f, 0.25f));
    const Level* level = Factory::GetCurrentLevel();
    std::vector<GameObject*> gloops;
    // A lookup by name gives a single object, so both Gloops are picked out of the active list.
    for (GameObject* object : *level->activeList)
    {
        if (object->Name() == "BouncyGloop")
        {
            gloops.push_back(object);
        }
    }
    ASSERT_EQ(gloops.size(), 2u);
    // Counts contacts whose two parties carry the same name, which holds for the two Gloops but
    // not for a Gloop touching the floor, a wall or Vozer. Returning false lets the other
    // listeners hear the event as well.
    struct Between : Observer
    {
        bool OnNotify(Subject*, Event* event) override
        {
            const auto* collision = dynamic_cast<const CollisionEvent*>(event);
            if (collision != nullptr && collision->source->Name() == collision->other->Name())
            {
                ++contacts;
            }
            return false;
        }
        int contacts = 0;
    } between;
    level->eventManager->AddObserver(&between);
    // Both roll to Vozer along the same line and wait beside him, overlapping all the way.
    ASSERT_TRUE(m_world.RunUntil(
        [&gloops]
        {
            // Both Gloops also start out idle, so the states alone would be true at the first
            // check. The position of the first one, which starts at x = 8, shows that the trip to
            // Vozer has been made.
            return gloops[0]->GetComponent<BehaviorBouncyGloop>()->GetCurrentState() == BouncyState::IDLE &&
                   gloops[1]->GetComponent<BehaviorBouncyGloop>()->GetCurrentState() == BouncyState::IDLE &&
                   PlayWorld::TransformOf(*gloops[0]).GetTranslation().x < 3.0f;
        },
        600));
    // Detached while the local observer still exists; the level lives on in m_world and would
    // otherwise keep a pointer to it.
    level->eventManager->RemoveObserver(&between);
    EXPECT_EQ(between.contacts, 0);
    const float gap = Abs(PlayWorld::TransformOf(*gloops[0]).GetTranslation().x -
                          PlayWorld::TransformOf(*gloops[1]).GetTranslation().x);
    EXPECT_LT(gap, 1.0f) << "closer than their two radii";
}
