// The headless sound device keeps the real device's rules, so what plays through it in the other tests
// behaves as it would over the mixer.
#include "platform/HeadlessAudioDevice.h"

#include "support/ScratchTree.h"
#include "support/SoundFiles.h"

#include <gtest/gtest.h>

namespace
{
// Long enough to outlast any test.
constexpr int kLongFrames = 40000;

// Each test gets its own scratch tree and its own device. SetUp uses ASSERT, so a device that does
// not open ends the test before its body runs. The tree is declared before the device and so is
// destroyed after it.
class HeadlessAudioDeviceTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(m_device.Open(), AudioResult::kOk); }

    // Writes the bytes under the game's backslash path and loads the same file by its
    // forward-slash path. A failed load is recorded without ending the test, and the caller then
    // gets whatever Load left in the pointer, which starts as null.
    const DeviceSound* Sound(const std::string& name, const std::string& bytes)
    {
        m_tree.Write("..\\Assets\\" + name, bytes);
        const DeviceSound* sound = nullptr;
        EXPECT_EQ(m_device.Load("../Assets/" + name, sound), AudioResult::kOk) << name;
        return sound;
    }

    ScratchTree m_tree;
    HeadlessAudioDevice m_device;
};
} // namespace

TEST_F(HeadlessAudioDeviceTest, OnlyWavFilesTheMixerDecodesLoad)
{
    std::string dataFirst = SquareWaveWav(800, 8000, 8000);
    // Swap the "fmt " chunk (24 bytes from 12) behind the "data" chunk: no format before the samples.
    dataFirst = dataFirst.substr(0, 12) + dataFirst.substr(36) + dataFirst.substr(12, 24);
    // Cut.wav keeps 30 bytes, so it ends 18 bytes into the 24-byte "fmt " chunk that starts at 12
    // and holds no samples at all.
    const struct
    {
        const char* file;
        std::string bytes;
        AudioResult result;
    } cases[] = {
        {"Good.wav", SquareWaveWav(800, 8000, 8000), AudioResult::kOk},
        {"Text.wav", "not a sound at all", AudioResult::kLoadSound},
        {"DataFirst.wav", dataFirst, AudioResult::kLoadSound},
        {"Cut.wav", SquareWaveWav(800, 8000, 8000).substr(0, 30), AudioResult::kLoadSound},
    };
    for (const auto& file : cases)
    {
        m_tree.Write(std::string("..\\Assets\\") + file.file, file.bytes);
        const DeviceSound* sound = nullptr;
        testing::internal::CaptureStderr();
        EXPECT_EQ(m_device.Load(std::string("../Assets/") + file.file, sound), file.result) << file.file;
        const std::string errors = testing::internal::GetCapturedStderr();
        // Compares two truths: a good load must print nothing, and a refused one must print
        // something.
        EXPECT_EQ(errors.empty(), file.result == AudioResult::kOk) << file.file << ": " << errors;
    }
    const DeviceSound* sound = nullptr;
    testing::internal::CaptureStderr();
    EXPECT_EQ(m_device.Load("../Assets/Missing.wav", sound), AudioResult::kLoadSound);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot open sound file"), std::string::npos);

    // Good.wav loaded a moment ago and is still on disk, so only the closed device can account for
    // this refusal.
    m_device.Close();
    EXPECT_EQ(m_device.Load("../Assets/Good.wav", sound), AudioResult::kNoDevice);
}

TEST_F(HeadlessAudioDeviceTest, AStartLastsItsSoundsLengthUnlessItLoopsOrIsStopped)
{
    // A tenth of a second at 8000 Hz.
    const DeviceSound* blip = Sound("Blip.wav", SquareWaveWav(800, 8000, 8000));
    int once = 0;
    int looping = 0;
    ASSERT_EQ(m_device.Play(blip, false, 0.5f, once), AudioResult::kOk);
    ASSERT_EQ(m_device.Play(blip, true, 2.0f, looping), AudioResult::kOk);
    // Later starts get higher numbers, even when both play the same sound.
    EXPECT_GT(looping, once);
    EXPECT_TRUE(m_device.IsPlaying(once));
    EXPECT_FLOAT_EQ(m_device.Volume(once), 0.5f);
    EXPECT_FLOAT_EQ(m_device.Volume(looping), 1.0f) << "clamped";

    // The sound lasts 0.1 seconds, so the five seconds are only a limit for a slow machine. The
    // looping start has the same length and must outlive it.
    EXPECT_TRUE(WaitUntil([&] { return !m_device.IsPlaying(once); }, std::chrono::seconds(5)));
    EXPECT_TRUE(m_device.IsPlaying(looping));
    // An ended number reads as silent, not as the 0.5 it was started with.
    EXPECT_FLOAT_EQ(m_device.Volume(once), 0.0f);
    // Two starts were recorded. Only the ended one is dropped, which leaves the looping one.
    m_device.ForgetEnded();
    EXPECT_EQ(m_device.RecordedChannels(), 1u);
    m_device.Stop(looping);
    EXPECT_FALSE(m_device.IsPlaying(looping));

    // A WAV with no frames still loads, as the helper expects, and is refused only when played.
    int silent = 0;
    EXPECT_EQ(m_device.Play(Sound("Empty.wav", SquareWaveWav(0, 8000, 0)), false, 1.0f, silent),
              AudioResult::kPlaySound);
}

TEST_F(HeadlessAudioDeviceTest, ThirtyTwoSoundsAtOnceAndNumbersNeverGivenTwiceByAnyDevice)
{
    // 40000 frames at 8000 Hz last five seconds, so no start ends by itself and frees a channel
    // while the loop fills them.
    const DeviceSound* hum = Sound("Hum.wav", SquareWaveWav(kLongFrames, 8000, 8000));
    int channel = 0;
    for (int start = 0; start < AudioDevice::kMixingChannels; ++start)
    {
        ASSERT_EQ(m_device.Play(hum, false, 1.0f, channel), AudioResult::kOk);
    }
    int refused = 0;
    EXPECT_EQ(m_device.Play(hum, false, 1.0f, refused), AudioResult::kNoFreeChannel);
    // After the loop, channel holds the number of the last start, which is the one stopped here.
    m_device.Stop(channel);
    int next = 0;
    EXPECT_EQ(m_device.Play(hum, false, 1.0f, next), AudioResult::kOk) << "a stopped start frees its channel";

    HeadlessAudioDevice other;
    ASSERT_EQ(other.Open(), AudioResult::kOk);
    m_tree.Write("..\\Assets\\Other.wav", SquareWaveWav(kLongFrames, 8000, 8000));
    const DeviceSound* sound = nullptr;
    ASSERT_EQ(other.Load("../Assets/Other.wav", sound), AudioResult::kOk);
    int fromOther = 0;
    ASSERT_EQ(other.Play(sound, false, 1.0f, fromOther), AudioResult::kOk);
    // The other device's first number is higher than the last one given here, so the count is
    // shared between devices and a number from one means nothing to another.
    EXPECT_GT(fromOther, next);
    EXPECT_FALSE(m_device.IsPlaying(fromOther));

    // The failure is set while the device is open and shows at the next Open, so Close has to come
    // in between.
    other.FailOpenWith(AudioResult::kOpenDevice);
    other.Close();
    EXPECT_EQ(other.Open(), AudioResult::kOpenDevice);
    EXPECT_FALSE(other.IsOpen());
}
