// Game objects: the seam through which the author's tools above the game hear what the game loads. The
// game listens for findings while it reads its archetypes and state file and each level, and hands what
// it heard to the watcher installed, if any; once a frame, before drawing, the watcher may draw into the
// developer's layer. The game runs the same without one (the tests, the level pictures).
#pragma once

#include "engine/Findings.h"

#include <string>

class LoadWatcher
{
public:
    virtual ~LoadWatcher() = default;

    // The archetypes and the state file have been read (the first level with them).
    virtual void StartupRead(const FindingCollector& heard) = 0;
    // The level `levelName` has been read as the current level, its objects still asleep.
    virtual void LevelRead(const std::string& levelName, const FindingCollector& heard) = 0;
    // The frame is about to be drawn.
    virtual void BeforeRender() = 0;

    // The watcher installed, or null.
    static LoadWatcher* Current();
    // Installs `watcher` (not owned; null removes it).
    static void Use(LoadWatcher* watcher);
};
