/*
 * Checks how ReadAudioArray turns the "Audio" array of a behavior block into sounds and groups on
 * an AudioSource. Each test starts audio over scratch sound files, writes an archetype around its
 * own JSON, opens it through the shared JsonFile and reads the array. The results are judged from
 * three sides: the returned entries, what the source can find afterwards, and the text traced on
 * the way. Audio must be started before the array is read, and the fixture shuts it down after
 * each test.
 */
#include "audio/AudioBlock.h"

#include "audio/Audio.h"
#include "audio/AudioSource.h"
#include "engine/JsonFile.h"
#include "engine/TraceCapture.h"
#include "math/MathUtils.h"
#include "objects/GameObject.h"
#include "platform/HeadlessAudioDevice.h"
#include "support/GameReset.h"
#include "support/ScratchTree.h"
#include "support/SoundFiles.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kLongFrames = 40000;
// The same string is used to write, open and expect the file, because error reports quote the path
// exactly as it was opened.
const std::string kArchetype = "..\\Assets\\Resources\\Archetypes\\Vozer.json";

class AudioBlockTest : public testing::Test
{
protected:
    // The files and the device failure are both set up before Audio::Init, so that it starts with
    // them in place. "Nope" is left out of the list on purpose: a test names it as a missing
    // sound.
    void StartAudio(bool device)
    {
        for (const char* file : {"Kick.wav", "Hum.wav", "Step1.wav", "Step2.wav", "Step3.wav"})
        {
            WriteSound(m_tree, file, kLongFrames);
        }
        if (!device)
        {
            HeadlessSound().FailOpenWith(AudioResult::kAudioSubsystem);
        }
        Audio::Init();
    }
    void TearDown() override { Audio::Shutdown(); }

    // Opens an archetype file whose behavior block has `audio` as its "Audio" array and returns it.
    const JsonValue& AudioArray(const std::string& audio)
    {
        // For "[]" the file reads { "BehaviorVozer": { "Audio": [] } }. The returned reference
        // points into the shared JsonFile, so tests finish with it before opening the next file.
        m_tree.Write(kArchetype, "{ \"BehaviorVozer\": { \"Audio\": " + audio + " } }");
        EXPECT_TRUE(JsonFile::Shared().Open(kArchetype));
        const JsonValue* block = JsonFile::Shared().RootMember("BehaviorVozer");
        EXPECT_NE(block, nullptr);
        return (*block)["Audio"];
    }

    ScratchTree m_tree;
    TraceCapture m_trace;
};

// Builds an element with all seven keys present, as the reader requires. `secondary` is raw JSON
// text for an array, while the other strings are put between quotes without escaping. A volume of
// 0.5 is written as 0.500000.
std::string Element(const std::string& track, float volume, bool looping, const std::string& trackName = "",
                    const std::string& secondary = "[]", bool playRandom = false, bool playAll = false)
{
    return "{\"Track\": \"" + track + "\", \"Volume\": " + std::to_string(volume) +
           ", \"IsLooping\": " + (looping ? "true" : "false") + ", \"TrackName\": \"" + trackName +
           "\", \"SecondaryAudio\": " + secondary +
           ", \"PlayRandomSecondary\": " + (playRandom ? "true" : "false") +
           ", \"PlayAllSecondary\": " + (playAll ? "true" : "false") + "}";
}

TEST_F(AudioBlockTest, EachElementBecomesTheSoundOfItsState)
{
    StartAudio(true);
    // The four elements are a plain sound, a group with no track of its own, a sound whose file
    // does not exist, and a looping sound.
    const JsonValue& audio =
        AudioArray("[" + Element("Kick", 0.5f, false) + ", " +
                   Element("", 0.6f, false, "Footsteps", R"(["Step1", "Step2", "Step3"])", true) + ", " +
                   Element("Nope", 1.0f, false) + ", " + Element("Hum", 0.9f, true) + "]");
    GameObject object("Vozer");
    AudioSource& source = *object.Add<AudioSource>();
    TraceCapture trace;
    const std::vector<std::unique_ptr<SoundEntry>> entries = ReadAudioArray(audio, "BehaviorVozer", source);
    // The match is exact, so the three good elements must read without tracing a word.
    EXPECT_EQ(trace.Text(), "MAP: Invalid audio key \"Nope\" provided\nFMOD ERROR 5\n");

    ASSERT_EQ(entries.size(), 4u);
    ASSERT_NE(entries[0], nullptr);
    EXPECT_EQ(entries[0]->name, "Kick");
    EXPECT_FLOAT_EQ(entries[0]->volume, 0.5f);
    ASSERT_NE(entries[1], nullptr);
    EXPECT_EQ(entries[1]->name, "Footsteps");
    // A sound that fails to load leaves a null in its slot instead of shortening the list, so
    // entry 3 still belongs to element 3.
    EXPECT_EQ(entries[2], nullptr);
    ASSERT_NE(entries[3], nullptr);
    EXPECT_TRUE(source.FindSound("Hum")->looping);
    EXPECT_FALSE(source.FindSound("Hum")->track);

    ASSERT_NE(source.FindGroup("Footsteps"), nullptr);
    EXPECT_EQ(source.FindGroup("Footsteps")->sounds.size(), 3u);
    // A fixed seed makes the random pick the same on each run.
    SeedRandomWith(3);
    const std::size_t before = Audio::RecordedChannels();
    source.Play(entries[1]->name);
    // The group holds three sounds but was read with PlayRandomSecondary, so playing it starts one
    // channel, not three.
    EXPECT_EQ(Audio::RecordedChannels(), before + 1);
}

TEST_F(AudioBlockTest, MalformedElementsAreReportedWithFileBlockAndKeyAndAddNothing)
{
    StartAudio(true);
    // Apart from the last, each case spoils a single key and leaves the others valid, so the
    // report can only come from that key. 1e300 fits a double but not a float, which ends near
    // 3.4e38. The last element is a bare string instead of an object, so its report names no key.
    const struct
    {
        std::string element;
        std::string report;
    } cases[] = {
        {R"({"Track": "Kick", "IsLooping": false, "TrackName": "", "SecondaryAudio": [],
             "PlayRandomSecondary": false, "PlayAllSecondary": false})",
         "key [Volume]: required key is missing"},
        {R"({"Track": "Kick", "Volume": "loud", "IsLooping": false, "TrackName": "", "SecondaryAudio": [],
             "PlayRandomSecondary": false, "PlayAllSecondary": false})",
         "key [Volume]: expected a number"},
        {R"({"Track": "Kick", "Volume": 1, "IsLooping": 1, "TrackName": "", "SecondaryAudio": [],
             "PlayRandomSecondary": false, "PlayAllSecondary": false})",
         "key [IsLooping]: expected a bool"},
        {R"({"Track": 3, "Volume": 1, "IsLooping": false, "TrackName": "", "SecondaryAudio": [],
             "PlayRandomSecondary": false, "PlayAllSecondary": false})",
         "key [Track]: expected a string"},
        {R"({"Track": "Kick", "Volume": 1, "IsLooping": false, "SecondaryAudio": [],
             "PlayRandomSecondary": false, "PlayAllSecondary": false})",
         "key [TrackName]: required key is missing"},
        {R"({"Track": "Kick", "Volume": 1, "IsLooping": false, "TrackName": "", "SecondaryAudio": "Step1",
             "PlayRandomSecondary": false, "PlayAllSecondary": false})",
         "key [SecondaryAudio]: expected an array"},
        {R"({"Track": "Kick", "Volume": 1, "IsLooping": false, "TrackName": "", "SecondaryAudio": ["Step1", 5],
             "PlayRandomSecondary": false, "PlayAllSecondary": false})",
         "key [SecondaryAudio[1]]: expected a string"},
        {R"({"Track": "Kick", "Volume": 1, "IsLooping": false, "TrackName": "", "SecondaryAudio": [],
             "PlayRandomSecondary": null, "PlayAllSecondary": false})",
         "key [PlayRandomSecondary]: expected a bool"},
        {R"({"Track": "Kick", "Volume": 1e300, "IsLooping": false, "TrackName": "", "SecondaryAudio": [],
             "PlayRandomSecondary": false, "PlayAllSecondary": false})",
         "key [Volume]: number is too large"},
        {R"("Kick")", ": must be an object"},
    };
    for (const auto& bad : cases)
    {
        const JsonValue& audio = AudioArray("[" + bad.element + "]");
        // A new object for each case, so a sound added by one case could not be mistaken for the
        // next one's.
        GameObject object("Vozer");
        AudioSource& source = *object.Add<AudioSource>();
        TraceCapture trace;
        const std::vector<std::unique_ptr<SoundEntry>> entries =
            ReadAudioArray(audio, "BehaviorVozer", source);
        // Stops the test on a wrong size, since the next line reads entries[0].
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0], nullptr) << bad.element;
        const std::string expected = "JSON ERROR: [" + kArchetype + "] block [BehaviorVozer/Audio[0]]";
        // The place and the reason are looked for separately, so other text around them does not
        // matter.
        EXPECT_NE(trace.Text().find(expected), std::string::npos) << trace.Text();
        EXPECT_NE(trace.Text().find(bad.report), std::string::npos) << trace.Text();
        EXPECT_EQ(source.FindSound("Kick"), nullptr) << bad.element;
        // One case lists "Step1" ahead of the invalid 5, so this also shows that a valid name is
        // not added before the whole element has been checked.
        EXPECT_EQ(source.FindSound("Step1"), nullptr) << bad.element;
    }
}

TEST_F(AudioBlockTest, AnEmptyArrayGivesNoSounds)
{
    StartAudio(true);
    GameObject object("Vozer");
    AudioSource& source = *object.Add<AudioSource>();
    // An empty array is valid input and yields an empty list, not a list with a null in it.
    EXPECT_TRUE(ReadAudioArray(AudioArray("[]"), "BehaviorVozer", source).empty());
}

// Without a device no sound loads, but the block is read as usual and nothing breaks.
TEST_F(AudioBlockTest, WithoutADeviceOnlyGroupEntriesRemainAndPlayingThemIsSilent)
{
    StartAudio(false);
    const JsonValue& audio =
        AudioArray("[" + Element("Kick", 1.0f, false) + ", " +
                   Element("", 1.0f, false, "Footsteps", R"(["Step1"])", false, true) + "]");
    GameObject object("Vozer");
    AudioSource& source = *object.Add<AudioSource>();
    const std::vector<std::unique_ptr<SoundEntry>> entries = ReadAudioArray(audio, "BehaviorVozer", source);
    ASSERT_EQ(entries.size(), 2u);
    // A plain sound that cannot load has no entry, whereas a group keeps its entry and its name
    // even with no sounds in it.
    EXPECT_EQ(entries[0], nullptr);
    ASSERT_NE(entries[1], nullptr);
    EXPECT_EQ(entries[1]->name, "Footsteps");
    EXPECT_TRUE(source.FindGroup("Footsteps")->sounds.empty());
    // Playing and stopping a group without sounds must be harmless, and the count below shows that
    // no channel was started.
    source.Play("Footsteps");
    source.Stop("Footsteps");
    EXPECT_EQ(Audio::RecordedChannels(), 0u);
}
} // namespace
