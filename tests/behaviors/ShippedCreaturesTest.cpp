// The shipped archetypes of the bouncy, heavy and light Gloops, the collectable and the time bar, read
// from the staged game data into a fixture meadow (floor top at y = 0): their tuning must let them do
// their jobs on the game's own floors, whatever the fixture archetypes of the other tests say.
#include "CreatureFixtures.h"
#include "PlayWorld.h"
#include "behaviors/BehaviorBouncyGloop.h"
#include "behaviors/BehaviorHeavyGloop.h"
#include "behaviors/BehaviorLevelTimer.h"
#include "behaviors/BehaviorLightGloop.h"
#include "math/MathUtils.h"
#include "physics/Navigator.h"
#include "physics/Transform.h"
#include "ui/LevelScoreSystem.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace CreatureFixtures;

namespace
{
std::string Staged(const std::string& archetype)
{
    std::ifstream file(std::filesystem::path(GLOOPTOWN_STAGE_DIR) / "Assets" / "Resources" / "Archetypes" /
                       archetype);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

template <class T>
T& BehaviorOf(const std::string& name)
{
    return *PlayWorld::Find(name)->GetComponent<T>();
}
} // namespace

TEST(ShippedCreatures, TheyFollowWakeGlowPickUpAndCountDownOnTheGamesFloors)
{
    PlayWorld world;
    world.Write(Archetype("Environment\\LanternA"), StaticBox("LanternA", 0.25f, 0.5f, 0, true));
    WriteMeadow(world,
                Entry("Heavy Gloop", -16, 2) + "," + Entry("LanternA", -10, 1.5f) + "," +
                    Entry("BouncyGloop", -2, 1) + "," + Entry("Collectable", 12, 1) + "," +
                    Entry("LightGloop", 15, 1.2f) + "," + Entry("TimeBar", 0, 8),
                8.0f);
    // The shipped files replace the fixture archetypes of the same names.
    for (const char* file :
         {"Characters/Vozer.json", "Characters/BouncyGloop.json", "Characters/Heavy Gloop.json",
          "Characters/LightGloop.json", "Props/Collectable.json", "Props/TimeBar.json",
          "Effects/DustCloudFX.json", "Effects/DustCloudFXVert.json", "Effects/DustCloudVFX.json",
          "Effects/DeathCloudFX.json"})
    {
        const std::string text = Staged(file);
        ASSERT_FALSE(text.empty()) << file;
        std::string gamePath = file;
        std::replace(gamePath.begin(), gamePath.end(), '/', '\\');
        world.Write(Archetype(gamePath.substr(0, gamePath.size() - 5)), text);
    }
    ASSERT_TRUE(world.Start());
    world.Frames(10);

    // The bouncy Gloop rolls the ten units to Vozer and waits beside him.
    auto& bouncy = BehaviorOf<BehaviorBouncyGloop>("BouncyGloop");
    ASSERT_TRUE(
        world.RunUntil([&bouncy] { return bouncy.GetCurrentState() == BehaviorBouncyGloop::ROLL; }, 30));
    ASSERT_TRUE(
        world.RunUntil([&bouncy] { return bouncy.GetCurrentState() == BehaviorBouncyGloop::IDLE; }, 300));
    const float stopping = PlayWorld::Find("BouncyGloop")->GetComponent<Navigator>()->GetStoppingDistance();
    EXPECT_LE(Abs(PlayWorld::Position("BouncyGloop").x - PlayWorld::Position("Vozer").x), stopping + 1.0f);

    // The heavy Gloop wakes at the lit lantern and plods over to it.
    Event lit(PlayWorld::Find("LanternA"), "LightOn");
    Factory::GetCurrentLevel()->eventManager->OnNotify(nullptr, &lit);
    auto& heavy = BehaviorOf<BehaviorHeavyGloop>("Heavy Gloop");
    ASSERT_TRUE(
        world.RunUntil([&heavy] { return heavy.GetCurrentState() == BehaviorHeavyGloop::WALK; }, 120));
    ASSERT_TRUE(
        world.RunUntil([&heavy] { return heavy.GetCurrentState() == BehaviorHeavyGloop::AWAKE; }, 900));
    EXPECT_NEAR(PlayWorld::Position("Heavy Gloop").x, -10.0f, 1.5f);

    // Vozer runs right through the cog and into the light Gloop.
    world.Press(PlayWorld::kRight);
    ASSERT_TRUE(
        world.RunUntil([] { return Factory::GetLevelScoreSystem()->GetLevelInfo("Meadow").collected; }, 120));
    ASSERT_TRUE(world.RunUntil([] { return BehaviorOf<BehaviorLightGloop>("LightGloop").IsLit(); }, 120));
    world.Release(PlayWorld::kRight);

    const Timer& countdown = BehaviorOf<BehaviorLevelTimer>("TimeBar").GetTimer();
    EXPECT_TRUE(countdown.IsRunning());
    EXPECT_LT(countdown.GetRemaining(), countdown.GetInterval());
    EXPECT_GT(countdown.GetInterval(), 30.0f) << "time enough for a level";
}
