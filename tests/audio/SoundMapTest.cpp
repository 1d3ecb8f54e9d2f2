/*
 * Checks the lookup from audio key to file path: the tests lay out a scratch tree, build the map,
 * then compare what Lookup returns and what it writes to the trace. Files have to be written
 * before Build, because ones added after the first build are not picked up. The capture starts
 * after Build, so only text written by the lookups is compared.
 */
#include "audio/SoundMap.h"

#include "engine/TraceCapture.h"
#include "support/ScratchTree.h"

#include <gtest/gtest.h>

namespace
{
const std::string kAudio = "..\\Assets\\Resources\\Audio\\";

TEST(SoundMap, KeysAreFileStemsAtAnyDepthAndTheFirstListedWins)
{
    ScratchTree tree;
    // Three files share the stem Jump; the one in folder A must win over B\Jump.ogg and over
    // Jump.flac directly in the audio folder.
    for (const char* file : {"A\\Jump.wav", "B\\Jump.ogg", "Top.wav", "X\\Y\\Z\\Deep.wav", "Jump.flac",
                             "Music\\Menu_Theme.v2.wav"})
    {
        tree.Write(kAudio + file, "data");
    }
    SoundMap map;
    map.Build();

    const struct
    {
        const char* key;
        std::string path;
    } cases[] = {
        {"Jump", kAudio + "A\\Jump.wav"},
        {"Top", kAudio + "Top.wav"},
        {"Deep", kAudio + "X\\Y\\Z\\Deep.wav"},
        {"Menu_Theme.v2", kAudio + "Music\\Menu_Theme.v2.wav"},
    };
    TraceCapture trace;
    for (const auto& lookup : cases)
    {
        EXPECT_EQ(map.Lookup(lookup.key), lookup.path) << lookup.key;
    }
    EXPECT_EQ(trace.Text(), "");
}

TEST(SoundMap, UnknownKeyWritesTheInvalidKeyLineAndGivesAnEmptyPath)
{
    ScratchTree tree;
    tree.Write(kAudio + "Jump.wav", "data");
    SoundMap map;
    map.Build();
    TraceCapture trace;
    for (const char* key : {"jump", "Jump.wav", ""})
    {
        EXPECT_EQ(map.Lookup(key), "");
        EXPECT_EQ(trace.Take(), std::string("MAP: Invalid audio key \"") + key + "\" provided\n");
    }
}

TEST(SoundMap, MissingAudioFolderGivesAnEmptyMap)
{
    ScratchTree tree;
    SoundMap map;
    map.Build();
    TraceCapture trace;
    EXPECT_EQ(map.Lookup("Jump"), "");
    EXPECT_EQ(trace.Text(), "MAP: Invalid audio key \"Jump\" provided\n");
}

TEST(SoundMap, BuildingAgainKeepsTheFirstBuild)
{
    ScratchTree tree;
    tree.Write(kAudio + "B\\Jump.wav", "data");
    SoundMap map;
    map.Build();
    // In a fresh build the copy in A would win, so getting the B path back shows that the second
    // Build changed nothing.
    tree.Write(kAudio + "A\\Jump.wav", "data");
    tree.Write(kAudio + "Land.wav", "data");
    map.Build();
    TraceCapture trace;
    EXPECT_EQ(map.Lookup("Jump"), kAudio + "B\\Jump.wav");
    EXPECT_EQ(map.Lookup("Land"), "");
}
} // namespace
