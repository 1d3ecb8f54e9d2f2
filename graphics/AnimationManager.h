// Graphics: the list of animations of active objects, updated once a frame after physics. Holds
// non-owning pointers: the object manager adds (and starts) an object's animation when it is activated
// and stops and removes it when the object is put to sleep or destroyed.
#pragma once

#include <vector>

class Animation;

namespace AnimationManager
{
// Writes "Manager Init : [ANIMATION]"; once, during the object manager's start-up.
void Init();
// Appends, with no test for duplicates.
void Add(Animation* animation);
// Removes every entry of `animation`.
void Remove(Animation* animation);
// Updates every listed animation that is playing, in order. Animations added during the walk are first
// updated next frame; removed ones are not updated again.
void UpdateAll(float dt);
const std::vector<Animation*>& Registered();
void Clear();
} // namespace AnimationManager
