// One collider-manager update (pair tests, events, responses, the hovered list) over scenes of mixed
// groups and shapes, laid out on a grid where neighbours sometimes overlap, as tiles and creatures do.
#include "objects/GameObject.h"
#include "physics/BoxCollider.h"
#include "physics/CircleCollider.h"
#include "physics/ColliderManager.h"
#include "physics/Physics.h"
#include "physics/RigidBody.h"
#include "physics/Transform.h"

#include <benchmark/benchmark.h>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

namespace
{
class Scene
{
public:
    explicit Scene(int count)
    {
        std::ostringstream quiet;
        std::streambuf* previous = std::cout.rdbuf(quiet.rdbuf());
        ColliderManager::Init();
        ColliderManager::Clear();
        const int columns = 40;
        for (int i = 0; i < count; ++i)
        {
            m_objects.push_back(std::make_unique<GameObject>("Thing"));
            GameObject* object = m_objects.back().get();
            const float x = static_cast<float>(i % columns) * 1.8f + static_cast<float>(i % 3) * 0.3f;
            const float y = static_cast<float>(i / columns) * 1.8f + static_cast<float>(i % 5) * 0.2f;
            object->Add<Transform>(Point3d(x, y, 0), 1, 1, 0);
            // Static bodies: contacts run the whole response, and nothing moves, so every frame is alike.
            auto* physics = object->Add<Physics>();
            physics->SetBodyType(STATIC_BODY);
            Collider* collider = nullptr;
            if (i % 2 == 0)
            {
                auto* box = object->Add<BoxCollider>();
                box->SetHalfScale(Vector2d(0.6f + static_cast<float>(i % 4) * 0.1f, 0.7f));
                collider = box;
            }
            else
            {
                auto* circle = object->Add<CircleCollider>();
                circle->SetRadius(0.6f + static_cast<float>(i % 3) * 0.15f);
                collider = circle;
            }
            collider->SetGroup(i % 8);
            collider->AddObserver(object->Add<RigidBody>());
            ColliderManager::Register(collider);
        }
        std::cout.rdbuf(previous);
    }

    ~Scene()
    {
        std::ostringstream quiet;
        std::streambuf* previous = std::cout.rdbuf(quiet.rdbuf());
        ColliderManager::Clear();
        m_objects.clear();
        std::cout.rdbuf(previous);
    }

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Pairs whose groups meet: what a walk over every pair would test (the grid tests only the near ones).
    double PairTests() const
    {
        const std::vector<Collider*> colliders = ColliderManager::Registered();
        double pairs = 0;
        for (std::size_t i = 0; i < colliders.size(); ++i)
        {
            for (std::size_t j = i + 1; j < colliders.size(); ++j)
            {
                pairs += ColliderManager::GroupsInteract(colliders[i]->GetGroup(), colliders[j]->GetGroup())
                             ? 1
                             : 0;
            }
        }
        return pairs;
    }

private:
    std::vector<std::unique_ptr<GameObject>> m_objects;
};

void ColliderManagerUpdate(benchmark::State& state)
{
    const Scene scene(static_cast<int>(state.range(0)));
    const double pairs = scene.PairTests();
    for (auto _ : state)
    {
        ColliderManager::Update(Point3d(0, 0, 0));
    }
    state.counters["meeting_pairs"] = pairs;
    state.counters["time_per_meeting_pair"] = benchmark::Counter(
        pairs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK(ColliderManagerUpdate)->Arg(50)->Arg(200)->Arg(800)->Arg(2000)->Unit(benchmark::kMicrosecond);
