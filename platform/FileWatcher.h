// Platform: the file-watching seam, for live reload of the data while a level plays. A watcher is told
// the folders to watch (game paths, "..\Assets\Levels\") and hands back, when polled, the game paths of
// the files in them that were written, created or moved in since the last poll. The game executable
// installs the inotify watcher on Linux; a browser page has no files that change, and tests feed a
// fake. With none installed nothing is watched.
#pragma once

#include <string>
#include <vector>

class FileWatcher
{
public:
    virtual ~FileWatcher() = default;

    // Watches the files of `folder` and of every folder below it. False when it cannot be watched.
    virtual bool WatchTree(const std::string& folder) = 0;
    // The files changed since the last poll, each once, as game paths. Never waits.
    virtual std::vector<std::string> Poll() = 0;

    // The watcher in use, or null when none is installed.
    static FileWatcher* Current();
    // Installs `watcher` (not owned; it must outlive every use), or none with null.
    static void Use(FileWatcher* watcher);
};
