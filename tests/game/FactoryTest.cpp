/*
 * Checks how the object manager carries levels through loading, activation, sleep and unloading,
 * and how it handles objects spawned or destroyed in the middle of a frame. Small archetype and
 * level files go into a scratch tree, and the results are read from the trace text, the level's
 * lists and the observer links. Archetypes are read by Factory::Init, so a test that adds one has
 * to initialise the factory again before loading a level that uses it. Probe behaviors record the
 * events they hear and count their updates, while a hook behavior lets a test call the factory
 * from inside an update.
 */
#include "game/Factory.h"

#include "behaviors/BehaviorManager.h"
#include "engine/TraceCapture.h"
#include "game/ComponentFactory.h"
#include "graphics/Graphics.h"
#include "input/InputManager.h"
#include "objects/Event.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "physics/Collider.h"
#include "physics/Transform.h"
#include "support/HeadlessGame.h"
#include "support/ProbeBehavior.h"
#include "support/ScratchTree.h"
#include "ui/LevelScoreSystem.h"

#include <functional>
#include <gtest/gtest.h>
#include <regex>

namespace
{
class FactoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The Crate archetype names ProbeBehavior, so the type has to be registered before
        // Factory::Init reads the archetypes.
        ProbeBehavior::Register();
        m_tree.Write(
            "..\\Assets\\Resources\\Archetypes\\Crate.json",
            R"({"Crate": {"Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0}, "ProbeBehavior": {}}})");
        // The repeated key "Crate" must give two objects. The second entry is empty and so takes
        // its values from the archetype.
        m_tree.Write("..\\Assets\\Levels\\One.json",
                     R"({"One": {"Crate": {"Scale": {"x": 1, "y": 1}}, "Crate": {}}})");
        m_tree.Write("..\\Assets\\Levels\\Two.json", R"({"Two": {"Crate": {"Scale": {"x": 1, "y": 1}}}})");
        Graphics::Init(false, 1920, 1080, 0, Point3d(0, 0, 0), TextureTable(), DrawList());
        // This capture lives only until SetUp returns. It takes in what Factory::Init writes, and
        // a test that needs trace text opens a capture of its own.
        TraceCapture quiet;
        Factory::Init();
    }

    // The result is a snapshot of borrowed pointers. It stays the same when objects move between
    // lists, but a pointer in it dies with its object.
    static std::vector<GameObject*> Objects(const ObjectList& list) { return {list.begin(), list.end()}; }
    static ProbeBehavior* Probe(const GameObject* object) { return object->GetComponent<ProbeBehavior>(); }
    static bool Observes(const Subject& subject, const Observer* observer)
    {
        const std::vector<Observer*> observers = subject.Observers();
        return std::find(observers.begin(), observers.end(), observer) != observers.end();
    }

    HeadlessGame m_game;
    ScratchTree m_tree;
};
} // namespace

// The built-in lantern writes the lines of what it is made of, in the order it is made: its six
// components, then the sheet and animation of each of its two states, and nothing is copied or thrown
// away on the way.
TEST_F(FactoryTest, TheBuiltInLanternWritesOnlyTheLinesOfItsParts)
{
    // The fixture has already built the archetypes outside this test's capture. Restarting the
    // game and initialising again makes the factory write those lines a second time, now into the
    // trace below.
    m_game.Restart();
    Graphics::Init(false, 1920, 1080, 0, Point3d(0, 0, 0), TextureTable(), DrawList());
    TraceCapture trace;
    Factory::Init();
    const std::string text = trace.Text();
    // Only the text from the lantern's name up to the heading of the next archetypes is examined,
    // so the components of Crate don't get into the list.
    const std::size_t start = text.find("\t|   Name : [Light]");
    const std::size_t end = text.find("\n\tBUILDING ARCHETYPES");
    // Both positions are checked before the cut, because substr throws when its start is npos.
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const std::string lantern = text.substr(start, end - start);
    // Copied and Destructed are matched as well as Created, so a component that was copied or
    // thrown away would add a line to the list and fail the comparison. The two spaces after
    // Copied are part of the written text.
    static const std::regex componentLine("Component (Created|Copied  |Destructed) : \\[([A-Z_]+)\\]");
    std::vector<std::string> lines;
    for (auto it = std::sregex_iterator(lantern.begin(), lantern.end(), componentLine);
         it != std::sregex_iterator(); ++it)
    {
        lines.push_back((*it)[1].str() + " " + (*it)[2].str());
    }
    // Six components plus a sheet and an animation for each of two states make 6 + 2 * 2 = 10
    // lines, and their order counts too.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Created TRANSFORM", "Created PHYSICS", "Created SOUND", "Created SPRITE_RENDER",
                         "Created ANIMATION", "Created BEHAVIOR", "Created SPRITE_RENDER",
                         "Created ANIMATION", "Created SPRITE_RENDER", "Created ANIMATION"}))
        << lantern;
    EXPECT_EQ(text.find("Object added to ArchetypeList: [Light]"), std::string::npos);
}

TEST_F(FactoryTest, LoadWritesItsLinesAndLeavesTheLevelAsleep)
{
    TraceCapture trace;
    // False is the result of an ordinary load that worked, as the lines checked below show, so it
    // must not be read as a failure.
    EXPECT_FALSE(Factory::LoadLevel("One"));
    const std::string text = trace.Text();
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for how the text begins.
    EXPECT_EQ(text.rfind("LOADING LEVEL : [One]File: ..\\Assets\\Levels\\One.json opened successfully", 0),
              0u);
    EXPECT_NE(text.find("\t\tObject added to SleepList: [Crate]"), std::string::npos);
    // The two crates of level One appear as none active and two asleep, both for the level itself
    // and in the totals over the loaded levels.
    const std::string tail =
        "\tLIST ADDED TO GRAPHICS: [SleepList]FINISHED LOADING LEVEL : [One]\tObjects in ActiveList : [0]"
        "\tObjects in SleepList  : [2]\n\t\tLevels in list: [1]\t\tCurrent Active Level : [One]"
        "\t\t\tTotal Objects in all ActiveLists : [0]\t\t\tTotal Objects in all SleepLists  : [2]\n";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_TRUE(BehaviorManager::Registered().empty());
    // The input manager is tied to the level's event manager by loading alone, while the behaviors
    // have to wait for activation.
    EXPECT_TRUE(Observes(InputManager::Instance(), Factory::GetCurrentLevel()->eventManager.get()));
}

TEST_F(FactoryTest, ActivateSleepAndUnloadWireTheLevelAsWritten)
{
    TraceCapture trace;
    Factory::LoadLevel("One");
    Level* one = Factory::GetCurrentLevel();
    Factory::ActivateLevel(one);
    EXPECT_EQ(one->sleepList->Size(), 0u);
    const std::vector<GameObject*> active = Objects(*one->activeList);
    ASSERT_EQ(active.size(), 2u);
    // Being first in the observer list means that the score system is told of an event before the
    // behaviors are.
    EXPECT_EQ(one->eventManager->Observers().front(), Factory::GetLevelScoreSystem())
        << "the score system hears first";
    for (GameObject* object : active)
    {
        // The link runs both ways: the event manager passes events down to the probe, and the
        // probe reports its own events up to the event manager.
        ProbeBehavior* probe = Probe(object);
        EXPECT_TRUE(Observes(*one->eventManager, probe));
        EXPECT_TRUE(Observes(*probe, one->eventManager.get()));
    }
    EXPECT_EQ(BehaviorManager::Registered(), (std::vector<Behavior*>{Probe(active[0]), Probe(active[1])}));

    // A behavior's own event reaches every active behavior of the level, itself included.
    Event ping(active[0], "Ping");
    // The probe tells the event manager, which passes the event on to each active probe. The
    // sender gets it back by that route and hears it once, like the other.
    Probe(active[0])->Notify(Probe(active[0]), &ping);
    EXPECT_EQ(Probe(active[0])->m_heard, std::vector<std::string>{"Ping"});
    EXPECT_EQ(Probe(active[1])->m_heard, std::vector<std::string>{"Ping"});

    // Take returns the text and empties the capture, so the exact comparison below sees only what
    // SleepLevel writes.
    trace.Take();
    Factory::SleepLevel(one);
    EXPECT_EQ(trace.Take(), "\tSLEEPING LEVEL : [One]\t\tObject added to SleepList: [Crate]\t\tObject added "
                            "to SleepList: [Crate]");
    EXPECT_TRUE(BehaviorManager::Registered().empty());
    EXPECT_EQ(one->eventManager->Observers(), std::vector<Observer*>{Factory::GetLevelScoreSystem()})
        << "only the score system stays on a sleeping level's event manager";
    // The upward link is cut too. The probe can still be asked, because sleeping moves objects to
    // the other list without deleting them.
    EXPECT_FALSE(Observes(*Probe(active[0]), one->eventManager.get()));

    // Loading Two makes it the current level and moves the input link away from One, which stays
    // in memory as the previous level.
    Factory::LoadLevel("Two");
    EXPECT_EQ(Factory::GetLevels().size(), 2u) << "the previous level stays until it is unloaded";
    EXPECT_FALSE(Observes(InputManager::Instance(), one->eventManager.get()));
    trace.Take();
    // Activating the current level also unloads the previous one. After this call the pointer to
    // level One and the object pointers taken from it are dead and must not be used.
    Factory::ActivateCurrentLevel();
    const std::string text = trace.Take();
    EXPECT_NE(text.find("\tACTIVATING LEVEL : [Two]\t\tObject added to ActiveList: [Crate]"),
              std::string::npos);
    EXPECT_NE(
        text.find(
            "\tLIST REMOVED FROM GRAPHICS: [SleepList]UNLOADING LEVEL : [One]\tDeleting level lists and "
            "eventManager"),
        std::string::npos);
    EXPECT_NE(text.find("GameObject Destructed : ["), std::string::npos);
    EXPECT_NE(text.find("\tRemoving level from list"
                        "FINISHED UNLOADING LEVEL"),
              std::string::npos);
    EXPECT_EQ(Factory::GetLevels().size(), 1u);
    EXPECT_EQ(Factory::GetPreviousLevel(), nullptr);
    EXPECT_EQ(Factory::GetCurrentLevelName(), "Two");
}

namespace
{
// A behavior that runs a test's hook in its update.
class HookBehavior : public Behavior
{
public:
    explicit HookBehavior(GameObject* owner) : Behavior(owner) { StartFrom(0); }
    // The clone starts with its own count of zero and takes nothing from the original, so each
    // object made from the archetype counts its own updates.
    std::unique_ptr<Component> Clone(GameObject* newOwner) const override
    {
        return std::make_unique<HookBehavior>(newOwner);
    }
    bool OnNotify(Subject*, Event*) override { return false; }

    // One hook serves all instances, so a hook that is meant for one object has to compare the
    // owner. The hooks here capture local variables by reference, so each is cleared before those
    // variables go out of scope.
    static std::function<void(HookBehavior&)> s_hook;
    int m_updates = 0;

protected:
    void OnUpdate(float) override
    {
        ++m_updates;
        // Calling an empty std::function throws, and hook behaviors are also updated while no hook
        // is set.
        if (s_hook)
        {
            s_hook(*this);
        }
    }
};
std::function<void(HookBehavior&)> HookBehavior::s_hook;
} // namespace

TEST_F(FactoryTest, SpawnedAndDestroyedObjectsWaitForTheEndOfTheFrame)
{
    // The new archetype names HookBehavior, so the type is registered before Factory::Init runs
    // again further down.
    ComponentFactory::Register("HookBehavior", std::make_unique<ComponentCreatorType<HookBehavior>>());
    m_tree.Write(
        "..\\Assets\\Resources\\Archetypes\\Hook.json",
        R"({"Hook": {"Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0}, "HookBehavior": {}}})");
    // The crate's CogID of -1 pairs it with the hook whose CogID is 1. Its probe then holds a link
    // to that second hook, the object this test destroys.
    m_tree.Write("..\\Assets\\Levels\\Hooks.json",
                 R"({"Hooks": {"Hook": {}, "Crate": {"CogID": -1}, "Hook": {"CogID": 1}}})");
    TraceCapture trace;
    m_game.Restart();
    Graphics::Init(false, 1920, 1080, 0, Point3d(0, 0, 0), TextureTable(), DrawList());
    Factory::Init();
    Factory::LoadLevel("Hooks");
    Factory::ActivateCurrentLevel();
    Level* level = Factory::GetCurrentLevel();
    const std::vector<GameObject*> start = Objects(*level->activeList);
    ASSERT_EQ(start.size(), 3u);
    GameObject* crate = start[1];
    GameObject* doomed = start[2];
    ASSERT_EQ(Probe(crate)->GetLinkedObject(), doomed);

    GameObject* spawned = nullptr;
    GameObject* spawnedAndKilled = nullptr;
    HookBehavior::s_hook = [&](HookBehavior& hook)
    {
        // Every hook behavior runs this function, but only the first object may act, and only
        // once. As soon as the spawned pointer is set, later calls return at once.
        if (hook.GetOwner() != start[0] || spawned != nullptr)
        {
            return;
        }
        spawned = Factory::SpawnObject("Crate", Point3d(4, 0, 0), Vector2d(2, 2), 0.5f);
        spawnedAndKilled = Factory::SpawnObject("Hook", Point3d(0, 0, 0), Vector2d(1, 1), 0);
        // The same object is asked for twice in one frame, and the second request must not lead to
        // a second deletion.
        Factory::DestroyObject(doomed);
        Factory::DestroyObject(doomed);
        // Still asleep until the end of the frame: only active objects can be destroyed.
        Factory::DestroyObject(spawnedAndKilled);
    };
    // The hook's requests are settled inside this call, after the behaviors have run: the doomed
    // object is deleted and both spawned ones become active.
    Factory::Update(0.016f);
    HookBehavior::s_hook = nullptr;

    EXPECT_FALSE(level->activeList->Contains(doomed));
    EXPECT_FALSE(level->sleepList->Contains(doomed));
    EXPECT_EQ(Probe(crate)->GetLinkedObject(), nullptr) << "no behavior keeps a pointer to a deleted object";
    ASSERT_NE(spawned, nullptr);
    EXPECT_TRUE(level->activeList->Contains(spawned)) << "activated at the end of the frame";
    // The crate was spawned during the update but activated only after it, so its probe has not
    // been called yet.
    EXPECT_EQ(Probe(spawned)->m_updates, 0) << "not updated in the frame that spawned it";
    // The scale of 2 comes from the spawn call and replaces the 1 in the archetype.
    EXPECT_EQ(spawned->GetComponent<Transform>()->GetScale(), Vector2d(2, 2));
    EXPECT_EQ(spawned->GetComponent<Transform>()->GetTranslation(), Point3d(4, 0, 0));

    const std::string text = trace.Text();
    // Deletion goes by way of the sleep list: the object is added there, removed from the active
    // list and only then destructed.
    EXPECT_NE(text.find("\t\tObject DELETED from ActiveList: [Hook]\t\tObject added to SleepList: [Hook]"
                        "\t\tObject removed from ActiveList: [Hook]GameObject Destructed"),
              std::string::npos);

    // The spawned-and-destroyed-at-once case: destroy it once it is active, in the same frame as a
    // second spawn of it, which must not leave the waiting list pointing at a deleted object.
    HookBehavior::s_hook = [&](HookBehavior& hook)
    {
        // The spawned hook is active by now, so its own update runs this and it asks for its own
        // destruction. The object has to outlive that call, and it leaves only at the end of the
        // frame.
        if (hook.GetOwner() == spawnedAndKilled)
        {
            Factory::DestroyObject(spawnedAndKilled);
        }
    };
    Factory::Update(0.016f);
    HookBehavior::s_hook = nullptr;
    EXPECT_EQ(Probe(spawned)->m_updates, 1);
    EXPECT_FALSE(level->activeList->Contains(spawnedAndKilled));
    // Three objects at the start, less the doomed one, plus two spawned make four after the first
    // frame. The second frame takes away the hook that destroyed itself, which leaves three.
    EXPECT_EQ(level->activeList->Size(), 3u);
}

// A collider tells its level's event manager, then its own behavior directly: the behavior hears its own
// collisions twice, and the direct word comes last. Sleeping takes both wires down.
TEST_F(FactoryTest, AColliderTellsItsLevelThenItsOwnBehaviorDirectly)
{
    m_tree.Write("..\\Assets\\Resources\\Archetypes\\Block.json",
                 R"({"Block": {"Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0},
                     "BoxCollider": {"HalfScale": {"x": 0.5, "y": 0.5}, "Group": 0, "IsTrigger": false},
                     "ProbeBehavior": {}}})");
    m_tree.Write("..\\Assets\\Levels\\Blocks.json", R"({"Blocks": {"Block": {}, "Crate": {}}})");
    TraceCapture quiet;
    // The factory was initialised in SetUp before Block.json existed. It is reset and initialised
    // again so that it picks up the new archetype, while graphics stay as they were.
    Factory::Reset();
    Factory::Init();
    Factory::LoadLevel("Blocks");
    Level* level = Factory::GetCurrentLevel();
    Factory::ActivateLevel(level);
    const std::vector<GameObject*> active = Objects(*level->activeList);
    ASSERT_EQ(active.size(), 2u);
    GameObject* block = active[0];
    Collider* collider = block->GetComponent<Collider>();
    ASSERT_NE(collider, nullptr);
    // The order is part of the check: the event manager comes first and the block's own probe
    // second, which is why the direct word arrives last.
    EXPECT_EQ(collider->Observers(), (std::vector<Observer*>{level->eventManager.get(), Probe(block)}));

    Event bump(block, "Bump");
    // The event manager passes Bump to both probes, then the collider tells the block's probe
    // itself. That makes two for the block and one for the crate, which has no collider of its
    // own.
    collider->Notify(collider, &bump);
    EXPECT_EQ(Probe(block)->m_heard, (std::vector<std::string>{"Bump", "Bump"}))
        << "once through the event manager, once from its own collider";
    EXPECT_EQ(Probe(active[1])->m_heard, std::vector<std::string>{"Bump"});

    Factory::SleepLevel(level);
    EXPECT_TRUE(collider->Observers().empty());
}
