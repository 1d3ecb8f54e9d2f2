/*
 * Drives the global audio engine directly, from loading by key through channels, named tracks,
 * volumes and muting to device failure and reloading. A test writes its sound files, starts the
 * engine on a driver of its choice, and follows the channel numbers that PlaySound returns, 0
 * meaning that nothing started. Tracks bind a name to a channel, so registering, muting and
 * stopping by name are checked through the channel underneath. The disk driver serves where a
 * sound has to run to its end quickly or where the mixed samples themselves are measured. Error
 * traces are compared as exact text, standard error only by a telling part or for being empty.
 */
#include "audio/Audio.h"

#include "engine/TraceCapture.h"
#include "support/GameReset.h"
#include "support/ScratchTree.h"
#include "support/SoundFiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace
{
// Expected messages below show this folder with forward slashes, so the path is converted before
// it is reported.
const std::string kAudio = "..\\Assets\\Resources\\Audio\\";
// Five seconds at 8000 Hz: longer than any test runs on the real-time dummy driver.
constexpr int kLongFrames = 40000;
// A twentieth of a second: over within a few buffers on the unpaced disk driver.
constexpr int kShortFrames = 400;
// Several of the device's 1024-frame stereo 16-bit buffers.
constexpr std::uintmax_t kSomeBuffersOfBytes = 16 * 4096;

// There is no SetUp: a test must write its files and call Start itself, because the drivers
// differ. TearDown also runs after tests that never started the engine or already shut it down, so
// Shutdown has to accept both.
class AudioTest : public testing::Test
{
protected:
    void TearDown() override { Audio::Shutdown(); }

    // Starts the engine on `driver`: "headless", or one of SDL's drivers under the mixer ("disk" writes
    // to DiskFile()); returns its trace.
    std::string Start(const std::string& driver)
    {
        if (driver == "headless")
        {
            UseHeadlessAudio();
        }
        else if (driver == "disk")
        {
            UseDiskAudio(DiskFile());
        }
        else
        {
            // Names without a branch of their own are passed on unchecked, which lets a test ask
            // for a driver that does not exist.
            UseAudioDriver(driver);
        }
        // Opened just before Init so that the returned text is what starting the engine reported.
        // Tests compare it with "" to require a start without errors.
        TraceCapture trace;
        Audio::Init();
        return trace.Text();
    }

    // One fixed name, so a test that starts the disk driver several times gets the same file each
    // time and must read it before the next start.
    std::string DiskFile() const { return (m_tree.Root() / "mixed.raw").string(); }

    ScratchTree m_tree;
};

TEST_F(AudioTest, PlayingAKeyTwiceStartsConsecutiveChannelsThatStopSeparately)
{
    WriteSound(m_tree, "Effects\\Kick.wav", kLongFrames);
    ASSERT_EQ(Start("headless"), "");
    ASSERT_TRUE(Audio::HasDevice());
    const int first = Audio::PlaySound("Kick", 1.0f);
    const int second = Audio::PlaySound("Kick", 1.0f);
    EXPECT_GT(first, 0);
    // Channel numbers count up by one with each start, even for the same key, so a number
    // identifies one start and not a sound.
    EXPECT_EQ(second, first + 1);
    EXPECT_TRUE(Audio::IsChannelPlaying(first));
    EXPECT_TRUE(Audio::IsChannelPlaying(second));

    Audio::StopChannel(first);
    EXPECT_FALSE(Audio::IsChannelPlaying(first));
    EXPECT_TRUE(Audio::IsChannelPlaying(second));
}

// A sound that cannot be loaded is told once (trace and standard error), then never tried again: a
// level asks for its sounds every few frames.
TEST_F(AudioTest, KeysThatCannotBePlayedAreReportedOnceAndStartNothing)
{
    // The file exists, so the key is found and only decoding fails. That is why "Broken" lacks the
    // invalid-key trace that "Nope" gets.
    m_tree.Write(kAudio + "Broken.wav", "not a sound at all");
    ASSERT_EQ(Start("headless"), "");
    const struct
    {
        const char* key;
        // Whether the key plays first (a one-shot) or is loaded first.
        bool playedFirst;
        const char* trace;
        const char* errors;
    } cases[] = {
        {"Nope", false, "MAP: Invalid audio key \"Nope\" provided\nFMOD ERROR 5\n",
         "/Assets/Resources/Audio is named \"Nope\"\n"},
        {"Broken", true, "FMOD ERROR 5\n",
         "cannot decode sound file \"../Assets/Resources/Audio/Broken.wav\""},
    };
    for (const auto& bad : cases)
    {
        // Take empties the capture, so this one object can check the first report and later prove
        // that the repeats added nothing.
        TraceCapture trace;
        ::testing::internal::CaptureStderr();
        // One key fails first in PlaySound and the other in LoadSound, which shows that either
        // call reports the failure and remembers it.
        if (bad.playedFirst)
        {
            EXPECT_EQ(Audio::PlaySound(bad.key, 1.0f), 0) << bad.key;
        }
        else
        {
            EXPECT_FALSE(Audio::LoadSound(bad.key, false, false)) << bad.key;
        }
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(trace.Take(), bad.trace) << bad.key;
        // Searched for as a part because the full message holds more text, such as the leading
        // part of the folder's path.
        EXPECT_NE(errors.find(bad.errors), std::string::npos) << bad.key << ": " << errors;

        ::testing::internal::CaptureStderr();
        for (int again = 0; again < 3; ++again)
        {
            EXPECT_EQ(Audio::PlaySound(bad.key, 1.0f), 0) << bad.key;
            // The flags differ from those of the first attempt, so a changed mode must not cause
            // another try either.
            EXPECT_FALSE(Audio::LoadSound(bad.key, true, true)) << bad.key;
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << bad.key;
        EXPECT_EQ(trace.Take(), "") << bad.key << " was tried again";
    }
}

TEST_F(AudioTest, ASoundKeepsTheLoopingModeOfItsFirstLoad)
{
    WriteSound(m_tree, "Blip.wav", kShortFrames);
    WriteSound(m_tree, "Hum.wav", kShortFrames);
    WriteSound(m_tree, "Ping.wav", kShortFrames);
    Start("disk");
    ASSERT_TRUE(Audio::LoadSound("Blip", false, false));
    // The second load succeeds but changes nothing: "Blip" stays a one-shot and, the other way
    // round, "Hum" stays looping.
    ASSERT_TRUE(Audio::LoadSound("Blip", true, true));
    ASSERT_TRUE(Audio::LoadSound("Hum", true, false));
    ASSERT_TRUE(Audio::LoadSound("Hum", false, false));

    // "Hum" starts first and all three files are equally long. Once the other two have ended,
    // "Hum" can only still be playing because it loops. "Ping" was never loaded, so PlaySound has
    // to load it, and does so as a one-shot.
    const int hum = Audio::PlaySound("Hum", 1.0f);
    const int blip = Audio::PlaySound("Blip", 1.0f);
    const int ping = Audio::PlaySound("Ping", 1.0f);
    ASSERT_TRUE(WaitUntil([&] { return !Audio::IsChannelPlaying(blip) && !Audio::IsChannelPlaying(ping); }));
    EXPECT_TRUE(Audio::IsChannelPlaying(hum));
}

TEST_F(AudioTest, VolumeIsSetAndReadPerChannelAndUpdateForgetsEndedChannels)
{
    WriteSound(m_tree, "Hum.wav", kLongFrames);
    Start("headless");
    const int quiet = Audio::PlaySound("Hum", 0.25f);
    const int loud = Audio::PlaySound("Hum", 1.0f);
    EXPECT_FLOAT_EQ(Audio::ChannelVolume(quiet), 0.25f);
    Audio::SetChannelVolume(quiet, 0.5f);
    EXPECT_FLOAT_EQ(Audio::ChannelVolume(quiet), 0.5f);
    EXPECT_FLOAT_EQ(Audio::ChannelVolume(loud), 1.0f);

    Audio::StopChannel(quiet);
    // Setting the volume of a stopped channel does nothing; it reads 0 afterwards, not 0.75.
    Audio::SetChannelVolume(quiet, 0.75f);
    EXPECT_EQ(Audio::ChannelVolume(quiet), 0.0f);
    // Stopping a channel leaves its record in place, so the count is still 2 until Update drops
    // the ended one.
    EXPECT_EQ(Audio::RecordedChannels(), 2u);
    Audio::Update();
    EXPECT_EQ(Audio::RecordedChannels(), 1u);
    EXPECT_TRUE(Audio::IsChannelPlaying(loud));
}

TEST_F(AudioTest, ThePlayersMusicAndSoundVolumesScaleTheirKindAndLeaveEachChannelsOwnVolume)
{
    WriteSound(m_tree, "Hum.wav", kLongFrames);
    Start("headless");
    const int effect = Audio::PlaySound("Hum", 0.8f);
    const int music = Audio::PlaySound("Hum", 0.5f);
    // Both channels play the same file. Only this registration makes the second one music and puts
    // it under the music volume.
    Audio::RegisterTrack("Theme", music);

    Audio::SetSoundVolume(0.5f);
    Audio::SetMusicVolume(0.2f);
    // The played volume is the channel's own volume times that of its kind: 0.8 * 0.5 = 0.4 for
    // the sound and 0.5 * 0.2 = 0.1 for the track.
    EXPECT_FLOAT_EQ(Audio::PlayedVolume(effect), 0.4f) << "a sound follows the sound volume";
    EXPECT_FLOAT_EQ(Audio::PlayedVolume(music), 0.1f) << "a track follows the music volume";
    EXPECT_FLOAT_EQ(Audio::ChannelVolume(effect), 0.8f) << "its own volume stays its own";
    EXPECT_FLOAT_EQ(Audio::ChannelVolume(music), 0.5f);

    const int later = Audio::PlaySound("Hum", 1.0f);
    EXPECT_FLOAT_EQ(Audio::PlayedVolume(later), 0.5f) << "a sound started later starts at the sound volume";
    // The new own volume is scaled at once: 1.0 * 0.2 = 0.2.
    Audio::SetChannelVolume(music, 1.0f);
    EXPECT_FLOAT_EQ(Audio::PlayedVolume(music), 0.2f);
    Audio::SetMusicVolume(7.0f);
    EXPECT_FLOAT_EQ(Audio::MusicVolume(), 1.0f) << "clamped";
    EXPECT_FLOAT_EQ(Audio::PlayedVolume(music), 1.0f);
    EXPECT_FLOAT_EQ(Audio::PlayedVolume(effect), 0.4f) << "the music volume leaves the sounds alone";

    Audio::MuteTracks();
    EXPECT_EQ(Audio::PlayedVolume(music), 0.0f);
    Audio::UnmuteTracks();
    EXPECT_FLOAT_EQ(Audio::PlayedVolume(music), 1.0f);
}

TEST_F(AudioTest, ARunningTrackIsTakenOverByNameAndAnEndedOneIsReplaced)
{
    WriteSound(m_tree, "Music\\Theme.wav", kLongFrames);
    Start("headless");
    const int running = Audio::PlaySound("Theme", 1.0f);
    Audio::RegisterTrack("Theme", running);
    const int other = Audio::PlaySound("Theme", 1.0f);
    // The name already has a running channel, so this call changes nothing; the second channel
    // plays on without a name.
    Audio::RegisterTrack("Theme", other);
    EXPECT_EQ(Audio::TrackChannel("Theme"), running);
    EXPECT_EQ(Audio::TrackChannel("Unknown"), 0);

    Audio::StopChannel(running);
    // An ended track keeps its name but reports channel 0. In that state the name can be given to
    // another channel.
    EXPECT_EQ(Audio::TrackChannel("Theme"), 0);
    EXPECT_TRUE(Audio::IsTrackRegistered("Theme"));
    Audio::RegisterTrack("Theme", other);
    EXPECT_EQ(Audio::TrackChannel("Theme"), other);

    Audio::StopTrack("Theme");
    EXPECT_FALSE(Audio::IsChannelPlaying(other));
    EXPECT_FALSE(Audio::IsTrackRegistered("Theme"));
    // Stopping a name that is already gone must be harmless, and channel 0, the result of a failed
    // PlaySound, must never be registered.
    Audio::StopTrack("Theme");
    Audio::RegisterTrack("Silence", 0);
    EXPECT_FALSE(Audio::IsTrackRegistered("Silence"));
}

TEST_F(AudioTest, StoppingATrackWhoseSoundEndedRemovesTheNameAndStopsNothingElse)
{
    WriteSound(m_tree, "Jingle.wav", kLongFrames);
    Start("headless");
    const int jingle = Audio::PlaySound("Jingle", 1.0f);
    Audio::RegisterTrack("Jingle", jingle);
    Audio::StopChannel(jingle);
    // Update forgets the ended channel, while the track name still holds its old number.
    Audio::Update();
    // The mixer puts this sound where the jingle played.
    const int later = Audio::PlaySound("Jingle", 1.0f);
    // The old number must not be taken for the sound now playing in the same place. If it were,
    // this call would silence the later start.
    Audio::StopTrack("Jingle");
    EXPECT_FALSE(Audio::IsTrackRegistered("Jingle"));
    EXPECT_TRUE(Audio::IsChannelPlaying(later));
}

TEST_F(AudioTest, MuteSavesEachTrackOwnVolumeAndUnmuteGivesItBack)
{
    WriteSound(m_tree, "Loop.wav", kLongFrames);
    Start("headless");
    const struct
    {
        const char* name;
        float volume;
    } tracks[] = {{"A", 0.2f}, {"B", 0.5f}, {"C", 0.9f}};
    int channels[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        channels[i] = Audio::PlaySound("Loop", tracks[i].volume);
        Audio::RegisterTrack(tracks[i].name, channels[i]);
    }

    EXPECT_FALSE(Audio::TracksMuted());
    Audio::MuteTracks();
    EXPECT_TRUE(Audio::TracksMuted());
    for (const int channel : channels)
    {
        // Muting sets the volume to 0 but leaves the channel running, so unmuting continues the
        // track instead of restarting it.
        EXPECT_EQ(Audio::ChannelVolume(channel), 0.0f);
        EXPECT_TRUE(Audio::IsChannelPlaying(channel));
    }

    // Registered while muted, one of them ahead of the others in name order: they keep their volume.
    const int early = Audio::PlaySound("Loop", 0.7f);
    // "AA" sorts between "A" and "B". Volumes saved by position as 0.2, 0.5, 0.9 would then give
    // "AA" 0.5 and "B" 0.9, so each must be tied to its own track.
    Audio::RegisterTrack("AA", early);
    const int late = Audio::PlaySound("Loop", 0.6f);
    Audio::RegisterTrack("D", late);

    Audio::UnmuteTracks();
    EXPECT_FALSE(Audio::TracksMuted());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(Audio::ChannelVolume(channels[i]), tracks[i].volume) << tracks[i].name;
    }
    EXPECT_FLOAT_EQ(Audio::ChannelVolume(early), 0.7f);
    EXPECT_FLOAT_EQ(Audio::ChannelVolume(late), 0.6f);
}

TEST_F(AudioTest, MutingTwiceLosesNoVolumeAndASavedVolumeStaysWithItsChannel)
{
    WriteSound(m_tree, "Loop.wav", kLongFrames);
    Start("headless");
    const int menu = Audio::PlaySound("Loop", 0.4f);
    Audio::RegisterTrack("Menu", menu);
    const int level = Audio::PlaySound("Loop", 0.8f);
    Audio::RegisterTrack("Level", level);

    Audio::MuteTracks();
    // At this point the tracks read 0. Saving again would replace 0.4 and 0.8 with silence, so the
    // second call must keep what the first one saved.
    Audio::MuteTracks();
    // The level music is stopped and started afresh while muted.
    Audio::StopTrack("Level");
    const int restarted = Audio::PlaySound("Loop", 0.3f);
    // Same name, new channel: a volume saved under the name alone would bring back 0.8 here
    // instead of 0.3.
    Audio::RegisterTrack("Level", restarted);
    Audio::UnmuteTracks();

    EXPECT_FLOAT_EQ(Audio::ChannelVolume(menu), 0.4f);
    EXPECT_FLOAT_EQ(Audio::ChannelVolume(restarted), 0.3f);
}

TEST_F(AudioTest, ShutdownStopsTracksAndTheEngineCanStartAgain)
{
    WriteSound(m_tree, "Theme.wav", kLongFrames);
    Start("headless");
    const int theme = Audio::PlaySound("Theme", 1.0f);
    Audio::RegisterTrack("Theme", theme);
    // Muted on purpose, so that the check below shows Shutdown clearing the mute along with the
    // tracks.
    Audio::MuteTracks();
    Audio::Shutdown();
    EXPECT_FALSE(Audio::IsChannelPlaying(theme));
    EXPECT_FALSE(Audio::IsTrackRegistered("Theme"));
    EXPECT_FALSE(Audio::TracksMuted());
    Audio::Shutdown();

    ASSERT_EQ(Start("headless"), "");
    const int again = Audio::PlaySound("Theme", 1.0f);
    // Numbering continues across a restart, so a channel number kept from before Shutdown cannot
    // match a new sound.
    EXPECT_GT(again, theme);
    EXPECT_TRUE(Audio::IsChannelPlaying(again));
}

// No device at all (CI, a server): every call reports as on a broken device and the game plays on.
TEST_F(AudioTest, WithoutASoundDeviceEverythingReportsAndNothingPlays)
{
    WriteSound(m_tree, "Theme.wav", kLongFrames);
    EXPECT_EQ(Start("no-such-driver"), "FMOD ERROR 1\n");
    EXPECT_FALSE(Audio::HasDevice());

    TraceCapture trace;
    EXPECT_FALSE(Audio::LoadSound("Theme", true, true));
    EXPECT_EQ(trace.Take(), "FMOD ERROR 4\n");
    // The unknown key is reported before the device error, so keys are looked up even when nothing
    // can play.
    EXPECT_FALSE(Audio::LoadSound("Nope", false, false));
    EXPECT_EQ(trace.Take(), "MAP: Invalid audio key \"Nope\" provided\nFMOD ERROR 4\n");
    // "Theme" already failed above, yet the error comes again: without a device, failures are not
    // told just once.
    const int channel = Audio::PlaySound("Theme", 1.0f);
    EXPECT_EQ(channel, 0);
    EXPECT_EQ(trace.Take(), "FMOD ERROR 4\n");

    // Take has emptied the capture, so the final check covers the calls from here on: none of them
    // may add to the trace.
    Audio::RegisterTrack("Theme", channel);
    Audio::StopChannel(1);
    Audio::SetChannelVolume(1, 0.5f);
    Audio::MuteTracks();
    Audio::UnmuteTracks();
    Audio::Update();
    Audio::StopTrack("Theme");
    EXPECT_FALSE(Audio::IsChannelPlaying(1));
    EXPECT_EQ(Audio::TrackChannel("Theme"), 0);
    EXPECT_EQ(trace.Text(), "");
}

TEST_F(AudioTest, CallsBeforeInitReportNoDevice)
{
    TraceCapture trace;
    EXPECT_FALSE(Audio::LoadSound("Theme", false, false));
    EXPECT_EQ(Audio::PlaySound("Theme", 1.0f), 0);
    Audio::Update();
    Audio::StopChannel(1);
    // The two errors come from loading and playing; Update and StopChannel stay silent. No
    // invalid-key line appears, although no sound was written.
    EXPECT_EQ(trace.Text(), "FMOD ERROR 4\nFMOD ERROR 4\n");
}

// The disk driver writes what the mixer produced: a started sound must reach it at its volume.
TEST_F(AudioTest, AStartedSoundReachesTheOutputAtItsVolume)
{
    // The last argument sets the level that the bounds below are built around: at half volume
    // 10000 becomes about 5000, within 4500 to 7500. The bands for half and full volume do not
    // overlap.
    WriteSound(m_tree, "Tone.wav", kShortFrames, 10000);
    const struct
    {
        const char* name;
        bool play;
        float volume;
        int minimumPeak;
        int maximumPeak;
    } cases[] = {
        {"nothing played", false, 1.0f, 0, 0},
        {"silent volume", true, 0.0f, 0, 0},
        {"half volume", true, 0.5f, 4500, 7500},
        {"full volume", true, 1.0f, 9500, 15000},
    };
    for (const auto& output : cases)
    {
        Start("disk");
        if (output.play)
        {
            const int channel = Audio::PlaySound("Tone", output.volume);
            ASSERT_GT(channel, 0);
            ASSERT_TRUE(WaitUntil([&] { return !Audio::IsChannelPlaying(channel); }));
        }
        else
        {
            ASSERT_TRUE(WaitUntil(
                [&]
                {
                    std::error_code error;
                    // On failure file_size returns the largest possible value, which would pass
                    // the size comparison, so the error must be checked too. The limit is 16
                    // buffers of 1024 frames * 2 channels * 2 bytes, 65536 bytes in all.
                    return std::filesystem::file_size(DiskFile(), error) >= kSomeBuffersOfBytes && !error;
                }));
        }
        // The engine must be shut down before the file is read, so that the driver is done
        // writing, and before the next case starts it again.
        Audio::Shutdown();
        const std::vector<std::int16_t> samples = ReadSamples(DiskFile());
        // Without samples the peak would stay 0 and both silent cases would pass without having
        // measured anything.
        ASSERT_FALSE(samples.empty()) << output.name;
        int peak = 0;
        for (const std::int16_t sample : samples)
        {
            // Widened to int because the magnitude of the lowest sample, -32768, does not fit in
            // 16 bits.
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        EXPECT_GE(peak, output.minimumPeak) << output.name;
        EXPECT_LE(peak, output.maximumPeak) << output.name;
    }
}
} // namespace

TEST_F(AudioTest, AReloadedFileIsTriedAgainAndPlays)
{
    m_tree.Write(kAudio + "Effects\\Kick.wav", "not a sound yet");
    ASSERT_EQ(Start("dummy"), "");
    ::testing::internal::CaptureStderr();
    // This failure marks the key as one not to be tried again. The reload below has to lift that
    // mark, or the next PlaySound would return 0 as well.
    EXPECT_EQ(Audio::PlaySound("Kick", 1.0f), 0);
    ::testing::internal::GetCapturedStderr();
    // Saved whole now: live reload reads it again, and the key plays.
    WriteSound(m_tree, "Effects\\Kick.wav", kLongFrames);
    EXPECT_TRUE(Audio::ReloadSoundFile(kAudio + "Effects\\Kick.wav"));
    const int channel = Audio::PlaySound("Kick", 1.0f);
    EXPECT_GT(channel, 0);
    // A second reload of a loaded sound keeps the channel that plays the first one going.
    EXPECT_TRUE(Audio::ReloadSoundFile(kAudio + "Effects\\Kick.wav"));
    EXPECT_TRUE(Audio::IsChannelPlaying(channel));
    EXPECT_GT(Audio::PlaySound("Kick", 1.0f), channel);
    // This file was never written, so no key belongs to it and the reload reports false.
    EXPECT_FALSE(Audio::ReloadSoundFile(kAudio + "Effects\\Snare.wav")) << "no such sound in the map";
}
