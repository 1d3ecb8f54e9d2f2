#include "check/DataCheck.h"

#include "check/ArchetypeChecks.h"
#include "check/FileChecks.h"
#include "check/LevelChecks.h"
#include "check/SpawnCycles.h"
#include "engine/FileUtils.h"
#include "engine/JsonFile.h"
#include "engine/TraceCapture.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "game/GSParser.h"
#include "game/GameState.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "platform/RegularFile.h"
#include "ui/LevelTracker.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <tuple>

namespace
{
const char* const kAudioFolder = "..\\Assets\\Resources\\Audio\\";
// The overlay levels the game opens by name (the pause menu and its three confirm dialogs); no state
// names them.
const char* const kOverlayLevels[] = {"Pause", "LevelConform", "MainConform", "QuitConform"};

struct KnownNames
{
    std::set<std::string> states;
    std::set<std::string> sounds;
    std::set<std::string> archetypes;
};

std::vector<std::string> AsList(const std::set<std::string>& names)
{
    return {names.begin(), names.end()};
}

// Empty when the game would not read it either (a pipe, a device, past the state file's size): the
// state file's own reader has said why.
std::string ReadWhole(const std::string& gamePath)
{
    std::vector<std::uint8_t> bytes;
    ReadRegularFile(ToPlatformPath(gamePath), 1u << 20, bytes);
    return {bytes.begin(), bytes.end()};
}

KnownNames Known(const std::vector<std::unique_ptr<GameState>>& states)
{
    KnownNames known;
    for (const std::unique_ptr<GameState>& state : states)
    {
        known.states.insert(state->GetName());
    }
    // Restarting is not a state of the file: the game enters the current state again.
    known.states.insert("GS_RESTART");
    std::vector<std::string> sounds;
    ListFiles(kAudioFolder, true, sounds);
    for (const std::string& sound : sounds)
    {
        known.sounds.insert(FileStem(sound));
    }
    for (const GameObject* archetype : *Factory::GetArchetypes())
    {
        known.archetypes.insert(archetype->GetName());
    }
    return known;
}

// Every level the game can load: each state's level file once, then the overlays.
std::vector<std::string> LevelsToLoad(const std::vector<std::unique_ptr<GameState>>& states)
{
    std::vector<std::string> levels;
    std::set<std::string> seen;
    for (const std::unique_ptr<GameState>& state : states)
    {
        const std::string& level = state->GetLevelFile();
        if (level != "~" && seen.insert(level).second)
        {
            levels.push_back(level);
        }
    }
    for (const char* overlay : kOverlayLevels)
    {
        if (seen.insert(overlay).second)
        {
            levels.push_back(overlay);
        }
    }
    return levels;
}

void Resolve(const std::vector<Reference>& references, const KnownNames& known,
             std::vector<Finding>& findings)
{
    for (const Reference& reference : references)
    {
        const std::set<std::string>* names = nullptr;
        std::string what;
        switch (reference.kind)
        {
        case ReferenceKind::GameState:
            names = &known.states;
            what = "is not a game state of the state file";
            break;
        case ReferenceKind::SoundKey:
            names = &known.sounds;
            what = "is not a sound key (no file of that name lies under the audio folder)";
            break;
        case ReferenceKind::Archetype:
            names = &known.archetypes;
            what = "is not the name of an archetype";
            break;
        }
        if (names->count(reference.name) == 0)
        {
            findings.push_back({reference.file, reference.key,
                                "\"" + reference.name + "\" " + what +
                                    Findings::DidYouMean(reference.name, AsList(*names))});
        }
    }
}

// The same problem met twice (a level loaded for two states, a texture shared) is one finding.
void AddOnce(const std::vector<Finding>& from, std::vector<Finding>& to)
{
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    for (const Finding& finding : to)
    {
        seen.emplace(finding.file, finding.key, finding.reason);
    }
    for (const Finding& finding : from)
    {
        if (seen.emplace(finding.file, finding.key, finding.reason).second)
        {
            to.push_back(finding);
        }
    }
}

// The states that enter the level `levelName`.
std::vector<std::string> StatesOf(const std::string& levelName,
                                  const std::vector<std::unique_ptr<GameState>>& states)
{
    std::vector<std::string> names;
    for (const std::unique_ptr<GameState>& state : states)
    {
        if (state->GetLevelFile() == levelName)
        {
            names.push_back(state->GetName());
        }
    }
    return names;
}

// The gameplay checks over a level the object manager has just placed (the shared document is still its
// file's).
void CheckLoaded(const std::string& levelName, const PlacedLevel& placed,
                 const std::vector<std::unique_ptr<GameState>>& states, std::vector<Finding>& findings)
{
    const std::string path = "..\\Assets\\Levels\\" + levelName + ".json";
    const JsonFile& json = JsonFile::Shared();
    const LoadedLevel loaded{path, levelName, &placed, Factory::GetArchetypes(), StatesOf(levelName, states)};
    // Repeated keys are the document's own: the description keeps only what the game reads. The shared
    // document is this level's only when its file was read.
    if (json.Path() == path && json.RootMember(levelName) != nullptr)
    {
        CheckRepeatedKeys(path, json.Document(), findings);
    }
    CheckPlayable(loaded, findings);
    CheckVisible(loaded, findings);
    CheckCogIds(loaded, findings);
    CheckLanternPairs(loaded, findings);
}

// Reads the level apart, as the game would load it, and runs the gameplay checks over what it made.
void CheckLevel(const std::string& levelName, const std::vector<std::unique_ptr<GameState>>& states,
                std::vector<Finding>& findings)
{
    const LevelApart apart = Factory::LoadLevelApart(levelName);
    CheckLoaded(levelName, apart.placed, states, findings);
}

// The findings a collector heard, then its names that resolve to nothing.
void Gather(const FindingCollector& collector, const KnownNames& known, std::vector<Finding>& findings)
{
    AddOnce(collector.Findings(), findings);
    std::vector<Finding> unresolved;
    Resolve(collector.References(), known, unresolved);
    AddOnce(unresolved, findings);
}
} // namespace

std::vector<Finding> CheckGameData()
{
    std::vector<Finding> findings;
    // The engine's trace is not the checker's output: what it reports comes as findings.
    TraceCapture trace;
    {
        FindingCollector collector;
        std::vector<std::unique_ptr<GameState>> states;
        GSParser::ParseFile(GSM::kStateFile, states);
        CheckStateFile(GSM::kStateFile, ReadWhole(GSM::kStateFile), states, findings);
        std::vector<std::string> sounds;
        ListFiles(kAudioFolder, true, sounds);
        CheckSoundFiles(sounds, findings);

        std::vector<std::string> textures = Graphics::BuiltInTextureFiles();
        textures.insert(textures.begin(), {Factory::kLanternTexture, Factory::kLitLanternTexture});
        const std::size_t before = findings.size();
        CheckNamedTextures(textures, findings);
        if (std::any_of(findings.begin() + static_cast<std::ptrdiff_t>(before), findings.end(),
                        [](const Finding& finding) { return finding.file == TextureManager::kErrorTexture; }))
        {
            // Without its error texture the game stops at the first texture it cannot draw: so would the
            // checker, so it stops here, with what it found.
            findings.push_back({TextureManager::kErrorTexture, "",
                                "the game stops at start-up when any texture is missing or broken, since "
                                "nothing can stand in for it; the rest of the data is not checked"});
            return findings;
        }
        Graphics::Init(false, 1920, 1080, 0, Point3d(0, 0, 0), TextureTable(), DrawList());
        Factory::Init();
        const KnownNames known = Known(states);
        std::vector<Finding> checked;
        std::vector<std::string> archetypeFiles;
        ListFiles(Factory::kArchetypeFolder, true, archetypeFiles);
        CheckArchetypeNames(archetypeFiles, checked);
        CheckArchetypeScales(*Factory::GetArchetypes(), archetypeFiles, checked);
        CheckHazardNames(*Factory::GetArchetypes(), archetypeFiles, checked);
        for (const std::string& file : archetypeFiles)
        {
            if (JsonFile::Shared().Open(file))
            {
                CheckRepeatedKeys(file, JsonFile::Shared().Document(), checked);
            }
        }

        for (const std::string& level : LevelsToLoad(states))
        {
            CheckLevel(level, states, checked);
        }
        Gather(collector, known, findings);
        AddOnce(checked, findings);
        AddOnce(FindSpawnCycles(collector.References()), findings);
    }
    Factory::Reset();
    GSM::Reset();
    Graphics::Shutdown();
    LevelTracker::Instance().Clear();
    return findings;
}

std::vector<Finding> CheckLevelFile(const std::string& levelName)
{
    std::vector<Finding> findings;
    // The running game's trace keeps its own lines: the read apart writes into this capture.
    TraceCapture trace;
    FindingCollector collector;
    std::vector<std::unique_ptr<GameState>> parsed;
    if (GSM::GetStates().empty())
    {
        GSParser::ParseFile(GSM::kStateFile, parsed);
    }
    const std::vector<std::unique_ptr<GameState>>& states =
        GSM::GetStates().empty() ? parsed : GSM::GetStates();
    const KnownNames known = Known(states);
    std::vector<Finding> checked;
    CheckLevel(levelName, states, checked);
    Gather(collector, known, findings);
    AddOnce(checked, findings);
    return findings;
}

std::vector<Finding> FindingsHeard(const FindingCollector& heard)
{
    std::vector<Finding> findings;
    Gather(heard, Known(GSM::GetStates()), findings);
    return findings;
}

std::vector<Finding> FindingsOfCurrentLevel(const std::string& levelName, const FindingCollector& heard)
{
    std::vector<Finding> findings = FindingsHeard(heard);
    const Level* level = Factory::GetCurrentLevel();
    const PlacedLevel* placed = Factory::GetPlacedFrom(level);
    if (level != nullptr && level->name == levelName && placed != nullptr)
    {
        std::vector<Finding> checked;
        CheckLoaded(levelName, *placed, GSM::GetStates(), checked);
        AddOnce(checked, findings);
    }
    return findings;
}
