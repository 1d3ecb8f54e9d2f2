#include "engine/FileUtils.h"

#include "engine/Findings.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sys/stat.h>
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
        return error ? "cannot be read (" + error.message() + ")" : "";
    }
    // Opened as the game will open it, so a pipe is named here rather than waited on.
    std::vector<std::uint8_t> nothing;
    std::uint64_t length = 0;
    return ReadRegularFileStart(path, 0, nothing, length);
}

namespace
{
// Folders deeper than this are never the game's: only a loop of links or a hostile tree goes there.
constexpr int kMaxFolderDepth = 16;

// A folder as the file system knows it, so a link back into one already walked is seen as such.
struct FolderId
{
    dev_t device;
    ino_t inode;
    bool operator<(const FolderId& other) const
    {
        return device != other.device ? device < other.device : inode < other.inode;
    }
};

bool ListFolder(const std::string& folder, bool recurse, int mode, std::vector<std::string>& list,
                std::set<FolderId>& walked, int depth)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const std::string path = ToPlatformPath(folder);
    fs::directory_iterator it(path, error);
    if (error)
    {
        // A folder that is there but cannot be read is told to the data checker, with the system's
        // reason; a missing top folder is its caller's to name.
        if (depth > 0 || error != std::errc::no_such_file_or_directory)
        {
            Findings::Record(
                {folder, "", "the folder cannot be read (" + error.message() + "), its files are left out"});
        }
        return false;
    }
    struct stat status
    {
    };
    // Each folder is walked once, however many links lead to it: a link to "." would go on for ever.
    if (stat(path.c_str(), &status) != 0 || !walked.insert({status.st_dev, status.st_ino}).second)
    {
        Findings::Record({folder, "", "the folder is a link to a folder already read, skipped"});
        return true;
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
            if (depth < kMaxFolderDepth)
            {
                ListFolder(folder + entry.name + "\\", recurse, mode, list, walked, depth + 1);
            }
            else
            {
                Findings::Record({folder + entry.name + "\\", "",
                                  "the folder lies more than " + std::to_string(kMaxFolderDepth) +
                                      " folders deep, skipped"});
            }
        }
        else
        {
            list.push_back(mode == kListNamesOnly ? entry.name : folder + entry.name);
        }
    }
    return true;
}
} // namespace

bool ListFiles(const std::string& folder, bool recurse, int mode, std::vector<std::string>& list)
{
    std::set<FolderId> walked;
    return ListFolder(folder, recurse, mode, list, walked, 0);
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
