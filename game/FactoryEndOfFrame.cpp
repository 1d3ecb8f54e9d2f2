/*
 * Queues the objects made and destroyed during a frame and settles both queues when the frame's
 * walks are over. A spawned object is drawn at once but waits in the sleep list for
 * ActivateSpawnedObjects; a destroyed one stays active until DeleteDestroyedObjects. The queues
 * hold handles, not bare pointers, so an object deleted in the meantime is found missing.
 */
#include "engine/Trace.h"
#include "game/Factory.h"
#include "game/FactoryState.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "physics/Transform.h"

#include <algorithm>

using namespace FactoryParts;

GameObject* Factory::SpawnObject(const std::string& name, const Point3d& position, const Vector2d& scale,
                                 float rotation)
{
    std::unique_ptr<GameObject> copy = CopyArchetype(name);
    if (copy == nullptr)
    {
        return nullptr;
    }
    if (Transform* transform = TransformOf(copy.get()))
    {
        transform->SetTranslation(position);
        // Worked per axis: an archetype of scale 2 by 3 spawned with 0.5 by 2 comes out 1 by 6.
        transform->SetScale(transform->GetScale() * scale);
        transform->SetRotation(rotation);
    }
    GameObject* object = AddToCurrentSleepList(std::move(copy));
    if (const Sprite* sprite = SpriteOf(object))
    {
        Graphics::AddDrawItem(sprite->GetDrawItem());
    }
    State().waitingList.emplace_back(object);
    return object;
}

void Factory::DestroyObject(GameObject* object)
{
    FactoryState& state = State();
    const Handle<GameObject> dying(object);
    if (object == nullptr || state.current == nullptr || !state.current->activeList->Contains(object) ||
        std::find(state.deathList.begin(), state.deathList.end(), dying) != state.deathList.end())
    {
        return;
    }
    state.deathList.push_back(dying);
}

void FactoryParts::DeleteDestroyedObjects()
{
    FactoryState& state = State();
    // Taken out first: deleting an object never reaches this walk again.
    std::vector<Handle<GameObject>> dying;
    dying.swap(state.deathList);
    for (const Handle<GameObject>& handle : dying)
    {
        GameObject* object = handle.Get();
        if (object == nullptr)
        {
            continue;
        }
        Trace::Stream() << "\t\tObject DELETED from ActiveList: [" << object->Name() << "]";
        // Sleeping moves the object to the sleep list, which is why the delete below asks that
        // list; its sprite leaves the drawing while it still exists.
        Factory::SleepObject(object);
        Graphics::RemoveSprite(SpriteOf(object));
        // The list that holds it deletes it; a spawned object's handle on the waiting list then finds
        // nothing to activate.
        state.current->sleepList->Delete(object);
    }
}

void FactoryParts::ActivateSpawnedObjects()
{
    FactoryState& state = State();
    std::vector<Handle<GameObject>> waiting;
    // Swapped out first, so an object spawned during an activation waits for the next call instead
    // of growing the list being walked.
    waiting.swap(state.waitingList);
    for (const Handle<GameObject>& handle : waiting)
    {
        Factory::ActivateObject(handle.Get());
    }
}
