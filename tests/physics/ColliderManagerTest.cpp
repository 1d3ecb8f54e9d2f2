/*
 * Exercises ColliderManager from its group table up to a frame's walk over pairs, and the point
 * queries behind hovering and clicking. Scenes are built from Marker plans and walked by
 * scene.Collide(); contacts arrive as events in scene.recorder, and Pairs turns them into strings
 * whose order is part of the expectation. The registered colliders and the hovered list belong to
 * the manager, not to a scene, so registration order and the moment of Unregister decide the
 * results. Tests that use the mouse initialize Graphics before they work out a world position.
 */
#include "physics/ColliderManager.h"

#include "PhysicsScene.h"
#include "graphics/Graphics.h"
#include "input/InputManager.h"
#include "support/HeadlessGame.h"
#include "support/ScratchTree.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{
// A static body without a rigid body reports its contacts but is not moved by them, so the placed
// geometry still holds for later pairs and frames. A test that needs a response turns rigidBody on
// in the returned plan.
BodyPlan Marker(const std::string& name, const Point3d& at, int group = DEFAULT)
{
    BodyPlan plan;
    plan.name = name;
    plan.position = at;
    plan.bodyType = STATIC_BODY;
    plan.group = group;
    plan.rigidBody = false;
    return plan;
}

// Keeps repeats and the order in which events were heard, so one comparison checks both. The name
// before the dash is the object that raised the event, not always the one registered first.
std::vector<std::string> Pairs(const EventRecorder& recorder)
{
    std::vector<std::string> pairs;
    for (const EventRecorder::Heard& heard : recorder.events)
    {
        pairs.push_back(heard.source + "-" + heard.other);
    }
    return pairs;
}
} // namespace

TEST(ColliderManager, InitBuildsTheGameGroupsWithTheirTraceLines)
{
    TraceCapture trace;
    ColliderManager::Init();
    EXPECT_EQ(trace.Text(), "Manager Init : [COLLIDER]\tPushing Collision Groups"
                            "\t\tCollisionGroup Initialized : [DEFAULT]"
                            "\t\tCollisionGroup Initialized : [VOZER]"
                            "\t\tCollisionGroup Initialized : [BOUNCY_GLOOP]"
                            "\t\tCollisionGroup Initialized : [BABY_GLOOP]"
                            "\t\tCollisionGroup Initialized : [HEAVY_GLOOP]"
                            "\t\tCollisionGroup Initialized : [LIGHT_GLOOP]"
                            "\t\tCollisionGroup Initialized : [COLLECTABLE]"
                            "\t\tCollisionGroup Initialized : [DEATH_ZONE]"
                            "\t\tCollisionGroup Initialized : [NULL]");

    // Rows in group order: DEFAULT, VOZER, BOUNCY, BABY, HEAVY, LIGHT, COLLECTABLE, DEATH_ZONE, NULL.
    const int table[9][9] = {
        {1, 1, 1, 1, 1, 1, 0, 0, 0}, {1, 0, 1, 1, 1, 1, 1, 1, 0}, {1, 1, 0, 1, 1, 1, 1, 0, 0},
        {1, 1, 1, 1, 1, 1, 1, 0, 0}, {1, 1, 1, 1, 1, 1, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 0, 0, 0},
        {0, 1, 1, 1, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    EXPECT_EQ(ColliderManager::Groups().GroupCount(), 9);
    for (int a = 0; a < 9; ++a)
    {
        for (int b = 0; b < 9; ++b)
        {
            EXPECT_EQ(ColliderManager::GroupsInteract(a, b), table[a][b] == 1) << a << " with " << b;
        }
    }
    // One below the first id, one past the last and one far beyond: each has to answer false in
    // either argument position.
    for (int outside : {-1, 9, 1000})
    {
        EXPECT_FALSE(ColliderManager::GroupsInteract(outside, DEFAULT));
        EXPECT_FALSE(ColliderManager::GroupsInteract(DEFAULT, outside));
    }
}

// A new table already holds group 0, which meets itself, so the next id it accepts is 1. Ids must
// come in sequence, and group n needs n + 1 entries, the last for the group with itself. Anything
// else is reported, answers false and changes nothing.
TEST(CollisionGroupTable, BadGroupsAreReportedAndLeaveTheTableAlone)
{
    TraceCapture trace;
    CollisionGroupTable table;
    EXPECT_TRUE(table.GroupsInteract(DEFAULT, DEFAULT));
    EXPECT_FALSE(table.AddGroup(2, {1, 1, 1}));
    EXPECT_EQ(trace.Take(), "INVALID COLLISION_GROUP ID -> ID : [2]");
    EXPECT_FALSE(table.AddGroup(1, {1}));
    EXPECT_EQ(trace.Take(), "INVALID COLLISION_GROUP INTERACTION SIZE -> ID : [1]");
    EXPECT_FALSE(table.AddGroup(1, {1, 0, 1}));
    EXPECT_EQ(trace.Take(), "INVALID COLLISION_GROUP INTERACTION SIZE -> ID : [1]");
    EXPECT_EQ(table.GroupCount(), 1);
    EXPECT_FALSE(table.GroupsInteract(1, 0));

    // A good group extends the earlier rows, so the table stays symmetric.
    EXPECT_TRUE(table.AddGroup(1, {0, 1}));
    // Entry i says whether group 2 meets group i: yes for 0, no for 1, yes for itself. The same
    // answers extend the rows of groups 0 and 1, which the swapped queries below confirm.
    EXPECT_TRUE(table.AddGroup(2, {1, 0, 1}));
    EXPECT_EQ(trace.Take(), "");
    EXPECT_FALSE(table.GroupsInteract(0, 1));
    EXPECT_FALSE(table.GroupsInteract(1, 0));
    EXPECT_TRUE(table.GroupsInteract(1, 1));
    EXPECT_TRUE(table.GroupsInteract(0, 2));
    EXPECT_TRUE(table.GroupsInteract(2, 0));
    EXPECT_FALSE(table.GroupsInteract(2, 1));
    EXPECT_FALSE(table.GroupsInteract(1, 2));
}

// Each collider is paired with those registered after it, so the walk goes a-b, a-c, b-c. All
// three shapes overlap, and a skipped or doubled pair would show in the list.
TEST(ColliderManager, TestsEachUnorderedPairOnceInListOrder)
{
    PhysicsScene scene;
    scene.AddBox(Marker("a", Point3d(0, 0, 0)), Vector2d(1, 1));
    scene.AddCircle(Marker("b", Point3d(0.5f, 0, 0)), 1.0f);
    scene.AddBox(Marker("c", Point3d(0, 0.5f, 0)), Vector2d(1, 1));
    scene.Collide();
    // b-c is a circle with a box: the box raises it.
    EXPECT_EQ(Pairs(scene.recorder), (std::vector<std::string>{"a-b", "a-c", "c-b"}));
    scene.recorder.events.clear();
    scene.Collide();
    EXPECT_EQ(Pairs(scene.recorder).size(), 3u) << "every frame again";
}

TEST(ColliderManager, OnlyGroupsThatMeetAreTested)
{
    struct Case
    {
        int a;
        int b;
        bool meet;
    };
    // The boxes in these cases always overlap, so the groups alone decide. Ids outside the table,
    // 9 and -1, can be given to a collider, which then meets nothing, not even DEFAULT.
    const Case cases[] = {
        {BOUNCY_GLOOP, BOUNCY_GLOOP, false},
        {BOUNCY_GLOOP, BABY_GLOOP, true},
        {HEAVY_GLOOP, COLLECTABLE, false},
        {VOZER, COLLECTABLE, true},
        {VOZER, VOZER, false},
        {VOZER, DEATH_ZONE, true},
        {DEFAULT, DEATH_ZONE, false},
        {NULL_GROUP, DEFAULT, false},
        {9, DEFAULT, false},
        {DEFAULT, -1, false},
        {DEFAULT, DEFAULT, true},
    };
    for (const Case& c : cases)
    {
        // A table that answered differently by argument order would fail one of the two runs. Each
        // run has its own scene, so earlier boxes and events do not count.
        for (bool swapped : {false, true})
        {
            PhysicsScene scene;
            scene.AddBox(Marker("first", Point3d(0, 0, 0), swapped ? c.b : c.a), Vector2d(1, 1));
            scene.AddBox(Marker("second", Point3d(0.5f, 0, 0), swapped ? c.a : c.b), Vector2d(1, 1));
            scene.Collide();
            EXPECT_EQ(scene.recorder.events.size(), c.meet ? 1u : 0u) << c.a << " with " << c.b;
        }
    }
}

// Each contact is resolved before the next pair is tested, so registration order changes the
// outcome. The crate's bottom is at 0.4 and the floor's top at 0.5; a lift of 0.125 brings the
// crate's top from 1.4 to 1.525, past the lid's underside at 1.5.
TEST(ColliderManager, LaterPairsSeeTheResponsesOfEarlierOnes)
{
    // The floor's response lifts the crate by 1.25 times its 0.1 overlap, into the lid above it; in the
    // other order the crate meets the lid before it is lifted.
    struct Case
    {
        std::vector<std::string> order;
        bool crateMeetsLid;
    };
    const Case cases[] = {{{"Floor", "Crate", "Lid"}, true}, {{"Crate", "Lid", "Floor"}, false}};
    for (const Case& c : cases)
    {
        PhysicsScene scene;
        for (const std::string& name : c.order)
        {
            if (name == "Floor")
            {
                BodyPlan floor = Marker("Floor", Point3d(0, 0, 0));
                floor.rigidBody = true;
                scene.AddBox(floor, Vector2d(5, 0.5f));
            }
            else if (name == "Crate")
            {
                BodyPlan crate = Marker("Crate", Point3d(0, 0.9f, 0));
                crate.bodyType = DYNAMIC_BODY;
                crate.velocity = Vector3d(0, -4);
                crate.rigidBody = true;
                scene.AddBox(crate, Vector2d(0.5f, 0.5f));
            }
            else
            {
                scene.AddBox(Marker("Lid", Point3d(0, 2.0f, 0)), Vector2d(0.5f, 0.5f));
            }
        }
        scene.Collide();
        const std::vector<std::string> pairs = Pairs(scene.recorder);
        const bool met = std::count(pairs.begin(), pairs.end(), "Crate-Lid") +
                             std::count(pairs.begin(), pairs.end(), "Lid-Crate") >
                         0;
        EXPECT_EQ(met, c.crateMeetsLid) << c.order[0];
    }
}

TEST(ColliderManager, CollidersRegisteredOrUnregisteredDuringTheWalkAreSafe)
{
    PhysicsScene scene;
    GameObject& a = scene.AddBox(Marker("a", Point3d(0, 0, 0)), Vector2d(1, 1));
    GameObject& b = scene.AddBox(Marker("b", Point3d(0.5f, 0, 0)), Vector2d(1, 1));
    GameObject& c = scene.AddBox(Marker("c", Point3d(-0.5f, 0, 0)), Vector2d(1, 1));
    // c and late leave the list at once but their objects live on, so the walk starts with a and b
    // and the handler can register the other two midway.
    ColliderManager::Unregister(&ColliderOf(c));
    GameObject& late = scene.AddBox(Marker("late", Point3d(0, 0.5f, 0)), Vector2d(1, 1));
    ColliderManager::Unregister(&ColliderOf(late));

    // The first contact takes b out and brings c and late in, as a behavior activating and putting to
    // sleep objects from its event handler would.
    struct Reshuffle : Observer
    {
        bool OnNotify(Subject*, Event*) override
        {
            // a raises more contacts in the second walk and this observer hears them too; the flag
            // limits the exchange to the first.
            if (!done)
            {
                done = true;
                ColliderManager::Unregister(out);
                ColliderManager::Register(in1);
                ColliderManager::Register(in2);
            }
            return false;
        }
        bool done = false;
        Collider* out = nullptr;
        Collider* in1 = nullptr;
        Collider* in2 = nullptr;
    } reshuffle;
    reshuffle.out = &ColliderOf(b);
    reshuffle.in1 = &ColliderOf(c);
    reshuffle.in2 = &ColliderOf(late);
    ColliderOf(a).AddObserver(&reshuffle);

    scene.Collide();
    EXPECT_EQ(Pairs(scene.recorder), (std::vector<std::string>{"a-b"}))
        << "b is not visited after leaving; c and late wait for the next frame";
    // The newcomers are appended in the order they were registered, and that fixes the pair order
    // of the next walk.
    EXPECT_EQ(ColliderManager::Registered(),
              (std::vector<Collider*>{&ColliderOf(a), &ColliderOf(c), &ColliderOf(late)}));
    scene.recorder.events.clear();
    scene.Collide();
    EXPECT_EQ(Pairs(scene.recorder), (std::vector<std::string>{"a-c", "a-late", "c-late"}));
}

TEST(ColliderManager, HoveredListFollowsTheMouseAndEmptiesOnUnregister)
{
    HeadlessGame game;
    ScratchTree tree;
    TraceCapture quiet;
    Graphics::Init(true, 1920, 1080, 32.0f, Point3d(0, 0, 0), DrawList());
    game.Input().MoveMouse(1200, 300);
    game.PumpInput();
    const Vector2d mouse = GetMouseWorldPosition();

    PhysicsScene scene;
    scene.AddBox(Marker("PlayButton", Point3d(mouse.x + 0.5f, mouse.y, 0)), Vector2d(1, 1));
    scene.AddCircle(Marker("Badge", Point3d(mouse.x, mouse.y - 0.5f, 0)), 1.0f);
    GameObject& far = scene.AddBox(Marker("Far", Point3d(mouse.x + 10, mouse.y, 0)), Vector2d(1, 1));
    // Asking does not fill the list, the walk does: the mouse already lies within the button, yet
    // the answer is still false.
    EXPECT_FALSE(ColliderManager::IsUnderMouse("PlayButton")) << "nothing before the first update";
    scene.Collide();
    EXPECT_TRUE(ColliderManager::IsUnderMouse("PlayButton"));
    EXPECT_TRUE(ColliderManager::IsUnderMouse("Badge"));
    EXPECT_FALSE(ColliderManager::IsUnderMouse("Far"));
    EXPECT_FALSE(ColliderManager::IsUnderMouse("playbutton")) << "names are exact";
    EXPECT_EQ(ColliderManager::Hovered().size(), 2u);

    // Far was not hovered, yet removing it empties the whole list. Names still under the mouse
    // therefore answer false until the next walk fills it again.
    ColliderManager::Unregister(&ColliderOf(far));
    EXPECT_TRUE(ColliderManager::Hovered().empty());
    EXPECT_FALSE(ColliderManager::IsUnderMouse("PlayButton"));
    scene.Collide();
    EXPECT_TRUE(ColliderManager::IsUnderMouse("PlayButton"));
    Graphics::Shutdown();
}

TEST(ColliderManager, LeftClickTellsCollidersUnderThePointerBeforeTheMouseEvent)
{
    HeadlessGame game;
    ScratchTree tree;
    TraceCapture quiet;
    Graphics::Init(true, 1920, 1080, 32.0f, Point3d(0, 0, 0), DrawList());
    const Vector2d click = Graphics::ScreenToWorld(700, 800);

    PhysicsScene scene;
    scene.AddBox(Marker("Under", Point3d(click.x, click.y, 0)), Vector2d(1, 1));
    scene.AddCircle(Marker("AlsoUnder", Point3d(click.x + 0.5f, click.y, 0)), 1.0f);
    scene.AddBox(Marker("Elsewhere", Point3d(click.x + 5, click.y, 0)), Vector2d(1, 1));
    // The input manager's own observers (level event managers) hear the mouse event; put the same
    // recorder there to see the order.
    InputManager::Instance().AddObserver(&scene.recorder);

    // Each press leaves one event, the mouse event itself. A collider that was asked would add its
    // PointOccupied and push the count past 2.
    for (int button : {3, 2})
    {
        game.Input().MoveMouse(700, 800);
        game.Input().MouseButton(button, true);
        game.PumpInput();
    }
    ASSERT_EQ(scene.recorder.events.size(), 2u) << "right and middle clicks ask no collider";
    scene.recorder.events.clear();

    // The press asks the colliders first, in registration order, and then its mouse event goes
    // out; the release adds only the second mouse event.
    game.Input().MouseButton(1, true);
    game.Input().MouseButton(1, false);
    game.PumpInput();
    // The recorder belongs to the local scene, so it has to leave the input manager's observers
    // before the scene is destroyed.
    InputManager::Instance().RemoveObserver(&scene.recorder);
    std::vector<std::string> heard;
    for (const EventRecorder::Heard& event : scene.recorder.events)
    {
        heard.push_back(event.name + (event.source.empty() ? "" : " " + event.source));
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"PointOccupied Under", "PointOccupied AlsoUnder",
                                               "Mouse Event", "Mouse Event"}))
        << "the release asks no collider";
    EXPECT_EQ(ColliderManager::QueryPoint(Point3d(click.x, click.y, 0)), 2);
    Graphics::Shutdown();
}
