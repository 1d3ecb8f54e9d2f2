// The real sandbox from the staged game data: Vozer walks right, kicks the first Gloop, jumps the spike
// pit and reaches the exit, which finishes the level and slides in the second test level.
#include "PlayWorld.h"
#include "behaviors/BehaviorBabyGloop.h"
#include "behaviors/BehaviorVozer.h"
#include "engine/GSM.h"
#include "objects/Factory.h"
#include "objects/Level.h"
#include "objects/ObjectList.h"
#include "physics/MathUtils.h"
#include "physics/Physics.h"
#include "physics/Transform.h"
#include "ui/LevelScoreSystem.h"

#include <gtest/gtest.h>

namespace
{
BehaviorVozer& Vozer()
{
    return *PlayWorld::Find("Vozer")->GetComponent<BehaviorVozer>();
}

// The Gloops of the level, left to right as the level file lists them.
std::vector<GameObject*> Gloops()
{
    std::vector<GameObject*> gloops;
    for (GameObject* object : *Factory::GetCurrentLevel()->activeList)
    {
        if (object->Name().find("Gloop") != std::string::npos)
        {
            gloops.push_back(object);
        }
    }
    return gloops;
}

int StateOf(const GameObject& object)
{
    return object.GetComponent<Behavior>()->GetCurrentState();
}
} // namespace

TEST(Sandbox, VozerWalksKicksAGloopJumpsThePitAndFinishesTheLevelAtTheExit)
{
    SeedRandomWith(3);
    PlayWorld world(std::filesystem::path(GLOOPTOWN_STAGE_DIR) / "Game");
    ASSERT_TRUE(world.Start());
    // The game opens on its splash screens; the sandbox is entered the way its development key does.
    GSM::SetNextState("GS_TEST", false);
    world.Frame();
    ASSERT_EQ(GSM::GetCurrentState()->GetName(), "GS_TEST");
    world.Frames(30);
    const std::vector<GameObject*> gloops = Gloops();
    ASSERT_EQ(gloops.size(), 2u);
    GameObject& first = *gloops[0];

    // Walk up to the first Gloop and kick it away.
    world.Press(PlayWorld::kRight);
    ASSERT_TRUE(world.RunUntil(
        [&first]
        {
            const float gap =
                PlayWorld::TransformOf(first).GetTranslation().x - PlayWorld::Position("Vozer").x;
            return gap > 0.0f && gap < 3.0f;
        },
        300));
    world.Release(PlayWorld::kRight);
    world.Press(PlayWorld::kKick);
    ASSERT_TRUE(world.RunUntil([&first] { return StateOf(first) == BehaviorBabyGloop::AIRBORNE; }, 60))
        << "the kicked Gloop flies";
    world.Release(PlayWorld::kKick);
    EXPECT_GT(PlayWorld::PhysicsOf(first).GetVelocity().x, 0.0f);

    // On to the exit: jump the pit, kick whatever stands in the way.
    world.Press(PlayWorld::kRight);
    bool jumped = false;
    bool died = false;
    float lastX = PlayWorld::Position("Vozer").x;
    int stuckFrames = 0;
    const bool finished = world.RunUntil(
        [&]
        {
            if (GSM::GetCurrentState()->GetName() != "GS_TEST" || PlayWorld::Find("Vozer") == nullptr)
            {
                return GSM::GetCurrentState()->GetName() == "GS_TEST2";
            }
            BehaviorVozer& vozer = Vozer();
            died = died || vozer.GetCurrentState() == BehaviorVozer::DEAD;
            const float x = PlayWorld::Position("Vozer").x;
            const bool onTheGround = vozer.GetCurrentState() == BehaviorVozer::RUN && vozer.IsGrounded();
            if (!jumped && onTheGround && x > 0.0f && x < 2.0f)
            {
                world.Press(PlayWorld::kJump);
                jumped = true;
            }
            else if (vozer.GetCurrentState() == BehaviorVozer::JUMP)
            {
                world.Release(PlayWorld::kJump);
            }
            stuckFrames = Abs(x - lastX) < 0.01f ? stuckFrames + 1 : 0;
            lastX = x;
            if (stuckFrames == 20)
            {
                world.Press(PlayWorld::kKick);
            }
            else if (stuckFrames == 22)
            {
                world.Release(PlayWorld::kKick);
                stuckFrames = 0;
            }
            return false;
        },
        1800);
    ASSERT_TRUE(finished) << "Vozer reached the exit";
    EXPECT_TRUE(jumped);
    EXPECT_FALSE(died);
    EXPECT_TRUE(Factory::GetLevelScoreSystem()->GetLevelInfo("TEST").finished);
    EXPECT_TRUE(GSM::GetTransitionInfo().transition) << "the next level slides in from the right";
}
