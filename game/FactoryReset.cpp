/*
 * Tears the game's objects down from the top: the levels, then the pointers and queues that
 * referred to them, then the archetypes, and last the component managers and the scores.
 */
#include "behaviors/BehaviorManager.h"
#include "game/Factory.h"
#include "game/FactoryState.h"
#include "graphics/AnimationManager.h"
#include "graphics/ParticleManager.h"
#include "physics/ColliderManager.h"
#include "physics/PhysicsManager.h"

using namespace FactoryParts;

void Factory::Reset()
{
    FactoryState& state = State();
    // The loop ends because UnloadLevel takes the level out of this list; sleeping it first puts
    // its objects in the list that leaves the drawing.
    while (!state.levels.empty())
    {
        Level* level = state.levels.back().get();
        SleepLevel(level);
        RemoveListFromGraphics(level->sleepList.get());
        UnloadLevel(level);
    }
    state.current = nullptr;
    state.previous = nullptr;
    state.stashed = nullptr;
    state.paused = false;
    state.confirmRequested = false;
    state.confirmName.clear();
    state.deathList.clear();
    state.waitingList.clear();
    if (state.archetypes != nullptr)
    {
        state.archetypes->Destroy();
    }
    BehaviorManager::Clear();
    PhysicsManager::Clear();
    AnimationManager::Clear();
    ColliderManager::Clear();
    ParticleManager::Clear();
    state.scoreSystem.Clear();
}
