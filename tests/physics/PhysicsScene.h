// Test support for physics: a small world of bodies registered with the physics and collider managers
// the way the object manager registers an active object (collider observed by a recorder standing in
// for the level's event manager, then by the object's rigid body), stepped frame by frame.
#pragma once

#include "engine/TraceCapture.h"
#include "input/InputManager.h"
#include "objects/Event.h"
#include "objects/GameObject.h"
#include "objects/Observer.h"
#include "physics/BoxCollider.h"
#include "physics/CircleCollider.h"
#include "physics/ColliderManager.h"
#include "physics/Physics.h"
#include "physics/PhysicsManager.h"
#include "physics/RigidBody.h"
#include "physics/Transform.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

// Remembers every collision and point event it hears, in order.
class EventRecorder : public Observer
{
public:
    struct Heard
    {
        std::string name;
        std::string source;
        std::string other;
        Vector3d vector;
    };

    bool OnNotify(Subject*, Event* event) override
    {
        Heard heard{event->name, event->source != nullptr ? event->source->Name() : "", "", Vector3d()};
        if (const auto* collision = dynamic_cast<const CollisionEvent*>(event))
        {
            heard.other = collision->other != nullptr ? collision->other->Name() : "";
            heard.vector = collision->vector;
        }
        events.push_back(heard);
        return false;
    }

    std::vector<Heard> events;
};

struct BodyPlan
{
    std::string name;
    Point3d position{0.0f, 0.0f, 0.0f};
    int bodyType = DYNAMIC_BODY;
    Vector3d velocity;
    int group = DEFAULT;
    bool trigger = false;
    bool applyGravity = false;
    bool rigidBody = true;
    bool physics = true;
};

class PhysicsScene
{
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    PhysicsScene()
    {
        ColliderManager::Init();
        PhysicsManager::Clear();
        ColliderManager::Clear();
    }
    ~PhysicsScene()
    {
        PhysicsManager::Clear();
        ColliderManager::Clear();
    }
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    GameObject& AddBox(const BodyPlan& plan, const Vector2d& halfScale)
    {
        GameObject& object = Make(plan);
        auto* box = object.Add<BoxCollider>();
        box->SetHalfScale(halfScale);
        Finish(object, *box, plan);
        return object;
    }

    GameObject& AddCircle(const BodyPlan& plan, float radius)
    {
        GameObject& object = Make(plan);
        auto* circle = object.Add<CircleCollider>();
        circle->SetRadius(radius);
        Finish(object, *circle, plan);
        return object;
    }

    // One frame of the world: integration, then collision detection and response.
    void Step(float dt = kFrame)
    {
        PhysicsManager::UpdateAll(dt);
        ColliderManager::Update(MouseInWorld());
    }

    // Only the collision tests and their responses, no integration.
    // As the object manager runs it: the hovered list for where the mouse is.
    void Collide() { ColliderManager::Update(MouseInWorld()); }
    static Point3d MouseInWorld()
    {
        const Vector2d mouse = GetMouseWorldPosition();
        return Point3d(mouse.x, mouse.y, 0.0f);
    }

    EventRecorder recorder;

private:
    GameObject& Make(const BodyPlan& plan)
    {
        m_objects.push_back(std::make_unique<GameObject>(plan.name));
        GameObject& object = *m_objects.back();
        object.Add<Transform>(plan.position, 1.0f, 1.0f, 0.0f);
        if (plan.physics)
        {
            auto* physics = object.Add<Physics>();
            physics->SetBodyType(plan.bodyType);
            physics->SetVelocity(plan.velocity);
            physics->SetApplyGravity(plan.applyGravity);
            PhysicsManager::Add(physics);
        }
        return object;
    }

    void Finish(GameObject& object, Collider& collider, const BodyPlan& plan)
    {
        collider.SetGroup(plan.group);
        collider.SetTrigger(plan.trigger);
        ColliderManager::Register(&collider);
        collider.AddObserver(&recorder);
        if (plan.rigidBody)
        {
            collider.AddObserver(object.Add<RigidBody>());
        }
    }

    TraceCapture m_quiet;
    std::vector<std::unique_ptr<GameObject>> m_objects;
};

// The object's component of class T; a test that asks for one its object lacks stops at once.
template <ComponentClass T>
T& Expect(const GameObject& object)
{
    T* component = object.GetComponent<T>();
    if (component == nullptr)
    {
        std::cerr << object.Name() << " lacks component " << ComponentTypeName(T::kType) << "\n";
        std::abort();
    }
    return *component;
}

inline Physics& PhysicsOf(const GameObject& object)
{
    return Expect<Physics>(object);
}

inline Transform& TransformOf(const GameObject& object)
{
    return Expect<Transform>(object);
}

inline Collider& ColliderOf(const GameObject& object)
{
    return Expect<Collider>(object);
}
