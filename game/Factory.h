// Game objects: the object manager (the "factory" of its trace lines). It owns every game object: the
// archetype list built at start-up, and per loaded level an active list (objects registered with the
// component managers, taking part in updates, collisions and events) and a sleep list (objects that
// exist, and may be drawn, but do nothing). Levels load asleep, are activated when play reaches them,
// sleep under an overlay and are unloaded when left. Objects spawned or destroyed during a frame wait on
// the waiting and death lists until the end of the frame's update, so no manager list changes while it
// is walked. Everything runs on the main thread.
#pragma once

#include "game/LevelLoader.h"
#include "math/Point3d.h"
#include "math/Vector2d.h"
#include "objects/Handle.h"
#include "objects/Level.h"

#include <memory>
#include <string>
#include <vector>

class GameObject;
class LevelScoreSystem;
class ObjectList;

// What a level was placed from: the loader's description of its file, and for each of its entries the
// object the entry placed (an empty handle when it placed nothing: a camera entry, an archetype name
// nobody has, a level already full).
struct PlacedLevel
{
    LevelDescription description;
    std::vector<Handle<GameObject>> objectOfEntry;
};

// A level read apart (Factory::LoadLevelApart) with what it was placed from.
struct LevelApart
{
    std::unique_ptr<Level> level;
    PlacedLevel placed;
};

namespace Factory
{
// Where the archetype files lie, at any depth.
inline constexpr const char* kArchetypeFolder = "..\\Assets\\Resources\\Archetypes\\";
// The built-in lantern's sheets, unlit and lit: no archetype file names them.
inline constexpr const char* kLanternTexture =
    "..\\Assets\\Resources\\Art\\Environments\\Environment_Props_Lantern_V1.DDS";
inline constexpr const char* kLitLanternTexture =
    "..\\Assets\\Resources\\Art\\Environments\\Environment_Props_Lantern_On_V1.DDS";

// Creates the process-wide lists, registers the component creators, starts the component managers and
// builds every archetype. False when the archetype folder cannot be read (reported on the trace).
bool Init();
// Hands the behaviors and menus the object manager's, state manager's and engine's services. Init does it
// too; it is also done as the program starts.
void InstallGameServices();
// One frame of the current level: the component managers, then the destroyed and spawned objects.
void Update(float dt);

// Loads the level file of `name` into a new level, asleep, which becomes the current level (the old
// current level becomes the previous one): the loader reads the file, and its objects are copied from
// the archetypes into the level's sleep list, placed from the camera's move target. Returns the file's
// "IsGameLevel".
bool LoadLevel(const std::string& name);
// What the loaded level `level` was placed from, until it is unloaded; null for any other level.
const PlacedLevel* GetPlacedFrom(const Level* level);
// Reads the level file of `name` into a level of its own that nothing else sees: not the current level,
// not drawn, heard or fed input, the camera and the state's zoom left alone. The loader and the objects
// write their usual lines. For the data checker while the game runs; destroying the level destroys its
// objects.
LevelApart LoadLevelApart(const std::string& name);
// A null level does nothing.
void ActivateLevel(Level* level);
void SleepLevel(Level* level);
void UnloadLevel(Level* level);
void SleepPreviousLevel();
// Activates the current level, then hides and unloads the previous one (if any).
void ActivateCurrentLevel();
// Hides and unloads the previous level (if any) and leaves the current one as it is: asleep, drawn and
// still, as the level editor shows it.
void UnloadPreviousLevel();
// Builds every archetype again from the files (the built-in lantern first, as at start-up), so objects
// made from now on follow the files as they are now. Objects already made keep what they were made with.
bool RebuildArchetypes();

// Moves an object of the current level between its lists and (un)registers its components.
void ActivateObject(GameObject* object);
void SleepObject(GameObject* object);
void AddListToGraphics(ObjectList* list);
void RemoveListFromGraphics(ObjectList* list);

// The most objects a level file may place: a screen tiled eight deep at every quarter unit, so only data
// gone wrong (a generated level of tens of thousands of entries) meets it, and memory stays bounded.
constexpr std::size_t kMaxLevelObjects = 32768;
// The most objects a level may hold, once loaded, beyond those it was loaded with: dust clouds come and
// go well under it, and well under the six hundred creatures at which a level's frame rate halves, so
// data that makes objects for ever (a pinata releasing pinatas) stops here and play goes on.
constexpr std::size_t kMaxMadeInPlay = 256;

// Copies of archetypes. All return null, silently, when no archetype has the name; and when the level
// is full (kMaxLevelObjects while it loads, kMaxMadeInPlay more than it was loaded with once it plays),
// saying so once on standard error.
// At `position` with the archetype's scale, into the sleep list; the caller activates and draws it.
GameObject* CreateObject(const std::string& name, const Point3d& position, float rotation);
// At `position` (no camera offset) with the archetype's scale times `scale`, drawn at once and
// activated at the end of this frame.
GameObject* SpawnObject(const std::string& name, const Point3d& position, const Vector2d& scale,
                        float rotation);
// The first object of that name in the current level's active list, or null.
GameObject* FindActiveObject(const std::string& name);
// Deletes the object at the end of this frame. Only objects of the current level's active list are
// taken; a second request for the same object in one frame is ignored.
void DestroyObject(GameObject* object);

// The pause level ("Pause") and its confirm dialogs (levels whose names contain "Conform") stack over
// the level being played. Opening and closing a confirm dialog takes two calls: the first only records
// the request (it comes from a button inside its own level's event handling), the second, made by the
// frame's overlay step, does it.
bool IsPaused();
void SetPaused(bool paused);
// Saves the camera, puts the played level to sleep and opens the pause level over it; with a confirm
// dialog open, closes the dialog instead.
void Pause();
// Closes the pause level, wakes the played level and puts the camera back; with a confirm dialog open,
// closes the dialog instead.
void Unpause();
void OpenConfirm(const std::string& name);
void CloseConfirm();

std::string GetCurrentLevelName();
// The current level's sleep list, or null before the first load.
ObjectList* GetCurrentSleepList();
Level* GetCurrentLevel();
Level* GetPreviousLevel();
const std::vector<std::unique_ptr<Level>>& GetLevels();
const ObjectList* GetArchetypes();
// The medal flags of every level; first observer of every level's event manager.
LevelScoreSystem* GetLevelScoreSystem();

// Unloads every level and drops every archetype and pending object, back to the state before Init.
// The game itself never calls it; a new run in the same process (the tests, a replay) starts with it.
void Reset();
} // namespace Factory

// A copy of the archetype `name` at `translation` offset by the camera's move target, its scale times
// `scale`, turned by `rotation`, in the current level's sleep list; null when there is no such archetype.
GameObject* CreateLevelObject(const std::string& name, const Point3d& translation, const Vector2d& scale,
                              float rotation);
