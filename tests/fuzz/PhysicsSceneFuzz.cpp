// Fuzzes the physics components with arbitrary archetype data: the "Crate" archetype the input describes
// is copied three times (two of them on the same spot) beside a floor and a ball, and the little world is
// stepped for a second. Whatever the data, no position or rotation may become non-finite.
#include "FuzzSupport.h"
#include "game/ComponentFactory.h"
#include "game/LevelLoader.h"
#include "objects/GameObject.h"
#include "physics/BoxCollider.h"
#include "physics/CircleCollider.h"
#include "physics/ColliderManager.h"
#include "physics/Navigator.h"
#include "physics/Physics.h"
#include "physics/PhysicsManager.h"
#include "physics/RigidBody.h"
#include "physics/Transform.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Each input builds a fresh little world, hooks it into the process-wide physics and collider
// managers, steps it and empties the managers again. Activate does the hooking, Fixture builds the
// floor and the ball, and Finite judges objects twice: before the run, to drop inputs that start
// out broken, and after each frame, to abort. The managers are given plain pointers to components
// the world owns, so each way out clears them before the world is destroyed.
void Activate(GameObject& object)
{
    if (auto* collider = object.GetComponent<Collider>())
    {
        ColliderManager::Register(collider);
        if (auto* rigidBody = object.GetComponent<RigidBody>())
        {
            // The data may leave out either part: a collider alone is still registered, while a
            // rigid body without a collider is connected to nothing.
            collider->AddObserver(rigidBody);
        }
    }
    if (auto* physics = object.GetComponent<Physics>())
    {
        PhysicsManager::Add(physics);
    }
}

std::unique_ptr<GameObject> Fixture(const char* name, const Point3d& at, bool circle)
{
    auto object = std::make_unique<GameObject>(name);
    object->Add<Transform>(at, 1, 1, 0);
    auto* physics = object->Add<Physics>();
    physics->SetBodyType(circle ? DYNAMIC_BODY : STATIC_BODY);
    if (circle)
    {
        object->Add<CircleCollider>();
    }
    else
    {
        (object->Add<BoxCollider>())->SetHalfScale(Vector2d(20, 0.5f));
    }
    object->Add<RigidBody>();
    return object;
}

bool Finite(const GameObject& object)
{
    const auto* transform = object.GetComponent<Transform>();
    if (transform == nullptr)
    {
        // Without a transform there is no position to go wrong, so such an object passes.
        return true;
    }
    const Point3d& at = transform->GetTranslation();
    return std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(transform->GetRotation());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnterFuzzTree();
    // The comma expression runs both set-ups in order, on the first input only.
    static const bool started = (ComponentFactory::RegisterAll(), ColliderManager::Init(), true);
    (void)started;
    const std::string path = "..\\Assets\\Resources\\Archetypes\\Crate.json";
    WriteGameFile(path, data, size);
    const std::unique_ptr<GameObject> archetype = LoadArchetype(path);
    if (archetype == nullptr)
    {
        ForgetTrace();
        return 0;
    }

    std::vector<std::unique_ptr<GameObject>> world;
    world.push_back(Fixture("Floor", Point3d(0, -1, 0), false));
    world.push_back(Fixture("Ball", Point3d(0.5f, 0.5f, 0), true));
    // With the archetype at (2, 1), two copies stand at (2, 1) and the third at (2.3, 1.2).
    const float offsets[3][2] = {{0, 0}, {0, 0}, {0.3f, 0.2f}};
    for (const auto& offset : offsets)
    {
        world.push_back(std::make_unique<GameObject>(*archetype));
        if (auto* transform = world.back()->GetComponent<Transform>())
        {
            const Point3d& at = transform->GetTranslation();
            transform->SetTranslation(Point3d(at.x + offset[0], at.y + offset[1], at.z));
        }
        if (auto* navigator = world.back()->GetComponent<Navigator>())
        {
            // The goals are x = -6 for the first two copies and 0.3 * 40 - 6 = 6 for the third.
            navigator->SetGoal(Point3d(offset[0] * 40.0f - 6.0f, 0, 0));
        }
    }
    for (const auto& object : world)
    {
        // Tested before Activate, so an object that is already non-finite never reaches the
        // managers. Those ahead of it, at least the floor and the ball, may be registered by then,
        // which is why this early return clears both managers too.
        if (!Finite(*object))
        {
            // The data itself placed it out of range; nothing of ours to check.
            PhysicsManager::Clear();
            ColliderManager::Clear();
            ForgetTrace();
            return 0;
        }
        Activate(*object);
    }
    for (int frame = 0; frame < 60; ++frame)
    {
        for (const auto& object : world)
        {
            if (auto* navigator = object->GetComponent<Navigator>())
            {
                navigator->Navigate();
            }
        }
        PhysicsManager::UpdateAll(1.0f / 60.0f);
        ColliderManager::Update(Point3d(0, 0, 0));
        for (const auto& object : world)
        {
            // All objects were finite at the start, so a bad value here arose while stepping;
            // testing after each frame stops at the first one that shows it.
            if (!Finite(*object))
            {
                std::abort();
            }
        }
    }
    PhysicsManager::Clear();
    ColliderManager::Clear();
    world.clear();
    ForgetTrace();
    return 0;
}
