// One integration pass of the physics manager over 2,000 falling, sliding and spinning bodies.
#include "objects/GameObject.h"
#include "physics/Physics.h"
#include "physics/PhysicsManager.h"
#include "physics/Transform.h"

#include <benchmark/benchmark.h>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

namespace
{
// Bodies are created and registered once, before timing starts, and the timed loop then steps them
// all by a fixed sixtieth of a second, so their state carries over between iterations.
void PhysicsIntegration(benchmark::State& state)
{
    std::ostringstream quiet;
    // Output goes to a local buffer, so std::cout must get its own back before this function
    // returns.
    std::streambuf* previous = std::cout.rdbuf(quiet.rdbuf());
    std::vector<std::unique_ptr<GameObject>> objects;
    PhysicsManager::Clear();
    for (int i = 0; i < state.range(0); ++i)
    {
        objects.push_back(std::make_unique<GameObject>("Body"));
        objects.back()->Add<Transform>(Point3d(static_cast<float>(i), 0, 0), 1, 1, 0);
        auto* physics = objects.back()->Add<Physics>();
        // Speeds run from -3 to 3: body 0 gets -3, body 3 gets 0, body 7 -3 again.
        physics->SetVelocity(Vector3d(static_cast<float>(i % 7) - 3.0f, 0));
        physics->SetAngularVelocity(0.5f);
        physics->SetDrag(0.01f);
        PhysicsManager::Add(physics);
    }
    for (auto _ : state)
    {
        PhysicsManager::UpdateAll(1.0f / 60.0f);
    }
    state.counters["bodies"] = static_cast<double>(state.range(0));
    // Inverted rate, so seconds per body: a 100 microsecond pass over 2,000 bodies gives 50
    // nanoseconds.
    state.counters["time_per_body"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // The manager was handed raw pointers, so it is emptied before the objects go.
    PhysicsManager::Clear();
    objects.clear();
    std::cout.rdbuf(previous);
}
} // namespace

BENCHMARK(PhysicsIntegration)->Arg(2000)->Unit(benchmark::kMicrosecond);
