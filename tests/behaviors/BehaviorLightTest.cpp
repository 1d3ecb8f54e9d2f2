// Lanterns (copies of the built-in "Light") driven through the real managers on a long floor (top at
// y = 0), with "(Light)" switches and pads, the lantern key, and a listener that records every event.
// The lanterns' two sounds exist in the scratch tree and play on SDL's dummy audio driver.
#include "behaviors/BehaviorLight.h"

#include "PlayWorld.h"
#include "PuzzleFixtures.h"
#include "audio/Audio.h"
#include "audio/AudioSource.h"
#include "behaviors/BehaviorSwitch.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "graphics/Sprite.h"
#include "objects/Event.h"
#include "objects/EventManager.h"
#include "objects/Level.h"
#include "physics/Transform.h"
#include "support/SoundFiles.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace PuzzleFixtures;

namespace
{
// Sheet() is compared with these as whole strings, so they must match the lantern's sprite paths
// exactly, separators included.
const char* const kLitSheet = "..\\Assets\\Resources\\Art\\Environments\\Environment_Props_Lantern_On_V1.DDS";
const char* const kDarkSheet = "..\\Assets\\Resources\\Art\\Environments\\Environment_Props_Lantern_V1.DDS";

// Each test writes its own switch or pad archetype into m_world, starts a level with StartMeadow
// and then reads the lanterns' state directly and their announcements through CountHeard.
class LightTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PrepareEngine();
        // Both sounds need a file in the scratch tree, because Playing() checks that a lantern
        // really has one of them running on a channel.
        for (const char* sound : {BehaviorLight::kTurnOnSound, BehaviorLight::kTurnOffSound})
        {
            m_world.Write("..\\Assets\\Resources\\Audio\\" + std::string(sound) + ".wav",
                          SquareWaveWav(40000, 8000, 8000));
        }
        Audio::Init();
        WriteCommonArchetypes(m_world);
        m_world.Write(Archetype("Test\\Listener"), Listener());
        // The same heavy box under two names: "BoxGloop" is dropped into a switch and "Crate" is
        // dropped onto pads.
        m_world.Write(Archetype("Test\\BoxGloop"), HeavyBox("BoxGloop"));
        m_world.Write(Archetype("Test\\Crate"), HeavyBox("Crate"));
    }
    // Pairs with Audio::Init in SetUp, so each test starts with audio freshly initialised.
    void TearDown() override { Audio::Shutdown(); }

    // Vozer is put at x = -15, to the left of every piece the tests place, so he does not set off
    // a switch or pad by standing on it.
    void StartMeadow(const std::string& entries)
    {
        ASSERT_TRUE(StartMeadowWith(m_world, Entry("Vozer", -15, 1) + "," + entries));
    }

    // The list is built anew on each call, so it holds the current lanterns even after a restart
    // has replaced them.
    static std::vector<BehaviorLight*> Lanterns()
    {
        std::vector<BehaviorLight*> lanterns;
        for (GameObject* object : AllNamed("Light"))
        {
            lanterns.push_back(object->GetComponent<BehaviorLight>());
        }
        return lanterns;
    }
    static bool AllLanterns(int state)
    {
        const std::vector<BehaviorLight*> lanterns = Lanterns();
        // all_of is true for an empty range. Without the empty check, a wait for a state would
        // succeed at once in a level that has no lanterns.
        return !lanterns.empty() &&
               std::all_of(lanterns.begin(), lanterns.end(),
                           [state](const BehaviorLight* l) { return l->GetCurrentState() == state; });
    }
    static bool Playing(const GameObject& object, const std::string& sound)
    {
        // Asks for the channel of this object's own entry, so the same sound playing on another
        // lantern does not count. A sound the object does not have gives false.
        const SoundEntry* entry = object.GetComponent<AudioSource>()->FindSound(sound);
        return entry != nullptr && Audio::IsChannelPlaying(entry->channel);
    }
    static const std::string& Sheet(const GameObject& object)
    {
        return object.GetComponent<Sprite>()->GetSpriteFile();
    }

    PlayWorld m_world;
};
} // namespace

TEST_F(LightTest, ALightSwitchLightsEveryLanternOfTheLevelOnce)
{
    // The lanterns' own file only retunes the built-in lantern's scale.
    m_world.Write(Archetype("Puzzle\\Light"),
                  R"({"Light": {"Transform": {"Scale": {"x": 0.9, "y": 1.8}, "Rotation": 0}}})");
    m_world.Write(Archetype("Puzzle\\Switch (Light)"), SwitchArchetype("Switch (Light)", 0.5f));
    // The BoxGloop starts at y = 3 straight above the switch at x = 8 and falls into it, which
    // leaves a few frames to see the lanterns dark first.
    StartMeadow(Entry("Light", -5, 3) + "," + Entry("Light", 5, 3) + "," + Entry("Switch (Light)", 8, 0.5f) +
                "," + Entry("BoxGloop", 8, 3));
    ASSERT_EQ(Lanterns().size(), 2u);
    m_world.Frames(2);
    ASSERT_TRUE(AllLanterns(BehaviorLight::OFF));
    // The archetype file sets only the transform, so the dark sheet must come from the built-in
    // lantern, while the scale of 0.9 by 1.8 must come from the file.
    EXPECT_EQ(Sheet(*AllNamed("Light")[0]), kDarkSheet);
    EXPECT_EQ(PlayWorld::TransformOf(*AllNamed("Light")[0]).GetScale(), Vector2d(0.9f, 1.8f));

    // Up to 90 frames for the box to fall and trigger the switch.
    ASSERT_TRUE(m_world.RunUntil([] { return AllLanterns(BehaviorLight::ON); }, 90));
    for (const GameObject* lantern : AllNamed("Light"))
    {
        EXPECT_EQ(Sheet(*lantern), kLitSheet);
        EXPECT_TRUE(Playing(*lantern, BehaviorLight::kTurnOnSound));
    }
    // The creature rests in the switch, which announces " On" again every half second.
    m_world.Frames(70);
    // With a repeat every 30 frames, the 70 frames cover the first announcement and those after
    // about 30 and 60 frames, so at least three. The two lanterns still raise only one LightOn
    // each, because an On changes nothing in a lantern that is already lit.
    EXPECT_GE(CountHeard("Switch (Light) On"), 3);
    EXPECT_EQ(CountHeard("LightOn"), 2) << "each lantern announces itself once";
    EXPECT_TRUE(AllLanterns(BehaviorLight::ON));
}

TEST_F(LightTest, ALightPadKeepsTheLanternsLitWhileHeldAndDarkensThemWhenReleased)
{
    m_world.Write(Archetype("Puzzle\\Pad (Light)"), PushPadArchetype("Pad (Light)", 0.5f));
    // The crate falls from y = 3 onto the pad below it and stays there, holding it down.
    StartMeadow(Entry("Light", -5, 3) + "," + Entry("Pad (Light)", 8, 0.25f) + "," + Entry("Crate", 8, 3));
    ASSERT_TRUE(m_world.RunUntil([] { return AllLanterns(BehaviorLight::ON); }, 90));
    // A further 60 frames under the crate's weight show that the lantern stays lit while the pad
    // is held.
    m_world.Frames(60);
    EXPECT_TRUE(AllLanterns(BehaviorLight::ON));

    // Moving the crate from x = 8 to 0 takes it off the pad, and that release is what darkens the
    // lantern.
    PlayWorld::TransformOf(*PlayWorld::Find("Crate")).SetTranslation(Point3d(0.0f, 1.0f, 0.0f));
    ASSERT_TRUE(m_world.RunUntil([] { return AllLanterns(BehaviorLight::OFF); }, 60));
    EXPECT_EQ(CountHeard("LightOff"), 1);
    EXPECT_EQ(Sheet(*PlayWorld::Find("Light")), kDarkSheet);
    EXPECT_TRUE(Playing(*PlayWorld::Find("Light"), BehaviorLight::kTurnOffSound));
}

TEST_F(LightTest, HoldingTheLanternKeyLightsEveryLanternAndLettingGoDarkensThemAll)
{
    StartMeadow(Entry("Light", -5, 3) + "," + Entry("Light", 0, 3) + "," + Entry("Light", 5, 3));
    m_world.Frames(3);
    m_world.Press(kLanternKey);
    // Five frames are enough, because the key reaches the lanterns without anything having to fall
    // or move first.
    ASSERT_TRUE(m_world.RunUntil([] { return AllLanterns(BehaviorLight::ON); }, 5));
    // One announcement from each of the three lanterns: if the first to see the key used up its
    // change for the others, fewer would be heard.
    EXPECT_EQ(CountHeard("LightOn"), 3);
    m_world.Frames(30);
    EXPECT_EQ(CountHeard("LightOn"), 3) << "holding it lights nothing twice";

    m_world.Release(kLanternKey);
    ASSERT_TRUE(m_world.RunUntil([] { return AllLanterns(BehaviorLight::OFF); }, 5));
    EXPECT_EQ(CountHeard("LightOff"), 3);
}

// The lanterns share one memory of their key: lanterns made while it is held (a restart) wait for its
// next change instead of lighting at once, and then all answer it together.
TEST_F(LightTest, LanternsMadeWhileTheKeyIsHeldWaitForItsNextChange)
{
    StartMeadow(Entry("Light", -5, 3) + "," + Entry("Light", 5, 3));
    m_world.Frames(3);
    m_world.Press(kLanternKey);
    ASSERT_TRUE(m_world.RunUntil([] { return AllLanterns(BehaviorLight::ON); }, 5));

    // The key is still down when the level restarts, so the new lanterns come into being with it
    // held.
    GSM::SetNextState("GS_RESTART", false);
    m_world.Frames(10);
    // Makes sure the restart has produced both lanterns before their state is judged.
    ASSERT_EQ(Lanterns().size(), 2u);
    EXPECT_TRUE(AllLanterns(BehaviorLight::OFF)) << "the key has not changed since it was last seen";

    // The release is the next change of the key, but it only asks for darkness, which the new
    // lanterns already have. The press after it is the first change that can light them.
    m_world.Release(kLanternKey);
    m_world.Frames(5);
    EXPECT_TRUE(AllLanterns(BehaviorLight::OFF));
    m_world.Press(kLanternKey);
    EXPECT_TRUE(m_world.RunUntil([] { return AllLanterns(BehaviorLight::ON); }, 5));
}

namespace
{
// lightOns and lightOffs count only the announcements caused by `events`, not the one made while
// preparing a lantern that starts lit.
struct SameFrameCase
{
    const char* what;
    bool litBefore;
    std::vector<std::string> events;
    bool litAfter;
    int lightOns;
    int lightOffs;
};

class LightSameFrameTest : public LightTest, public ::testing::WithParamInterface<SameFrameCase>
{
};
} // namespace

TEST_P(LightSameFrameTest, TheLastWordOfAFrameDecidesAndIsAnnouncedOnce)
{
    const SameFrameCase& run = GetParam();
    StartMeadow(Entry("Light", 0, 3));
    m_world.Frames(2);
    GameObject* listener = PlayWorld::Find("Listener");
    // The events go straight to the level's event manager, so a case can choose exact names and
    // order without any switch or physics.
    EventManager& events = *Factory::GetCurrentLevel()->eventManager;
    if (run.litBefore)
    {
        // Lights the lantern through the same event path; the frame lets the change take effect
        // before the events under test arrive.
        Event on(listener, "Early (Light) On");
        events.OnNotify(nullptr, &on);
        m_world.Frame();
    }
    // Taken after the lantern was prepared. In OffThenOn the early On has already been heard once,
    // and only the difference leaves the expected single new LightOn.
    const int onsBefore = CountHeard("LightOn");
    const int offsBefore = CountHeard("LightOff");
    // Delivered one after another with no update between, as triggers are within one frame.
    for (const std::string& name : run.events)
    {
        Event event(listener, name);
        events.OnNotify(nullptr, &event);
    }
    // One update for all the delivered events, after which the final state can be read.
    m_world.Frame();
    const BehaviorLight& lantern = *Lanterns()[0];
    EXPECT_EQ(lantern.GetCurrentState(), run.litAfter ? BehaviorLight::ON : BehaviorLight::OFF);
    EXPECT_EQ(CountHeard("LightOn") - onsBefore, run.lightOns);
    EXPECT_EQ(CountHeard("LightOff") - offsBefore, run.lightOffs);
}

// A change is announced even when a later event of the same frame undoes it, so OffThenOn and
// OnThenOff each give one On and one Off. An event that asks for the present state is silent:
// TwoOns announces once and OffWhileDark not at all. A name with both words counts as On, and one
// without "(Light)" is ignored.
INSTANTIATE_TEST_SUITE_P(
    Words, LightSameFrameTest,
    ::testing::Values(SameFrameCase{"TwoOns", false, {"A (Light) On", "B (Light) On"}, true, 1, 0},
                      SameFrameCase{"OffThenOn", true, {"A (Light) Off", "B (Light) On"}, true, 1, 1},
                      SameFrameCase{"OnThenOff", false, {"A (Light) On", "A (Light) Off"}, false, 1, 1},
                      SameFrameCase{"OnAndOffInOneName", false, {"A (Light) On Off"}, true, 1, 0},
                      SameFrameCase{"OffWhileDark", false, {"A (Light) Off"}, false, 0, 0},
                      SameFrameCase{"NoLightInTheName", false, {"Switch On"}, false, 0, 0}),
    [](const ::testing::TestParamInfo<SameFrameCase>& run) { return std::string(run.param.what); });

namespace
{
// One "(Light)" switch of a level with two lantern pairs and unpaired pieces beside them: which
// lanterns its " On" lights. Every switch has the same name, so only the pairing tells them apart.
struct PairingCase
{
    const char* what;
    // The position picks the switch, since the name is shared.
    float switchX;
    // Must be listed in ascending order, because LitLanterns() sorts what it finds and the two
    // vectors are compared element by element.
    std::vector<float> litLanterns;
};

class LightPairingTest : public LightTest, public ::testing::WithParamInterface<PairingCase>
{
protected:
    // Lanterns at x -6 and -3 paired with the switch at -12, the lantern at 0 with the switch at -9; the
    // lanterns at 3 and 6 and the switch at 9 are unpaired. Partners come before and after each other.
    void StartPairs()
    {
        m_world.Write(Archetype("Puzzle\\Switch (Light)"), SwitchArchetype("Switch (Light)", 0.5f));
        // A pair shares a number with opposite signs: lanterns with Cog(-1) belong to the switch
        // with Cog(1), and the one with Cog(-2) to the switch with Cog(2). Several lanterns may
        // share one switch. An entry without a Cog is unpaired.
        StartMeadow(Entry("Light", -6, 3, Cog(-1)) + "," + Entry("Switch (Light)", -12, 0.5f, Cog(1)) + "," +
                    Entry("Light", -3, 3, Cog(-1)) + "," + Entry("Switch (Light)", -9, 0.5f, Cog(2)) + "," +
                    Entry("Light", 0, 3, Cog(-2)) + "," + Entry("Light", 3, 3) + "," + Entry("Light", 6, 3) +
                    "," + Entry("Switch (Light)", 9, 0.5f));
    }
    static GameObject* At(const std::string& name, float x)
    {
        for (GameObject* object : AllNamed(name))
        {
            // The tolerance of 0.01 absorbs float error and is far below the spacing of 3 between
            // neighbouring lanterns or switches, so at most one object matches. The result is null
            // when nothing stands there.
            if (std::abs(PlayWorld::TransformOf(*object).GetTranslation().x - x) < 0.01f)
            {
                return object;
            }
        }
        return nullptr;
    }
    static std::vector<float> LitLanterns()
    {
        std::vector<float> lit;
        for (GameObject* object : AllNamed("Light"))
        {
            if (object->GetComponent<BehaviorLight>()->GetCurrentState() == BehaviorLight::ON)
            {
                lit.push_back(PlayWorld::TransformOf(*object).GetTranslation().x);
            }
        }
        // Sorting makes the result independent of the order in which the level holds its objects.
        std::sort(lit.begin(), lit.end());
        return lit;
    }
};
} // namespace

TEST_P(LightPairingTest, ASwitchLightsOnlyTheLanternsItIsPairedWith)
{
    const PairingCase& run = GetParam();
    StartPairs();
    m_world.Frames(2);
    ASSERT_EQ(Lanterns().size(), 5u);
    GameObject* hit = At("Switch (Light)", run.switchX);
    ASSERT_NE(hit, nullptr);
    // The switch itself is the sender. The text is the same for all three switches, so the sender
    // is all the lanterns can tell them apart by.
    Event on(hit, "Switch (Light) On");
    Factory::GetCurrentLevel()->eventManager->OnNotify(nullptr, &on);
    m_world.Frames(2);
    EXPECT_EQ(LitLanterns(), run.litLanterns);
    // The count confirms that no other lantern was lit even briefly, which the final states alone
    // could not show.
    EXPECT_EQ(CountHeard("LightOn"), static_cast<int>(run.litLanterns.size()));
}

// The unpaired switch at 9 lights the unpaired lanterns at 3 and 6 and leaves the paired ones
// dark, so pairing shuts out strangers in both directions.
INSTANTIATE_TEST_SUITE_P(Pairs, LightPairingTest,
                         ::testing::Values(PairingCase{"SwitchOfTwoLanterns", -12, {-6, -3}},
                                           PairingCase{"SwitchOfOneLantern", -9, {0}},
                                           PairingCase{"UnpairedSwitch", 9, {3, 6}}),
                         [](const ::testing::TestParamInfo<PairingCase>& run)
                         { return std::string(run.param.what); });

// The whole road through a real pad: a crate resting on a paired "(Light)" pad lights its own lantern and
// not the unpaired one, and its lantern goes dark again when the crate leaves.
TEST_F(LightTest, APairedLightPadDrivesOnlyItsOwnLantern)
{
    m_world.Write(Archetype("Puzzle\\Pad (Light)"), PushPadArchetype("Pad (Light)", 0.5f));
    // Cog(-4) on the lantern at -5 matches Cog(4) on the pad; the lantern at 5 has no partner.
    StartMeadow(Entry("Light", -5, 3, Cog(-4)) + "," + Entry("Light", 5, 3) + "," +
                Entry("Pad (Light)", 8, 0.25f, Cog(4)) + "," + Entry("Crate", 8, 3));
    // Relies on AllNamed giving the lanterns in the order of the level's entries, so index 0 is
    // the paired one at -5.
    GameObject* paired = AllNamed("Light")[0];
    GameObject* unpaired = AllNamed("Light")[1];
    const auto state = [](const GameObject* lantern)
    { return lantern->GetComponent<BehaviorLight>()->GetCurrentState(); };
    ASSERT_TRUE(m_world.RunUntil([&] { return state(paired) == BehaviorLight::ON; }, 90));
    // Half a second more with the pad held gives the unpaired lantern time to react wrongly, if it
    // were going to.
    m_world.Frames(30);
    EXPECT_EQ(state(unpaired), BehaviorLight::OFF);
    EXPECT_EQ(CountHeard("LightOn"), 1);

    // Takes the crate off the pad at x = 8, which releases it.
    PlayWorld::TransformOf(*PlayWorld::Find("Crate")).SetTranslation(Point3d(0.0f, 1.0f, 0.0f));
    ASSERT_TRUE(m_world.RunUntil([&] { return state(paired) == BehaviorLight::OFF; }, 60));
    EXPECT_EQ(CountHeard("LightOff"), 1);
    EXPECT_EQ(state(unpaired), BehaviorLight::OFF);
}
