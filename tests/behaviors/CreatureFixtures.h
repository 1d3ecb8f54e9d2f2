// Test fixtures for the bouncy, heavy and light Gloops, collectables and the time bar: archetypes without
// art or sound in the style of BehaviorFixtures (one-shot animations of two frames of 0.05 s), a
// meadow level to drop them into, and a recorder of the events a behavior raises.
#pragma once

#include "BehaviorFixtures.h"
#include "game/Factory.h"
#include "objects/Event.h"
#include "objects/Level.h"
#include "objects/ObjectList.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace CreatureFixtures
{
using namespace BehaviorFixtures;

// "Animations" for states named `names`; the ones listed in `once` do not loop.
inline std::string Animations(std::initializer_list<const char*> names,
                              std::initializer_list<const char*> once)
{
    std::string text = "[";
    bool first = true;
    for (const char* name : names)
    {
        const bool looping = std::find(once.begin(), once.end(), std::string(name)) == once.end();
        text += (first ? "" : ", ") + AnimationBlock(name, 2, looping);
        first = false;
    }
    return text + "]";
}

// A creature body of radius `radius` in collision group `group`, with a navigator and a trail emitter,
// carrying `behavior` (its block's key and body). Its navigator's push beats the floor's friction only
// when the walking speed (over half a second) is well above the friction factor.
inline std::string Creature(const std::string& name, float radius, int group, int bodyType,
                            const std::string& behavior, float friction = 4.0f)
{
    return R"({")" + name + R"(": {
    "Transform": {"Scale": {"x": 0.5, "y": 0.5}, "Rotation": 0},
    "Physics": {"AngularVelocity": 0, "Drag": 0, "Mass": 1, "Restitution": 0.4, "FrictionFactor": )" +
           std::to_string(friction) + R"(, "Type": )" + std::to_string(bodyType) + R"(, "ApplyGravity": true},
    "Animation": )" +
           AnimationBlock("Idle", 2, true) + R"(,
    "ParticleSystem": {"EmitRate": 5, "Lifetime": 0.5, "LifeVariance": 0, "SizeVariance": 0, "GrowthRate": 0,
                       "SpinRate": 0, "SpinVariance": 0, "InFront": false},
    "CircleCollider": {"Group": )" +
           std::to_string(group) + R"(, "Radius": )" + std::to_string(radius) + R"(, "IsTrigger": false},
    "RigidBody": {},
    "Navigator": {"Speed": 2, "StoppingDistance": 1.5, "JumpHeight": 2},
    )" + behavior +
           "}}";
}

// The game's default bouncy tuning: kick 25 at 60 degrees, walk distance 6; it walks at 3 (a speed that beats
// the floor friction) and rolls at 6.
inline std::string BouncyGloopArchetype(const std::string& name = "BouncyGloop")
{
    return Creature(
        name, 0.5f, 2, 1,
        R"("BehaviorBouncyGloop": {"KickAngle": 60, "Power": 25, "WalkDistance": 6, "WalkSpeed": 3,
        "RollSpeed": 6, "RestSpeed": 2, "KickDistance": 4.5, "HeadButtPower": 3, "HeadButtAngle": 20,
        "BouncePower": 1, "Animations": )" +
            Animations({"Idle", "Walk", "Curl", "Roll", "Uncurl", "Airborne", "Bounce"},
                       {"Curl", "Uncurl", "Bounce"}) +
            R"(, "Audio": )" + SilentAudio(7) + "}");
}

// A heavy Gloop of radius 1 that walks at 2 on little friction, moved as a heavy body.
inline std::string HeavyGloopArchetype(const std::string& name = "Heavy Gloop")
{
    return Creature(
        name, 1.0f, 4, 2,
        R"("BehaviorHeavyGloop": {"WalkSpeed": 2, "Animations": )" +
            Animations({"Asleep", "Awake", "Walk", "WakeUp", "FallAsleep", "StartFall", "Falling", "Land"},
                       {"WakeUp", "FallAsleep", "StartFall", "Land"}) +
            R"(, "Audio": )" + SilentAudio(8) + "}",
        1.0f);
}

// A light Gloop with the game's default tuning (rest speed 2, reach 4.5, reset time 0.5).
inline std::string LightGloopArchetype(const std::string& name = "LightGloop")
{
    return Creature(name, 0.5f, 5, 1,
                    R"("BehaviorLightGloop": {"RestSpeed": 2, "KickDistance": 4.5, "MinBehaviorTime": 1,
        "MaxBehaviorTime": 2.5, "MinDistance": 2, "MaxDistance": 7, "ResetTime": 0.5, "Animations": )" +
                        Animations({"IdleOff", "Unused", "AirborneOff", "BounceOff", "IdleOn", "UnusedOn",
                                    "AirborneOn", "BounceOn", "SpareOff", "SpareOn"},
                                   {"BounceOff", "BounceOn"}) +
                        R"(, "Audio": )" + SilentAudio(10) + "}");
}

// A collectable trigger of radius 0.5; `collectedFrames` 0 leaves out the Collected animation.
inline std::string CollectableArchetype(int collectedFrames = 3)
{
    const std::string collected =
        collectedFrames > 0 ? ", " + AnimationBlock("Collected", collectedFrames, false) : "";
    return R"({"Collectable": {
    "Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0},
    "Animation": )" +
           AnimationBlock("Cog", 2, true) + R"(,
    "CircleCollider": {"Group": 6, "Radius": 0.5, "IsTrigger": true},
    "BehaviorCollectable": {"Animations": [)" +
           AnimationBlock("Cog", 2, true) + collected + R"(], "Audio": )" + SilentAudio(2) + "}}}";
}

// A time bar 6 wide and 0.75 high counting down `interval` seconds.
inline std::string TimeBarArchetype(const std::string& interval)
{
    return R"({"TimeBar": {"Transform": {"Scale": {"x": 6, "y": 0.75}, "Rotation": 0},
    "BehaviorLevelTimer": {"Interval": )" +
           interval + "}}}";
}

// A level of one screen: a long floor with its top at y = 0, walls at x = -20 and 20, then `entries`,
// then Vozer at `vozerX` unless `withVozer` is false.
inline std::string Meadow(const std::string& entries, float vozerX = 0.0f, bool withVozer = true)
{
    return LevelText("Meadow", Entry("Floor", 0, -0.5f) + "," + Entry("Wall", -20, 10) + "," +
                                   Entry("Wall", 20, 10) + (entries.empty() ? "" : "," + entries) +
                                   (withVozer ? "," + Entry("Vozer", vozerX, 1) : ""));
}

// Writes the common archetypes, every archetype of this file and the meadow level holding `entries`.
inline void WriteMeadow(const PlayWorld& world, const std::string& entries, float vozerX = 0.0f,
                        bool withVozer = true)
{
    WriteCommonArchetypes(world);
    world.Write(Archetype("Characters\\BouncyGloop"), BouncyGloopArchetype());
    world.Write(Archetype("Characters\\Heavy Gloop"), HeavyGloopArchetype());
    world.Write(Archetype("Characters\\LightGloop"), LightGloopArchetype());
    world.Write(Archetype("Characters\\BabyGloop"), BabyGloopArchetype());
    world.Write(Archetype("Effects\\DustCloudVFX"), DustCloud("DustCloudVFX"));
    world.Write(Archetype("Effects\\DeathCloudFX"), DustCloud("DeathCloudFX"));
    world.Write(kStateFile, "[GS_Meadow,Meadow]\n[GS_QUIT,~]\n");
    world.Write(LevelFile("Meadow"), Meadow(entries, vozerX, withVozer));
}

// The number of active objects of the current level named `name`.
inline int CountActive(const std::string& name)
{
    const Level* level = Factory::GetCurrentLevel();
    if (level == nullptr)
    {
        return 0;
    }
    return static_cast<int>(std::count_if(level->activeList->begin(), level->activeList->end(),
                                          [&name](const GameObject* object)
                                          { return object->Name() == name; }));
}
} // namespace CreatureFixtures
