/*
 * Feeds level JSON through LevelDocument::Parse and WriteLevelDocument and checks that nothing is
 * lost, then checks how the document itself judges and resolves its entries. ParseOrFail turns
 * text into a document and RoundTrip writes that document straight back, so the writer tests
 * compare plain strings. The document tests address entries by index, which follows the order of
 * members in the JSON text. They also rely on placement being carried from one entry to later ones
 * that leave it out.
 */
#include "editor/LevelWriter.h"

#include "editor/LevelDocument.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace
{
// Opened as binary so line endings reach the comparison unchanged. A file that cannot be opened
// yields an empty string, which then fails in ParseOrFail.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The name is the root member that holds the level. A failed parse is recorded by EXPECT_TRUE
// without stopping the test, because the ASSERT macros cannot be used in a function that returns a
// value; the caller then goes on with whatever Parse left in the document.
LevelDocument ParseOrFail(const std::string& text, const std::string& name = "L")
{
    LevelDocument document;
    std::string problem;
    EXPECT_TRUE(LevelDocument::Parse(text, name, document, problem)) << problem;
    return document;
}

std::string RoundTrip(const std::string& text)
{
    return WriteLevelDocument(ParseOrFail(text));
}

TEST(LevelWriter, EveryShippedLevelWritesBackByteForByte)
{
    const auto folder = std::filesystem::path(GLOOPTOWN_SOURCE_DIR) / "Assets" / "Levels";
    // Counts the files compared, so that a folder without JSON files fails at the end instead of
    // passing with nothing checked.
    int levels = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder))
    {
        if (file.path().extension() != ".json")
        {
            continue;
        }
        ++levels;
        const std::string text = ReadText(file.path());
        // The file's stem doubles as the level name: Menu.json has to hold a root member called
        // Menu.
        const LevelDocument document = ParseOrFail(text, file.path().stem().string());
        EXPECT_EQ(WriteLevelDocument(document), text) << file.path();
    }
    EXPECT_GT(levels, 0) << "no level files under " << folder;
}

struct Canonical
{
    const char* what;
    const char* read;
    const char* written;
};

// One member each; the written line is what stands after `"Crate": ` or the member's own name.
const Canonical kCanonical[] = {
    {"keys take one order",
     R"({"L": {"Crate": {"CogID": 2, "Scale": {"x": 1, "y": 2}, "Translation": {"z": 2, "x": 0.5, "y": -1}}}})",
     R"(        "Crate": {"Translation": {"x": 0.5, "y": -1, "z": 2}, "Scale": {"x": 1, "y": 2}, "CogID": 2})"},
    {"numbers are written shortest",
     R"({"L": {"Crate": {"Translation": {"x": 1.50, "y": 1e1, "z": -0.0}, "Rotation": 0.1}}})",
     R"(        "Crate": {"Translation": {"x": 1.5, "y": 10, "z": 0}, "Rotation": 0.1})"},
    {"a whole number the loader refuses keeps its fraction",
     R"({"L": {"Door": {"CogID": 3.0, "CameraSize": 1e2}}})",
     R"(        "Door": {"CogID": 3.0, "CameraSize": 100.0})"},
    {"unknown keys follow the known ones as read",
     R"({"L": {"Crate": {"Colour": [1, {"a": null}], "Translation": {"x": 0, "y": 0, "z": 0}, "Tint": true}}})",
     R"(        "Crate": {"Translation": {"x": 0, "y": 0, "z": 0}, "Colour": [1, {"a": null}], "Tint": true})"},
    {"a second copy of a key is kept after the first",
     R"({"L": {"Crate": {"NextLevel": "GS_A", "NextLevel": "GS_B"}}})",
     R"(        "Crate": {"NextLevel": "GS_A", "NextLevel": "GS_B"})"},
    {"a point with more than its axes is kept whole",
     R"({"L": {"Crate": {"Translation": {"x": 1, "y": 2, "z": 3, "w": 4}}}})",
     R"(        "Crate": {"Translation": {"x": 1, "y": 2, "z": 3, "w": 4}})"},
    {"strings keep their escapes", R"({"L": {"Exit": {"NextLevel": "GS_\"Q\"\\\n"}}})",
     R"(        "Exit": {"NextLevel": "GS_\"Q\"\\\n"})"},
    {"a member that is no object is kept", R"({"L": {"Wall": [1, 2], "IsGameLevel": "yes"}})",
     "        \"Wall\": [1, 2],\n        \"IsGameLevel\": \"yes\""},
};

TEST(LevelWriter, WritesTheCanonicalFormAndLosesNothing)
{
    for (const Canonical& c : kCanonical)
    {
        SCOPED_TRACE(c.what);
        const std::string written = RoundTrip(c.read);
        EXPECT_EQ(written, std::string("{\n    \"L\": {\n") + c.written + "\n    }\n}\n");
        // The canonical form is a fixed point, and reads back as the same document.
        EXPECT_EQ(RoundTrip(written), written);
        // The two texts can differ in key order and number spelling, such as 1.50 against 1.5, so
        // document equality has to look past both.
        EXPECT_EQ(ParseOrFail(written), ParseOrFail(c.read));
    }
}

// The level sits between two other root members, so both the order before it and after it is
// checked. The level is spread over lines, but the neighbouring object stays on one line.
TEST(LevelWriter, KeepsOtherRootMembersInPlace)
{
    const std::string written = RoundTrip(R"({"Note": "a", "L": {"IsGameLevel": false}, "Old": {"x": 1}})");
    EXPECT_EQ(written, "{\n    \"Note\": \"a\",\n    \"L\": {\n        \"IsGameLevel\": false\n    },\n"
                       "    \"Old\": {\"x\": 1}\n}\n");
}

TEST(LevelWriter, AnEmptyLevelStillHasItsObject)
{
    const std::string written = RoundTrip(R"({"L": {}})");
    EXPECT_EQ(written, "{\n    \"L\": {\n    }\n}\n");
    EXPECT_TRUE(ParseOrFail(written).Members().empty());
}

// The last two cases share one message, since a missing name and a name bound to a number both
// leave no object to read as the level.
TEST(LevelDocument, RefusesTextTheLoaderCannotRead)
{
    const struct
    {
        const char* text;
        // A part of the expected message, looked up with find, so the wording around it may
        // change.
        const char* problem;
    } cases[] = {
        {R"({"L": {"Wall": {)", "is not JSON"},
        {R"([1, 2])", "root that is not an object"},
        {R"({"Other": {}})", "no object member named [L]"},
        {R"({"L": 3})", "no object member named [L]"},
    };
    for (const auto& c : cases)
    {
        // Made anew for each case, so a message left by an earlier one cannot satisfy the check.
        LevelDocument document;
        std::string problem;
        EXPECT_FALSE(LevelDocument::Parse(c.text, "L", document, problem)) << c.text;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.text << ": " << problem;
    }
}

// B is refused because its y is a string and C because its CogID is not whole. D gives no
// placement of its own, so it shows whether B's x of 5 leaks through: it must resolve to A's 1, 1,
// 0.
TEST(LevelDocument, MarksEntriesTheLoaderSkips)
{
    const LevelDocument document = ParseOrFail(R"({"L": {
        "A": {"Translation": {"x": 1, "y": 1, "z": 0}, "Scale": {"x": 2, "y": 2}},
        "B": {"Translation": {"x": 5, "y": "up", "z": 0}},
        "C": {"CogID": 1.5},
        "D": {"Flavour": 1}}})");
    const auto& members = document.Members();
    EXPECT_FALSE(members[0].refusedByLoader);
    EXPECT_TRUE(members[1].refusedByLoader);
    EXPECT_TRUE(members[2].refusedByLoader);
    EXPECT_FALSE(members[3].refusedByLoader) << "an unknown key is only noted by the loader";
    // A skipped entry carries nothing on: D stands where A stood.
    EXPECT_EQ(document.Resolve(3).translation, (DocumentPoint{1, 1, 0}));
}

TEST(LevelDocument, CarriedValuesSurviveRemovingTheEntryThatGaveThem)
{
    LevelDocument document = ParseOrFail(R"({"L": {
        "IsGameLevel": true,
        "A": {"Translation": {"x": 1, "y": 2, "z": 3}, "Scale": {"x": 0.5, "y": 0.5}, "Rotation": 0.25},
        "B": {"Translation": {"x": 4, "y": 5, "z": 6}},
        "C": {}}})");
    // The IsGameLevel flag takes index 0, so A is 1, B is 2 and C is 3. B takes its scale from A,
    // and C takes everything from B.
    const ResolvedPlacement b = document.Resolve(2);
    const ResolvedPlacement c = document.Resolve(3);
    EXPECT_EQ(b.scale, (DocumentVector{0.5, 0.5}));
    EXPECT_EQ(c.translation, (DocumentPoint{4, 5, 6}));

    // Has to come before the erase: it stores the carried values in B itself. B gives just a
    // translation, so with A gone first its scale of 0.5 and rotation of 0.25 would have no
    // source.
    document.MakePlacementExplicit(2);
    document.Members().erase(document.Members().begin() + 1);
    // Removing A moves B from index 2 to 1 and C from 3 to 2.
    const ResolvedPlacement bAfter = document.Resolve(1);
    EXPECT_EQ(bAfter.translation, b.translation);
    EXPECT_EQ(bAfter.scale, b.scale);
    EXPECT_EQ(bAfter.rotation, b.rotation);
    EXPECT_EQ(document.Resolve(2).translation, c.translation);
}

// B gains the scale carried from A and keeps its own translation. Neither entry has a rotation, so
// no "Rotation" key may appear, not even one holding a default.
TEST(LevelDocument, MakingPlacementExplicitAddsNoRotationWhereNoneWasGiven)
{
    LevelDocument document = ParseOrFail(R"({"L": {
        "A": {"Translation": {"x": 1, "y": 2, "z": 3}, "Scale": {"x": 1, "y": 1}},
        "B": {"Translation": {"x": 4, "y": 5, "z": 6}}}})");
    document.MakePlacementExplicit(1);
    EXPECT_EQ(WriteMemberValue(document.Members()[1]),
              R"({"Translation": {"x": 4, "y": 5, "z": 6}, "Scale": {"x": 1, "y": 1}})");
}
} // namespace
