// Graphics: the list of particle emitters of active objects, updated once a frame, last of the
// component managers. Holds non-owning pointers: the object manager adds an object's emitter when it
// is activated and removes it when the object is put to sleep (its particles then stay drawn, frozen).
#pragma once

#include <vector>

class ParticleEmitter;

namespace ParticleManager
{
// Writes "Manager Init : [PARTICLES]"; once, during the object manager's start-up.
void Init();
void Add(ParticleEmitter* emitter);
// Removes every entry of `emitter`.
void Remove(ParticleEmitter* emitter);
// Updates every listed emitter in order; emitters added during the walk wait for the next frame.
void UpdateAll(float dt);
const std::vector<ParticleEmitter*>& Registered();
void Clear();
} // namespace ParticleManager
