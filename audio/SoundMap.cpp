/*
 * Fills a table from file stem to path out of one folder listing and answers key lookups from it.
 */
#include "audio/SoundMap.h"

#include "engine/FileUtils.h"
#include "engine/Trace.h"

#include <vector>

void SoundMap::Build()
{
    if (!m_paths.empty())
    {
        return;
    }
    std::vector<std::string> files;
    ListFiles(kAudioFolder, true, files);
    for (const std::string& path : files)
    {
        // An emplace leaves an existing key untouched, which is how the first listed file wins.
        m_paths.emplace(FileStem(path), path);
    }
}

std::string SoundMap::Lookup(const std::string& key) const
{
    const auto found = m_paths.find(key);
    if (found == m_paths.end())
    {
        Trace::Stream() << "MAP: Invalid audio key \"" << key << "\" provided\n";
        return std::string();
    }
    return found->second;
}
