/*
 * Checks colliders one at a time, without pairing them: which points they contain, what a ray
 * query answers, what a clone carries over and how many an object accepts. Shape builds an object
 * with a transform and one collider, and the tests set offset and size on that collider before
 * querying it. Boxes and circles share the strict inside rule, but their ray distances differ in
 * meaning: along the ray for a box, from the centre to the ray's line for a circle.
 */
#include "engine/TraceCapture.h"
#include "math/MathUtils.h"
#include "objects/Event.h"
#include "objects/GameObject.h"
#include "objects/Observer.h"
#include "physics/BoxCollider.h"
#include "physics/CircleCollider.h"
#include "physics/CollisionGroupTable.h"
#include "physics/Transform.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
// Index i in each list describes the same event. An event of another type fails the test and adds
// nothing, which keeps the lists equally long.
struct PointRecorder : Observer
{
    bool OnNotify(Subject* sender, Event* event) override
    {
        const auto* occupied = dynamic_cast<const OccupiedPointEvent*>(event);
        EXPECT_NE(occupied, nullptr);
        if (occupied != nullptr)
        {
            senders.push_back(sender);
            names.push_back(occupied->name);
            points.push_back(occupied->point);
            colliders.push_back(occupied->collider);
            sources.push_back(occupied->source);
        }
        return false;
    }
    std::vector<Subject*> senders;
    std::vector<std::string> names;
    std::vector<Point3d> points;
    std::vector<Collider*> colliders;
    std::vector<GameObject*> sources;
};

// An object at `at` with the collider made by `make`.
template <class T>
struct Shape
{
    // The transform goes on before the collider and carries a scale of 3 and a rotation, so a
    // query that applied them would give different answers. The object owns the collider, and the
    // plain pointer is valid only while the object lives.
    explicit Shape(const Point3d& at) : object(std::make_unique<GameObject>("Shape"))
    {
        object->Add<Transform>(at, 3.0f, 3.0f, 1.0f);
        collider = object->Add<T>();
    }
    TraceCapture quiet;
    std::unique_ptr<GameObject> object;
    T* collider;
};
} // namespace

TEST(BoxCollider, ContainsPointsStrictlyInsideItsOffsetBox)
{
    // Box centred on (2, 1) + (1, 0) with half scale (1, 0.5): x from 2 to 4, y from 0.5 to 1.5. The
    // transform's scale and rotation do not count.
    Shape<BoxCollider> box(Point3d(2, 1, 0));
    box.collider->SetCenterOffset(Vector3d(1, 0));
    // The sign is dropped: -1 acts as a half width of 1, which gives the range from 2 to 4.
    box.collider->SetHalfScale(Vector2d(-1, 0.5f));
    struct Case
    {
        Point3d point;
        bool inside;
    };
    // Points on an edge, such as x = 4 or y = 1.5, are outside, while 0.01 further in is inside.
    // The last point has z = 7 and still counts, because depth plays no part.
    const Case cases[] = {{Point3d(3, 1, 0), true},     {Point3d(3.99f, 1.49f, 0), true},
                          {Point3d(4, 1, 0), false},    {Point3d(3, 1.5f, 0), false},
                          {Point3d(2, 0.5f, 0), false}, {Point3d(1.9f, 1, 0), false},
                          {Point3d(3, 1.6f, 0), false}, {Point3d(2.01f, 0.51f, 7), true}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(box.collider->ContainsPoint(c.point, false), c.inside) << c.point.x << ", " << c.point.y;
    }
}

TEST(CircleCollider, ContainsPointsStrictlyInsideItsRim)
{
    Shape<CircleCollider> circle(Point3d(0, 0, 0));
    circle.collider->SetCenterOffset(Vector3d(0, 1));
    // A negative radius becomes its absolute value. With the centre at (0, 1), both (2, 1) and (0,
    // -1) lie exactly on the rim.
    circle.collider->SetRadius(-2.0f);
    EXPECT_FLOAT_EQ(circle.collider->GetRadius(), 2.0f);
    EXPECT_TRUE(circle.collider->ContainsPoint(Point3d(0, 1, 0), false));
    EXPECT_TRUE(circle.collider->ContainsPoint(Point3d(1.9f, 1, 0), false));
    EXPECT_FALSE(circle.collider->ContainsPoint(Point3d(2, 1, 0), false)) << "the rim is outside";
    EXPECT_FALSE(circle.collider->ContainsPoint(Point3d(0, -1, 0), false));
}

// The flag does not change the answer, only whether a hit raises an event; a miss raises none even
// with the flag set.
TEST(Collider, ContainingColliderRaisesPointOccupiedOnlyWhenAsked)
{
    Shape<BoxCollider> box(Point3d(0, 0, 0));
    PointRecorder recorder;
    box.collider->AddObserver(&recorder);
    EXPECT_TRUE(box.collider->ContainsPoint(Point3d(0.5f, 0.5f, 0), false));
    EXPECT_TRUE(recorder.names.empty());
    EXPECT_FALSE(box.collider->ContainsPoint(Point3d(5, 5, 0), true));
    EXPECT_TRUE(recorder.names.empty());

    EXPECT_TRUE(box.collider->ContainsPoint(Point3d(0.5f, 0.25f, 0), true));
    ASSERT_EQ(recorder.names.size(), 1u);
    EXPECT_EQ(recorder.names[0], "PointOccupied");
    EXPECT_EQ(recorder.senders[0], box.collider);
    EXPECT_EQ(recorder.sources[0], box.object.get());
    EXPECT_EQ(recorder.colliders[0], box.collider);
    EXPECT_EQ(recorder.points[0], Point3d(0.5f, 0.25f, 0));
}

TEST(Collider, WithoutATransformNothingIsInsideOrHit)
{
    TraceCapture quiet;
    GameObject object("Loose");
    auto* box = object.Add<BoxCollider>();
    // An object accepts one collider, so the circle gets the same owner without being attached. It
    // finds no transform there either.
    const auto circle = std::make_unique<CircleCollider>(&object);
    EXPECT_FALSE(box->ContainsPoint(Point3d(0, 0, 0), true));
    EXPECT_FALSE(circle->ContainsPoint(Point3d(0, 0, 0), true));
    EXPECT_FALSE(box->RayQuery(Vector2d(-5, 0), Vector2d(1, 0)).hit);
    EXPECT_FALSE(circle->RayQuery(Vector2d(-5, 0), Vector2d(1, 0)).hit);
}

// The box spans x from 1 to 3 and y from -1 to 1. From x = -2 the left edge is 3 away, which
// direction (2, 0) covers at t = 1.5. A miss answers MaxFloat, so it cannot win a search for the
// smallest distance.
TEST(BoxCollider, RayQueryAnswersTheNearestEdgeCrossing)
{
    Shape<BoxCollider> box(Point3d(2, 0, 0));
    struct Case
    {
        Vector2d origin;
        Vector2d direction;
        bool hit;
        float distance;
    };
    const Case cases[] = {
        {Vector2d(-2, 0), Vector2d(1, 0), true, 3.0f},       // enters the left edge at x = 1
        {Vector2d(-2, 0), Vector2d(2, 0), true, 1.5f},       // t is in units of the direction
        {Vector2d(2, 5), Vector2d(0, -1), true, 4.0f},       // straight down onto the top
        {Vector2d(2, 0), Vector2d(1, 0), true, 1.0f},        // from inside: the far edge
        {Vector2d(-2, 0), Vector2d(-1, 0), false, MaxFloat}, // pointing away
        {Vector2d(-2, 3), Vector2d(1, 0), false, MaxFloat},  // passes above
        {Vector2d(-2, 0), Vector2d(0, 0), false, MaxFloat},  // no direction
    };
    for (const Case& c : cases)
    {
        const RayQueryResult result = box.collider->RayQuery(c.origin, c.direction);
        EXPECT_EQ(result.hit, c.hit) << c.origin.x << "," << c.origin.y << " -> " << c.direction.x;
        EXPECT_FLOAT_EQ(result.distance, c.distance);
        // The object is filled in on a miss as well, so only the hit flag tells the two apart.
        EXPECT_EQ(result.object, box.object.get());
    }
}

// The distance does not say where the ray enters, and it is set on misses too: the ray along y = 4
// answers 3. A distance equal to the radius is a hit, unlike a point on the rim. From (10, 0) and
// from (6, 1) the centre lies behind the origin, but the second starts inside the circle and so
// hits.
TEST(CircleCollider, RayQueryHitsCirclesTheRayReaches)
{
    Shape<CircleCollider> circle(Point3d(5, 1, 0));
    circle.collider->SetRadius(2.0f);
    struct Case
    {
        Vector2d origin;
        Vector2d direction;
        bool hit;
        float distance;
    };
    const Case cases[] = {
        {Vector2d(0, 0), Vector2d(1, 0), true, 1.0f},   // passes 1 below the centre
        {Vector2d(0, 0), Vector2d(3, 0), true, 1.0f},   // the line distance does not scale
        {Vector2d(0, 3), Vector2d(1, 0), true, 2.0f},   // grazes the rim
        {Vector2d(0, 4), Vector2d(1, 0), false, 3.0f},  // misses
        {Vector2d(10, 0), Vector2d(1, 0), false, 1.0f}, // the circle lies behind the origin
        {Vector2d(6, 1), Vector2d(1, 0), true, 0.0f},   // starts inside, pointing out
    };
    for (const Case& c : cases)
    {
        const RayQueryResult result = circle.collider->RayQuery(c.origin, c.direction);
        EXPECT_EQ(result.hit, c.hit) << c.origin.x << "," << c.origin.y;
        EXPECT_FLOAT_EQ(result.distance, c.distance) << c.origin.x << "," << c.origin.y;
    }
    EXPECT_FALSE(circle.collider->RayQuery(Vector2d(0, 0), Vector2d(0, 0)).hit) << "no direction";
}

// The box's values differ by axis, so swapped fields would show. The circle keeps its trigger off,
// so a clone that always set the flag would fail.
TEST(Collider, ClonesCopyShapeGroupTriggerOffsetAndSize)
{
    Shape<BoxCollider> box(Point3d(0, 0, 0));
    box.collider->SetGroup(HEAVY_GLOOP);
    box.collider->SetTrigger(true);
    box.collider->SetCenterOffset(Vector3d(1, 2));
    box.collider->SetHalfScale(Vector2d(3, 4));
    Shape<CircleCollider> circle(Point3d(0, 0, 0));
    circle.collider->SetGroup(COLLECTABLE);
    circle.collider->SetRadius(0.75f);

    TraceCapture quiet;
    GameObject boxCopy("BoxCopy");
    GameObject circleCopy("CircleCopy");
    auto* clonedBox = &boxCopy.Attach(CloneOf(*box.collider, &boxCopy));
    auto* clonedCircle = &circleCopy.Attach(CloneOf(*circle.collider, &circleCopy));
    EXPECT_EQ(clonedBox->GetOwner(), &boxCopy);
    EXPECT_EQ(clonedBox->GetShape(), BOX_SHAPE);
    EXPECT_EQ(clonedBox->GetGroup(), HEAVY_GLOOP);
    EXPECT_TRUE(clonedBox->IsTrigger());
    EXPECT_EQ(clonedBox->GetCenterOffset(), Vector3d(1, 2));
    EXPECT_EQ(clonedBox->GetHalfScale(), Vector2d(3, 4));
    EXPECT_EQ(clonedCircle->GetShape(), CIRCLE_SHAPE);
    EXPECT_EQ(clonedCircle->GetGroup(), COLLECTABLE);
    EXPECT_FALSE(clonedCircle->IsTrigger());
    EXPECT_EQ(clonedCircle->GetRadius(), 0.75f);
    EXPECT_TRUE(clonedBox->Observers().empty()) << "a clone starts with no observers";
}

TEST(Collider, SecondColliderOfAnObjectIsNotAttached)
{
    TraceCapture quiet;
    GameObject object("Both");
    auto* circle = object.Add<CircleCollider>();
    // Both shapes fill the same single place: the second is refused with null, and the first stays
    // and is found through the base type.
    EXPECT_EQ(object.Add<BoxCollider>(), nullptr);
    EXPECT_EQ(object.GetComponent<Collider>(), circle);
    EXPECT_EQ(object.GetComponent<BoxCollider>(), nullptr) << "a lookup of the other shape answers null";
}
