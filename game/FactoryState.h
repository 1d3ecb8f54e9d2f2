// Game objects: the object manager's own state and the steps its source files share. The manager is one
// interface (Factory.h) written in files by job: Factory.cpp (levels, objects and copies of archetypes),
// FactoryWiring.cpp (an object's components into their managers and its events), FactoryArchetypes.cpp
// (the archetype list, the built-in lantern), FactoryEndOfFrame.cpp (the death and waiting lists),
// FactoryOverlays.cpp (the pause and confirm levels), FactoryGraphics.cpp (object lists into the draw
// list), FactoryPlacement.cpp (a level file's description into its objects), FactoryApart.cpp (a level
// read apart for the data checker) and FactoryReset.cpp. Only those files include this header.
#pragma once

#include "game/Factory.h"
#include "game/LevelLoader.h"
#include "math/Point3d.h"
#include "objects/Handle.h"
#include "objects/Level.h"
#include "objects/ObjectList.h"
#include "ui/LevelScoreSystem.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class GameObject;
class Sprite;
class Transform;

struct FactoryState
{
    std::unique_ptr<ObjectList> archetypes;
    // Objects destroyed and spawned this frame, in request order. They belong to the current level's
    // lists, so these only keep handles.
    std::vector<Handle<GameObject>> deathList;
    std::vector<Handle<GameObject>> waitingList;
    std::vector<std::unique_ptr<Level>> levels;
    // What each loaded level was placed from; dropped when the level is unloaded.
    std::map<const Level*, PlacedLevel> placedFrom;
    Level* current = nullptr;
    Level* previous = nullptr;
    LevelScoreSystem scoreSystem;

    // The pause and confirm overlays: while a confirm level is open, the played level is stashed under
    // the pause level (which is then the previous level).
    Level* stashed = nullptr;
    bool paused = false;
    bool confirmRequested = false;
    std::string confirmName;
    Point3d savedCameraPosition{0, 0, 0};
    float savedCameraZoom = 32.0f;
    // The level already told to be full, so the player reads it once, not every frame.
    const Level* toldFull = nullptr;
};

namespace FactoryParts
{
// Lives until the process ends: levels and archetypes are never torn down at exit, where their
// components could reach systems already gone.
FactoryState& State();

// Activation registers an object's components with their managers and wires its events, kind by kind in
// this order: collider, physics, animation, behavior, particle emitter; sleep undoes it.
void RegisterComponents(GameObject* object, Level* level);
void UnregisterComponents(GameObject* object, Level* level);

// The lantern every level's lights are copied from; no archetype file can make one, a "Light" file only
// retunes its scale.
void BuildLightArchetype();
// False when the archetype folder cannot be read at all: the game then has nothing to build its levels
// from.
bool BuildArchetypesFromFiles();
// A copy of the archetype `name`, for the caller to put in a list, or null without one or before the
// first level.
std::unique_ptr<GameObject> CopyArchetype(const std::string& name);

// The end-of-frame steps: objects destroyed this frame are deleted, then objects spawned this frame
// become active.
void DeleteDestroyedObjects();
void ActivateSpawnedObjects();

// The overlay steps of the frame: a confirm dialog asked for (or closed) from inside a button's event
// handling opens (or closes) here, and a pause level whose resume button cleared the flag closes here.
void UpdateOverlays();

// Where a level's objects go: a level loaded for play moves the camera and sets its state's zoom; a
// level read apart (for the data checker while the game runs) leaves both as they are.
enum class LevelPlacement
{
    Play,
    Apart,
};

// Places the level file the reader has open into the current level's sleep list: the camera first, then,
// as each entry is read, its object copied from its archetype with its behavior given the entry's
// settings, and at the end the cogs paired. Writes the objects' lines and records, for the data checker,
// what the data does not do. Returns the whole description with the object of each entry.
PlacedLevel PlaceLevel(LevelFileReader& reader, LevelPlacement placement);

// The current level's sleep list takes the object over; returns it.
GameObject* AddToCurrentSleepList(std::unique_ptr<GameObject> object);
Sprite* SpriteOf(const GameObject* object);
Transform* TransformOf(const GameObject* object);
} // namespace FactoryParts
