// Platform: the headless file watcher for tests. It watches nothing on disk: a test says which file
// changed, and the next poll hands it over like a write seen by the real watcher.
#pragma once

#include "platform/FileWatcher.h"

#include <set>

class FakeFileWatcher : public FileWatcher
{
public:
    bool WatchTree(const std::string& folder) override
    {
        m_folders.insert(folder);
        return true;
    }
    std::vector<std::string> Poll() override;
    // Reports the game path `path` changed at the next poll, when it lies in a watched folder.
    void Change(const std::string& path) { m_changed.insert(path); }
    const std::set<std::string>& Folders() const { return m_folders; }

private:
    std::set<std::string> m_folders;
    std::set<std::string> m_changed;
};
