/*
 * Drives the level editor, the level list, test play and live reload the way an author would, with
 * key presses, clicks and file changes fed into a headless game. The fixture writes a small set of
 * levels and one archetype to a scratch tree, installs a fake file watcher and the tools, and
 * starts the game on them. Each test then feeds input, runs frames and looks at the tools' state,
 * the current level's object lists and the files on disk. Input has to be pumped before the frame
 * that should react to it, because a frame updates first and pumps last.
 */
#include "editor/AuthorTools.h"

#include "editor/LevelWriter.h"
#include "engine/TraceCapture.h"
#include "game/DevelopmentTool.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "graphics/DevDraw.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "physics/Transform.h"
#include "platform/FakeFileWatcher.h"
#include "platform/Scancodes.h"
#include "support/HeadlessGame.h"
#include "support/ScratchTree.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{
constexpr const char* kSign = "..\\Assets\\Resources\\Archetypes\\Sign.json";
constexpr const char* kFirst = "..\\Assets\\Levels\\First.json";
// The waits in the live reload tests are counted in these frames: Frame(30) is half a second of
// game time, Frame(60) a whole one.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kControl = 224;

// Only the x scale varies; y stays 0.5, so a test can tell the archetype's scale from the level
// entry's 1 by 1.
std::string SignArchetype(double scale)
{
    return R"({"Sign": {"Transform": {"Scale": {"x": )" + std::to_string(scale) +
           R"(, "y": 0.5}, "Rotation": 0}}})";
}

// The level file of "First": a sign at (x, 0), with extra members as given.
std::string FirstLevel(int x, const std::string& more = "")
{
    // Laid out exactly as the editor saves, since a test compares the saved file with this text
    // character by character. The extra text lands inside the sign's braces after "Scale", so it
    // must begin with a comma or with the brace that closes the sign.
    return "{\n    \"First\": {\n        \"Main Camera\": {\"CameraSize\": 32},\n        \"Sign\": "
           "{\"Translation\": "
           "{\"x\": " +
           std::to_string(x) + ", \"y\": 0, \"z\": 0}, \"Scale\": {\"x\": 1, \"y\": 1}" + more +
           "}\n    }\n}\n";
}

class AuthorToolsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_tree.Write(kSign, SignArchetype(0.5));
        m_tree.Write(kFirst, FirstLevel(1));
        m_tree.Write("..\\Assets\\Levels\\Second.json", R"({"Second": {"Sign": {}}})");
        m_tree.Write("..\\Assets\\Levels\\Unlisted.json", R"({"Unlisted": {"Sign": {}}})");
        m_tree.Write("..\\Assets\\Levels\\GameStates.txt",
                     "[GS_First,First]\n[GS_Second,Second]\n[GS_QUIT,~]\n");
        FileWatcher::Use(&m_watcher);
        DevelopmentTool::Use(&m_tools);
        Graphics::Init(false, 1920, 1080, 0, Point3d(0, 0, 0), TextureTable(), DrawList());
        Factory::Init();
        ASSERT_TRUE(GSM::Init());
        m_tools.Start();
    }

    // The members are destroyed only after TearDown, so the game must let go of the pointers to
    // m_tools and m_watcher here, while both still exist.
    void TearDown() override
    {
        DevelopmentTool::Use(nullptr);
        FileWatcher::Use(nullptr);
    }

    // One frame as the engine runs it: the state's update (the tools first), then input.
    void Frame(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            // The update sees whatever was pumped before this call; the pump after it carries the
            // input state on, so a tap does not count as new in the following frame.
            GSM::Update(kFrame);
            m_game.PumpInput();
            DevDraw::Clear();
        }
    }

    void Tap(int scancode)
    {
        // Down and up go into the same pump, and the tools must still take it as a press. The pump
        // before Frame is what puts the key in front of that frame's update.
        m_game.Input().KeyDown(scancode);
        m_game.Input().KeyUp(scancode);
        m_game.PumpInput();
        Frame();
    }

    void ControlTap(int scancode)
    {
        // Control gets a pump of its own, so it is already held when the tapped key arrives, and
        // it is let go only after Tap has run its frame.
        m_game.Input().KeyDown(kControl);
        m_game.PumpInput();
        Tap(scancode);
        m_game.Input().KeyUp(kControl);
        m_game.PumpInput();
    }

    // A left click at a pixel of the 1920 x 1080 window.
    void Click(int x, int y)
    {
        // The mouse is moved before the button goes down, so the press lands at the new place.
        m_game.Input().MoveMouse(x, y);
        m_game.Input().MouseButton(1, true);
        m_game.Input().MouseButton(1, false);
        m_game.PumpInput();
        Frame();
    }

    static std::vector<GameObject*> Objects(const ObjectList& list) { return {list.begin(), list.end()}; }

    // Built in this order and destroyed in reverse: the tools go first and the headless game last.
    HeadlessGame m_game;
    ScratchTree m_tree;
    TraceCapture m_trace;
    FakeFileWatcher m_watcher;
    AuthorTools m_tools;
};

std::string ReadLevel(const std::string& name)
{
    return ReadWhole(std::filesystem::path("..") / "Assets" / "Levels" / (name + ".json"));
}

TEST_F(AuthorToolsTest, TheEditorShowsTheLevelStillAndSavesOnlyWhatTheCheckerPasses)
{
    // A CogID that no other entry shares is a finding, which gives the editor a reason to refuse
    // the save.
    m_tree.Write(kFirst, FirstLevel(1, ", \"CogID\": 2"));
    Tap(Scancode::kF3);
    ASSERT_TRUE(m_tools.Editor().IsOpen());
    const Level* shown = Factory::GetCurrentLevel();
    EXPECT_EQ(shown->activeList->Size(), 0u) << "the edited level is shown, not played";
    ASSERT_EQ(shown->sleepList->Size(), 1u);
    ASSERT_EQ(m_tools.Editor().Findings().size(), 1u) << "the lone CogID";

    // The save is refused with the reason, and the file stays as it was.
    const std::string before = ReadLevel("First");
    ControlTap(Scancode::kS);
    // Finding the text at position 0 means that the message starts with it; the wording after the
    // key is left open.
    EXPECT_EQ(m_tools.Editor().Message().rfind("NOT SAVED: First/Sign/CogID", 0), 0u)
        << m_tools.Editor().Message();
    EXPECT_EQ(ReadLevel("First"), before);

    // Choose the sign (at x 1: 60 pixels right of the centre) and take its CogID down to none in the
    // panel; the checker is then content and the save goes through.
    Click(1020, 540);
    // Each click takes one off the CogID: 2 to 1, then 1 to 0, and at 0 the member is gone from
    // the entry. That is why the saved file equals FirstLevel(1) with nothing extra.
    Click(322, 866);
    Click(322, 866);
    EXPECT_TRUE(m_tools.Editor().Findings().empty());
    ControlTap(Scancode::kS);
    EXPECT_EQ(m_tools.Editor().Message().rfind("SAVED", 0), 0u) << m_tools.Editor().Message();
    EXPECT_EQ(ReadLevel("First"), FirstLevel(1));
    EXPECT_TRUE(Factory::GetCurrentLevel()->activeList->Size() == 0u) << "still editing";

    // Leaving the editor plays the level as saved.
    Tap(Scancode::kF3);
    Frame();
    EXPECT_FALSE(m_tools.Editor().IsOpen());
    EXPECT_EQ(Factory::GetCurrentLevel()->activeList->Size(), 1u);
}

TEST_F(AuthorToolsTest, TestPlayRunsTheUnsavedLevelAndComesBack)
{
    Tap(Scancode::kF3);
    // Move the sign from x 1 to x -3 with a drag, and play it unsaved.
    m_game.Input().MoveMouse(1020, 540);
    // The press gets a frame of its own before the mouse moves, so that the drag begins on the
    // sign.
    m_game.Input().MouseButton(1, true);
    m_game.PumpInput();
    Frame();
    // The camera shows 32 units over 1920 pixels, 60 to a unit. Pixel 780 is 180 left of the
    // centre at 960, which is x -3.
    m_game.Input().MoveMouse(780, 540);
    m_game.PumpInput();
    Frame();
    const std::vector<GameObject*> dragged = Objects(*Factory::GetCurrentLevel()->sleepList);
    ASSERT_EQ(dragged.size(), 1u);
    EXPECT_EQ(dragged[0]->GetComponent<Transform>()->GetTranslation(), Point3d(-3, 0, 0))
        << "it follows the hand";
    m_game.Input().MouseButton(1, false);
    m_game.PumpInput();
    Frame();
    Tap(Scancode::kF5);
    Frame();
    ASSERT_TRUE(m_tools.Editor().IsTestPlaying());
    // The level is asked for afresh after each switch between editing and playing, and the objects
    // are looked for in the other list: the active one in play, the sleeping one in the editor.
    const std::vector<GameObject*> played = Objects(*Factory::GetCurrentLevel()->activeList);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0]->GetComponent<Transform>()->GetTranslation(), Point3d(-3, 0, 0));
    EXPECT_EQ(ReadLevel("First"), FirstLevel(1)) << "test play saves nothing";

    Tap(Scancode::kF5);
    EXPECT_FALSE(m_tools.Editor().IsTestPlaying());
    EXPECT_EQ(Factory::GetCurrentLevel()->activeList->Size(), 0u) << "back in the editor, the level is still";
    // Undo takes the move back.
    ControlTap(Scancode::kZ);
    const std::vector<GameObject*> shown = Objects(*Factory::GetCurrentLevel()->sleepList);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->GetComponent<Transform>()->GetTranslation(), Point3d(1, 0, 0));
}

TEST_F(AuthorToolsTest, TheLevelListPlaysALevelNoStateNames)
{
    EXPECT_EQ(LevelListScreen::ListLevels(), (std::vector<std::string>{"First", "Second", "Unlisted"}));
    Tap(Scancode::kF2);
    // The list opens on its first row, so two steps down go from First past Second to Unlisted,
    // which has a file but no line in GameStates.txt.
    Tap(Scancode::kDown);
    Tap(Scancode::kDown);
    Tap(Scancode::kReturn);
    Frame();
    ASSERT_NE(GSM::GetCurrentState(), nullptr);
    EXPECT_EQ(GSM::GetCurrentState()->GetName(), "GS_Unlisted");
    EXPECT_EQ(Factory::GetCurrentLevelName(), "Unlisted");
    // Playing the level already in play starts it again.
    LevelListScreen::Play("Unlisted");
    EXPECT_EQ(GSM::GetNextStateName(), "GS_RESTART");
    // A state named like the level but loading another one is not taken for it.
    GSM::AddState("GS_Second2", "First");
    EXPECT_EQ(LevelListScreen::StateFor("Second2").GetName(), "GS_Second2_Level");
    // GS_Second2 is taken by a state that loads First, so the level gets a state with "_Level"
    // added to its name, and that one loads the right file.
    EXPECT_EQ(LevelListScreen::StateFor("Second2").GetLevelFile(), "Second2");
}

TEST_F(AuthorToolsTest, LiveReloadWaitsForAWholeFileThenRestartsTheLevelWithIt)
{
    EXPECT_EQ(m_watcher.Folders(), (std::set<std::string>{"..\\Assets\\"}));
    // The trace is searched from its start, so this stays true after the first restart; the checks
    // that expect no restart have to come before it.
    const auto restarts = [this]
    { return m_trace.Text().find("Restarting state GS_First") != std::string::npos; };

    // Another level's file is not this level's data.
    m_watcher.Change("..\\Assets\\Levels\\Second.json");
    Frame(30);
    EXPECT_FALSE(restarts());

    // The extra text closes the sign and opens a second entry, Ghost, whose closing brace is the
    // one FirstLevel adds. Ghost has no archetype, so it makes no object and gives one finding.
    const std::string next = FirstLevel(4, "}, \"Ghost\": {\"Scale\": {\"x\": 1, \"y\": 1}");
    m_tree.Write(kFirst, next.substr(0, next.size() / 2));
    m_watcher.Change(kFirst);
    Frame(60);
    EXPECT_FALSE(restarts()) << "half a file is waited for";

    // No change is announced to the watcher this time: the reloader must look again by itself at
    // the file it could not read.
    m_tree.Write(kFirst, next);
    Frame(30);
    ASSERT_TRUE(restarts()) << "a finished file needs no new change to be seen";
    const std::vector<GameObject*> objects = Objects(*Factory::GetCurrentLevel()->activeList);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]->GetComponent<Transform>()->GetTranslation(), Point3d(4, 0, 0));
    ASSERT_EQ(m_tools.Reloader().Findings().size(), 1u);
    EXPECT_EQ(m_tools.Reloader().Findings()[0].key, "First/Ghost");
    // Just one: neither the other level's change nor the half file was counted.
    EXPECT_EQ(m_tools.Reloader().Reloads(), 1);
}

TEST_F(AuthorToolsTest, LiveReloadBuildsTheArchetypesAgain)
{
    m_tree.Write(kSign, SignArchetype(2));
    m_watcher.Change(kSign);
    Frame(30);
    EXPECT_EQ(m_tools.Reloader().Reloads(), 1);
    const std::vector<GameObject*> objects = Objects(*Factory::GetCurrentLevel()->activeList);
    ASSERT_EQ(objects.size(), 1u);
    // The entry's scale of 1 by 1 multiplies the archetype's 2 by 0.5, so the new archetype shows
    // through unchanged.
    EXPECT_EQ(objects[0]->GetComponent<Transform>()->GetScale(), Vector2d(2, 0.5f));
}
} // namespace

TEST_F(AuthorToolsTest, TheToolsReadTheMouseThroughTheLetterboxAndTakeNoPressInABar)
{
    // Windowed and dragged tall: the 1000 x 563 picture lies at y 218 of the 1000 x 1000 window.
    Graphics::ToggleFullscreen();
    // At 16:9 a picture 1000 wide is 562.5 high, rounded to 563; half of the remaining 437 rows
    // gives the bar of 218 above it.
    m_game.Windows().ResizeByPlayer(Graphics::GetNativeWindow(), 1000, 1000);
    Graphics::Render(0.0f);
    ToolMouse mouse;
    m_game.Input().MoveMouse(500, 218);
    m_game.PumpInput();
    mouse.Update();
    EXPECT_NEAR(mouse.Picture().x, 960.0f, 0.5f) << "the top middle of the picture, in its own pixels";
    EXPECT_NEAR(mouse.Picture().y, 0.0f, 0.5f);
    // The top edge is 540 pixels above the centre, and 540 / 60 is 9 units.
    EXPECT_NEAR(mouse.World().y, 9.0f, 1e-3f);

    // A press on the picture is the tools'; one in the bar above is nobody's, but its release still
    // ends a drag begun on the picture.
    m_game.Input().MouseButton(1, true);
    m_game.PumpInput();
    mouse.Update();
    EXPECT_TRUE(mouse.Pressed());
    // Row 100 is above 218, so the release happens inside the bar.
    m_game.Input().MoveMouse(500, 100);
    m_game.Input().MouseButton(1, false);
    m_game.PumpInput();
    mouse.Update();
    EXPECT_TRUE(mouse.Released());
    EXPECT_FALSE(mouse.Held());
    m_game.Input().MouseButton(1, true);
    m_game.PumpInput();
    mouse.Update();
    EXPECT_FALSE(mouse.Pressed()) << "a press in a bar";
    EXPECT_FALSE(mouse.Held());
}
