// The collider manager's grid must leave the frame exactly as testing every pair would: the same
// contacts, events, order and resulting places. Generated scenes are played twice from one seed, once
// through the manager and once through a walk over every pair, while bodies move, fall asleep and wake,
// and collision handlers teleport, resize, regroup and remove shapes in the middle of the walk.
#include "PhysicsScene.h"
#include "physics/Collision.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace
{
// What a collision handler of the scene may do to the shapes in the middle of a walk.
class Mischief;

class GeneratedScene
{
public:
    GeneratedScene(std::uint32_t seed, bool everyPair) : m_random(seed), m_everyPair(everyPair)
    {
        Populate();
    }

    void Frame(int frame)
    {
        PhysicsManager::UpdateAll(PhysicsScene::kFrame);
        // Most frames keep the list as it was, so the grid carries its filing over from the last frame.
        if (frame % 4 == 0)
        {
            SleepAndWake();
        }
        MoveBetweenFrames();
        // The mouse somewhere over the scene: the hovered list is taken during the walk, where every
        // shape is at its turn.
        const Point3d mouse(Uniform(-10, 10), Uniform(-6, 6), 0);
        if (m_everyPair)
        {
            WalkEveryPair(mouse);
        }
        else
        {
            ColliderManager::Update(mouse);
            m_hovered.push_back(Names(ColliderManager::Hovered()));
        }
    }

    // A collider taken out for good (its object destroyed) by a handler.
    void Remove(Collider* collider)
    {
        if (m_removed.insert(collider).second)
        {
            ColliderManager::Unregister(collider);
            m_goneThisWalk.insert(collider);
            // Unregistering empties the manager's list of what the walk had found under the mouse.
            m_walkHovered.clear();
        }
    }

    std::vector<Point3d> Places() const
    {
        std::vector<Point3d> places;
        for (const GameObject* object : m_objects)
        {
            places.push_back(TransformOf(*object).GetTranslation());
        }
        return places;
    }

    const std::vector<EventRecorder::Heard>& Events() const { return m_scene.recorder.events; }
    // The names under the mouse, frame by frame.
    const std::vector<std::vector<std::string>>& HoveredByFrame() const { return m_hovered; }
    GameObject& Object(std::size_t index) { return *m_objects[index % m_objects.size()]; }
    int Acts() const { return m_acts; }
    void CountAct() { ++m_acts; }

private:
    float Uniform(float low, float high)
    {
        return std::uniform_real_distribution<float>(low, high)(m_random);
    }
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    void Populate();
    static std::vector<std::string> Names(const std::vector<GameObject*>& objects)
    {
        std::vector<std::string> names;
        for (const GameObject* object : objects)
        {
            names.push_back(object->Name());
        }
        return names;
    }
    // Between walks, outside any collision: a shape carried off, resized or shifted on its object.
    void MoveBetweenFrames()
    {
        const int roll = Pick(0, 5);
        GameObject& object = Object(static_cast<std::size_t>(Pick(0, 1000)));
        const float x = Uniform(-10, 10);
        const float y = Uniform(-6, 6);
        if (roll == 0)
        {
            TransformOf(object).SetTranslation(Point3d(x, y, 0));
        }
        else if (roll == 1)
        {
            if (auto* box = dynamic_cast<BoxCollider*>(&ColliderOf(object)))
            {
                box->SetHalfScale(Vector2d(std::fabs(x) / 4 + 0.1f, std::fabs(y) / 3 + 0.1f));
            }
            else
            {
                static_cast<CircleCollider&>(ColliderOf(object)).SetRadius(std::fabs(x) / 4 + 0.1f);
            }
        }
        else if (roll == 2)
        {
            ColliderOf(object).SetCenterOffset(Vector3d(x / 5, y / 5));
        }
    }
    void SleepAndWake()
    {
        for (GameObject* object : m_objects)
        {
            Collider* collider = &ColliderOf(*object);
            if (m_removed.count(collider) != 0)
            {
                continue;
            }
            const bool asleep = m_asleep.count(collider) != 0;
            if (!asleep && Pick(0, 40) == 0)
            {
                ColliderManager::Unregister(collider);
                m_asleep.insert(collider);
            }
            else if (asleep && Pick(0, 5) == 0)
            {
                // Woken colliders go to the end of the list, as the object manager registers them.
                ColliderManager::Register(collider);
                m_asleep.erase(collider);
            }
        }
    }

    // Every unordered pair in list order, skipping colliders removed during the walk; each collider is
    // asked about the mouse at its turn.
    void WalkEveryPair(const Point3d& mouse)
    {
        const std::vector<Collider*> list = ColliderManager::Registered();
        m_goneThisWalk.clear();
        auto gone = [this](Collider* collider) { return m_goneThisWalk.count(collider) != 0; };
        m_walkHovered.clear();
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            if (!gone(list[i]) && list[i]->ContainsPoint(mouse, false))
            {
                m_walkHovered.push_back(list[i]->GetOwner());
            }
            for (std::size_t j = i + 1; j < list.size() && !gone(list[i]); ++j)
            {
                if (!gone(list[j]))
                {
                    Collision::TestPair(*list[i], *list[j]);
                }
            }
        }
        m_hovered.push_back(Names(m_walkHovered));
    }

    PhysicsScene m_scene;
    std::mt19937 m_random;
    bool m_everyPair;
    std::vector<GameObject*> m_objects;
    std::vector<std::unique_ptr<Mischief>> m_mischief;
    std::set<Collider*> m_asleep;
    std::set<Collider*> m_removed;
    std::set<Collider*> m_goneThisWalk;
    std::vector<GameObject*> m_walkHovered;
    std::vector<std::vector<std::string>> m_hovered;
    int m_acts = 0;
};

class Mischief : public Observer
{
public:
    Mischief(GeneratedScene& scene, std::uint32_t seed) : m_scene(scene), m_random(seed) {}

    bool OnNotify(Subject*, Event* event) override
    {
        const auto* collision = dynamic_cast<const CollisionEvent*>(event);
        if (collision == nullptr)
        {
            return false;
        }
        GameObject& self = *collision->source;
        const int roll = std::uniform_int_distribution<int>(0, 19)(m_random);
        const float x = std::uniform_real_distribution<float>(-10.0f, 10.0f)(m_random);
        const float y = std::uniform_real_distribution<float>(-6.0f, 6.0f)(m_random);
        const auto someone = std::uniform_int_distribution<std::size_t>(0, 1000)(m_random);
        switch (roll)
        {
        case 0:
        case 1:
            // Onto a random place: maybe onto shapes the grid filed far from here.
            TransformOf(m_scene.Object(someone)).SetTranslation(Point3d(x, y, 0));
            break;
        case 2:
            if (auto* box = dynamic_cast<BoxCollider*>(&ColliderOf(self)))
            {
                box->SetHalfScale(Vector2d(std::fabs(x) / 4 + 0.1f, std::fabs(y) / 3 + 0.1f));
            }
            else
            {
                static_cast<CircleCollider&>(ColliderOf(self)).SetRadius(std::fabs(x) / 4 + 0.1f);
            }
            break;
        case 3:
            ColliderOf(self).SetCenterOffset(Vector3d(x / 5, y / 5));
            break;
        case 4:
            ColliderOf(self).SetGroup(static_cast<int>(someone % 10));
            break;
        case 5:
            if (collision->other != nullptr)
            {
                m_scene.Remove(&ColliderOf(*collision->other));
            }
            break;
        default:
            return false;
        }
        m_scene.CountAct();
        return false;
    }

private:
    GeneratedScene& m_scene;
    std::mt19937 m_random;
};

void GeneratedScene::Populate()
{
    const int count = Pick(30, 70);
    for (int i = 0; i < count; ++i)
    {
        BodyPlan plan;
        plan.name = "Body" + std::to_string(i);
        // Half the bodies on a half-unit grid, so tiles meet edge to edge as in the levels.
        const bool tiled = Pick(0, 1) == 0;
        plan.position = tiled ? Point3d(static_cast<float>(Pick(-20, 20)) * 0.5f,
                                        static_cast<float>(Pick(-12, 12)) * 0.5f, 0)
                              : Point3d(Uniform(-10, 10), Uniform(-6, 6), 0);
        plan.bodyType = Pick(0, 2);
        plan.velocity = Vector3d(Uniform(-4, 4), Uniform(-4, 4));
        plan.applyGravity = Pick(0, 3) == 0;
        plan.group = Pick(0, 5) == 0 ? Pick(6, 9) : Pick(0, 5);
        plan.trigger = Pick(0, 7) == 0;
        GameObject* object = nullptr;
        if (Pick(0, 2) != 0)
        {
            const float half = tiled ? 0.5f : Uniform(0.2f, 1.5f);
            object = &m_scene.AddBox(plan, Vector2d(half, tiled ? 0.5f : Uniform(0.2f, 1.5f)));
        }
        else
        {
            object = &m_scene.AddCircle(plan, Uniform(0.2f, 1.5f));
        }
        m_objects.push_back(object);
        if (Pick(0, 2) == 0)
        {
            m_mischief.push_back(std::make_unique<Mischief>(*this, static_cast<std::uint32_t>(i)));
            ColliderOf(*object).AddObserver(m_mischief.back().get());
        }
    }
    // A shape too large for the grid's cells, and one too far away to be filed by cells at all.
    BodyPlan wide;
    wide.name = "Wide";
    wide.bodyType = STATIC_BODY;
    wide.position = Point3d(0, -40, 0);
    m_objects.push_back(&m_scene.AddBox(wide, Vector2d(600, 35)));
    BodyPlan far;
    far.name = "Far";
    far.position = Point3d(3.0e9f, 0, 0);
    m_objects.push_back(&m_scene.AddCircle(far, 1.0f));
}

struct Played
{
    std::vector<EventRecorder::Heard> events;
    std::vector<Point3d> places;
    std::vector<std::vector<std::string>> hovered;
    int acts = 0;
};

Played Play(std::uint32_t seed, bool everyPair)
{
    GeneratedScene scene(seed, everyPair);
    for (int frame = 0; frame < 90; ++frame)
    {
        scene.Frame(frame);
    }
    return Played{scene.Events(), scene.Places(), scene.HoveredByFrame(), scene.Acts()};
}
} // namespace

TEST(ColliderGrid, GivesTheContactsEventsOrderPlacesAndHoveredOfTestingEveryPair)
{
    int acts = 0;
    int hoveredFrames = 0;
    for (std::uint32_t seed = 1; seed <= 20; ++seed)
    {
        const Played expected = Play(seed, true);
        const Played actual = Play(seed, false);
        acts += expected.acts;
        // Scenes without contacts would prove nothing.
        ASSERT_GT(expected.events.size(), 100u) << "seed " << seed;
        ASSERT_EQ(actual.events.size(), expected.events.size()) << "seed " << seed;
        for (std::size_t i = 0; i < expected.events.size(); ++i)
        {
            const EventRecorder::Heard& want = expected.events[i];
            const EventRecorder::Heard& got = actual.events[i];
            ASSERT_TRUE(got.source == want.source && got.other == want.other &&
                        got.vector.x == want.vector.x && got.vector.y == want.vector.y)
                << "seed " << seed << ", event " << i << ": " << got.source << "-" << got.other << " ("
                << got.vector.x << ", " << got.vector.y << ") instead of " << want.source << "-" << want.other
                << " (" << want.vector.x << ", " << want.vector.y << ")";
        }
        ASSERT_EQ(actual.places.size(), expected.places.size());
        for (std::size_t i = 0; i < expected.places.size(); ++i)
        {
            EXPECT_TRUE(actual.places[i].x == expected.places[i].x &&
                        actual.places[i].y == expected.places[i].y)
                << "seed " << seed << ", body " << i;
        }
        EXPECT_EQ(actual.hovered, expected.hovered) << "seed " << seed;
        hoveredFrames += static_cast<int>(std::count_if(expected.hovered.begin(), expected.hovered.end(),
                                                        [](const auto& names) { return !names.empty(); }));
    }
    // Nor would scenes whose handlers never changed a shape in the middle of a walk, or a mouse that
    // was never over anything.
    EXPECT_GT(acts, 200);
    EXPECT_GT(hoveredFrames, 200);
}

TEST(ColliderGrid, AShapeMovedDuringTheWalkMeetsWhatIsWhereItLandedInTheSameFrame)
{
    PhysicsScene scene;
    BodyPlan plan;
    plan.bodyType = STATIC_BODY;
    plan.rigidBody = false;
    plan.name = "A";
    GameObject& a = scene.AddBox(plan, Vector2d(1, 1));
    plan.name = "B";
    plan.position = Point3d(1.5f, 0, 0);
    scene.AddBox(plan, Vector2d(1, 1));
    plan.name = "Mover";
    plan.position = Point3d(50, 50, 0);
    GameObject& mover = scene.AddBox(plan, Vector2d(1, 1));
    plan.name = "Target";
    plan.position = Point3d(-20, 0, 0);
    scene.AddBox(plan, Vector2d(1, 1));

    // When A meets B, the mover is carried onto the target, far from where the walk began.
    struct Carrier : Observer
    {
        GameObject* mover = nullptr;
        bool OnNotify(Subject*, Event* event) override
        {
            if (dynamic_cast<const CollisionEvent*>(event) != nullptr)
            {
                TransformOf(*mover).SetTranslation(Point3d(-20.5f, 0, 0));
            }
            return false;
        }
    } carrier;
    carrier.mover = &mover;
    ColliderOf(a).AddObserver(&carrier);

    scene.Collide();
    ASSERT_EQ(scene.recorder.events.size(), 2u);
    EXPECT_EQ(scene.recorder.events[0].source + "-" + scene.recorder.events[0].other, "A-B");
    EXPECT_EQ(scene.recorder.events[1].source + "-" + scene.recorder.events[1].other, "Mover-Target");
}
