// The game's own menu screens and levels, from the staged game data and its state file, played headless:
// the data check, splashes to credits, pause and its dialogs, a perfect run celebrated on the podium.
#include "MenuFixtures.h"
#include "audio/Audio.h"
#include "engine/GSM.h"
#include "engine/TraceCapture.h"
#include "objects/Factory.h"
#include "objects/ObjectList.h"
#include "physics/BoxCollider.h"
#include "physics/MathUtils.h"
#include "tools/datacheck/DataCheck.h"
#include "ui/BehaviorButton.h"
#include "ui/BehaviorEndLevelCelebration.h"
#include "ui/BehaviorPinata.h"
#include "ui/BehaviorPodium.h"
#include "ui/BehaviorShowEarnedMedal.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

using namespace MenuFixtures;

namespace
{
namespace fs = std::filesystem;

// The staged levels (with the game's state file) and archetypes copied into the scratch tree, the art and
// sound linked.
void StageMenus()
{
    const fs::path stage = fs::path(GLOOPTOWN_STAGE_DIR) / "Assets";
    const fs::path assets = fs::current_path().parent_path() / "Assets";
    fs::create_directories(assets / "Resources");
    fs::copy(stage / "Levels", assets / "Levels",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(stage / "Resources" / "Archetypes", assets / "Resources" / "Archetypes",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove_all(assets / "Resources" / "Audio");
    fs::create_directory_symlink(stage / "Resources" / "Art", assets / "Resources" / "Art");
    fs::create_directory_symlink(stage / "Resources" / "Audio", assets / "Resources" / "Audio");
    // The sound map is built from the audio folder when the sound engine starts.
    Audio::Shutdown();
    Audio::Init();
}

constexpr int kEscape = 41;

bool InState(const std::string& state)
{
    return GSM::GetCurrentState()->GetName() == state;
}

int ButtonState(const std::string& name)
{
    return BehaviorOf<BehaviorButton>(name).GetCurrentState();
}

class MenuLevels : public ::testing::Test
{
protected:
    void SetUp() override { StageMenus(); }

    // Clicks the button `name` and waits for the game state `state`.
    void Choose(const std::string& name, const std::string& state)
    {
        m_world.ClickOn(name);
        ASSERT_TRUE(m_world.RunUntil([&state] { return InState(state); }, 30))
            << name << " leads to " << state;
        m_world.Frames(2);
    }

    MenuWorld m_world;
};
} // namespace

TEST_F(MenuLevels, EveryScreenPassesTheDataCheck)
{
    for (const Finding& finding : CheckGameData())
    {
        ADD_FAILURE() << finding.file << ": " << finding.key << ": " << finding.reason;
    }
}

TEST_F(MenuLevels, SplashesMenuLevelSelectAndCreditsLeadFromOneToTheNext)
{
    ASSERT_TRUE(m_world.Start());
    ASSERT_TRUE(InState("GS_SplashScreenZantLogo"));
    m_world.ClickOn("SplashZantLogo");
    ASSERT_TRUE(m_world.RunUntil([] { return InState("GS_SplashScreenVorlix"); }, 3));
    ASSERT_TRUE(m_world.RunUntil([] { return InState("GS_MainMenu"); }, 200)) << "the logo shows for 3 s";
    m_world.Frames(2);
    const int menuMusic = Audio::TrackChannel("Music_MenuTheme");
    EXPECT_TRUE(Audio::IsTrackRegistered("Music_MenuTheme"));

    Choose("PlayButton", "GS_LevelSelect");
    EXPECT_EQ(Audio::TrackChannel("Music_MenuTheme"), menuMusic) << "the menu music plays on";
    EXPECT_EQ(ButtonState("LevelButton_1-1"), BehaviorButton::IDLE) << "the first level is always open";
    for (const char* locked : {"LevelButton_1-2", "LevelButton_1-4", "LevelButton_2-1", "LevelButton_2-4"})
    {
        EXPECT_EQ(ButtonState(locked), BehaviorButton::LOCKED) << locked;
    }
    int badges = 0;
    for (const GameObject* object : *Factory::GetCurrentLevel()->activeList)
    {
        if (const auto* badge = object->GetComponentAs<BehaviorShowEarnedMedal>(BEHAVIOR))
        {
            ++badges;
            EXPECT_TRUE(badge->FoundButton()) << object->Name();
            EXPECT_EQ(badge->GetLevelName().substr(0, 3), "Lvl");
            EXPECT_EQ(badge->GetCurrentState(), BehaviorShowEarnedMedal::PENDING);
        }
    }
    EXPECT_EQ(badges, 24);

    Choose("BackButton", "GS_MainMenu");
    Choose("CreditsButton", "GS_Credits");
    // The roll's first lines are on screen from the start: its top edge is inside the 18-unit-high view.
    const float rollTop =
        PlayWorld::Position("CreditsRoll").y +
        PlayWorld::Find("CreditsRoll")->GetComponentAs<BoxCollider>(COLLIDER)->GetHalfScale().y;
    EXPECT_GT(rollTop, -9.0f + 1.0f);
    EXPECT_LT(rollTop, 9.0f);
    ASSERT_TRUE(m_world.RunUntil([] { return InState("GS_MainMenu"); }, 60 * 30))
        << "the roll ends by itself";
    m_world.Frames(2);
    EXPECT_EQ(Audio::TrackChannel("Music_MenuTheme"), menuMusic);

    Choose("CreditsButton", "GS_Credits");
    m_world.Press(kEscape);
    m_world.Frame();
    m_world.Release(kEscape);
    EXPECT_TRUE(m_world.RunUntil([] { return InState("GS_MainMenu"); }, 3)) << "Escape leaves at once";
}

TEST_F(MenuLevels, ALevelStartedFromTheLevelSelectPausesAndGoesBackThroughTheDialogs)
{
    ASSERT_TRUE(m_world.Start());
    GSM::SetNextState("GS_LevelSelect", false);
    m_world.Frames(3);
    Choose("LevelButton_1-1", "GS_Lvl01-01_V2");
    EXPECT_FALSE(Audio::IsTrackRegistered("Music_MenuTheme")) << "the level stops the menu music";

    m_world.Press(41);
    m_world.Frame();
    m_world.Release(41);
    m_world.Frames(2);
    ASSERT_EQ(Factory::GetCurrentLevelName(), "Pause");
    m_world.ClickOn("LevelSelectPause");
    ASSERT_TRUE(m_world.RunUntil([] { return Factory::GetCurrentLevelName() == "LevelConform"; }, 30));
    m_world.ClickOn("QuitNo");
    ASSERT_TRUE(m_world.RunUntil([] { return Factory::GetCurrentLevelName() == "Pause"; }, 30));
    m_world.Frames(130);
    m_world.ClickOn("MainMenuPause");
    ASSERT_TRUE(m_world.RunUntil([] { return Factory::GetCurrentLevelName() == "MainConform"; }, 30));
    Choose("YesButton", "GS_MainMenu");
    EXPECT_FALSE(Factory::IsPaused());
    EXPECT_EQ(Factory::GetLevels().size(), 1u);

    Choose("PlayButton", "GS_LevelSelect");
    EXPECT_EQ(ButtonState("LevelButton_1-2"), BehaviorButton::LOCKED);
    EXPECT_EQ(ButtonState("LevelButton_1-1"), BehaviorButton::IDLE);
}

TEST_F(MenuLevels, APerfectRunIsCelebratedAndAKickedGloopBurstsThePinata)
{
    SeedRandomWith(5);
    ASSERT_TRUE(m_world.Start());
    GSM::SetNextState("GS_Lvl01-01_V2", false);
    m_world.Frames(3);
    FinishCurrentLevel(true, true);
    GSM::SetNextState("GS_Lvl01-01_Transition", false);
    m_world.Frames(3);
    ASSERT_EQ(Factory::GetCurrentLevelName(), "Lvl01-01_Transition");
    const auto& celebration = BehaviorOf<BehaviorEndLevelCelebration>("Celebration");
    const auto anyMedalHidden = []
    {
        return BehaviorOf<BehaviorPodium>("Podium_Time").GetCurrentState() == BehaviorPodium::PENDING ||
               BehaviorOf<BehaviorPodium>("Podium_Collectable").GetCurrentState() ==
                   BehaviorPodium::PENDING ||
               BehaviorOf<BehaviorPodium>("Podium_Finish").GetCurrentState() == BehaviorPodium::PENDING;
    };
    bool boasted = false;
    ASSERT_TRUE(m_world.RunUntil(
        [&]
        {
            boasted = boasted || celebration.BannerShown();
            return !anyMedalHidden();
        },
        200));
    EXPECT_FALSE(boasted) << "the banner waits until every medal is shown";
    EXPECT_EQ(BehaviorOf<BehaviorPodium>("Podium_Time").GetCurrentState(), BehaviorPodium::EARNED);
    EXPECT_EQ(BehaviorOf<BehaviorPodium>("Podium_Collectable").GetCurrentState(), BehaviorPodium::EARNED);
    EXPECT_EQ(BehaviorOf<BehaviorPodium>("Podium_Finish").GetCurrentState(), BehaviorPodium::EARNED);
    EXPECT_EQ(celebration.GetCurrentState(), BehaviorEndLevelCelebration::CELEBRATING);
    EXPECT_TRUE(m_world.RunUntil([&] { return celebration.BannerShown(); }, 60))
        << "and shows within a second of the last one";

    // Vozer walks up to the Gloop and kicks it across the stage, as often as it takes to hit the pinata.
    for (int kick = 0; kick < 5 && PlayWorld::Find("Pinata") != nullptr; ++kick)
    {
        const int towards = PlayWorld::Position("BabyGloop").x > PlayWorld::Position("Vozer").x
                                ? PlayWorld::kRight
                                : PlayWorld::kLeft;
        m_world.Press(towards);
        ASSERT_TRUE(m_world.RunUntil(
            []
            { return std::abs(PlayWorld::Position("BabyGloop").x - PlayWorld::Position("Vozer").x) < 2.2f; },
            300));
        m_world.Release(towards);
        m_world.Frames(2);
        m_world.Press(PlayWorld::kKick);
        m_world.Frames(3);
        m_world.Release(PlayWorld::kKick);
        m_world.RunUntil([] { return PlayWorld::Find("Pinata") == nullptr; }, 120);
    }
    EXPECT_EQ(PlayWorld::Find("Pinata"), nullptr) << "the pinata burst";

    // The exit leads on to the next level.
    m_world.Press(PlayWorld::kRight);
    EXPECT_TRUE(m_world.RunUntil([] { return InState("GS_Lvl01-02_V1"); }, 600));
}
