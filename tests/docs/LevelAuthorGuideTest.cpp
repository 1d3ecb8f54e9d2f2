// The level author's guide shows only real data. Every JSON example in it is a file of its worked
// example; written into a copy of the staged game, the whole game then passes the data checker, the
// example level can be played to its exit with its cog, and the level picture tool draws it.
#include "check/DataCheck.h"
#include "support/HeadlessGame.h"
#include "support/Replay.h"
#include "support/ScratchTree.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace
{
namespace fs = std::filesystem;

const fs::path kGuide = fs::path(GLOOPTOWN_SOURCE_DIR) / "docs" / "LevelAuthorGuide.md";
const fs::path kStage = GLOOPTOWN_STAGE_DIR;

// A fenced block of the guide that names the file it belongs in: "```json file=Assets/Levels/L.json".
// "at=top" puts the block at the top of the existing file instead of replacing it.
struct GuideFile
{
    std::string path;
    bool atTop = false;
    std::string content;
    int line = 0;
};

std::string ReadText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The guide's file blocks; `problems` gets every JSON block that names no file, which no test would
// ever check.
std::vector<GuideFile> GuideFiles(const std::string& guide, std::vector<std::string>& problems)
{
    std::vector<GuideFile> files;
    std::istringstream lines(guide);
    std::string line;
    int number = 0;
    GuideFile* open = nullptr;
    bool inBlock = false;
    while (std::getline(lines, line))
    {
        ++number;
        if (line.rfind("```", 0) != 0)
        {
            if (open != nullptr)
            {
                open->content += line + "\n";
            }
            continue;
        }
        if (inBlock)
        {
            inBlock = false;
            open = nullptr;
            continue;
        }
        inBlock = true;
        std::istringstream info(line.substr(3));
        std::string language;
        info >> language;
        GuideFile file;
        file.line = number;
        for (std::string word; info >> word;)
        {
            if (word.rfind("file=", 0) == 0)
            {
                file.path = word.substr(5);
            }
            file.atTop = file.atTop || word == "at=top";
        }
        if (!file.path.empty())
        {
            files.push_back(file);
            open = &files.back();
        }
        else if (language == "json")
        {
            problems.push_back("line " + std::to_string(number) + ": a JSON example that names no file");
        }
    }
    return files;
}

// "Assets/Levels/L.json" as the game names it from its Game folder.
std::string GamePath(const std::string& repositoryPath)
{
    std::string path = "..\\" + repositoryPath;
    for (char& c : path)
    {
        c = c == '/' ? '\\' : c;
    }
    return path;
}

// The tree gets a copy of the staged game's data, its art and sound by link, and the Game folder's
// shaders and built-in textures: the guide's files then land among the game's own, as an author's do.
void CopyStagedGame(const ScratchTree& tree)
{
    const fs::path assets = tree.Root() / "Assets";
    fs::create_directories(assets / "Resources");
    fs::copy(kStage / "Assets" / "Levels", assets / "Levels", fs::copy_options::recursive);
    fs::copy(kStage / "Assets" / "Resources" / "Archetypes", assets / "Resources" / "Archetypes",
             fs::copy_options::recursive);
    for (const char* folder : {"Art", "Audio"})
    {
        fs::create_directory_symlink(kStage / "Assets" / "Resources" / folder, assets / "Resources" / folder);
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(kStage / "Game"))
    {
        const std::string extension = entry.path().extension().string();
        if (extension == ".glsl" || extension == ".DDS")
        {
            fs::copy_file(entry.path(), tree.Root() / "Game" / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
        }
    }
}

void WriteGuideFile(const ScratchTree& tree, const GuideFile& file)
{
    std::string content = file.content;
    if (file.atTop)
    {
        content += ReadText(tree.Root() / file.path);
    }
    tree.Write(GamePath(file.path), content);
}

std::string Describe(const std::vector<Finding>& findings)
{
    std::string text;
    for (const Finding& finding : findings)
    {
        text += "\n  [" + finding.file + "] " + finding.key + ": " + finding.reason;
    }
    return text;
}

// The standard deviation of the picture's values that ImageMagick reports: 0 for one flat colour.
double Spread(const fs::path& picture)
{
    const std::string command = "identify -format '%[fx:standard_deviation]' '" + picture.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
    {
        return -1.0;
    }
    double spread = -1.0;
    if (std::fscanf(pipe, "%lf", &spread) != 1)
    {
        spread = -1.0;
    }
    pclose(pipe);
    return spread;
}

class LevelAuthorGuideTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<std::string> problems;
        m_files = GuideFiles(ReadText(kGuide), problems);
        for (const std::string& problem : problems)
        {
            ADD_FAILURE() << kGuide.string() << " " << problem;
        }
        CopyStagedGame(m_tree);
        for (const GuideFile& file : m_files)
        {
            WriteGuideFile(m_tree, file);
            if (file.path.rfind("Assets/Levels/", 0) == 0 && fs::path(file.path).extension() == ".json")
            {
                m_level = fs::path(file.path).stem().string();
            }
        }
        ASSERT_FALSE(m_level.empty()) << "the guide's worked example has no level file";
    }

    HeadlessGame m_game;
    ScratchTree m_tree;
    std::vector<GuideFile> m_files;
    // The worked example's level.
    std::string m_level;
};
} // namespace

TEST_F(LevelAuthorGuideTest, ExamplesPassTheDataChecker)
{
    const std::vector<Finding> findings = CheckGameData();
    EXPECT_TRUE(findings.empty()) << Describe(findings);
}

TEST_F(LevelAuthorGuideTest, ExampleLevelCanBeFinishedWithItsCog)
{
    // A recorded play of the example level, kept beside this test under the level's name.
    const fs::path recording = fs::path(GLOOPTOWN_SOURCE_DIR) / "tests" / "docs" / (m_level + ".timeline");
    Timeline timeline;
    std::string error;
    ASSERT_TRUE(ParseTimeline(ReadText(recording), timeline, error)) << recording << ": " << error;
    ASSERT_EQ(timeline.state, "GS_" + m_level);

    const ReplayResult result = Replay(timeline, m_tree.Root() / "Game");
    EXPECT_TRUE(result.finished) << "ended in " << result.finalState;
    EXPECT_TRUE(result.collected);
    EXPECT_TRUE(result.time);
    EXPECT_FALSE(result.died);
}

TEST_F(LevelAuthorGuideTest, LevelPictureToolDrawsTheExampleLevel)
{
    const fs::path picture = m_tree.Root() / (m_level + ".png");
    // Mesa's software renderer keeps some allocations to the end of the process, which the leak
    // checker of a sanitizer build would count against the tool.
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + GLOOPTOWN_LEVELSHOT_PROGRAM +
                                "' '" + (m_tree.Root() / "Game").string() + "' " + m_level + " '" +
                                picture.string() + "' 2> /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_GT(Spread(picture), 0.0) << picture << " is one flat colour: nothing of the level was drawn";
}
