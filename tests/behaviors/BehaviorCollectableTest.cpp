// Collectables on the fixture meadow (floor top at y = 0, walls at x = -20 and 20): picked up by Vozer
// and by the creatures whose collision groups touch them.
#include "behaviors/BehaviorCollectable.h"

#include "CreatureFixtures.h"
#include "PlayWorld.h"
#include "graphics/Animation.h"
#include "ui/LevelScoreSystem.h"

#include <gtest/gtest.h>

using namespace CreatureFixtures;

namespace
{
// Each test plays one collectable in a running level and reads the outcome from three places: the
// behavior's state, the events recorded in `m_raised`, and the medal kept by the score system. The
// item is looked up by name on every call, so `Item()` turns null once it has left the level and
// `Behavior()` must not be called after that.
class CollectableTest : public ::testing::Test
{
protected:
    void StartMeadow(const std::string& entries, float vozerX = 0.0f, int collectedFrames = 3)
    {
        m_world.Write(Archetype("Props\\Collectable"), CollectableArchetype(collectedFrames));
        WriteMeadow(m_world, entries, vozerX);
        ASSERT_TRUE(m_world.Start());
        // Attached before the first frame runs, so a pick-up in that very frame is counted too;
        // the cases where a creature starts on top of the item depend on this.
        Behavior().AddObserver(&m_raised);
        m_world.Frame();
    }

    static GameObject* Item() { return PlayWorld::Find("Collectable"); }
    static BehaviorCollectable& Behavior() { return *Item()->GetComponent<BehaviorCollectable>(); }
    static bool Medal() { return Factory::GetLevelScoreSystem()->GetLevelInfo("Meadow").collected; }

    PlayWorld m_world;
    Raised m_raised;
};

struct PickUpCase
{
    const char* creature;
    bool collects;
};

class CollectablePickUpTest : public CollectableTest, public ::testing::WithParamInterface<PickUpCase>
{
};
} // namespace

TEST_F(CollectableTest, VozerPicksItUpOnceItPlaysItsCollectedAnimationAndLeavesTheLevel)
{
    StartMeadow(Entry("Collectable", 3, 1));
    EXPECT_FALSE(Medal());
    m_world.Press(PlayWorld::kRight);
    ASSERT_TRUE(m_world.RunUntil([this] { return m_raised.Count("Collected") > 0; }, 120));
    EXPECT_TRUE(Medal());
    // The event goes out while the new state is still only the next one; one more frame makes it
    // the current state and starts the animation.
    m_world.Frame();
    EXPECT_EQ(Behavior().GetCurrentState(), BehaviorCollectable::COLLECTED);
    EXPECT_EQ(Item()->GetComponent<Animation>()->GetName(), "Collected");
    // Vozer runs on through it while the animation plays (three frames of 0.05 s).
    ASSERT_TRUE(m_world.RunUntil([] { return Item() == nullptr; }, 12));
    // Vozer overlaps the item for several frames, yet the pick-up must be announced a single time.
    EXPECT_EQ(m_raised.Count("Collected"), 1);
    EXPECT_EQ(CountActive("Collectable"), 0);
}

TEST_F(CollectableTest, OnlyVozerAndTheGloopsPickItUpAndItKeepsItsOwnContacts)
{
    StartMeadow(Entry("Collectable", 8, 1), -10.0f);
    Component* ownCollider = Item()->GetComponent(COLLIDER);
    for (const char* name : {"Wall", "Floor", "DeathBox", "Light"})
    {
        GameObject toucher(name);
        // The same touch is told from both sides: first as the item's own collider reports it,
        // with the item as first object, then as it arrives from elsewhere, with the toucher first
        // and the normal reversed.
        CollisionEvent mine(Item(), &toucher, Vector3d(1.0f, 0.0f));
        EXPECT_TRUE(Behavior().OnNotify(ownCollider, &mine)) << "its own collider's contacts stop with it";
        CollisionEvent theirs(&toucher, Item(), Vector3d(-1.0f, 0.0f));
        EXPECT_FALSE(Behavior().OnNotify(nullptr, &theirs));
    }
    // A wrongly accepted touch would only reach the current state in an update, so one is run
    // before checking.
    m_world.Frame();
    EXPECT_EQ(m_raised.Count("Collected"), 0);
    EXPECT_EQ(Behavior().GetCurrentState(), BehaviorCollectable::AVAILABLE);

    GameObject baby("Baby");
    CollisionEvent touch(&baby, Item(), Vector3d(-1.0f, 0.0f));
    EXPECT_FALSE(Behavior().OnNotify(nullptr, &touch));
    // No frame has run since the touch: the event is raised inside `OnNotify` itself, and only the
    // change of state waits for the next update.
    EXPECT_EQ(m_raised.Count("Collected"), 1);
    EXPECT_EQ(Behavior().GetNextState(), BehaviorCollectable::COLLECTED);
}

TEST_P(CollectablePickUpTest, TheCreaturesWhoseGroupsTouchItPickItUp)
{
    const PickUpCase& pickUp = GetParam();
    // The creature starts on the collectable; Vozer is far away.
    StartMeadow(Entry("Collectable", 8, 0.6f) + "," + Entry(pickUp.creature, 8, 0.6f), -18.0f);
    m_world.Frames(5);
    EXPECT_EQ(m_raised.Count("Collected"), pickUp.collects ? 1 : 0);
    EXPECT_EQ(Medal(), pickUp.collects);
}

INSTANTIATE_TEST_SUITE_P(PickUps, CollectablePickUpTest,
                         ::testing::Values(PickUpCase{"BabyGloop", true}, PickUpCase{"BouncyGloop", true},
                                           PickUpCase{"LightGloop", false}, PickUpCase{"Heavy Gloop", false}),
                         [](const ::testing::TestParamInfo<PickUpCase>& pickUp)
                         {
                             std::string name = pickUp.param.creature;
                             // Test names may not contain spaces, so "Heavy Gloop" becomes
                             // "HeavyGloop".
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(CollectableTest, WithoutACollectedAnimationItLeavesAtOnce)
{
    StartMeadow(Entry("Collectable", 3, 1), 0.0f, 0);
    m_world.Press(PlayWorld::kRight);
    ASSERT_TRUE(m_world.RunUntil([this] { return m_raised.Count("Collected") > 0; }, 120));
    // Two frames are too few for the usual animation, which needs about nine (3 x 0.05 s at 60
    // frames a second), so this fails if the item waits for one.
    ASSERT_TRUE(m_world.RunUntil([] { return Item() == nullptr; }, 2));
    EXPECT_EQ(m_raised.Count("Collected"), 1);
    EXPECT_TRUE(Medal());
}
