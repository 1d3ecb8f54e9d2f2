/*
 * Exercises how a RigidBody answers a collision: the velocity it leaves each body with, how far it
 * pushes them apart, and when it does nothing. Most tests build a PhysicsScene from body plans,
 * place shapes so that they already overlap by a known amount, then call Collide once and compare
 * with hand-worked numbers. The tests about sliding, resting and carried bodies call Step instead,
 * so that movement and contact alternate over frames. Box sizes are half extents, so a 0.5 box
 * centred at y 0.9 over a floor of half height 0.5 overlaps it by 0.1. Exact comparisons are used
 * where a value must not be touched, tolerant ones where it is calculated.
 */
#include "physics/RigidBody.h"

#include "PhysicsScene.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
// Two default bodies: restitution 0.99 each.
constexpr float kE = 0.99f * 0.99f;

// Position is left at the plan's default, and the tests count on that being the origin: with a
// half height of 0.5 the top surface lies at y 0.5. The name is a parameter because the same plan
// also serves as a wall or a lift.
BodyPlan Floor(const std::string& name = "Floor")
{
    BodyPlan plan;
    plan.name = name;
    plan.bodyType = STATIC_BODY;
    return plan;
}

// The body type is left at the plan's default, which the tests rely on being dynamic. Gravity is
// off unless asked for, so in single-contact tests the velocity changes only through the response.
BodyPlan Crate(const Point3d& at, const Vector3d& velocity, bool gravity = false)
{
    BodyPlan plan;
    plan.name = "Crate";
    plan.position = at;
    plan.velocity = velocity;
    plan.applyGravity = gravity;
    return plan;
}

// Tests x and y alone, the two axes the responses here work in. One infinite or NaN component is
// enough to fail.
bool Finite(const GameObject& object)
{
    const Point3d& at = TransformOf(object).GetTranslation();
    const Vector3d& v = PhysicsOf(object).GetVelocity();
    return std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(v.x) && std::isfinite(v.y);
}
} // namespace

TEST(RigidBody, FallingBoxLeavesAStaticFloorWithRestitutionAndIsLiftedClear)
{
    // The crate's bottom is 0.1 into the floor's top; whichever was registered first raises the event.
    for (bool floorFirst : {true, false})
    {
        // A new scene for each pass makes registration order the only difference between the two
        // runs.
        PhysicsScene scene;
        GameObject* crate = nullptr;
        if (floorFirst)
        {
            scene.AddBox(Floor(), Vector2d(5, 0.5f));
        }
        crate = &scene.AddBox(Crate(Point3d(0, 0.9f, 0), Vector3d(0, -4)), Vector2d(0.5f, 0.5f));
        if (!floorFirst)
        {
            scene.AddBox(Floor(), Vector2d(5, 0.5f));
        }
        scene.Collide();
        // An overlapping pair must raise one event in either order; a second one could answer the
        // same contact twice and spoil the numbers below.
        ASSERT_EQ(scene.recorder.events.size(), 1u);
        // The fall of 4 comes back as 4 * 0.9801 = 3.9204 upwards, since the two restitutions are
        // multiplied and the floor takes no share.
        EXPECT_FLOAT_EQ(PhysicsOf(*crate).GetVelocity().y, 4.0f * kE) << floorFirst;
        EXPECT_EQ(PhysicsOf(*crate).GetVelocity().x, 0.0f);
        // The push is 1.25 times the overlap, so the crate ends at 0.9 + 0.125 = 1.025, which is
        // 0.025 above the touching height of 1.
        EXPECT_FLOAT_EQ(TransformOf(*crate).GetTranslation().y, 0.9f + 1.25f * 0.1f) << floorFirst;
    }
}

TEST(RigidBody, FrictionActsOnFloorsAndNotOnWalls)
{
    PhysicsScene floorScene;
    GameObject& onFloor =
        floorScene.AddBox(Crate(Point3d(0, 0.9f, 0), Vector3d(3, -2)), Vector2d(0.5f, 0.5f));
    // Here the crate was registered before the floor, so this also covers friction when the moving
    // body comes first in the pair.
    floorScene.AddBox(Floor(), Vector2d(5, 0.5f));
    floorScene.Collide();
    // Friction takes 0.05 of the normal speed 2 off the sliding speed.
    EXPECT_FLOAT_EQ(PhysicsOf(onFloor).GetVelocity().x, 3.0f - 0.05f * 2.0f);
    // Friction leaves the bounce itself alone: the normal speed 2 returns as 1.9602 while the
    // sliding speed drops from 3 to 2.9.
    EXPECT_FLOAT_EQ(PhysicsOf(onFloor).GetVelocity().y, 2.0f * kE);

    PhysicsScene wallScene;
    // The wall's right face is at x 0.5 and the crate's left side at 0.4, so the overlap of 0.1 is
    // now along x and the vertical speed 3 is the sliding part.
    GameObject& onWall = wallScene.AddBox(Crate(Point3d(0.9f, 0, 0), Vector3d(-2, 3)), Vector2d(0.5f, 0.5f));
    BodyPlan wall = Floor("Wall");
    wallScene.AddBox(wall, Vector2d(0.5f, 5));
    wallScene.Collide();
    EXPECT_FLOAT_EQ(PhysicsOf(onWall).GetVelocity().x, 2.0f * kE);
    // Compared exactly, because even a tiny friction term on a side contact would change the 3.
    EXPECT_EQ(PhysicsOf(onWall).GetVelocity().y, 3.0f) << "sliding along a wall loses nothing";
}

TEST(RigidBody, BoxSlidingOnAFloorSlowsToAStopButFallsFreelyAlongAWall)
{
    PhysicsScene floorScene;
    // Half a width of 50 gives the box room to come to rest before it could slide off the end.
    floorScene.AddBox(Floor(), Vector2d(50, 0.5f));
    // The crate starts just touching, its bottom at 0.5. Gravity has to be on: friction is a
    // fraction of the normal speed, so without a pull into the floor there would be nothing to
    // slow the box.
    GameObject& slider =
        floorScene.AddBox(Crate(Point3d(0, 1.0f, 0), Vector3d(6, 0), true), Vector2d(0.5f, 0.5f));
    float previous = 6.0f;
    int slowingFrames = 0;
    for (int frame = 0; frame < 600; ++frame)
    {
        floorScene.Step();
        const float vx = PhysicsOf(slider).GetVelocity().x;
        EXPECT_LE(vx, previous) << "friction never speeds the box up";
        EXPECT_GE(vx, 0.0f) << "friction never turns the box back";
        // Counts the frames in which the speed really dropped, which tells a gradual slowdown from
        // a single jump to zero.
        slowingFrames += vx < previous ? 1 : 0;
        previous = vx;
    }
    EXPECT_GT(slowingFrames, 10);
    // Exact zero is demanded, not just a small speed: friction that merely shrank the speed could
    // leave a lasting creep.
    EXPECT_EQ(PhysicsOf(slider).GetVelocity().x, 0.0f) << "stopped, the snap holds it";

    // Pressed against a wall while falling: it keeps exactly the vertical speed of a free fall.
    PhysicsScene wallScene;
    wallScene.AddBox(Floor("Wall"), Vector2d(0.5f, 100));
    // The crate's left side is at 0.49 against a wall face at 0.5, so it begins with an overlap of
    // 0.01 and is moving further in.
    BodyPlan pressed = Crate(Point3d(0.99f, 0, 0), Vector3d(-1, 0), true);
    GameObject& faller = wallScene.AddBox(pressed, Vector2d(0.5f, 0.5f));
    // Each contact throws the crate off the wall, so this strong sideways pull is needed to bring
    // it back again and again during the fall.
    PhysicsOf(faller).SetAcceleration(Vector3d(-200, 0));
    // The reference has the same starting velocity and gravity but begins at x 20, far from the
    // wall, so its vertical speed is that of an undisturbed fall.
    BodyPlan free = Crate(Point3d(20, 0, 0), Vector3d(-1, 0), true);
    free.name = "Free";
    GameObject& reference = wallScene.AddBox(free, Vector2d(0.5f, 0.5f));
    int contacts = 0;
    for (int frame = 0; frame < 60; ++frame)
    {
        // Cleared before each step, otherwise one early contact would make every later frame count
        // as a contact.
        wallScene.recorder.events.clear();
        wallScene.Step();
        contacts += wallScene.recorder.events.empty() ? 0 : 1;
        // Both bodies go through the same gravity steps, so their vertical speeds can be compared
        // exactly; the smallest loss at the wall breaks the equality.
        EXPECT_EQ(PhysicsOf(faller).GetVelocity().y, PhysicsOf(reference).GetVelocity().y) << frame;
    }
    // Guards the comparison above, which would also hold if the crate had left the wall at once
    // and fallen freely.
    EXPECT_GT(contacts, 10);
}

TEST(RigidBody, BoxRestsOnAFloor)
{
    PhysicsScene scene;
    scene.AddBox(Floor(), Vector2d(5, 0.5f));
    // Placed at the exact touching height, so any sinking or hopping seen later comes from gravity
    // and the responses to it, not from the start.
    GameObject& crate = scene.AddBox(Crate(Point3d(1, 1.0f, 0), Vector3d(0, 0), true), Vector2d(0.5f, 0.5f));
    for (int frame = 0; frame < 300; ++frame)
    {
        scene.Step();
        const Point3d& at = TransformOf(crate).GetTranslation();
        // Resting contact hovers within a hair of the floor's top (y = 1 for the crate's centre).
        EXPECT_NEAR(at.y, 1.0f, 0.03f) << frame;
        // With no sideways speed at the start, neither friction nor the push may move the crate
        // along the floor, hence the exact comparison.
        EXPECT_EQ(at.x, 1.0f);
    }
    // A small leftover speed is allowed, because gravity and the contact response keep acting
    // against each other while the crate rests.
    EXPECT_LT(std::abs(PhysicsOf(crate).GetVelocity().y), 0.5f);
}

TEST(RigidBody, HeadOnDynamicBodiesBothBounce)
{
    const float s = 4.0f;
    PhysicsScene scene;
    // The centres are 0.9 apart and the half widths add up to 1, which gives the overlap of 0.1
    // used below.
    GameObject& left = scene.AddBox(Crate(Point3d(-0.45f, 0, 0), Vector3d(s, 0)), Vector2d(0.5f, 0.5f));
    BodyPlan rightSpec = Crate(Point3d(0.45f, 0, 0), Vector3d(-s, 0));
    rightSpec.name = "Right";
    GameObject& right = scene.AddBox(rightSpec, Vector2d(0.5f, 0.5f));
    scene.Collide();
    // The closing speed is 8 and each body's speed changes by 0.9801 * 8 = 7.8408, so the left one
    // goes from 4 to -3.8408 and the right one mirrors it.
    EXPECT_FLOAT_EQ(PhysicsOf(left).GetVelocity().x, -(2 * kE - 1) * s);
    EXPECT_FLOAT_EQ(PhysicsOf(right).GetVelocity().x, (2 * kE - 1) * s);
    // Each is pushed half of 1.25 times the 0.1 overlap.
    EXPECT_FLOAT_EQ(TransformOf(left).GetTranslation().x, -0.45f - 0.0625f);
    EXPECT_FLOAT_EQ(TransformOf(right).GetTranslation().x, 0.45f + 0.0625f);

    // Equal masses with e = 1 exchange their speeds; unequal masses share by the other's weight.
    PhysicsScene elastic;
    // Two circles of radius 1 with centres 1.9 apart overlap by 0.1. Their masses stay at the
    // default and are therefore equal.
    GameObject& a = elastic.AddCircle(Crate(Point3d(0, 0, 0), Vector3d(3, 0)), 1.0f);
    BodyPlan bSpec = Crate(Point3d(1.9f, 0, 0), Vector3d(-1, 0));
    bSpec.name = "B";
    GameObject& b = elastic.AddCircle(bSpec, 1.0f);
    // Both bodies must be set, since the contact uses the product of the two values: one left at
    // 0.99 would give 0.99 instead of 1.
    PhysicsOf(a).SetRestitution(1.0f);
    PhysicsOf(b).SetRestitution(1.0f);
    elastic.Collide();
    // The closing speed is 3 - (-1) = 4, so the first goes to 3 - 4 = -1 and the second to -1 + 4
    // = 3.
    EXPECT_FLOAT_EQ(PhysicsOf(a).GetVelocity().x, -1.0f);
    EXPECT_FLOAT_EQ(PhysicsOf(b).GetVelocity().x, 3.0f);
}

TEST(RigidBody, HeavyBodyPushesADynamicOneAndStaysPut)
{
    for (bool heavyFirst : {true, false})
    {
        PhysicsScene scene;
        BodyPlan heavy = Crate(Point3d(0, 0, 0), Vector3d(1, 0));
        heavy.name = "Heavy";
        heavy.bodyType = HEAVY_BODY;
        // The boxes have half widths of 1 and centres 1.9 apart, an overlap of 0.1. They close at
        // 1 + 2 = 3.
        const BodyPlan light = Crate(Point3d(1.9f, 0, 0), Vector3d(-2, 0));
        GameObject* heavyObject = nullptr;
        GameObject* crate = nullptr;
        if (heavyFirst)
        {
            heavyObject = &scene.AddBox(heavy, Vector2d(1, 1));
            crate = &scene.AddBox(light, Vector2d(1, 1));
        }
        else
        {
            crate = &scene.AddBox(light, Vector2d(1, 1));
            heavyObject = &scene.AddBox(heavy, Vector2d(1, 1));
        }
        scene.Collide();
        // The heavy body keeps its place and speed exactly, so the light one takes the whole push
        // of 0.125 and ends at 2.025, not half of it as between two dynamic bodies.
        EXPECT_EQ(TransformOf(*heavyObject).GetTranslation().x, 0.0f) << heavyFirst;
        EXPECT_EQ(PhysicsOf(*heavyObject).GetVelocity().x, 1.0f) << heavyFirst;
        EXPECT_FLOAT_EQ(TransformOf(*crate).GetTranslation().x, 1.9f + 1.25f * 0.1f) << heavyFirst;
        // Reflected off the heavy body's motion: relative speed 3 comes back times e.
        EXPECT_FLOAT_EQ(PhysicsOf(*crate).GetVelocity().x, -2.0f + (1 + kE) * 3.0f) << heavyFirst;
    }
}

TEST(RigidBody, BodyTypesDecideWhoMoves)
{
    struct Case
    {
        int typeA;
        int typeB;
        bool aMoves;
        bool bMoves;
    };
    // Static outranks heavy and heavy outranks dynamic; only the lower rank moves. Equal ranks
    // share the move, except two static bodies, which both stay. A type outside the three known
    // ones, here 3 and -1, stops the response for its partner as well, even when that partner is
    // dynamic.
    const Case cases[] = {
        {STATIC_BODY, DYNAMIC_BODY, false, true}, {STATIC_BODY, HEAVY_BODY, false, true},
        {DYNAMIC_BODY, STATIC_BODY, true, false}, {DYNAMIC_BODY, HEAVY_BODY, true, false},
        {HEAVY_BODY, STATIC_BODY, true, false},   {HEAVY_BODY, DYNAMIC_BODY, false, true},
        {DYNAMIC_BODY, DYNAMIC_BODY, true, true}, {HEAVY_BODY, HEAVY_BODY, true, true},
        {STATIC_BODY, STATIC_BODY, false, false}, {3, DYNAMIC_BODY, false, false},
        {DYNAMIC_BODY, -1, false, false},
    };
    for (const Case& c : cases)
    {
        PhysicsScene scene;
        BodyPlan a = Crate(Point3d(0, 0, 0), Vector3d(0, 0));
        a.name = "A";
        a.bodyType = c.typeA;
        // B sits above A with an overlap of 0.1 and falls towards it, so the pair is always
        // approaching and a body that stays put does so because of its type.
        BodyPlan b = Crate(Point3d(0, 1.9f, 0), Vector3d(0, -2));
        b.name = "B";
        b.bodyType = c.typeB;
        GameObject& objectA = scene.AddBox(a, Vector2d(1, 1));
        GameObject& objectB = scene.AddBox(b, Vector2d(1, 1));
        scene.Collide();
        // The event is raised whatever the types are. Asserting it first keeps the rows where
        // nobody moves from passing just because the shapes missed each other.
        ASSERT_EQ(scene.recorder.events.size(), 1u);
        // Any difference from the starting value counts as a move, so the start positions 0 and
        // 1.9 and the speeds 0 and -2 must match the plans above.
        EXPECT_EQ(TransformOf(objectA).GetTranslation().y != 0.0f, c.aMoves) << c.typeA << "/" << c.typeB;
        EXPECT_EQ(TransformOf(objectB).GetTranslation().y != 1.9f, c.bMoves) << c.typeA << "/" << c.typeB;
        EXPECT_EQ(PhysicsOf(objectA).GetVelocity().y != 0.0f, c.aMoves) << c.typeA << "/" << c.typeB;
        EXPECT_EQ(PhysicsOf(objectB).GetVelocity().y != -2.0f, c.bMoves) << c.typeA << "/" << c.typeB;
    }
}

TEST(RigidBody, ContactsThatNeedNoAnswerLeaveBothBodiesAlone)
{
    struct Case
    {
        const char* what;
        bool crateTrigger;
        bool floorTrigger;
        Vector3d velocity;
    };
    // The trigger rows use a falling velocity that would otherwise bounce, and the last row
    // overlaps just as deeply but moves up at 2. The sideways 3 would also reveal friction applied
    // by mistake.
    const Case cases[] = {
        {"the crate is a trigger", true, false, Vector3d(3, -4)},
        {"the floor is a trigger", false, true, Vector3d(3, -4)},
        {"already separating", false, false, Vector3d(3, 2)},
    };
    for (const Case& c : cases)
    {
        PhysicsScene scene;
        BodyPlan floor = Floor();
        floor.trigger = c.floorTrigger;
        BodyPlan crateSpec = Crate(Point3d(0, 0.9f, 0), c.velocity);
        crateSpec.trigger = c.crateTrigger;
        scene.AddBox(floor, Vector2d(5, 0.5f));
        GameObject& crate = scene.AddBox(crateSpec, Vector2d(0.5f, 0.5f));
        scene.Collide();
        EXPECT_EQ(scene.recorder.events.size(), 1u) << c.what << ": behaviors still hear it";
        EXPECT_EQ(PhysicsOf(crate).GetVelocity(), c.velocity) << c.what;
        EXPECT_EQ(TransformOf(crate).GetTranslation(), Point3d(0, 0.9f, 0)) << c.what;
    }
}

TEST(RigidBody, ShallowContactsChangeVelocitiesButNotPositions)
{
    PhysicsScene scene;
    scene.AddBox(Floor(), Vector2d(5, 0.5f));
    // The overlap is only 0.005. The bounce is still due, but such a shallow contact is not pushed
    // apart, whereas the 0.1 used in the other tests is.
    GameObject& crate = scene.AddBox(Crate(Point3d(0, 0.995f, 0), Vector3d(0, -4)), Vector2d(0.5f, 0.5f));
    scene.Collide();
    EXPECT_FLOAT_EQ(PhysicsOf(crate).GetVelocity().y, 4.0f * kE);
    EXPECT_EQ(TransformOf(crate).GetTranslation().y, 0.995f);
}

TEST(RigidBody, ResponsesWithoutTwoBodiesOrWithBrokenValuesAreSkipped)
{
    // The floor has a collider and a rigid body but no Physics: in either order nothing answers.
    for (bool floorFirst : {true, false})
    {
        PhysicsScene scene;
        BodyPlan floor = Floor();
        // Without Physics the floor has no velocity or mass to work with, so the crate must not be
        // answered as if it had hit a static body.
        floor.physics = false;
        GameObject* crate = nullptr;
        if (floorFirst)
        {
            scene.AddBox(floor, Vector2d(5, 0.5f));
        }
        crate = &scene.AddBox(Crate(Point3d(0, 0.9f, 0), Vector3d(0, -4)), Vector2d(0.5f, 0.5f));
        if (!floorFirst)
        {
            scene.AddBox(floor, Vector2d(5, 0.5f));
        }
        scene.Collide();
        EXPECT_EQ(scene.recorder.events.size(), 1u);
        EXPECT_EQ(PhysicsOf(*crate).GetVelocity(), Vector3d(0, -4)) << floorFirst;
        EXPECT_EQ(TransformOf(*crate).GetTranslation(), Point3d(0, 0.9f, 0)) << floorFirst;
    }

    // Massless bodies answer like equal masses; absurd masses leave the contact unanswered.
    struct Case
    {
        float mass;
        bool answered;
    };
    // Two zero masses add up to zero, which cannot be divided by when sharing the answer. Two
    // masses of 3e38 add up to more than a float holds, about 3.4e38, so their sum becomes
    // infinite.
    for (const Case& c : {Case{0.0f, true}, Case{3e38f, false}})
    {
        PhysicsScene scene;
        GameObject& left = scene.AddBox(Crate(Point3d(-0.45f, 0, 0), Vector3d(4, 0)), Vector2d(0.5f, 0.5f));
        BodyPlan rightSpec = Crate(Point3d(0.45f, 0, 0), Vector3d(-4, 0));
        rightSpec.name = "Right";
        GameObject& right = scene.AddBox(rightSpec, Vector2d(0.5f, 0.5f));
        PhysicsOf(left).SetMass(c.mass);
        PhysicsOf(right).SetMass(c.mass);
        scene.Collide();
        EXPECT_TRUE(Finite(left) && Finite(right)) << c.mass;
        // Checked apart from finiteness, so that a skipped contact and an answered one cannot be
        // mistaken for each other.
        EXPECT_EQ(PhysicsOf(left).GetVelocity().x != 4.0f, c.answered) << c.mass;
        if (c.answered)
        {
            // 4 - 7.8408 = -3.8408, the same result as for two equal ordinary masses closing at 8.
            EXPECT_FLOAT_EQ(PhysicsOf(left).GetVelocity().x, 4.0f - 8.0f * kE);
        }
    }
}

TEST(RigidBody, CoincidentCirclesSeparateVertically)
{
    PhysicsScene scene;
    // Equal centres give a distance of zero and so no direction to separate along; dividing by
    // that distance would yield NaN. A vertical direction is used instead.
    GameObject& first = scene.AddCircle(Crate(Point3d(2, 2, 0), Vector3d(0, 0)), 0.5f);
    BodyPlan secondSpec = Crate(Point3d(2, 2, 0), Vector3d(0, 0));
    secondSpec.name = "Second";
    GameObject& second = scene.AddCircle(secondSpec, 0.5f);
    // Resting bodies need an approach to be answered; give the pair one along the chosen direction.
    PhysicsOf(first).SetVelocity(Vector3d(0, -1));
    scene.Collide();
    EXPECT_TRUE(Finite(first) && Finite(second));
    EXPECT_GT(TransformOf(first).GetTranslation().y, 2.0f) << "the first goes up";
    EXPECT_LT(TransformOf(second).GetTranslation().y, 2.0f) << "the second goes down";
    // The chosen direction has no sideways part, so x must stay exactly as it was.
    EXPECT_EQ(TransformOf(first).GetTranslation().x, 2.0f);
}

TEST(RigidBody, IgnoresForeignEvents)
{
    PhysicsScene scene;
    GameObject& floor = scene.AddBox(Floor(), Vector2d(5, 0.5f));
    GameObject& crate = scene.AddBox(Crate(Point3d(0, 0.9f, 0), Vector3d(0, -4)), Vector2d(0.5f, 0.5f));
    TraceCapture quiet;
    // This body is driven by hand and never added to the scene. It works on the crate's own
    // Physics, so its effect can be read there without a Collide.
    RigidBody body(&crate);
    Event other(&floor, "Break");
    EXPECT_FALSE(body.OnNotify(nullptr, &other));
    EXPECT_EQ(PhysicsOf(crate).GetVelocity(), Vector3d(0, -4));

    // The crate is the second object of the event here. The vector carries the overlap of 0.1
    // along y, matching where the two boxes stand.
    CollisionEvent plain(&floor, &crate, Vector3d(0, 0.1f));
    EXPECT_FALSE(body.OnNotify(nullptr, &plain)) << "never consumes";
    // The return value does not tell whether the event was answered: it is false here too,
    // although the crate's speed was reversed to 3.9204.
    EXPECT_FLOAT_EQ(PhysicsOf(crate).GetVelocity().y, 4.0f * kE);
}

TEST(RigidBody, AStaticBodyCarriedByPositionLiftsABodyRestingOnIt)
{
    // A lift moved by its position has no velocity: a crate on it with a small rebound left over from
    // landing seemed to draw away from it, so the lift rose through the crate. Its carried motion counts.
    struct Case
    {
        const char* what;
        float liftRise;
        bool lifted;
    };
    const Case cases[] = {
        {"rising into the crate", 0.1f, true},
        {"standing still under a crate that rises off it", 0.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PhysicsScene scene;
        GameObject& lift = scene.AddBox(Floor("Lift"), Vector2d(2, 0.5f));
        // Resting on the lift's top at y 0.5, rising off it at a hair's speed.
        GameObject& crate =
            scene.AddBox(Crate(Point3d(0, 1.0f, 0), Vector3d(0, 0.004f)), Vector2d(0.5f, 0.5f));
        // This step runs before the lift is moved, so the next one has an earlier position to
        // measure the lift's displacement from.
        scene.Step();
        TransformOf(lift).SetTranslation(Point3d(0, c.liftRise, 0));
        // Taken after the first step, so it already includes that step's small drift and the
        // checks below measure the second step alone.
        const float before = TransformOf(crate).GetTranslation().y;
        scene.Step();
        // Motion is the distance carried divided by the frame time, kept apart from velocity,
        // which stays zero for the static lift.
        EXPECT_NEAR(PhysicsOf(lift).GetMotion().y, c.liftRise / PhysicsScene::kFrame, 1e-2f);
        EXPECT_EQ(PhysicsOf(lift).GetVelocity().y, 0.0f) << "a static body keeps no velocity";
        if (c.lifted)
        {
            // The crate must gain at least the lift's whole rise of 0.1, otherwise the lift would
            // sink further into it with each frame.
            EXPECT_GE(TransformOf(crate).GetTranslation().y, before + c.liftRise) << "carried up";
        }
        else
        {
            // Gravity is off and the crate drifts at only 0.004, so a gain of 0.01 or more within
            // one step would mean that it had been pushed.
            EXPECT_LT(TransformOf(crate).GetTranslation().y, before + 0.01f) << "left to draw away";
        }
    }
}
