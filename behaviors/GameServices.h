// Gameplay behaviors: what a behavior or a menu asks of the game that runs it. The object manager makes,
// finds and destroys objects of the current level and keeps its pause and confirm overlays; the game
// state manager takes the request for the next state; the engine knows the development key bindings.
// They all sit above the behaviors (game/), so the game hands them down through this interface: a
// behavior names what it needs, never who provides it. The object manager installs its provider as the
// program starts, before any behavior runs.
#pragma once

#include "math/Point3d.h"
#include "math/Vector2d.h"

#include <string>

class GameObject;
class Level;
class LevelScoreSystem;

class GameServices
{
public:
    virtual ~GameServices() = default;

    // Copies of archetypes (null, silently, when no archetype has the name). SpawnObject's copy is drawn
    // at once and activated at the end of this frame; CreateObject's sleeps until ActivateObject.
    virtual GameObject* SpawnObject(const std::string& name, const Point3d& position, const Vector2d& scale,
                                    float rotation) = 0;
    virtual GameObject* CreateObject(const std::string& name, const Point3d& position, float rotation) = 0;
    virtual void ActivateObject(GameObject* object) = 0;
    // Deletes the object at the end of this frame.
    virtual void DestroyObject(GameObject* object) = 0;
    // The first object of that name in the current level's active list, or null.
    virtual GameObject* FindActiveObject(const std::string& name) = 0;

    virtual std::string GetCurrentLevelName() = 0;
    virtual Level* GetCurrentLevel() = 0;
    virtual Level* GetPreviousLevel() = 0;
    virtual bool IsPaused() = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual void OpenConfirm(const std::string& name) = 0;
    virtual void CloseConfirm() = 0;
    // The medal flags of every level, kept by the object manager for the whole run.
    virtual LevelScoreSystem* GetLevelScoreSystem() = 0;

    // Takes effect at the next game-state update.
    virtual void SetNextState(const std::string& name, bool transition) = 0;
    // True when every key of development binding `index` is down.
    virtual bool KeyBindingHeld(int index) = 0;
};

// The game's provider.
GameServices& Services();
void InstallServices(GameServices& services);
