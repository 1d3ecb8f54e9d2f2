/*
 * Drives the game state machine with a small state file and two tiny levels, and checks how it
 * starts, switches, pans, restarts and quits. SetNextState only records a request. The next Update
 * carries it out and then updates the state that is running, so the tests make a request, call
 * Update and look at the trace, the levels and the camera. SetUp only writes the files, and Start
 * has to be called before the states can be used.
 */
#include "game/GSM.h"

#include "audio/Audio.h"
#include "engine/TraceCapture.h"
#include "game/Engine.h"
#include "game/Factory.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "physics/Transform.h"
#include "platform/Scancodes.h"
#include "support/HeadlessGame.h"
#include "support/ProbeBehavior.h"
#include "support/ScratchTree.h"

#include <gtest/gtest.h>

namespace
{
class GSMTest : public ::testing::Test
{
protected:
    // Nothing is initialised here, so a test can still replace a file or register a behavior
    // before it calls Start.
    void SetUp() override
    {
        m_tree.Write("..\\Assets\\Resources\\Archetypes\\Sign.json",
                     R"({"Sign": {"Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0}}})");
        // The camera entry sets the view size, 32 here and 48 in Second, and does not become an
        // object in the level's lists. The sign is therefore the only object a test finds.
        m_tree.Write(
            "..\\Assets\\Levels\\First.json",
            R"({"First": {"Main Camera": {"CameraSize": 32}, "Sign": {"Translation": {"x": 1, "y": 0, "z": 0}}}})");
        m_tree.Write("..\\Assets\\Levels\\Second.json",
                     R"({"Second": {"IsGameLevel": true, "Main Camera": {"CameraSize": 48},
                         "Sign": {"Translation": {"x": 2, "y": 3, "z": 0}}}})");
        // Each line pairs a state with its level, and "~" fills the place of the level for states
        // without one. The first line is the state the game starts in.
        m_tree.Write("..\\Assets\\Levels\\GameStates.txt",
                     "[GS_First,First]\n[GS_Second,Second]\n[GS_Empty,~]\n[GS_QUIT,~]\n");
    }

    // Graphics and the factory must be ready before GSM::Init, which loads and activates the first
    // level. The trace is emptied in between so that it begins with the state machine's own lines.
    // The function returns void because ASSERT_TRUE needs that.
    void Start()
    {
        Graphics::Init(false, 1920, 1080, 0, Point3d(0, 0, 0), TextureTable(), DrawList());
        Factory::Init();
        m_trace.Take();
        ASSERT_TRUE(GSM::Init());
    }

    // A count other than one fails the test and gives a null pointer. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value.
    static GameObject* OnlyActiveObject()
    {
        const ObjectList& list = *Factory::GetCurrentLevel()->activeList;
        EXPECT_EQ(list.Size(), 1u);
        return list.Size() == 1 ? *list.begin() : nullptr;
    }

    HeadlessGame m_game;
    ScratchTree m_tree;
    TraceCapture m_trace;
};
} // namespace

TEST_F(GSMTest, StartsInTheFirstStateWithItsLevelActive)
{
    Start();
    const std::string text = m_trace.Take();
    EXPECT_EQ(
        text.rfind("[GSM INIT]\n\t[ADDSTATE] Adding state GS_First\t[ADDSTATE] Adding state GS_Second", 0),
        0u);
    // The state first loads its level, which leaves it asleep, and then activates it in the
    // separate INIT step.
    EXPECT_NE(
        text.find("\n[GSM INIT] Initializing State: GS_First\n\t[GS GS_First LOAD]LOADING LEVEL : [First]"),
        std::string::npos);
    EXPECT_NE(text.find("\t[GS GS_First INIT]\tACTIVATING LEVEL : [First]"), std::string::npos);
    EXPECT_EQ(GSM::GetCurrentState()->GetName(), "GS_First");
    EXPECT_FALSE(GSM::HasChangedState());
    EXPECT_EQ(OnlyActiveObject()->GetComponent<Transform>()->GetTranslation(), Point3d(1, 0, 0));
    EXPECT_EQ(Graphics::GetCameraPosition(), Point3d(0, 0, 0)) << "the first state never moves the camera";
}

TEST_F(GSMTest, RequestsTakeEffectAtTheNextUpdateAndTheLaterOneWins)
{
    Start();
    // The second request replaces the first, so GS_Empty is not entered at all.
    GSM::SetNextState("GS_Empty", false);
    GSM::SetNextState("GS_Second", false);
    EXPECT_EQ(GSM::GetCurrentState()->GetName(), "GS_First");
    m_trace.Take();
    // Without a pan the whole switch fits into one update: the old state shuts down, the new one
    // loads and starts, and the old level is unloaded.
    GSM::Update(0.017f);
    const std::string text = m_trace.Take();
    EXPECT_EQ(
        text.rfind(
            "\t[GS GS_First SHUTDOWN]\n\n[GSM SETSTATE] Setting state to: GS_Second\n\t[GS GS_Second LOAD]",
            0),
        0u);
    EXPECT_EQ(GSM::GetCurrentState()->GetName(), "GS_Second");
    EXPECT_EQ(GSM::GetPreviousState()->GetName(), "GS_First");
    EXPECT_TRUE(GSM::GetCurrentState()->IsGameLevel());
    EXPECT_FLOAT_EQ(GSM::GetCurrentState()->GetCameraZoom(), 48.0f);
    EXPECT_EQ(Factory::GetLevels().size(), 1u) << "the level left was unloaded at once";
    EXPECT_EQ(Factory::GetCurrentLevelName(), "Second");

    // GS_Second is already running, so the request is dropped and its level is not loaded again.
    GSM::SetNextState("GS_Second", false);
    GSM::Update(0.017f);
    EXPECT_EQ(m_trace.Take().find("SETSTATE"), std::string::npos)
        << "asking for the current state does nothing";
}

// An exit that leads back to its own state asks for the running state with a pan: nothing happens and
// the level plays on (it once panned a camera with nowhere to go and stopped the game).
TEST_F(GSMTest, APanToTheRunningStateDoesNothingAndPlayGoesOn)
{
    Start();
    GSM::SetNextState("GS_Second", true);
    // This asks for the state that is already running. It replaces the request for GS_Second and
    // then comes to nothing itself, so the next update starts no pan.
    GSM::SetNextState("GS_First", true);
    m_trace.Take();
    GSM::Update(0.017f);
    EXPECT_EQ(m_trace.Take().find("SETSTATE"), std::string::npos);
    EXPECT_FALSE(GSM::GetTransitionInfo().transition) << "the later request, for the running state, wins";
    EXPECT_FLOAT_EQ(Graphics::GetCameraZoom(), 32.0f)
        << "the first state's camera, never moved, keeps its view";
    EXPECT_EQ(OnlyActiveObject()->GetComponent<Transform>()->GetTranslation(), Point3d(1, 0, 0));

    // The pan takes four updates of 0.5 s, two seconds in all.
    GSM::SetNextState("GS_Second", true);
    GSM::Update(0.5f);
    // The request comes while the camera is on its way to this very state. It must neither end the
    // pan early nor start it again, so the camera still arrives at x = (32 + 48) / 2 = 40 after
    // the fourth update.
    GSM::SetNextState("GS_Second", true);
    GSM::Update(0.5f);
    GSM::Update(0.5f);
    GSM::Update(0.5f);
    EXPECT_EQ(Graphics::GetCameraPosition(), Point3d(40, 0, 0)) << "a pan under way is not cut short";
    EXPECT_EQ(Factory::GetCurrentLevel()->activeList->Size(), 1u);
}

TEST_F(GSMTest, RestartLoadsAFreshCopyOfTheLevel)
{
    Start();
    GameObject* before = OnlyActiveObject();
    // The sign is moved away from its place in the file, so a level that was merely kept would
    // show (9, 9, 0) after the restart.
    before->GetComponent<Transform>()->SetTranslation(Point3d(9, 9, 0));
    GSM::SetNextState("GS_RESTART", false);
    // The restart deletes the old copy of the level and the sign in it, so the sign has to be
    // looked up again below.
    GSM::Update(0.017f);
    EXPECT_NE(m_trace.Take().find("[GSM SETSTATE] Restarting state GS_First. . . \n"), std::string::npos);
    EXPECT_EQ(GSM::GetCurrentState()->GetName(), "GS_First");
    EXPECT_EQ(Factory::GetLevels().size(), 1u);
    EXPECT_EQ(OnlyActiveObject()->GetComponent<Transform>()->GetTranslation(), Point3d(1, 0, 0));
}

TEST_F(GSMTest, TransitionPansToTheNextLevelOnTheRight)
{
    Start();
    GSM::SetNextState("GS_Second", true);
    // The first update of a pan loads the new level, puts the old one to sleep and already moves
    // the camera by its 0.5 s.
    GSM::Update(0.5f);
    Level* second = Factory::GetCurrentLevel();
    Level* first = Factory::GetPreviousLevel();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->activeList->Size(), 0u) << "the level left sleeps but is still there";
    EXPECT_EQ(first->sleepList->Size(), 1u);
    EXPECT_EQ(second->activeList->Size(), 0u) << "the new level waits for the pan";
    // The new level is still asleep, so its sign has to be taken from the sleep list.
    const GameObject* sign = *second->sleepList->begin();
    // Half the new width (48) plus half the old one (32) to the right of the old view.
    EXPECT_EQ(sign->GetComponent<Transform>()->GetTranslation(), Point3d(2 + 40, 3, 0));
    // The camera travels 40 units in two seconds, and 0.5 s of that is a quarter: 40 * 0.25 = 10.
    EXPECT_NEAR(Graphics::GetCameraPosition().x, 10.0f, 1e-4f) << "a quarter of the way after 0.5 s";

    GSM::Update(0.5f);
    GSM::Update(0.5f);
    // After 1.5 s the pan is still running, so the old level must stay loaded.
    EXPECT_EQ(Factory::GetPreviousLevel(), first);
    // This update completes the two seconds. The camera stops at 40 with the new zoom, the old
    // level is unloaded and the new one becomes active.
    GSM::Update(0.5f);
    EXPECT_EQ(Graphics::GetCameraPosition(), Point3d(40, 0, 0));
    EXPECT_FLOAT_EQ(Graphics::GetCameraZoom(), 48.0f);
    EXPECT_EQ(Factory::GetPreviousLevel(), nullptr);
    EXPECT_EQ(Factory::GetLevels().size(), 1u);
    EXPECT_EQ(second->activeList->Size(), 1u);
}

TEST_F(GSMTest, UnknownStateIsReportedAndTheGameStaysPut)
{
    Start();
    // The request is accepted here, and the name is looked up only when the next update carries it
    // out.
    GSM::SetNextState("GS_Nowhere", false);
    GSM::Update(0.017f);
    EXPECT_NE(m_trace.Take().find(
                  "[GSM SETSTATE] ERROR: No state named GS_Nowhere in the state file, staying in GS_First\n"),
              std::string::npos);
    EXPECT_EQ(GSM::GetCurrentState()->GetName(), "GS_First");
    EXPECT_EQ(Factory::GetCurrentLevel()->activeList->Size(), 1u);
    // The failed request was cleared along with the report, so a second update must stay silent.
    GSM::Update(0.017f);
    EXPECT_EQ(m_trace.Take().find("ERROR"), std::string::npos) << "reported once";
}

TEST_F(GSMTest, QuitStateDestroysTheWindowAndAsksTheEngineToQuit)
{
    Start();
    // The quit flag belongs to the engine and is shared between tests. It is cleared before the
    // check and again at the end, so this test neither inherits a request nor leaves one behind.
    Engine::RequestQuit(false);
    GSM::SetNextState("GS_QUIT", false);
    GSM::Update(0.017f);
    EXPECT_NE(
        m_trace.Take().find("[GSM SETSTATE] Setting state to: GS_QUIT\n[GSM SETSTATE] Shutting down game...\n"
                            "SDL Shutdown\nWindowProc\n"),
        std::string::npos);
    EXPECT_TRUE(Engine::IsQuitRequested());
    Engine::RequestQuit(false);
}

TEST_F(GSMTest, TheFrameThatQuitsStillUpdatesTheLevelItLeaves)
{
    // The probe type must be known before Start initialises the factory, which reads the Probe
    // archetype written below.
    ProbeBehavior::Register();
    m_tree.Write(
        "..\\Assets\\Resources\\Archetypes\\Probe.json",
        R"({"Probe": {"Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0}, "ProbeBehavior": {}}})");
    // This replaces the First level from SetUp, so the starting state now holds a single probe.
    m_tree.Write("..\\Assets\\Levels\\First.json",
                 R"({"First": {"Main Camera": {"CameraSize": 32}, "Probe": {}}})");
    Start();
    GSM::Update(0.017f);
    const auto* probe = OnlyActiveObject()->GetComponent<ProbeBehavior>();
    ASSERT_NE(probe, nullptr);
    ASSERT_EQ(probe->m_updates, 1);

    GSM::SetNextState("GS_QUIT", false);
    GSM::Update(0.017f);
    EXPECT_TRUE(Engine::IsQuitRequested());
    // One update before the request and one in the frame that quits make two. The probe can still
    // be read because its level remains loaded after the switch.
    EXPECT_EQ(probe->m_updates, 2) << "the state update runs after the switch";
    Engine::RequestQuit(false);
}

TEST_F(GSMTest, EmptyOrMissingStateFileRunsNothing)
{
    // Two ways to end up without states: a file with only a comment line and an entry whose name
    // is empty, and no file at all. The cast gives both list elements the same type, without which
    // the loop would not compile.
    for (const char* content : {"> nothing but comments\n[,Bad]\n", static_cast<const char*>(nullptr)})
    {
        m_game.Restart();
        // Each round gets a fresh tree, so the valid state file written by SetUp is not the one
        // that gets read.
        ScratchTree tree;
        if (content != nullptr)
        {
            tree.Write("..\\Assets\\Levels\\GameStates.txt", content);
        }
        Graphics::Init(false, 1920, 1080, 0, Point3d(0, 0, 0), TextureTable(), DrawList());
        Factory::Init();
        m_trace.Take();
        EXPECT_FALSE(GSM::Init());
        EXPECT_NE(m_trace.Take().find("[GSM INIT] Invalid game state!\n"), std::string::npos);
        EXPECT_EQ(GSM::GetCurrentState(), nullptr);
        // With no current state, a request and an update must both pass without effect.
        GSM::SetNextState("GS_First", false);
        GSM::Update(0.017f);
    }
}

TEST_F(GSMTest, EscapeDoesNothingOutsideLevels)
{
    Start();
    // The press and release are only queued here. PumpInput delivers them, and the state machine
    // reacts in the update after that.
    m_game.Input().KeyDown(Scancode::kEscape);
    m_game.Input().KeyUp(Scancode::kEscape);
    m_game.PumpInput();
    GSM::Update(0.017f);
    // First is not marked as a game level in its file, so Escape must not pause it.
    EXPECT_FALSE(Factory::IsPaused());
    EXPECT_EQ(Factory::GetCurrentLevelName(), "First");
}

TEST_F(GSMTest, MuteKeyTogglesTheTracks)
{
    Start();
    ASSERT_FALSE(Audio::TracksMuted());
    // The first press mutes the tracks and the second brings them back. The key is released each
    // time, so the second round counts as a new press.
    for (bool muted : {true, false})
    {
        m_game.Input().KeyDown(Scancode::kM);
        m_game.Input().KeyUp(Scancode::kM);
        m_game.PumpInput();
        GSM::Update(0.017f);
        EXPECT_EQ(Audio::TracksMuted(), muted);
    }
}
