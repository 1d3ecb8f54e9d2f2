/*
 * Keeps one list of raw behavior pointers and updates them in the order they were registered. The
 * list must survive changes made from inside an Update call, so the walk depth tells Unregister
 * whether to erase an entry or only blank it.
 */
#include "behaviors/BehaviorManager.h"

#include "behaviors/Behavior.h"
#include "engine/Trace.h"

#include <algorithm>

namespace
{
std::vector<Behavior*>& List()
{
    static std::vector<Behavior*> list;
    return list;
}

int g_walkDepth = 0;
} // namespace

void BehaviorManager::Init()
{
    Trace::Stream() << "Manager Init : [BEHAVIOR]";
}

void BehaviorManager::Register(Behavior* behavior)
{
    List().push_back(behavior);
}

void BehaviorManager::Unregister(Behavior* behavior)
{
    std::vector<Behavior*>& list = List();
    if (g_walkDepth > 0)
    {
        // Blank instead of erasing so the walk in progress keeps its place.
        std::replace(list.begin(), list.end(), behavior, static_cast<Behavior*>(nullptr));
        return;
    }
    list.erase(std::remove(list.begin(), list.end(), behavior), list.end());
}

void BehaviorManager::UpdateAll(float dt)
{
    std::vector<Behavior*>& list = List();
    ++g_walkDepth;
    // The count is taken beforehand, so a behavior registered during the walk waits for the next
    // one. Indexing is needed because push_back may move the storage.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        if (Behavior* behavior = list[i])
        {
            behavior->Update(dt);
        }
    }
    --g_walkDepth;
    // Only the outermost walk removes the blanks; erasing in a nested one would shift entries
    // under the outer index.
    if (g_walkDepth == 0)
    {
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    }
}

const std::vector<Behavior*>& BehaviorManager::Registered()
{
    return List();
}

void BehaviorManager::Clear()
{
    List().clear();
}
