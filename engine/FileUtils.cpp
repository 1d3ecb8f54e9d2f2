#include "engine/FileUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

std::string ToPlatformPath(const std::string& gamePath)
{
    std::string path = gamePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

namespace
{
// A folder's game path ends with a separator; the folder itself is named without it.
std::string WithoutTrailingSeparators(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
    {
        path.pop_back();
    }
    return path;
}
} // namespace

std::string ResolvedPath(const std::string& gamePath)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(ToPlatformPath(gamePath), error);
    return WithoutTrailingSeparators(error ? ToPlatformPath(gamePath) : absolute.lexically_normal().string());
}

std::string PathProblem(const std::string& gamePath, PathKind kind)
{
    namespace fs = std::filesystem;
    // With its separator, a folder's path would make a file in the folder's place look missing.
    const std::string path = WithoutTrailingSeparators(ToPlatformPath(gamePath));
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found)
    {
        return "is missing";
    }
    if (error)
    {
        return "cannot be read (" + error.message() + ")";
    }
    if (kind == PathKind::File && fs::is_directory(status))
    {
        return "is a folder, not a file";
    }
    if (kind == PathKind::Folder && !fs::is_directory(status))
    {
        return "is not a folder";
    }
    // Permissions alone do not tell (the super-user reads everything): try it.
    if (kind == PathKind::Folder)
    {
        fs::directory_iterator entries(path, error);
    }
    else if (std::FILE* file = std::fopen(path.c_str(), "rb"))
    {
        std::fclose(file);
    }
    else
    {
        error = std::error_code(errno, std::generic_category());
    }
    return error ? "cannot be read (" + error.message() + ")" : "";
}

bool ListFiles(const std::string& folder, bool recurse, std::vector<std::string>& list)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator it(ToPlatformPath(folder), error);
    if (error)
    {
        return false;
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
            ListFiles(folder + entry.name + "\\", recurse, list);
        }
        else
        {
            list.push_back(folder + entry.name);
        }
    }
    return true;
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
