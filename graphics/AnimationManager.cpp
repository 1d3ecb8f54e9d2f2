/*
 * Holds bare pointers to the registered animations and updates the playing ones in the order they
 * were added. An update may add or remove animations, so removal during a walk only blanks the
 * entry, and the outermost walk sweeps the blanks out when it ends.
 */
#include "graphics/AnimationManager.h"

#include "engine/Trace.h"
#include "graphics/Animation.h"

#include <algorithm>

namespace
{
std::vector<Animation*>& List()
{
    // Never destroyed: animations still alive when the process ends leave it from their destructors.
    static std::vector<Animation*>* list = new std::vector<Animation*>;
    return *list;
}

// Counts the UpdateAll calls in progress, nested ones included; entries may be erased only at 0.
int g_walkDepth = 0;
} // namespace

void AnimationManager::Init()
{
    Trace::Stream() << "Manager Init : [ANIMATION]";
}

void AnimationManager::Add(Animation* animation)
{
    List().push_back(animation);
}

void AnimationManager::Remove(Animation* animation)
{
    std::vector<Animation*>& list = List();
    if (g_walkDepth > 0)
    {
        // Blank instead of erasing so the walk in progress keeps its place.
        std::replace(list.begin(), list.end(), animation, static_cast<Animation*>(nullptr));
        return;
    }
    list.erase(std::remove(list.begin(), list.end(), animation), list.end());
}

void AnimationManager::UpdateAll(float dt)
{
    std::vector<Animation*>& list = List();
    ++g_walkDepth;
    // Animations added during the walk wait for the next one. Indexing stays valid even if an
    // addition reallocates the list.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Animation* animation = list[i];
        if (animation != nullptr && animation->IsPlaying())
        {
            animation->Update(dt);
        }
    }
    --g_walkDepth;
    if (g_walkDepth == 0)
    {
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    }
}

const std::vector<Animation*>& AnimationManager::Registered()
{
    return List();
}

void AnimationManager::Clear()
{
    List().clear();
}
