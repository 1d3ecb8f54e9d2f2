// Test fixtures for the gameplay behaviors: small archetypes without art or sound, and level files built
// from them. Vozer is 2 x 2 units on a long floor whose top is y = 0; his one-shot animations last two
// frames of 0.05 s.
#pragma once

#include "PlayWorld.h"
#include "objects/Event.h"
#include "objects/Observer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace BehaviorFixtures
{
inline std::string AnimationBlock(const std::string& name, int frames, bool looping)
{
    return R"({"AnimationName": ")" + name + R"(", "FrameCount": )" + std::to_string(frames) +
           R"(, "FrameDuration": 0.05, "IsLooping": )" + (looping ? "true" : "false") + "}";
}

// An "Audio" element without a sound of its own.
inline const char* const kSilent =
    R"({"Track": "", "Volume": 1, "IsLooping": false, "PlayRandomSecondary": false,
    "PlayAllSecondary": false, "SecondaryAudio": [], "TrackName": ""})";

inline std::string SilentAudio(int states)
{
    std::string audio = "[";
    for (int i = 0; i < states; ++i)
    {
        audio += (i == 0 ? "" : ", ") + std::string(kSilent);
    }
    return audio + "]";
}

// `deadFrames` sets how long his Dead animation lasts (frames of 0.05 s).
inline std::string VozerArchetype(const std::string& name = "Vozer", int deadFrames = 2)
{
    return R"({")" + name + R"(": {
    "Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0},
    "Physics": {"AngularVelocity": 0, "Drag": 0, "Mass": 1, "Restitution": 0.1, "FrictionFactor": 20, "Type": 1,
                "ApplyGravity": true},
    "Animation": )" +
           AnimationBlock("Idle", 2, true) + R"(,
    "ParticleSystem": {"EmitRate": 5, "Lifetime": 0.5, "LifeVariance": 0, "SizeVariance": 0, "GrowthRate": 0,
                       "SpinRate": 0, "SpinVariance": 0, "InFront": false},
    "BoxCollider": {"HalfScale": {"x": 0.5, "y": 1}, "CenterOffset": {"x": 0.25, "y": 0}, "Group": 1,
                    "IsTrigger": false},
    "RigidBody": {},
    "BehaviorVozer": {"Speed": 6, "JumpHeight": 12, "Animations": [)" +
           AnimationBlock("Idle", 2, true) + ", " + AnimationBlock("Run", 2, true) + ", " +
           AnimationBlock("Jump", 2, false) + ", " + AnimationBlock("Air", 2, true) + ", " +
           AnimationBlock("Fall", 2, true) + ", " + AnimationBlock("Land", 2, false) + ", " +
           AnimationBlock("Kick", 2, false) + ", " + AnimationBlock("KickEnd", 2, false) + ", " +
           AnimationBlock("Dead", deadFrames, false) + R"(], "Audio": )" + SilentAudio(9) + "}}}";
}

// A static box of half size (hx, hy) in collision group `group`.
inline std::string StaticBox(const std::string& name, float hx, float hy, int group = 0, bool trigger = false)
{
    return R"({")" + name + R"(": {
    "Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0},
    "Physics": {"AngularVelocity": 0, "Drag": 0, "Mass": 1, "Restitution": 0.1, "FrictionFactor": 1, "Type": 0,
                "ApplyGravity": false},
    "RigidBody": {},
    "BoxCollider": {"HalfScale": {"x": )" +
           std::to_string(hx) + R"(, "y": )" + std::to_string(hy) + R"(}, "Group": )" +
           std::to_string(group) + R"(, "IsTrigger": )" + (trigger ? "true" : "false") + "}}}";
}

// A falling box of half size 0.5 in the heavy creatures' group, moved as a heavy body.
inline std::string HeavyBox(const std::string& name)
{
    return R"({")" + name + R"(": {
    "Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0},
    "Physics": {"AngularVelocity": 0, "Drag": 0, "Mass": 5, "Restitution": 0.1, "FrictionFactor": 4, "Type": 2,
                "ApplyGravity": true},
    "RigidBody": {},
    "BoxCollider": {"HalfScale": {"x": 0.5, "y": 0.5}, "Group": 4, "IsTrigger": false}}})";
}

// A baby Gloop of radius 0.5 with the game's default tuning (kick 35 at 60 degrees, rest speed 2, reach 4.5).
inline std::string BabyGloopArchetype(const std::string& name = "BabyGloop", float kickDistance = 4.5f)
{
    return R"({")" + name + R"(": {
    "Transform": {"Scale": {"x": 0.5, "y": 0.5}, "Rotation": 0},
    "Physics": {"AngularVelocity": 0, "Drag": 0, "Mass": 1, "Restitution": 0.4, "FrictionFactor": 4, "Type": 1,
                "ApplyGravity": true},
    "Animation": )" +
           AnimationBlock("Idle", 2, true) + R"(,
    "ParticleSystem": {"EmitRate": 5, "Lifetime": 0.5, "LifeVariance": 0, "SizeVariance": 0, "GrowthRate": 0,
                       "SpinRate": 0, "SpinVariance": 0, "InFront": false},
    "CircleCollider": {"Group": 3, "Radius": 0.5, "IsTrigger": false},
    "RigidBody": {},
    "Navigator": {"Speed": 2, "StoppingDistance": 0.5, "JumpHeight": 2},
    "BehaviorBabyGloop": {"RestSpeed": 2, "KickDistance": )" +
           std::to_string(kickDistance) + R"(, "MinBehaviorTime": 1, "MaxBehaviorTime": 2.5,
        "MinDistance": 2, "MaxDistance": 7, "KickPower": 35, "KickAngle": 60, "WalkSpeed": 3, "MaxWander": 4,
        "HeadButtPower": 3, "HeadButtAngle": 20, "BouncePower": 1,
        "Animations": [)" +
           AnimationBlock("Idle", 2, true) + ", " + AnimationBlock("Walk", 2, true) + ", " +
           AnimationBlock("Airborne", 2, true) + ", " + AnimationBlock("Bounce", 2, false) +
           R"(], "Audio": )" + SilentAudio(4) + "}}}";
}

inline std::string DustCloud(const std::string& name)
{
    return R"({")" + name + R"(": {"Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0}, "Animation": )" +
           R"({"AnimationName": "Puff", "FrameCount": 6, "FrameDuration": 0.05, "IsLooping": false},)" +
           R"( "BehaviorAnimatedFX": {}}})";
}

inline std::string Exit(const std::string& name, const std::string& nextLevel, bool previousSign)
{
    return R"({")" + name + R"(": {
    "Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0},
    "BoxCollider": {"HalfScale": {"x": 0.5, "y": 1}, "Group": 0, "IsTrigger": true},
    "BehaviorLoadLevel": {"NextLevel": ")" +
           nextLevel + R"(", "IsPrevLevelSign": )" + (previousSign ? "true" : "false") + "}}}";
}

// One level entry: "name": {"Translation": ..., "Scale": {1, 1}, extra keys}.
inline std::string Entry(const std::string& name, float x, float y, const std::string& extra = "")
{
    return "\"" + name + R"(": {"Translation": {"x": )" + std::to_string(x) + R"(, "y": )" +
           std::to_string(y) + R"(, "z": 0}, "Scale": {"x": 1, "y": 1})" +
           (extra.empty() ? "" : ", " + extra) + "}";
}

// A game level file named `name` holding `entries` (joined with commas).
inline std::string LevelText(const std::string& name, const std::string& entries)
{
    return R"({")" + name + R"(": {"IsGameLevel": true, "Main Camera": {"CameraSize": 32}, )" + entries +
           "}}";
}

inline std::string Archetype(const std::string& file)
{
    return "..\\Assets\\Resources\\Archetypes\\" + file + ".json";
}

inline std::string LevelFile(const std::string& name)
{
    return "..\\Assets\\Levels\\" + name + ".json";
}

inline const char* const kStateFile = "..\\Assets\\Levels\\GameStates.txt";

// Records the names of the events a subject raises. Attach it to the behavior itself: the level score
// system consumes "LevelFinished", "Collected" and "OutOfTime" before any behavior of the level hears
// them.
struct Raised : Observer
{
    bool OnNotify(Subject*, Event* event) override
    {
        names.push_back(event->name);
        return false;
    }
    int Count(const std::string& name) const
    {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    std::vector<std::string> names;
};

// Writes the archetypes every gameplay fixture uses: Vozer, a long floor "Floor" (half 40 x 0.5), a wall
// "Wall" (half 0.5 x 10) and both dust clouds.
inline void WriteCommonArchetypes(const PlayWorld& world)
{
    world.Write(Archetype("Characters\\Vozer"), VozerArchetype());
    world.Write(Archetype("Environment\\Floor"), StaticBox("Floor", 40.0f, 0.5f));
    world.Write(Archetype("Environment\\Wall"), StaticBox("Wall", 0.5f, 10.0f));
    world.Write(Archetype("Effects\\DustCloudFX"), DustCloud("DustCloudFX"));
    world.Write(Archetype("Effects\\DustCloudFXVert"), DustCloud("DustCloudFXVert"));
}
} // namespace BehaviorFixtures
