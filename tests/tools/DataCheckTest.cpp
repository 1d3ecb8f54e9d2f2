#include "tools/datacheck/DataCheck.h"

#include "support/HeadlessGame.h"
#include "support/ScratchTree.h"

#include <gtest/gtest.h>

namespace
{
bool Mentions(const std::vector<DataProblem>& problems, const std::string& file, const std::string& text)
{
    for (const DataProblem& problem : problems)
    {
        if (problem.file == file && problem.problem.find(text) != std::string::npos)
        {
            return true;
        }
        if (file.empty() && problem.problem.find(text) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}
} // namespace

TEST(DataCheck, SoundDataHasNoProblems)
{
    HeadlessGame game;
    ScratchTree tree;
    tree.Write("..\\Assets\\Levels\\GameStates.txt", "[GS_One,One]\n[GS_QUIT,~]\n");
    tree.Write("..\\Assets\\Levels\\One.json", R"({"One": {"Main Camera": {"CameraSize": 32}, "Sign": {}}})");
    tree.Write("..\\Assets\\Resources\\Archetypes\\Sign.json", R"({"Sign": {"Transform": {"Rotation": 0}}})");
    const std::vector<DataProblem> problems = CheckGameData();
    for (const DataProblem& problem : problems)
    {
        ADD_FAILURE() << problem.file << ": " << problem.problem;
    }
}

TEST(DataCheck, FindsWhatTheEngineSkipsQuietlyAndWhatItReports)
{
    HeadlessGame game;
    ScratchTree tree;
    tree.Write("..\\Assets\\Levels\\GameStates.txt", "[GS_One,One]\n[GS_Gone,Gone]\n[GS_Bad,]\n");
    tree.Write("..\\Assets\\Levels\\One.json",
               R"({"One": {"Sign": {}, "Sing": {}, "Sign": {"NextLevel": "GS_Nowhere"},
        "Sign": {"Rotation": "left"}}})");
    tree.Write("..\\Assets\\Resources\\Archetypes\\Sign.json", R"({"Sign": {"Transform": {"Rotation": 0},
        "Picture": {"SpriteFile": "..\\Assets\\Missing.DDS", "Audio": [{"Track": "NoSuchSound", "SecondaryAudio": ["Gone"]}]}}})");
    const std::vector<DataProblem> problems = CheckGameData();
    const std::string level = "..\\Assets\\Levels\\One.json";
    const std::string sign = "..\\Assets\\Resources\\Archetypes\\Sign.json";
    EXPECT_TRUE(Mentions(problems, level, "entry [Sing]: no archetype has that name"));
    EXPECT_TRUE(Mentions(problems, level, "game state \"GS_Nowhere\" is not in the state file"));
    EXPECT_TRUE(Mentions(problems, sign, "texture file \"..\\Assets\\Missing.DDS\" does not exist"));
    EXPECT_TRUE(Mentions(problems, sign, "sound key \"NoSuchSound\" is not in the audio folder"));
    EXPECT_TRUE(Mentions(problems, sign, "sound key \"Gone\" is not in the audio folder"));
    EXPECT_TRUE(Mentions(problems, "", "component [Picture]: no component has that name"));
    EXPECT_TRUE(Mentions(problems, "", "key [Rotation]: expected a number"));
    EXPECT_TRUE(Mentions(problems, "", "Gone.json failed to open"));
    EXPECT_TRUE(Mentions(problems, "", "GSParser: ERROR: Level file for GameState: GS_Bad"));
}
