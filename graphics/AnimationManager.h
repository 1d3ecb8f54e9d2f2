// Graphics: the list of animations of active objects, updated once a frame after physics, each only
// while it plays (ComponentManager). The object manager adds (and starts) an object's animation when it
// is activated and stops and removes it when the object is put to sleep or destroyed.
#pragma once

#include "graphics/Animation.h"
#include "objects/ComponentManager.h"

using AnimationManager = ComponentManager<Animation, "ANIMATION", &Animation::IsPlaying>;
