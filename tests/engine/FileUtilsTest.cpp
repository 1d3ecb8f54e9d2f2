/*
 * Exercises the helpers for backslash game paths: taking a file's stem, listing a folder and
 * explaining why a path cannot be read. Apart from the stem test, each test builds its files in a
 * ScratchTree and reaches them through "..\\Assets" paths. ListFiles appends to the caller's list,
 * and its result tells whether the named folder could be read, not whether files were found.
 * Trouble met during a walk goes to a FindingCollector, which therefore has to exist before the
 * call.
 */
#include "engine/FileUtils.h"

#include "engine/Findings.h"
#include "support/ScratchTree.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

// The stem runs from after the last backslash to the last dot, so "a\\b.c.d" gives "b.c". A path
// without a single dot comes back whole, folder included, whereas "..\\Assets\\Readme" does lose
// its folders.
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

// Files of folder b appear between a.json and c.json, where b itself sorts, instead of after the
// files of the top folder.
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
    // Without descending, the sub-folder is listed as an entry of its own, and the flag strips the
    // folder part from each name.
    ListFiles("..\\Assets\\Top\\", false, kListNamesOnly, flat);
    EXPECT_EQ(flat, (std::vector<std::string>{"a.json", "b", "c.json"}));
}

// Links to "." once made the game, the checker and the picture tool walk for ever, each archetype read
// again and again; a deep tree is cut off the same way. Every skipped folder is told to the checker.
TEST(FileUtils, LinksIntoFoldersAlreadyWalkedAndTooDeepTreesAreSkipped)
{
    namespace fs = std::filesystem;
    ScratchTree tree;
    tree.Write("..\\Assets\\Top\\a.json", "{}");
    tree.Write("..\\Assets\\Top\\Sub\\b.json", "{}");
    const fs::path top = tree.Root() / "Assets" / "Top";
    // Link targets are relative to the folder holding the link, so "." here and ".." inside Sub
    // both lead back to Top.
    fs::create_directory_symlink(".", top / "Loop1");
    fs::create_directory_symlink("..", top / "Sub" / "Loop2");
    std::string deep = "..\\Assets\\Deep\\";
    // Twenty nested folders go past the limit of 16, so far.json lies out of reach.
    for (int level = 0; level < 20; ++level)
    {
        deep += "d\\";
    }
    tree.Write(deep + "far.json", "{}");

    FindingCollector collector;
    std::vector<std::string> list;
    // Skipping a sub-folder is no failure of the walk, so the result stays true.
    ASSERT_TRUE(ListFiles("..\\Assets\\Top\\", true, 0, list));
    // Sub comes first because capital letters sort before small ones in byte order.
    EXPECT_EQ(list, (std::vector<std::string>{"..\\Assets\\Top\\Sub\\b.json", "..\\Assets\\Top\\a.json"}));

    list.clear();
    ASSERT_TRUE(ListFiles("..\\Assets\\Deep\\", true, 0, list));
    // The streamed front() is evaluated just when the check fails, that is, when the list has an
    // element.
    EXPECT_TRUE(list.empty()) << list.front();

    // Joined into one string so the checks do not depend on the order in which folders were
    // reported.
    std::string told;
    for (const Finding& finding : collector.Findings())
    {
        told += finding.file + ": " + finding.reason + "\n";
    }
    EXPECT_NE(told.find("Top\\Loop1\\: the folder is a link to a folder already read"), std::string::npos)
        << told;
    EXPECT_NE(told.find("Sub\\Loop2\\: the folder is a link to a folder already read"), std::string::npos)
        << told;
    EXPECT_NE(told.find("more than 16 folders deep"), std::string::npos) << told;
}

// The checker once said nothing of a folder it could not read; a missing one is its caller's to name.
TEST(FileUtils, AFolderThatCannotBeReadIsToldWithTheSystemsReason)
{
    namespace fs = std::filesystem;
    ScratchTree tree;
    tree.Write("..\\Assets\\NotAFolder", "a file");
    tree.Write("..\\Assets\\Top\\Locked\\a.json", "{}");
    // The super-user can read a folder whatever its permission bits say, so the locked-folder part
    // would not fail there and is left out.
    const bool superUser = geteuid() == 0;
    if (!superUser)
    {
        fs::permissions(tree.Root() / "Assets" / "Top" / "Locked", fs::perms::none);
    }
    FindingCollector collector;
    std::vector<std::string> list;
    EXPECT_FALSE(ListFiles("..\\Assets\\NotAFolder\\", true, 0, list));
    EXPECT_FALSE(ListFiles("..\\Assets\\Missing\\", true, 0, list));
    // The result is not checked; what matters is the finding for the locked folder below Top.
    ListFiles("..\\Assets\\Top\\", true, 0, list);
    // Access is given back before the checks, so the scratch tree can be removed even if one of
    // them fails.
    if (!superUser)
    {
        fs::permissions(tree.Root() / "Assets" / "Top" / "Locked", fs::perms::owner_all);
    }

    std::vector<std::string> told;
    for (const Finding& finding : collector.Findings())
    {
        told.push_back(finding.file + ": " + finding.reason);
    }
    std::vector<std::string> expected = {
        "..\\Assets\\NotAFolder\\: the folder cannot be read (Not a directory), its files are left out"};
    if (!superUser)
    {
        expected.push_back("..\\Assets\\Top\\Locked\\: the folder cannot be read (Permission denied), its "
                           "files are left out");
    }
    // Comparing the whole list also proves that the missing folder left no finding, though its
    // call returned false.
    EXPECT_EQ(told, expected);
}

TEST(FileUtils, EmptyOrMissingFolderAddsNothing)
{
    ScratchTree tree;
    tree.MakeFolder("..\\Assets\\Empty");
    tree.Write("..\\Assets\\File", "{}");
    // The entry already present shows that neither a failed nor an empty listing clears the
    // caller's list.
    std::vector<std::string> list = {"kept"};
    EXPECT_TRUE(ListFiles("..\\Assets\\Empty\\", true, 0, list)) << "an empty folder was read";
    EXPECT_FALSE(ListFiles("..\\Assets\\Missing\\", true, 0, list));
    EXPECT_FALSE(ListFiles("..\\Assets\\File\\", true, 0, list));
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
        // An empty text means the path can be read as the kind asked for.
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

    // Game paths start with "..\\", so they resolve from the parent of the working directory. This
    // is read after the scratch tree is set up, and the expected paths use forward slashes.
    const std::string root = std::filesystem::current_path().parent_path().string();
    EXPECT_EQ(ResolvedPath("..\\Assets\\Levels\\A.json"), root + "/Assets/Levels/A.json");
    EXPECT_EQ(ResolvedPath("..\\Assets\\"), root + "/Assets") << "a folder is named without its separator";
}
