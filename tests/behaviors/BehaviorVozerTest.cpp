// Vozer driven through the real managers with fed keys, one frame at a time, on small fixture levels.
#include "behaviors/BehaviorVozer.h"

#include "BehaviorFixtures.h"
#include "PlayWorld.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "graphics/Animation.h"
#include "graphics/ParticleEmitter.h"
#include "objects/Level.h"
#include "physics/BoxCollider.h"
#include "physics/Physics.h"
#include "physics/Transform.h"
#include "support/ProbeBehavior.h"

#include <gtest/gtest.h>

using namespace BehaviorFixtures;

namespace
{
using State = BehaviorVozer::State;

class VozerTest : public ::testing::Test
{
protected:
    // A flat floor with Vozer standing on it at x = 0, plus `entries`.
    void StartLevel(const std::string& entries = "")
    {
        WriteCommonArchetypes(m_world);
        StartLevelWithout(entries);
    }
    // The same for a test that wrote its own Vozer.
    void WriteCommonArchetypesExceptVozer() const
    {
        m_world.Write(Archetype("Environment\\Floor"), StaticBox("Floor", 40.0f, 0.5f));
        m_world.Write(Archetype("Effects\\DustCloudFX"), DustCloud("DustCloudFX"));
    }
    void StartLevelWithout(const std::string& entries)
    {
        m_world.Write(Archetype("Probe"), R"({"Probe": {"ProbeBehavior": {}}})");
        m_world.Write(kStateFile, "[GS_Yard,Yard]\n[GS_QUIT,~]\n");
        m_world.Write(LevelFile("Yard"),
                      LevelText("Yard", Entry("Floor", 0, -0.5) + "," + Entry("Probe", 0, 0) +
                                            (entries.empty() ? "" : "," + entries) + "," +
                                            Entry("Vozer", 0, 1.0f)));
        ProbeBehavior::Register();
        ASSERT_TRUE(m_world.Start());
        // Settle onto the floor.
        m_world.Frames(10);
    }

    static GameObject& Vozer()
    {
        GameObject* vozer = PlayWorld::Find("Vozer");
        if (vozer == nullptr)
        {
            std::abort();
        }
        return *vozer;
    }
    static BehaviorVozer& Behavior() { return *Vozer().GetComponent<BehaviorVozer>(); }
    static int StateNow() { return Behavior().GetCurrentState(); }
    static Vector3d Velocity() { return PlayWorld::PhysicsOf(Vozer()).GetVelocity(); }
    static Transform& Place() { return PlayWorld::TransformOf(Vozer()); }
    // How far he moves in x over one frame: his walking velocity as the behavior set it, before the
    // floor's friction takes its share.
    float StepX()
    {
        const float before = Place().GetTranslation().x;
        m_world.Frame();
        return (Place().GetTranslation().x - before) / PlayWorld::kFrameSeconds;
    }
    static ProbeBehavior& Probe() { return *PlayWorld::Find("Probe")->GetComponent<ProbeBehavior>(); }

    bool RunUntilState(int state, int limit = 120)
    {
        return m_world.RunUntil([state] { return StateNow() == state; }, limit);
    }

    PlayWorld m_world;
};
} // namespace

TEST_F(VozerTest, RunsTurnsJumpsFromRunKeepingHisSpeedAndLands)
{
    StartLevel();
    ASSERT_EQ(StateNow(), State::IDLE);
    EXPECT_TRUE(Behavior().IsGrounded());

    // Gameplay reads a key from the frame after it is fed: Idle asks for Run, which is entered and
    // applies the speed from the frame after.
    m_world.Press(PlayWorld::kRight);
    m_world.Trace().Take();
    m_world.Frames(3);
    EXPECT_EQ(StateNow(), State::RUN);
    EXPECT_NEAR(StepX(), 6.0f, 0.01f);
    EXPECT_NE(m_world.Trace().Take().find("        Key Registered :  [RIGHT] <PRESSED>"), std::string::npos);
    auto* dust = Vozer().GetComponent<ParticleEmitter>();
    EXPECT_TRUE(dust->IsEmitting()) << "running raises dust";
    const float startX = Place().GetTranslation().x;
    m_world.Frames(20);
    EXPECT_GT(Place().GetTranslation().x, startX + 1.5f);

    // Holding both directions keeps him going right; letting go of Right turns him at once.
    m_world.Press(PlayWorld::kLeft);
    m_world.Frames(2);
    EXPECT_GT(Place().GetScale().x, 0.0f);
    EXPECT_NEAR(StepX(), 6.0f, 0.01f);
    m_world.Release(PlayWorld::kRight);
    m_world.Frames(2);
    EXPECT_EQ(Place().GetScale(), Vector2d(-1.0f, 1.0f));
    EXPECT_EQ(Vozer().GetComponent<BoxCollider>()->GetCenterOffset(), Vector3d(-0.25f, 0.0f))
        << "the collider turns with him";
    // Releasing Right in Run requested Idle; Left still held runs him again at once.
    ASSERT_TRUE(RunUntilState(State::RUN));
    EXPECT_NEAR(StepX(), -6.0f, 0.01f);

    // A jump from Run keeps the horizontal speed.
    m_world.Press(PlayWorld::kJump);
    ASSERT_TRUE(RunUntilState(State::JUMP));
    EXPECT_FALSE(Behavior().IsGrounded());
    EXPECT_FLOAT_EQ(Velocity().x, -6.0f);
    EXPECT_GT(Velocity().y, 10.0f);
    m_world.Release(PlayWorld::kJump);
    ASSERT_TRUE(RunUntilState(State::AIR)) << "the take-off animation ends in Air";
    ASSERT_TRUE(RunUntilState(State::FALL)) << "coming down";
    EXPECT_FLOAT_EQ(Velocity().x, -6.0f) << "steering goes on in the air";
    m_world.Release(PlayWorld::kLeft);
    ASSERT_TRUE(RunUntilState(State::LAND));
    EXPECT_TRUE(Behavior().IsGrounded());
    EXPECT_NEAR(Place().GetTranslation().y, 1.0f, 0.1f);
    m_world.Frame();
    EXPECT_NE(PlayWorld::Find("DustCloudFX"), nullptr) << "the landing leaves a dust cloud";
    ASSERT_TRUE(RunUntilState(State::IDLE));
    EXPECT_FALSE(dust->IsEmitting());
}

TEST_F(VozerTest, AZeroScaleFacesRightAndTurnsOnEveryFrameOfLeft)
{
    StartLevel();
    Place().SetScale(0.0f, 1.0f);
    m_world.Press(PlayWorld::kRight);
    m_world.Frames(2);
    EXPECT_EQ(Place().GetScale().x, 0.0f) << "zero already faces right";
    EXPECT_NEAR(StepX(), 6.0f, 0.01f);
    m_world.Release(PlayWorld::kRight);
    m_world.Press(PlayWorld::kLeft);
    const Vector3d offset = Vozer().GetComponent<BoxCollider>()->GetCenterOffset();
    m_world.Frames(3);
    // The negated zero is still not negative, so every frame of Left turns him again.
    EXPECT_EQ(Vozer().GetComponent<BoxCollider>()->GetCenterOffset(), Vector3d(-offset.x, 0.0f));
    EXPECT_NEAR(StepX(), 6.0f, 0.01f) << "a zero scale walks to the right";
    EXPECT_EQ(Vozer().GetComponent<BoxCollider>()->GetCenterOffset(), offset);
}

TEST_F(VozerTest, AKickHoldsHimStillAndEndsInFinishedKickThenIdle)
{
    StartLevel();
    PlayWorld::PhysicsOf(Vozer()).SetVelocity(Vector3d(3.0f, 0.0f));
    m_world.Press(PlayWorld::kKick);
    ASSERT_TRUE(RunUntilState(State::KICK, 5));
    m_world.Release(PlayWorld::kKick);
    Probe().m_heard.clear();
    bool stillEveryFrame = true;
    while (StateNow() == State::KICK)
    {
        m_world.Frame();
        stillEveryFrame = stillEveryFrame && Velocity().x == 0.0f;
    }
    EXPECT_TRUE(stillEveryFrame);
    EXPECT_EQ(StateNow(), State::KICK_END);
    EXPECT_EQ(std::count(Probe().m_heard.begin(), Probe().m_heard.end(), "FinishedKick"), 1);
    ASSERT_TRUE(RunUntilState(State::IDLE, 30));
}

TEST_F(VozerTest, RunningOffALedgeHeFallsAndCannotJumpUntilHeLands)
{
    m_world.Write(Archetype("Environment\\Ledge"), StaticBox("Ledge", 2.0f, 0.5f));
    StartLevel(Entry("Ledge", 20, 3.5f));
    Place().SetTranslation(Point3d(20.0f, 5.0f, 0.0f));
    m_world.Frames(10);
    m_world.Press(PlayWorld::kRight);
    ASSERT_TRUE(RunUntilState(State::FALL));
    EXPECT_FALSE(Behavior().IsGrounded());
    EXPECT_GT(Place().GetTranslation().x, 22.0f) << "he left the ledge's end";
    m_world.Release(PlayWorld::kRight);
    m_world.Press(PlayWorld::kJump);
    const bool jumped = m_world.RunUntil([] { return StateNow() == State::JUMP || Velocity().y > 0.0f; }, 10);
    EXPECT_FALSE(jumped) << "no jump while falling";
    ASSERT_TRUE(RunUntilState(State::LAND));
    EXPECT_NEAR(Place().GetTranslation().y, 1.0f, 0.1f);
}

TEST_F(VozerTest, ATriggerUnderHisFeetIsNoLanding)
{
    // A trigger ledge across his jump: he falls through it and lands only on the floor below.
    m_world.Write(Archetype("Environment\\Ghost"), StaticBox("Ghost", 2.0f, 0.25f, 0, true));
    StartLevel(Entry("Ghost", 0, 1.75f));
    m_world.Press(PlayWorld::kJump);
    ASSERT_TRUE(RunUntilState(State::JUMP));
    m_world.Release(PlayWorld::kJump);
    ASSERT_TRUE(RunUntilState(State::LAND));
    EXPECT_NEAR(Place().GetTranslation().y, 1.0f, 0.1f) << "not on the trigger";
}

TEST_F(VozerTest, ADeathBoxKillsHimAndTheLevelRestartsAsANewCopy)
{
    m_world.Write(Archetype("Environment\\DeathBox"), StaticBox("DeathBox", 0.5f, 0.5f, 7));
    StartLevel(Entry("DeathBox", 4, 0.5f));
    const Level* before = Factory::GetCurrentLevel();
    m_world.Press(PlayWorld::kRight);
    ASSERT_TRUE(RunUntilState(State::DEAD));
    m_world.Release(PlayWorld::kRight);
    m_world.Trace().Take();
    ASSERT_TRUE(m_world.RunUntil([] { return GSM::GetNextStateName() == "GS_RESTART"; }, 30))
        << "the end of the Dead animation asks for a restart";
    m_world.Frame();
    EXPECT_NE(m_world.Trace().Take().find("Restarting state GS_Yard"), std::string::npos);
    EXPECT_EQ(GSM::GetCurrentState()->GetName(), "GS_Yard");
    ASSERT_EQ(Factory::GetLevels().size(), 1u) << "the dead level is gone";
    EXPECT_NE(Factory::GetCurrentLevel(), before);
    EXPECT_EQ(StateNow(), State::IDLE);
    EXPECT_EQ(Place().GetTranslation().x, 0.0f) << "a fresh Vozer at the level's start";
    EXPECT_TRUE(Behavior().IsGrounded());
}

TEST_F(VozerTest, OnceDeadALandingCannotBringHimBack)
{
    // His Dead animation outlasts the fall: touching spikes in mid-air, he must stay dead through the
    // landing and the level must restart.
    m_world.Write(Archetype("Characters\\Vozer"), VozerArchetype("Vozer", 30));
    m_world.Write(Archetype("Environment\\DeathBox"), StaticBox("DeathBox", 1.0f, 0.25f, 7, true));
    WriteCommonArchetypesExceptVozer();
    StartLevelWithout(Entry("DeathBox", 0, 3.5f));
    m_world.Press(PlayWorld::kJump);
    ASSERT_TRUE(RunUntilState(State::DEAD));
    m_world.Release(PlayWorld::kJump);
    m_world.Frames(60);
    EXPECT_EQ(StateNow(), State::DEAD);
    EXPECT_NEAR(Place().GetTranslation().y, 1.0f, 0.1f) << "he is down on the floor";
    EXPECT_TRUE(m_world.RunUntil([] { return GSM::GetNextStateName() == "GS_RESTART"; }, 60));
}

TEST_F(VozerTest, AHeavyCreatureKillsHimFromAboveButNotFromTheSide)
{
    m_world.Write(Archetype("Characters\\Heavy Gloop"), HeavyBox("Heavy Gloop"));
    StartLevel(Entry("Heavy Gloop", 3, 0.5f));
    m_world.Press(PlayWorld::kRight);
    m_world.Frames(40);
    m_world.Release(PlayWorld::kRight);
    m_world.Frames(5);
    EXPECT_NE(StateNow(), State::DEAD) << "walking into it from the side";
    EXPECT_LT(Place().GetTranslation().x, 3.0f);

    GameObject* heavy = PlayWorld::Find("Heavy Gloop");
    PlayWorld::TransformOf(*heavy).SetTranslation(Place().GetTranslation() + Vector3d(0.0f, 3.0f));
    PlayWorld::PhysicsOf(*heavy).SetVelocity(Vector3d(0.0f, 0.0f));
    EXPECT_TRUE(RunUntilState(State::DEAD, 60)) << "dropped on his head";
}

TEST_F(VozerTest, FallingOutOfTheLevelKillsHimAndTheLevelRestarts)
{
    // Under the floor (as if shoved through it) nothing would ever stop his fall. The view (zoom 32) is
    // centred on the origin: he lives on while he falls through it and dies once a view width below.
    StartLevel();
    const Level* before = Factory::GetCurrentLevel();
    Place().SetTranslation(Point3d(0.0f, -3.0f, 0.0f));
    ASSERT_TRUE(m_world.RunUntil([] { return Place().GetTranslation().y < -20.0f; }, 120)) << "he falls";
    EXPECT_NE(StateNow(), State::DEAD) << "still inside the view's reach";
    ASSERT_TRUE(RunUntilState(State::DEAD, 240)) << "he died of the fall";
    EXPECT_LT(Place().GetTranslation().y, -32.0f) << "not before he was out of the view";
    EXPECT_GT(Place().GetTranslation().y, -34.0f) << "as soon as he was";
    ASSERT_TRUE(m_world.RunUntil([] { return GSM::GetNextStateName() == "GS_RESTART"; }, 60))
        << "the end of his death restarts the level";
    m_world.Frame();
    EXPECT_NE(Factory::GetCurrentLevel(), before);
    EXPECT_EQ(StateNow(), State::IDLE);
    EXPECT_EQ(Place().GetTranslation().x, 0.0f) << "a fresh Vozer at the level's start";
}

TEST_F(VozerTest, InsideTheViewAndBesideItHeLives)
{
    // Standing on the floor just past the view's side edge, or jumping high inside it, is still play.
    StartLevel();
    Place().SetTranslation(Point3d(30.0f, 1.0f, 0.0f));
    m_world.Frames(60);
    EXPECT_NE(StateNow(), State::DEAD) << "on the floor beside the view";
    Place().SetTranslation(Point3d(-31.0f, 1.0f, 0.0f));
    m_world.Frames(60);
    EXPECT_NE(StateNow(), State::DEAD);
    Place().SetTranslation(Point3d(33.0f, 1.0f, 0.0f));
    m_world.Frames(2);
    EXPECT_EQ(StateNow(), State::DEAD) << "a whole view width to the side he has left the level";
}
