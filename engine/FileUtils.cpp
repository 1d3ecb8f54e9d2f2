#include "engine/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

std::string ToPlatformPath(const std::string& gamePath)
{
    std::string path = gamePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

void ListFiles(const std::string& folder, bool recurse, int mode, std::vector<std::string>& list)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator it(ToPlatformPath(folder), error);
    if (error)
    {
        return;
    }

    struct Entry
    {
        std::string name;
        bool isDirectory;
    };
    std::vector<Entry> entries;
    for (const fs::directory_entry& entry : it)
    {
        std::error_code typeError;
        entries.push_back({entry.path().filename().string(), entry.is_directory(typeError)});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });

    for (const Entry& entry : entries)
    {
        if (entry.name == "." || entry.name == "..")
        {
            continue;
        }
        if (entry.isDirectory && recurse)
        {
            ListFiles(folder + entry.name + "\\", recurse, mode, list);
        }
        else
        {
            list.push_back(mode == kListNamesOnly ? entry.name : folder + entry.name);
        }
    }
}

std::string FileStem(const std::string& path)
{
    const std::size_t slash = path.find_last_of('\\');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos)
    {
        return path;
    }
    if (dot < start)
    {
        return path.substr(start);
    }
    return path.substr(start, dot - start);
}
