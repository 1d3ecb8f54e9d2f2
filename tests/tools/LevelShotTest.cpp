// The level picture tool on a level it cannot read: no picture of nothing, a failing exit and the data
// checker's word on the file.
#include "support/ScratchTree.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace
{
// What one run of the tool left behind. An exit code of -1 means there was no normal exit to
// report.
struct ToolRun
{
    int exitCode;
    std::string errors;
};

// Runs the tool through a shell and collects its error output. The redirections work from left to
// right: errors go to the pipe first and only then is normal output dropped, while the other order
// would drop both. Leak detection is switched off so that a leak report at exit cannot alter the
// exit code being tested.
ToolRun RunLevelShot(const ScratchTree& tree, const std::string& level, const std::filesystem::path& picture)
{
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + GLOOPTOWN_LEVELSHOT_PROGRAM +
                                "' '" + (tree.Root() / "Game").string() + "' " + level + " '" +
                                picture.string() + "' 2>&1 >/dev/null";
    ToolRun run{-1, ""};
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        std::array<char, 512> buffer{};
        // A line longer than 511 characters arrives in pieces, which the appending joins again.
        // Reading goes on to the end before the pipe is closed.
        while (fgets(buffer.data(), buffer.size(), pipe) != nullptr)
        {
            run.errors += buffer.data();
        }
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}
} // namespace

TEST(LevelShot, ALevelItCannotReadFailsWithTheCheckersWordAndNoPicture)
{
    ScratchTree tree;
    // Each broken state fails in its own way: Bad has JSON that is cut off, Gone has no level
    // file, and Misnamed has a file whose top member is called Other. Start is the sound one.
    tree.Write("..\\Assets\\Levels\\GameStates.txt", "[GS_Start,Start]\n[GS_Bad,Bad]\n[GS_Gone,Gone]\n"
                                                     "[GS_Misnamed,Misnamed]\n[GS_QUIT,~]\n");
    tree.Write("..\\Assets\\Levels\\Start.json", R"({"Start": {"Main Camera": {"CameraSize": 32}}})");
    tree.Write("..\\Assets\\Levels\\Bad.json", R"({"Bad": {"Main Camera": )");
    tree.Write("..\\Assets\\Levels\\Misnamed.json", R"({"Other": {"Main Camera": {"CameraSize": 32}}})");
    tree.MakeFolder("..\\Assets\\Resources\\Archetypes");
    // The renderer's shaders and built-in textures, as the staged game has them.
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(GLOOPTOWN_STAGE_DIR) / "Game"))
    {
        const std::string extension = file.path().extension().string();
        // The comparison is case-sensitive, so the textures match only with their extension in
        // capitals.
        if (extension == ".glsl" || extension == ".DDS")
        {
            std::filesystem::copy_file(file.path(), tree.Root() / "Game" / file.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    const struct
    {
        const char* level;
        const char* message;
    } cases[] = {
        {"Bad", "[..\\Assets\\Levels\\Bad.json] is not valid JSON"},
        {"Gone", "[..\\Assets\\Levels\\Gone.json] the file cannot be opened"},
        {"Misnamed", "[..\\Assets\\Levels\\Misnamed.json] has no member named [Misnamed]"},
    };
    for (const auto& unreadable : cases)
    {
        SCOPED_TRACE(unreadable.level);
        // Every case has its own picture name, so a file from one run cannot be mistaken for
        // another's.
        const std::filesystem::path picture = tree.Root() / (std::string(unreadable.level) + ".png");
        const ToolRun run = RunLevelShot(tree, unreadable.level, picture);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.errors.find(unreadable.message), std::string::npos) << run.errors;
        EXPECT_FALSE(std::filesystem::exists(picture));
    }
    // The counter-check: the same tree and program succeed with a good level, so the failures
    // above come from the level files and not from the setup.
    const std::filesystem::path start = tree.Root() / "Start.png";
    EXPECT_EQ(RunLevelShot(tree, "Start", start).exitCode, 0) << "a level it can read is drawn";
    EXPECT_TRUE(std::filesystem::exists(start));
}
