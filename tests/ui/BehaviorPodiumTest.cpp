// The end-of-level presentation on fixture levels: the podiums and the celebration for every flag
// combination of the level just finished, live podiums inside a level, and the level select's medal
// badges.
#include "ui/BehaviorPodium.h"

#include "MenuFixtures.h"
#include "audio/Audio.h"
#include "audio/AudioSource.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "graphics/Animation.h"
#include "graphics/ParticleEmitter.h"
#include "objects/Event.h"
#include "ui/BehaviorEndLevelCelebration.h"
#include "ui/BehaviorShowEarnedMedal.h"
#include "ui/LevelScoreSystem.h"

#include <gtest/gtest.h>

using namespace MenuFixtures;

namespace
{
// Finds the podium by name in the level now running, so the same call can read a different object
// after a change of level.
int PodiumState(const std::string& name)
{
    return BehaviorOf<BehaviorPodium>(name).GetCurrentState();
}

// The named object has to exist and carry a particle emitter, as neither pointer is checked.
bool Emitting(const std::string& name)
{
    return PlayWorld::Find(name)->GetComponent<ParticleEmitter>()->IsEmitting();
}

// What the score system hears from a level's time bar or collectable.
void Hear(const std::string& name)
{
    Event event(nullptr, name);
    Factory::GetLevelScoreSystem()->OnNotify(nullptr, &event);
}

// A game level "Lvl" and the screen after it, with a podium for each medal (pop-up after 1.5 s) and a
// celebration (confetti 0.5 s after it starts).
void WritePodiumScreen(const MenuWorld& world)
{
    world.Write(Archetype("Podium\\TimePodium"), Podium("TimePodium", true, kTimeMode, 1.5f));
    world.Write(Archetype("Podium\\CollectablePodium"),
                Podium("CollectablePodium", true, kCollectableMode, 1.5f));
    world.Write(Archetype("Podium\\FinishPodium"), Podium("FinishPodium", true, kFinishMode, 1.5f));
    world.Write(Archetype("Podium\\Celebration"), Celebration(0.5f));
    world.Write(kStateFile, "[GS_Lvl,Lvl]\n[GS_Lvl_Transition,Lvl_Transition]\n");
    // The game level holds a TimePodium of its own, so that name can be found both before and
    // after the change to the podium screen.
    world.Write(LevelFile("Lvl"), LevelText("Lvl", Entry("TimePodium", 0, 20)));
    world.Write(LevelFile("Lvl_Transition"),
                MenuLevel("Lvl_Transition",
                          Entry("TimePodium", -6, 0) + ", " + Entry("CollectablePodium", 0, 0) + ", " +
                              Entry("FinishPodium", 6, 0) + ", " + Entry("Celebration", 0, 6)));
}
} // namespace

TEST(BehaviorPodium, ThePodiumScreenShowsTheMedalsOfTheLevelJustFinishedAfterItsDelay)
{
    // Each bit of the counter is one medal: 1 is time, 2 is the collectable, 4 is the finish.
    // Flags 5, for example, is a level finished in time without the collectable, which earns two
    // podiums and no celebration.
    for (int flags = 0; flags < 8; ++flags)
    {
        const bool time = (flags & 1) != 0;
        const bool collected = (flags & 2) != 0;
        const bool finished = (flags & 4) != 0;
        SCOPED_TRACE("time " + std::to_string(time) + ", collected " + std::to_string(collected) +
                     ", finished " + std::to_string(finished));
        MenuWorld world;
        WritePodiumScreen(world);
        ASSERT_TRUE(world.Start());
        world.Frames(2);
        // Has to come before the change of state, since it marks whichever level is current. The
        // returned name confirms that the medals went to Lvl and not to the screen after it.
        ASSERT_EQ(FinishCurrentLevel(time, collected, finished), "Lvl");
        GSM::SetNextState("GS_Lvl_Transition", false);

        int pending = 0;
        ASSERT_TRUE(world.RunUntil(
            [&pending]
            {
                // Counts a state before PENDING as waiting too, which relies on both results being
                // numbered above PENDING.
                const bool stillPending = PodiumState("TimePodium") <= BehaviorPodium::PENDING;
                pending += stillPending ? 1 : 0;
                return !stillPending;
            },
            120));
        // The frame on which the result appears is not counted. The number of waiting frames times
        // the frame length has to come to 1.5 s, with 0.06 s to spare either way for the frames
        // spent changing level.
        EXPECT_NEAR(static_cast<float>(pending) * PlayWorld::kFrameSeconds, 1.5f, 0.06f);
        world.Frames(2);
        const std::pair<const char*, bool> podiums[] = {
            {"TimePodium", time}, {"CollectablePodium", collected}, {"FinishPodium", finished}};
        for (const auto& [podium, earned] : podiums)
        {
            SCOPED_TRACE(podium);
            EXPECT_EQ(PodiumState(podium), earned ? BehaviorPodium::EARNED : BehaviorPodium::NOT_EARNED);
            EXPECT_EQ(Emitting(podium), earned) << "an earned medal sparkles";
        }

        // The celebration, all three medals or nothing: confetti and its sound half a second later.
        world.Frames(40);
        // Looked up only after the change of level, because the celebration is an object of the
        // podium screen.
        const auto& celebration = BehaviorOf<BehaviorEndLevelCelebration>("Celebration");
        const bool perfect = time && collected && finished;
        EXPECT_EQ(celebration.GetCurrentState(),
                  perfect ? BehaviorEndLevelCelebration::CELEBRATING : BehaviorEndLevelCelebration::WAITING);
        EXPECT_EQ(Emitting("Celebration"), perfect);
        EXPECT_EQ(celebration.SoundPlayed(), perfect);
        const SoundEntry* fanfare =
            PlayWorld::Find("Celebration")->GetComponent<AudioSource>()->FindSound("Fanfare");
        // The sound entry has to exist even when nothing is celebrated. Its channel then has to be
        // silent, which tells a fanfare held back from one that was never set up.
        ASSERT_NE(fanfare, nullptr);
        EXPECT_EQ(Audio::IsChannelPlaying(fanfare->channel), perfect);
    }
}

TEST(BehaviorPodium, TheCelebrationWaitsForItsDelayAndPlaysItsSoundOnce)
{
    MenuWorld world;
    WritePodiumScreen(world);
    ASSERT_TRUE(world.Start());
    world.Frames(2);
    // The finish flag is left to its default. The celebration needs all three medals, so the check
    // for CELEBRATING below also shows that the default counts as finished.
    FinishCurrentLevel(true, true);
    GSM::SetNextState("GS_Lvl_Transition", false);
    world.Frames(3);
    const auto& celebration = BehaviorOf<BehaviorEndLevelCelebration>("Celebration");
    const Animation& look = *PlayWorld::Find("Celebration")->GetComponent<Animation>();
    // The state changes within the first frames, well before the podiums' 1.5 s are over. The
    // celebration's own delay holds back only what the player sees and hears, so state and effects
    // are checked apart.
    ASSERT_EQ(celebration.GetCurrentState(), BehaviorEndLevelCelebration::CELEBRATING);
    EXPECT_FALSE(Emitting("Celebration")) << "the confetti waits for the pop-up time";
    EXPECT_EQ(look.GetName(), "Waiting") << "so does the banner";
    EXPECT_FALSE(celebration.BannerShown());
    ASSERT_TRUE(world.RunUntil([] { return Emitting("Celebration"); }, 40));
    EXPECT_TRUE(celebration.BannerShown());
    // `look` is the same component that read "Waiting" above: the banner replaces the animation
    // inside it, and the frame count has to change along with the name.
    EXPECT_EQ(look.GetName(), "Banner");
    EXPECT_EQ(look.GetFrameCount(), 4u) << "the banner plays with its own frames";
    const SoundEntry* fanfare =
        PlayWorld::Find("Celebration")->GetComponent<AudioSource>()->FindSound("Fanfare");
    // Remembers the channel of the first play. Starting the fanfare again would be expected to put
    // another number into the same entry during the 30 frames that follow.
    const int channel = fanfare->channel;
    EXPECT_NE(channel, 0);
    world.Frames(30);
    EXPECT_EQ(fanfare->channel, channel) << "played once";
    EXPECT_TRUE(Emitting("Celebration"));
}

// The time medal starts out earned and can only be lost, the collectable starts out missing and
// can be gained, and the finish medal stays unearned throughout. The pop-up delay is zero, so the
// first states can be read after three frames.
TEST(BehaviorPodium, LivePodiumsFollowTheLevelAsItIsPlayed)
{
    MenuWorld world;
    world.Write(Archetype("Podium\\LiveTime"), Podium("LiveTime", false, kTimeMode, 0.0f));
    world.Write(Archetype("Podium\\LiveCollectable"),
                Podium("LiveCollectable", false, kCollectableMode, 0.0f));
    world.Write(Archetype("Podium\\LiveFinish"), Podium("LiveFinish", false, kFinishMode, 0.0f));
    world.Write(kStateFile, "[GS_Lvl,Lvl]\n");
    world.Write(LevelFile("Lvl"),
                LevelText("Lvl", Entry("LiveTime", -6, 0) + ", " + Entry("LiveCollectable", 0, 0) + ", " +
                                     Entry("LiveFinish", 6, 0)));
    ASSERT_TRUE(world.Start());
    world.Frames(3);
    EXPECT_EQ(PodiumState("LiveTime"), BehaviorPodium::EARNED);
    EXPECT_EQ(PodiumState("LiveCollectable"), BehaviorPodium::NOT_EARNED);
    EXPECT_EQ(PodiumState("LiveFinish"), BehaviorPodium::NOT_EARNED);
    EXPECT_FALSE(Emitting("LiveCollectable"));

    // The collectable: a short sparkle, then the medal stays.
    Hear("Collected");
    world.Frames(2);
    EXPECT_EQ(PodiumState("LiveCollectable"), BehaviorPodium::EARNED);
    EXPECT_TRUE(Emitting("LiveCollectable"));
    int sparkling = 0;
    ASSERT_TRUE(world.RunUntil(
        [&sparkling]
        {
            // Counted before the check, so the frame on which the sparkle ends is included. The
            // frames already run since the event are not, and the tolerance below covers them.
            ++sparkling;
            return !Emitting("LiveCollectable");
        },
        60));
    EXPECT_NEAR(static_cast<float>(sparkling) * PlayWorld::kFrameSeconds, BehaviorPodium::kSparkleSeconds,
                0.06f);
    EXPECT_EQ(PodiumState("LiveCollectable"), BehaviorPodium::EARNED);

    // The time runs out: the time medal goes. The finish medal never shows inside the level.
    Hear("OutOfTime");
    // Both events arrive before the next frame, so the finish medal has its event and still has to
    // stay unearned here.
    Hear("LevelFinished");
    world.Frames(3);
    EXPECT_EQ(PodiumState("LiveTime"), BehaviorPodium::NOT_EARNED);
    EXPECT_EQ(PodiumState("LiveFinish"), BehaviorPodium::NOT_EARNED);
}

TEST(BehaviorShowEarnedMedal, BadgesShowTheMedalsOfTheirButtonsLevelOnceItWasFinished)
{
    MenuWorld world;
    // The badge takes its level from the button's next state without the first three characters:
    // GS_LvlA becomes LvlA. The state "GS" on the other button is shorter than that prefix and has
    // to give an empty name.
    world.Write(Archetype("Menus\\One"), Button("One", "GS_LvlA", R"("IsLevelSelect": true, )"));
    world.Write(Archetype("Menus\\Short"), Button("Short", "GS"));
    world.Write(Archetype("Podium\\TimeBadge"), Badge("TimeBadge", kTimeMode));
    world.Write(Archetype("Podium\\CollectableBadge"), Badge("CollectableBadge", kCollectableMode));
    world.Write(Archetype("Podium\\FinishBadge"), Badge("FinishBadge", kFinishMode));
    // This badge is given its level name directly and no CogID, so it has to work without any
    // button.
    world.Write(Archetype("Podium\\LooseBadge"), Badge("LooseBadge", kFinishMode, "LvlA"));
    world.Write(Archetype("Podium\\ShortBadge"), Badge("ShortBadge", kFinishMode));
    world.Write(kStateFile, "[GS_LevelSelect,Select]\n[GS_LvlA,LvlA]\n");
    world.Write(LevelFile("Select"),
                MenuLevel("Select", Entry("TimeBadge", -1, -2, R"("CogID": -1)") + ", " +
                                        Entry("One", 0, 0, R"("CogID": 1)") + ", " +
                                        Entry("CollectableBadge", 0, -2, R"("CogID": -1)") + ", " +
                                        Entry("FinishBadge", 1, -2, R"("CogID": -1)") + ", " +
                                        Entry("LooseBadge", 5, -2) + ", " +
                                        Entry("Short", 8, 0, R"("CogID": 2)") + ", " +
                                        Entry("ShortBadge", 8, -2, R"("CogID": -2)")));
    world.Write(LevelFile("LvlA"), LevelText("LvlA", Entry("One", 0, 0)));
    ASSERT_TRUE(world.Start());
    world.Frames(2);
    for (const char* badge : {"TimeBadge", "CollectableBadge", "FinishBadge", "LooseBadge"})
    {
        SCOPED_TRACE(badge);
        EXPECT_EQ(BehaviorOf<BehaviorShowEarnedMedal>(badge).GetLevelName(), "LvlA")
            << "the state name without its GS_";
        EXPECT_EQ(BehaviorOf<BehaviorShowEarnedMedal>(badge).GetCurrentState(),
                  BehaviorShowEarnedMedal::PENDING)
            << "an unfinished level";
    }
    EXPECT_FALSE(BehaviorOf<BehaviorShowEarnedMedal>("LooseBadge").FoundButton());
    EXPECT_TRUE(BehaviorOf<BehaviorShowEarnedMedal>("ShortBadge").FoundButton());
    EXPECT_EQ(BehaviorOf<BehaviorShowEarnedMedal>("ShortBadge").GetLevelName(), "")
        << "a next level too short for the prefix names no level";

    GSM::SetNextState("GS_LvlA", false);
    world.Frames(2);
    // Has to run while LvlA is current. The time medal is earned, the collectable is not, and the
    // finish flag keeps its default, which gives the three different badges checked below.
    FinishCurrentLevel(true, false);
    GSM::SetNextState("GS_LevelSelect", false);
    world.Frames(3);
    EXPECT_EQ(BehaviorOf<BehaviorShowEarnedMedal>("TimeBadge").GetCurrentState(),
              BehaviorShowEarnedMedal::EARNED);
    EXPECT_EQ(BehaviorOf<BehaviorShowEarnedMedal>("CollectableBadge").GetCurrentState(),
              BehaviorShowEarnedMedal::NOT_EARNED);
    EXPECT_EQ(BehaviorOf<BehaviorShowEarnedMedal>("FinishBadge").GetCurrentState(),
              BehaviorShowEarnedMedal::EARNED);
    EXPECT_EQ(BehaviorOf<BehaviorShowEarnedMedal>("LooseBadge").GetCurrentState(),
              BehaviorShowEarnedMedal::EARNED);
    // With no level name there is no result to look up, so this badge keeps waiting even though a
    // level has now been finished.
    EXPECT_EQ(BehaviorOf<BehaviorShowEarnedMedal>("ShortBadge").GetCurrentState(),
              BehaviorShowEarnedMedal::PENDING);
}

TEST(BehaviorShowEarnedMedal, TheLevelSelectKeepsTheBestMedalsWhileThePodiumJudgesTheRunJustPlayed)
{
    MenuWorld world;
    world.Write(Archetype("Menus\\One"), Button("One", "GS_Lvl", R"("IsLevelSelect": true, )"));
    world.Write(Archetype("Podium\\TimeBadge"), Badge("TimeBadge", kTimeMode));
    world.Write(Archetype("Podium\\CollectableBadge"), Badge("CollectableBadge", kCollectableMode));
    world.Write(Archetype("Podium\\FinishBadge"), Badge("FinishBadge", kFinishMode));
    WritePodiumScreen(world);
    // Has to come after WritePodiumScreen, which writes the same state file without the level
    // select. In the other order the game would have no GS_LevelSelect to start in or return to.
    world.Write(kStateFile, "[GS_LevelSelect,Select]\n[GS_Lvl,Lvl]\n[GS_Lvl_Transition,Lvl_Transition]\n");
    world.Write(LevelFile("Select"),
                MenuLevel("Select", Entry("TimeBadge", -1, -2, R"("CogID": -1)") + ", " +
                                        Entry("One", 0, 0, R"("CogID": 1)") + ", " +
                                        Entry("CollectableBadge", 0, -2, R"("CogID": -1)") + ", " +
                                        Entry("FinishBadge", 1, -2, R"("CogID": -1)")));
    ASSERT_TRUE(world.Start());
    // One visit to the level, ending back at the level select. With events it goes by way of the
    // podium screen and stays 100 frames, past the 1.5 s pop-up. An empty list means the player
    // left without finishing, so the podium screen is skipped.
    const auto play = [&world](std::initializer_list<const char*> events)
    {
        GSM::SetNextState("GS_Lvl", false);
        world.Frames(2);
        for (const char* event : events)
        {
            Hear(event);
        }
        if (events.size() > 0)
        {
            GSM::SetNextState("GS_Lvl_Transition", false);
            world.Frames(100);
        }
        GSM::SetNextState("GS_LevelSelect", false);
        world.Frames(3);
    };
    const auto expectBadges = [](const char* when)
    {
        SCOPED_TRACE(when);
        for (const char* badge : {"TimeBadge", "CollectableBadge", "FinishBadge"})
        {
            EXPECT_EQ(BehaviorOf<BehaviorShowEarnedMedal>(badge).GetCurrentState(),
                      BehaviorShowEarnedMedal::EARNED)
                << badge;
        }
    };

    // Two events are enough for three medals, since the time medal is held until OutOfTime is
    // heard.
    play({"Collected", "LevelFinished"});
    expectBadges("after the perfect run");

    // Opening the level begins a run with no collectable and no finish. Leaving it must not write
    // that over the medals already kept.
    play({});
    expectBadges("after opening the level and leaving it");

    // Spelled out instead of calling `play`, because the podiums have to be read while their
    // screen is still the current level, and `play` returns only after leaving it.
    GSM::SetNextState("GS_Lvl", false);
    world.Frames(2);
    Hear("OutOfTime");
    Hear("LevelFinished");
    GSM::SetNextState("GS_Lvl_Transition", false);
    world.Frames(100);
    // This run lost its time and never heard Collected, so only the finish medal is earned. The
    // same three medals stay earned on the level select afterwards, which shows that the run's
    // result and the best result are kept apart.
    EXPECT_EQ(PodiumState("TimePodium"), BehaviorPodium::NOT_EARNED) << "the podium judges this run";
    EXPECT_EQ(PodiumState("CollectablePodium"), BehaviorPodium::NOT_EARNED);
    EXPECT_EQ(PodiumState("FinishPodium"), BehaviorPodium::EARNED);
    GSM::SetNextState("GS_LevelSelect", false);
    world.Frames(3);
    expectBadges("after a slower run without the cog");
}
