// Music and stop-track objects across changes of level: music that plays on, music that stops with its
// level, and a later level stopping the menu music.
#include "ui/BehaviorMusicObject.h"

#include "MenuFixtures.h"
#include "audio/Audio.h"
#include "game/GSM.h"

#include <gtest/gtest.h>

using namespace MenuFixtures;

namespace
{
// The first level always holds the Music object, and `second` is the object list of the level
// after it. The caller has to write the archetypes that both lists name before it starts the
// world.
void WriteTwoLevels(const MenuWorld& world, const std::string& second)
{
    world.Write(kStateFile, "[GS_First,First]\n[GS_Second,Second]\n");
    world.Write(LevelFile("First"), MenuLevel("First", Entry("Music", 0, 0)));
    world.Write(LevelFile("Second"), MenuLevel("Second", second));
}

// Runs a few frames after asking for the state, so that the change is done and the new level's
// objects have run before the caller looks at the audio. A failed ASSERT returns from this helper
// only, and the calling test goes on.
void GoToSecond(MenuWorld& world)
{
    GSM::SetNextState("GS_Second", false);
    world.Frames(3);
    ASSERT_EQ(GSM::GetCurrentState()->GetName(), "GS_Second");
}
} // namespace

TEST(BehaviorMusicObject, MusicThatPlaysOnIsTakenOverByTheNextLevelAndMusicThatStopsStartsAgain)
{
    struct Case
    {
        const char* what;
        bool stop;
        bool sourceFirst;
    };
    const Case cases[] = {
        {"plays on", false, false},
        // The object's own sound component is destroyed before the behavior: the music must play on all
        // the same.
        {"plays on, audio source listed first", false, true},
        {"stops with its level", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MenuWorld world;
        world.Write(Archetype("Audio\\Music"), Music("Music", "Theme", c.stop, c.sourceFirst));
        WriteTwoLevels(world, Entry("Music", 0, 0));
        ASSERT_TRUE(world.Start());
        world.Frames(2);
        EXPECT_EQ(BehaviorOf<BehaviorMusicObject>("Music").GetCurrentState(), BehaviorMusicObject::PLAYING);
        // Zero stands for no channel. Without the check below, two missing tracks would compare as
        // equal and the "plays on" cases would pass in silence.
        const int first = Audio::TrackChannel("Theme");
        ASSERT_NE(first, 0);

        GoToSecond(world);
        // Both levels hold the same Music object, so the second one asks for a track that may
        // still be running. An unchanged channel number means it took over the running track, and
        // a new number means it started the track afresh.
        const int second = Audio::TrackChannel("Theme");
        EXPECT_TRUE(Audio::IsChannelPlaying(second));
        if (c.stop)
        {
            EXPECT_FALSE(Audio::IsChannelPlaying(first)) << "the first level took its music with it";
            EXPECT_NE(second, first) << "the second level starts it again from the beginning";
        }
        else
        {
            EXPECT_EQ(second, first) << "the music runs on without restarting";
        }
    }
}

TEST(BehaviorStopAudioTrack, ALevelStopsTheMusicThatPlayedOnAndIgnoresTracksThatAreNotPlaying)
{
    MenuWorld world;
    // Theme is told not to stop with its level, so leaving the first level cannot be what ends it.
    // Only the StopTheme object in the second level can.
    world.Write(Archetype("Audio\\Music"), Music("Music", "Theme", false));
    world.Write(Archetype("Audio\\LevelMusic"), Music("LevelMusic", "Other", true));
    world.Write(Archetype("Audio\\StopTheme"), StopTrack("StopTheme", "Theme"));
    world.Write(Archetype("Audio\\StopNothing"), StopTrack("StopNothing", "Silence"));
    WriteTwoLevels(world, Entry("LevelMusic", 0, 0) + ", " + Entry("StopNothing", 0, 0) + ", " +
                              Entry("StopTheme", 0, 0));
    ASSERT_TRUE(world.Start());
    world.Frames(2);
    const int menuMusic = Audio::TrackChannel("Theme");
    ASSERT_NE(menuMusic, 0);

    GoToSecond(world);
    EXPECT_FALSE(Audio::IsChannelPlaying(menuMusic));
    EXPECT_FALSE(Audio::IsTrackRegistered("Theme"));
    // Asking to stop a track that never played must not leave an entry for it behind.
    EXPECT_FALSE(Audio::IsTrackRegistered("Silence"));
    EXPECT_TRUE(Audio::IsChannelPlaying(Audio::TrackChannel("Other"))) << "other music is left alone";
}
