// The game's own menu screens and levels, from the staged game data and its state file, played headless:
// the data check, splashes to credits, pause and its dialogs, a perfect run celebrated on the podium.
#include "MenuFixtures.h"
#include "audio/Audio.h"
#include "check/DataCheck.h"
#include "engine/TraceCapture.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "math/MathUtils.h"
#include "objects/Level.h"
#include "objects/ObjectList.h"
#include "physics/BoxCollider.h"
#include "physics/Transform.h"
#include "platform/Scancodes.h"
#include "ui/BehaviorButton.h"
#include "ui/BehaviorEndLevelCelebration.h"
#include "ui/BehaviorPinata.h"
#include "ui/BehaviorPodium.h"
#include "ui/BehaviorShowEarnedMedal.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <map>

using namespace MenuFixtures;

namespace
{
namespace fs = std::filesystem;

// The staged levels (with the game's state file) and archetypes copied into the scratch tree, the art and
// sound linked.
void StageMenus()
{
    // The paths hang on the working directory when this runs: the scratch Assets folder is a
    // sibling of it, because the game's data is reached through "..\Assets".
    const fs::path stage = fs::path(GLOOPTOWN_STAGE_DIR) / "Assets";
    const fs::path assets = fs::current_path().parent_path() / "Assets";
    fs::create_directories(assets / "Resources");
    // Copied, not linked, so a write to the state file stays in the scratch tree. With
    // overwrite_existing each call puts the staged contents back over what an earlier test left
    // there.
    fs::copy(stage / "Levels", assets / "Levels",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(stage / "Resources" / "Archetypes", assets / "Resources" / "Archetypes",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The link below can't be made while something already has its name; create_directory_symlink
    // would throw. If the name is itself a link, remove_all deletes just the link and leaves the
    // staged sounds alone.
    fs::remove_all(assets / "Resources" / "Audio");
    fs::create_directory_symlink(stage / "Resources" / "Art", assets / "Resources" / "Art");
    fs::create_directory_symlink(stage / "Resources" / "Audio", assets / "Resources" / "Audio");
    // The sound map is built from the audio folder when the sound engine starts.
    Audio::Shutdown();
    Audio::Init();
}

// Asks for the state that is running, not the one requested with SetNextState, so tests run a few
// frames between the request and this check.
bool InState(const std::string& state)
{
    return GSM::GetCurrentState()->GetName() == state;
}

// Looks the button up by its object name on each call, so a test can ask again after the screen
// has been left and loaded anew.
int ButtonState(const std::string& name)
{
    return BehaviorOf<BehaviorButton>(name).GetCurrentState();
}

// m_world is built before SetUp stages the data, and it isn't started here: a test that plays
// calls Start itself, while the data check needs no running game.
class MenuLevels : public ::testing::Test
{
protected:
    void SetUp() override { StageMenus(); }

    // Clicks the button `name` and waits for the game state `state`.
    void Choose(const std::string& name, const std::string& state)
    {
        // An ASSERT in a helper returns from the helper alone. If the state is not reached within
        // 30 frames the failure is recorded, but the calling test still goes on to its next line.
        m_world.ClickOn(name);
        ASSERT_TRUE(m_world.RunUntil([&state] { return InState(state); }, 30))
            << name << " leads to " << state;
        // The state's name can match before its objects have had a frame of their own, so two more
        // pass before the caller clicks or reads anything.
        m_world.Frames(2);
    }

    MenuWorld m_world;
};
} // namespace

TEST_F(MenuLevels, EveryScreenPassesTheDataCheck)
{
    // ADD_FAILURE doesn't stop the loop, so one run lists every finding with its file, key and
    // reason. No findings means the test passes.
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
    // RunUntil counts frames. Three are far fewer than a splash needs to time out, so passing
    // shows that the click ended it. The next wait lets the second splash run its course: 3 s at
    // 60 frames a second is 180, and 200 leaves some slack.
    ASSERT_TRUE(m_world.RunUntil([] { return InState("GS_SplashScreenVorlix"); }, 3));
    ASSERT_TRUE(m_world.RunUntil([] { return InState("GS_MainMenu"); }, 200)) << "the logo shows for 3 s";
    m_world.Frames(2);
    // Remembered here and compared on the level select and again after the credits: the same
    // channel number is the sign that the track was carried over between screens.
    const int menuMusic = Audio::TrackChannel("Music_MenuTheme");
    EXPECT_TRUE(Audio::IsTrackRegistered("Music_MenuTheme"));

    Choose("PlayButton", "GS_LevelSelect");
    EXPECT_EQ(Audio::TrackChannel("Music_MenuTheme"), menuMusic) << "the menu music plays on";
    EXPECT_EQ(ButtonState("LevelButton_1-1"), BehaviorButton::IDLE) << "the first level is always open";
    for (const char* locked : {"LevelButton_1-2", "LevelButton_1-4", "LevelButton_2-1", "LevelButton_2-4",
                               "LevelButton_3-1", "LevelButton_3-4"})
    {
        EXPECT_EQ(ButtonState(locked), BehaviorButton::LOCKED) << locked;
    }
    int badges = 0;
    int levelButtons = 0;
    for (const GameObject* object : *Factory::GetCurrentLevel()->activeList)
    {
        const auto* button = object->GetComponent<BehaviorButton>();
        // rfind with position 0 is a prefix test. "GS_Lvl01-01_V2" counts, while "GS_LevelSelect"
        // and "GS_MainMenu" don't, which keeps the back button out of the sum. The null check has
        // to come first, as most kinds of object need not carry a button.
        levelButtons += button != nullptr && button->GetNextLevel().rfind("GS_Lvl", 0) == 0 ? 1 : 0;
        if (const auto* badge = object->GetComponent<BehaviorShowEarnedMedal>())
        {
            ++badges;
            // A badge has to be tied to its button, and it names its level without the "GS_" that
            // the button's state name has. PENDING is expected because no level has been finished
            // in this run.
            EXPECT_TRUE(badge->FoundButton()) << object->Name();
            EXPECT_EQ(badge->GetLevelName().substr(0, 3), "Lvl");
            EXPECT_EQ(badge->GetCurrentState(), BehaviorShowEarnedMedal::PENDING);
        }
    }
    EXPECT_EQ(badges, 3 * levelButtons) << "three medals under every level button";

    Choose("BackButton", "GS_MainMenu");
    Choose("CreditsButton", "GS_Credits");
    // The roll's first lines are on screen from the start: its top edge is inside the 18-unit-high view.
    const float rollTop = PlayWorld::Position("CreditsRoll").y +
                          PlayWorld::Find("CreditsRoll")->GetComponent<BoxCollider>()->GetHalfScale().y;
    // The view is centred on 0, so its edges lie at -9 and 9. The top edge of the roll must be
    // more than one unit above the lower edge: -7 passes, -8.5 doesn't.
    EXPECT_GT(rollTop, -9.0f + 1.0f);
    EXPECT_LT(rollTop, 9.0f);
    // 60 * 30 is 1800 frames, or half a minute, for the whole roll to pass without any input.
    ASSERT_TRUE(m_world.RunUntil([] { return InState("GS_MainMenu"); }, 60 * 30))
        << "the roll ends by itself";
    m_world.Frames(2);
    EXPECT_EQ(Audio::TrackChannel("Music_MenuTheme"), menuMusic);

    Choose("CreditsButton", "GS_Credits");
    // The key stays down over one whole frame, because the game looks at input once per frame; a
    // press and release between two frames could go unseen. The limit of 3 frames below tells this
    // exit from the roll ending by itself.
    m_world.Press(Scancode::kEscape);
    m_world.Frame();
    m_world.Release(Scancode::kEscape);
    EXPECT_TRUE(m_world.RunUntil([] { return InState("GS_MainMenu"); }, 3)) << "Escape leaves at once";
}

TEST_F(MenuLevels, ALevelStartedFromTheLevelSelectPausesAndGoesBackThroughTheDialogs)
{
    ASSERT_TRUE(m_world.Start());
    // Jumps straight to the level select, past the splashes and the main menu, which have a test
    // of their own.
    GSM::SetNextState("GS_LevelSelect", false);
    m_world.Frames(3);
    Choose("LevelButton_1-1", "GS_Lvl01-01_V2");
    EXPECT_FALSE(Audio::IsTrackRegistered("Music_MenuTheme")) << "the level stops the menu music";

    m_world.Press(Scancode::kEscape);
    m_world.Frame();
    m_world.Release(Scancode::kEscape);
    m_world.Frames(2);
    ASSERT_EQ(Factory::GetCurrentLevelName(), "Pause");
    m_world.ClickOn("LevelSelectPause");
    // A dialog is a level of its own laid over the pause menu, so the tests follow it by the
    // current level's name and not by the game state.
    ASSERT_TRUE(m_world.RunUntil([] { return Factory::GetCurrentLevelName() == "LevelConform"; }, 30));
    m_world.ClickOn("QuitNo");
    ASSERT_TRUE(m_world.RunUntil([] { return Factory::GetCurrentLevelName() == "Pause"; }, 30));
    m_world.Frames(130);
    m_world.ClickOn("MainMenuPause");
    ASSERT_TRUE(m_world.RunUntil([] { return Factory::GetCurrentLevelName() == "MainConform"; }, 30));
    // Answering yes has to take down the whole stack of dialog, pause menu and played level. The
    // size of 1 below leaves just the main menu, and a leftover pause flag would freeze it.
    Choose("YesButton", "GS_MainMenu");
    EXPECT_FALSE(Factory::IsPaused());
    EXPECT_EQ(Factory::GetLevels().size(), 1u);

    Choose("PlayButton", "GS_LevelSelect");
    // Leaving a level unfinished must not open the next one.
    EXPECT_EQ(ButtonState("LevelButton_1-2"), BehaviorButton::LOCKED);
    EXPECT_EQ(ButtonState("LevelButton_1-1"), BehaviorButton::IDLE);
}

TEST_F(MenuLevels, APerfectRunIsCelebratedAndAKickedGloopBurstsThePinata)
{
    // A fixed seed makes random choices repeat from run to run, so the kicks further down don't
    // pass or fail by chance.
    SeedRandomWith(5);
    ASSERT_TRUE(m_world.Start());
    GSM::SetNextState("GS_Lvl01-01_V2", false);
    m_world.Frames(3);
    // The result is set by the helper instead of being played for. It has to be there before the
    // podium level loads, since the three podiums below are expected to show it as EARNED.
    FinishCurrentLevel(true, true);
    GSM::SetNextState("GS_Lvl01-01_Transition", false);
    m_world.Frames(3);
    ASSERT_EQ(Factory::GetCurrentLevelName(), "Lvl01-01_Transition");
    const auto& celebration = BehaviorOf<BehaviorEndLevelCelebration>("Celebration");
    // True while at least one of the three podiums is still PENDING. Each is looked up by name on
    // every call, so the answer follows the current frame.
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
            // Latches, so a banner that shows for a single frame is still caught. It is read
            // before the medals are, so a banner that appears together with the last medal counts
            // as too early as well.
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
        // Worked out anew for each kick, since the Gloop may have landed on either side of Vozer
        // after the last one.
        const int towards = PlayWorld::Position("BabyGloop").x > PlayWorld::Position("Vozer").x
                                ? PlayWorld::kRight
                                : PlayWorld::kLeft;
        m_world.Press(towards);
        // Walks until the two are less than 2.2 units apart along x, near enough for the kick; the
        // height is not looked at. The walking key is let go before the kick key goes down.
        ASSERT_TRUE(m_world.RunUntil(
            []
            { return std::abs(PlayWorld::Position("BabyGloop").x - PlayWorld::Position("Vozer").x) < 2.2f; },
            300));
        m_world.Release(towards);
        m_world.Frames(2);
        m_world.Press(PlayWorld::kKick);
        m_world.Frames(3);
        m_world.Release(PlayWorld::kKick);
        // The result is dropped on purpose: a kick that misses is no failure, it just leads to the
        // next round. After at most five the check below the loop decides.
        m_world.RunUntil([] { return PlayWorld::Find("Pinata") == nullptr; }, 120);
    }
    EXPECT_EQ(PlayWorld::Find("Pinata"), nullptr) << "the pinata burst";

    // The exit leads on to the next level.
    m_world.Press(PlayWorld::kRight);
    // 600 frames give Vozer ten seconds to walk out to the right with the key held.
    EXPECT_TRUE(m_world.RunUntil([] { return InState("GS_Lvl01-02_V1"); }, 600));
}

namespace
{
// Where in the drawing order (first to last) the sprites of `level`'s objects come, by object name.
std::multimap<std::string, std::size_t> DrawPlaces(const Level& level)
{
    std::multimap<std::string, std::size_t> places;
    const auto& entries = Graphics::GetDrawList().Entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        const Sprite* sprite = entries[i].item->sprite;
        // Draw entries without a sprite, and sprites without an owner, belong to no object and are
        // passed over. They still use up an index, so places stay comparable between levels.
        const GameObject* owner = sprite != nullptr ? sprite->GetOwner() : nullptr;
        if (owner == nullptr)
        {
            continue;
        }
        // Both lists are searched, so a sprite is found whether its object is awake or asleep.
        // Owners are compared by pointer, so an object of another level with the same name isn't
        // mistaken for this one.
        for (const ObjectList* list : {level.activeList.get(), level.sleepList.get()})
        {
            if (std::find(list->begin(), list->end(), owner) != list->end())
            {
                places.emplace(owner->Name(), i);
            }
        }
    }
    return places;
}

// The place drawn latest, and so on top: 4, 9 and 7 give 9. An empty map gives 0.
std::size_t LastPlace(const std::multimap<std::string, std::size_t>& places)
{
    std::size_t last = 0;
    for (const auto& [name, place] : places)
    {
        last = std::max(last, place);
    }
    return last;
}

// The place drawn earliest, and so lowest: 4, 9 and 7 give 4. An empty map gives the largest
// size_t.
std::size_t FirstPlace(const std::multimap<std::string, std::size_t>& places)
{
    std::size_t first = std::numeric_limits<std::size_t>::max();
    for (const auto& [name, place] : places)
    {
        first = std::min(first, place);
    }
    return first;
}
} // namespace

TEST_F(MenuLevels, ThePausePanelCoversTheWholeLevelAndADialogVeilsThePanel)
{
    ASSERT_TRUE(m_world.Start());
    GSM::SetNextState("GS_Lvl01-01_V2", false);
    m_world.Frames(3);
    // Taken before Escape, because the pause menu becomes the current level afterwards. The played
    // level stays loaded beneath it, so the pointer still holds.
    const Level* played = Factory::GetCurrentLevel();
    m_world.Press(Scancode::kEscape);
    m_world.Frame();
    m_world.Release(Scancode::kEscape);
    m_world.Frames(2);
    ASSERT_EQ(Factory::GetCurrentLevelName(), "Pause");
    const auto level = DrawPlaces(*played);
    // Makes sure the time bar is among the sprites found before its order is compared; without it
    // the comparison would say nothing about the bar.
    ASSERT_EQ(level.count("TimeBar_30") + level.count("TimeBarFrame"), 2u);
    const auto pause = DrawPlaces(*Factory::GetCurrentLevel());
    EXPECT_LT(LastPlace(level), FirstPlace(pause)) << "everything of the level, the time bar too, lies under";

    m_world.ClickOn("MainMenuPause");
    ASSERT_TRUE(m_world.RunUntil([] { return Factory::GetCurrentLevelName() == "MainConform"; }, 30));
    const auto dialog = DrawPlaces(*Factory::GetCurrentLevel());
    ASSERT_EQ(dialog.count("ConfirmDim"), 1u);
    // The previous level is the pause menu under the dialog. The veil has to come after all of the
    // menu but before the dialog's own background, or it would dim the dialog too.
    EXPECT_LT(LastPlace(DrawPlaces(*Factory::GetPreviousLevel())), dialog.find("ConfirmDim")->second);
    EXPECT_LT(dialog.find("ConfirmDim")->second, dialog.find("ConfirmMainMenuBG")->second);
    const Transform& veil = PlayWorld::TransformOf(*PlayWorld::Find("ConfirmDim"));
    // A sprite's quad is 2 x 2 units at scale 1, so a scale of 16 spans 32 units and 9 spans 18.
    EXPECT_GE(veil.GetScale().x, 16.0f) << "the veil covers the whole 32 x 18 view";
    EXPECT_GE(veil.GetScale().y, 9.0f);
}

TEST_F(MenuLevels, RestartOnThePauseMenuStartsTheLevelAfreshAndPlayGoesOn)
{
    ASSERT_TRUE(m_world.Start());
    GSM::SetNextState("GS_Lvl01-01_V2", false);
    m_world.Frames(3);
    const float start = PlayWorld::Position("Vozer").x;
    // Vozer has to be well away from the start before the restart, or standing at the start
    // afterwards would prove nothing.
    m_world.Press(PlayWorld::kRight);
    m_world.Frames(40);
    m_world.Release(PlayWorld::kRight);
    m_world.Frames(20);
    ASSERT_GT(PlayWorld::Position("Vozer").x, start + 2.0f);

    m_world.Press(Scancode::kEscape);
    m_world.Frame();
    m_world.Release(Scancode::kEscape);
    m_world.Frames(2);
    ASSERT_EQ(Factory::GetCurrentLevelName(), "Pause");
    // Empties the trace, so the search for the restart line sees only what is written after the
    // click.
    m_world.Trace().Take();
    m_world.ClickOn("RestartPause");
    ASSERT_TRUE(m_world.RunUntil([] { return Factory::GetCurrentLevelName() == "Lvl01-01_V2"; }, 30));
    m_world.Frames(2);
    EXPECT_NE(m_world.Trace().Take().find("Restarting state GS_Lvl01-01_V2"), std::string::npos);
    EXPECT_FALSE(Factory::IsPaused());
    EXPECT_EQ(Factory::GetLevels().size(), 1u) << "the pause menu and the old run are gone";
    EXPECT_FLOAT_EQ(PlayWorld::Position("Vozer").x, start) << "Vozer starts again";

    m_world.Press(PlayWorld::kRight);
    m_world.Frames(20);
    m_world.Release(PlayWorld::kRight);
    EXPECT_GT(PlayWorld::Position("Vozer").x, start + 1.0f) << "and the player plays on at once";
}

TEST_F(MenuLevels, RestartOnAPodiumPlaysTheLevelItCelebratesAgain)
{
    ASSERT_TRUE(m_world.Start());
    GSM::SetNextState("GS_Lvl01-01_V2", false);
    m_world.Frames(3);
    FinishCurrentLevel(true, true);
    GSM::SetNextState("GS_Lvl01-01_Transition", false);
    m_world.Frames(3);

    m_world.Press(Scancode::kEscape);
    m_world.Frame();
    m_world.Release(Scancode::kEscape);
    m_world.Frames(2);
    ASSERT_EQ(Factory::GetCurrentLevelName(), "Pause");
    m_world.ClickOn("RestartPause");
    // Here the state itself changes, from GS_Lvl01-01_Transition to GS_Lvl01-01_V2, so it is the
    // state that is waited for.
    ASSERT_TRUE(m_world.RunUntil([] { return InState("GS_Lvl01-01_V2"); }, 30)) << "not the podium again";
    m_world.Frames(2);
    EXPECT_EQ(Factory::GetCurrentLevelName(), "Lvl01-01_V2");
    EXPECT_FALSE(Factory::IsPaused());
}

TEST_F(MenuLevels, OptionsFromTheMainMenuAndThePauseMenuStepTheVolumesAndGoBack)
{
    ASSERT_TRUE(m_world.Start());
    GSM::SetNextState("GS_MainMenu", false);
    m_world.Frames(3);
    const auto press = [this](const std::string& name)
    {
        // The press animation, then the short guard of an options button.
        m_world.ClickOn(name);
        m_world.Frames(20);
    };
    press("OptionsButton");
    ASSERT_EQ(Factory::GetCurrentLevelName(), "OptionsConform");
    press("MusicDown");
    press("MusicDown");
    press("SoundUp");
    // Compared with a tolerance, as repeated float steps pick up rounding that an exact match
    // might not forgive.
    EXPECT_NEAR(Audio::MusicVolume(), 0.6f, 1e-5f) << "two steps down";
    EXPECT_FLOAT_EQ(Audio::SoundVolume(), 1.0f) << "already full";
    press("OptionsBack");
    EXPECT_EQ(Factory::GetCurrentLevelName(), "MainMenu");

    GSM::SetNextState("GS_Lvl01-01_V2", false);
    m_world.Frames(3);
    m_world.Press(Scancode::kEscape);
    m_world.Frame();
    m_world.Release(Scancode::kEscape);
    m_world.Frames(2);
    press("OptionsPause");
    ASSERT_EQ(Factory::GetCurrentLevelName(), "OptionsConform");
    // Enough presses to run into the floor: with steps of 0.2, five take the volume from 1 to 0
    // and the sixth must leave it there.
    for (int i = 0; i < 6; ++i)
    {
        press("SoundDown");
    }
    EXPECT_FLOAT_EQ(Audio::SoundVolume(), 0.0f) << "silence, and no lower";
    EXPECT_NEAR(Audio::MusicVolume(), 0.6f, 1e-5f) << "held for the run";
    press("OptionsBack");
    EXPECT_EQ(Factory::GetCurrentLevelName(), "Pause") << "back on the pause menu";
    // The options lie over the pause menu, so closing them must not set the level going again.
    EXPECT_TRUE(Factory::IsPaused());
}
