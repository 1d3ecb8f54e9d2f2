/*
 * Hands pairs straight to Collision::TestPair and checks whether they meet, which collider raises
 * the CollisionEvent and what contact vector it carries. The scenes supply still bodies and a
 * recorder, and no walk over registered colliders is involved. The vector points from the event's
 * source to the other object and is as long as the overlap. Boxes are compared by sample points on
 * their sides, circles by the distance of their centres, and a box with a circle by the circle's
 * nearest point.
 */
#include "physics/Collision.h"

#include "PhysicsScene.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
// Static bodies without rigid bodies: the tests see the raw contact, nothing moves.
BodyPlan Still(const std::string& name, const Point3d& at)
{
    BodyPlan plan;
    plan.name = name;
    plan.position = at;
    plan.bodyType = STATIC_BODY;
    plan.rigidBody = false;
    return plan;
}

bool Finite(const Vector3d& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}
} // namespace

TEST(Collision, BoxBoxResolvesAlongTheAxisOfTheSampleThatDecided)
{
    struct Case
    {
        const char* what;
        Point3d b;
        Vector2d halfB;
        Vector3d expected;
    };
    // A is the box (0, 0) with half scale (1, 1); B is placed around it.
    const Case cases[] = {
        {"A lands on B: A's bottom middle is inside B", Point3d(0, -1.4f, 0), Vector2d(3, 0.5f),
         Vector3d(0, -0.1f)},
        {"B lands on A: B's bottom middle is inside A", Point3d(0, 1.4f, 0), Vector2d(0.5f, 0.5f),
         Vector3d(0, 0.1f)},
        {"B against A's right side", Point3d(1.3f, 0, 0), Vector2d(0.5f, 0.5f), Vector3d(0.2f, 0)},
        {"A against B's left side", Point3d(-2.8f, 0, 0), Vector2d(2, 3), Vector3d(-0.2f, 0)},
        {"B sunk near A's corner: a quarter sample decides", Point3d(1.2f, 1.2f, 0), Vector2d(0.5f, 0.5f),
         Vector3d(0.0f, 0.3f)},
    };
    for (const Case& c : cases)
    {
        PhysicsScene scene;
        GameObject& a = scene.AddBox(Still("A", Point3d(0, 0, 0)), Vector2d(1, 1));
        GameObject& b = scene.AddBox(Still("B", c.b), c.halfB);
        EXPECT_TRUE(Collision::TestPair(ColliderOf(a), ColliderOf(b))) << c.what;
        ASSERT_EQ(scene.recorder.events.size(), 1u) << c.what;
        const EventRecorder::Heard& heard = scene.recorder.events[0];
        EXPECT_EQ(heard.name, "CollisionEvent");
        EXPECT_EQ(heard.source, "A");
        EXPECT_EQ(heard.other, "B");
        EXPECT_NEAR(heard.vector.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(heard.vector.y, c.expected.y, 1e-5f) << c.what;
    }
}

// In the last case the boxes share the square from 0.9 to 1 on both axes. B's corner is in it, but
// corners are not samples, and the nearest sample on B's bottom side, at x = 1.4, is outside A.
TEST(Collision, BoxesThatOnlyTouchOrOverlapAtCornersDoNotMeet)
{
    struct Case
    {
        Point3d b;
    };
    // Edges exactly touching, and a corner-only overlap that no side sample reaches.
    const Case cases[] = {{Point3d(2, 0, 0)}, {Point3d(0, -2, 0)}, {Point3d(1.9f, 1.9f, 0)}};
    for (const Case& c : cases)
    {
        PhysicsScene scene;
        GameObject& a = scene.AddBox(Still("A", Point3d(0, 0, 0)), Vector2d(1, 1));
        GameObject& b = scene.AddBox(Still("B", c.b), Vector2d(1, 1));
        EXPECT_FALSE(Collision::TestPair(ColliderOf(a), ColliderOf(b))) << c.b.x << "," << c.b.y;
        EXPECT_TRUE(scene.recorder.events.empty());
    }
}

TEST(Collision, BoxCircleTakesTheBoxAsAAndPointsTowardsTheCircle)
{
    struct Case
    {
        const char* what;
        Point3d circle;
        Vector3d expected;
    };
    // Box (0, 0) with half scale (1, 1); circle of radius 0.5.
    const Case cases[] = {
        {"sideways", Point3d(1.3f, 0, 0), Vector3d(0.2f, 0)},
        {"from above", Point3d(0, 1.3f, 0), Vector3d(0, 0.2f)},
        {"from below left", Point3d(-0.2f, -1.4f, 0), Vector3d(0, -0.1f)},
        // Along the diagonal from the corner (1, 1) to the circle's nearest point.
        {"at the corner", Point3d(1.2f, 1.2f, 0),
         Vector3d((0.5f - 0.2f * std::sqrt(2.0f)) / std::sqrt(2.0f),
                  (0.5f - 0.2f * std::sqrt(2.0f)) / std::sqrt(2.0f))},
    };
    for (const Case& c : cases)
    {
        // Both the order of creation and the order of arguments are swapped, yet source, other and
        // vector must come out the same.
        for (bool circleFirst : {false, true})
        {
            PhysicsScene scene;
            GameObject* box = nullptr;
            GameObject* circle = nullptr;
            if (circleFirst)
            {
                circle = &scene.AddCircle(Still("Circle", c.circle), 0.5f);
                box = &scene.AddBox(Still("Box", Point3d(0, 0, 0)), Vector2d(1, 1));
                EXPECT_TRUE(Collision::TestPair(ColliderOf(*circle), ColliderOf(*box))) << c.what;
            }
            else
            {
                box = &scene.AddBox(Still("Box", Point3d(0, 0, 0)), Vector2d(1, 1));
                circle = &scene.AddCircle(Still("Circle", c.circle), 0.5f);
                EXPECT_TRUE(Collision::TestPair(ColliderOf(*box), ColliderOf(*circle))) << c.what;
            }
            ASSERT_EQ(scene.recorder.events.size(), 1u) << c.what;
            const EventRecorder::Heard& heard = scene.recorder.events[0];
            EXPECT_EQ(heard.source, "Box") << "the box raises the event in either order";
            EXPECT_EQ(heard.other, "Circle");
            EXPECT_NEAR(heard.vector.x, c.expected.x, 1e-5f) << c.what;
            EXPECT_NEAR(heard.vector.y, c.expected.y, 1e-5f) << c.what;
        }
    }
}

TEST(Collision, CircleCircleOverlapsStrictlyInsideTheirReach)
{
    PhysicsScene scene;
    GameObject& a = scene.AddCircle(Still("A", Point3d(0, 0, 0)), 1.0f);
    GameObject& b = scene.AddCircle(Still("B", Point3d(1.5f, 0, 0)), 1.0f);
    GameObject& touching = scene.AddCircle(Still("C", Point3d(0, -2, 0)), 1.0f);
    // The reach is 1 + 1 = 2, so centres 1.5 apart overlap by 0.5. The single event below shows
    // that the pair that only touches raised nothing.
    EXPECT_TRUE(Collision::TestPair(ColliderOf(a), ColliderOf(b)));
    EXPECT_FALSE(Collision::TestPair(ColliderOf(a), ColliderOf(touching))) << "touching rims do not meet";
    ASSERT_EQ(scene.recorder.events.size(), 1u);
    EXPECT_NEAR(scene.recorder.events[0].vector.x, 0.5f, 1e-6f);
    EXPECT_EQ(scene.recorder.events[0].vector.y, 0.0f);
}

TEST(Collision, ShapesWithoutADirectionTakeTheFirstAsStraightAbove)
{
    PhysicsScene scene;
    GameObject& a = scene.AddCircle(Still("A", Point3d(3, 3, 0)), 1.0f);
    GameObject& b = scene.AddCircle(Still("B", Point3d(3, 3, 0)), 0.5f);
    // The centres coincide, so the offset has no length to divide by and a fixed direction
    // replaces it. The overlap is the whole reach, 1 + 0.5.
    EXPECT_TRUE(Collision::TestPair(ColliderOf(a), ColliderOf(b)));
    ASSERT_EQ(scene.recorder.events.size(), 1u);
    EXPECT_EQ(scene.recorder.events[0].vector, Vector3d(0, -1.5f)) << "from A down to B, the full reach";

    // A circle centred exactly on a box corner: its point towards the corner is taken straight up,
    // which lies on the box's outline, so this frame reports no contact and nothing is non-finite.
    PhysicsScene corner;
    GameObject& box = corner.AddBox(Still("Box", Point3d(0, 0, 0)), Vector2d(1, 1));
    // Circles from earlier corners stay in the scene, but TestPair looks only at the two it is
    // given. Its answer is not checked here, only that an event, if one is raised, holds finite
    // numbers.
    for (const Point3d& at : {Point3d(1, 1, 0), Point3d(-1, -1, 0), Point3d(1, -1, 0), Point3d(-1, 1, 0)})
    {
        GameObject& circle = corner.AddCircle(Still("Circle", at), 0.5f);
        Collision::TestPair(ColliderOf(box), ColliderOf(circle));
    }
    for (const EventRecorder::Heard& heard : corner.recorder.events)
    {
        EXPECT_TRUE(Finite(heard.vector));
    }
}

TEST(Collision, PairsWithoutATransformOrOfAnUnknownShapeNeverMeet)
{
    PhysicsScene scene;
    GameObject& a = scene.AddBox(Still("A", Point3d(0, 0, 0)), Vector2d(1, 1));
    TraceCapture quiet;
    GameObject loose("Loose");
    BoxCollider& looseBox = *loose.Add<BoxCollider>();
    // Without a transform the loose box has no position to test. Both orders are tried, since
    // either side may be the one that lacks it.
    EXPECT_FALSE(Collision::TestPair(ColliderOf(a), looseBox));
    EXPECT_FALSE(Collision::TestPair(looseBox, ColliderOf(a)));

    // A collider of a shape the pair tests do not know.
    class Odd : public Collider
    {
    public:
        explicit Odd(GameObject* owner) : Collider(owner, 7) {}
        std::unique_ptr<Component> Clone(GameObject*) const override { return nullptr; }
        // Claims every point, so a pair test that fell back on point queries would report a
        // contact.
        bool ContainsPoint(const Point3d&, bool) override { return true; }
        RayQueryResult RayQuery(const Vector2d&, const Vector2d&) const override { return {}; }
    };
    GameObject oddObject("Odd");
    // With a transform in place, the unknown shape is the only reason left for the pair not to
    // meet.
    oddObject.Add<Transform>();
    Odd odd(&oddObject);
    EXPECT_FALSE(Collision::TestPair(ColliderOf(a), odd));
    EXPECT_FALSE(Collision::TestPair(odd, ColliderOf(a)));
    EXPECT_TRUE(scene.recorder.events.empty());
}
