// Fuzzes the gameplay behaviors with arbitrary archetype files: the object is loaded, copied the way a
// level copies it, and its behavior runs a few frames and hears a kick, a contact and the end of an
// animation, outside any level.
#include "FuzzSupport.h"
#include "behaviors/Behavior.h"
#include "game/ComponentFactory.h"
#include "game/Factory.h"
#include "game/LevelLoader.h"
#include "objects/Event.h"
#include "objects/GameObject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnterFuzzTree();
    // Behaviors ask the game for states and pauses; outside a level the object manager's answers stand.
    static const bool registered = (ComponentFactory::RegisterAll(), Factory::InstallGameServices(), true);
    (void)registered;
    const std::string path = "..\\Assets\\Resources\\Archetypes\\Crate.json";
    WriteGameFile(path, data, size);
    std::unique_ptr<GameObject> archetype = LoadArchetype(path);
    if (archetype == nullptr)
    {
        ForgetTrace();
        return 0;
    }
    GameObject copy(*archetype);
    if (auto* behavior = copy.GetComponent<Behavior>())
    {
        for (int frame = 0; frame < 3; ++frame)
        {
            behavior->Update(1.0f / 60.0f);
        }
        Event kick(&copy, "FinishedKick");
        behavior->OnNotify(copy.GetComponent(TRANSFORM), &kick);
        CollisionEvent contact(&copy, archetype.get(), Vector3d(0.0f, -0.1f));
        behavior->OnNotify(copy.GetComponent(COLLIDER), &contact);
        Event finished(&copy, "Animation: Crate Finished");
        behavior->OnNotify(copy.GetComponent(ANIMATION), &finished);
        behavior->Update(1.0f / 60.0f);
    }
    ForgetTrace();
    return 0;
}
