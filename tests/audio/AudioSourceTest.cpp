/*
 * Plays sounds through components attached to game objects and checks what starts, what stops and
 * what survives the component. The fixture writes the sound files, starts the global audio engine
 * before the test body and shuts it down afterwards. A test adds a component, registers sounds or
 * groups under names, calls Play or Stop by name, then reads the channel number from the
 * component's entry and asks the engine about that channel. Where the number of starts matters, it
 * compares the engine's count of recorded channels before and after Play.
 */
#include "audio/AudioSource.h"

#include "audio/Audio.h"
#include "engine/TraceCapture.h"
#include "math/MathUtils.h"
#include "objects/GameObject.h"
#include "support/ScratchTree.h"
#include "support/SoundFiles.h"

#include <gtest/gtest.h>
#include <set>

namespace
{
// Five seconds at 8000 Hz: longer than any test runs on the real-time dummy driver.
constexpr int kLongFrames = 40000;

// Game objects are locals of the test body, so they are destroyed, and their sources stop what
// they started, before TearDown shuts the engine down. Keep it that way when adding members: an
// object held by the fixture would outlive the engine.
class AudioSourceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Tests ask for these by file name without folder or extension, so "Music\\Theme.wav" is
        // played as "Theme".
        for (const char* file :
             {"Kick.wav", "Hum.wav", "Step1.wav", "Step2.wav", "Step3.wav", "Music\\Theme.wav"})
        {
            WriteSound(m_tree, file, kLongFrames);
        }
        Audio::Init();
        // A fatal failure here makes GoogleTest skip the test body but still run TearDown, so no
        // test goes on without a device.
        ASSERT_TRUE(Audio::HasDevice());
    }
    void TearDown() override { Audio::Shutdown(); }

    // The channel `source` last started `name` on, 0 when it holds no such sound.
    static int ChannelOf(const AudioSource& source, const std::string& name)
    {
        // An entry that is stored but was never started also gives 0, so loops over group members
        // can skip both cases with one check.
        const SoundEntry* sound = source.FindSound(name);
        return sound == nullptr ? 0 : sound->channel;
    }

    // A new empty source attached to (and owned by) `object`.
    static AudioSource& SoundOf(GameObject& object) { return *object.Add<AudioSource>(); }

    ScratchTree m_tree;
    TraceCapture m_trace;
};

TEST_F(AudioSourceTest, AddSoundStoresLoadableSoundsOnceAndHandsTheCallerItsOwnEntry)
{
    GameObject object("Kicker");
    AudioSource& source = SoundOf(object);

    // The returned entry belongs to the caller and is a different object from the one the source
    // stores, which the address comparison below proves. Changing it is not a way to change the
    // stored sound.
    const std::unique_ptr<SoundEntry> kick = source.AddSound("Kick", false, false, 0.5f);
    ASSERT_NE(kick, nullptr);
    EXPECT_EQ(kick->name, "Kick");
    EXPECT_EQ(kick->channel, 0);
    ASSERT_NE(source.FindSound("Kick"), nullptr);
    EXPECT_NE(source.FindSound("Kick"), kick.get());

    // Adding a stored name again still returns an entry, but the first settings win: the stored
    // volume stays 0.5, not 0.9, and looping stays off.
    ASSERT_NE(source.AddSound("Kick", true, false, 0.9f), nullptr);
    EXPECT_FLOAT_EQ(source.FindSound("Kick")->volume, 0.5f);
    EXPECT_FALSE(source.FindSound("Kick")->looping);

    // An empty name yields an entry without storing a sound. Such an entry is the handle for a
    // group that has no main sound of its own.
    const std::unique_ptr<SoundEntry> group = source.AddSound("", false, false, 0.7f);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(source.FindSound(""), nullptr);

    TraceCapture trace;
    EXPECT_EQ(source.AddSound("Nope", false, false, 1.0f), nullptr);
    EXPECT_EQ(source.FindSound("Nope"), nullptr);
    EXPECT_EQ(trace.Text(), "MAP: Invalid audio key \"Nope\" provided\nFMOD ERROR 5\n");
}

TEST_F(AudioSourceTest, OnlyTheFirstSoundComponentOfAnObjectIsAttached)
{
    GameObject lantern("Light");
    auto* first = lantern.Add<AudioSource>("Kick", false, false, 1.0f);
    // The refused second component comes back as null. SoundOf dereferences that result unchecked,
    // so call it only once per object.
    EXPECT_EQ(lantern.Add<AudioSource>(), nullptr);
    EXPECT_EQ(lantern.GetComponent(SOUND), first);
    EXPECT_NE(first->FindSound("Kick"), nullptr);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopEndsTheLastStart)
{
    GameObject object("Kicker");
    AudioSource& source = SoundOf(object);
    source.AddSound("Kick", false, false, 1.0f);
    source.Play("Kick");
    // Each Play overwrites the channel in the entry, so the first number must be read before the
    // second Play. It is also why Stop reaches only the second start.
    const int first = ChannelOf(source, "Kick");
    source.Play("Kick");
    const int second = ChannelOf(source, "Kick");
    EXPECT_NE(first, second);
    EXPECT_TRUE(Audio::IsChannelPlaying(first));
    EXPECT_TRUE(Audio::IsChannelPlaying(second));

    source.Stop("Kick");
    EXPECT_FALSE(Audio::IsChannelPlaying(second));
    EXPECT_TRUE(Audio::IsChannelPlaying(first));
    // Unknown names must be ignored by both calls; the test passes here simply by getting through
    // them.
    source.Stop("Unknown");
    source.Play("Unknown");
}

TEST_F(AudioSourceTest, SecondaryGroupPlaysOneRandomOrEverySoundAtTheEntryVolume)
{
    const struct
    {
        bool playRandom;
        bool playAll;
        // The two modes add up: playing all three plus one random draw makes 4 starts, and neither
        // mode makes 0, since the group has no main sound.
        int started;
    } cases[] = {{true, false, 1}, {false, true, 3}, {true, true, 4}, {false, false, 0}};
    // A fixed seed makes the draws repeat from run to run. The checks do not depend on which step
    // is drawn.
    SeedRandomWith(7);
    for (const auto& groupCase : cases)
    {
        GameObject object("Vozer");
        AudioSource& source = SoundOf(object);
        std::unique_ptr<SoundEntry> footsteps = source.AddSound("", false, false, 0.6f);
        // Here the play-all flag comes before the random flag, the reverse of their order in the
        // case table. The entry was added without a name and takes the group's name.
        source.RegisterSecondary(footsteps.get(), "Footsteps", {"Step1", "Step2", "Step3"}, groupCase.playAll,
                                 groupCase.playRandom);
        EXPECT_EQ(footsteps->name, "Footsteps");

        // The engine runs on through all four cases, so channels of earlier cases may still be
        // counted; only the difference belongs to this Play.
        const std::size_t before = Audio::RecordedChannels();
        source.Play("Footsteps");
        EXPECT_EQ(Audio::RecordedChannels() - before, static_cast<std::size_t>(groupCase.started));
        for (const char* step : {"Step1", "Step2", "Step3"})
        {
            const int channel = ChannelOf(source, step);
            // Members that were not drawn have no channel. In the case with 4 starts one step
            // started twice, and its entry shows only one of the two.
            if (channel != 0)
            {
                EXPECT_FLOAT_EQ(Audio::ChannelVolume(channel), 0.6f) << step;
            }
        }
    }
}

TEST_F(AudioSourceTest, RandomSecondaryReachesEverySoundOfTheGroup)
{
    GameObject object("Gloop");
    AudioSource& source = SoundOf(object);
    std::unique_ptr<SoundEntry> squeak = source.AddSound("", false, false, 1.0f);
    source.RegisterSecondary(squeak.get(), "Squeak", {"Step1", "Step2", "Step3"}, false, true);
    SeedRandomWith(1);
    std::set<int> seen;
    // Sixty draws among three sounds make it vanishingly unlikely that an even draw misses one,
    // and the fixed seed keeps the result the same on each run.
    for (int play = 0; play < 60; ++play)
    {
        source.Play("Squeak");
        for (const char* step : {"Step1", "Step2", "Step3"})
        {
            const int channel = ChannelOf(source, step);
            if (channel != 0)
            {
                // Index 4 is the digit of the name, '2' for "Step2", so the set ends up with three
                // members. An entry can still hold a channel from an earlier round; the set
                // absorbs such repeats.
                seen.insert(step[4]);
                Audio::StopChannel(channel);
            }
        }
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(AudioSourceTest, StoppingALoopingMainSoundLeavesItsSecondariesPlaying)
{
    GameObject object("Platform");
    AudioSource& source = SoundOf(object);
    std::unique_ptr<SoundEntry> hum = source.AddSound("Hum", true, false, 1.0f);
    // The entry already has a name, so the group name passed here is dropped and the group plays
    // along with "Hum".
    source.RegisterSecondary(hum.get(), "Unused", {"Step1"}, true, false);
    EXPECT_EQ(hum->name, "Hum");
    source.Play("Hum");
    source.Stop("Hum");
    EXPECT_FALSE(Audio::IsChannelPlaying(ChannelOf(source, "Hum")));
    EXPECT_TRUE(Audio::IsChannelPlaying(ChannelOf(source, "Step1")));
}

TEST_F(AudioSourceTest, AGroupThatNamesItselfPlaysItsSoundOnce)
{
    // The random draw of the group picks "Kick" itself (already playing, so skipped) or "Step1"; either
    // way "Kick" starts once and "Step1" as often as the group names it.
    const struct
    {
        std::uint32_t seed;
        // Seed 1 gives 2: "Kick" itself and "Step1" from play-all. Seed 10000 gives 3, because the
        // random draw starts "Step1" once more.
        std::size_t started;
    } draws[] = {{1, 2}, {10000, 3}};
    for (const auto& draw : draws)
    {
        GameObject object("Door");
        AudioSource& source = SoundOf(object);
        std::unique_ptr<SoundEntry> kick = source.AddSound("Kick", false, false, 1.0f);
        source.RegisterSecondary(kick.get(), "", {"Kick", "Step1"}, true, true);
        const std::size_t before = Audio::RecordedChannels();
        // Seeding directly before Play ties the draw to the seed, whatever random numbers were
        // used earlier.
        SeedRandomWith(draw.seed);
        source.Play("Kick");
        EXPECT_EQ(Audio::RecordedChannels() - before, draw.started) << "seed " << draw.seed;
    }
}

TEST_F(AudioSourceTest, AKeptTrackOutlivesItsSourceAndIsTakenOverWithoutRestarting)
{
    // Held by pointer so that the object can be destroyed in mid-test while its channel is still
    // being watched.
    auto menu = std::make_unique<GameObject>("MenuMusic");
    auto* menuSource = menu->Add<AudioSource>();
    menuSource->AddSound("Theme", true, true, 0.8f);
    menuSource->Play("Theme");
    const int running = ChannelOf(*menuSource, "Theme");
    ASSERT_TRUE(Audio::IsChannelPlaying(running));
    // This must come before the object is destroyed, because a source stops the sounds it was not
    // told to keep.
    menuSource->KeepPlaying("Theme");
    menu.reset();
    EXPECT_TRUE(Audio::IsChannelPlaying(running));
    EXPECT_EQ(Audio::TrackChannel("Theme"), running);

    GameObject select("LevelSelectMusic");
    AudioSource& selectSource = SoundOf(select);
    ASSERT_NE(selectSource.AddSound("Theme", true, true, 0.8f), nullptr);
    const std::size_t before = Audio::RecordedChannels();
    // "Theme" is still registered as a running track, so Play adopts that channel: the new entry
    // gets the old number and no channel is added.
    selectSource.Play("Theme");
    EXPECT_EQ(ChannelOf(selectSource, "Theme"), running);
    EXPECT_EQ(Audio::RecordedChannels(), before);

    // The second source never called KeepPlaying, so its Stop ends the channel and also removes
    // the track name.
    selectSource.Stop("Theme");
    EXPECT_FALSE(Audio::IsChannelPlaying(running));
    EXPECT_FALSE(Audio::IsTrackRegistered("Theme"));
}

// A level's music that does not play on stops with the level; the next level's music starts afresh.
TEST_F(AudioSourceTest, ATrackNotKeptStopsWithItsSourceAndAnotherSourceStartsItAgain)
{
    int first = 0;
    {
        GameObject level("LevelMusic");
        AudioSource& source = SoundOf(level);
        source.AddSound("Theme", true, true, 1.0f);
        source.Play("Theme");
        first = ChannelOf(source, "Theme");
    }
    EXPECT_FALSE(Audio::IsChannelPlaying(first));

    GameObject next("LevelMusic");
    AudioSource& source = SoundOf(next);
    source.AddSound("Theme", true, true, 1.0f);
    source.Play("Theme");
    const int second = ChannelOf(source, "Theme");
    EXPECT_NE(second, first);
    EXPECT_TRUE(Audio::IsChannelPlaying(second));
    EXPECT_EQ(Audio::TrackChannel("Theme"), second);
}

TEST_F(AudioSourceTest, StoppingAKeptTrackStopsItsChannelAndKeepsTheName)
{
    GameObject object("MenuMusic");
    AudioSource& source = SoundOf(object);
    source.AddSound("Theme", true, true, 1.0f);
    source.Play("Theme");
    source.KeepPlaying("Theme");
    source.KeepPlaying("Unknown");
    source.Stop("Theme");
    EXPECT_FALSE(Audio::IsChannelPlaying(ChannelOf(source, "Theme")));
    // Unlike a Stop by a source that did not keep the track, this one leaves the name registered,
    // although its channel has ended.
    EXPECT_TRUE(Audio::IsTrackRegistered("Theme"));
}

TEST_F(AudioSourceTest, ACloneHasEverySoundWithItsChannelAndStopsWhatTheSourceStarted)
{
    GameObject archetype("Gloop");
    auto* source = archetype.Add<AudioSource>();
    std::unique_ptr<SoundEntry> squeak = source->AddSound("Kick", false, false, 1.0f);
    source->RegisterSecondary(squeak.get(), "", {"Step1"}, true, false);
    source->Play("Kick");
    const int kick = ChannelOf(*source, "Kick");

    // Copying the object must build a separate component that carries over the channel numbers.
    // That is how the clone can stop a sound the original started.
    GameObject copy(archetype);
    auto* clone = dynamic_cast<AudioSource*>(copy.GetComponent(SOUND));
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, source);
    EXPECT_EQ(ChannelOf(*clone, "Kick"), kick);
    clone->Stop("Kick");
    EXPECT_FALSE(Audio::IsChannelPlaying(kick));

    clone->Play("Kick");
    EXPECT_TRUE(Audio::IsChannelPlaying(ChannelOf(*clone, "Kick")));
    EXPECT_TRUE(Audio::IsChannelPlaying(ChannelOf(*clone, "Step1")));
    // Groups are copied along with the sounds, which is why playing "Kick" on the clone also
    // started "Step1".
    ASSERT_NE(clone->FindGroup("Kick"), nullptr);
    EXPECT_EQ(clone->FindGroup("Kick")->sounds.size(), 1u);
}

TEST_F(AudioSourceTest, DestroyingASourceStopsEverySoundNotKept)
{
    int kick = 0;
    int hum = 0;
    {
        GameObject object("Switch");
        AudioSource& source = SoundOf(object);
        source.AddSound("Kick", false, false, 1.0f);
        source.AddSound("Hum", true, false, 1.0f);
        source.Play("Kick");
        source.Play("Hum");
        // "Hum" was added without the flag that the "Theme" tests set, yet keeping it makes it
        // findable by name as a track.
        source.KeepPlaying("Hum");
        kick = ChannelOf(source, "Kick");
        hum = ChannelOf(source, "Hum");
    }
    EXPECT_FALSE(Audio::IsChannelPlaying(kick));
    EXPECT_TRUE(Audio::IsChannelPlaying(hum));
    EXPECT_EQ(Audio::TrackChannel("Hum"), hum);
}
} // namespace
