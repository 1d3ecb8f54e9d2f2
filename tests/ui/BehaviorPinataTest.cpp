// The pinata on fixture levels: only a creature's hit bursts it, and it leaves its contents behind.
#include "ui/BehaviorPinata.h"

#include "MenuFixtures.h"
#include "game/Factory.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/ObjectList.h"
#include "physics/Transform.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace MenuFixtures;

namespace
{
std::string Pinata(const std::string& contents)
{
    return R"({"Pinata": {
    "Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0},
    "Animation": )" +
           AnimationBlock("Whole", 2, true) + R"(,
    "BoxCollider": {"HalfScale": {"x": 1, "y": 1}, "Group": 0, "IsTrigger": true},
    "BehaviorPinata": {"ResetTime": 5, "Gloops": [)" +
           contents + R"(], "Animations": [)" + AnimationBlock("Whole", 2, true) + ", " +
           AnimationBlock("Burst", 2, false) + "]}}}";
}

// A box in the baby creatures' group; `velocityX` sends it sideways without gravity, 0 lets it fall.
std::string Creature(const std::string& name, float velocityX)
{
    return R"({")" + name + R"(": {
    "Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0},
    "Physics": {"Velocity": {"x": )" +
           std::to_string(velocityX) +
           R"(, "y": 0}, "AngularVelocity": 0, "Drag": 0, "Mass": 1, "Restitution": 0.1,
                "FrictionFactor": 1, "Type": 1, "ApplyGravity": )" +
           (velocityX == 0.0f ? "true" : "false") + R"(},
    "RigidBody": {},
    "BoxCollider": {"HalfScale": {"x": 0.5, "y": 0.5}, "Group": 3, "IsTrigger": false}}})";
}

std::size_t CountActive(const std::string& name)
{
    std::size_t count = 0;
    for (const GameObject* object : *Factory::GetCurrentLevel()->activeList)
    {
        count += object->Name() == name ? 1 : 0;
    }
    return count;
}

bool Drawn(const GameObject& object)
{
    const DrawItem* item = object.GetComponent<Sprite>()->GetDrawItem();
    const std::vector<DrawList::Entry>& entries = Graphics::GetDrawList().Entries();
    return std::any_of(entries.begin(), entries.end(),
                       [item](const auto& entry) { return entry.item == item; });
}
} // namespace

TEST(BehaviorPinata, OnlyACreaturesHitBurstsItAndItLeavesItsContentsWhereItHung)
{
    struct Case
    {
        const char* contents;
        std::size_t candies;
    };
    for (const Case& c : {Case{R"("Candy", "Candy", "NoSuchThing")", 2}, Case{"", 0}})
    {
        SCOPED_TRACE(c.contents);
        MenuWorld world;
        world.Write(Archetype("Podium\\Pinata"), Pinata(c.contents));
        world.Write(Archetype("Props\\Candy"),
                    R"({"Candy": {"Transform": {"Scale": {"x": 0.5, "y": 0.5}, "Rotation": 0},
                        "Sprite": {"SpriteFile": "Box.DDS", "Rows": 1, "Columns": 1}}})");
        world.Write(Archetype("Environment\\Floor"), StaticBox("Floor", 40.0f, 0.5f));
        world.Write(Archetype("Characters\\FallingGloop"), Creature("FallingGloop", 0.0f));
        world.Write(Archetype("Characters\\ThrownGloop"), Creature("ThrownGloop", 10.0f));
        world.Write(kStateFile, "[GS_Lvl_Transition,Lvl_Transition]\n");
        world.Write(LevelFile("Lvl_Transition"),
                    MenuLevel("Lvl_Transition", Entry("FallingGloop", -10, 2) + ", " +
                                                    Entry("Floor", 0, -0.5) + ", " + Entry("Pinata", 10, 3)));
        ASSERT_TRUE(world.Start());

        // A creature landing and resting on the floor far away leaves the pinata whole (listed first, the
        // creature is the source of those collisions).
        world.Frames(60);
        ASSERT_LT(PlayWorld::Position("FallingGloop").y, 1.0f) << "it has landed";
        ASSERT_NE(PlayWorld::Find("Pinata"), nullptr);
        EXPECT_EQ(BehaviorOf<BehaviorPinata>("Pinata").GetCurrentState(), BehaviorPinata::WHOLE);

        // One thrown at it bursts it.
        Factory::SpawnObject("ThrownGloop", Point3d(4, 3, 0), Vector2d(1, 1), 0.0f);
        ASSERT_TRUE(world.RunUntil(
            [] { return BehaviorOf<BehaviorPinata>("Pinata").GetCurrentState() == BehaviorPinata::BURSTING; },
            60));
        ASSERT_TRUE(world.RunUntil([] { return PlayWorld::Find("Pinata") == nullptr; }, 12));
        EXPECT_EQ(CountActive("Candy"), c.candies);
        for (const GameObject* object : *Factory::GetCurrentLevel()->activeList)
        {
            if (object->Name() == "Candy")
            {
                EXPECT_EQ(PlayWorld::TransformOf(*object).GetTranslation(), Point3d(10, 3, 0));
                EXPECT_TRUE(Drawn(*object)) << "released goodies are shown";
            }
        }
    }
}

// A pinata that releases pinatas, next to a creature that bursts each one it touches, once spawned for
// ever until the game stood still. The level stops making objects at its bound and says so once.
TEST(BehaviorPinata, APinataReleasingPinatasStopsAtTheMostALevelHolds)
{
    MenuWorld world;
    world.Write(Archetype("Podium\\Pinata"), Pinata(R"("Pinata", "Pinata", "Candy")"));
    world.Write(Archetype("Props\\Candy"),
                R"({"Candy": {"Transform": {"Scale": {"x": 0.5, "y": 0.5}, "Rotation": 0}}})");
    world.Write(Archetype("Characters\\StillGloop"), Creature("StillGloop", 0.0001f));
    world.Write(kStateFile, "[GS_Lvl_Transition,Lvl_Transition]\n");
    world.Write(LevelFile("Lvl_Transition"),
                MenuLevel("Lvl_Transition", Entry("Pinata", 0, 0) + ", " + Entry("StillGloop", 0, 0)));
    ASSERT_TRUE(world.Start());

    testing::internal::CaptureStderr();
    const auto held = [] {
        return Factory::GetCurrentLevel()->activeList->Size() + Factory::GetCurrentLevel()->sleepList->Size();
    };
    std::size_t most = 0;
    for (int frame = 0; frame < 120; ++frame)
    {
        world.Frames(1);
        most = std::max(most, held());
    }
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_LE(most, Factory::kMaxLevelObjects);
    // Told once, though the pinatas keep asking for more every frame.
    EXPECT_EQ(
        told.rfind("glooptown: the level Lvl_Transition holds 256 objects, the most a level may; it makes no "
                   "more (first refused: ",
                   0),
        0u)
        << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
}
