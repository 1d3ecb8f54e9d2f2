// Platform: the file watcher of the Linux desktop, over inotify. Every folder of a watched tree gets a
// watch (folders made later too); writes, creations and files moved in are reported, so an editor that
// saves by writing a new file and renaming it over the old one is seen like one that writes in place.
#pragma once

#include "platform/FileWatcher.h"

#include <map>
#include <string>

class InotifyFileWatcher : public FileWatcher
{
public:
    InotifyFileWatcher();
    ~InotifyFileWatcher() override;
    InotifyFileWatcher(const InotifyFileWatcher&) = delete;
    InotifyFileWatcher& operator=(const InotifyFileWatcher&) = delete;

    bool WatchTree(const std::string& folder) override;
    std::vector<std::string> Poll() override;

private:
    bool WatchFolder(const std::string& gameFolder);

    int m_descriptor = -1;
    // Watch descriptor to the game path of its folder, ending in "\".
    std::map<int, std::string> m_folders;
};
