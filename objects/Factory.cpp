/*
 * Builds objects by copying archetypes and carries them through a level's life, with one
 * process-wide state behind the calls. An object starts in the current level's sleep list, moves
 * to the active list when its components are registered with their managers, and goes back when
 * they are unregistered. Destroying and spawning only queue an object; Update deletes and
 * activates the queued ones after the managers have run. A level change needs LoadLevel,
 * SleepPreviousLevel and ActivateCurrentLevel in that order, while pause and confirm levels lie
 * over a sleeping level that stays loaded. Init must come first, because it fills the archetype
 * list.
 */
#include "objects/Factory.h"

#include "audio/AudioSource.h"
#include "behaviors/Behavior.h"
#include "behaviors/BehaviorLight.h"
#include "behaviors/BehaviorManager.h"
#include "engine/FileUtils.h"
#include "engine/Trace.h"
#include "graphics/Animation.h"
#include "graphics/AnimationManager.h"
#include "graphics/Graphics.h"
#include "graphics/ParticleEmitter.h"
#include "graphics/ParticleManager.h"
#include "graphics/Sprite.h"
#include "input/InputManager.h"
#include "objects/ComponentFactory.h"
#include "objects/GameObject.h"
#include "objects/LevelLoader.h"
#include "objects/ObjectList.h"
#include "physics/BoxCollider.h"
#include "physics/CircleCollider.h"
#include "physics/ColliderManager.h"
#include "physics/Physics.h"
#include "physics/PhysicsManager.h"
#include "physics/RigidBody.h"
#include "physics/Transform.h"
#include "ui/LevelScoreSystem.h"

#include <algorithm>

namespace
{
const char* const kLanternTexture =
    "..\\Assets\\Resources\\Art\\Environments\\Environment_Props_Lantern_V1.DDS";
const char* const kLitLanternTexture =
    "..\\Assets\\Resources\\Art\\Environments\\Environment_Props_Lantern_On_V1.DDS";

// The state the Factory calls share. `levels` owns the Level records, and the plain Level pointers
// only point into it. The death and waiting lists hold objects that a level's lists hold too,
// which is why they are emptied with Clear and not with Destroy.
struct FactoryState
{
    std::unique_ptr<ObjectList> archetypes;
    std::unique_ptr<ObjectList> deathList;
    std::unique_ptr<ObjectList> waitingList;
    std::vector<std::unique_ptr<Level>> levels;
    Level* current = nullptr;
    // The level being left during a change, or the one directly beneath an open overlay. It is
    // null again once ActivateCurrentLevel or Unpause has finished.
    Level* previous = nullptr;
    LevelScoreSystem scoreSystem;

    // The pause and confirm overlays: while a confirm level is open, the played level is stashed under
    // the pause level (which is then the previous level).
    Level* stashed = nullptr;
    bool paused = false;
    // The wanted state, not the actual one: OpenConfirm and CloseConfirm flip it first, and
    // UpdateOverlays then brings the levels into line.
    bool confirmRequested = false;
    std::string confirmName;
    Point3d savedCameraPosition{0, 0, 0};
    float savedCameraZoom = 32.0f;
};

// Lives until the process ends: levels and archetypes are never torn down at exit, where their
// components could reach systems already gone.
FactoryState& State()
{
    static FactoryState* state = new FactoryState;
    return *state;
}

// Activation registers an object's components with their managers and wires its events, kind by kind in
// this order: collider, physics, animation, behavior, particle emitter.
void RegisterComponents(GameObject* object, Level* level)
{
    EventManager* events = level->eventManager.get();
    Collider* collider = object->GetComponent<Collider>();
    Animation* animation = object->GetComponent<Animation>();

    if (collider != nullptr)
    {
        ColliderManager::Register(collider);
        // The hub goes in ahead of the rigid body and the behavior. Its OnNotify returns false, so
        // being first does not keep a contact from the two behind it.
        collider->AddObserver(events);
        if (RigidBody* rigidBody = object->GetComponent<RigidBody>())
        {
            collider->AddObserver(rigidBody);
        }
    }
    if (Physics* physics = object->GetComponent<Physics>())
    {
        PhysicsManager::Register(physics);
    }
    if (animation != nullptr)
    {
        AnimationManager::Add(animation);
        animation->Start();
    }
    if (Behavior* behavior = object->GetComponent<Behavior>())
    {
        BehaviorManager::Register(behavior);
        // The behavior and the hub observe each other: the behavior hears the level's events and
        // the hub passes on what the behavior raises. The object's own animation and collider also
        // tell the behavior directly.
        events->AddObserver(behavior);
        behavior->AddObserver(events);
        if (animation != nullptr)
        {
            animation->AddObserver(behavior);
        }
        if (collider != nullptr)
        {
            collider->AddObserver(behavior);
        }
    }
    if (auto* emitter = object->GetComponent<ParticleEmitter>())
    {
        ParticleManager::Add(emitter);
    }
}

// Undoes RegisterComponents link by link, so a link added there needs its removal here; otherwise
// a manager or the hub would keep a pointer to a component that may soon be deleted. `level` must
// be the one the object was registered with, because the hub belongs to the level.
void UnregisterComponents(GameObject* object, Level* level)
{
    EventManager* events = level->eventManager.get();
    Collider* collider = object->GetComponent<Collider>();
    Animation* animation = object->GetComponent<Animation>();

    if (collider != nullptr)
    {
        ColliderManager::Unregister(collider);
        collider->RemoveObserver(events);
        if (RigidBody* rigidBody = object->GetComponent<RigidBody>())
        {
            collider->RemoveObserver(rigidBody);
        }
    }
    if (Physics* physics = object->GetComponent<Physics>())
    {
        PhysicsManager::Unregister(physics);
    }
    if (animation != nullptr)
    {
        animation->Stop();
        AnimationManager::Remove(animation);
    }
    if (Behavior* behavior = object->GetComponent<Behavior>())
    {
        BehaviorManager::Unregister(behavior);
        events->RemoveObserver(behavior);
        behavior->RemoveObserver(events);
        if (animation != nullptr)
        {
            animation->RemoveObserver(behavior);
        }
        if (collider != nullptr)
        {
            collider->RemoveObserver(behavior);
        }
    }
    if (auto* emitter = object->GetComponent<ParticleEmitter>())
    {
        ParticleManager::Remove(emitter);
    }
}

Sprite* SpriteOf(const GameObject* object)
{
    return object->GetComponent<Sprite>();
}

Transform* TransformOf(const GameObject* object)
{
    return object->GetComponent<Transform>();
}

// Gives a new object that no list holds yet, so the caller must file it. The answer is null for an
// unknown name, before Init, or while no level is current.
GameObject* CopyArchetype(const std::string& name)
{
    const FactoryState& state = State();
    if (state.archetypes == nullptr || state.current == nullptr)
    {
        return nullptr;
    }
    const GameObject* archetype = state.archetypes->Find(name);
    return archetype != nullptr ? new GameObject(*archetype) : nullptr;
}

// Uses the current level without a test: callers get here only with an object from CopyArchetype,
// which gives none when there is no current level.
void AddToCurrentSleepList(GameObject* object)
{
    State().current->sleepList->Add(object);
    Trace::Stream() << "\t\tObject added to SleepList: [" << object->Name() << "]";
}

// A second file with an archetype's name only retunes the first: its transform scale (and collider size).
void MergeArchetype(GameObject& existing, const GameObject& retune)
{
    // Each setting is carried over only when both objects have the component. Copies made from the
    // archetype earlier keep their old values, since only the archetype itself is changed.
    Transform* existingTransform = TransformOf(&existing);
    const Transform* newTransform = TransformOf(&retune);
    if (existingTransform != nullptr && newTransform != nullptr)
    {
        existingTransform->SetScale(newTransform->GetScale());
    }
    BoxCollider* existingBox = existing.GetComponent<BoxCollider>();
    const BoxCollider* newBox = retune.GetComponent<BoxCollider>();
    if (existingBox != nullptr && newBox != nullptr)
    {
        existingBox->SetHalfScale(newBox->GetHalfScale());
    }
    CircleCollider* existingCircle = existing.GetComponent<CircleCollider>();
    const CircleCollider* newCircle = retune.GetComponent<CircleCollider>();
    if (existingCircle != nullptr && newCircle != nullptr)
    {
        existingCircle->SetRadius(newCircle->GetRadius());
    }
}

// A lantern state: one frame of 0.1 s over a sheet of its own. Like every state template it belongs to
// no object, and it owns the copy of the sheet it shows.
std::unique_ptr<Animation> LanternState(const std::string& name, const std::string& texture)
{
    Sprite sheet(nullptr, texture, 1, 1);
    const Animation shown(nullptr, name, &sheet, 1, 0.1f);
    // The local sheet and animation end with this call, so the caller gets a clone rather than
    // either of them.
    return CloneOf(shown, nullptr);
}

// The lantern every level's lights are copied from; no archetype file can make one, a "Light" file only
// retunes its scale.
void BuildLightArchetype()
{
    auto light = std::make_unique<GameObject>("Light");
    light->Add<Transform>(Point3d(0.0f, 0.0f, 0.0f), 1.35f, 1.8f, 0.0f);
    Physics* body = light->Add<Physics>();
    body->SetBodyType(STATIC_BODY);
    body->SetMass(1.0f);
    body->SetRestitution(1.0f);
    AudioSource* sounds = light->Add<AudioSource>(BehaviorLight::kTurnOnSound, false, false, 1.0f);
    sounds->AddSound(BehaviorLight::kTurnOffSound, false, false, 1.0f);
    // The sprite has to exist before the animation, which is built over it.
    Sprite* sprite = light->Add<Sprite>(kLanternTexture, 1, 1);
    light->Add<Animation>("Off", sprite, 100, 0.05f);
    BehaviorLight* lantern = light->Add<BehaviorLight>();
    lantern->SetStateAnimation(BehaviorLight::OFF, LanternState("Off", kLanternTexture));
    lantern->SetStateAnimation(BehaviorLight::ON, LanternState("On", kLitLanternTexture));
    State().archetypes->Add(light.release());
}

// False when the archetype folder cannot be read at all: the game then has nothing to build its levels
// from.
bool BuildArchetypesFromFiles()
{
    FactoryState& state = State();
    std::vector<std::string> paths;
    const bool listed = ListFiles(Factory::kArchetypeFolder, true, 0, paths);
    Trace::Stream() << "\n\tBUILDING ARCHETYPES";
    if (!listed)
    {
        Trace::Stream() << "FACTORY: archetype folder: " << Factory::kArchetypeFolder << " failed to open!\n";
    }
    for (const std::string& path : paths)
    {
        const std::string name = FileStem(path);
        std::unique_ptr<GameObject> object = LoadArchetype(path);
        if (object == nullptr)
        {
            continue;
        }
        // The built-in "Light" is already in the list when the files are read, so a file of that
        // name lands here. The object just loaded is freed at the `continue`, after its settings
        // have been copied.
        if (GameObject* existing = state.archetypes->Find(name))
        {
            MergeArchetype(*existing, *object);
            continue;
        }
        state.archetypes->Add(object.release());
        Trace::Stream() << "\t\tObject added to ArchetypeList: [" << name << "]";
    }
    Trace::Stream() << "\tFINISHED BUILDING ARCHETYPES";
    Trace::Stream() << "\tObjects in ArchetypeList: [" << state.archetypes->Size() << "]\n";
    return listed;
}

// No behavior may keep pointing at an object once it is deleted.
void ForgetLinksTo(const GameObject* dying, const Level* level)
{
    for (const ObjectList* list : {level->activeList.get(), level->sleepList.get()})
    {
        for (GameObject* object : *list)
        {
            Behavior* behavior = object->GetComponent<Behavior>();
            if (behavior != nullptr && behavior->GetLinkedObject() == dying)
            {
                behavior->SetLinkedObject(nullptr);
            }
        }
    }
}

void DeleteDestroyedObjects()
{
    FactoryState& state = State();
    // Taken out first: deleting an object never reaches this walk again.
    std::vector<GameObject*> dying(state.deathList->begin(), state.deathList->end());
    state.deathList->Clear();
    for (GameObject* object : dying)
    {
        Trace::Stream() << "\t\tObject DELETED from ActiveList: [" << object->Name() << "]";
        // Takes the components out of their managers and off the hub while they still exist; a
        // component does not do this in its own destructor.
        Factory::SleepObject(object);
        Graphics::RemoveSprite(SpriteOf(object));
        // Sleeping objects can hold links too, so both lists are searched. Spawned objects still
        // waiting for activation are in the sleep list and are covered by it.
        ForgetLinksTo(object, state.current);
        // An object spawned and destroyed in the same frame must not be activated after it is gone.
        while (state.waitingList->Remove(object))
        {
        }
        // SleepObject has just put the object in this list. An entry left behind would be deleted
        // a second time when the level is unloaded.
        while (state.current->sleepList->Remove(object))
        {
        }
        delete object;
    }
}

void ActivateSpawnedObjects()
{
    FactoryState& state = State();
    // The queue is copied and emptied before the first activation, so anything spawned while these
    // objects start up waits for the next frame's pass.
    std::vector<GameObject*> waiting(state.waitingList->begin(), state.waitingList->end());
    state.waitingList->Clear();
    for (GameObject* object : waiting)
    {
        Factory::ActivateObject(object);
    }
}

// A case-sensitive search for "Conform" anywhere in the name. A dialog level must carry it:
// UpdateOverlays would otherwise not see that the dialog is open and would open it again each
// frame while the request stands.
bool IsConfirmLevel(const Level* level)
{
    return level != nullptr && level->name.find("Conform") != std::string::npos;
}

// The overlay steps of the frame: a confirm dialog asked for (or closed) from inside a button's event
// handling opens (or closes) here, and a pause level whose resume button cleared the flag closes here.
void UpdateOverlays()
{
    FactoryState& state = State();
    // OpenConfirm is called here with the flag already set, and CloseConfirm with it already
    // cleared, which makes each do its real work instead of only noting the request.
    if (state.confirmRequested && !IsConfirmLevel(state.current))
    {
        Factory::OpenConfirm(state.confirmName);
    }
    else if (!state.confirmRequested && IsConfirmLevel(state.current))
    {
        Factory::CloseConfirm();
    }
    if (!state.paused && state.current != nullptr && state.current->name == "Pause")
    {
        Factory::Unpause();
    }
}

// Takes the current overlay level down and makes `below` current again.
void CloseOverlay(Level* below)
{
    // The overlay is put to sleep first so that all its objects are in the sleep list, the only
    // one taken off graphics here. UnloadLevel then frees the level and sets `current` to null, so
    // `below` is assigned last. Activating `below` and correcting `previous` are left to the
    // caller.
    FactoryState& state = State();
    Level* overlay = state.current;
    Factory::SleepLevel(overlay);
    Factory::RemoveListFromGraphics(overlay->sleepList.get());
    Factory::UnloadLevel(overlay);
    state.current = below;
}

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

bool Factory::Init()
{
    FactoryState& state = State();
    state.archetypes = std::make_unique<ObjectList>("archetypeList");
    state.deathList = std::make_unique<ObjectList>("deathList");
    state.waitingList = std::make_unique<ObjectList>("waitingLsit");
    Trace::Stream() << "STARTING FACTORY INIT\n";
    ComponentFactory::RegisterAll();
    BehaviorManager::Init();
    PhysicsManager::Init();
    AnimationManager::Init();
    ColliderManager::Init();
    ParticleManager::Init();
    // Needs the archetype list made above, and runs before the files are read so that a "Light"
    // file finds something to retune.
    BuildLightArchetype();
    const bool built = BuildArchetypesFromFiles();
    Trace::Stream() << "\nFINISHED FACTORY CREATE\n";
    return built;
}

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
    ColliderManager::Update();
    ParticleManager::UpdateAll(dt);
    UpdateOverlays();
    // Deletion waits until the managers have finished their updates, so a behavior may destroy its
    // own object during its update. It comes before activation, so a deleted object has already
    // left the waiting list.
    DeleteDestroyedObjects();
    ActivateSpawnedObjects();
}

// Loads a level and makes it current, but leaves its objects asleep. The level left behind stays
// loaded as `previous` until the caller sleeps and unloads it, or returns to it. The result is
// whatever LoadLevelFile answered.
bool Factory::LoadLevel(const std::string& name)
{
    FactoryState& state = State();
    Trace::Stream() << "LOADING LEVEL : [" << name << "]";
    state.levels.push_back(std::make_unique<Level>(name));
    Level* level = state.levels.back().get();
    state.previous = state.current;
    // Set before the file is read, because CreateObject and CreateLevelObject file their objects
    // in the current level's sleep list.
    state.current = level;

    InputManager& input = InputManager::Instance();
    if (state.previous != nullptr)
    {
        input.RemoveObserver(state.previous->eventManager.get());
    }
    input.AddObserver(level->eventManager.get());
    // The score system joins while the hub is still without behaviors. Those are added at
    // activation, so it stays ahead of them in the order of the list.
    level->eventManager->AddObserver(&state.scoreSystem);
    state.scoreSystem.ResetLevel(name);

    const bool isGameLevel = LoadLevelFile(name);
    // CreateObject and CreateLevelObject do not touch graphics; this one pass hands over the
    // sprites of the whole level.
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
    // Walks a copy, so the loop stays valid even if starting a component changes the sleep list.
    // The objects stand in both lists until the Clear below.
    std::vector<GameObject*> sleeping(level->sleepList->begin(), level->sleepList->end());
    for (GameObject* object : sleeping)
    {
        level->activeList->Add(object);
        Trace::Stream() << "\t\tObject added to ActiveList: [" << object->Name() << "]";
        RegisterComponents(object, level);
    }
    level->sleepList->Clear();
}

// The level stays loaded and its sprites stay in graphics, so a level under the pause overlay
// needs no new draw items when it wakes. To take the sprites away, call RemoveListFromGraphics
// afterwards.
void Factory::SleepLevel(Level* level)
{
    if (level == nullptr)
    {
        return;
    }
    Trace::Stream() << "\tSLEEPING LEVEL : [" << level->name << "]";
    std::vector<GameObject*> active(level->activeList->begin(), level->activeList->end());
    for (GameObject* object : active)
    {
        level->sleepList->Add(object);
        Trace::Stream() << "\t\tObject added to SleepList: [" << object->Name() << "]";
        UnregisterComponents(object, level);
    }
    level->activeList->Clear();
}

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
    // Destroy ends the objects as well as the entries, so no object may stand in both lists at
    // this point.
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
        // This frees the Level itself; callers must not use their pointer to it afterwards.
        state.levels.erase(it);
    }
    Trace::Stream() << "FINISHED UNLOADING LEVEL";
}

void Factory::SleepPreviousLevel()
{
    SleepLevel(State().previous);
}

void Factory::ActivateCurrentLevel()
{
    FactoryState& state = State();
    ActivateLevel(state.current);
    if (state.previous != nullptr)
    {
        Level* previous = state.previous;
        // Only the sleep list is taken off graphics, so SleepPreviousLevel has to run before this
        // method. Objects still active would be deleted with their sprites left in graphics.
        RemoveListFromGraphics(previous->sleepList.get());
        UnloadLevel(previous);
        state.previous = nullptr;
    }
}

// Moves the object from sleep to active in the current level and registers it with that level's
// hub, so the object must belong to the current level. To wake a whole level, use ActivateLevel,
// which takes the level as an argument.
void Factory::ActivateObject(GameObject* object)
{
    FactoryState& state = State();
    if (object == nullptr || state.current == nullptr)
    {
        return;
    }
    state.current->activeList->Add(object);
    Trace::Stream() << "\t\tObject added to ActiveList: [" << object->Name() << "]";
    state.current->sleepList->Remove(object);
    Trace::Stream() << "\t\tObject removed from SleepList: [" << object->Name() << "]";
    RegisterComponents(object, state.current);
}

// The sprite stays in graphics, so the object is still drawn while asleep. DeleteDestroyedObjects
// removes the sprite itself for that reason.
void Factory::SleepObject(GameObject* object)
{
    FactoryState& state = State();
    if (object == nullptr || state.current == nullptr)
    {
        return;
    }
    state.current->sleepList->Add(object);
    Trace::Stream() << "\t\tObject added to SleepList: [" << object->Name() << "]";
    state.current->activeList->Remove(object);
    Trace::Stream() << "\t\tObject removed from ActiveList: [" << object->Name() << "]";
    UnregisterComponents(object, state.current);
}

void Factory::AddListToGraphics(ObjectList* list)
{
    if (list == nullptr)
    {
        return;
    }
    Trace::Stream() << "\tLIST ADDED TO GRAPHICS: [" << list->GetName() << "]";
    for (GameObject* object : *list)
    {
        if (const Sprite* sprite = SpriteOf(object))
        {
            Graphics::AddDrawItem(sprite->GetDrawItem());
        }
    }
}

void Factory::RemoveListFromGraphics(ObjectList* list)
{
    if (list == nullptr)
    {
        return;
    }
    Trace::Stream() << "\tLIST REMOVED FROM GRAPHICS: [" << list->GetName() << "]";
    for (GameObject* object : *list)
    {
        Graphics::RemoveSprite(SpriteOf(object));
    }
}

// The copy keeps the archetype's scale and stays asleep and out of graphics, until the level is
// activated or ActivateObject is called. LoadLevel adds the sprites of objects made while it reads
// the file.
GameObject* Factory::CreateObject(const std::string& name, const Point3d& position, float rotation)
{
    GameObject* object = CopyArchetype(name);
    if (object == nullptr)
    {
        return nullptr;
    }
    if (Transform* transform = TransformOf(object))
    {
        transform->SetTranslation(position);
        transform->SetRotation(rotation);
    }
    AddToCurrentSleepList(object);
    return object;
}

// For objects that appear during play. The copy is drawn from now on, but its components join
// their managers only at the end of Factory::Update, so they are first updated in the next frame.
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
        // `scale` multiplies the archetype's own: an archetype of (2, 3) spawned with (0.5, 2)
        // becomes (1, 6).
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

// An object spawned in this frame is not found until Update has activated it, and neither is one
// that has been put to sleep.
GameObject* Factory::FindActiveObject(const std::string& name)
{
    const Level* current = State().current;
    return current != nullptr ? current->activeList->Find(name) : nullptr;
}

void Factory::DestroyObject(GameObject* object)
{
    FactoryState& state = State();
    // Only active objects of the current level are accepted. The death list is searched too
    // because an object queued twice would be deleted twice.
    if (object == nullptr || state.current == nullptr || !state.current->activeList->Contains(object) ||
        state.deathList->Contains(object))
    {
        return;
    }
    state.deathList->Add(object);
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

bool Factory::IsPaused()
{
    return State().paused;
}

// Changes only the flag. Clearing it while the "Pause" level is current makes the next Update call
// Unpause; setting it opens nothing.
void Factory::SetPaused(bool paused)
{
    State().paused = paused;
}

void Factory::Pause()
{
    FactoryState& state = State();
    // A stashed level means that a confirm dialog lies over the pause level. The call then asks
    // for the dialog to close, and the game stays paused.
    if (state.stashed != nullptr)
    {
        CloseConfirm();
        return;
    }
    if (state.current == nullptr)
    {
        return;
    }
    // Read before the pause level is loaded, so that Unpause can restore the view of play even if
    // the overlay moves the camera.
    state.savedCameraPosition = Graphics::GetCameraPosition();
    state.savedCameraZoom = Graphics::GetCameraZoom();
    SleepLevel(state.current);
    LoadLevel("Pause");
    ActivateLevel(state.current);
    state.paused = true;
}

void Factory::Unpause()
{
    FactoryState& state = State();
    if (state.stashed != nullptr)
    {
        CloseConfirm();
        return;
    }
    // With no level beneath there is nothing to return to. Clearing the flag keeps UpdateOverlays
    // from waiting on a pause that cannot be undone.
    if (state.current == nullptr || state.previous == nullptr)
    {
        state.paused = false;
        return;
    }
    Level* below = state.previous;
    CloseOverlay(below);
    // The level beneath is current again, so it must not stay on as `previous`:
    // ActivateCurrentLevel would unload it right after waking it.
    state.previous = nullptr;
    ActivateLevel(state.current);
    Graphics::MoveCamera(state.savedCameraPosition, 0.0f, state.savedCameraZoom);
    state.paused = false;
}

// Works in two calls. The first, usually from a button, only records the name, so the level owning
// that button is not put to sleep in the middle of its event. The second, from UpdateOverlays,
// finds the flag set and opens the dialog.
void Factory::OpenConfirm(const std::string& name)
{
    FactoryState& state = State();
    if (!state.confirmRequested)
    {
        state.confirmRequested = true;
        state.confirmName = name;
        return;
    }
    // LoadLevel overwrites `previous`, so the played level is saved first. With a game level under
    // "Pause", the result is the game level stashed, "Pause" as previous and the dialog as
    // current.
    state.stashed = state.previous;
    LoadLevel(name);
    SleepLevel(state.previous);
    ActivateLevel(state.current);
}

// The mirror of OpenConfirm: the first call withdraws the request, and the one from UpdateOverlays
// takes the dialog down.
void Factory::CloseConfirm()
{
    FactoryState& state = State();
    if (state.confirmRequested)
    {
        state.confirmRequested = false;
        return;
    }
    if (state.current == nullptr || state.previous == nullptr)
    {
        return;
    }
    CloseOverlay(state.previous);
    // Puts the stack back as it was before the dialog: "Pause" is current, and the played level is
    // `previous`, where Unpause looks for it.
    state.previous = state.stashed;
    state.stashed = nullptr;
    ActivateLevel(state.current);
}

LevelScoreSystem* Factory::GetLevelScoreSystem()
{
    return &State().scoreSystem;
}

const ObjectList* Factory::GetArchetypes()
{
    return State().archetypes.get();
}

void Factory::Reset()
{
    FactoryState& state = State();
    // Ends because UnloadLevel erases the level it is given. Each level is put to sleep first so
    // that its components leave the managers and its sprites are all in the list taken off
    // graphics.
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
    // Null when Init has not run. Init makes both queues together, so one test covers them. Their
    // objects were already deleted with the levels, so only the entries are dropped.
    if (state.deathList != nullptr)
    {
        state.deathList->Clear();
        state.waitingList->Clear();
    }
    if (state.archetypes != nullptr)
    {
        // The archetypes belong to no level, so they are deleted here. The empty list remains, and
        // Init must run again before anything can be copied.
        state.archetypes->Destroy();
    }
    BehaviorManager::Clear();
    PhysicsManager::Clear();
    AnimationManager::Clear();
    ColliderManager::Clear();
    ParticleManager::Clear();
    state.scoreSystem.Clear();
}

// Like SpawnObject in its scaling, but the copy stays asleep and out of graphics; activating it
// and adding its sprite are left to later calls.
GameObject* CreateLevelObject(const std::string& name, const Point3d& translation, const Vector2d& scale,
                              float rotation)
{
    GameObject* object = CopyArchetype(name);
    if (object == nullptr)
    {
        return nullptr;
    }
    if (Transform* transform = TransformOf(object))
    {
        const Point3d target = Graphics::GetCameraMoveTarget();
        // The position is relative to the camera's move target: (3, 2) with a target at (10, -4)
        // lands at (13, -2). The depth is taken as given, so drawing order does not depend on the
        // camera.
        transform->SetTranslation(Point3d(translation.x + target.x, translation.y + target.y, translation.z));
        transform->SetScale(transform->GetScale() * scale);
        transform->SetRotation(rotation);
    }
    AddToCurrentSleepList(object);
    return object;
}
