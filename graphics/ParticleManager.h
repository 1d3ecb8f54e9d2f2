// Graphics: the list of particle emitters of active objects, updated once a frame, last of the
// component managers (ComponentManager). An emitter put to sleep with its object leaves the list; its
// particles then stay drawn, frozen.
#pragma once

#include "graphics/ParticleEmitter.h"
#include "objects/ComponentManager.h"

using ParticleManager = ComponentManager<ParticleEmitter, "PARTICLES">;
