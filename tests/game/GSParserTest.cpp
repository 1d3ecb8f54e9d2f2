/*
 * Feeds text to GSParser and checks the two things it leaves behind, the GameState objects and the
 * trace. The table tests push one line at a time through a string stream, split into lines that
 * make a state and lines that make none. The last test reads a scratch file, where order and
 * indices across lines matter.
 */
#include "game/GSParser.h"

#include "engine/TraceCapture.h"
#include "game/GameState.h"
#include "support/ScratchTree.h"

#include <gtest/gtest.h>
#include <sstream>

namespace
{
struct Parsed
{
    std::vector<std::unique_ptr<GameState>> states;
    std::string trace;
};

// The capture is constructed before the parser runs and read before it goes out of scope, so the
// text holds what this one call wrote.
Parsed Parse(const std::string& text)
{
    TraceCapture trace;
    std::istringstream input(text);
    Parsed parsed;
    GSParser::Parse(input, parsed.states);
    parsed.trace = trace.Text();
    return parsed;
}
} // namespace

TEST(GSParser, AcceptedLines)
{
    struct Case
    {
        const char* line;
        const char* name;
        const char* levelFile;
    };
    // The name ends at the first comma, the level file at the bracket or the line end, and blanks
    // are kept: "[ GS_A ,B,C]" gives " GS_A " and "B,C". A carriage return stays in the value only
    // when no closing bracket cuts it off.
    const Case cases[] = {
        {"[GS_MainMenu,MainMenu]\n", "GS_MainMenu", "MainMenu"},
        {"[GS_QUIT,~]\n", "GS_QUIT", "~"},
        {"[GS_A,LevelA] trailing text\n", "GS_A", "LevelA"},
        {"before [GS_A,LevelA\n", "GS_A", "LevelA"},
        {"[GS_A, LevelA]\n", "GS_A", " LevelA"},
        {"[GS_A,LevelA]\r\n", "GS_A", "LevelA"},
        {"[GS_A,LevelA\r\n", "GS_A", "LevelA\r"},
        {"[ GS_A ,B,C]\n", " GS_A ", "B,C"},
    };
    for (const Case& c : cases)
    {
        const Parsed parsed = Parse(c.line);
        ASSERT_EQ(parsed.states.size(), 1u) << c.line;
        EXPECT_EQ(parsed.states[0]->GetName(), c.name) << c.line;
        EXPECT_EQ(parsed.states[0]->GetLevelFile(), c.levelFile) << c.line;
        EXPECT_EQ(parsed.trace, std::string("\t[ADDSTATE] Adding state ") + c.name);
    }
}

TEST(GSParser, SkippedAndMalformedLines)
{
    struct Case
    {
        const char* line;
        const char* trace;
    };
    // A '>' silences the line even after a complete state. The last case lacks a newline and is
    // dropped without a message.
    const Case cases[] = {
        {"> [GS_A,LevelA]\n", ""},
        {"[GS_A,LevelA] > old\n", ""},
        {"no bracket here, at all\n", ""},
        {"\n", ""},
        {"[GS_A LevelA]\n", "GSParser: ERROR: Missing ',' in State\n"},
        {"[,LevelA]\n", "GSParser: ERROR: No Name Provided!\n"},
        {"[GS_A,]\n", "GSParser: ERROR: Level file for GameState: GS_A - Incorrect Formatting!\n"},
        {"[GS_A,\n", "GSParser: ERROR: Level file for GameState: GS_A - Incorrect Formatting!\n"},
        {"[GS_A,LevelA]", ""},
    };
    for (const Case& c : cases)
    {
        const Parsed parsed = Parse(c.line);
        EXPECT_TRUE(parsed.states.empty()) << c.line;
        EXPECT_EQ(parsed.trace, c.trace) << c.line;
    }
}

TEST(GSParser, WholeFileKeepsOrderAndIndices)
{
    ScratchTree tree;
    tree.Write("..\\Assets\\Levels\\GameStates.txt",
               "> splash first\n[GS_One,One]\n[GS_Bad,]\n[GS_Two,Two]\n[GS_QUIT,~]\n[GS_Unterminated,X]");
    std::vector<std::unique_ptr<GameState>> states;
    TraceCapture trace;
    EXPECT_TRUE(GSParser::ParseFile("..\\Assets\\Levels\\GameStates.txt", states));
    // The rejected GS_Bad uses up no index, so GS_Two gets 1.
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[1]->GetName(), "GS_Two");
    EXPECT_EQ(states[1]->GetIndex(), 1);
    EXPECT_EQ(states[2]->GetName(), "GS_QUIT");

    std::vector<std::unique_ptr<GameState>> none;
    EXPECT_FALSE(GSParser::ParseFile("..\\Assets\\Levels\\Missing.txt", none));
    EXPECT_NE(trace.Text().find("GSParser: ERROR: States file failed to open!\n"), std::string::npos);
}
