// Math and physics: the list of active Physics components, integrated once a frame by the object
// manager's update, after the behaviors and before animation and collision detection
// (ComponentManager). A body is listed while its object is active.
#pragma once

#include "objects/ComponentManager.h"
#include "physics/Physics.h"

using PhysicsManager = ComponentManager<Physics, "PHYSICS">;
