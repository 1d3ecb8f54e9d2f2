/*
 * Connects an object's components to the manager of their kind and to the level's events when it
 * becomes active, and undoes the same links when it goes to sleep. Both functions look components
 * up by type and skip the kinds an object lacks, so any mix of components works. The collider and
 * the behavior report to the level's event manager, and the behavior also listens to that manager,
 * to the animation and to the collider. Both calls for an object need the same level, because the
 * links are made to that level's event manager.
 */
#include "behaviors/BehaviorManager.h"
#include "game/FactoryState.h"
#include "graphics/AnimationManager.h"
#include "graphics/ParticleManager.h"
#include "objects/GameObject.h"
#include "physics/Collider.h"
#include "physics/ColliderManager.h"
#include "physics/PhysicsManager.h"
#include "physics/RigidBody.h"

namespace FactoryParts
{
void RegisterComponents(GameObject* object, Level* level)
{
    EventManager* events = level->eventManager.get();
    Collider* collider = object->GetComponent<Collider>();
    Animation* animation = object->GetComponent<Animation>();

    if (collider != nullptr)
    {
        ColliderManager::Register(collider);
        collider->AddObserver(events);
        // The rigid body observes the collider directly, so it hears of it without going through
        // the level's event manager.
        if (RigidBody* rigidBody = object->GetComponent<RigidBody>())
        {
            collider->AddObserver(rigidBody);
        }
    }
    if (Physics* physics = object->GetComponent<Physics>())
    {
        PhysicsManager::Add(physics);
    }
    if (animation != nullptr)
    {
        AnimationManager::Add(animation);
        animation->Start();
    }
    if (Behavior* behavior = object->GetComponent<Behavior>())
    {
        BehaviorManager::Add(behavior);
        // A two-way link: the behavior hears the level's events and its own go out to the level.
        events->AddObserver(behavior);
        behavior->AddObserver(events);
        if (animation != nullptr)
        {
            animation->AddObserver(behavior);
        }
        if (collider != nullptr)
        {
            collider->AddObserver(behavior);
        }
    }
    if (auto* emitter = object->GetComponent<ParticleEmitter>())
    {
        ParticleManager::Add(emitter);
    }
}

// Each link made in RegisterComponents needs its removal here, or a sleeping object would go on
// being notified.
void UnregisterComponents(GameObject* object, Level* level)
{
    EventManager* events = level->eventManager.get();
    Collider* collider = object->GetComponent<Collider>();
    Animation* animation = object->GetComponent<Animation>();

    if (collider != nullptr)
    {
        ColliderManager::Unregister(collider);
        collider->RemoveObserver(events);
        if (RigidBody* rigidBody = object->GetComponent<RigidBody>())
        {
            collider->RemoveObserver(rigidBody);
        }
    }
    if (Physics* physics = object->GetComponent<Physics>())
    {
        PhysicsManager::Remove(physics);
    }
    if (animation != nullptr)
    {
        animation->Stop();
        AnimationManager::Remove(animation);
    }
    if (Behavior* behavior = object->GetComponent<Behavior>())
    {
        BehaviorManager::Remove(behavior);
        events->RemoveObserver(behavior);
        behavior->RemoveObserver(events);
        if (animation != nullptr)
        {
            animation->RemoveObserver(behavior);
        }
        if (collider != nullptr)
        {
            collider->RemoveObserver(behavior);
        }
    }
    if (auto* emitter = object->GetComponent<ParticleEmitter>())
    {
        ParticleManager::Remove(emitter);
    }
}
} // namespace FactoryParts
