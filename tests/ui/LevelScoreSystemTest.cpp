/*
 * Checks what the score system and the level tracker record, using a headless game and level files
 * in a scratch tree. The fixture's tests send events through a probe behavior on a one-object
 * level, then compare the level's record with the events the probe itself heard. The tracker's
 * test fills a level-select screen with fake buttons, moves between states and reads back the lock
 * and unlock calls they logged. Files and component types are in place before a level that uses
 * them is loaded.
 */
#include "ui/LevelScoreSystem.h"

#include "engine/TraceCapture.h"
#include "game/ComponentFactory.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "graphics/Graphics.h"
#include "objects/Event.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "support/HeadlessGame.h"
#include "support/ProbeBehavior.h"
#include "support/ScratchTree.h"
#include "ui/LevelSelectButton.h"
#include "ui/LevelTracker.h"

#include <gtest/gtest.h>

namespace
{
class LevelScoreSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ProbeBehavior::Register();
        m_tree.Write(
            "..\\Assets\\Resources\\Archetypes\\Probe.json",
            R"({"Probe": {"Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0}, "ProbeBehavior": {}}})");
        m_tree.Write("..\\Assets\\Levels\\Lvl.json", R"({"Lvl": {"IsGameLevel": true, "Probe": {}}})");
        Graphics::Init(false, 1920, 1080, 0, Point3d(0, 0, 0), TextureTable(), DrawList());
        Factory::Init();
        Factory::LoadLevel("Lvl");
        Factory::ActivateCurrentLevel();
        // The probe is the level's only object, so the first entry of the active list is the right
        // one.
        m_probe = (*Factory::GetCurrentLevel()->activeList->begin())->GetComponent<ProbeBehavior>();
    }

    // Raises `name` as the probe's own event, as a behavior does.
    void Raise(const std::string& name)
    {
        // The event lives on the stack and the tests run no frame after a raise, so they count on
        // Notify delivering it before it returns.
        Event event(m_probe->GetOwner(), name);
        m_probe->Notify(m_probe, &event);
    }

    // Looked up anew at each use, so a check made after a reload reads the record as it is then.
    LevelInfo& Info() { return Factory::GetLevelScoreSystem()->GetLevelInfo("Lvl"); }

    HeadlessGame m_game;
    ScratchTree m_tree;
    TraceCapture m_quiet;
    ProbeBehavior* m_probe = nullptr;
};
} // namespace

TEST_F(LevelScoreSystemTest, MedalEventsAreRecordedAndHiddenFromBehaviors)
{
    // Four events go in and one comes out: the near miss "Collected!" reaches the probe, the three
    // exact names do not. The finish is raised before the time runs out, and that order keeps the
    // time medal.
    Raise("Collected");
    Raise("Collected!");
    Raise("LevelFinished");
    Raise("OutOfTime");
    EXPECT_TRUE(Info().collected);
    EXPECT_TRUE(Info().finished);
    EXPECT_TRUE(Info().time) << "time running out after the finish keeps the medal";
    EXPECT_EQ(Factory::GetLevelScoreSystem()->GetLastFinishedLevel(), "Lvl");
    EXPECT_EQ(m_probe->m_heard, std::vector<std::string>{"Collected!"})
        << "only the exact names are consumed";
}

TEST_F(LevelScoreSystemTest, OutOfTimeBeforeTheFinishLosesTheTimeMedalUntilTheLevelIsLoadedAgain)
{
    // The same two events as above in the opposite order: the finish still counts, but the time
    // medal is already gone.
    Raise("OutOfTime");
    Raise("LevelFinished");
    EXPECT_FALSE(Info().time);
    EXPECT_TRUE(Info().finished);
    // Loading resets the whole record, not just the time flag: time goes back to true, finished
    // and collected to false.
    Factory::LoadLevel("Lvl");
    EXPECT_TRUE(Info().time);
    EXPECT_FALSE(Info().finished);
    EXPECT_FALSE(Info().collected);
}

namespace
{
// The tag serves as both the target state and the kind of button: "back" marks the one that is not
// a level button.
class FakeLevelButton : public ProbeBehavior, public LevelSelectButton
{
public:
    using ProbeBehavior::ProbeBehavior;
    std::unique_ptr<Component> Clone(GameObject* newOwner) const override
    {
        // Only the tag is copied; the log starts empty, so a clone lists just the calls made on
        // itself.
        auto clone = std::make_unique<FakeLevelButton>(newOwner);
        clone->m_tag = m_tag;
        return clone;
    }
    bool IsLevelButton() const override { return m_tag != "back"; }
    std::string GetNextLevel() const override { return m_tag; }
    void Lock() override { m_locks.push_back("lock"); }
    void Unlock() override { m_locks.push_back("unlock"); }
    std::vector<std::string> m_locks;
};
} // namespace

TEST(LevelTracker, LevelSelectUnlocksTheButtonsOfReachedLevels)
{
    HeadlessGame game;
    ScratchTree tree;
    TraceCapture quiet;
    ComponentFactory::Register("FakeLevelButton", std::make_unique<ComponentCreatorType<FakeLevelButton>>());
    tree.Write(
        "..\\Assets\\Resources\\Archetypes\\Button.json",
        R"({"Button": {"Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0}, "FakeLevelButton": {}}})");
    tree.Write("..\\Assets\\Resources\\Archetypes\\Button1.json",
               R"({"Button1": {"Transform": {"Rotation": 0}, "FakeLevelButton": {"Tag": "GS_One"}}})");
    tree.Write("..\\Assets\\Resources\\Archetypes\\Button2.json",
               R"({"Button2": {"Transform": {"Rotation": 0}, "FakeLevelButton": {"Tag": "GS_Two"}}})");
    tree.Write("..\\Assets\\Resources\\Archetypes\\Back.json",
               R"({"Back": {"Transform": {"Rotation": 0}, "FakeLevelButton": {"Tag": "back"}}})");
    tree.Write("..\\Assets\\Levels\\Select.json",
               R"({"Select": {"Button1": {}, "Button2": {}, "Back": {}}})");
    tree.Write("..\\Assets\\Levels\\One.json", R"({"One": {"IsGameLevel": true}})");
    // The first line is the state the game starts in, so the select screen is up right after
    // GSM::Init.
    tree.Write("..\\Assets\\Levels\\GameStates.txt", "[GS_LevelSelect,Select]\n[GS_One,One]\n[GS_QUIT,~]\n");
    Graphics::Init(false, 1920, 1080, 0, Point3d(0, 0, 0), TextureTable(), DrawList());
    Factory::Init();
    ASSERT_TRUE(GSM::Init());

    // The list follows the order in the level file: 0 is Button1, 1 is Button2 and 2 is Back.
    auto buttons = []
    {
        std::vector<FakeLevelButton*> found;
        for (GameObject* object : *Factory::GetCurrentLevel()->activeList)
        {
            found.push_back(object->GetComponent<FakeLevelButton>());
        }
        return found;
    };
    std::vector<FakeLevelButton*> first = buttons();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0]->m_locks, std::vector<std::string>{"lock"}) << "nothing reached on a fresh run";
    EXPECT_TRUE(first[2]->m_locks.empty()) << "the back button is no level button";

    // SetNextState only asks for the switch; the Update after it carries it out.
    GSM::SetNextState("GS_One", false);
    GSM::Update(0.017f);
    EXPECT_EQ(LevelTracker::Instance().GetUnlockedLevels(), std::vector<std::string>{"GS_One"});
    GSM::SetNextState("GS_LevelSelect", false);
    GSM::Update(0.017f);
    // The buttons are fetched again because the game went to another level in between. GS_One was
    // entered, so its button has an unlock after the lock; GS_Two was not, so its button stays
    // locked.
    std::vector<FakeLevelButton*> second = buttons();
    EXPECT_EQ(second[0]->m_locks, (std::vector<std::string>{"lock", "unlock"}));
    EXPECT_EQ(second[1]->m_locks, std::vector<std::string>{"lock"});
}
