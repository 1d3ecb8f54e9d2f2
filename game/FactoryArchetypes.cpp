/*
 * Builds the archetypes, the template objects that level objects are copied from, and makes those
 * copies. The built-in lantern goes in first; then each file under the archetype folder is loaded
 * and either added or, when its name is taken, merged into the object that has it. CopyArchetype
 * looks a name up in that list and hands its caller a new object that is in no list yet. The
 * archetype list must exist before either build step runs, since both use it unchecked.
 */
#include "audio/AudioSource.h"
#include "behaviors/BehaviorLight.h"
#include "engine/FileUtils.h"
#include "engine/Trace.h"
#include "game/Factory.h"
#include "game/FactoryState.h"
#include "game/LevelLoader.h"
#include "graphics/Animation.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "physics/BoxCollider.h"
#include "physics/CircleCollider.h"
#include "physics/Physics.h"
#include "physics/Transform.h"

#include <iostream>

using namespace FactoryParts;

namespace
{
using Factory::kLanternTexture;
using Factory::kLitLanternTexture;

// A second file with an archetype's name only retunes the first: its transform scale (and collider size).
void MergeArchetype(GameObject& existing, const GameObject& retune)
{
    Transform* existingTransform = TransformOf(&existing);
    const Transform* newTransform = TransformOf(&retune);
    // A part is retuned only when both objects have it: a box in the second file does nothing to
    // an archetype with a circle, and no component is added or removed.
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
// no object, and it owns the sheet it shows.
std::unique_ptr<Animation> LanternState(const std::string& name, const std::string& texture)
{
    return std::make_unique<Animation>(nullptr, name, std::make_unique<Sprite>(nullptr, texture, 1u, 1u), 1u,
                                       0.1f);
}
} // namespace

// Because the lantern is built ahead of the files, a file called Light finds it by name and
// changes just its scale, as it has no collider to resize.
void FactoryParts::BuildLightArchetype()
{
    auto light = std::make_unique<GameObject>("Light");
    light->Add<Transform>(Point3d(0.0f, 0.0f, 0.0f), 1.35f, 1.8f, 0.0f);
    Physics* body = light->Add<Physics>();
    body->SetBodyType(STATIC_BODY);
    body->SetMass(1.0f);
    body->SetRestitution(1.0f);
    AudioSource* sounds = light->Add<AudioSource>(BehaviorLight::kTurnOnSound, false, false, 1.0f);
    sounds->AddSound(BehaviorLight::kTurnOffSound, false, false, 1.0f);
    Sprite* sprite = light->Add<Sprite>(kLanternTexture, 1, 1);
    // This animation borrows the sprite component added just above, so the sprite has to come
    // first; the two state templates below carry sheets of their own.
    light->Add<Animation>("Off", sprite, 100, 0.05f);
    BehaviorLight* lantern = light->Add<BehaviorLight>();
    lantern->SetStateAnimation(BehaviorLight::OFF, LanternState("Off", kLanternTexture));
    lantern->SetStateAnimation(BehaviorLight::ON, LanternState("On", kLitLanternTexture));
    State().archetypes->Add(std::move(light));
}

bool FactoryParts::BuildArchetypesFromFiles()
{
    FactoryState& state = State();
    std::vector<std::string> paths;
    const bool listed = ListFiles(Factory::kArchetypeFolder, true, 0, paths);
    Trace::Stream() << "\n\tBUILDING ARCHETYPES";
    if (!listed)
    {
        // A failed listing does not stop the build: whatever paths were gathered are still loaded,
        // and the caller learns of the failure from the return value.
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
        // The file's stem is the key, so two files of one name in different folders meet here, and
        // the one listed first supplies everything but the sizes.
        if (GameObject* existing = state.archetypes->Find(name))
        {
            MergeArchetype(*existing, *object);
            continue;
        }
        state.archetypes->Add(std::move(object));
        Trace::Stream() << "\t\tObject added to ArchetypeList: [" << name << "]";
    }
    Trace::Stream() << "\tFINISHED BUILDING ARCHETYPES";
    Trace::Stream() << "\tObjects in ArchetypeList: [" << state.archetypes->Size() << "]\n";
    return listed;
}

std::unique_ptr<GameObject> FactoryParts::CopyArchetype(const std::string& name)
{
    FactoryState& state = State();
    if (state.archetypes == nullptr || state.current == nullptr)
    {
        return nullptr;
    }
    const GameObject* archetype = state.archetypes->Find(name);
    if (archetype == nullptr)
    {
        return nullptr;
    }
    // Every object a level makes goes to its sleep list first, so the two lists hold them all.
    const Level& level = *state.current;
    // Both lists count: 32000 active and 768 asleep make 32768, and the next copy is refused.
    if (level.activeList->Size() + level.sleepList->Size() >= Factory::kMaxLevelObjects)
    {
        // Remembers the level last reported, so a spawner that keeps asking writes one line, not
        // one per call.
        if (state.toldFull != &level)
        {
            state.toldFull = &level;
            std::cerr << "glooptown: the level " << level.name << " holds " << Factory::kMaxLevelObjects
                      << " objects, the most a level may; it makes no more (first refused: " << name << ")\n";
        }
        return nullptr;
    }
    return std::make_unique<GameObject>(*archetype);
}

const ObjectList* Factory::GetArchetypes()
{
    return State().archetypes.get();
}
