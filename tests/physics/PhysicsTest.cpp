/*
 * Checks the motion of a single body, the list that steps bodies each frame, and the copying and
 * saving of a body's settings. Update adds gravity to the velocity, applies drag and the speed
 * cap, and then moves the owner's Transform with the new velocity, so the tests set up the Physics
 * and read the result from both components. The PhysicsManager tests share one static list and the
 * save test one shared JsonFile, so they clear what earlier tests may have left there.
 */
#include "physics/Physics.h"

#include "engine/JsonFile.h"
#include "engine/TraceCapture.h"
#include "objects/GameObject.h"
#include "physics/PhysicsManager.h"
#include "physics/Transform.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace
{
// The capture comes first among the members, so it is running before the object is built and until
// after it is destroyed. The object owns both components; the pointers are only shortcuts.
struct Body
{
    explicit Body(const Point3d& at = Point3d(0, 0, 0)) : object(std::make_unique<GameObject>("Body"))
    {
        transform = object->Add<Transform>(at, 1.0f, 1.0f, 0.0f);
        physics = object->Add<Physics>();
    }

    TraceCapture quiet;
    std::unique_ptr<GameObject> object;
    Transform* transform;
    Physics* physics;
};

// Also the longest step Update will integrate. A frame of 1/60 s, about 0.016667, is just below it
// and is used in full.
constexpr float kFrame = 0.01667f;
} // namespace

TEST(Physics, SettersKeepMaterialValuesInRange)
{
    Body body;
    Physics& physics = *body.physics;
    // The sign is dropped first and the minimum of 0.1 applied after that, so 0.05 becomes 0.1
    // while -0.5 becomes 0.5.
    physics.SetRestitution(0.05f);
    EXPECT_FLOAT_EQ(physics.GetRestitution(), 0.1f);
    physics.SetRestitution(-0.5f);
    EXPECT_FLOAT_EQ(physics.GetRestitution(), 0.5f);
    physics.SetMass(-2.0f);
    EXPECT_FLOAT_EQ(physics.GetMass(), 2.0f);
    // Zero is a valid mass and is not raised to a minimum.
    physics.SetMass(0.0f);
    EXPECT_FLOAT_EQ(physics.GetMass(), 0.0f);
    physics.SetDrag(-0.25f);
    EXPECT_FLOAT_EQ(physics.GetDrag(), 0.25f);
    physics.SetFrictionFactor(-3.0f);
    EXPECT_FLOAT_EQ(physics.GetFrictionFactor(), 3.0f);
    // The body type is stored as given, with no check against the known types.
    physics.SetBodyType(7);
    EXPECT_EQ(physics.GetBodyType(), 7);
}

TEST(Physics, StepAppliesGravityThenMoves)
{
    Body body(Point3d(2, 3, 0.5f));
    body.physics->SetVelocity(Vector3d(1, 0));
    body.physics->SetAngularVelocity(2.0f);
    body.physics->Update(kFrame);

    // The position uses the velocity after gravity, not before: vy is -25 * 0.01667 = -0.41675, so
    // y falls from 3 to about 2.99305 in the first step. Moving first would leave y at 3.
    const float vy = -25.0f * kFrame;
    EXPECT_FLOAT_EQ(body.physics->GetVelocity().x, 1.0f);
    EXPECT_FLOAT_EQ(body.physics->GetVelocity().y, vy);
    EXPECT_FLOAT_EQ(body.transform->GetTranslation().x, 2.0f + kFrame);
    EXPECT_FLOAT_EQ(body.transform->GetTranslation().y, 3.0f + vy * kFrame);
    EXPECT_FLOAT_EQ(body.transform->GetTranslation().z, 0.5f);
    EXPECT_FLOAT_EQ(body.transform->GetRotation(), 2.0f * kFrame);
    // The previous position is where the body stood before this step.
    EXPECT_EQ(body.physics->GetPreviousPosition(), Point3d(2, 3, 0.5f));
}

TEST(Physics, LongFramesIntegrateAsTheLongestStep)
{
    Body slow;
    Body steady;
    for (int i = 0; i < 10; ++i)
    {
        // 0.05 is cut to 0.01667, so ten slow frames, half a second, move the body by only a sixth
        // of a second. Both bodies then run the same arithmetic, which is why the comparisons can
        // be exact.
        slow.physics->Update(0.05f);
        steady.physics->Update(kFrame);
    }
    EXPECT_EQ(slow.transform->GetTranslation(), steady.transform->GetTranslation());
    EXPECT_EQ(slow.physics->GetVelocity(), steady.physics->GetVelocity());
}

TEST(Physics, DragIsAppliedOncePerStepWhateverItsLength)
{
    Body body;
    body.physics->SetApplyGravity(false);
    body.physics->SetVelocity(Vector3d(10, 0));
    body.physics->SetDrag(0.5f);
    // Drag takes its share of the velocity each step: 10 * (1 - 0.5) = 5, even for a step of a
    // millisecond. Scaled by time, it would leave 9.995. A body with drag therefore slows more per
    // second at higher frame rates.
    body.physics->Update(0.001f);
    EXPECT_FLOAT_EQ(body.physics->GetVelocity().x, 5.0f);
}

TEST(Physics, StaticBodiesNeverMoveAndEndEveryStepAtRest)
{
    Body body(Point3d(1, 1, 0));
    // Everything that could move the body is set after the type, so the checks show that Update
    // itself clears the velocity, the acceleration and the spin.
    body.physics->SetBodyType(STATIC_BODY);
    body.physics->SetVelocity(Vector3d(4, 9));
    body.physics->SetAcceleration(Vector3d(1, 1));
    body.physics->SetAngularVelocity(3.0f);
    body.physics->Update(kFrame);
    EXPECT_EQ(body.transform->GetTranslation(), Point3d(1, 1, 0));
    EXPECT_EQ(body.transform->GetRotation(), 0.0f);
    EXPECT_EQ(body.physics->GetVelocity(), Vector3d(0, 0));
    EXPECT_EQ(body.physics->GetAcceleration(), Vector3d(0, 0));
    EXPECT_EQ(body.physics->GetAngularVelocity(), 0.0f);
}

TEST(Physics, FallingBodiesReachTheSpeedCapAndStayThere)
{
    Body body;
    int frames = 0;
    // Each step adds 25 * 0.01667, about 0.417, so the cap is reached after some 84 steps. The
    // limit of 1000 ends the loop if it never is.
    while (body.physics->GetVelocity().Length() < 35.0f && frames < 1000)
    {
        body.physics->Update(kFrame);
        ++frames;
    }
    // 35 / 25 = 1.4 s of free fall.
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, 1.4f, 2 * kFrame);
    // Gravity goes on pulling during these 60 steps, so the speed holds only if the cap is applied
    // in each of them.
    for (int i = 0; i < 60; ++i)
    {
        body.physics->Update(kFrame);
    }
    EXPECT_FLOAT_EQ(body.physics->GetVelocity().y, -35.0f);
    EXPECT_EQ(body.physics->GetVelocity().x, 0.0f);
}

TEST(Physics, SlowSidewaysMotionSnapsToRestOnlyWithoutASidewaysPush)
{
    struct Case
    {
        float vx;
        float ax;
        bool stops;
    };
    // Speeds of 0.1 and 0.14 are slow enough to stop in either direction, and 0.2 is not. With a
    // push of 0.5, the third row reaches only about 0.108 after the step, still slow, but it must
    // keep moving or a body could never start from rest.
    const Case cases[] = {{0.1f, 0.0f, true}, {-0.14f, 0.0f, true}, {0.1f, 0.5f, false}, {0.2f, 0.0f, false}};
    for (const Case& c : cases)
    {
        Body body;
        body.physics->SetVelocity(Vector3d(c.vx, 0));
        body.physics->SetAcceleration(Vector3d(c.ax, 0));
        body.physics->Update(kFrame);
        if (c.stops)
        {
            EXPECT_EQ(body.physics->GetVelocity().x, 0.0f) << c.vx;
        }
        else
        {
            EXPECT_NE(body.physics->GetVelocity().x, 0.0f) << c.vx << " " << c.ax;
        }
        EXPECT_LT(body.physics->GetVelocity().y, 0.0f) << "gravity never counts as a sideways push";
    }
}

TEST(Physics, BrokenMotionNeverReachesTheTransform)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The last entry is finite, but its square is too big for a float, so a length computed from
    // it in the plain way becomes infinite.
    const Vector3d accelerations[] = {Vector3d(nan, 0), Vector3d(0, inf), Vector3d(3e38f, 3e38f)};
    for (const Vector3d& acceleration : accelerations)
    {
        Body body(Point3d(1, 2, 0));
        body.physics->SetAcceleration(acceleration);
        body.physics->SetAngularVelocity(nan);
        // Several steps, so that a bad value kept in the body from one step also gets its chance
        // to reach the Transform in a later one.
        for (int i = 0; i < 3; ++i)
        {
            body.physics->Update(kFrame);
        }
        const Point3d& at = body.transform->GetTranslation();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << acceleration.x << " " << acceleration.y;
        EXPECT_TRUE(std::isfinite(body.transform->GetRotation()));
    }
    Body huge;
    // Squaring 3e38 overflows to infinity, and scaling by 35 / infinity would stop the body. The
    // cap has to cope with that and still give 35 along x.
    huge.physics->SetVelocity(Vector3d(3e38f, 0));
    huge.physics->Update(kFrame);
    EXPECT_FLOAT_EQ(huge.physics->GetVelocity().x, 35.0f) << "a huge speed keeps its direction under the cap";
}

TEST(Physics, CloneCopiesEverySetting)
{
    Body body(Point3d(5, 5, 0));
    Physics& source = *body.physics;
    source.SetVelocity(Vector3d(1, 2));
    source.SetAcceleration(Vector3d(3, 4));
    source.SetAngularVelocity(0.5f);
    source.SetDrag(0.1f);
    source.SetMass(3.0f);
    source.SetRestitution(0.4f);
    source.SetFrictionFactor(2.0f);
    source.SetBodyType(HEAVY_BODY);
    source.SetApplyGravity(false);
    // One step before the copy sets the previous position to (5, 5, 0) while the body moves on, so
    // the last check can tell the two apart. It also changes the velocity, which is why that is
    // compared with the source and not with a number.
    source.Update(kFrame);

    TraceCapture quiet;
    GameObject other("Other");
    // The clone is made for the new owner and then attached to it.
    auto* copy = &other.Attach(CloneOf(source, &other));
    EXPECT_EQ(copy->GetOwner(), &other);
    EXPECT_EQ(copy->GetVelocity(), source.GetVelocity());
    EXPECT_EQ(copy->GetAcceleration(), source.GetAcceleration());
    EXPECT_EQ(copy->GetAngularVelocity(), 0.5f);
    EXPECT_EQ(copy->GetDrag(), 0.1f);
    EXPECT_EQ(copy->GetMass(), 3.0f);
    EXPECT_EQ(copy->GetRestitution(), 0.4f);
    EXPECT_EQ(copy->GetFrictionFactor(), 2.0f);
    EXPECT_EQ(copy->GetBodyType(), HEAVY_BODY);
    EXPECT_FALSE(copy->GetApplyGravity());
    EXPECT_EQ(copy->GetPreviousPosition(), Point3d(5, 5, 0));
}

TEST(PhysicsManager, IntegratesEveryEntryInOrderUntilUnregistered)
{
    Body body;
    body.physics->SetApplyGravity(false);
    body.physics->SetVelocity(Vector3d(60, 0));
    body.physics->SetDrag(0.0f);
    // The list is static and outlives each test, so it is emptied first.
    PhysicsManager::Clear();
    PhysicsManager::Add(body.physics);
    // Adding does not filter duplicates: each entry gets its own step. The speed of 60 is capped
    // to 35 in the first one, so the body moves 2 * 35 / 60, about 1.17.
    PhysicsManager::Add(body.physics);
    PhysicsManager::UpdateAll(1.0f / 60.0f);
    // Registered twice, it moved two steps; speed 35 after the cap.
    EXPECT_FLOAT_EQ(body.transform->GetTranslation().x, 2 * 35.0f * (1.0f / 60.0f));
    PhysicsManager::Remove(body.physics);
    EXPECT_TRUE(PhysicsManager::Registered().empty()) << "unregistering removes every entry";
    // With the list empty, the body must stay exactly where the first call left it.
    PhysicsManager::UpdateAll(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(body.transform->GetTranslation().x, 2 * 35.0f * (1.0f / 60.0f));
}

TEST(PhysicsManager, InitWritesItsLine)
{
    TraceCapture trace;
    PhysicsManager::Init();
    EXPECT_EQ(trace.Text(), "Manager Init : [PHYSICS]");
}

TEST(Physics, WrittenBlockReadsBackTheSameBody)
{
    Body body;
    Physics& source = *body.physics;
    // The fractions here are exact in binary and every value is within its allowed range, so
    // neither the text nor the setters change them and the comparisons can be exact.
    source.SetVelocity(Vector3d(1.5f, -2));
    source.SetAcceleration(Vector3d(0, 4));
    source.SetAngularVelocity(0.25f);
    source.SetDrag(0.125f);
    source.SetMass(3.0f);
    source.SetRestitution(0.5f);
    source.SetFrictionFactor(2.0f);
    source.SetBodyType(HEAVY_BODY);
    source.SetApplyGravity(false);
    JsonFile& json = JsonFile::Shared();
    // Throws away whatever is still in the shared writer, so that the text taken below holds this
    // body's block alone.
    json.TakeWritten();
    source.WriteJSON();
    const std::string text = json.TakeWritten();

    rapidjson::Document document;
    document.Parse(text.c_str());
    ASSERT_TRUE(document.IsObject()) << text;
    Body copy;
    // The written text parses as an object whose first member is the block. The reader refers to
    // values inside the document, which has to stay alive while the block is read.
    JsonReader block = JsonReader::ForMember(*document.MemberBegin());
    EXPECT_TRUE(copy.physics->ReadJSON(block)) << text;
    EXPECT_EQ(copy.physics->GetVelocity(), Vector3d(1.5f, -2));
    EXPECT_EQ(copy.physics->GetAcceleration(), Vector3d(0, 4));
    EXPECT_EQ(copy.physics->GetAngularVelocity(), 0.25f);
    EXPECT_EQ(copy.physics->GetDrag(), 0.125f);
    EXPECT_EQ(copy.physics->GetMass(), 3.0f);
    EXPECT_EQ(copy.physics->GetRestitution(), 0.5f);
    EXPECT_EQ(copy.physics->GetFrictionFactor(), 2.0f);
    EXPECT_EQ(copy.physics->GetBodyType(), HEAVY_BODY);
    EXPECT_FALSE(copy.physics->GetApplyGravity());
}
