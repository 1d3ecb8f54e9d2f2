/*
 * Checks how a Navigator steers its owner along x: Navigate sets a sideways acceleration on the
 * owner's Physics, and a later Physics update turns that into motion. Most tests call Navigate
 * once on a prepared body and read the result, while one alternates it with Update until the
 * creature arrives. Navigate returns true when there is nothing left to do, whether the goal is
 * reached, dropped or impossible to pursue. The push is twice the speed times the mass, with a
 * mass below 1 counting as 1. SetGoal also turns the creature, through the sign of its x scale.
 */
#include "physics/Navigator.h"

#include "engine/TraceCapture.h"
#include "game/ComponentFactory.h"
#include "math/MathUtils.h"
#include "objects/GameObject.h"
#include "physics/Physics.h"
#include "physics/Transform.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// A creature at `x` on the ground (no gravity, so it stays there), facing right.
struct Creature
{
    // The capture is declared before the object, so it is already running when the components are
    // added and is destroyed after them. The three raw pointers refer to components that the
    // object owns.
    explicit Creature(float x = 0.0f, float speed = 5.0f, float stoppingDistance = 1.0f)
        : object(std::make_unique<GameObject>("Gloop"))
    {
        transform = object->Add<Transform>(Point3d(x, 0, 0), 2.0f, 3.0f, 0.0f);
        physics = object->Add<Physics>();
        // With gravity on, each step would add downward speed, and a navigator whose body moves
        // vertically coasts instead of pushing.
        physics->SetApplyGravity(false);
        navigator = object->Add<Navigator>(speed, stoppingDistance, 2.0f);
    }

    TraceCapture quiet;
    std::unique_ptr<GameObject> object;
    Transform* transform;
    Physics* physics;
    Navigator* navigator;
};
} // namespace

TEST(Navigator, FactoryMakesItWithTheGameDefaults)
{
    TraceCapture quiet;
    // The creator can be found only after the registration.
    ComponentFactory::RegisterAll();
    GameObject object("Gloop");
    object.Add<Transform>();
    object.Add<Physics>();
    const ComponentCreator* creator = ComponentFactory::Find("Navigator");
    ASSERT_NE(creator, nullptr);
    // The component is made for the object but not attached to it, so the unique_ptr owns it.
    std::unique_ptr<Component> made = creator->Create(&object);
    auto* navigator = dynamic_cast<Navigator*>(made.get());
    ASSERT_NE(navigator, nullptr);
    EXPECT_EQ(navigator->GetOwner(), &object);
    EXPECT_EQ(navigator->GetSpeed(), 5.0f);
    EXPECT_EQ(navigator->GetStoppingDistance(), 1.0f);
    EXPECT_EQ(navigator->GetJumpHeight(), 2.0f);
    EXPECT_EQ(navigator->GetGoal(), Point3d(0, 0, 0)) << "a fresh navigator walks to the origin";
}

TEST(Navigator, PushesTowardsTheGoalScaledByMass)
{
    struct Case
    {
        float mass;
        float speed;
        float goalX;
        float expected;
    };
    // The first row gives 2 * 2 * 3 = 12. In the second, a mass of 0.5 gets the push of a mass of
    // 1, 2 * 2 * 1 = 4, rather than 2. A goal to the left only changes the sign.
    const Case cases[] = {{3.0f, 2.0f, 10.0f, 12.0f},
                          {0.5f, 2.0f, 10.0f, 4.0f},
                          {1.0f, 5.0f, -10.0f, -10.0f},
                          {2.0f, 5.0f, -10.0f, -20.0f}};
    for (const Case& c : cases)
    {
        Creature creature(0.0f, c.speed);
        creature.physics->SetMass(c.mass);
        // The 7 is a marker: Navigate has to leave a vertical acceleration alone while it pushes.
        creature.physics->SetAcceleration(Vector3d(0, 7));
        creature.navigator->SetGoal(Point3d(c.goalX, 0, 0));
        EXPECT_FALSE(creature.navigator->Navigate());
        EXPECT_FLOAT_EQ(creature.physics->GetAcceleration().x, c.expected) << c.mass << " " << c.speed;
        EXPECT_EQ(creature.physics->GetAcceleration().y, 7.0f) << "only the sideways push is set";
    }
}

TEST(Navigator, CoastsWhenFastEnoughOrInTheAir)
{
    struct Case
    {
        const char* what;
        Vector3d velocity;
        Vector3d acceleration;
        Vector3d expected;
    };
    // The speed is measured towards the goal, so -8 counts as too slow although its size is above
    // 5. At 4.99 the body is close enough to the target for Navigate to leave the acceleration as
    // it finds it, neither pushing nor clearing.
    const Case cases[] = {
        {"faster than the target", Vector3d(5.5f, 0), Vector3d(10, 0), Vector3d(0, 0)},
        {"falling", Vector3d(1, -0.3f), Vector3d(10, 0), Vector3d(0, 0)},
        {"jumping", Vector3d(1, 0.25f), Vector3d(10, 0), Vector3d(0, 0)},
        {"at the target speed: push unchanged", Vector3d(4.99f, 0), Vector3d(3, 1), Vector3d(3, 1)},
        {"fast away from the goal: pushed back", Vector3d(-8, 0), Vector3d(0, 0), Vector3d(10, 0)},
    };
    for (const Case& c : cases)
    {
        Creature creature;
        creature.navigator->SetGoal(Point3d(20, 0, 0));
        creature.physics->SetVelocity(c.velocity);
        creature.physics->SetAcceleration(c.acceleration);
        EXPECT_FALSE(creature.navigator->Navigate()) << c.what;
        EXPECT_EQ(creature.physics->GetAcceleration(), c.expected) << c.what;
        // Navigate steers through the acceleration alone; unless it arrives, it leaves the
        // velocity to the next Update.
        EXPECT_EQ(creature.physics->GetVelocity(), c.velocity) << c.what;
    }
}

TEST(Navigator, ArrivesWithinTheStoppingDistanceOrUnderOneWholeUnit)
{
    struct Case
    {
        float goalX;
        float stoppingDistance;
        bool arrives;
    };
    // A goal 0.9 away counts as reached even with a stopping distance of 0.5, as it is less than
    // one unit off. Beyond that the stopping distance decides, with its edge included: 3 arrives
    // and 3.01 does not.
    const Case cases[] = {{0.9f, 0.5f, true}, {-0.9f, 0.5f, true}, {1.5f, 0.5f, false},
                          {1.5f, 2.0f, true}, {-3.0f, 3.0f, true}, {-3.01f, 3.0f, false}};
    for (const Case& c : cases)
    {
        Creature creature(0.0f, 5.0f, c.stoppingDistance);
        creature.physics->SetVelocity(Vector3d(2, 1));
        creature.physics->SetAcceleration(Vector3d(4, 4));
        // The goal lies 5 units up, yet the rows still arrive, so height plays no part in
        // arriving.
        creature.navigator->SetGoal(Point3d(c.goalX, 5, 0));
        EXPECT_EQ(creature.navigator->Navigate(), c.arrives) << c.goalX << " " << c.stoppingDistance;
        if (c.arrives)
        {
            EXPECT_EQ(creature.physics->GetVelocity(), Vector3d(0, 1)) << "sideways speed only";
            EXPECT_EQ(creature.physics->GetAcceleration(), Vector3d(0, 0));
            EXPECT_FALSE(creature.navigator->HasGoal());
            // Arriving drops the goal, so a caller that keeps calling Navigate goes on getting
            // true.
            EXPECT_TRUE(creature.navigator->Navigate()) << "no goal any more";
        }
    }
}

TEST(Navigator, WalksToItsGoalFrameByFrameAndStops)
{
    Creature creature(0.0f, 5.0f, 1.0f);
    creature.navigator->SetGoal(Point3d(12, 0, 0));
    float fastest = 0.0f;
    int frames = 0;
    // Navigate has to run before Update in each round, since it sets the push that Update
    // integrates. The limit of 600 frames, ten seconds, ends the loop if the creature never
    // arrives.
    while (!creature.navigator->Navigate() && frames < 600)
    {
        creature.physics->Update(1.0f / 60.0f);
        fastest = std::max(fastest, creature.physics->GetVelocity().x);
        ++frames;
    }
    EXPECT_LT(frames, 600);
    EXPECT_LE(std::abs(creature.transform->GetTranslation().x - 12.0f), 1.0f);
    EXPECT_EQ(creature.physics->GetVelocity().x, 0.0f);
    // Pushed until past the target, then coasting: the speed hovers just around 5.
    EXPECT_GT(fastest, 5.0f);
    // The push of 10 adds at most 10 / 60, about 0.17, in one frame, so the speed can pass 5 by no
    // more than that; the 0.01 is for rounding.
    EXPECT_LT(fastest, 5.0f + 10.0f / 60.0f + 0.01f);
    // Twelve units at speed 5 take 2.4 s. The half second of tolerance covers the time to get up
    // to speed and the last unit, which is not walked.
    EXPECT_NEAR(static_cast<float>(frames) / 60.0f, 12.0f / 5.0f, 0.5f);
}

TEST(Navigator, SetGoalTurnsTheCreatureToFaceItOnce)
{
    Creature creature(5.0f);
    // The creature stands at 5 and the goal is at 1, so the x scale turns negative. The same goal
    // again must not flip it back, which a plain toggle would do.
    creature.navigator->SetGoal(Point3d(1, 0, 0));
    EXPECT_EQ(creature.transform->GetScale(), Vector2d(-2, 3));
    creature.navigator->SetGoal(Point3d(1, 0, 0));
    EXPECT_EQ(creature.transform->GetScale(), Vector2d(-2, 3)) << "already facing it";
    creature.navigator->SetGoal(Point3d(9, 0, 0));
    EXPECT_EQ(creature.transform->GetScale(), Vector2d(2, 3));
    creature.navigator->SetGoal(Point3d(5, 0, 0));
    EXPECT_EQ(creature.transform->GetScale(), Vector2d(2, 3)) << "a goal straight above counts as ahead";
}

TEST(Navigator, SpeedStopAndDistances)
{
    Creature creature(1.0f, 5.0f, 2.0f);
    // Zero and negative speeds are ignored, and the old value stays.
    creature.navigator->SetSpeed(0.0f);
    creature.navigator->SetSpeed(-3.0f);
    EXPECT_EQ(creature.navigator->GetSpeed(), 5.0f);
    creature.navigator->SetSpeed(7.0f);
    EXPECT_EQ(creature.navigator->GetSpeed(), 7.0f);

    creature.physics->SetVelocity(Vector3d(3, -2));
    creature.physics->SetAcceleration(Vector3d(1, 1));
    creature.navigator->SetGoal(Point3d(20, 0, 0));
    creature.navigator->Stop();
    EXPECT_EQ(creature.physics->GetVelocity(), Vector3d(0, -2));
    EXPECT_EQ(creature.physics->GetAcceleration(), Vector3d(0, 0));
    creature.physics->SetAcceleration(Vector3d(4, 0));
    // Stop has dropped the goal as well, so Navigate reports that it is done and clears the
    // acceleration set just before.
    EXPECT_TRUE(creature.navigator->Navigate());
    EXPECT_EQ(creature.physics->GetAcceleration(), Vector3d(0, 0));

    // From (1, 0) to (4, 4).
    struct Case
    {
        bool xOnly;
        bool yOnly;
        float distance;
        bool near;
    };
    // The offsets are 3 and 4, so the full distance is 5. All three distances exceed the stopping
    // distance of 2, so none is near.
    const Case cases[] = {
        {false, false, 5.0f, false}, {true, false, 3.0f, false}, {false, true, 4.0f, false}};
    const Point3d point(4, 4, 0);
    for (const Case& c : cases)
    {
        EXPECT_FLOAT_EQ(creature.navigator->DistanceTo(point, c.xOnly, c.yOnly), c.distance);
        EXPECT_EQ(creature.navigator->IsNear(point, c.xOnly, c.yOnly), c.near);
    }
    // Only 1.5 apart in x, which is within 2; the 9 units of height are left out.
    EXPECT_TRUE(creature.navigator->IsNear(Point3d(2.5f, 9, 0), true, false));
    // With both flags set, neither axis counts and the distance is 0. IsNear does not go by that
    // 0: it then answers whether there is no goal.
    EXPECT_EQ(creature.navigator->DistanceTo(point, true, true), 0.0f);
    EXPECT_TRUE(creature.navigator->IsNear(point, true, true)) << "no goal";
    creature.navigator->SetGoal(point);
    EXPECT_FALSE(creature.navigator->IsNear(point, true, true)) << "a goal";
}

TEST(Navigator, CloneCopiesTheTuningAndUsesTheNewOwnersBody)
{
    Creature source(0.0f, 3.0f, 0.25f);
    source.navigator->SetGoal(Point3d(9, 9, 0));
    TraceCapture trace;
    // Copying the object clones its components. The goal is not part of the copy, unlike the speed
    // and the stopping distance.
    GameObject copy(*source.object);
    EXPECT_NE(trace.Text().find("Component Copied  : [NAVIGATOR]"), std::string::npos);
    auto* navigator = copy.GetComponent<Navigator>();
    ASSERT_NE(navigator, nullptr);
    EXPECT_EQ(navigator->GetSpeed(), 3.0f);
    EXPECT_EQ(navigator->GetStoppingDistance(), 0.25f);
    EXPECT_EQ(navigator->GetGoal(), Point3d(0, 0, 0));

    navigator->SetGoal(Point3d(10, 0, 0));
    navigator->Navigate();
    // Twice the cloned speed of 3 gives 6, set on the Physics of the copy.
    EXPECT_FLOAT_EQ(copy.GetComponent<Physics>()->GetAcceleration().x, 6.0f);
    EXPECT_EQ(source.physics->GetAcceleration().x, 0.0f) << "the source's body is untouched";
}

TEST(Navigator, WithoutABodyThereIsNothingToSteer)
{
    TraceCapture quiet;
    GameObject object("Ghost");
    auto* navigator = object.Add<Navigator>(5.0f, 1.0f, 2.0f);
    navigator->SetGoal(Point3d(10, 0, 0));
    EXPECT_TRUE(navigator->Navigate());
    navigator->Stop();
    // Without a Transform there is no position to measure from, so the distance is the largest
    // float and nothing counts as near.
    EXPECT_EQ(navigator->DistanceTo(Point3d(1, 1, 0), false, false), MaxFloat);
    EXPECT_FALSE(navigator->IsNear(Point3d(1, 1, 0), false, false));

    // Listed before its Transform and Physics, the navigator still finds them.
    object.Add<Transform>();
    auto* physics = object.Add<Physics>();
    navigator->SetGoal(Point3d(10, 0, 0));
    EXPECT_FALSE(navigator->Navigate());
    EXPECT_FLOAT_EQ(physics->GetAcceleration().x, 10.0f);
}
