// Test fixtures for the puzzle pieces: switches, push pads, doors, lanterns, moving platforms and
// breakables without art or sound, a listener that records every event of its level, and the debug key
// bindings the engine sets at start-up. Sizes are in world units; the common floor's top is y = 0.
#pragma once

#include "BehaviorFixtures.h"
#include "game/Engine.h"
#include "game/Factory.h"
#include "objects/GameObject.h"
#include "objects/Level.h"
#include "objects/ObjectList.h"
#include "platform/Scancodes.h"
#include "support/ProbeBehavior.h"

#include <algorithm>
#include <string>
#include <vector>

namespace PuzzleFixtures
{
using namespace BehaviorFixtures;

// The engine's keys for the lantern binding (0) and the door binding (1).
constexpr int kLanternKey = Scancode::kPeriod;
constexpr int kDoorKey = Scancode::kComma;

// Registers the listener's behavior with the component factory.
inline void PrepareEngine()
{
    ProbeBehavior::Register();
    Engine::SetKeyBinding(0, {kLanternKey});
    Engine::SetKeyBinding(1, {kDoorKey});
}

inline std::string Animations(const std::vector<std::string>& names, bool looping = false, int frames = 1)
{
    std::string list = "[";
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        list += (i == 0 ? "" : ", ") + AnimationBlock(names[i], frames, looping);
    }
    return list + "]";
}

inline std::string StaticBody()
{
    return R"("Physics": {"AngularVelocity": 0, "Drag": 0, "Mass": 1, "Restitution": 0.1, "FrictionFactor": 1,
                "Type": 0, "ApplyGravity": false})";
}

inline std::string Box(float hx, float hy, bool trigger)
{
    return R"("BoxCollider": {"HalfScale": {"x": )" + std::to_string(hx) + R"(, "y": )" + std::to_string(hy) +
           R"(}, "Group": 0, "IsTrigger": )" + (trigger ? "true" : "false") + "}";
}

inline std::string Sparkle()
{
    return R"("ParticleSystem": {"EmitRate": 5, "Lifetime": 0.5, "LifeVariance": 0, "SizeVariance": 0,
                "GrowthRate": 0, "SpinRate": 0, "SpinVariance": 0, "InFront": false})";
}

// A trigger switch of half size (half, half), with or without its sparkle.
inline std::string SwitchArchetype(const std::string& name, float resetTimer, float half = 0.5f,
                                   bool sparkle = true)
{
    return R"({")" + name + R"(": {"Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0}, "Animation": )" +
           AnimationBlock("Off", 1, false) + ", " + (sparkle ? Sparkle() + ", " : "") +
           Box(half, half, true) + R"(, "BehaviorSwitch": {"ResetTimer": )" + std::to_string(resetTimer) +
           R"(, "Animations": )" + Animations({"On", "Off"}) + R"(, "Audio": )" + SilentAudio(2) + "}}}";
}

// A solid pad of half size (1, 0.25) resting on the floor when placed at y = 0.25.
inline std::string PushPadArchetype(const std::string& name, float resetTimer)
{
    return R"({")" + name + R"(": {"Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0}, )" +
           StaticBody() + R"(, "Animation": )" + AnimationBlock("Up", 1, false) + R"(, "RigidBody": {}, )" +
           Box(1.0f, 0.25f, false) + R"(, "BehaviorPushPad": {"ResetTimer": )" + std::to_string(resetTimer) +
           R"(, "Animations": )" + Animations({"Down", "Up"}) + R"(, "Audio": )" + SilentAudio(2) + "}}}";
}

// A solid door of half size (0.5, 2) with a dust emitter; its moving animations loop.
inline std::string DoorArchetype(const std::string& name, float speed)
{
    return R"({")" + name + R"(": {"Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0}, )" +
           StaticBody() + R"(, "Animation": )" + AnimationBlock("Closed", 1, false) + ", " + Sparkle() +
           R"(, "RigidBody": {}, )" + Box(0.5f, 2.0f, false) + R"(, "BehaviorDoor": {"Speed": )" +
           std::to_string(speed) + R"(, "Animations": [)" + AnimationBlock("Closed", 1, false) + ", " +
           AnimationBlock("Open", 1, false) + ", " + AnimationBlock("Closing", 2, true) + ", " +
           AnimationBlock("Opening", 2, true) + R"(], "Audio": )" + SilentAudio(4) + "}}}";
}

// A platform of half size (1.5, 0.25) moved as body `type`, without gravity.
inline std::string PlatformArchetype(const std::string& name, int type, float speed, float pause,
                                     float friction = 1.0f)
{
    return R"({")" + name + R"(": {"Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0},
    "Physics": {"AngularVelocity": 0, "Drag": 0, "Mass": 10, "Restitution": 0.1, "FrictionFactor": )" +
           std::to_string(friction) + R"(, "Type": )" + std::to_string(type) +
           R"(, "ApplyGravity": false}, "RigidBody": {}, )" + Box(1.5f, 0.25f, false) +
           R"(, "BehaviorMovingPlatform": {"Audio": )" + SilentAudio(4) + R"(, "MovementSpeed": )" +
           std::to_string(speed) + R"(, "Pause": )" + std::to_string(pause) + "}}}";
}

// Where a moving platform goes: a place and nothing else.
inline std::string Marker(const std::string& name)
{
    return R"({")" + name + R"(": {"Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0}}})";
}

// A static break box of half size (0.5, 0.5).
inline std::string BreakBoxArchetype(const std::string& name, float breakForce)
{
    return R"({")" + name + R"(": {"Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0}, )" +
           StaticBody() + R"(, "RigidBody": {}, )" + Box(0.5f, 0.5f, false) +
           R"(, "BehaviorBreakBox": {"Delay": 0.2, "BreakForce": )" + std::to_string(breakForce) +
           R"(, "Animations": )" + Animations({"Whole", "Whole"}) + R"(, "Audio": )" + SilentAudio(2) + "}}}";
}

// A static floor slab of half size (1, 0.5) whose breaking animation lasts three frames of 0.05 s; with
// `breaking` false it has no breaking animation at all.
inline std::string BreakableFloorArchetype(const std::string& name, bool breaking = true)
{
    const std::string animations = breaking ? "[" + AnimationBlock("Intact", 1, false) + ", " +
                                                  AnimationBlock("Breaking", 3, false) + "]"
                                            : "[" + AnimationBlock("Intact", 1, false) + "]";
    return R"({")" + name + R"(": {"Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0}, )" +
           StaticBody() + R"(, "Animation": )" + AnimationBlock("Intact", 1, false) +
           R"(, "RigidBody": {}, )" + Box(1.0f, 0.5f, false) +
           R"(, "BehaviorBreakableFloor": {"Animations": )" + animations + R"(, "Audio": )" + SilentAudio(2) +
           "}}}";
}

// A baby Gloop that stays where it comes to rest (it never wanders off).
inline std::string RestingBabyGloop()
{
    std::string gloop = BabyGloopArchetype();
    gloop.replace(gloop.find("\"MaxWander\": 4"), 14, "\"MaxWander\": 0");
    return gloop;
}

// An object that records the name of every event of its level.
inline std::string Listener()
{
    return R"({"Listener": {"Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0}, "ProbeBehavior": {}}})";
}

inline ProbeBehavior& Heard()
{
    return *PlayWorld::Find("Listener")->GetComponent<ProbeBehavior>();
}

inline int CountHeard(const std::string& name)
{
    const std::vector<std::string>& heard = Heard().m_heard;
    return static_cast<int>(std::count(heard.begin(), heard.end(), name));
}

// The current level's active objects of that name, in list order.
inline std::vector<GameObject*> AllNamed(const std::string& name)
{
    std::vector<GameObject*> named;
    for (GameObject* object : *Factory::GetCurrentLevel()->activeList)
    {
        if (object->Name() == name)
        {
            named.push_back(object);
        }
    }
    return named;
}

template <class T>
T& BehaviorOf(const std::string& name)
{
    return *PlayWorld::Find(name)->GetComponent<T>();
}

inline std::string Cog(int id)
{
    return R"("CogID": )" + std::to_string(id);
}

// Starts the one-level game "Meadow": the common floor, the listener high above it, then `entries`.
inline bool StartMeadowWith(PlayWorld& world, const std::string& entries)
{
    world.Write(kStateFile, "[GS_Meadow,Meadow]\n[GS_QUIT,~]\n");
    world.Write(LevelFile("Meadow"), LevelText("Meadow", Entry("Floor", 0, -0.5f) + "," +
                                                             Entry("Listener", 0, 30) + "," + entries));
    return world.Start();
}
} // namespace PuzzleFixtures
