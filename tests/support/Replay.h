// Test support: recorded input timelines replayed against the staged game. A timeline is what a player
// pressed and released, by frame number; replaying it runs the engine's own frame headless (stepped
// clock, fed keys, headless graphics, a fixed random seed), so the same timeline plays the same way on
// every machine. Each playable level has a timeline that finishes it (tests/replays/).
//
// Text form, one item a line, "#" starts a comment:
//   state GS_Lvl01-01_V2      the game state the run starts in
//   frames 1500               how many frames the run lasts
//   collect                   (optional) the run must also collect the level's collectable in time
//   120 D down                at frame 120, D goes down; keys: A D W S Space Left Right Up Down Escape
//   180 D up
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct TimelineEvent
{
    int frame = 0;
    int scancode = 0;
    bool down = false;
};

struct Timeline
{
    std::string state;
    int frames = 0;
    bool collect = false;
    // In frame order.
    std::vector<TimelineEvent> events;
};

// False with a reason in `error` (naming the line) when the text is not a timeline.
bool ParseTimeline(const std::string& text, Timeline& timeline, std::string& error);
std::string WriteTimeline(const Timeline& timeline);
// The scancode of a key name of the timeline form, or -1.
int ScancodeOfKey(const std::string& key);

struct ReplayResult
{
    // The medal flags of the timeline's level after the run.
    bool finished = false;
    bool collected = false;
    bool time = true;
    // Vozer died at least once (the level restarted).
    bool died = false;
    // The game state the run ended in.
    std::string finalState;
    // A hash of every active object's place after every frame: equal digests mean equal runs.
    std::uint64_t digest = 0;
};

// The random generator's seed of a plain replay: creatures wander the same way every run.
constexpr std::uint32_t kReplaySeed = 7;

// Plays `timeline` on the staged tree whose Game folder is `gameFolder`, with the creatures' random draws
// starting from `seed`. The caller keeps a HeadlessGame alive around the call (it installs the headless
// platform).
ReplayResult Replay(const Timeline& timeline, const std::filesystem::path& gameFolder,
                    std::uint32_t seed = kReplaySeed);
