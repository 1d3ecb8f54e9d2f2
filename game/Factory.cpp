/*
 * Owns the loaded levels and moves their objects between two lists per level: sleeping objects are
 * held but not registered with the managers, active ones are registered. LoadLevel makes a new
 * level current, keeps the old one as previous and fills the new sleep list; ActivateCurrentLevel
 * then wakes the new level and unloads the previous one, which SleepPreviousLevel should have put
 * to sleep by then. Update runs the managers for one frame, then deletes and activates objects.
 * All of it works on the one FactoryState returned by State.
 */
#include "game/Factory.h"

#include "behaviors/BehaviorManager.h"
#include "engine/Trace.h"
#include "game/ComponentFactory.h"
#include "game/FactoryState.h"
#include "graphics/AnimationManager.h"
#include "graphics/Graphics.h"
#include "graphics/ParticleManager.h"
#include "graphics/Sprite.h"
#include "input/InputManager.h"
#include "objects/GameObject.h"
#include "physics/ColliderManager.h"
#include "physics/PhysicsManager.h"
#include "physics/Transform.h"

#include <algorithm>

using namespace FactoryParts;

namespace
{
// Adds up one kind of list over all loaded levels, for the trace: active lists for true, sleep
// lists for false.
std::size_t SumOfLists(bool active)
{
    std::size_t sum = 0;
    for (const std::unique_ptr<Level>& level : State().levels)
    {
        sum += active ? level->activeList->Size() : level->sleepList->Size();
    }
    return sum;
}
} // namespace

FactoryState& FactoryParts::State()
{
    // Allocated on first use and never deleted, so the state stays valid even for code that runs
    // while other statics are destroyed at exit.
    static FactoryState* state = new FactoryState;
    return *state;
}

Sprite* FactoryParts::SpriteOf(const GameObject* object)
{
    return object->GetComponent<Sprite>();
}

Transform* FactoryParts::TransformOf(const GameObject* object)
{
    return object->GetComponent<Transform>();
}

// Needs a current level, as current is used without a test. The list takes ownership and the
// returned pointer only borrows the object; `object` itself is empty after the move, so the trace
// line reads the name through `added`.
GameObject* FactoryParts::AddToCurrentSleepList(std::unique_ptr<GameObject> object)
{
    GameObject* added = State().current->sleepList->Add(std::move(object));
    Trace::Stream() << "\t\tObject added to SleepList: [" << added->Name() << "]";
    return added;
}

// The list of archetypes and the component names must be in place before any archetype is built. A
// false result concerns the archetype files alone: every manager has been started by then, and the
// caller decides whether the game stops.
bool Factory::Init()
{
    InstallGameServices();
    FactoryState& state = State();
    state.archetypes = std::make_unique<ObjectList>("archetypeList");
    state.deathList.clear();
    state.waitingList.clear();
    Trace::Stream() << "STARTING FACTORY INIT\n";
    ComponentFactory::RegisterAll();
    BehaviorManager::Init();
    PhysicsManager::Init();
    AnimationManager::Init();
    ColliderManager::Init();
    ParticleManager::Init();
    BuildLightArchetype();
    const bool built = BuildArchetypesFromFiles();
    Trace::Stream() << "\nFINISHED FACTORY CREATE\n";
    return built;
}

// Without a current level the whole frame is skipped. Colliders run after physics, so they work
// with this frame's movement. Deletion and activation wait until every manager's update has
// returned, and deletion goes first.
void Factory::Update(float dt)
{
    FactoryState& state = State();
    if (state.current == nullptr)
    {
        return;
    }
    BehaviorManager::UpdateAll(dt);
    PhysicsManager::UpdateAll(dt);
    AnimationManager::UpdateAll(dt);
    const Vector2d mouse = GetMouseWorldPosition();
    ColliderManager::Update(Point3d(mouse.x, mouse.y, 0.0f), InputManager::Instance().IsMouseOnPicture());
    ParticleManager::UpdateAll(dt);
    UpdateOverlays();
    DeleteDestroyedObjects();
    ActivateSpawnedObjects();
}

// Builds the level asleep: its objects join the managers only when ActivateCurrentLevel runs. The
// result is the level description's own isGameLevel flag.
bool Factory::LoadLevel(const std::string& name)
{
    FactoryState& state = State();
    Trace::Stream() << "LOADING LEVEL : [" << name << "]";
    state.levels.push_back(std::make_unique<Level>(name));
    // The raw pointer stays good when the vector grows, because the vector holds pointers to
    // levels and not the levels themselves.
    Level* level = state.levels.back().get();
    // current must name the new level before anything is placed, since AddToCurrentSleepList adds
    // to whichever level is current. previous is overwritten, so a level it still pointed to stays
    // in levels but is out of UnloadPreviousLevel's reach.
    state.previous = state.current;
    state.current = level;

    InputManager& input = InputManager::Instance();
    // Input moves from the old level's event manager to the new one's, so the outgoing level stops
    // receiving it even before it is put to sleep. On the first load there is no old level.
    if (state.previous != nullptr)
    {
        input.RemoveObserver(state.previous->eventManager.get());
    }
    input.AddObserver(level->eventManager.get());
    level->eventManager->AddObserver(&state.scoreSystem);
    state.scoreSystem.ResetLevel(name);

    LevelFileReader reader(name);
    // The description is kept under the level's address for GetPlacedFrom. Assigning over an
    // existing entry matters because a new level can be allocated at an address used before.
    const PlacedLevel& placed =
        state.placedFrom.insert_or_assign(level, PlaceLevel(reader, LevelPlacement::Play)).first->second;
    const bool isGameLevel = placed.description.isGameLevel;
    level->loaded = true;
    level->loadedObjects = level->activeList->Size() + level->sleepList->Size();
    AddListToGraphics(level->sleepList.get());

    Trace::Stream() << "FINISHED LOADING LEVEL : [" << name << "]";
    Trace::Stream() << "\tObjects in ActiveList : [" << level->activeList->Size() << "]";
    Trace::Stream() << "\tObjects in SleepList  : [" << level->sleepList->Size() << "]\n";
    Trace::Stream() << "\t\tLevels in list: [" << state.levels.size() << "]";
    Trace::Stream() << "\t\tCurrent Active Level : [" << state.current->name << "]";
    Trace::Stream() << "\t\t\tTotal Objects in all ActiveLists : [" << SumOfLists(true) << "]";
    Trace::Stream() << "\t\t\tTotal Objects in all SleepLists  : [" << SumOfLists(false) << "]\n";
    return isGameLevel;
}

void Factory::ActivateLevel(Level* level)
{
    if (level == nullptr)
    {
        return;
    }
    Trace::Stream() << "\tACTIVATING LEVEL : [" << level->name << "]";
    // Each object changes owner, not address, so pointers to it held elsewhere stay valid. It is
    // registered only once the active list owns it.
    for (std::unique_ptr<GameObject>& sleeping : level->sleepList->TakeAll())
    {
        GameObject* object = level->activeList->Add(std::move(sleeping));
        Trace::Stream() << "\t\tObject added to ActiveList: [" << object->Name() << "]";
        RegisterComponents(object, level);
    }
}

void Factory::SleepLevel(Level* level)
{
    if (level == nullptr)
    {
        return;
    }
    Trace::Stream() << "\tSLEEPING LEVEL : [" << level->name << "]";
    // The reverse of ActivateLevel: the objects live on in the sleep list, but the managers let go
    // of them.
    for (std::unique_ptr<GameObject>& active : level->activeList->TakeAll())
    {
        GameObject* object = level->sleepList->Add(std::move(active));
        Trace::Stream() << "\t\tObject added to SleepList: [" << object->Name() << "]";
        UnregisterComponents(object, level);
    }
}

// The order matters: input drops the event manager while it still exists, and the objects die
// before the event manager does. Erasing from levels then destroys the Level itself, so its name
// must be read before that.
void Factory::UnloadLevel(Level* level)
{
    if (level == nullptr)
    {
        return;
    }
    FactoryState& state = State();
    Trace::Stream() << "UNLOADING LEVEL : [" << level->name << "]";
    Trace::Stream() << "\tDeleting level lists and eventManager";
    InputManager::Instance().RemoveObserver(level->eventManager.get());
    // Every unload follows a sleep of the level; should one not, its objects still leave the managers
    // before they die.
    for (GameObject* object : *level->activeList)
    {
        UnregisterComponents(object, level);
    }
    level->activeList->Destroy();
    level->sleepList->Destroy();
    level->eventManager.reset();

    const auto it = std::find_if(state.levels.begin(), state.levels.end(),
                                 [level](const std::unique_ptr<Level>& held) { return held.get() == level; });
    if (it != state.levels.end())
    {
        Trace::Stream() << "\tRemoving level from list";
        if (state.current == level)
        {
            state.current = nullptr;
        }
        if (state.previous == level)
        {
            state.previous = nullptr;
        }
        state.levels.erase(it);
    }
    // Here the pointer serves only as a key; the level it named is already gone.
    state.placedFrom.erase(level);
    Trace::Stream() << "FINISHED UNLOADING LEVEL";
}

void Factory::SleepPreviousLevel()
{
    SleepLevel(State().previous);
}

// Archetypes are built in the same order as in Init, the light first. Component names, managers
// and loaded levels are left alone.
bool Factory::RebuildArchetypes()
{
    FactoryState& state = State();
    state.archetypes->Destroy();
    BuildLightArchetype();
    return BuildArchetypesFromFiles();
}

void Factory::ActivateCurrentLevel()
{
    ActivateLevel(State().current);
    UnloadPreviousLevel();
}

void Factory::UnloadPreviousLevel()
{
    FactoryState& state = State();
    if (state.previous != nullptr)
    {
        Level* previous = state.previous;
        // The graphics side must lose the sleep list first, because UnloadLevel destroys it.
        RemoveListFromGraphics(previous->sleepList.get());
        UnloadLevel(previous);
        state.previous = nullptr;
    }
}

void Factory::ActivateObject(GameObject* object)
{
    FactoryState& state = State();
    // Only an object sleeping in the current level qualifies, so a second call for the same object
    // does nothing.
    if (object == nullptr || state.current == nullptr || !state.current->sleepList->Contains(object))
    {
        return;
    }
    state.current->activeList->Add(state.current->sleepList->Take(object));
    Trace::Stream() << "\t\tObject added to ActiveList: [" << object->Name() << "]";
    Trace::Stream() << "\t\tObject removed from SleepList: [" << object->Name() << "]";
    RegisterComponents(object, state.current);
}

void Factory::SleepObject(GameObject* object)
{
    FactoryState& state = State();
    // The mirror test: an object already asleep, or belonging to another level, is left as it is.
    if (object == nullptr || state.current == nullptr || !state.current->activeList->Contains(object))
    {
        return;
    }
    state.current->sleepList->Add(state.current->activeList->Take(object));
    Trace::Stream() << "\t\tObject added to SleepList: [" << object->Name() << "]";
    Trace::Stream() << "\t\tObject removed from ActiveList: [" << object->Name() << "]";
    UnregisterComponents(object, state.current);
}

// Returns null when no copy of the archetype can be made. The position is used as given and the
// archetype's scale is kept; the new object starts asleep in the current level.
GameObject* Factory::CreateObject(const std::string& name, const Point3d& position, float rotation)
{
    std::unique_ptr<GameObject> object = CopyArchetype(name);
    if (object == nullptr)
    {
        return nullptr;
    }
    if (Transform* transform = TransformOf(object.get()))
    {
        transform->SetTranslation(position);
        transform->SetRotation(rotation);
    }
    return AddToCurrentSleepList(std::move(object));
}

GameObject* Factory::FindActiveObject(const std::string& name)
{
    const Level* current = State().current;
    return current != nullptr ? current->activeList->Find(name) : nullptr;
}

std::string Factory::GetCurrentLevelName()
{
    const Level* current = State().current;
    return current != nullptr ? current->name : std::string();
}

ObjectList* Factory::GetCurrentSleepList()
{
    Level* current = State().current;
    return current != nullptr ? current->sleepList.get() : nullptr;
}

Level* Factory::GetCurrentLevel()
{
    return State().current;
}

Level* Factory::GetPreviousLevel()
{
    return State().previous;
}

const std::vector<std::unique_ptr<Level>>& Factory::GetLevels()
{
    return State().levels;
}

const PlacedLevel* Factory::GetPlacedFrom(const Level* level)
{
    // Returns null for an unknown level. The pointer is good until UnloadLevel erases the entry.
    const auto found = State().placedFrom.find(level);
    return found != State().placedFrom.end() ? &found->second : nullptr;
}

// One score system serves all levels; LoadLevel resets it for each new one.
LevelScoreSystem* Factory::GetLevelScoreSystem()
{
    return &State().scoreSystem;
}

GameObject* CreateLevelObject(const std::string& name, const Point3d& translation, const Vector2d& scale,
                              float rotation)
{
    std::unique_ptr<GameObject> object = CopyArchetype(name);
    if (object == nullptr)
    {
        return nullptr;
    }
    if (Transform* transform = TransformOf(object.get()))
    {
        // Positions are relative to the camera's move target in x and y, while z is taken as it
        // is: (2, 3, 1) with the target at (10, 0) lands at (12, 3, 1). Unlike in CreateObject,
        // the given scale multiplies the archetype's own.
        const Point3d target = Graphics::GetCameraMoveTarget();
        transform->SetTranslation(Point3d(translation.x + target.x, translation.y + target.y, translation.z));
        transform->SetScale(transform->GetScale() * scale);
        transform->SetRotation(rotation);
    }
    return AddToCurrentSleepList(std::move(object));
}
