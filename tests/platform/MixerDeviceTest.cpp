/*
 * Plays generated WAV files through the mixer on SDL's dummy and disk drivers, so no sound
 * hardware is needed. A test picks a driver, opens the device, loads a sound and starts it. Each
 * start yields a number, and the tests then use that number to stop the sound, set its volume or
 * ask after it. Most checks concern those numbers: they must stay unique, and must go dead once
 * their sound ends, although the mixing channels beneath them are used again. The rest cover files
 * that are refused and a device that did not open.
 */
#include "platform/MixerDevice.h"

#include "support/ScratchTree.h"
#include "support/SoundFiles.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{
// Five seconds at 8000 Hz: longer than any test runs on the real-time dummy driver.
constexpr int kLongFrames = 40000;
// A twentieth of a second: over within a few buffers on the unpaced disk driver.
constexpr int kShortFrames = 400;

// Opening is left to each test, as the driver has to be chosen first. The tree is declared before
// the device, so it is destroyed after it.
class MixerDeviceTest : public testing::Test
{
protected:
    // The driver must be set before Open. The disk driver writes its output to a file, which is
    // kept inside the scratch tree. A failed ASSERT here leaves only this helper, and the calling
    // test runs on.
    void OpenWith(const std::string& driver)
    {
        if (driver == "disk")
        {
            UseDiskAudio((m_tree.Root() / "mixed.raw").string());
        }
        else
        {
            UseAudioDriver(driver);
        }
        ASSERT_EQ(m_device.Open(), AudioResult::kOk);
    }

    // Writes a WAV of the given number of frames at 8000 Hz and loads it. The pointer stays null
    // if Load fails without setting it.
    const DeviceSound* LoadWav(const std::string& name, int frames)
    {
        m_tree.Write("..\\Assets\\" + name, SquareWaveWav(frames, 8000, 8000));
        const DeviceSound* sound = nullptr;
        EXPECT_EQ(m_device.Load("../Assets/" + name, sound), AudioResult::kOk);
        return sound;
    }

    ScratchTree m_tree;
    MixerDevice m_device;
};

TEST_F(MixerDeviceTest, StartsGetFreshNumbersThatStopOnlyTheirOwnSound)
{
    OpenWith("dummy");
    const DeviceSound* sound = LoadWav("Long.wav", kLongFrames);
    int first = 0;
    int second = 0;
    ASSERT_EQ(m_device.Play(sound, false, 1.0f, first), AudioResult::kOk);
    ASSERT_EQ(m_device.Play(sound, false, 1.0f, second), AudioResult::kOk);
    EXPECT_GT(first, 0);
    // Both starts play the same sound, yet each has its own number, one apart.
    EXPECT_EQ(second, first + 1);
    m_device.Stop(first);
    EXPECT_FALSE(m_device.IsPlaying(first));
    EXPECT_TRUE(m_device.IsPlaying(second));
}

// The mixer gives the first free mixing channel to the next sound, so a stopped or finished start and
// the sound after it share one. The old number must stay dead either way.
TEST_F(MixerDeviceTest, EndedNumberNeverControlsTheNextSoundOnItsMixingChannel)
{
    OpenWith("disk");
    const DeviceSound* shortSound = LoadWav("Short.wav", kShortFrames);
    const DeviceSound* longSound = LoadWav("Long.wav", kLongFrames);

    int finished = 0;
    ASSERT_EQ(m_device.Play(shortSound, false, 0.5f, finished), AudioResult::kOk);
    // Waits for the sound to finish by itself, so that finished is a number that ended without a
    // Stop.
    ASSERT_TRUE(WaitUntil([&] { return !m_device.IsPlaying(finished); }));
    int stopped = 0;
    // Looped because the disk driver is not held to real time: even the long sound could run out
    // before the checks.
    ASSERT_EQ(m_device.Play(longSound, true, 0.5f, stopped), AudioResult::kOk);
    m_device.Stop(stopped);

    int current = 0;
    ASSERT_EQ(m_device.Play(longSound, true, 0.75f, current), AudioResult::kOk);
    // Every call on an old number must do nothing. If one reached the shared mixing channel,
    // current would be stopped or its volume would fall from 0.75 to 0.1.
    for (const int old : {finished, stopped})
    {
        m_device.SetVolume(old, 0.1f);
        m_device.Stop(old);
        EXPECT_FALSE(m_device.IsPlaying(old));
        EXPECT_EQ(m_device.Volume(old), 0.0f);
    }
    EXPECT_TRUE(m_device.IsPlaying(current));
    EXPECT_FLOAT_EQ(m_device.Volume(current), 0.75f);
}

TEST_F(MixerDeviceTest, NumbersAreNeverGivenTwiceEvenAcrossAReopen)
{
    OpenWith("dummy");
    const DeviceSound* sound = LoadWav("Long.wav", kLongFrames);
    int before = 0;
    ASSERT_EQ(m_device.Play(sound, false, 1.0f, before), AudioResult::kOk);
    // Closing ends the sounds still playing, so the number is dead even before the reopen.
    m_device.Close();
    EXPECT_FALSE(m_device.IsPlaying(before));

    ASSERT_EQ(m_device.Open(), AudioResult::kOk);
    // Loaded afresh after the reopen, so the pointer from before Close is not used again.
    const DeviceSound* again = LoadWav("Long.wav", kLongFrames);
    int after = 0;
    ASSERT_EQ(m_device.Play(again, false, 1.0f, after), AudioResult::kOk);
    // The count carries on through Close. If it began again, before and after would be the same
    // number and the old one would seem to play.
    EXPECT_GT(after, before);
    EXPECT_FALSE(m_device.IsPlaying(before));
    EXPECT_TRUE(m_device.IsPlaying(after));
}

TEST_F(MixerDeviceTest, ThirtyTwoSoundsAtOnceThenNoFreeChannelUntilOneStops)
{
    OpenWith("dummy");
    const DeviceSound* sound = LoadWav("Long.wav", kLongFrames);
    std::vector<int> channels(MixerDevice::kMixingChannels);
    for (int& channel : channels)
    {
        ASSERT_EQ(m_device.Play(sound, true, 1.0f, channel), AudioResult::kOk);
    }
    int refused = 0;
    EXPECT_EQ(m_device.Play(sound, true, 1.0f, refused), AudioResult::kNoFreeChannel);
    // A refused start leaves the caller's number as it was.
    EXPECT_EQ(refused, 0);

    // Stops one from the middle, to show that the freed channel is found wherever it lies and that
    // its neighbour plays on.
    m_device.Stop(channels[7]);
    int next = 0;
    ASSERT_EQ(m_device.Play(sound, true, 1.0f, next), AudioResult::kOk);
    EXPECT_TRUE(m_device.IsPlaying(next));
    EXPECT_FALSE(m_device.IsPlaying(channels[7]));
    EXPECT_TRUE(m_device.IsPlaying(channels[8]));
}

TEST_F(MixerDeviceTest, VolumeIsClampedToSilentAndFull)
{
    OpenWith("dummy");
    const DeviceSound* sound = LoadWav("Long.wav", kLongFrames);
    // Values above 1 are kept as 1 and those below 0 as 0. NaN counts as silent, and needs a case
    // of its own because every ordered comparison with it is false.
    const struct
    {
        float given;
        float kept;
    } cases[] = {{0.5f, 0.5f}, {0.0f, 0.0f},  {1.0f, 1.0f},
                 {3.0f, 1.0f}, {-2.0f, 0.0f}, {std::nanf(""), 0.0f}};
    for (const auto& volumeCase : cases)
    {
        int started = 0;
        ASSERT_EQ(m_device.Play(sound, true, volumeCase.given, started), AudioResult::kOk);
        EXPECT_EQ(m_device.Volume(started), volumeCase.kept) << volumeCase.given;
        // Moves the volume to 0.25, which no case expects, so the next check passes only if the
        // second SetVolume took effect.
        m_device.SetVolume(started, 0.25f);
        m_device.SetVolume(started, volumeCase.given);
        EXPECT_EQ(m_device.Volume(started), volumeCase.kept) << volumeCase.given;
        m_device.Stop(started);
    }
}

TEST_F(MixerDeviceTest, BadFilesFailToLoadOrPlay)
{
    OpenWith("dummy");
    m_tree.Write("..\\Assets\\Text.wav", "this is not a sound");
    m_tree.Write("..\\Assets\\Empty.wav", SquareWaveWav(0, 8000, 8000));
    const DeviceSound* sound = nullptr;
    EXPECT_EQ(m_device.Load("../Assets/Missing.wav", sound), AudioResult::kLoadSound);
    EXPECT_EQ(m_device.Load("", sound), AudioResult::kLoadSound);
    EXPECT_EQ(m_device.Load("../Assets/Text.wav", sound), AudioResult::kLoadSound);
    // The three failed loads above all leave the pointer null.
    EXPECT_EQ(sound, nullptr);

    // A WAV with no frames does load. It is Play that refuses it, leaving the channel number at 0.
    ASSERT_EQ(m_device.Load("../Assets/Empty.wav", sound), AudioResult::kOk);
    int channel = 0;
    EXPECT_EQ(m_device.Play(sound, false, 1.0f, channel), AudioResult::kPlaySound);
    EXPECT_EQ(channel, 0);
}

// A sound linked to /dev/zero once held the loading screen for ever while memory grew past gigabytes;
// a pipe held it inside open(); a sparse gigabyte WAV cost a gigabyte. Each is refused at once, by name.
TEST_F(MixerDeviceTest, SoundsThatAreNoRegularFileOrTooLargeAreRefusedAtOnce)
{
    namespace fs = std::filesystem;
    OpenWith("dummy");
    const fs::path assets = m_tree.Root() / "Assets";
    fs::create_symlink("/dev/zero", assets / "Zero.wav");
    // Nothing ever writes to this pipe, so a plain blocking open for reading would never return.
    ASSERT_EQ(mkfifo((assets / "Pipe.wav").c_str(), 0600), 0);
    std::ofstream(assets / "Sparse.wav").close();
    // One byte over the limit. Growing an empty file this way typically makes a sparse one, so the
    // test needs hardly any disk space.
    fs::resize_file(assets / "Sparse.wav", MixerDevice::kMaxSoundFileBytes + 1);
    struct Case
    {
        const char* name;
        const char* told;
    };
    for (const Case& c : {Case{"Zero.wav", "is not a regular file"},
                          Case{"Pipe.wav", "is not a regular file"}, Case{"Sparse.wav", "is larger than"}})
    {
        const DeviceSound* sound = nullptr;
        testing::internal::CaptureStderr();
        EXPECT_EQ(m_device.Load("../Assets/" + std::string(c.name), sound), AudioResult::kLoadSound)
            << c.name;
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(sound, nullptr) << c.name;
        // The message must name the file as well as give the reason, so that the bad sound can be
        // found from the trace.
        EXPECT_NE(told.find(c.name), std::string::npos) << told;
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
    }
    // The data checker decodes every sound the same careful way.
    const std::vector<std::string> problems = MixerDevice::DecodeProblems({(assets / "Pipe.wav").string()});
    // Here the text is compared whole, and the single entry shows that one bad file gives one
    // problem.
    EXPECT_EQ(problems, std::vector<std::string>{
                            "cannot be opened: it is not a regular file (a pipe, device or socket)"});
}

TEST_F(MixerDeviceTest, WithoutADeviceEveryCallIsHarmless)
{
    // No driver has this name, so the audio subsystem itself cannot start and Open fails at its
    // first stage.
    UseAudioDriver("no-such-driver");
    EXPECT_EQ(m_device.Open(), AudioResult::kAudioSubsystem);
    EXPECT_FALSE(m_device.IsOpen());
    m_tree.Write("..\\Assets\\Long.wav", SquareWaveWav(kLongFrames, 8000, 8000));
    const DeviceSound* sound = nullptr;
    // The file exists and is a good WAV, so the result speaks of the device and not of the sound.
    EXPECT_EQ(m_device.Load("../Assets/Long.wav", sound), AudioResult::kNoDevice);
    int channel = 0;
    EXPECT_EQ(m_device.Play(sound, false, 1.0f, channel), AudioResult::kNoDevice);
    EXPECT_EQ(channel, 0);
    // No start ever succeeded, so 1 is a number nobody was given. These calls must pass quietly,
    // and so must Close on a device that never opened.
    m_device.Stop(1);
    m_device.SetVolume(1, 0.5f);
    EXPECT_FALSE(m_device.IsPlaying(1));
    EXPECT_EQ(m_device.Volume(1), 0.0f);
    m_device.ForgetEnded();
    m_device.Close();
}

TEST_F(MixerDeviceTest, OnlyOneDeviceOpensAtATime)
{
    OpenWith("dummy");
    MixerDevice second;
    // The second device is refused while the first is open, and the failed attempt must not close
    // the first.
    EXPECT_EQ(second.Open(), AudioResult::kOpenDevice);
    EXPECT_TRUE(m_device.IsOpen());
}

TEST_F(MixerDeviceTest, ForgetEndedDropsOnlyEndedNumbers)
{
    OpenWith("dummy");
    const DeviceSound* sound = LoadWav("Long.wav", kLongFrames);
    int kept = 0;
    int stopped = 0;
    ASSERT_EQ(m_device.Play(sound, true, 1.0f, kept), AudioResult::kOk);
    ASSERT_EQ(m_device.Play(sound, true, 1.0f, stopped), AudioResult::kOk);
    m_device.Stop(stopped);
    m_device.ForgetEnded();
    // Two starts were recorded. The stopped one is forgotten, and the one still playing keeps its
    // record and its number.
    EXPECT_EQ(m_device.RecordedChannels(), 1u);
    EXPECT_TRUE(m_device.IsPlaying(kept));
}
} // namespace
