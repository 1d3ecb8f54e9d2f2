// The game's playable levels as the staged data ships them: the state file strings them together
// between the splashes and the win screen, and each level, entered the way its level button enters it,
// is one screen with a running time bar, its world's music, one cog, Vozer, and exits that lead to
// its podium, whose own exit leads on to the next level.
#include "PlayWorld.h"
#include "audio/Audio.h"
#include "behaviors/BehaviorLevelTimer.h"
#include "behaviors/BehaviorLoadLevel.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "game/GameState.h"
#include "objects/Level.h"
#include "objects/ObjectList.h"
#include "physics/Transform.h"
#include "support/SoundFiles.h"
#include "ui/BehaviorButton.h"
#include "ui/BehaviorMusicObject.h"
#include "ui/BehaviorShowEarnedMedal.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace
{
struct ShippedLevel
{
    const char* level;
    const char* podium;
    // Where the podium screen's exit leads.
    const char* afterPodium;
    // The music object of the level's world.
    const char* music;
};

// A failing case names its level.
void PrintTo(const ShippedLevel& shipped, std::ostream* out)
{
    *out << shipped.level;
}

const ShippedLevel kLevels[] = {
    {"Lvl01-01_V2", "Lvl01-01_Transition", "GS_Lvl01-02_V1", "LevelMusic"},
    {"Lvl01-02_V1", "Lvl01-02_Transition", "GS_Lvl01-03_V1", "LevelMusic"},
    {"Lvl01-03_V1", "Lvl01-03_Transition", "GS_Lvl01-04_V1", "LevelMusic"},
    {"Lvl01-04_V1", "Lvl01-04_Transition", "GS_Lvl02-01_V1", "LevelMusic"},
    {"Lvl02-01_V1", "Lvl02-01_Transition", "GS_Lvl02-02_V1", "LevelMusic"},
    {"Lvl02-02_V1", "Lvl02-02_Transition", "GS_Lvl02-03_V1", "LevelMusic"},
    {"Lvl02-03_V1", "Lvl02-03_Transition", "GS_Lvl02-04_V1", "LevelMusic"},
    {"Lvl02-04_V1", "Lvl02-04_Transition", "GS_Lvl03-01_V1", "LevelMusic"},
    {"Lvl03-01_V1", "Lvl03-01_Transition", "GS_Lvl03-02_V1", "RooftopMusic"},
    {"Lvl03-02_V1", "Lvl03-02_Transition", "GS_Lvl03-03_V1", "RooftopMusic"},
    {"Lvl03-03_V1", "Lvl03-03_Transition", "GS_Lvl03-04_V1", "RooftopMusic"},
    {"Lvl03-04_V1", "Lvl03-04_Transition", "GS_Lvl04-01_V1", "RooftopMusic"},
    {"Lvl04-01_V1", "Lvl04-01_Transition", "GS_Lvl04-02_V1", "LevelMusic_W4"},
    {"Lvl04-02_V1", "Lvl04-02_Transition", "GS_Lvl04-03_V1", "LevelMusic_W4"},
    {"Lvl04-03_V1", "Lvl04-03_Transition", "GS_Lvl04-04_V1", "LevelMusic_W4"},
    {"Lvl04-04_V1", "Lvl04-04_Transition", "GS_WinScreen", "LevelMusic_W4"},
};

std::filesystem::path StagedGame()
{
    return std::filesystem::path(GLOOPTOWN_STAGE_DIR) / "Game";
}

// The state names of the staged state file, in file order.
std::vector<std::string> StateNames()
{
    std::ifstream file(std::filesystem::path(GLOOPTOWN_STAGE_DIR) / "Assets" / "Levels" / "GameStates.txt");
    std::vector<std::string> names;
    std::string line;
    while (std::getline(file, line))
    {
        const std::size_t open = line.find('[');
        const std::size_t comma = line.find(',', open);
        if (line.find('>') == std::string::npos && open != std::string::npos && comma != std::string::npos)
        {
            names.push_back(line.substr(open + 1, comma - open - 1));
        }
    }
    return names;
}

std::vector<const GameObject*> Objects()
{
    std::vector<const GameObject*> objects;
    for (const GameObject* object : *Factory::GetCurrentLevel()->activeList)
    {
        objects.push_back(object);
    }
    return objects;
}

int CountNamed(const std::vector<const GameObject*>& objects, const std::string& name)
{
    int count = 0;
    for (const GameObject* object : objects)
    {
        count += object->Name() == name ? 1 : 0;
    }
    return count;
}

// Every exit sign of the level, by where it leads.
std::vector<std::string> ExitTargets(const std::vector<const GameObject*>& objects)
{
    std::vector<std::string> targets;
    for (const GameObject* object : objects)
    {
        if (const auto* exit = object->GetComponent<BehaviorLoadLevel>())
        {
            targets.push_back(exit->GetNextLevel());
        }
    }
    return targets;
}

// Enters the state the way a level button does (no camera pan) and lets its objects become active.
void Enter(PlayWorld& world, const std::string& state)
{
    GSM::SetNextState(state, false);
    world.Frames(2);
    ASSERT_EQ(GSM::GetCurrentState()->GetName(), state);
}

class ShippedLevelTest : public ::testing::TestWithParam<ShippedLevel>
{
};
} // namespace

TEST(ShippedLevels, TheStateFileRunsFromTheSplashesThroughEveryLevelAndItsPodiumToTheWinScreen)
{
    const std::vector<std::string> names = StateNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "GS_SplashScreenZantLogo") << "the game opens on the first splash";
    std::vector<std::string> played;
    for (const ShippedLevel& level : kLevels)
    {
        played.push_back(std::string("GS_") + level.level);
        played.push_back(std::string("GS_") + level.podium);
    }
    played.push_back("GS_WinScreen");
    auto at = std::find(names.begin(), names.end(), played.front());
    ASSERT_NE(at, names.end());
    for (const std::string& state : played)
    {
        ASSERT_NE(at, names.end()) << state << " is missing or out of order";
        EXPECT_EQ(*at, state) << "each level is followed by its podium";
        ++at;
    }
    for (const char* state : {"GS_SplashScreenVorlix", "GS_MainMenu", "GS_LevelSelect", "GS_Credits",
                              "GS_TEST", "GS_TEST2", "GS_QUIT"})
    {
        EXPECT_NE(std::find(names.begin(), names.end(), state), names.end()) << state;
    }
}

// Every level has its button on the level select, on the screen and clear of every other button, with
// its three medal badges showing that level.
TEST(ShippedLevels, TheLevelSelectHasAButtonAndThreeBadgesForEveryLevel)
{
    PlayWorld world(StagedGame());
    ASSERT_TRUE(world.Start());
    Enter(world, "GS_LevelSelect");
    struct Placed
    {
        std::string level;
        Point3d place;
    };
    std::vector<Placed> buttons;
    std::vector<std::string> badgeLevels;
    for (const GameObject* object : Objects())
    {
        // The first level's button is never locked, so it is not marked as a level button: every button
        // that starts a level counts.
        const auto* button = object->GetComponent<BehaviorButton>();
        if (button != nullptr && button->GetNextLevel().rfind("GS_Lvl", 0) == 0)
        {
            buttons.push_back(
                {button->GetNextLevel().substr(3), PlayWorld::TransformOf(*object).GetTranslation()});
        }
        if (const auto* badge = object->GetComponent<BehaviorShowEarnedMedal>())
        {
            badgeLevels.push_back(badge->GetLevelName());
        }
    }
    for (const ShippedLevel& level : kLevels)
    {
        const auto button = std::find_if(buttons.begin(), buttons.end(),
                                         [&](const Placed& placed) { return placed.level == level.level; });
        ASSERT_NE(button, buttons.end()) << level.level << " has no level button";
        EXPECT_EQ(std::count(badgeLevels.begin(), badgeLevels.end(), level.level), 3) << level.level;
        // A button is 2 by 2 units; its badges hang 1.7 below its middle.
        EXPECT_TRUE(std::abs(button->place.x) <= 15.0f && button->place.y <= 8.0f &&
                    button->place.y - 2.1f >= -9.0f)
            << level.level << "'s button is off the screen";
    }
    for (std::size_t a = 0; a < buttons.size(); ++a)
    {
        for (std::size_t b = a + 1; b < buttons.size(); ++b)
        {
            const bool apart = std::abs(buttons[a].place.x - buttons[b].place.x) >= 2.5f ||
                               std::abs(buttons[a].place.y - buttons[b].place.y) >= 4.0f;
            EXPECT_TRUE(apart) << buttons[a].level << " and " << buttons[b].level << " crowd each other";
        }
    }
}

TEST_P(ShippedLevelTest, IsOneScreenWithItsTimerMusicOneCogAndAnExitToItsPodium)
{
    const ShippedLevel& shipped = GetParam();
    PlayWorld world(StagedGame());
    ASSERT_TRUE(world.Start());
    Enter(world, std::string("GS_") + shipped.level);
    EXPECT_TRUE(GSM::GetCurrentState()->IsGameLevel());

    const std::vector<const GameObject*> objects = Objects();
    EXPECT_EQ(CountNamed(objects, "Vozer"), 1);
    EXPECT_EQ(CountNamed(objects, "Collectable"), 1) << "exactly one cog";
    EXPECT_EQ(CountNamed(objects, "TimeBarFrame"), 1);
    EXPECT_EQ(CountNamed(objects, "StopMenuMusic"), 1);
    int musicObjects = 0;
    for (const GameObject* object : objects)
    {
        musicObjects += object->GetComponent<BehaviorMusicObject>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(musicObjects, 1) << "one tune at a time";
    EXPECT_EQ(CountNamed(objects, shipped.music), 1);
    int timers = 0;
    for (const GameObject* object : objects)
    {
        timers += object->GetComponent<BehaviorLevelTimer>() != nullptr ? 1 : 0;
        const Point3d place = PlayWorld::TransformOf(*object).GetTranslation();
        EXPECT_TRUE(std::abs(place.x) <= 16.0f && std::abs(place.y) <= 9.0f)
            << object->Name() << " at (" << place.x << ", " << place.y << ") is off the screen";
        if (object->Name().find("Gloop") != std::string::npos)
        {
            EXPECT_GT(std::abs(place.x - std::round(place.x)), 0.01f)
                << object->Name() << " sits on a seam between floor tiles and would fall through";
        }
    }
    EXPECT_EQ(timers, 1) << "one time bar";
    const std::vector<std::string> exits = ExitTargets(objects);
    ASSERT_FALSE(exits.empty());
    for (const std::string& target : exits)
    {
        EXPECT_EQ(target, std::string("GS_") + shipped.podium);
    }

    Enter(world, std::string("GS_") + shipped.podium);
    const std::vector<const GameObject*> podiumScreen = Objects();
    const std::vector<std::string> onwards = ExitTargets(podiumScreen);
    ASSERT_EQ(onwards.size(), 1u);
    EXPECT_EQ(onwards.front(), shipped.afterPodium);
    EXPECT_EQ(CountNamed(podiumScreen, shipped.music), 1) << "the podium plays on the world's tune";

    // The "PERFECT!" banner hangs centred above the three podiums.
    float podiumsX = 0.0f;
    float podiumsTop = -9.0f;
    int podiums = 0;
    for (const GameObject* object : podiumScreen)
    {
        if (object->Name().rfind("Podium_", 0) == 0)
        {
            const Point3d place = PlayWorld::TransformOf(*object).GetTranslation();
            podiumsX += place.x;
            podiumsTop = std::max(podiumsTop, place.y);
            ++podiums;
        }
    }
    ASSERT_EQ(podiums, 3);
    const GameObject* banner = PlayWorld::Find("Celebration");
    ASSERT_NE(banner, nullptr);
    EXPECT_NEAR(PlayWorld::TransformOf(*banner).GetTranslation().x, podiumsX / 3.0f, 0.01f);
    EXPECT_GT(PlayWorld::TransformOf(*banner).GetTranslation().y, podiumsTop);
}

// World four has its own theme: it takes over from world three's, plays on through the world's
// levels and podiums without restarting, and stops on the win screen and the menus.
TEST(ShippedLevels, WorldFourPlaysItsOwnThemeFromItsFirstLevelToTheWinScreen)
{
    PlayWorld world(StagedGame());
    UseAudioDriver("dummy");
    Audio::Init();
    struct AudioOff
    {
        ~AudioOff() { Audio::Shutdown(); }
    } audioOff;
    ASSERT_TRUE(world.Start());
    Enter(world, "GS_Lvl03-04_Transition");
    ASSERT_TRUE(Audio::IsTrackRegistered("Music_RooftopTheme"));

    Enter(world, "GS_Lvl04-01_V1");
    EXPECT_FALSE(Audio::IsTrackRegistered("Music_RooftopTheme")) << "world three's theme ends";
    ASSERT_TRUE(Audio::IsTrackRegistered("Music_FactoryTheme"));
    const int channel = Audio::TrackChannel("Music_FactoryTheme");
    for (const char* state : {"GS_Lvl04-01_Transition", "GS_Lvl04-02_V1", "GS_Lvl04-04_Transition"})
    {
        Enter(world, state);
        EXPECT_EQ(Audio::TrackChannel("Music_FactoryTheme"), channel) << state << ": the theme plays on";
    }
    for (const char* state : {"GS_WinScreen", "GS_MainMenu", "GS_LevelSelect"})
    {
        Enter(world, "GS_Lvl04-04_V1");
        Enter(world, state);
        EXPECT_FALSE(Audio::IsTrackRegistered("Music_FactoryTheme")) << state << " stops it";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<ShippedLevel>& level)
                         {
                             std::string name = level.param.level;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });
