#include "engine/Trace.h"
#include "game/Factory.h"
#include "game/FactoryState.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "physics/Transform.h"

using namespace FactoryParts;

GameObject* Factory::SpawnObject(const std::string& name, const Point3d& position, const Vector2d& scale,
                                 float rotation)
{
    GameObject* object = CopyArchetype(name);
    if (object == nullptr)
    {
        return nullptr;
    }
    if (Transform* transform = TransformOf(object))
    {
        transform->SetTranslation(position);
        transform->SetScale(transform->GetScale() * scale);
        transform->SetRotation(rotation);
    }
    AddToCurrentSleepList(object);
    if (const Sprite* sprite = SpriteOf(object))
    {
        Graphics::AddDrawItem(sprite->GetDrawItem());
    }
    State().waitingList->Add(object);
    return object;
}

void Factory::DestroyObject(GameObject* object)
{
    FactoryState& state = State();
    if (object == nullptr || state.current == nullptr || !state.current->activeList->Contains(object) ||
        state.deathList->Contains(object))
    {
        return;
    }
    state.deathList->Add(object);
}

void FactoryParts::DeleteDestroyedObjects()
{
    FactoryState& state = State();
    // Taken out first: deleting an object never reaches this walk again.
    std::vector<GameObject*> dying(state.deathList->begin(), state.deathList->end());
    state.deathList->Clear();
    for (GameObject* object : dying)
    {
        Trace::Stream() << "\t\tObject DELETED from ActiveList: [" << object->Name() << "]";
        Factory::SleepObject(object);
        Graphics::RemoveSprite(SpriteOf(object));
        // An object spawned and destroyed in the same frame must not be activated after it is gone.
        while (state.waitingList->Remove(object))
        {
        }
        while (state.current->sleepList->Remove(object))
        {
        }
        delete object;
    }
}

void FactoryParts::ActivateSpawnedObjects()
{
    FactoryState& state = State();
    std::vector<GameObject*> waiting(state.waitingList->begin(), state.waitingList->end());
    state.waitingList->Clear();
    for (GameObject* object : waiting)
    {
        Factory::ActivateObject(object);
    }
}
