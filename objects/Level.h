// Game objects: one loaded level (or menu screen, or overlay): its objects in two lists and its event hub.
// Owned by the object manager from load to unload.
#pragma once

#include "objects/EventManager.h"
#include "objects/ObjectList.h"

#include <cstddef>
#include <memory>
#include <string>

struct Level
{
    explicit Level(std::string name_)
        : name(std::move(name_)), activeList(std::make_unique<ObjectList>("ActiveList")),
          sleepList(std::make_unique<ObjectList>("SleepList")), eventManager(std::make_unique<EventManager>())
    {
    }

    // The level name passed to the load; the level file is read from it.
    std::string name;
    // Objects taking part in play: registered with the managers.
    std::unique_ptr<ObjectList> activeList;
    // Loaded but inactive objects (they may still be drawn).
    std::unique_ptr<ObjectList> sleepList;
    std::unique_ptr<EventManager> eventManager;
    // Set when the level file has been read: how many objects it placed. What the level makes while
    // played is bounded from there.
    bool loaded = false;
    std::size_t loadedObjects = 0;
};
