// The data blocks of the physics components, read from archetype files as the game reads them.
#include "engine/TraceCapture.h"
#include "game/ComponentFactory.h"
#include "game/LevelLoader.h"
#include "objects/GameObject.h"
#include "physics/BoxCollider.h"
#include "physics/CircleCollider.h"
#include "physics/Navigator.h"
#include "physics/Physics.h"
#include "physics/RigidBody.h"
#include "support/ScratchTree.h"

#include <gtest/gtest.h>

namespace
{
// Load writes to this path and reads it back, so each call replaces the archetype of the call
// before.
const char* const kPath = "..\\Assets\\Resources\\Archetypes\\Gloop.json";

// Takes one or more members joined by commas, without outer braces, and puts them after a
// Transform block. That gives each object a component that a malformed block can be seen to leave
// in place.
std::unique_ptr<GameObject> Load(const ScratchTree& tree, const std::string& blocks)
{
    ComponentFactory::RegisterAll();
    tree.Write(kPath, "{\"Gloop\": {\"Transform\": {\"Rotation\": 0}, " + blocks + "}}");
    return LoadArchetype(kPath);
}

// The drag and the restitution are out of range on purpose, to show that reading corrects them as
// the setters do. Acceleration is left out and has to come out as zero.
const char* const kGoodPhysics = R"("Physics": {"Velocity": {"x": 1, "y": -2}, "AngularVelocity": 0.5,
    "Drag": -0.1, "Mass": 3, "Restitution": 0.05, "FrictionFactor": 2, "Type": 2, "ApplyGravity": false})";
} // namespace

TEST(PhysicsBlocks, GoodBlocksSetEveryKey)
{
    TraceCapture quiet;
    ScratchTree tree;
    const std::unique_ptr<GameObject> gloop = Load(tree, std::string(kGoodPhysics) + R"(, "RigidBody": {},
        "BoxCollider": {"CenterOffset": {"x": 0.5, "y": -1}, "HalfScale": {"x": -2, "y": 3},
                        "Group": 3, "IsTrigger": true},
        "Navigator": {"Speed": 4, "StoppingDistance": 0.5, "JumpHeight": 6})");
    ASSERT_NE(gloop, nullptr);

    const auto* physics = gloop->GetComponent<Physics>();
    ASSERT_NE(physics, nullptr);
    EXPECT_EQ(physics->GetVelocity(), Vector3d(1, -2));
    EXPECT_EQ(physics->GetAcceleration(), Vector3d(0, 0));
    EXPECT_FLOAT_EQ(physics->GetAngularVelocity(), 0.5f);
    // The sign is dropped: -0.1 becomes 0.1.
    EXPECT_FLOAT_EQ(physics->GetDrag(), 0.1f);
    EXPECT_FLOAT_EQ(physics->GetMass(), 3.0f);
    // The file says 0.05, which is raised to the minimum of 0.1.
    EXPECT_FLOAT_EQ(physics->GetRestitution(), 0.1f);
    EXPECT_FLOAT_EQ(physics->GetFrictionFactor(), 2.0f);
    EXPECT_EQ(physics->GetBodyType(), HEAVY_BODY);
    EXPECT_FALSE(physics->GetApplyGravity());

    // An empty block is enough to create the component.
    EXPECT_NE(gloop->GetComponent<RigidBody>(), nullptr);
    const auto* box = gloop->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetCenterOffset(), Vector3d(0.5f, -1));
    // Half scales lose their sign as well, so -2 becomes 2, and the circle's radius of -0.75 below
    // becomes 0.75.
    EXPECT_EQ(box->GetHalfScale(), Vector2d(2, 3));
    EXPECT_EQ(box->GetGroup(), 3);
    EXPECT_TRUE(box->IsTrigger());

    const auto* navigator = gloop->GetComponent<Navigator>();
    ASSERT_NE(navigator, nullptr);
    EXPECT_EQ(navigator->GetSpeed(), 4.0f);
    EXPECT_EQ(navigator->GetStoppingDistance(), 0.5f);
    EXPECT_EQ(navigator->GetJumpHeight(), 6.0f);

    const std::unique_ptr<GameObject> ball = Load(
        tree,
        R"("CircleCollider": {"Group": 2, "Radius": -0.75, "IsTrigger": false, "CenterOffset": {"x": 1, "y": 2}})");
    const auto* circle = ball->GetComponent<CircleCollider>();
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->GetRadius(), 0.75f);
    EXPECT_EQ(circle->GetGroup(), 2);
    EXPECT_EQ(circle->GetCenterOffset(), Vector3d(1, 2));

    // HalfScale and CenterOffset may be left out and then fall back to (1, 1) and (0, 0). Group
    // and IsTrigger are given because a collider block without them is rejected.
    const std::unique_ptr<GameObject> plain =
        Load(tree, R"("BoxCollider": {"Group": 0, "IsTrigger": false})");
    const auto* defaults = plain->GetComponent<BoxCollider>();
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->GetHalfScale(), Vector2d(1, 1));
    EXPECT_EQ(defaults->GetCenterOffset(), Vector3d(0, 0));
}

TEST(PhysicsBlocks, MalformedBlocksAreReportedAndTheirComponentDropped)
{
    struct Case
    {
        // The block to load, the type id of the component that must be missing afterwards, and the
        // key the error has to name.
        const char* block;
        int type;
        const char* key;
    };
    // Each block has one fault: a missing key, a wrong type or a number that does not fit.
    // Velocity is optional, but once present it needs both coordinates, and the error names the
    // inner key y. 1.5 is no integer, 4294967296 is 2^32 and too big for a 32-bit integer, and 0
    // does not pass for false. When the block itself is not an object, the error names the block.
    const Case cases[] = {
        {R"("Physics": {"AngularVelocity": 0, "Drag": 0, "Restitution": 1, "FrictionFactor": 1, "Type": 1,
            "ApplyGravity": true})",
         PHYSICS, "Mass"},
        {R"("Physics": {"AngularVelocity": 0, "Drag": 0, "Mass": 1, "Restitution": 1, "FrictionFactor": 1,
            "Type": 1.5, "ApplyGravity": true})",
         PHYSICS, "Type"},
        {R"("Physics": {"AngularVelocity": 0, "Drag": 0, "Mass": 1, "Restitution": 1, "FrictionFactor": 1,
            "Type": 1, "ApplyGravity": "yes"})",
         PHYSICS, "ApplyGravity"},
        {R"("Physics": {"Velocity": {"x": 1}, "AngularVelocity": 0, "Drag": 0, "Mass": 1, "Restitution": 1,
            "FrictionFactor": 1, "Type": 1, "ApplyGravity": true})",
         PHYSICS, "y"},
        {R"("BoxCollider": {"IsTrigger": false})", COLLIDER, "Group"},
        {R"("BoxCollider": {"HalfScale": {"x": 1, "y": "big"}, "Group": 0, "IsTrigger": false})", COLLIDER,
         "y"},
        {R"("BoxCollider": {"Group": 0, "IsTrigger": 0})", COLLIDER, "IsTrigger"},
        {R"("CircleCollider": {"Group": 0, "IsTrigger": false})", COLLIDER, "Radius"},
        {R"("CircleCollider": {"Group": 4294967296, "Radius": 1, "IsTrigger": false})", COLLIDER, "Group"},
        {R"("Navigator": {"Speed": 1, "StoppingDistance": 1})", NAVIGATOR, "JumpHeight"},
        {R"("RigidBody": 3)", RIGID_BODY, "RigidBody"},
        {R"("Physics": [])", PHYSICS, "Physics"},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case, so an error reported for one block cannot satisfy the check
        // of the next.
        TraceCapture trace;
        ScratchTree tree;
        const std::unique_ptr<GameObject> object = Load(tree, c.block);
        ASSERT_NE(object, nullptr) << c.block;
        // The faulty component is dropped as a whole, not kept with its good keys, while loading
        // still returns the object.
        EXPECT_EQ(object->GetComponent(c.type), nullptr) << c.block;
        EXPECT_NE(object->GetComponent(TRANSFORM), nullptr) << "the rest of the archetype stays";
        const std::string text = trace.Text();
        EXPECT_NE(text.find("JSON ERROR"), std::string::npos) << c.block;
        // The key is searched for with its brackets, so a short one like y cannot match a letter
        // elsewhere in the message.
        EXPECT_NE(text.find(std::string("[") + c.key + "]"), std::string::npos) << text;
    }
}
