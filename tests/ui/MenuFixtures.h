// Test fixtures for the menus and the end-of-level presentation: small archetypes without art, a world
// that points and clicks with the mouse, and helpers to set the score records the screens read. Press
// animations last two frames of 0.05 s; the sounds "Hover", "Press", "Fanfare" and the tracks "Theme"
// and "Other" are long square waves written into the scratch tree.
#pragma once

#include "behaviors/BehaviorFixtures.h"
#include "behaviors/PlayWorld.h"
#include "objects/GameObject.h"
#include "ui/LevelInfo.h"

#include <string>
#include <vector>

namespace MenuFixtures
{
using namespace BehaviorFixtures;

inline std::string Sound(const std::string& track)
{
    return R"({"Track": ")" + track + R"(", "Volume": 1, "IsLooping": false, "PlayRandomSecondary": false,
    "PlayAllSecondary": false, "SecondaryAudio": [], "TrackName": ""})";
}

// A button of half size 1 x 1 named `name`. `extraKeys` go into its behavior block (for example
// R"("IsLevelSelect": true, )"); `animation` false leaves out the object's "Animation" component.
inline std::string Button(const std::string& name, const std::string& nextLevel,
                          const std::string& extraKeys = "", bool animation = true)
{
    return R"({")" + name + R"(": {
    "Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0},
    )" + (animation ? R"("Animation": )" + AnimationBlock("Idle", 1, false) + "," : std::string()) +
           R"(
    "BoxCollider": {"HalfScale": {"x": 1, "y": 1}, "Group": 0, "IsTrigger": true},
    "BehaviorButton": {"NextLevel": ")" +
           nextLevel + R"(", )" + extraKeys + R"("Animations": [)" + AnimationBlock("Idle", 1, false) + ", " +
           AnimationBlock("Pressed", 2, false) + ", " + AnimationBlock("Hovered", 1, false) + ", " +
           AnimationBlock("Locked", 1, false) + R"(], "Audio": [)" + Sound("") + ", " + Sound("Press") +
           ", " + Sound("Hover") + ", " + Sound("Hover") + "]}}}";
}

// A three-state presentation block's animations (Pending, Earned, NotEarned) and silent sounds.
inline std::string ThreeLooks()
{
    return R"("Animations": [)" + AnimationBlock("Pending", 2, true) + ", " +
           AnimationBlock("Earned", 2, true) + ", " + AnimationBlock("NotEarned", 1, false) + "]";
}

inline const char* const kEmitter =
    R"("ParticleSystem": {"EmitRate": 5, "Lifetime": 0.5, "LifeVariance": 0, "SizeVariance": 0, "GrowthRate": 0,
                       "SpinRate": 0, "SpinVariance": 0, "InFront": false})";

// A podium; `mode` is R"("CheckTimer": true, "CheckCollectable": false)" and the like.
inline std::string Podium(const std::string& name, bool previousLevel, const std::string& mode, float popUp)
{
    return R"({")" + name + R"(": {
    "Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0},
    "Animation": )" +
           AnimationBlock("Pending", 2, true) + ", " + kEmitter + R"(,
    "BehaviorPodium": {)" +
           ThreeLooks() + R"(, "CheckPreviousLevel": )" + (previousLevel ? "true" : "false") + ", " + mode +
           R"(, "PopUpTimer": )" + std::to_string(popUp) + R"(, "Audio": )" + SilentAudio(3) + "}}}";
}

inline const char* const kTimeMode = R"("CheckTimer": true, "CheckCollectable": false)";
inline const char* const kCollectableMode = R"("CheckTimer": false, "CheckCollectable": true)";
inline const char* const kFinishMode = R"("CheckTimer": false, "CheckCollectable": false)";

inline std::string Badge(const std::string& name, const std::string& mode, const std::string& level = "")
{
    return R"({")" + name + R"(": {
    "Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0},
    "Animation": )" +
           AnimationBlock("Pending", 2, true) + R"(,
    "BehaviorShowEarnedMedal": {)" +
           ThreeLooks() + ", " + mode + R"(, "Level": ")" + level + R"("}}})";
}

inline std::string Celebration(float popUp)
{
    return R"({"Celebration": {
    "Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0},
    "Animation": )" +
           AnimationBlock("Waiting", 1, false) + ", " + kEmitter + R"(,
    "BehaviorEndLevelCelebration": {"PopUpTimer": )" +
           std::to_string(popUp) + R"(, "Animations": [)" + AnimationBlock("Waiting", 1, false) + ", " +
           AnimationBlock("Banner", 4, true) + R"(], "Audio": [)" + Sound("") + ", " + Sound("Fanfare") +
           "]}}}";
}

// A music object for `track`; `sourceFirst` lists an "AudioSource" component before the behavior.
inline std::string Music(const std::string& name, const std::string& track, bool stop,
                         bool sourceFirst = false)
{
    return R"({")" + name + R"(": {)" + (sourceFirst ? R"("AudioSource": {}, )" : "") +
           R"("BehaviorMusicObject": {"Audio": [{"Track": ")" + track + R"(", "Volume": 0.5}], "Stop": )" +
           (stop ? "true" : "false") + "}}}";
}

inline std::string StopTrack(const std::string& name, const std::string& track)
{
    return R"({")" + name + R"(": {"BehaviorStopAudioTrack": {"TrackName": ")" + track + R"("}}})";
}

// A menu level file (not a game level) named `name` holding `entries`.
inline std::string MenuLevel(const std::string& name, const std::string& entries)
{
    return R"({")" + name + R"(": {"Main Camera": {"CameraSize": 32}, )" + entries + "}}";
}

// The record of `level`, as the score system keeps it.
LevelInfo& Record(const std::string& level);
// Finishes the current level as its exit would (the score system hears "LevelFinished"), then sets its
// flags as the run left them. Returns the level's name.
std::string FinishCurrentLevel(bool time, bool collected, bool finished = true);

// A played world that also points and clicks.
class MenuWorld : public PlayWorld
{
public:
    // The sounds "Hover", "Press", "Fanfare", "Theme" and "Other" in the tree, on the headless sound device.
    MenuWorld();
    ~MenuWorld();

    // Moves the mouse over the point (x, y) of the world, as the camera shows it now.
    void PointAt(float x, float y);
    // Over the centre of the current level's active object `name`.
    void PointAt(const std::string& name);
    // A left click (press and release) where the mouse is.
    void Click();
    // Points at `name`, waits until it is hovered, clicks it and waits for the click to arrive.
    void ClickOn(const std::string& name);
    // Presses and releases a key and runs the frames until the buttons show what it did.
    void Tap(int scancode);
};

// The buttons of the current level showing the hover look, in list order.
std::vector<std::string> LitButtons();

// The behavior of the current level's active object `name` as class T; stops the test when absent.
template <class T>
T& BehaviorOf(const std::string& name)
{
    GameObject* object = PlayWorld::Find(name);
    T* behavior = object != nullptr ? object->GetComponent<T>() : nullptr;
    if (behavior == nullptr)
    {
        std::abort();
    }
    return *behavior;
}
} // namespace MenuFixtures
