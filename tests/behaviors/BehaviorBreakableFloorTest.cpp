// Breakable floors driven through the real managers: slabs floating over a long floor (top at y = 0),
// some paired by "CogID" with a break box, hearing "Break" from the box and from a stranger.
#include "behaviors/BehaviorBreakableFloor.h"

#include "PlayWorld.h"
#include "PuzzleFixtures.h"
#include "game/Factory.h"
#include "objects/Event.h"
#include "objects/EventManager.h"
#include "objects/Level.h"
#include "physics/Collider.h"
#include "physics/CollisionGroupTable.h"
#include "physics/Transform.h"

#include <gtest/gtest.h>

using namespace PuzzleFixtures;

namespace
{
// The slab at `x` among the objects named `name`, or null once it has left the level.
GameObject* SlabAt(const std::string& name, float x)
{
    for (GameObject* slab : AllNamed(name))
    {
        if (PlayWorld::TransformOf(*slab).GetTranslation().x == x)
        {
            return slab;
        }
    }
    return nullptr;
}

int StateOf(const GameObject& slab)
{
    return slab.GetComponent<BehaviorBreakableFloor>()->GetCurrentState();
}

int GroupOf(const GameObject& slab)
{
    return slab.GetComponent<Collider>()->GetGroup();
}

void Announce(GameObject* source, const std::string& name)
{
    Event event(source, name);
    Factory::GetCurrentLevel()->eventManager->OnNotify(nullptr, &event);
}
} // namespace

TEST(BehaviorBreakableFloor, OnlyTheBreakOfItsOwnBoxBreaksAFloorAndOnlyItsBreakingAnimationRemovesIt)
{
    PrepareEngine();
    PlayWorld world;
    WriteCommonArchetypes(world);
    world.Write(Archetype("Test\\Listener"), Listener());
    world.Write(Archetype("Puzzle\\BreakBox"), BreakBoxArchetype("BreakBox", 10.0f));
    world.Write(Archetype("Puzzle\\BreakableFloor"), BreakableFloorArchetype("BreakableFloor"));
    world.Write(Archetype("Puzzle\\SlabFloor"), BreakableFloorArchetype("SlabFloor", false));
    // The paired floor at x = -6, an unpaired one at x = -2, and a paired one without a breaking animation.
    ASSERT_TRUE(StartMeadowWith(
        world, Entry("BreakableFloor", -6, 4, Cog(-7)) + "," + Entry("BreakableFloor", -2, 4) + "," +
                   Entry("SlabFloor", 2, 4, Cog(-7)) + "," + Entry("BreakBox", 8, 0.5f, Cog(7))));
    world.Frames(3);

    Announce(PlayWorld::Find("Listener"), "Break");
    world.Frames(30);
    EXPECT_EQ(AllNamed("BreakableFloor").size(), 2u);
    for (GameObject* slab :
         {SlabAt("BreakableFloor", -6), SlabAt("BreakableFloor", -2), SlabAt("SlabFloor", 2)})
    {
        ASSERT_NE(slab, nullptr);
        EXPECT_EQ(StateOf(*slab), BehaviorBreakableFloor::INTACT) << "a stranger's Break breaks nothing";
        EXPECT_EQ(GroupOf(*slab), DEFAULT);
    }

    Announce(PlayWorld::Find("BreakBox"), "Break");
    world.Frame();
    ASSERT_NE(SlabAt("BreakableFloor", -6), nullptr);
    EXPECT_EQ(StateOf(*SlabAt("BreakableFloor", -6)), BehaviorBreakableFloor::BROKEN);
    ASSERT_TRUE(world.RunUntil([] { return SlabAt("BreakableFloor", -6) == nullptr; }, 30))
        << "gone when its breaking animation ends";

    world.Frames(60);
    GameObject* unpaired = SlabAt("BreakableFloor", -2);
    ASSERT_NE(unpaired, nullptr);
    EXPECT_EQ(StateOf(*unpaired), BehaviorBreakableFloor::INTACT) << "a floor without a partner never breaks";
    GameObject* slab = SlabAt("SlabFloor", 2);
    ASSERT_NE(slab, nullptr) << "without a breaking animation it stays";
    EXPECT_EQ(StateOf(*slab), BehaviorBreakableFloor::BROKEN);
    EXPECT_EQ(GroupOf(*slab), NULL_GROUP);
}
