#include "engine/FileUtils.h"

#include "support/ScratchTree.h"

#include <filesystem>
#include <gtest/gtest.h>

TEST(FileUtils, StemOfGamePaths)
{
    struct Case
    {
        const char* path;
        const char* stem;
    };
    const Case cases[] = {
        {"..\\Assets\\Resources\\Audio\\Music\\Theme.ogg", "Theme"},
        {"Door.json", "Door"},
        {"a\\b.c.d", "b.c"},
        {"..\\Assets\\Readme", "Readme"},
        {"Archetypes\\Door", "Archetypes\\Door"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(FileStem(c.path), c.stem) << c.path;
    }
}

TEST(FileUtils, ListsSubFolderFilesAtTheSubFolderPlace)
{
    ScratchTree tree;
    tree.Write("..\\Assets\\Top\\a.json", "{}");
    tree.Write("..\\Assets\\Top\\b\\x.json", "{}");
    tree.Write("..\\Assets\\Top\\b\\y.json", "{}");
    tree.Write("..\\Assets\\Top\\c.json", "{}");

    std::vector<std::string> list;
    ListFiles("..\\Assets\\Top\\", true, list);
    const std::vector<std::string> expected = {"..\\Assets\\Top\\a.json", "..\\Assets\\Top\\b\\x.json",
                                               "..\\Assets\\Top\\b\\y.json", "..\\Assets\\Top\\c.json"};
    EXPECT_EQ(list, expected);

    std::vector<std::string> flat;
    ListFiles("..\\Assets\\Top\\", false, flat);
    EXPECT_EQ(flat, (std::vector<std::string>{"..\\Assets\\Top\\a.json", "..\\Assets\\Top\\b",
                                              "..\\Assets\\Top\\c.json"}))
        << "without recursion a sub-folder is listed as an entry";
}

TEST(FileUtils, EmptyOrMissingFolderAddsNothing)
{
    ScratchTree tree;
    tree.MakeFolder("..\\Assets\\Empty");
    tree.Write("..\\Assets\\File", "{}");
    std::vector<std::string> list = {"kept"};
    EXPECT_TRUE(ListFiles("..\\Assets\\Empty\\", true, list)) << "an empty folder was read";
    EXPECT_FALSE(ListFiles("..\\Assets\\Missing\\", true, list));
    EXPECT_FALSE(ListFiles("..\\Assets\\File\\", true, list));
    EXPECT_EQ(list, std::vector<std::string>{"kept"});
}

// What a message tells the player: where a game path lies, and why it cannot be read as what the game
// expects there.
TEST(FileUtils, PathProblemsAreToldWithTheResolvedPath)
{
    ScratchTree tree;
    tree.Write("..\\Assets\\Levels\\A.json", "{}");
    tree.MakeFolder("..\\Assets\\Levels\\B.json");
    struct Case
    {
        const char* path;
        PathKind kind;
        const char* problem;
    };
    const Case cases[] = {
        {"..\\Assets\\Levels\\A.json", PathKind::File, ""},
        {"..\\Assets\\Levels\\", PathKind::Folder, ""},
        {"..\\Assets\\Levels\\Nope.json", PathKind::File, "is missing"},
        {"..\\Assets\\Nope\\", PathKind::Folder, "is missing"},
        {"..\\Assets\\Levels\\B.json", PathKind::File, "is a folder, not a file"},
        {"..\\Assets\\Levels\\A.json\\", PathKind::Folder, "is not a folder"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(PathProblem(c.path, c.kind), c.problem) << c.path;
    }

    const std::string root = std::filesystem::current_path().parent_path().string();
    EXPECT_EQ(ResolvedPath("..\\Assets\\Levels\\A.json"), root + "/Assets/Levels/A.json");
    EXPECT_EQ(ResolvedPath("..\\Assets\\"), root + "/Assets") << "a folder is named without its separator";
}
