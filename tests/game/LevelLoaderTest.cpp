/*
 * Loads small hand-written level files from a scratch tree and checks the objects, links, trace
 * lines and data-checker findings that result. One fixture runs the whole path: archetype files
 * are written first, Factory::Init reads them, and Factory::LoadLevel turns level entries into
 * objects on the sleep list, which the tests read back in file order. The other fixture calls
 * ReadLevelFile alone and inspects the LevelDescription it returns. Both empty their trace capture
 * at set points, so that comparisons see only the text of the step under test.
 */
#include "game/LevelLoader.h"

#include "engine/Findings.h"
#include "engine/TraceCapture.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "physics/Transform.h"
#include "support/HeadlessGame.h"
#include "support/ProbeBehavior.h"
#include "support/ScratchTree.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>

namespace
{
// The uneven scale of 2 by 4 makes a product with an entry's scale recognisable, and the tag shows
// whether a placed copy still has its archetype's component settings.
const char* const kCrate = R"({"Crate": {
    "Transform": {"Translation": {"x": 0, "y": 0, "z": 0}, "Scale": {"x": 2, "y": 4}, "Rotation": 0},
    "ProbeBehavior": {"Tag": "crate"}}})";

// Runs the full load. A test that needs more archetypes must write them before it calls Load,
// because Load starts the Factory, and that is when archetype files are read.
class LevelLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The component name has to be known before Factory::Init reads Crate.json; a block whose
        // component name is unknown is reported and left out of the archetype.
        ProbeBehavior::Register();
        m_tree.Write("..\\Assets\\Resources\\Archetypes\\Props\\Crate.json", kCrate);
        // Marker has a scale of 1 by 1, so an object made from it shows the entry's own scale
        // unchanged. It has no ProbeBehavior, so ProbeOf must not be used on it.
        m_tree.Write("..\\Assets\\Resources\\Archetypes\\Props\\Marker.json",
                     R"({"Marker": {"Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0}}})");
    }

    // Starts the object manager and loads `level` (its file content) as the current level.
    void Load(const std::string& level, const std::string& name = "L")
    {
        // The file name and the level's root member must agree, so a test that passes another name
        // has to use that name inside the content too.
        m_tree.Write("..\\Assets\\Levels\\" + name + ".json", level);
        Graphics::Init(false, 1920, 1080, 0, Point3d(0, 0, 0), TextureTable(), DrawList());
        Factory::Init();
        // Taking the text here empties the capture: m_initTrace keeps what the archetypes caused,
        // and m_trace afterwards holds only what the level load writes.
        m_initTrace = m_trace.Take();
        m_isGameLevel = Factory::LoadLevel(name);
    }

    // A loaded level that has not been activated keeps its objects on the sleep list, in the order
    // of their entries, so index i can be matched with the i-th entry that placed something.
    std::vector<GameObject*> Sleeping() const
    {
        const ObjectList* list = Factory::GetCurrentSleepList();
        return std::vector<GameObject*>(list->begin(), list->end());
    }

    // Dereferences the component without a check, so the object must have a Transform; tests that
    // expect a dropped Transform call GetComponent themselves.
    static Transform& TransformOf(const GameObject* object) { return *object->GetComponent<Transform>(); }
    static ProbeBehavior& ProbeOf(const GameObject* object) { return *object->GetComponent<ProbeBehavior>(); }

    HeadlessGame m_game;
    ScratchTree m_tree;
    TraceCapture m_trace;
    bool m_isGameLevel = false;
    std::string m_initTrace;
};
} // namespace

TEST_F(LevelLoaderTest, CarriedValuesAndRepeatedNames)
{
    // The five members make four objects, because IsGameLevel is a setting even when it stands
    // between entries. The three Crate members must all survive reading, so the names cannot be
    // used as unique keys.
    Load(R"({"L": {
        "Crate": {},
        "Crate": {"Translation": {"x": 3, "y": 4, "z": 0.5}, "Scale": {"x": 1, "y": 0.5}, "Rotation": 0.25},
        "Marker": {"Translation": {"x": -1, "y": 2, "z": 0}},
        "IsGameLevel": true,
        "Crate": {"Rotation": 1}}})");
    EXPECT_TRUE(m_isGameLevel);
    const std::vector<GameObject*> objects = Sleeping();
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(TransformOf(objects[0]).GetScale(), Vector2d(0, 0)) << "no Scale given yet: scale zero";
    EXPECT_EQ(TransformOf(objects[1]).GetTranslation(), Point3d(3, 4, 0.5f));
    // The archetype's (2, 4) times the entry's (1, 0.5) gives (2, 2).
    EXPECT_EQ(TransformOf(objects[1]).GetScale(), Vector2d(2, 2)) << "archetype scale times the entry's";
    EXPECT_FLOAT_EQ(TransformOf(objects[1]).GetRotation(), 0.25f);
    EXPECT_EQ(objects[2]->Name(), "Marker");
    // What is carried is the entry's own scale (1, 0.5), not the product (2, 2) that the crate
    // ended up with; Marker's scale of 1 by 1 leaves it as it is.
    EXPECT_EQ(TransformOf(objects[2]).GetScale(), Vector2d(1, 0.5f)) << "scale carried from the last entry";
    EXPECT_FLOAT_EQ(TransformOf(objects[2]).GetRotation(), 0.25f) << "rotation carried";
    // Values carry across different archetypes: this crate takes its place from the Marker entry
    // before it, while its rotation of 1 replaces the carried 0.25.
    EXPECT_EQ(TransformOf(objects[3]).GetTranslation(), Point3d(-1, 2, 0)) << "translation carried";
    EXPECT_FLOAT_EQ(TransformOf(objects[3]).GetRotation(), 1.0f);
    EXPECT_EQ(ProbeOf(objects[3]).m_tag, "crate") << "copies keep their archetype's settings";
}

TEST_F(LevelLoaderTest, IsGameLevelAbsentAndCameraEntriesCreateNothing)
{
    // The collector has to exist before Load, since findings are raised while the level is being
    // loaded.
    FindingCollector findings;
    // The CameraSize key, not the name, makes a camera entry, so the Crate that has one places
    // nothing, just like "Main Camera".
    Load(
        R"({"L": {"Main Camera": {"CameraSize": 40}, "Crate": {"CameraSize": 20}, "Ghost": {}, "Marker": {}}})");
    EXPECT_FALSE(m_isGameLevel);
    const std::vector<GameObject*> objects = Sleeping();
    ASSERT_EQ(objects.size(), 1u) << "camera entries and unknown archetypes create no object";
    EXPECT_EQ(objects[0]->Name(), "Marker");
    EXPECT_EQ(m_trace.Text().find("Ghost"), std::string::npos)
        << "an unknown archetype is skipped in silence";
    ASSERT_EQ(findings.Findings().size(), 1u) << "but the data checker hears of it";
    EXPECT_EQ(findings.Findings()[0].key, "L/Ghost");
}

TEST_F(LevelLoaderTest, DataTheGamePlaysOnWithIsToldToTheCheckerNotTheTrace)
{
    FindingCollector findings;
    // The misspelling is deliberate: an unknown key is ignored by the game and reaches only the
    // checker. The CogID 7 is reported because no entry has the matching -7.
    Load(R"({"L": {"Marker": {"Tranlsation": {"x": 1, "y": 2, "z": 0}}, "Crate": {"CogID": 7}}})");
    EXPECT_EQ(m_trace.Text().find("JSON ERROR"), std::string::npos)
        << "a misspelt key and a lone CogID write no trace line\n"
        << m_trace.Text();
    std::vector<std::string> keys;
    for (const Finding& finding : findings.Findings())
    {
        keys.push_back(finding.key);
    }
    // A finding's key is a path of level, entry and member. The match allows any order but no
    // extra finding.
    EXPECT_THAT(keys, ::testing::UnorderedElementsAre("L/Marker/Tranlsation", "L/Crate/CogID"));
}

TEST_F(LevelLoaderTest, CogPairingLinksNegativeIdsToTheirPositivePartner)
{
    struct Case
    {
        std::vector<int> ids;
        // For each object, the index of the object it is linked to, or -1.
        std::vector<int> linkedTo;
    };
    // A negative id links to the object with the same id made positive, whichever comes first in
    // the file. In the first case both -3 objects link to index 2, while the positive object links
    // to nothing. Ids of 0 never pair, and 5 with -6 leaves both unlinked.
    const Case cases[] = {
        {{-3, -3, 3}, {2, 2, -1}},        {{3, -3, -3}, {-1, 0, 0}}, {{0, 0}, {-1, -1}},
        {{-1, 2, 1, -2}, {2, -1, -1, 1}}, {{5, -6}, {-1, -1}},
    };
    for (const Case& c : cases)
    {
        std::string level = R"({"L": {)";
        for (std::size_t i = 0; i < c.ids.size(); ++i)
        {
            // The comma goes before each entry except the first. Every entry is a Crate because
            // the link is read back through ProbeBehavior.
            level += std::string(i ? "," : "") + R"("Crate": {"CogID": )" + std::to_string(c.ids[i]) + "}";
        }
        level += "}}";
        Load(level);
        const std::vector<GameObject*> objects = Sleeping();
        // Fatal on purpose, since the loop below uses the same index for the objects and for the
        // expected links.
        ASSERT_EQ(objects.size(), c.ids.size());
        for (std::size_t i = 0; i < objects.size(); ++i)
        {
            GameObject* expected =
                c.linkedTo[i] < 0 ? nullptr : objects[static_cast<std::size_t>(c.linkedTo[i])];
            EXPECT_EQ(ProbeOf(objects[i]).GetLinkedObject(), expected)
                << "object " << i << " of case " << level;
        }
        // Load starts the graphics and the Factory again for the next case, so the game is
        // restarted first and no objects of this case remain to be paired.
        m_game.Restart();
    }
}

TEST_F(LevelLoaderTest, ObjectsArePlacedRelativeToTheCameraMoveTarget)
{
    // Load is not used here because the camera has to be moved between Graphics::Init and the
    // level load; Load's own Graphics::Init would come after the move.
    Graphics::Init(false, 1920, 1080, 0, Point3d(0, 0, 0), TextureTable(), DrawList());
    Graphics::MoveCamera(Point3d(50, 10, 0), 0.0f, 32.0f);
    m_tree.Write("..\\Assets\\Levels\\L.json", R"({"L": {"Marker": {"Translation": {"x": 1, "y": 1, "z": 0.2},
        "MoveGoal": {"x": 7, "y": 7, "z": 0}}}})");
    Factory::Init();
    Factory::LoadLevel("L");
    ASSERT_EQ(Sleeping().size(), 1u);
    // The camera target (50, 10) plus the entry's (1, 1) gives (51, 11), and z stays at the
    // entry's 0.2. The place comes from Translation; the MoveGoal beside it does not replace it.
    EXPECT_EQ(TransformOf(Sleeping()[0]).GetTranslation(), Point3d(51, 11, 0.2f));
}

TEST_F(LevelLoaderTest, BadDataIsReportedAndSkippedWhileTheRestLoads)
{
    // Each file in this group breaks one rule: a required key is missing, component names are
    // unknown, the root member differs from the file name, the text is not JSON, or values have
    // the wrong type.
    m_tree.Write("..\\Assets\\Resources\\Archetypes\\Broken\\NoRotation.json",
                 R"({"NoRotation": {"Transform": {"Scale": {"x": 1, "y": 1}}, "ProbeBehavior": {}}})");
    // Component names are case-sensitive, so "transform" is as unknown as "Wobbler", and only the
    // properly spelt Transform is left to count.
    m_tree.Write("..\\Assets\\Resources\\Archetypes\\Broken\\Unknown.json",
                 R"({"Unknown": {"Transform": {"Rotation": 0}, "transform": {}, "Wobbler": {}}})");
    m_tree.Write("..\\Assets\\Resources\\Archetypes\\Broken\\Misnamed.json",
                 R"({"Other": {"Transform": {"Rotation": 0}}})");
    m_tree.Write("..\\Assets\\Resources\\Archetypes\\Broken\\Garbage.json", "{ this is not json");
    m_tree.Write("..\\Assets\\Resources\\Archetypes\\Broken\\Strings.json",
                 R"({"Strings": {"Transform": {"Translation": "here", "Scale": 3, "Rotation": "none"}}})");
    // Only the last Marker makes an object. The first entry is a camera entry without a width, the
    // next four are malformed, and the bad IsGameLevel counts as false without stopping the load.
    Load(R"({"L": {
        "Main Camera": {},
        "Crate": {"Translation": {"x": "left", "y": 0, "z": 0}},
        "Crate": {"Rotation": "fast"},
        "Marker": {"CameraSize": 0},
        "Marker": "not an entry",
        "Marker": {"Translation": {"x": 2, "y": 0, "z": 0}, "Scale": {"x": 1, "y": 1}},
        "IsGameLevel": "yes"}})");

    const ObjectList* archetypes = Factory::GetArchetypes();
    // A damaged component block costs the archetype that block only; a damaged file or a wrong
    // root member costs the whole archetype, as the checks on Misnamed and Garbage show.
    ASSERT_NE(archetypes->Find("NoRotation"), nullptr);
    EXPECT_EQ(archetypes->Find("NoRotation")->GetComponent(TRANSFORM), nullptr) << "malformed block dropped";
    EXPECT_NE(archetypes->Find("NoRotation")->GetComponent(BEHAVIOR), nullptr)
        << "the rest of the file is kept";
    ASSERT_NE(archetypes->Find("Unknown"), nullptr);
    EXPECT_EQ(archetypes->Find("Unknown")->Components().size(), 1u);
    EXPECT_EQ(archetypes->Find("Misnamed"), nullptr);
    EXPECT_EQ(archetypes->Find("Other"), nullptr);
    EXPECT_EQ(archetypes->Find("Garbage"), nullptr);
    EXPECT_EQ(archetypes->Find("Strings")->GetComponent(TRANSFORM), nullptr);

    const std::vector<GameObject*> objects = Sleeping();
    ASSERT_EQ(objects.size(), 1u) << "only the good entry becomes an object";
    EXPECT_EQ(TransformOf(objects[0]).GetTranslation(), Point3d(2, 0, 0)) << "skipped entries carry nothing";
    EXPECT_FALSE(m_isGameLevel);

    TraceCapture quiet;
    // Archetype problems were traced during Factory::Init and level problems during LoadLevel.
    // Load moved the first part out of the capture, so the two are joined before searching.
    const std::string text = m_initTrace + m_trace.Text();
    // Each text is looked for on its own, so the order of the reports does not matter. Some leave
    // out the file path and check only the block, the key and the reason.
    for (const char* expected : {
             "JSON ERROR: [..\\Assets\\Resources\\Archetypes\\Broken\\NoRotation.json] block [Transform] key "
             "[Rotation]: "
             "required key is missing; the block is skipped\n",
             "[..\\Assets\\Resources\\Archetypes\\Broken\\Unknown.json] component [transform]: no component "
             "has that name",
             "[..\\Assets\\Resources\\Archetypes\\Broken\\Unknown.json] component [Wobbler]: no component "
             "has that name",
             "[..\\Assets\\Resources\\Archetypes\\Broken\\Misnamed.json] root: has no member named "
             "[Misnamed]",
             "[..\\Assets\\Resources\\Archetypes\\Broken\\Garbage.json] is not valid JSON",
             "block [Transform/Translation]: must be an object, found a string",
             "block [L/Crate/Translation] key [x]: expected a number, found a string",
             "block [L/Crate] key [Rotation]: expected a number, found a string",
             "JSON ERROR: [..\\Assets\\Levels\\L.json] block [L/Main Camera] key [CameraSize]: required key "
             "is missing; the view keeps its width of 32\n",
             "block [L/Marker] key [CameraSize]: must be above 0",
             "block [L/Marker]: must be an object, found a string",
             "block [L] key [IsGameLevel]: expected a bool, found a string; the level is not a game level",
         })
    {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n---\n" << text;
    }
    // Text that cannot be parsed and a file that cannot be opened are separate failures with
    // separate messages, and only the first may appear for this file.
    EXPECT_EQ(text.find("Garbage.json failed to open"), std::string::npos)
        << "a parse error is not a failed open";
}

TEST_F(LevelLoaderTest, MissingAndMisnamedLevelFiles)
{
    m_tree.Write("..\\Assets\\Levels\\Wrong.json", R"({"Right": {"Marker": {}}})");
    Load(R"({"L": {}})");
    // Drops the text of the successful load, because the next Take is compared as a whole.
    m_trace.Take();
    const LevelDescription nowhere = ReadLevelFile("Nowhere");
    EXPECT_EQ(nowhere.read, LevelFileRead::NotOpened);
    EXPECT_FALSE(nowhere.isGameLevel);
    // Two messages follow each other without a newline or a space, and the comparison fixes that
    // exact text.
    EXPECT_EQ(m_trace.Take(), "File :..\\Assets\\Levels\\Nowhere.json failed to open"
                              "FACTORY: level file: NowhereFailed to open!");
    const LevelDescription wrong = ReadLevelFile("Wrong");
    // The file opens and is valid JSON, but its root member is "Right", so the result is Malformed
    // rather than NotOpened.
    EXPECT_EQ(wrong.read, LevelFileRead::Malformed);
    EXPECT_TRUE(wrong.entries.empty());
    EXPECT_NE(m_trace.Take().find("root: has no member named [Wrong]"), std::string::npos);
    // The current level is still the empty "L"; reading two other files has put nothing on its
    // list.
    EXPECT_TRUE(Sleeping().empty());
}

TEST_F(LevelLoaderTest, SecondArchetypeOfTheSameNameOnlyRetunesTheScale)
{
    // Lies in another folder than the first Crate.json but has the same name. The checks below
    // show that the definition under Props stays the base: its rotation of 0 and its behavior
    // remain, and only the scale changes to (5, 6).
    m_tree.Write("..\\Assets\\Resources\\Archetypes\\Retune\\Crate.json",
                 R"({"Crate": {"Transform": {"Scale": {"x": 5, "y": 6}, "Rotation": 3}}})");
    Load(R"({"L": {}})");
    const ObjectList* archetypes = Factory::GetArchetypes();
    const GameObject* crate = archetypes->Find("Crate");
    EXPECT_EQ(TransformOf(crate).GetScale(), Vector2d(5, 6));
    EXPECT_FLOAT_EQ(TransformOf(crate).GetRotation(), 0.0f);
    EXPECT_NE(crate->GetComponent(BEHAVIOR), nullptr);
    EXPECT_EQ(archetypes->Size(), 3u) << "Crate and Marker (the retune is dropped) and the built-in Light";
}

// Only a behavior that takes a level entry's way ("NextLevel", "PrevLevel") takes it; on any other object
// the author hears that the key does nothing.
TEST_F(LevelLoaderTest, AWayOnAnObjectThatCannotTakeItIsToldToTheChecker)
{
    FindingCollector findings;
    // Crate does have a behavior, yet both its keys are expected to be reported, so having some
    // behavior is not enough to take a way.
    Load(R"({"L": {"Crate": {"NextLevel": "GS_L", "PrevLevel": "GS_L"}, "Marker": {"NextLevel": "GS_L"}}})");
    ASSERT_EQ(Sleeping().size(), 2u);
    std::vector<std::string> keys;
    for (const Finding& finding : findings.Findings())
    {
        // Filters by reason, so that findings about anything else in this level do not affect the
        // expected list.
        if (finding.reason.find("has no effect") != std::string::npos)
        {
            keys.push_back(finding.key);
        }
    }
    EXPECT_THAT(keys, ::testing::UnorderedElementsAre("L/Crate/NextLevel", "L/Crate/PrevLevel",
                                                      "L/Marker/NextLevel"));
}

// A level file of more entries than a level may place gets the most it may, and the player is told once
// which level was cut short.
TEST_F(LevelLoaderTest, ALevelOfMoreObjectsThanALevelMayHoldIsCutAtTheBound)
{
    std::string entries;
    // Ten entries over the limit, 32778 in all, so the cut can be told from a level that just fits
    // and a message per refused entry would show.
    for (std::size_t i = 0; i < Factory::kMaxLevelObjects + 10; ++i)
    {
        entries += std::string(i == 0 ? "" : ", ") + R"("Crate": {"Translation": {"x": 0, "y": 0, "z": 0}})";
    }
    // The message for the player goes to the error stream, not to the trace. The capture must be
    // opened before Load and collected once after it.
    testing::internal::CaptureStderr();
    Load(R"({"L": {"Main Camera": {"CameraSize": 32}, )" + entries + "}}");
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Sleeping().size(), Factory::kMaxLevelObjects);
    // Equality with the whole stream proves that the ten refused entries cause one message
    // together.
    EXPECT_EQ(told,
              "glooptown: the level L places 32768 objects, the most a level may; the rest are left out "
              "(first refused: Crate)\n");
}

namespace
{
// The loader alone: what it reads from a level file, with no object manager started.
class LevelDescriptionTest : public ::testing::Test
{
protected:
    // Reads the level "L" of the file content `level`; without one, of no file at all.
    LevelDescription Read(const std::optional<std::string>& level)
    {
        // Tests call this repeatedly, so the file of the previous case is removed first; otherwise
        // a case without content would read the old level. Removing a file that does not exist is
        // not an error.
        std::filesystem::remove(m_tree.Root() / "Assets" / "Levels" / "L.json");
        if (level)
        {
            m_tree.Write("..\\Assets\\Levels\\L.json", *level);
        }
        // Discards earlier text, so the test's next Take returns what this one read wrote.
        m_trace.Take();
        return ReadLevelFile("L");
    }

    HeadlessGame m_game;
    ScratchTree m_tree;
    TraceCapture m_trace;
};

// The message has no newline at its end, so any report that follows is joined directly to it; the
// expected strings below are built that way.
const char* const kOpened = "File: ..\\Assets\\Levels\\L.json opened successfully";
} // namespace

TEST_F(LevelDescriptionTest, EntriesCarryTheirPlacesAndKeepTheirOwnSettings)
{
    // Exit gives all the values that can carry, Lift gives none of them, and Ghost gives only a
    // new place. Comparing the three separates carried values from an entry's own.
    const LevelDescription level = Read(R"({"L": {
        "Backdrop": {},
        "Main Camera": {"CameraSize": 40},
        "Exit": {"Translation": {"x": 3, "y": 4, "z": 0.5}, "Scale": {"x": 2, "y": 1}, "Rotation": 0.5,
                 "NextLevel": "GS_Two", "PrevLevel": "GS_One", "CogID": -2},
        "Lift": {"MovementSpeed": 1.5, "PauseTime": 0.25, "ID": 7, "CogID": 0},
        "Ghost": {"Translation": {"x": -1, "y": 0, "z": 0}, "MoveGoal": {"x": 9, "y": 9, "z": 0}},
        "IsGameLevel": true,
        "Main Camera": {"CameraSize": 20}}})");
    EXPECT_EQ(m_trace.Take(), kOpened) << "a well-formed level writes nothing more while it is read";
    EXPECT_EQ(Factory::GetCurrentSleepList(), nullptr) << "reading places nothing";
    EXPECT_EQ(level.read, LevelFileRead::Read);
    EXPECT_EQ(level.name, "L");
    EXPECT_EQ(level.path, "..\\Assets\\Levels\\L.json");
    EXPECT_TRUE(level.isGameLevel);
    EXPECT_FLOAT_EQ(level.cameraZoom, 40.0f) << "the first \"Main Camera\" gives the view's width";

    std::vector<std::string> names;
    for (const LevelEntry& entry : level.entries)
    {
        names.push_back(entry.name);
    }
    EXPECT_THAT(names,
                ::testing::ElementsAre("Backdrop", "Main Camera", "Exit", "Lift", "Ghost", "Main Camera"))
        << "every entry in file order, repeated names and unknown archetypes too";
    const LevelEntry& backdrop = level.entries[0];
    EXPECT_EQ(backdrop.scale, Vector2d(0, 0)) << "no Scale given yet: scale zero";
    EXPECT_FALSE(backdrop.givesScale);
    EXPECT_FALSE(backdrop.cameraSize);
    // Each camera entry keeps its own size, although only the first one, 40, sets the level's
    // width.
    EXPECT_EQ(level.entries[1].cameraSize, 40);
    EXPECT_EQ(level.entries[5].cameraSize, 20);

    const LevelEntry& exit = level.entries[2];
    EXPECT_EQ(exit.translation, Point3d(3, 4, 0.5f));
    EXPECT_EQ(exit.scale, Vector2d(2, 1));
    EXPECT_TRUE(exit.givesScale);
    EXPECT_FLOAT_EQ(exit.rotation, 0.5f);
    EXPECT_EQ(exit.settings.nextLevel, "GS_Two");
    EXPECT_EQ(exit.settings.prevLevel, "GS_One");
    // Exit does not give this setting, and an absent setting tests as false.
    EXPECT_FALSE(exit.settings.movementSpeed);
    EXPECT_EQ(exit.cogId, -2);

    const LevelEntry& lift = level.entries[3];
    EXPECT_EQ(lift.translation, Point3d(3, 4, 0.5f)) << "carried";
    EXPECT_EQ(lift.scale, Vector2d(2, 1)) << "carried";
    EXPECT_FALSE(lift.givesScale) << "carried, not given";
    EXPECT_FLOAT_EQ(lift.rotation, 0.5f) << "carried";
    EXPECT_FALSE(lift.settings.nextLevel) << "a way is the entry's own, never carried";
    EXPECT_EQ(lift.settings.movementSpeed, 1.5f);
    EXPECT_FLOAT_EQ(lift.settings.pauseTime, 0.25f);
    EXPECT_EQ(lift.cogId, 0) << "a CogID of 0 is kept as given, for the checker to name";

    // Ghost's own place replaces the carried (3, 4, 0.5), and its MoveGoal of (9, 9, 0) does not
    // take part.
    EXPECT_EQ(level.entries[4].translation, Point3d(-1, 0, 0));
    EXPECT_FALSE(level.entries[4].cogId);
}

// Each malformed entry between two good ones: the trace names file, block and key exactly as the game
// has always written it, the entry is left out, and the entry after it carries nothing from it, not even
// the place and scale it gave well.
TEST_F(LevelDescriptionTest, AMalformedEntryIsReportedLeftOutAndCarriesNothing)
{
    struct Case
    {
        // The malformed entry's keys, after a good place and scale.
        const char* keys;
        // The middle of the expected report: the loop puts the opening line and the file path
        // before it and the consequence after it.
        const char* line;
    };
    // A speed without a pause time is an error too: MovementSpeed makes PauseTime required, so the
    // report names a key that the entry does not contain.
    const Case cases[] = {
        {R"("Translation": {"x": "left", "y": 0, "z": 0})",
         "block [L/Crate/Translation] key [x]: expected a number, found a string"},
        {R"("Scale": 3)", "block [L/Crate/Scale]: must be an object, found a number"},
        {R"("Rotation": "fast")", "block [L/Crate] key [Rotation]: expected a number, found a string"},
        {R"("CameraSize": 0)", "block [L/Crate] key [CameraSize]: must be above 0"},
        {R"("NextLevel": 2)", "block [L/Crate] key [NextLevel]: expected a string, found a number"},
        {R"("MovementSpeed": 2)", "block [L/Crate] key [PauseTime]: required key is missing"},
        {R"("CogID": 1.5)",
         "block [L/Crate] key [CogID]: expected a whole number that fits 32 bits, found a number"},
    };
    for (const Case& c : cases)
    {
        // The case's keys come after a good place and scale. In the first two cases the entry
        // therefore has the same key twice, and the bad second value must still be noticed.
        const LevelDescription level = Read(std::string(R"({"L": {"Marker": {"Scale": {"x": 1, "y": 1}},
                "Crate": {"Translation": {"x": 7, "y": 7, "z": 0}, "Scale": {"x": 5, "y": 5}, )") +
                                            c.keys + R"(}, "Marker": {}}})");
        EXPECT_EQ(m_trace.Take(), std::string(kOpened) + "JSON ERROR: [..\\Assets\\Levels\\L.json] " +
                                      c.line + "; the object is not created at all\n")
            << c.keys;
        ASSERT_EQ(level.entries.size(), 2u) << c.keys;
        EXPECT_EQ(level.entries[1].name, "Marker");
        // Neither Marker gives a place, so anything but zero would be the (7, 7) of the rejected
        // Crate.
        EXPECT_EQ(level.entries[1].translation, Point3d(0, 0, 0)) << c.keys;
        EXPECT_EQ(level.entries[1].scale, Vector2d(1, 1)) << "the scale of the last good entry: " << c.keys;
    }
    // An entry that is not an object at all has no key to name, so the report stops at the block.
    const LevelDescription level = Read(R"({"L": {"Marker": {}, "Crate": "not an entry"}})");
    EXPECT_EQ(m_trace.Take(),
              std::string(kOpened) +
                  "JSON ERROR: [..\\Assets\\Levels\\L.json] block [L/Crate]: must be an object, "
                  "found a string; the object is not created at all\n");
    EXPECT_EQ(level.entries.size(), 1u);
}

TEST_F(LevelDescriptionTest, AFileThatCannotBeReadHasNoEntries)
{
    struct Case
    {
        // No value means that no file is written, which is the case that cannot be opened.
        std::optional<std::string> content;
        LevelFileRead read;
        const char* line;
    };
    // The last case differs in kind: the root is sound, so the read succeeds although both values
    // in it are bad, and each falls back to its default.
    const Case cases[] = {
        {std::nullopt, LevelFileRead::NotOpened,
         "File :..\\Assets\\Levels\\L.json failed to openFACTORY: level file: LFailed to open!"},
        {"{ not json", LevelFileRead::Malformed, "is not valid JSON"},
        {R"({"Other": {"Marker": {}}})", LevelFileRead::Malformed, "root: has no member named [L]"},
        {R"({"L": [1, 2]})", LevelFileRead::Malformed,
         "root member [L]: must be an object of level entries, file skipped"},
        {R"({"L": {"IsGameLevel": "yes", "Main Camera": {"CameraSize": "wide"}}})", LevelFileRead::Read,
         "block [L] key [IsGameLevel]: expected a bool, found a string; the level is not a game level"},
    };
    for (const Case& c : cases)
    {
        const LevelDescription level = Read(c.content);
        const std::string trace = m_trace.Take();
        EXPECT_EQ(level.read, c.read) << trace;
        EXPECT_NE(trace.find(c.line), std::string::npos) << trace;
        EXPECT_FALSE(level.isGameLevel) << trace;
        EXPECT_FLOAT_EQ(level.cameraZoom, 32.0f) << "the default width: " << trace;
    }
}

// The manager places each entry as it is read: an entry's problem is told between the lines of the
// objects before and after it, as when the loader made the objects itself.
TEST_F(LevelLoaderTest, AnEntrysProblemIsToldBetweenTheObjectsAroundIt)
{
    // The malformed Crate stands between two entries that each make an object, which gives the
    // report a line to follow and a line to precede.
    Load(R"({"L": {"Marker": {}, "Crate": {"Rotation": "fast"}, "Crate": {}}})");
    const std::string trace = m_trace.Text();
    const std::size_t marker = trace.find("Object added to SleepList: [Marker]");
    const std::size_t problem = trace.find("block [L/Crate] key [Rotation]");
    // Finds the second Crate entry, because the malformed one creates no object and Load has
    // already taken the archetype lines out of the capture.
    const std::size_t crate = trace.find("Name : [Crate]");
    // The three lines must be found before their positions are compared. A missing line gives
    // npos, the largest value, and would pass as coming last.
    ASSERT_NE(marker, std::string::npos) << trace;
    ASSERT_NE(problem, std::string::npos) << trace;
    ASSERT_NE(crate, std::string::npos) << trace;
    EXPECT_LT(marker, problem) << trace;
    EXPECT_LT(problem, crate) << trace;
}

// What the level was placed from stays with it while it is loaded: each entry with the object it made,
// none for a camera entry or an archetype nobody has.
TEST_F(LevelLoaderTest, TheLevelKeepsWhatEachEntryPlaced)
{
    Load(R"({"L": {"Crate": {"CameraSize": 20}, "Ghost": {}, "Marker": {}, "Crate": {"CogID": 3}}})");
    const PlacedLevel* placed = Factory::GetPlacedFrom(Factory::GetCurrentLevel());
    ASSERT_NE(placed, nullptr);
    ASSERT_EQ(placed->description.entries.size(), 4u);
    // The two lists run in parallel: objectOfEntry[i] belongs to entries[i] and is empty where
    // nothing was placed, so the indices do not shift.
    ASSERT_EQ(placed->objectOfEntry.size(), 4u);
    EXPECT_TRUE(placed->objectOfEntry[0].Empty()) << "a camera entry places nothing";
    EXPECT_TRUE(placed->objectOfEntry[1].Empty()) << "nor does an unknown archetype";
    const std::vector<GameObject*> objects = Sleeping();
    ASSERT_EQ(objects.size(), 2u);
    // The first two entries placed nothing, so entry 2 made the first object and entry 3 the
    // second.
    EXPECT_EQ(placed->objectOfEntry[2].Get(), objects[0]);
    EXPECT_EQ(placed->objectOfEntry[3].Get(), objects[1]);
    EXPECT_EQ(placed->description.entries[3].cogId, 3);

    // The old pointer is kept only as a lookup key. After the new level is loaded and activated it
    // must not be dereferenced.
    Level* level = Factory::GetCurrentLevel();
    Factory::LoadLevel("L");
    Factory::ActivateCurrentLevel();
    EXPECT_EQ(Factory::GetPlacedFrom(level), nullptr) << "dropped with the level it described";
    EXPECT_NE(Factory::GetPlacedFrom(Factory::GetCurrentLevel()), nullptr);
}
