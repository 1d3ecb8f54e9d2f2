/*
 * Maps component names to creator objects, each of which builds one class of component for a given
 * owner. RegisterAll fills a single process-wide map through Add, which wraps a class and its
 * fixed constructor arguments in a creator; a lookup with Find then lends that creator out for any
 * number of Create calls. The map owns the creators, so callers only borrow them. Until
 * RegisterAll or Register has run the map is empty and Find returns null.
 */
#include "game/ComponentFactory.h"

#include "audio/AudioSource.h"
#include "behaviors/BehaviorAnimatedFX.h"
#include "behaviors/BehaviorBabyGloop.h"
#include "behaviors/BehaviorBouncyGloop.h"
#include "behaviors/BehaviorBreakBox.h"
#include "behaviors/BehaviorBreakableFloor.h"
#include "behaviors/BehaviorCollectable.h"
#include "behaviors/BehaviorDoor.h"
#include "behaviors/BehaviorHeavyGloop.h"
#include "behaviors/BehaviorLevelTimer.h"
#include "behaviors/BehaviorLightGloop.h"
#include "behaviors/BehaviorLoadLevel.h"
#include "behaviors/BehaviorMovingPlatform.h"
#include "behaviors/BehaviorPushPad.h"
#include "behaviors/BehaviorSwitch.h"
#include "behaviors/BehaviorVozer.h"
#include "graphics/Animation.h"
#include "graphics/ParticleEmitter.h"
#include "graphics/Sprite.h"
#include "physics/BoxCollider.h"
#include "physics/CircleCollider.h"
#include "physics/Navigator.h"
#include "physics/Physics.h"
#include "physics/RigidBody.h"
#include "physics/Transform.h"
#include "ui/BehaviorButton.h"
#include "ui/BehaviorEndLevelCelebration.h"
#include "ui/BehaviorHint.h"
#include "ui/BehaviorMusicObject.h"
#include "ui/BehaviorPinata.h"
#include "ui/BehaviorPodium.h"
#include "ui/BehaviorScroll.h"
#include "ui/BehaviorShowEarnedMedal.h"
#include "ui/BehaviorSplash.h"
#include "ui/BehaviorStopAudioTrack.h"
#include "ui/BehaviorVolumeMeter.h"

#include <map>
#include <tuple>

namespace
{
// The map is built on the first call, so it exists whichever function here runs first. Its entries
// stay sorted by name, whatever order they were added in.
std::map<std::string, std::unique_ptr<ComponentCreator>>& Registry()
{
    static std::map<std::string, std::unique_ptr<ComponentCreator>> registry;
    return registry;
}

// T is named by the caller, while the argument types are deduced by value, so the creator keeps
// its own copies. For the navigator that means three floats, 5, 1 and 2, which every Create passes
// after the owner.
template <class T, class... Arguments>
void Add(const std::string& name, Arguments... arguments)
{
    ComponentFactory::Register(name, std::make_unique<ComponentCreatorType<T, Arguments...>>(arguments...));
}
} // namespace

void ComponentFactory::Register(const std::string& name, std::unique_ptr<ComponentCreator> creator)
{
    // A replaced creator is destroyed here, so a pointer Find returned earlier for that name must
    // not be used afterwards. Entries under other names are not disturbed.
    Registry()[name] = std::move(creator);
}

const ComponentCreator* ComponentFactory::Find(const std::string& name)
{
    // A lookup with operator[] would insert a null creator for an unknown name, and Names would
    // then list it.
    const auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second.get();
}

std::vector<std::string> ComponentFactory::Names()
{
    std::vector<std::string> names;
    for (const auto& [name, creator] : Registry())
    {
        names.push_back(name);
    }
    return names;
}

// The names are all different, so no call replaces another's creator and their order does not
// affect lookups. A second run replaces every creator, which ends the life of the pointers Find
// gave out before.
void ComponentFactory::RegisterAll()
{
    // The game's components, in the order the game registers them. Names are the data's names: note
    // "ParticleSystem" (a ParticleEmitter) and "BehaviorSplashScreen" (a BehaviorSplash).
    Add<Transform>("Transform");
    Add<Physics>("Physics");
    Add<RigidBody>("RigidBody");
    Add<Sprite>("Sprite");
    Add<Animation>("Animation");
    Add<ParticleEmitter>("ParticleSystem");
    Add<AudioSource>("AudioSource");
    Add<BoxCollider>("BoxCollider");
    Add<CircleCollider>("CircleCollider");
    // Speed 5, stopping distance 1, jump height 2 until the block is read.
    Add<Navigator>("Navigator", 5.0f, 1.0f, 2.0f);
    Add<BehaviorVozer>("BehaviorVozer");
    // An exit without "NextLevel" in its level entry leads to the sandbox.
    Add<BehaviorLoadLevel>("BehaviorLoadLevel", std::string("GS_TEST"));
    Add<BehaviorButton>("BehaviorButton");
    Add<BehaviorSplash>("BehaviorSplashScreen");
    Add<BehaviorDoor>("BehaviorDoor");
    Add<BehaviorBouncyGloop>("BehaviorBouncyGloop");
    Add<BehaviorBabyGloop>("BehaviorBabyGloop");
    Add<BehaviorHeavyGloop>("BehaviorHeavyGloop");
    Add<BehaviorLightGloop>("BehaviorLightGloop");
    // Lanterns have no entry: every one is a copy of the built-in "Light" archetype.
    Add<BehaviorSwitch>("BehaviorSwitch");
    Add<BehaviorPushPad>("BehaviorPushPad");
    Add<BehaviorMovingPlatform>("BehaviorMovingPlatform");
    Add<BehaviorBreakableFloor>("BehaviorBreakableFloor");
    Add<BehaviorBreakBox>("BehaviorBreakBox");
    Add<BehaviorCollectable>("BehaviorCollectable");
    Add<BehaviorPodium>("BehaviorPodium");
    Add<BehaviorMusicObject>("BehaviorMusicObject");
    Add<BehaviorLevelTimer>("BehaviorLevelTimer");
    Add<BehaviorAnimatedFX>("BehaviorAnimatedFX");
    Add<BehaviorShowEarnedMedal>("BehaviorShowEarnedMedal");
    Add<BehaviorPinata>("BehaviorPinata");
    Add<BehaviorEndLevelCelebration>("BehaviorEndLevelCelebration");
    Add<BehaviorStopAudioTrack>("BehaviorStopAudioTrack");
    Add<BehaviorScroll>("BehaviorScroll");
    Add<BehaviorHint>("BehaviorHint");
    Add<BehaviorVolumeMeter>("BehaviorVolumeMeter");
}
