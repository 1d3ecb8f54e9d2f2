/*
 * Keeps one unowned watcher pointer, null until Use sets it.
 */
#include "game/LoadWatcher.h"

namespace
{
LoadWatcher* g_watcher = nullptr;
} // namespace

LoadWatcher* LoadWatcher::Current()
{
    return g_watcher;
}

void LoadWatcher::Use(LoadWatcher* watcher)
{
    g_watcher = watcher;
}
