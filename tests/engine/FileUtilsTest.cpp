#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include "support/ScratchTree.h"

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
    ListFiles("..\\Assets\\Top\\", true, 0, list);
    const std::vector<std::string> expected = {"..\\Assets\\Top\\a.json", "..\\Assets\\Top\\b\\x.json",
                                               "..\\Assets\\Top\\b\\y.json", "..\\Assets\\Top\\c.json"};
    EXPECT_EQ(list, expected);

    std::vector<std::string> flat;
    ListFiles("..\\Assets\\Top\\", false, kListNamesOnly, flat);
    EXPECT_EQ(flat, (std::vector<std::string>{"a.json", "b", "c.json"}));
}

TEST(FileUtils, EmptyOrMissingFolderAddsNothing)
{
    ScratchTree tree;
    tree.MakeFolder("..\\Assets\\Empty");
    std::vector<std::string> list = {"kept"};
    ListFiles("..\\Assets\\Empty\\", true, 0, list);
    ListFiles("..\\Assets\\Missing\\", true, 0, list);
    EXPECT_EQ(list, std::vector<std::string>{"kept"});
}
