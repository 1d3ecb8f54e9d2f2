// Level exits on two fixture levels: "One" ends in an exit sign to "GS_Two", which slides in from the
// right; "Two" starts with a back sign to "GS_One".
#include "behaviors/BehaviorLoadLevel.h"

#include "BehaviorFixtures.h"
#include "PlayWorld.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "graphics/Graphics.h"
#include "objects/Event.h"
#include "objects/Level.h"
#include "objects/ObjectList.h"
#include "physics/Collider.h"
#include "physics/Transform.h"
#include "platform/Scancodes.h"
#include "ui/LevelScoreSystem.h"

#include <gtest/gtest.h>

using namespace BehaviorFixtures;

namespace
{
// Raw key codes that Tap() feeds in to jump to the previous or next level; they have to be the
// ones the exit behavior listens for.
constexpr int kPreviousLevelKey = 47;
constexpr int kNextLevelKey = 48;

class LoadLevelTest : public ::testing::Test
{
protected:
    // Both sign archetypes lead to "GS_TEST", which no state list here contains; the level entries
    // override it with their own NextLevel or PrevLevel. The files must be written before Start,
    // which begins in GS_One. A test can pass its own state list to add more levels.
    void Start(const std::string& states = "[GS_One,One]\n[GS_Two,Two]\n[GS_QUIT,~]\n")
    {
        WriteCommonArchetypes(m_world);
        m_world.Write(Archetype("Signs\\ExitSign"), Exit("ExitSign", "GS_TEST", false));
        m_world.Write(Archetype("Signs\\BackSign"), Exit("BackSign", "GS_TEST", true));
        m_world.Write(kStateFile, states);
        m_world.Write(LevelFile("One"),
                      LevelText("One", Entry("Floor", 0, -0.5f) + "," +
                                           Entry("ExitSign", 4, 1, R"("NextLevel": "GS_Two")") + "," +
                                           Entry("Vozer", 0, 1)));
        m_world.Write(LevelFile("Two"),
                      LevelText("Two", Entry("Floor", 0, -0.5f) + "," +
                                           Entry("BackSign", -4, 1, R"("PrevLevel": "GS_One")") + "," +
                                           Entry("Vozer", 0, 1)));
        ASSERT_TRUE(m_world.Start());
        m_world.Frames(5);
    }

    // Feeds one press of `key` and runs the frames until the game has read it.
    void Tap(int key)
    {
        // The key is held for two frames because a press and release with no frame between them
        // might never be seen by the game.
        m_world.Press(key);
        m_world.Frames(2);
        m_world.Release(key);
    }

    PlayWorld m_world;
};
} // namespace

TEST_F(LoadLevelTest, TouchedByVozerItFinishesTheLevelOnceAndTheNextLevelLiesToTheRight)
{
    Start();
    Raised raised;
    PlayWorld::Find("ExitSign")->GetComponent<BehaviorLoadLevel>()->AddObserver(&raised);
    m_world.Press(PlayWorld::kRight);
    // The wait ends on any target other than the starting state, so a wrong destination fails at
    // the comparison below and not as a timeout.
    ASSERT_TRUE(m_world.RunUntil(
        [] { return !GSM::GetNextStateName().empty() && GSM::GetNextStateName() != "GS_One"; }, 120));
    EXPECT_EQ(GSM::GetNextStateName(), "GS_Two");
    EXPECT_TRUE(GSM::GetTransitionInfo().transition);
    EXPECT_TRUE(Factory::GetLevelScoreSystem()->GetLevelInfo("One").finished);
    // Vozer keeps touching the sign until the state changes; the cooldown lets it fire only once.
    m_world.Release(PlayWorld::kRight);
    // One frame carries out the requested change of state.
    m_world.Frame();
    EXPECT_EQ(raised.Count("LevelFinished"), 1);
    EXPECT_EQ(GSM::GetCurrentState()->GetName(), "GS_Two");

    // The two-second pan: the new level waits asleep to the right while the camera moves.
    ASSERT_EQ(Factory::GetCurrentLevel()->name, "Two");
    const ObjectList& arriving = *Factory::GetCurrentLevel()->sleepList;
    const GameObject* newVozer = arriving.Find("Vozer");
    ASSERT_NE(newVozer, nullptr);
    // Vozer's entry puts him at x = 0, so 32 is purely the offset by which the arriving level is
    // shifted to the right.
    EXPECT_FLOAT_EQ(PlayWorld::TransformOf(*newVozer).GetTranslation().x, 32.0f);
    EXPECT_EQ(PlayWorld::Find("Vozer"), nullptr) << "nothing of the new level plays during the pan";
    // The pan takes about 120 frames. After 110 the camera must still be short of 32, and the 30
    // frames allowed next are enough to pass its end.
    m_world.Frames(110);
    EXPECT_LT(Graphics::GetCameraPosition().x, 32.0f);
    ASSERT_TRUE(m_world.RunUntil([] { return PlayWorld::Find("Vozer") != nullptr; }, 30));
    EXPECT_FLOAT_EQ(Graphics::GetCameraPosition().x, 32.0f);
    EXPECT_EQ(Factory::GetLevels().size(), 1u) << "the old level is unloaded";

    // Back through the previous-level sign: finished too, no slide.
    Raised back;
    // The first observer sat on the old level's sign, which is gone, so the back sign needs one of
    // its own.
    PlayWorld::Find("BackSign")->GetComponent<BehaviorLoadLevel>()->AddObserver(&back);
    m_world.Press(PlayWorld::kLeft);
    ASSERT_TRUE(m_world.RunUntil([] { return GSM::GetNextStateName() == "GS_One"; }, 120));
    EXPECT_FALSE(GSM::GetTransitionInfo().transition);
    EXPECT_EQ(back.Count("LevelFinished"), 1);
    EXPECT_TRUE(Factory::GetLevelScoreSystem()->GetLevelInfo("Two").finished);
}

TEST_F(LoadLevelTest, OnlyTheObjectNamedExactlyVozerFiresIt)
{
    Start();
    GameObject* sign = PlayWorld::Find("ExitSign");
    auto* exit = sign->GetComponent<BehaviorLoadLevel>();
    Component* ownCollider = sign->GetComponent(COLLIDER);
    struct Case
    {
        const char* toucher;
        bool fires;
    };
    // The names come close to "Vozer" by suffix, prefix or case, and none of them may fire. The
    // real one stands last because firing starts the cooldown, which would silence any case after
    // it.
    for (const Case& touch : {Case{"Vozer2", false}, Case{"MiniVozer", false}, Case{"Floor Vozer", false},
                              Case{"Wall", false}, Case{"vozer", false}, Case{"Vozer", true}})
    {
        // Puts the request back to the starting state, so that "GS_Two" afterwards can come only
        // from this case's contact.
        GSM::SetNextState("GS_One", false);
        GameObject toucher(touch.toucher);
        // Here the sign is the first object of the contact and its own collider the sender, and
        // the notification is consumed whoever the toucher is. Below, Vozer comes first and the
        // result is false.
        CollisionEvent raised(sign, &toucher, Vector3d(1.0f, 0.0f));
        EXPECT_TRUE(exit->OnNotify(ownCollider, &raised)) << "its own collider's contacts stop with it";
        EXPECT_EQ(GSM::GetNextStateName() == "GS_Two", touch.fires) << touch.toucher;
    }
    // Within the cooldown even Vozer cannot fire it again; a contact raised by his collider is not
    // consumed.
    GSM::SetNextState("GS_One", false);
    GameObject vozer("Vozer");
    CollisionEvent fromVozer(&vozer, sign, Vector3d(-1.0f, 0.0f));
    EXPECT_FALSE(exit->OnNotify(nullptr, &fromVozer));
    EXPECT_EQ(GSM::GetNextStateName(), "GS_One");
    // 31 frames is just over the half second of cooldown.
    m_world.Frames(31);
    EXPECT_FALSE(exit->OnNotify(nullptr, &fromVozer));
    EXPECT_EQ(GSM::GetNextStateName(), "GS_Two") << "after half a second it fires again";
}

TEST_F(LoadLevelTest, TheDebugKeysJumpWithoutASlideWhereTheExitsLead)
{
    Start();
    Factory::SetPaused(true);
    Tap(kNextLevelKey);
    Factory::SetPaused(false);
    EXPECT_EQ(GSM::GetNextStateName(), "GS_One") << "not while paused";
    // Level "One" holds only the exit sign, so there is no sign that could supply a previous
    // level.
    Tap(kPreviousLevelKey);
    EXPECT_EQ(GSM::GetNextStateName(), "GS_One") << "no previous level here";
    Tap(kNextLevelKey);
    EXPECT_EQ(GSM::GetNextStateName(), "GS_Two");
    EXPECT_FALSE(GSM::GetTransitionInfo().transition);
    m_world.Frame();
    EXPECT_EQ(GSM::GetCurrentState()->GetName(), "GS_Two");
    EXPECT_FALSE(Factory::GetLevelScoreSystem()->GetLevelInfo("One").finished) << "keys finish nothing";
    m_world.Frames(2);
    // With no slide the new level is active after a few frames, unlike the walk through the exit,
    // where its objects sleep until the pan is over.
    ASSERT_NE(PlayWorld::Find("BackSign"), nullptr);

    Tap(kNextLevelKey);
    EXPECT_EQ(GSM::GetNextStateName(), "GS_Two") << "a back sign has no next level to jump to";
    Tap(kPreviousLevelKey);
    m_world.Frame();
    EXPECT_EQ(GSM::GetCurrentState()->GetName(), "GS_One");
}

TEST_F(LoadLevelTest, EnterGoesThroughThePodiumScreensExitAsVozerWould)
{
    Start("[GS_One,One]\n[GS_One_Transition,One_Transition]\n[GS_Two,Two]\n[GS_QUIT,~]\n");
    // Written after Start but before GS_One_Transition is requested, since the level is loaded
    // only then. Its sign stands at x = 12, out of Vozer's reach, so only a key can fire it.
    m_world.Write(LevelFile("One_Transition"),
                  LevelText("One_Transition", Entry("Floor", 0, -0.5f) + "," +
                                                  Entry("ExitSign", 12, 1, R"("NextLevel": "GS_Two")") + "," +
                                                  Entry("Vozer", 0, 1)));
    Tap(Scancode::kReturn);
    EXPECT_EQ(GSM::GetNextStateName(), "GS_One") << "a played level does not end on Enter";

    GSM::SetNextState("GS_One_Transition", false);
    m_world.Frames(3);
    Raised raised;
    PlayWorld::Find("ExitSign")->GetComponent<BehaviorLoadLevel>()->AddObserver(&raised);
    Tap(Scancode::kSpace);
    EXPECT_EQ(GSM::GetNextStateName(), "GS_One_Transition") << "Space is Vozer's kick there";
    Factory::SetPaused(true);
    Tap(Scancode::kReturn);
    Factory::SetPaused(false);
    EXPECT_EQ(GSM::GetNextStateName(), "GS_One_Transition") << "not while paused";

    for (const int key : {Scancode::kReturn, Scancode::kKeypadEnter})
    {
        SCOPED_TRACE(key);
        // Takes back the GS_Two request left by the previous key before it is carried out, so the
        // same sign, with `raised` attached, serves both keys. The 31 frames then let its cooldown
        // run out.
        GSM::SetNextState("GS_One_Transition", false);
        m_world.Frames(31);
        Tap(key);
        EXPECT_EQ(GSM::GetNextStateName(), "GS_Two");
        EXPECT_TRUE(GSM::GetTransitionInfo().transition) << "the next level slides in as after a walk";
    }
    // One for each of the two Enter keys; Space and the paused Enter added none.
    EXPECT_EQ(raised.Count("LevelFinished"), 2);
}
