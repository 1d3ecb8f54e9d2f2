// The physics components inside the object manager: registration on activation and sleep, the order of
// the frame's managers, and archetype retuning, driven through real archetype and level files.
#include "PhysicsScene.h"
#include "game/Factory.h"
#include "objects/Level.h"
#include "support/HeadlessGame.h"
#include "support/ScratchTree.h"

#include <gtest/gtest.h>

namespace
{
// The box reaches half a unit above and below its centre, so a floor placed at y 0 has its top at
// y 0.5. The resting height checked further down depends on this.
const char* const kFloor = R"({"Floor": {
    "Transform": {"Scale": {"x": 10, "y": 1}, "Rotation": 0},
    "Physics": {"AngularVelocity": 0, "Drag": 0, "Mass": 1, "Restitution": 0.1, "FrictionFactor": 1,
                "Type": 0, "ApplyGravity": false},
    "RigidBody": {},
    "BoxCollider": {"HalfScale": {"x": 5, "y": 0.5}, "Group": 0, "IsTrigger": false}}})";

// With a half height of 0.5, the crate rests on the floor with its centre at 0.5 + 0.5 = 1.
// Gravity is on here, unlike for the floor, so the crate has to fall to that height by itself.
const char* const kCrate = R"({"Crate": {
    "Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0},
    "Physics": {"AngularVelocity": 0, "Drag": 0, "Mass": 1, "Restitution": 0.1, "FrictionFactor": 1,
                "Type": 1, "ApplyGravity": true},
    "RigidBody": {},
    "BoxCollider": {"HalfScale": {"x": 0.5, "y": 0.5}, "Group": 0, "IsTrigger": false}}})";

// A coin Vozer can pick up: a trigger that only reports.
const char* const kCoin = R"({"Coin": {
    "Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0},
    "CircleCollider": {"Group": 6, "Radius": 0.5, "IsTrigger": true}}})";

// The crate starts two units above its resting place and comes to rest with its centre on the
// coin's. The two do overlap, so if no contact with the coin is heard, the collision groups are
// the reason. The order floor, crate, coin is also the order in which the objects are expected to
// register.
const char* const kYard = R"({"Yard": {
    "Floor": {"Translation": {"x": 0, "y": 0, "z": 0}, "Scale": {"x": 1, "y": 1}},
    "Crate": {"Translation": {"x": 1, "y": 3, "z": 0}},
    "Coin": {"Translation": {"x": 1, "y": 1, "z": 0}}}})";

// The members are built before the constructor body runs, so the tree exists when the files are
// written. Factory::Init builds the archetypes, so a test that needs more files has to write them
// between making a World and calling Init.
struct World
{
    World()
    {
        tree.Write("..\\Assets\\Resources\\Archetypes\\Floor.json", kFloor);
        tree.Write("..\\Assets\\Resources\\Archetypes\\Props\\Crate.json", kCrate);
        tree.Write("..\\Assets\\Resources\\Archetypes\\Props\\Coin.json", kCoin);
        tree.Write("..\\Assets\\Levels\\Yard.json", kYard);
    }

    HeadlessGame game;
    ScratchTree tree;
    TraceCapture trace;
};

// Returns a reference, so a missing object has to end the run here: the ASSERT macros of gtest
// work only in functions that return void.
GameObject& Active(const std::string& name)
{
    GameObject* object = Factory::FindActiveObject(name);
    if (object == nullptr)
    {
        std::abort();
    }
    return *object;
}
} // namespace

// The trace is one running text, so comparing the offsets of the start messages compares the order
// in which the managers started.
TEST(FactoryPhysics, InitStartsThePhysicsManagersInTheirPlace)
{
    World world;
    Factory::Init();
    const std::string text = world.trace.Text();
    const std::size_t behavior = text.find("Manager Init : [BEHAVIOR]");
    const std::size_t physics = text.find("Manager Init : [PHYSICS]");
    const std::size_t collider = text.find("Manager Init : [COLLIDER]\tPushing Collision Groups");
    const std::size_t archetypes = text.find("BUILDING ARCHETYPES");
    ASSERT_NE(behavior, std::string::npos);
    ASSERT_NE(physics, std::string::npos);
    ASSERT_NE(collider, std::string::npos);
    EXPECT_LT(behavior, physics);
    EXPECT_LT(physics, collider);
    EXPECT_LT(collider, archetypes);
    EXPECT_EQ(text.find("INVALID COLLISION_GROUP"), std::string::npos);

    // A second run in the same process builds the same table without complaint.
    Factory::Reset();
    world.trace.Take();
    Factory::Init();
    EXPECT_EQ(world.trace.Text().find("INVALID COLLISION_GROUP"), std::string::npos);
    // The count is taken after two Inits. A second run that appended to the table instead of
    // rebuilding it would give more than nine groups.
    EXPECT_EQ(ColliderManager::Groups().GroupCount(), 9);
}

TEST(FactoryPhysics, ActiveObjectsFallCollideAndRestAndSleepingOnesDoNot)
{
    World world;
    Factory::Init();
    Factory::LoadLevel("Yard");
    EXPECT_TRUE(PhysicsManager::Registered().empty()) << "a level loads asleep";
    Factory::ActivateCurrentLevel();
    GameObject& floor = Active("Floor");
    GameObject& crate = Active("Crate");
    GameObject& coin = Active("Coin");
    // Comparing whole vectors checks the order as well as the members. The coin has no Physics
    // block, so it appears in the collider list below but not here.
    EXPECT_EQ(PhysicsManager::Registered(), (std::vector<Physics*>{&PhysicsOf(floor), &PhysicsOf(crate)}));
    EXPECT_EQ(ColliderManager::Registered(),
              (std::vector<Collider*>{&ColliderOf(floor), &ColliderOf(crate), &ColliderOf(coin)}));
    Level* level = Factory::GetCurrentLevel();
    // An ASSERT, because the next two lines index the list. The order matters too: the level's
    // event manager hears of a contact before the rigid body does.
    ASSERT_EQ(ColliderOf(crate).Observers().size(), 2u);
    EXPECT_EQ(ColliderOf(crate).Observers()[0], level->eventManager.get());
    EXPECT_EQ(ColliderOf(crate).Observers()[1], crate.GetComponent<RigidBody>());

    // Everything the level hears about contacts.
    EventRecorder heard;
    // The recorder is a local and the level keeps a pointer to it, so it is taken off again before
    // the level is put to sleep.
    level->eventManager->AddObserver(&heard);
    // 120 frames are two seconds. Falling two units under a gravity of 25 takes sqrt(2 * 2 / 25) =
    // 0.4 s, which leaves the crate about 1.6 s to settle.
    for (int frame = 0; frame < 120; ++frame)
    {
        Factory::Update(1.0f / 60.0f);
    }
    // The tolerance leaves room for the small overlap or gap of a resting contact. The x check
    // below is exact, since nothing may push the crate sideways.
    EXPECT_NEAR(TransformOf(crate).GetTranslation().y, 1.0f, 0.03f) << "resting on the floor's top";
    EXPECT_EQ(TransformOf(crate).GetTranslation().x, 1.0f);
    EXPECT_EQ(TransformOf(floor).GetTranslation(), Point3d(0, 0, 0));
    EXPECT_EQ(TransformOf(coin).GetTranslation(), Point3d(1, 1, 0)) << "a trigger never moves";
    bool crateOnFloor = false;
    for (const EventRecorder::Heard& event : heard.events)
    {
        // One such contact among all the events heard is enough, so the flag stays set once it is
        // true.
        crateOnFloor = crateOnFloor || (event.source == "Floor" && event.other == "Crate");
        EXPECT_NE(event.other, "Coin") << "collectables meet no default-group body";
    }
    EXPECT_TRUE(crateOnFloor);

    // Asleep, nothing is registered and nothing moves.
    level->eventManager->RemoveObserver(&heard);
    Factory::SleepLevel(level);
    EXPECT_TRUE(PhysicsManager::Registered().empty());
    EXPECT_TRUE(ColliderManager::Registered().empty());
    EXPECT_TRUE(ColliderOf(crate).Observers().empty());
    // If the crate were still integrated, this velocity would move it by 5 / 60, about 0.08 units,
    // in the single frame below, and gravity would change its y speed.
    PhysicsOf(crate).SetVelocity(Vector3d(5, 5));
    const Point3d restingAt = TransformOf(crate).GetTranslation();
    Factory::Update(1.0f / 60.0f);
    EXPECT_EQ(TransformOf(crate).GetTranslation(), restingAt);
    EXPECT_EQ(PhysicsOf(crate).GetVelocity(), Vector3d(5, 5)) << "a sleeping body keeps its velocity";
}

// The checks come after an Update, and the crate reference is not used again once the object has
// been destroyed.
TEST(FactoryPhysics, DestroyedObjectsLeaveTheManagers)
{
    World world;
    Factory::Init();
    Factory::LoadLevel("Yard");
    Factory::ActivateCurrentLevel();
    GameObject& crate = Active("Crate");
    Factory::DestroyObject(&crate);
    Factory::Update(1.0f / 60.0f);
    EXPECT_EQ(Factory::FindActiveObject("Crate"), nullptr);
    // The floor is the one body left. The collider list keeps two entries, the floor and the coin.
    EXPECT_EQ(PhysicsManager::Registered().size(), 1u);
    EXPECT_EQ(ColliderManager::Registered().size(), 2u);
    // Further frames make both managers walk their lists again, so a pointer left behind to the
    // destroyed crate would be used here.
    for (int frame = 0; frame < 5; ++frame)
    {
        Factory::Update(1.0f / 60.0f);
    }
}

TEST(FactoryPhysics, ASecondArchetypeFileRetunesTheColliderSizeOfTheSameShape)
{
    World world;
    // Listed after Props/Crate.json (folders in name order), it retunes the crate; the coin's retune
    // file has a box where the coin has a circle, so only its scale changes.
    world.tree.Write("..\\Assets\\Resources\\Archetypes\\Retune\\Crate.json",
                     R"({"Crate": {"Transform": {"Scale": {"x": 2, "y": 2}, "Rotation": 0},
                        "BoxCollider": {"HalfScale": {"x": 1, "y": 1.5}, "Group": 4, "IsTrigger": true}}})");
    world.tree.Write("..\\Assets\\Resources\\Archetypes\\Retune\\Coin.json",
                     R"({"Coin": {"Transform": {"Scale": {"x": 3, "y": 3}, "Rotation": 0},
                        "BoxCollider": {"HalfScale": {"x": 9, "y": 9}, "Group": 0, "IsTrigger": false}}})");
    world.tree.Write("..\\Assets\\Resources\\Archetypes\\Retune\\Floor.json",
                     R"({"Floor": {"Transform": {"Rotation": 0},
                        "CircleCollider": {"Radius": 4, "Group": 0, "IsTrigger": false}}})");
    // Init comes after all the retune files are written, because it merges them while it builds
    // the archetypes.
    Factory::Init();
    const ObjectList* archetypes = Factory::GetArchetypes();
    const auto* crate = archetypes->Find("Crate")->GetComponent<BoxCollider>();
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetHalfScale(), Vector2d(1, 1.5f));
    // The retune file asks for group 4 and a trigger, and neither may reach the crate.
    EXPECT_EQ(crate->GetGroup(), DEFAULT) << "only the size is taken";
    EXPECT_FALSE(crate->IsTrigger());
    const auto* coin = archetypes->Find("Coin")->GetComponent<CircleCollider>();
    ASSERT_NE(coin, nullptr);
    // The half scale of 9 belongs to a box, so the circle keeps its own radius, while the
    // Transform block of the same file still applies.
    EXPECT_EQ(coin->GetRadius(), 0.5f);
    EXPECT_EQ(TransformOf(*archetypes->Find("Coin")).GetScale(), Vector2d(3, 3));
    const auto* floor = archetypes->Find("Floor")->GetComponent<BoxCollider>();
    ASSERT_NE(floor, nullptr);
    // The reverse mismatch: a circle of radius 4 leaves the floor's box as it was.
    EXPECT_EQ(floor->GetHalfScale(), Vector2d(5, 0.5f));
}
