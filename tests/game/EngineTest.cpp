#include "game/Engine.h"

#include "engine/TraceCapture.h"
#include "game/GSM.h"
#include "input/InputManager.h"
#include "platform/Clock.h"
#include "platform/InputSource.h"
#include "platform/Scancodes.h"
#include "support/HeadlessGame.h"
#include "support/ScratchTree.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Answers a scripted series of readings, then keeps the last one moving by 1 ms; records sleeps and the
// moments the limiter waits for finely.
class ScriptedClock : public Clock
{
public:
    std::uint32_t Milliseconds() override
    {
        if (!m_readings.empty())
        {
            m_now = m_readings.front();
            m_readings.pop_front();
        }
        else
        {
            ++m_now;
        }
        return m_now;
    }
    void Sleep(std::uint32_t milliseconds) override { m_sleeps.push_back(milliseconds); }
    void SleepUntilJustBefore(std::uint32_t millisecond) override { m_fineWaits.push_back(millisecond); }

    std::deque<std::uint32_t> m_readings;
    std::vector<std::uint32_t> m_sleeps;
    std::vector<std::uint32_t> m_fineWaits;
    std::uint32_t m_now = 0;
};

// The smallest tree the game runs in: a menu state, the quit state and an (empty) archetype folder.
void WriteRunnableTree(const ScratchTree& tree)
{
    tree.Write("..\\Assets\\Levels\\GameStates.txt", "[GS_Menu,Menu]\n[GS_QUIT,~]\n");
    tree.Write("..\\Assets\\Levels\\Menu.json", R"({"Menu": {}})");
    tree.MakeFolder("..\\Assets\\Resources\\Archetypes\\");
}

class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override { WriteRunnableTree(m_tree); }

    void TearDown() override { Clock::Use(&m_game.Clock()); }

    // Starts the engine on a clock whose readings the test scripts.
    ScriptedClock& StartOnScriptedClock()
    {
        Clock::Use(&m_scriptedClock);
        Engine::Init();
        return m_scriptedClock;
    }

    HeadlessGame m_game;
    ScratchTree m_tree;
    TraceCapture m_trace;
    ScriptedClock m_scriptedClock;
};
} // namespace

TEST_F(EngineTest, StartUpLinesComeFirstInOrder)
{
    Engine::Init();
    EXPECT_EQ(m_trace.Text().rfind("Engine Init\nINIT FACTORY TRACE\nINIT LEVEL TRACE\nInit Input Trace\n"
                                   "GameObject Trace Init\nComponent Trace Init\nGame State Trace Init\n",
                                   0),
              0u);
    EXPECT_TRUE(Engine::IsRunning());
    EXPECT_EQ(Engine::KeyBindingKeys(1), std::vector<int>{Scancode::kComma});
}

TEST_F(EngineTest, LimiterWaitsForSeventeenMillisecondsAndTheFirstFrameCarriesStartUp)
{
    ScriptedClock& clock = StartOnScriptedClock();

    clock.m_readings = {1500};
    Engine::Update();
    EXPECT_FLOAT_EQ(Engine::GetFrameTime(), 1.5f) << "measured from a last clock of 0";

    clock.m_readings = {1501, 1516, 1517};
    Engine::Update();
    EXPECT_FLOAT_EQ(Engine::GetFrameTime(), 0.017f) << "16 ms keeps waiting, 17 ms runs";
    EXPECT_EQ(clock.m_sleeps, std::vector<std::uint32_t>{14}) << "sleeps to 2 ms before the frame";
    EXPECT_EQ(clock.m_fineWaits, std::vector<std::uint32_t>{1517})
        << "then sleeps finely until just before the millisecond the frame is due";

    clock.m_readings = {1534 + 400};
    Engine::Update();
    EXPECT_FLOAT_EQ(Engine::GetFrameTime(), 0.417f) << "a stall is carried whole";
}

TEST_F(EngineTest, AFramePacedByTheHostRunsAtOnceWithTheTimeSinceThePreviousFrame)
{
    ScriptedClock& clock = StartOnScriptedClock();

    clock.m_readings = {1500};
    Engine::RunFrame();
    EXPECT_FLOAT_EQ(Engine::GetFrameTime(), 1.5f);

    clock.m_readings = {1512};
    EXPECT_EQ(Engine::MillisecondsSinceFrame(), 12u) << "since the start of the previous frame";
    clock.m_readings = {1516};
    Engine::RunFrame();
    EXPECT_FLOAT_EQ(Engine::GetFrameTime(), 0.016f) << "the host's refresh replaces the limiter";
    EXPECT_TRUE(clock.m_sleeps.empty());
    clock.m_readings = {1520};
    EXPECT_EQ(Engine::MillisecondsSinceFrame(), 4u);
}

TEST_F(EngineTest, QuitStateEndsTheGameAtTheEndOfTheFrame)
{
    Engine::Init();
    Engine::Update();
    GSM::SetNextState("GS_QUIT", false);
    m_trace.Take();
    Engine::Update();
    EXPECT_FALSE(Engine::IsRunning());
    const std::string text = m_trace.Take();
    EXPECT_NE(text.find("SDL Shutdown\nWindowProc\n"), std::string::npos);
    // Graphics shutdown ends the window's SDL view once more.
    EXPECT_EQ(text.substr(text.size() - 29), "Engine Shutdown\nSDL Shutdown\n");
    EXPECT_EQ(Engine::ExitStatus(), 0);
    Engine::RequestQuit(false);
}

// Without its data the game cannot show anything: it still starts every system (each writes its own
// trace lines), shuts down normally after the first frame, then tells the player on standard error
// where it looked, and ends with exit status 1.
TEST_F(EngineTest, MissingDataStopsTheGameAfterTheShutdownNamingWhereItLooked)
{
    namespace fs = std::filesystem;
    struct Case
    {
        const char* name;
        std::function<void(const fs::path& assets)> spoil;
        // What was looked for, and where under the tree's root.
        const char* what;
        const char* place;
        const char* problem;
        const char* traced;
    };
    const bool superUser = geteuid() == 0;
    const Case cases[] = {
        {"no Assets folder", [](const fs::path& assets) { fs::remove_all(assets); }, "Assets folder",
         "Assets", "is missing",
         "GSParser: ERROR: States file failed to open!\n[GSM INIT] Invalid game state!\n"},
        {"no state file", [](const fs::path& assets) { fs::remove(assets / "Levels" / "GameStates.txt"); },
         "game state file", "Assets/Levels/GameStates.txt", "is missing",
         "GSParser: ERROR: States file failed to open!\n"},
        {"an empty state file",
         [](const fs::path& assets) { fs::resize_file(assets / "Levels" / "GameStates.txt", 0); },
         "game state file", "Assets/Levels/GameStates.txt", "holds no game state",
         "[GSM INIT] Invalid game state!\n"},
        {"a folder for the state file",
         [](const fs::path& assets)
         {
             fs::remove(assets / "Levels" / "GameStates.txt");
             fs::create_directory(assets / "Levels" / "GameStates.txt");
         },
         "game state file", "Assets/Levels/GameStates.txt", "is a folder, not a file",
         "GSParser: ERROR: States file failed to open!\n"},
        // A pipe with no writer once held the game inside open(), deaf even to SIGTERM.
        {"a pipe for the state file",
         [](const fs::path& assets)
         {
             fs::remove(assets / "Levels" / "GameStates.txt");
             mkfifo((assets / "Levels" / "GameStates.txt").c_str(), 0600);
         },
         "game state file", "Assets/Levels/GameStates.txt",
         "is not a regular file (a pipe, device or socket)",
         "GSParser: ERROR: States file failed to open!\n"},
        {"no archetype folder",
         [](const fs::path& assets) { fs::remove(assets / "Resources" / "Archetypes"); }, "archetype folder",
         "Assets/Resources/Archetypes", "is missing",
         "FACTORY: archetype folder: ..\\Assets\\Resources\\Archetypes\\ failed to open!\n"},
        {"a file for the archetype folder",
         [](const fs::path& assets)
         {
             fs::remove(assets / "Resources" / "Archetypes");
             std::ofstream(assets / "Resources" / "Archetypes") << "{}";
         },
         "archetype folder", "Assets/Resources/Archetypes", "is not a folder", "FACTORY: archetype folder: "},
        {"an unreadable archetype folder",
         [](const fs::path& assets)
         { fs::permissions(assets / "Resources" / "Archetypes", fs::perms::none); },
         "archetype folder", "Assets/Resources/Archetypes", "cannot be read (Permission denied)",
         "FACTORY: archetype folder: "},
    };
    for (const Case& c : cases)
    {
        if (superUser && std::string(c.problem).find("Permission") != std::string::npos)
        {
            continue; // the super-user reads every folder
        }
        ScratchTree tree;
        WriteRunnableTree(tree);
        c.spoil(tree.Root() / "Assets");
        m_trace.Take();
        ::testing::internal::CaptureStderr();
        Engine::Init();
        EXPECT_TRUE(Engine::IsRunning()) << c.name << ": the first frame still runs";
        Engine::Update();
        const std::string errors = ::testing::internal::GetCapturedStderr();
        const std::string trace = m_trace.Take();

        EXPECT_FALSE(Engine::IsRunning()) << c.name;
        EXPECT_EQ(Engine::ExitStatus(), 1) << c.name;
        const std::string where = (fs::current_path().parent_path() / c.place).string();
        EXPECT_EQ(errors,
                  "Glooptown cannot go on: the " + std::string(c.what) + " " + where + " " + c.problem + "\n")
            << c.name;
        EXPECT_NE(trace.find(c.traced), std::string::npos) << c.name << ": " << trace;
        EXPECT_EQ(trace.substr(trace.size() - 29), "Engine Shutdown\nSDL Shutdown\n") << c.name;

        // The tree can only be cleared away once its folders can be read again.
        std::error_code absent;
        fs::permissions(tree.Root() / "Assets" / "Resources" / "Archetypes", fs::perms::owner_all, absent);
        m_game.Restart();
        Engine::RequestQuit(false);
    }
}

// Data moved away mid-game once left every later level, the pause menu and the quit dialog black with
// no way out; the game now stops as a start without its data does.
TEST_F(EngineTest, AssetsGoneMidGameStopTheGameAtTheNextLevelAsAtStartUp)
{
    namespace fs = std::filesystem;
    m_tree.Write("..\\Assets\\Levels\\GameStates.txt", "[GS_Menu,Menu]\n[GS_Level,Level]\n[GS_QUIT,~]\n");
    m_tree.Write("..\\Assets\\Levels\\Level.json", R"({"Level": {}})");
    Engine::Init();
    Engine::Update();
    ASSERT_TRUE(Engine::IsRunning());

    fs::rename(m_tree.Root() / "Assets", m_tree.Root() / "Moved");
    ::testing::internal::CaptureStderr();
    GSM::SetNextState("GS_Level", false);
    Engine::Update();
    Engine::Update();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    fs::rename(m_tree.Root() / "Moved", m_tree.Root() / "Assets");

    EXPECT_FALSE(Engine::IsRunning());
    EXPECT_EQ(Engine::ExitStatus(), 1);
    EXPECT_EQ(errors, "Glooptown cannot go on: the Assets folder " +
                          (fs::current_path().parent_path() / "Assets").string() + " is missing\n");
    Engine::Reset();
}

TEST_F(EngineTest, KeyBindingIsHeldOnlyWhileAllItsKeysAreDown)
{
    Engine::Init();
    EXPECT_FALSE(Engine::KeyBindingHeld(0)) << "the lantern binding needs its key";
    m_game.Input().KeyDown(Scancode::kComma);
    m_game.PumpInput();
    EXPECT_TRUE(Engine::KeyBindingHeld(1));
    Engine::SetKeyBinding(1, {Scancode::kComma, Scancode::kPeriod});
    EXPECT_FALSE(Engine::KeyBindingHeld(1));
    Engine::SetKeyBinding(1, {});
    EXPECT_TRUE(Engine::KeyBindingHeld(1)) << "an empty binding counts as held";
}

// Closing the window is only a request of the input update; the main loop shuts the window down right
// after it, in the same frame, as the window's own close did before.
TEST_F(EngineTest, ClosingTheWindowIsARequestTheFrameTakesAfterTheInputUpdate)
{
    Engine::Init();
    Engine::Update();
    InputEvent quit;
    quit.type = InputEvent::Type::Quit;
    m_game.Input().Push(quit);
    m_trace.Take();
    InputManager::Instance().Update();
    EXPECT_EQ(m_trace.Take().find("SDL Shutdown"), std::string::npos) << "input shuts nothing itself";
    EXPECT_TRUE(Engine::TakeWindowCloseRequest());
    EXPECT_FALSE(Engine::TakeWindowCloseRequest()) << "a request is taken once";

    m_game.Input().Push(quit);
    Engine::Update();
    EXPECT_NE(m_trace.Take().find("SDL Shutdown\n"), std::string::npos);
    EXPECT_FALSE(Engine::TakeWindowCloseRequest());
    Engine::RequestQuit(false);
}
