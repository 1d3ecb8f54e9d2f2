/*
 * Turns timeline text into sorted key events and back, and plays such a timeline through the
 * engine's own frame. Replay enters the wanted game state first, then feeds each frame's keys
 * before updating and folds the places of the active objects into a digest after it. The event
 * order that ParseTimeline sets up is what lets Replay walk the events with a single index.
 * Results are read from the level score system before the engine is shut down.
 */
#include "support/Replay.h"

#include "engine/TraceCapture.h"
#include "game/Engine.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "math/MathUtils.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "physics/Transform.h"
#include "platform/FedInputSource.h"
#include "platform/Scancodes.h"
#include "ui/LevelScoreSystem.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <sstream>

namespace
{
const std::map<std::string, int>& KeyNames()
{
    static const std::map<std::string, int> names = {
        {"A", Scancode::kA},           {"D", Scancode::kD},         {"W", Scancode::kW},
        {"S", Scancode::kS},           {"Space", Scancode::kSpace}, {"Left", Scancode::kLeft},
        {"Right", Scancode::kRight},   {"Up", Scancode::kUp},       {"Down", Scancode::kDown},
        {"Escape", Scancode::kEscape},
    };
    return names;
}

// Searches the name table by value; a scancode without a name there comes back as its decimal
// number.
std::string KeyName(int scancode)
{
    for (const auto& [name, code] : KeyNames())
    {
        if (code == scancode)
        {
            return name;
        }
    }
    return std::to_string(scancode);
}

// Folds the place of every active object of the current level into `digest` (FNV-1a over the bits).
void FoldPlaces(std::uint64_t& digest)
{
    const Level* level = Factory::GetCurrentLevel();
    if (level == nullptr)
    {
        // With no current level the digest is left unchanged for that frame.
        return;
    }
    for (const GameObject* object : *level->activeList)
    {
        const Transform* transform = object->GetComponent<Transform>();
        if (transform == nullptr)
        {
            continue;
        }
        const float values[] = {transform->GetTranslation().x, transform->GetTranslation().y,
                                transform->GetRotation()};
        for (float value : values)
        {
            // Hashes the exact bits of the float, so even the smallest drift between two runs
            // changes the digest. The shifts below take the low byte first, which gives the same
            // digest whatever the machine's byte order.
            std::uint32_t bits = 0;
            std::memcpy(&bits, &value, sizeof(bits));
            for (int byte = 0; byte < 4; ++byte)
            {
                // FNV-1a order: the byte is mixed in with xor first, then the digest is multiplied
                // by the 64-bit FNV prime, wrapping on overflow.
                digest ^= (bits >> (8 * byte)) & 0xFFu;
                digest *= 1099511628211ull;
            }
        }
    }
}

// The frames a game state takes to be entered from the state file's first one.
constexpr int kFramesToEnter = 2;
} // namespace

int ScancodeOfKey(const std::string& key)
{
    const auto it = KeyNames().find(key);
    return it == KeyNames().end() ? -1 : it->second;
}

bool ParseTimeline(const std::string& text, Timeline& timeline, std::string& error)
{
    // Starts from an empty timeline, so nothing of the caller's old one is mixed in. After a false
    // return it may hold the items read before the bad line.
    timeline = Timeline();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        // Without a "#", find gives npos and the whole line is kept; "120 D down # jump" becomes
        // "120 D down ".
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string first;
        if (!(words >> first))
        {
            // Blank and comment-only lines are skipped after they have been counted, so the number
            // in an error matches the line in the text.
            continue;
        }
        const std::string where = "line " + std::to_string(number) + ": ";
        if (first == "state")
        {
            words >> timeline.state;
        }
        else if (first == "frames")
        {
            words >> timeline.frames;
        }
        else if (first == "collect")
        {
            timeline.collect = true;
        }
        else
        {
            TimelineEvent event;
            std::string key;
            std::string direction;
            // The first word has already been taken from the line, so the frame number is read
            // from a stream of its own, and the key and direction from the rest of the line.
            std::istringstream frame(first);
            if (!(frame >> event.frame) || !(words >> key >> direction) ||
                (direction != "down" && direction != "up"))
            {
                error = where + "expected \"<frame> <key> down|up\"";
                return false;
            }
            event.scancode = ScancodeOfKey(key);
            if (event.scancode < 0)
            {
                error = where + "unknown key " + key;
                return false;
            }
            event.down = direction == "down";
            timeline.events.push_back(event);
        }
        // Catches a "state" or "frames" whose value is missing or cannot be read. Reaching the end
        // of the line does not count as a failure: "frames 1500" passes, "frames" alone does not.
        if (words.fail())
        {
            error = where + "malformed " + first;
            return false;
        }
    }
    if (timeline.state.empty() || timeline.frames <= 0)
    {
        error = "a timeline needs a state and a positive number of frames";
        return false;
    }
    // A stable sort keeps events of the same frame in the order they were written, so a key's
    // "down" followed by its "up" in one frame is not swapped.
    std::stable_sort(timeline.events.begin(), timeline.events.end(),
                     [](const TimelineEvent& a, const TimelineEvent& b) { return a.frame < b.frame; });
    return true;
}

std::string WriteTimeline(const Timeline& timeline)
{
    std::ostringstream text;
    text << "state " << timeline.state << "\nframes " << timeline.frames << "\n";
    if (timeline.collect)
    {
        text << "collect\n";
    }
    for (const TimelineEvent& event : timeline.events)
    {
        text << event.frame << " " << KeyName(event.scancode) << " " << (event.down ? "down" : "up") << "\n";
    }
    return text.str();
}

ReplayResult Replay(const Timeline& timeline, const std::filesystem::path& gameFolder, std::uint32_t seed)
{
    ReplayResult result;
    // The FNV-1a 64-bit offset basis, which is also the digest returned when no frame is played.
    result.digest = 14695981039346656037ull;
    const std::filesystem::path previous = std::filesystem::current_path();
    // The game's data paths are relative to its Game folder, so the working directory has to
    // change before Engine::Init.
    std::filesystem::current_path(gameFolder);
    TraceCapture trace;

    Engine::Init();
    // Seeding after Engine::Init keeps draws made during start-up from shifting the run's random
    // sequence.
    SeedRandomWith(seed);
    GSM::SetNextState(timeline.state, false);
    for (int i = 0; i < kFramesToEnter; ++i)
    {
        Engine::Update();
    }
    // Stays empty when the wanted state was not entered. The frame loop and the medal lookup are
    // then both skipped, and the result keeps its defaults, so `finished` is false.
    std::string level;
    if (GSM::GetCurrentState() != nullptr && GSM::GetCurrentState()->GetName() == timeline.state)
    {
        level = GSM::GetCurrentState()->GetLevelFile();
    }

    // The cast is unchecked: the installed input source has to be a FedInputSource, which is what
    // HeadlessGame installs.
    FedInputSource& input = static_cast<FedInputSource&>(InputSource::Current());
    std::size_t next = 0;
    // Frame 0 is the first update after the two that enter the state, so a key at frame 120 is fed
    // just before the 123rd Engine::Update of the run.
    for (int frame = 0; frame < timeline.frames && Engine::IsRunning() && !level.empty(); ++frame)
    {
        // Feeds all events of this frame before the update. With events at 120, 120 and 180, frame
        // 120 feeds the first two and leaves `next` on the third.
        for (; next < timeline.events.size() && timeline.events[next].frame == frame; ++next)
        {
            const TimelineEvent& event = timeline.events[next];
            if (event.down)
            {
                input.KeyDown(event.scancode);
            }
            else
            {
                input.KeyUp(event.scancode);
            }
        }
        Engine::Update();
        trace.Take();
        // Runs before the finished check below, so the frame that finishes the level is part of
        // the digest.
        FoldPlaces(result.digest);
        if (GSM::GetNextStateName() == "GS_RESTART")
        {
            // Looked at after each update and never cleared, so one restart anywhere in the run is
            // enough.
            result.died = true;
        }
        // Once finished, the level's medals are settled: the rest of the run is the pan to the podium.
        if (Factory::GetLevelScoreSystem()->GetLevelInfo(level).finished)
        {
            break;
        }
    }
    if (!level.empty())
    {
        const LevelInfo& info = Factory::GetLevelScoreSystem()->GetLevelInfo(level);
        result.finished = info.finished;
        result.collected = info.collected;
        result.time = info.time;
    }
    // Read before the shutdown below, so that it names the state the run ended in; it is empty
    // when there is no current state.
    result.finalState = GSM::GetCurrentState() != nullptr ? GSM::GetCurrentState()->GetName() : "";
    if (Engine::IsRunning())
    {
        Engine::Shutdown();
    }
    Engine::RequestQuit(false);
    std::error_code error;
    // The error_code form does not throw, so failing to change back does not lose the result.
    std::filesystem::current_path(previous, error);
    return result;
}
