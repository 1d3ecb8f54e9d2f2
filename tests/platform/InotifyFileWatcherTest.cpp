/*
 * Changes files in a scratch asset tree and checks which paths the watcher reports for them. Each
 * Poll takes the changes since the one before, so every step is a change followed by a Poll, and
 * the steps must stay in this order. Files are written by forward-slash paths and reported by
 * backslash ones.
 */
#include "platform/InotifyFileWatcher.h"

#include "support/ScratchTree.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace
{
// The temporary stream closes at the end of the statement, so the write is complete before the
// next Poll.
void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Sorted(std::vector<std::string> paths)
{
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST(InotifyFileWatcher, ReportsWritesRenamesAndNewFoldersAsGamePaths)
{
    ScratchTree tree;
    tree.Write("..\\Assets\\Levels\\A.json", "{}");
    tree.Write("..\\Assets\\Resources\\Archetypes\\Props\\Crate.json", "{}");
    InotifyFileWatcher watcher;
    ASSERT_TRUE(watcher.WatchTree("..\\Assets\\"));
    EXPECT_TRUE(watcher.Poll().empty());

    WriteFile("../Assets/Levels/A.json", "{\"A\": {}}");
    WriteFile("../Assets/Resources/Archetypes/Props/Crate.json", "{\"Crate\": {}}");
    EXPECT_EQ(Sorted(watcher.Poll()),
              (std::vector<std::string>{"..\\Assets\\Levels\\A.json",
                                        "..\\Assets\\Resources\\Archetypes\\Props\\Crate.json"}))
        << "each file once, however many writes it took";
    EXPECT_TRUE(watcher.Poll().empty());

    // A save by writing a new file and moving it over the old one.
    WriteFile("../Assets/Levels/B.saving", "{}");
    // Takes the events of the half-saved file, so the next Poll shows the rename alone.
    watcher.Poll();
    std::filesystem::rename("../Assets/Levels/B.saving", "../Assets/Levels/B.json");
    EXPECT_EQ(watcher.Poll(), (std::vector<std::string>{"..\\Assets\\Levels\\B.json"}));

    // A folder made while the game runs is watched too.
    std::filesystem::create_directory("../Assets/Levels/World3");
    // An inotify watch does not reach into subfolders, so the watcher gets a Poll to notice the
    // new folder before a file is written there.
    watcher.Poll();
    WriteFile("../Assets/Levels/World3/C.json", "{}");
    EXPECT_EQ(watcher.Poll(), (std::vector<std::string>{"..\\Assets\\Levels\\World3\\C.json"}));

    EXPECT_FALSE(watcher.WatchTree("..\\Nowhere\\"));
}
} // namespace
