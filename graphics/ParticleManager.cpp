/*
 * Keeps plain pointers to the registered emitters and updates them in the order they were added.
 * Emitters may leave during UpdateAll: Remove then blanks their entries, and the outermost walk
 * drops the blanks when it ends.
 */
#include "graphics/ParticleManager.h"

#include "engine/Trace.h"
#include "graphics/ParticleEmitter.h"

#include <algorithm>

namespace
{
std::vector<ParticleEmitter*>& List()
{
    // Never destroyed: emitters still alive when the process ends leave it from their destructors.
    static std::vector<ParticleEmitter*>* list = new std::vector<ParticleEmitter*>;
    return *list;
}

// Counts nested UpdateAll calls; above 0, entries must not shift.
int g_walkDepth = 0;
} // namespace

void ParticleManager::Init()
{
    Trace::Stream() << "Manager Init : [PARTICLES]";
}

void ParticleManager::Add(ParticleEmitter* emitter)
{
    List().push_back(emitter);
}

void ParticleManager::Remove(ParticleEmitter* emitter)
{
    std::vector<ParticleEmitter*>& list = List();
    if (g_walkDepth > 0)
    {
        // Blank instead of erasing so the walk in progress keeps its place.
        std::replace(list.begin(), list.end(), emitter, static_cast<ParticleEmitter*>(nullptr));
        return;
    }
    list.erase(std::remove(list.begin(), list.end(), emitter), list.end());
}

void ParticleManager::UpdateAll(float dt)
{
    std::vector<ParticleEmitter*>& list = List();
    ++g_walkDepth;
    // The count is taken once, so an emitter added during the walk waits for the next one.
    // Indexing stays valid even if that addition reallocates the vector.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        ParticleEmitter* emitter = list[i];
        if (emitter != nullptr)
        {
            emitter->Update(dt);
        }
    }
    --g_walkDepth;
    if (g_walkDepth == 0)
    {
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    }
}

const std::vector<ParticleEmitter*>& ParticleManager::Registered()
{
    return List();
}

void ParticleManager::Clear()
{
    List().clear();
}
