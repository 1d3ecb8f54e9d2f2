/*
 * Turns inotify events into game paths written with backslashes. WatchTree puts a watch on each
 * folder and remembers its game path under the watch descriptor; Poll drains the queue, joins that
 * path to the event's file name and returns each changed file once per call. Folders that appear
 * later are added from within Poll. On other platforms watching reports failure and Poll returns
 * nothing.
 */
#include "platform/InotifyFileWatcher.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <sys/inotify.h>
#include <unistd.h>

namespace
{
constexpr std::uint32_t kEvents = IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_MOVED_TO;

std::string ToSystemPath(std::string gamePath)
{
    std::replace(gamePath.begin(), gamePath.end(), '\\', '/');
    return gamePath;
}

std::string WithSeparator(std::string folder)
{
    if (folder.empty() || folder.back() != '\\')
    {
        folder += '\\';
    }
    return folder;
}
} // namespace

// Non-blocking, because Poll reads until the queue is empty and would otherwise hang on the last
// read.
InotifyFileWatcher::InotifyFileWatcher() : m_descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

InotifyFileWatcher::~InotifyFileWatcher()
{
    if (m_descriptor >= 0)
    {
        close(m_descriptor);
    }
}

bool InotifyFileWatcher::WatchFolder(const std::string& gameFolder)
{
    const int watch = inotify_add_watch(m_descriptor, ToSystemPath(gameFolder).c_str(), kEvents | IN_ONLYDIR);
    if (watch < 0)
    {
        return false;
    }
    // inotify returns the same descriptor for a folder already watched, so watching it again
    // overwrites its entry.
    m_folders[watch] = gameFolder;
    return true;
}

bool InotifyFileWatcher::WatchTree(const std::string& folder)
{
    const std::string top = WithSeparator(folder);
    if (m_descriptor < 0 || !WatchFolder(top))
    {
        return false;
    }
    std::error_code error;
    const std::filesystem::path root(ToSystemPath(top));
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        if (it->is_directory(error))
        {
            std::string relative = std::filesystem::relative(it->path(), root, error).string();
            std::replace(relative.begin(), relative.end(), '/', '\\');
            // With top "data\", the folder data/a/b is stored as "data\a\b\". A subfolder that
            // cannot be watched does not fail the whole tree.
            WatchFolder(top + relative + "\\");
        }
    }
    return true;
}

std::vector<std::string> InotifyFileWatcher::Poll()
{
    std::vector<std::string> changed;
    if (m_descriptor < 0)
    {
        return changed;
    }
    std::set<std::string> seen;
    alignas(inotify_event) std::array<char, 16384> buffer{};
    for (;;)
    {
        const ssize_t length = read(m_descriptor, buffer.data(), buffer.size());
        // An empty queue makes read return -1, which is the normal way out.
        if (length <= 0)
        {
            break;
        }
        for (ssize_t at = 0; at < length;)
        {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            // Advanced before the checks below, so a skipped event is still stepped over. The
            // length covers the name's padding.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            const auto folder = m_folders.find(event->wd);
            if (folder == m_folders.end() || event->len == 0)
            {
                continue;
            }
            const std::string path = folder->second + event->name;
            if ((event->mask & IN_ISDIR) != 0)
            {
                if ((event->mask & (IN_CREATE | IN_MOVED_TO)) != 0)
                {
                    // Adding to the map leaves its iterators valid, and the path is already a
                    // copy. The folder itself is not reported as changed.
                    WatchTree(path);
                }
                continue;
            }
            // One save can raise several events; the set drops repeats while the vector keeps
            // first-seen order.
            if (seen.insert(path).second)
            {
                changed.push_back(path);
            }
        }
    }
    return changed;
}

#else

InotifyFileWatcher::InotifyFileWatcher() = default;
InotifyFileWatcher::~InotifyFileWatcher() = default;
bool InotifyFileWatcher::WatchFolder(const std::string&)
{
    return false;
}
bool InotifyFileWatcher::WatchTree(const std::string&)
{
    return false;
}
std::vector<std::string> InotifyFileWatcher::Poll()
{
    return {};
}

#endif
