// Math and physics: the list of active Physics components, integrated once a frame by the object
// manager's update (after the behaviors, before animation and collision detection). Holds non-owning
// pointers: a body is registered while its object is active and unregistered when the object is put to
// sleep or destroyed (the object manager does both).
#pragma once

#include <vector>

class Physics;

namespace PhysicsManager
{
// Writes "Manager Init : [PHYSICS]"; once, during the object manager's start-up.
void Init();
// Appends `physics` (no duplicate test: a body registered twice integrates twice a frame).
void Register(Physics* physics);
// Removes every entry of `physics`.
void Unregister(Physics* physics);
// Runs the integration step of every listed body, in list order, with the frame time in seconds.
void UpdateAll(float dt);
const std::vector<Physics*>& Registered();
// Forgets every body (a new run in the same process starts with it).
void Clear();
} // namespace PhysicsManager
