/*
 * Tests opening, reading and writing JSON through JsonFile and JsonReader, mostly by the trace
 * lines they leave. JsonFile::Shared() is one object for all these tests, so a document stays
 * loaded until another opens successfully, and tests that read open their own file first. A
 * refused file must leave the previous document in place. TraceCapture::Take() returns the text so
 * far and empties it, so calling it between steps ties each line to the step that caused it.
 */
#include "engine/JsonFile.h"

#include "engine/Findings.h"
#include "engine/TraceCapture.h"
#include "support/ScratchTree.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(JsonFile, MissingFileKeepsThePreviousDocument)
{
    ScratchTree tree;
    TraceCapture trace;
    tree.Write("..\\Assets\\A.json", R"({"A": {"Speed": 3}})");
    JsonFile& json = JsonFile::Shared();
    ASSERT_TRUE(json.Open("..\\Assets\\A.json"));
    EXPECT_EQ(trace.Take(), "File: ..\\Assets\\A.json opened successfully");
    EXPECT_FALSE(json.Open("..\\Assets\\Missing.json"));
    EXPECT_EQ(trace.Take(), "File :..\\Assets\\Missing.json failed to open");
    // A file that is not there counts as failing to open, not as failing to parse, so callers can
    // tell the two apart.
    EXPECT_FALSE(json.FailedToParse());
    EXPECT_NE(json.RootMember("A"), nullptr);
}

TEST(JsonFile, DuplicateMemberNamesStayInFileOrder)
{
    ScratchTree tree;
    TraceCapture quiet;
    tree.Write("..\\Assets\\L.json", R"({"L": {"Floor": {"ID": 1}, "Wall": {"ID": 2}, "Floor": {"ID": 3}}})");
    JsonFile& json = JsonFile::Shared();
    ASSERT_TRUE(json.Open("..\\Assets\\L.json"));
    std::vector<std::string> names;
    // Walks the members instead of looking them up by name, since a lookup of "Floor" would find
    // just the first of the two.
    for (const JsonMember& member : json.RootMember("L")->GetObject())
    {
        names.push_back(member.name.GetString() + std::to_string(member.value["ID"].GetInt()));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Floor1", "Wall2", "Floor3"}));
}

TEST(JsonReader, ReadingRules)
{
    ScratchTree tree;
    TraceCapture trace;
    tree.Write("..\\Assets\\R.json", R"({"speed": 1, "Speed": 2.5, "Whole": 3, "Fraction": 3.5, "Big": 1e300,
        "Huge": 5000000000, "Name": "Door", "NotName": 7, "Flag": true, "Vec": {"x": 1, "y": 2},
        "Point": {"x": 1, "y": 2, "z": 3}, "Holes": {"x": 1}})");
    JsonFile& json = JsonFile::Shared();
    ASSERT_TRUE(json.Open("..\\Assets\\R.json"));
    trace.Take();
    // The reader works on the shared document, so no other file may be opened while it is in use.
    // "R" is the block name that appears in its error lines.
    JsonReader reader(&json.Document(), "R");

    float speed = 0;
    EXPECT_TRUE(reader.Float("Speed", speed));
    EXPECT_FLOAT_EQ(speed, 2.5f) << "keys match exactly: \"speed\" is another key";
    int whole = 0;
    EXPECT_TRUE(reader.Int("Whole", whole));
    EXPECT_EQ(whole, 3);
    float wholeAsFloat = 0;
    EXPECT_TRUE(reader.Float("Whole", wholeAsFloat)) << "any JSON number reads as a float";
    Vector2d vec;
    EXPECT_TRUE(reader.Vector2("Vec", vec));
    EXPECT_EQ(vec, Vector2d(1, 2));
    Point3d point;
    EXPECT_TRUE(reader.Point("Point", point));
    EXPECT_EQ(point, Point3d(1, 2, 3));
    // Has to be checked before the failing reads below, since one failure turns it false for the
    // reader.
    EXPECT_TRUE(reader.Ok());

    // Pairs a read that must fail with a part of its error line. Huge is 5000000000, beyond the
    // 2147483647 an int can hold, and is reported as not whole; Big is 1e300, beyond the float
    // range of about 3.4e38.
    struct Failure
    {
        std::function<bool()> read;
        const char* line;
    };
    int integer = 0;
    float number = 0;
    std::string text = "kept";
    bool flag = false;
    Vector2d holes(9, 9);
    const Failure failures[] = {
        {[&] { return reader.Int("Fraction", integer); }, "key [Fraction]: expected a whole number"},
        {[&] { return reader.Int("Huge", integer); }, "key [Huge]: expected a whole number"},
        {[&] { return reader.Float("Big", number); }, "key [Big]: number is too large"},
        {[&] { return reader.String("NotName", text); }, "key [NotName]: expected a string, found a number"},
        {[&] { return reader.Bool("Name", flag); }, "key [Name]: expected a bool, found a string"},
        {[&] { return reader.Float("Missing", number); }, "key [Missing]: required key is missing"},
        {[&] { return reader.Vector2("Holes", holes); }, "block [R/Holes] key [y]: required key is missing"},
    };
    for (const Failure& failure : failures)
    {
        EXPECT_FALSE(failure.read());
        const std::string line = trace.Take();
        EXPECT_NE(line.find(failure.line), std::string::npos) << line;
        // A failure in a nested value extends the block name, as in [R/Holes], so both a closing
        // bracket and a slash are accepted after R.
        EXPECT_EQ(line.rfind("JSON ERROR: [..\\Assets\\R.json] block [R]", 0) == 0 ||
                      line.rfind("JSON ERROR: [..\\Assets\\R.json] block [R/", 0) == 0,
                  true)
            << line;
    }
    EXPECT_FALSE(reader.Ok());
    EXPECT_EQ(text, "kept") << "a failed read leaves the value";
    // Holes does contain an x of 1, yet neither axis changes: a vector is stored whole or not at
    // all.
    EXPECT_EQ(holes, Vector2d(9, 9));
    float optional = 4;
    // An absent optional key counts as success and keeps the caller's value.
    EXPECT_TRUE(reader.OptionalFloat("Absent", optional));
    EXPECT_FLOAT_EQ(optional, 4);
}

// Broken, oversized and deeply nested files must be refused without harming the loaded document.
// Depth alone is no error: 50000 closed brackets open fine, while 100000 unclosed ones are a
// syntax error. The oversized file passes the limit by 16 bytes, and its message must be about
// size.
TEST(JsonFile, HostileFilesAreReportedAndRefused)
{
    ScratchTree tree;
    TraceCapture trace;
    JsonFile& json = JsonFile::Shared();
    tree.Write("..\\Assets\\Good.json", R"({"Good": {}})");
    ASSERT_TRUE(json.Open("..\\Assets\\Good.json"));

    struct Case
    {
        std::string name;
        std::string content;
        // Empty marks the case that is expected to open.
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"Nested", std::string(100000, '['), "is not valid JSON"},
        {"DeepValid", std::string(50000, '[') + std::string(50000, ']'), ""},
        {"Huge", std::string(static_cast<std::size_t>(JsonFile::kMaxFileBytes) + 16, ' '), "larger than"},
        {"Truncated", R"({"Truncated": {"Transform": {)", "is not valid JSON"},
        {"Empty", "", "is not valid JSON"},
    };
    for (const Case& c : cases)
    {
        tree.Write("..\\Assets\\" + c.name + ".json", c.content);
        // Reopened for each case because DeepValid opens successfully and replaces the good
        // document, which the later cases look for again.
        ASSERT_TRUE(json.Open("..\\Assets\\Good.json"));
        trace.Take();
        const bool opened = json.Open("..\\Assets\\" + c.name + ".json");
        const std::string text = trace.Take();
        if (*c.reason == '\0')
        {
            EXPECT_TRUE(opened) << c.name;
            EXPECT_EQ(json.RootMember(c.name), nullptr) << "an array root has no members";
            continue;
        }
        EXPECT_FALSE(opened) << c.name;
        EXPECT_TRUE(json.FailedToParse()) << c.name;
        EXPECT_NE(text.find(c.reason), std::string::npos) << c.name << ": " << text;
        EXPECT_NE(text.find("JSON ERROR: [..\\Assets\\" + c.name + ".json] "), std::string::npos)
            << c.name << " is not the file named: " << text;
        EXPECT_NE(json.RootMember("Good"), nullptr) << c.name << " replaced the good document";
    }

    // A folder opens like a file on this system; it is refused as one that cannot be opened.
    tree.MakeFolder("..\\Assets\\Folder.json");
    trace.Take();
    EXPECT_FALSE(json.Open("..\\Assets\\Folder.json"));
    EXPECT_EQ(trace.Take(), "File :..\\Assets\\Folder.json failed to open"
                            "JSON ERROR: [..\\Assets\\Folder.json] is a folder, not a file\n");
    EXPECT_FALSE(json.FailedToParse()) << "the loaders add their own failed-to-open line";
    EXPECT_NE(json.RootMember("Good"), nullptr);

    // A pipe with no writer held open() for ever, and a link to an endless device filled memory.
    ASSERT_EQ(mkfifo((tree.Root() / "Assets" / "Pipe.json").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", tree.Root() / "Assets" / "Zero.json");
    for (const char* name : {"Pipe", "Zero"})
    {
        const std::string path = std::string("..\\Assets\\") + name + ".json";
        trace.Take();
        // Created inside the loop, so each file is checked against its own single finding.
        FindingCollector collector;
        EXPECT_FALSE(json.Open(path)) << name;
        EXPECT_EQ(trace.Take(), "File :" + path + " failed to open" + "JSON ERROR: [" + path +
                                    "] is not a regular file (a pipe, device or socket)\n");
        ASSERT_EQ(collector.Findings().size(), 1u) << name;
        EXPECT_EQ(collector.Findings()[0].reason,
                  "the file cannot be opened: it is not a regular file (a pipe, device or socket)");
        EXPECT_NE(json.RootMember("Good"), nullptr) << name;
    }
}

TEST(JsonFile, SyntaxErrorNamesLineAndColumn)
{
    ScratchTree tree;
    TraceCapture trace;
    tree.Write("..\\Assets\\Bad.json", "{\n  \"Bad\": {\n    \"Transform\" 1\n  }\n}\n");
    EXPECT_FALSE(JsonFile::Shared().Open("..\\Assets\\Bad.json"));
    EXPECT_NE(trace.Text().find("JSON ERROR: [..\\Assets\\Bad.json] is not valid JSON: "), std::string::npos);
    EXPECT_NE(trace.Text().find("(line 3, column 17)"), std::string::npos) << trace.Text();
}

// The text is read back with rapidjson directly, so a mistake shared by JsonFile's writer and
// reader cannot hide. Every BeginBlock is closed before TakeWritten, and the result already has
// the root object around the block.
TEST(JsonFile, WriterProducesReadableBlocks)
{
    JsonFile& json = JsonFile::Shared();
    json.BeginBlock("Transform");
    json.WriteVector3("Translation", Point3d(1, 2, 3));
    json.WriteDouble("Rotation", 0.5);
    json.EndBlock();
    const std::string text = json.TakeWritten();
    rapidjson::Document document;
    document.Parse(text.c_str());
    // Stops the test here on bad text, since the lookups below need a parsed object.
    ASSERT_FALSE(document.HasParseError()) << text;
    EXPECT_DOUBLE_EQ(document["Transform"]["Translation"]["z"].GetDouble(), 3.0);
    EXPECT_DOUBLE_EQ(document["Transform"]["Rotation"].GetDouble(), 0.5);
}
