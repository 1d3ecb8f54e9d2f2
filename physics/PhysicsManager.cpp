/*
 * Keeps the registered bodies in one list and steps them all by the same frame time, in the order
 * they were registered.
 */
#include "physics/PhysicsManager.h"

#include "engine/Trace.h"
#include "physics/Physics.h"

#include <algorithm>

namespace
{
std::vector<Physics*>& List()
{
    // Built on first use, so a caller running during static initialisation still finds it
    // constructed.
    static std::vector<Physics*> list;
    return list;
}
} // namespace

void PhysicsManager::Init()
{
    Trace::Stream() << "Manager Init : [PHYSICS]";
}

void PhysicsManager::Register(Physics* physics)
{
    List().push_back(physics);
}

void PhysicsManager::Unregister(Physics* physics)
{
    std::vector<Physics*>& list = List();
    list.erase(std::remove(list.begin(), list.end(), physics), list.end());
}

void PhysicsManager::UpdateAll(float dt)
{
    // Integration raises no events, so nothing can change the list during the walk.
    for (Physics* physics : List())
    {
        physics->Update(dt);
    }
}

const std::vector<Physics*>& PhysicsManager::Registered()
{
    return List();
}

void PhysicsManager::Clear()
{
    // Drops only the pointers; the bodies themselves are not deleted.
    List().clear();
}
