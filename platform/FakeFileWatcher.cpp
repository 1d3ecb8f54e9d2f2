/*
 * Hands over the reported paths that begin with a watched folder and drops the rest.
 */
#include "platform/FakeFileWatcher.h"

std::vector<std::string> FakeFileWatcher::Poll()
{
    std::vector<std::string> changed;
    for (const std::string& path : m_changed)
    {
        for (const std::string& folder : m_folders)
        {
            if (path.rfind(folder, 0) == 0)
            {
                changed.push_back(path);
                // Nested watched folders would otherwise list the path twice.
                break;
            }
        }
    }
    m_changed.clear();
    return changed;
}
