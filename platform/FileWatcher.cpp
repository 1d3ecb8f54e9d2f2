/*
 * Keeps the one process-wide watcher pointer, null until Use sets it.
 */
#include "platform/FileWatcher.h"

namespace
{
FileWatcher* g_watcher = nullptr;
}

FileWatcher* FileWatcher::Current()
{
    return g_watcher;
}

void FileWatcher::Use(FileWatcher* watcher)
{
    g_watcher = watcher;
}
