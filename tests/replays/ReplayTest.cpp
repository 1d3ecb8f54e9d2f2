// Every recorded timeline under tests/replays/ finishes its level when replayed against the staged
// game, and those marked "collect" also collect the level's collectable in time.
#include "support/Replay.h"

#include "support/HeadlessGame.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace
{
std::vector<std::filesystem::path> Timelines()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GLOOPTOWN_SOURCE_DIR) /
                                                                 "tests" / "replays"))
    {
        if (entry.path().extension() == ".timeline")
        {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

Timeline ReadTimeline(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    Timeline timeline;
    std::string error;
    EXPECT_TRUE(ParseTimeline(text.str(), timeline, error)) << path << ": " << error;
    return timeline;
}

// What went wrong in a run, or nothing when it finished the level (and collected its cog where the
// timeline asks for it) without Vozer dying.
std::string Shortfall(const Timeline& timeline, const ReplayResult& result)
{
    std::string shortfall;
    if (!result.finished)
    {
        shortfall += " not finished";
    }
    if (result.died)
    {
        shortfall += " died";
    }
    if (timeline.collect && !result.collected)
    {
        shortfall += " no cog";
    }
    if (timeline.collect && !result.time)
    {
        shortfall += " out of time";
    }
    return shortfall;
}

// How many different starts of the creatures' random draws every level must survive.
constexpr std::uint32_t kSeeds = 20;

class ReplayTest : public ::testing::TestWithParam<std::filesystem::path>
{
};
} // namespace

TEST_P(ReplayTest, FinishesItsLevel)
{
    const Timeline timeline = ReadTimeline(GetParam());
    ASSERT_FALSE(timeline.state.empty());

    HeadlessGame game;
    const ReplayResult result = Replay(timeline, std::filesystem::path(GLOOPTOWN_STAGE_DIR) / "Game");
    EXPECT_EQ(Shortfall(timeline, result), "") << timeline.state << " ended in " << result.finalState;
}

// The creatures wander wherever their random draws take them before Vozer reaches them; no level may
// depend on where that was. Every seed must finish the level, and collect its cog where the timeline does.
TEST_P(ReplayTest, FinishesItsLevelWhereverTheCreaturesWandered)
{
    const Timeline timeline = ReadTimeline(GetParam());
    ASSERT_FALSE(timeline.state.empty());

    const std::filesystem::path stage = std::filesystem::path(GLOOPTOWN_STAGE_DIR) / "Game";
    HeadlessGame game;
    std::string failures;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed)
    {
        game.Restart();
        const std::string shortfall = Shortfall(timeline, Replay(timeline, stage, seed));
        if (!shortfall.empty())
        {
            failures += "\n  seed " + std::to_string(seed) + ":" + shortfall;
        }
    }
    EXPECT_TRUE(failures.empty()) << timeline.state << " fails when the creatures start from" << failures;
}

INSTANTIATE_TEST_SUITE_P(Levels, ReplayTest, ::testing::ValuesIn(Timelines()),
                         [](const ::testing::TestParamInfo<std::filesystem::path>& timeline)
                         {
                             // Level names carry dashes, which test names may not.
                             std::string name = timeline.param.stem().string();
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; },
                                 '_');
                             return name;
                         });

TEST(Timeline, ParsesAndWritesItsTextForm)
{
    Timeline timeline;
    std::string error;
    ASSERT_TRUE(
        ParseTimeline("state GS_A # the level\nframes 90\ncollect\n30 D up\n10 D down\n", timeline, error))
        << error;
    EXPECT_EQ(timeline.state, "GS_A");
    EXPECT_EQ(timeline.frames, 90);
    EXPECT_TRUE(timeline.collect);
    ASSERT_EQ(timeline.events.size(), 2u);
    EXPECT_EQ(timeline.events[0].frame, 10) << "events are put in frame order";
    EXPECT_TRUE(timeline.events[0].down);
    EXPECT_EQ(WriteTimeline(timeline), "state GS_A\nframes 90\ncollect\n10 D down\n30 D up\n");

    for (const char* bad : {"frames 10\n", "state GS_A\nframes 10\n5 Q down\n",
                            "state GS_A\nframes 10\nfive D down\n", "state GS_A\nframes 10\n5 D sideways\n"})
    {
        EXPECT_FALSE(ParseTimeline(bad, timeline, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST(Replay, SameTimelineSameRun)
{
    Timeline timeline;
    std::string error;
    ASSERT_TRUE(ParseTimeline("state GS_TEST\nframes 200\n5 D down\n80 W down\n86 W up\n", timeline, error));
    HeadlessGame game;
    const std::filesystem::path stage = std::filesystem::path(GLOOPTOWN_STAGE_DIR) / "Game";
    const ReplayResult first = Replay(timeline, stage);
    game.Restart();
    const ReplayResult second = Replay(timeline, stage);
    EXPECT_EQ(first.finished, second.finished);
    EXPECT_EQ(first.died, second.died);
    EXPECT_EQ(first.finalState, second.finalState);
    EXPECT_EQ(first.digest, second.digest) << "every object in the same place after every frame";
}
