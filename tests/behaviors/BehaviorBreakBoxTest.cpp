// Break boxes driven through the real managers: a box standing on a long floor (top at y = 0), floors
// paired with it by "CogID" floating beside it with a crate resting on one, creatures dropped onto the
// box, and a listener that records every event.
#include "behaviors/BehaviorBreakBox.h"

#include "PlayWorld.h"
#include "PuzzleFixtures.h"
#include "behaviors/BehaviorBabyGloop.h"
#include "behaviors/BehaviorBreakableFloor.h"
#include "behaviors/BehaviorVozer.h"
#include "math/MathUtils.h"
#include "objects/Event.h"
#include "physics/Collider.h"
#include "physics/CollisionGroupTable.h"
#include "physics/Physics.h"
#include "physics/Transform.h"

#include <gtest/gtest.h>

using namespace PuzzleFixtures;

namespace
{
constexpr float kBreakForce = 10.0f;
constexpr float kBoxX = 8.0f;
constexpr float kBoxY = 0.5f;
// The box is centred at y = 0.5 on a floor at y = 0, so its top is at 1; moving kBoxY means
// changing this as well.
constexpr float kBoxTop = 1.0f;

// Writes the archetypes in SetUp and leaves starting the level to each test. Results are read from
// two places: the listener, which counts "Break" events, and the collision group of the box.
class BreakBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PrepareEngine();
        SeedRandomWith(2);
        WriteCommonArchetypes(m_world);
        m_world.Write(Archetype("Test\\Listener"), Listener());
        m_world.Write(Archetype("Test\\Crate"), HeavyBox("Crate"));
        m_world.Write(Archetype("Characters\\Heavy Gloop"), HeavyBox("Heavy Gloop"));
        m_world.Write(Archetype("Characters\\BabyGloop"), RestingBabyGloop());
        m_world.Write(Archetype("Puzzle\\BreakBox"), BreakBoxArchetype("BreakBox", kBreakForce));
        m_world.Write(Archetype("Puzzle\\BreakableFloor"), BreakableFloorArchetype("BreakableFloor"));
    }

    void StartMeadow(const std::string& entries)
    {
        // The box carries 7 and its floors -7; the opposite sign makes the pair. The box is listed
        // ahead of the other entries, which the last test relies on, and `entries` must not be
        // empty because a comma always precedes it.
        ASSERT_TRUE(StartMeadowWith(m_world, Entry("BreakBox", kBoxX, kBoxY, Cog(7)) + "," + entries));
    }

    // DEFAULT means the box is still solid, NULL_GROUP that things pass through it.
    static int BoxGroup() { return PlayWorld::Find("BreakBox")->GetComponent<Collider>()->GetGroup(); }

    PlayWorld m_world;
};
} // namespace

TEST_F(BreakBoxTest, AHeavyCreatureOnTheBoxBreaksEveryFloorPairedWithItAndTheBoxStaysSolid)
{
    // Two floors paired with the box hang in the air; a crate rests on the first one.
    StartMeadow(Entry("BreakableFloor", -4, 4, Cog(-7)) + "," + Entry("BreakableFloor", 0, 4, Cog(-7)) + "," +
                Entry("Crate", -4, 5.2f));
    m_world.Frames(30);
    ASSERT_EQ(AllNamed("BreakableFloor").size(), 2u);
    EXPECT_NEAR(PlayWorld::Position("Crate").y, 5.0f, 0.1f) << "resting on the first floor";
    // Checked before the creature arrives, so that the box and crate settling cannot be taken for
    // the break.
    EXPECT_EQ(CountHeard("Break"), 0);

    // Created above the box at y = 3 only after the calm start has been checked; it joins the
    // running level with ActivateObject.
    GameObject* heavy = CreateLevelObject("Heavy Gloop", Point3d(kBoxX, 3.0f, 0.0f), Vector2d(1, 1), 0.0f);
    ASSERT_NE(heavy, nullptr);
    Factory::ActivateObject(heavy);
    ASSERT_TRUE(m_world.RunUntil([] { return CountHeard("Break") > 0; }, 60));
    for (GameObject* floor : AllNamed("BreakableFloor"))
    {
        EXPECT_EQ(floor->GetComponent<Collider>()->GetGroup(), NULL_GROUP) << "stops colliding at once";
    }
    m_world.Frame();
    // The floor stops colliding with the event itself, but its state changes to BROKEN only in the
    // next frame.
    EXPECT_EQ(BehaviorOf<BehaviorBreakableFloor>("BreakableFloor").GetCurrentState(),
              BehaviorBreakableFloor::BROKEN);

    // The breaking animation (three frames of 0.05 s) ends and both floors leave the level.
    ASSERT_TRUE(m_world.RunUntil([] { return AllNamed("BreakableFloor").empty(); }, 30));
    m_world.Frames(30);
    // The crate rested at about y = 5; below 3 it has clearly dropped past the floor that hung at
    // y = 4.
    EXPECT_LT(PlayWorld::Position("Crate").y, 3.0f) << "what stood on a floor falls through";
    EXPECT_EQ(BoxGroup(), DEFAULT) << "a heavy creature leaves the box solid";
    EXPECT_NEAR(PlayWorld::TransformOf(*heavy).GetTranslation().y, kBoxTop + 0.5f, 0.1f)
        << "resting on the box";
}

namespace
{
struct DropCase
{
    const char* what;
    // The two cases lie on either side of the break force of 10: a fall at 9 leaves the box whole,
    // one at 11 breaks it.
    float fallSpeed;
    bool breaks;
};

class BreakBoxDropTest : public BreakBoxTest, public ::testing::WithParamInterface<DropCase>
{
};
} // namespace

TEST_P(BreakBoxDropTest, ACreatureBreaksTheBoxOnlyAtTheBreakForceAndThenGoesThroughIt)
{
    const DropCase& drop = GetParam();
    StartMeadow(Entry("BabyGloop", -10, 0.5f));
    m_world.Frames(2);
    GameObject& gloop = *PlayWorld::Find("BabyGloop");
    // The creature's centre rests 0.5 above what it stands on, so this leaves a gap of 0.1 and the
    // speed at contact stays close to the one set.
    PlayWorld::TransformOf(gloop).SetTranslation(Point3d(kBoxX, kBoxTop + 0.6f, 0.0f));
    PlayWorld::PhysicsOf(gloop).SetVelocity(Vector3d(0.0f, -drop.fallSpeed));
    gloop.GetComponent<BehaviorBabyGloop>()->SetNextState(BehaviorBabyGloop::AIRBORNE);
    // Below this height its bottom has reached the top of the box, so contact was made in both
    // cases. The 60 frames after it give the creature time to fall through a broken box.
    ASSERT_TRUE(m_world.RunUntil([] { return PlayWorld::Position("BabyGloop").y < kBoxTop + 0.5f; }, 30));
    m_world.Frames(60);
    EXPECT_EQ(CountHeard("Break") > 0, drop.breaks);
    EXPECT_EQ(BoxGroup(), drop.breaks ? NULL_GROUP : DEFAULT);
    const float gloopY = PlayWorld::Position("BabyGloop").y;
    if (drop.breaks)
    {
        EXPECT_NEAR(gloopY, 0.5f, 0.1f) << "through the box, down on the floor";
    }
    else
    {
        EXPECT_GT(gloopY, kBoxTop) << "still on top of the box";
    }
}

INSTANTIATE_TEST_SUITE_P(Drops, BreakBoxDropTest,
                         ::testing::Values(DropCase{"BelowTheBreakForce", 9.0f, false},
                                           DropCase{"AtTheBreakForce", 11.0f, true}),
                         [](const ::testing::TestParamInfo<DropCase>& drop)
                         { return std::string(drop.param.what); });

namespace
{
struct HitCase
{
    const char* what;
    bool boxIsSource;
};

class BreakBoxHitTest : public BreakBoxTest, public ::testing::WithParamInterface<HitCase>
{
};
} // namespace

TEST_P(BreakBoxHitTest, AHardHitTakesThreeQuartersOfTheApproachSpeedWhicheverWayTheContactIsTold)
{
    StartMeadow(Entry("BabyGloop", -10, 0.5f));
    m_world.Frames(2);
    GameObject& box = *PlayWorld::Find("BreakBox");
    GameObject& gloop = *PlayWorld::Find("BabyGloop");
    // The creature stays far away at x = -10: the contact is built by hand and given straight to
    // the box, so the speed is exact and no other collision alters it.
    PlayWorld::PhysicsOf(gloop).SetVelocity(Vector3d(4.0f, -20.0f));
    // A contact from above, told by either party: the vector points up from the box, down from the
    // creature.
    const bool boxFirst = GetParam().boxIsSource;
    CollisionEvent contact(boxFirst ? &box : &gloop, boxFirst ? &gloop : &box,
                           boxFirst ? Vector3d(0.0f, 0.1f) : Vector3d(0.0f, -0.1f));
    Collider* raiser = (boxFirst ? box : gloop).GetComponent<Collider>();
    EXPECT_FALSE(box.GetComponent<BehaviorBreakBox>()->OnNotify(raiser, &contact))
        << "everyone else still hears the contact";
    // Of the downward 20, three quarters (15) are taken, which leaves 5. The sideways 4 is
    // untouched because the contact is vertical.
    EXPECT_EQ(PlayWorld::PhysicsOf(gloop).GetVelocity(), Vector3d(4.0f, -5.0f));
    EXPECT_EQ(BoxGroup(), NULL_GROUP);
}

INSTANTIATE_TEST_SUITE_P(Orders, BreakBoxHitTest,
                         ::testing::Values(HitCase{"BoxFirst", true}, HitCase{"CreatureFirst", false}),
                         [](const ::testing::TestParamInfo<HitCase>& hit)
                         { return std::string(hit.param.what); });

TEST_F(BreakBoxTest, VozerLandsOnABoxListedBeforeHim)
{
    // The box comes first in the level, so it raises the contact and hears it before Vozer does.
    StartMeadow(Entry("Vozer", kBoxX, kBoxTop + 1.05f));
    m_world.Frames(10);
    BehaviorVozer& vozer = BehaviorOf<BehaviorVozer>("Vozer");
    m_world.Press(PlayWorld::kJump);
    // He has to be seen in the air first; otherwise the wait for the landing would be met while he
    // still stands on the box before the jump.
    ASSERT_TRUE(m_world.RunUntil([&vozer] { return !vozer.IsGrounded(); }, 10));
    m_world.Release(PlayWorld::kJump);
    EXPECT_TRUE(m_world.RunUntil([&vozer] { return vozer.IsGrounded(); }, 120))
        << "he lands on the box again";
    // His centre is 1 above his feet, so standing on the box puts him at y = 2.
    EXPECT_NEAR(PlayWorld::Position("Vozer").y, kBoxTop + 1.0f, 0.1f);
}
