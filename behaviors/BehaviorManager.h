// Gameplay behaviors: the list of active behaviors, updated first in every frame of the current level.
// Holds non-owning pointers: a behavior is registered while its object is active and unregistered when
// the object is put to sleep or destroyed (the object manager does both).
#pragma once

#include <vector>

class Behavior;

namespace BehaviorManager
{
// Writes "Manager Init : [BEHAVIOR]"; once, during the object manager's start-up.
void Init();
void Register(Behavior* behavior);
// Removes every entry of `behavior`.
void Unregister(Behavior* behavior);
// Updates every listed behavior in order. Behaviors registered during the walk (an object activated
// from inside an update) are first updated next frame; unregistered ones are not updated again.
void UpdateAll(float dt);
const std::vector<Behavior*>& Registered();
void Clear();
} // namespace BehaviorManager
