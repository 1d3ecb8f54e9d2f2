// Gameplay behaviors: the list of active behaviors, updated first in every frame of the current level
// (ComponentManager). A behavior is listed while its object is active.
#pragma once

#include "behaviors/Behavior.h"
#include "objects/ComponentManager.h"

using BehaviorManager = ComponentManager<Behavior, "BEHAVIOR">;
