/*
 * Loads a game tree with the engine's own loaders and gathers what is wrong with its data.
 * CheckGameData starts capturing the trace, reads the states and loads each level once; trace
 * lines that hold a known marker become problems. Afterwards the archetype and level files are
 * opened through the shared JsonFile and walked for the names of textures, sounds and states,
 * which are compared with the disk or with the sets from KnownReferences. Those sets must be
 * filled before the walk, and the factory started before level entries are looked up.
 */
#include "tools/datacheck/DataCheck.h"

#include "engine/FileUtils.h"
#include "engine/GSM.h"
#include "engine/GSParser.h"
#include "engine/GameState.h"
#include "engine/JsonFile.h"
#include "engine/TraceCapture.h"
#include "graphics/Graphics.h"
#include "objects/Factory.h"
#include "objects/ObjectList.h"

#include <filesystem>
#include <memory>
#include <set>

namespace
{
const char* const kStateFile = "..\\Assets\\Levels\\GameStates.txt";
const char* const kArchetypeFolder = "..\\Assets\\Resources\\Archetypes\\";
const char* const kAudioFolder = "..\\Assets\\Resources\\Audio\\";
// Our formats nest a few levels deep; nothing of ours is deeper than this.
constexpr int kMaxDepth = 16;

// Lines of the engine's own trace that report bad data.
const char* const kProblemMarkers[] = {
    "JSON ERROR",      "failed to open",         "Failed to open",
    "GSParser: ERROR", "MAP: Invalid audio key", "[GSM INIT] Invalid game state"};

bool FileExists(const std::string& gamePath)
{
    // The error_code overload makes a failed query count as "no such file" instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(ToPlatformPath(gamePath), error);
}

// Each trace message that reports a problem, cut out of the text (messages run together on a line).
void CollectTraceProblems(const std::string& text, std::vector<DataProblem>& problems)
{
    for (const char* marker : kProblemMarkers)
    {
        std::size_t at = text.find(marker);
        while (at != std::string::npos)
        {
            // Widens the hit to its whole line: in "ok\nJSON ERROR x\n" the marker is at 3, the
            // line starts at 3 and ends at 15, which gives "JSON ERROR x". The first and last
            // lines may lack a newline on their outer side.
            std::size_t start = text.rfind('\n', at);
            start = start == std::string::npos ? 0 : start + 1;
            const std::size_t end = text.find('\n', at);
            problems.push_back(
                {"", text.substr(start, end == std::string::npos ? std::string::npos : end - start)});
            // Searching on from the line's end reports a line once per marker, however often that
            // marker occurs in it. Problems therefore come out grouped by marker, not in trace
            // order.
            at = end == std::string::npos ? std::string::npos : text.find(marker, end);
        }
    }
}

struct References
{
    std::set<std::string> stateNames;
    std::set<std::string> soundKeys;
};

// Walks a value for the keys that name other files or states.
void CheckReferences(const JsonValue& value, const std::string& file, const std::string& where,
                     const References& known, std::vector<DataProblem>& problems, int depth)
{
    // The root has depth 0 and each array or object level adds one, so values at depth 16 are
    // still examined and anything deeper is passed over without a problem.
    if (depth > kMaxDepth)
    {
        return;
    }
    if (value.IsArray())
    {
        for (rapidjson::SizeType i = 0; i < value.Size(); ++i)
        {
            CheckReferences(value[i], file, where + "[" + std::to_string(i) + "]", known, problems,
                            depth + 1);
        }
        return;
    }
    if (!value.IsObject())
    {
        return;
    }
    for (const JsonMember& member : value.GetObject())
    {
        const std::string key = member.name.GetString();
        // Builds the path shown in the problem, such as "Parts[2]/SpriteFile": members join with a
        // slash, and the array branch appends the index.
        const std::string at = where.empty() ? key : where + "/" + key;
        if (member.value.IsString())
        {
            const std::string text = member.value.GetString();
            // Only SpriteFile is checked against the disk, and it has no exemption for an empty
            // string. An empty Track, NextLevel or PrevLevel means no target and passes, as does
            // GS_RESTART, which is accepted without being a state's name.
            if (key == "SpriteFile" && !FileExists(text))
            {
                problems.push_back({file, at + ": texture file \"" + text + "\" does not exist"});
            }
            else if (key == "Track" && !text.empty() && known.soundKeys.count(text) == 0)
            {
                problems.push_back({file, at + ": sound key \"" + text + "\" is not in the audio folder"});
            }
            else if ((key == "NextLevel" || key == "PrevLevel") && !text.empty() && text != "GS_RESTART" &&
                     known.stateNames.count(text) == 0)
            {
                problems.push_back({file, at + ": game state \"" + text + "\" is not in the state file"});
            }
        }
        else if (key == "SecondaryAudio" && member.value.IsArray())
        {
            // Array elements have no key of their own, so the recursion below could not tell that
            // these strings are sound keys.
            for (const JsonValue& sound : member.value.GetArray())
            {
                if (sound.IsString() && known.soundKeys.count(sound.GetString()) == 0)
                {
                    problems.push_back({file, at + ": sound key \"" + std::string(sound.GetString()) +
                                                  "\" is not in the audio folder"});
                }
            }
        }
        CheckReferences(member.value, file, at, known, problems, depth + 1);
    }
}

void CheckFile(const std::string& path, const References& known, std::vector<DataProblem>& problems)
{
    JsonFile& json = JsonFile::Shared();
    if (json.Open(path))
    {
        CheckReferences(json.Document(), path, "", known, problems, 0);
    }
}

// The engine skips an entry whose archetype does not exist without a word; the checker names it.
void CheckLevelEntries(const std::string& levelName, std::vector<DataProblem>& problems)
{
    const std::string path = "..\\Assets\\Levels\\" + levelName + ".json";
    JsonFile& json = JsonFile::Shared();
    if (!json.Open(path))
    {
        return;
    }
    const JsonValue* root = json.RootMember(levelName);
    if (root == nullptr || !root->IsObject())
    {
        return;
    }
    const ObjectList* archetypes = Factory::GetArchetypes();
    for (const JsonMember& member : root->GetObject())
    {
        const std::string name = member.name.GetString();
        // Skips the members that are not looked up as archetypes: the IsGameLevel flag, plain
        // values, and objects with a CameraSize. IsObject is tested before HasMember because
        // RapidJSON allows HasMember only on objects.
        if (name == "IsGameLevel" || !member.value.IsObject() || member.value.HasMember("CameraSize"))
        {
            continue;
        }
        if (archetypes->Find(name) == nullptr)
        {
            problems.push_back({path, "entry [" + name + "]: no archetype has that name"});
        }
    }
}

References KnownReferences(const std::vector<std::unique_ptr<GameState>>& states)
{
    References known;
    for (const std::unique_ptr<GameState>& state : states)
    {
        known.stateNames.insert(state->GetName());
    }
    std::vector<std::string> sounds;
    ListFiles(kAudioFolder, true, 0, sounds);
    for (const std::string& sound : sounds)
    {
        // Keys are file stems, so sounds that share a stem count as one key.
        known.soundKeys.insert(FileStem(sound));
    }
    return known;
}
} // namespace

std::vector<DataProblem> CheckGameData()
{
    std::vector<DataProblem> problems;
    // Must exist before the state file is parsed, or the parser's messages would be missed by the
    // scan below.
    TraceCapture trace;

    std::vector<std::unique_ptr<GameState>> states;
    // The run goes on after this problem. With no states, the level loop does nothing, but the
    // archetype files are still walked, and each state they name, apart from GS_RESTART, is
    // reported as unknown.
    if (!GSParser::ParseFile(kStateFile, states) || states.empty())
    {
        problems.push_back({kStateFile, "no game state to run"});
    }
    const References known = KnownReferences(states);

    Graphics::Init(false, 1920, 1080, 0, Point3d(0, 0, 0), TextureTable(), DrawList());
    Factory::Init();
    std::set<std::string> levelsChecked;
    for (const std::unique_ptr<GameState>& state : states)
    {
        const std::string& level = state->GetLevelFile();
        // The "~" test comes before the insert, so that mark never enters the set and the later
        // walk opens no file for it. When two states share a level file, the second insert fails
        // and the level is not loaded again.
        if (level == "~" || !levelsChecked.insert(level).second)
        {
            continue;
        }
        Factory::LoadLevel(level);
        Factory::ActivateCurrentLevel();
        CheckLevelEntries(level, problems);
    }
    // Taken before the files are opened a second time, so messages from that second reading do not
    // become problems.
    CollectTraceProblems(trace.Take(), problems);

    std::vector<std::string> archetypeFiles;
    ListFiles(kArchetypeFolder, true, 0, archetypeFiles);
    for (const std::string& path : archetypeFiles)
    {
        CheckFile(path, known, problems);
    }
    for (const std::string& level : levelsChecked)
    {
        CheckFile("..\\Assets\\Levels\\" + level + ".json", known, problems);
    }
    trace.Take();

    Factory::Reset();
    GSM::Reset();
    Graphics::Shutdown();
    // What the walk and the shutdown traced is dropped; the result holds only what was gathered
    // above.
    trace.Take();
    return problems;
}
