/*
 * Turns file changes under the data folder into a restart of the level being played. Each frame
 * Update polls the watcher, keeps the paths that Matters accepts in m_pending, and calls Reload
 * once all pending JSON files parse. Reload rereads the changed assets, checks the level and asks
 * for a restart, leaving its findings for Draw to show until m_shownFor runs out. Start has to
 * succeed first, since without it Update only counts that time down.
 */
#include "editor/LiveReload.h"

#include "audio/Audio.h"
#include "editor/LevelDocument.h"
#include "editor/LevelFindings.h"
#include "engine/FileUtils.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "graphics/DevDraw.h"
#include "graphics/Graphics.h"
#include "graphics/TextureManager.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "platform/FileWatcher.h"

#include <fstream>
#include <iterator>
#include <rapidjson/document.h>

namespace
{
constexpr const char* kArchetypeFolder = "..\\Assets\\Resources\\Archetypes\\";
constexpr const char* kAudioFolder = "..\\Assets\\Resources\\Audio\\";
// A file seen half-written is tried again this often, in seconds.
constexpr float kRetrySeconds = 0.2f;

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool ParsesAsJson(const std::string& gamePath)
{
    std::ifstream file(ToPlatformPath(gamePath), std::ios::binary);
    if (!file)
    {
        // Gone between the write and now (a save by renaming): the next event brings the new file.
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    rapidjson::Document document;
    // The iterative parser does not recurse, so deep nesting cannot overflow the call stack. An
    // empty file, as a save may leave it for a moment, is a parse error and counts as not ready.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    return !document.HasParseError();
}

// Sleeping objects count as well as active ones. Without a level the set is empty, so no archetype
// change matters.
std::set<std::string> NamesInLevel()
{
    std::set<std::string> names;
    if (const Level* level = Factory::GetCurrentLevel())
    {
        for (const ObjectList* list : {level->activeList.get(), level->sleepList.get()})
        {
            for (const GameObject* object : *list)
            {
                names.insert(object->Name());
            }
        }
    }
    return names;
}
} // namespace

void LiveReload::Start()
{
    if (FileWatcher* watcher = FileWatcher::Current())
    {
        m_started = watcher->WatchTree(kDataFolder);
    }
}

bool LiveReload::Matters(const std::string& path) const
{
    if (path == LevelFindings::LevelPath(m_level))
    {
        return true;
    }
    if (StartsWith(path, kArchetypeFolder) && EndsWith(path, ".json"))
    {
        return NamesInLevel().count(FileStem(path)) != 0;
    }
    if (StartsWith(path, kAudioFolder))
    {
        return true;
    }
    for (const std::string& key : Graphics::GetTextureManager().FileKeys())
    {
        if (key == path)
        {
            return true;
        }
    }
    return false;
}

bool LiveReload::EveryPendingFileParses() const
{
    // Only JSON can be tested here; one file that fails holds back the whole batch, textures and
    // sounds included.
    for (const std::string& path : m_pending)
    {
        if (EndsWith(path, ".json") && !ParsesAsJson(path))
        {
            return false;
        }
    }
    return true;
}

void LiveReload::Update(float dt, bool editing)
{
    m_shownFor = m_shownFor > dt ? m_shownFor - dt : 0.0f;
    FileWatcher* watcher = FileWatcher::Current();
    if (!m_started || watcher == nullptr)
    {
        return;
    }
    // Polled before the checks below, so changes reported while editing or paused are dropped
    // rather than saved up for a later reload.
    const std::vector<std::string> changed = watcher->Poll();
    const GameState* state = GSM::GetCurrentState();
    if (editing || state == nullptr || Factory::IsPaused())
    {
        m_pending.clear();
        return;
    }
    // Paths kept for the previous level are dropped before this frame's changes are judged against
    // the new one.
    if (m_level != Factory::GetCurrentLevelName())
    {
        m_level = Factory::GetCurrentLevelName();
        m_pending.clear();
    }
    for (const std::string& path : changed)
    {
        if (Matters(path))
        {
            m_pending.insert(path);
        }
    }
    if (m_pending.empty())
    {
        return;
    }
    // Starts at zero, so a first change is tried in the frame that reports it. After a failed
    // parse, frames of 0.016 s bring the next try on the 13th.
    m_retryIn -= dt;
    if (m_retryIn > 0.0f)
    {
        return;
    }
    if (!EveryPendingFileParses())
    {
        m_retryIn = kRetrySeconds;
        return;
    }
    Reload();
}

void LiveReload::Reload()
{
    bool archetypes = false;
    TextureManager& textures = Graphics::GetTextureManager();
    const std::vector<std::string> keys = textures.FileKeys();
    for (const std::string& path : m_pending)
    {
        archetypes = archetypes || StartsWith(path, kArchetypeFolder);
        if (StartsWith(path, kAudioFolder))
        {
            Audio::ReloadSoundFile(path);
        }
        for (const std::string& key : keys)
        {
            if (key == path)
            {
                textures.Reload(key);
            }
        }
    }
    m_pending.clear();
    std::vector<Finding> archetypeFindings;
    if (archetypes)
    {
        // Has to exist before the rebuild to hear its findings, and ends with this block, so those
        // of the level check below are not gathered here.
        FindingCollector collector;
        Factory::RebuildArchetypes();
        // The archetype files the level uses are the level's data too.
        const std::set<std::string> names = NamesInLevel();
        for (const Finding& finding : collector.Findings())
        {
            if (names.count(FileStem(finding.file)) != 0)
            {
                archetypeFindings.push_back(finding);
            }
        }
    }
    // The level check's findings come first, so Draw names an archetype's only when that check has
    // none.
    m_findings = LevelFindings::Check(m_level);
    m_findings.insert(m_findings.end(), archetypeFindings.begin(), archetypeFindings.end());
    m_shownFor = kFindingsSeconds;
    ++m_reloads;
    GSM::SetNextState("GS_RESTART", false);
}

void LiveReload::Draw() const
{
    if (m_shownFor <= 0.0f)
    {
        return;
    }
    // One line to say the reload happened; the game's data note above the level lists the findings.
    using DevDraw::Space;
    const std::size_t count = m_findings.size();
    // front() is reached only when the count is not zero; an empty list has no first element.
    const std::string said = count == 0 ? ": THE DATA CHECKER FINDS NOTHING"
                                        : ": " + std::to_string(count) +
                                              (count == 1 ? " FINDING: " : " FINDINGS, THE FIRST: ") +
                                              LevelFindings::Describe(m_findings.front());
    DevDraw::Rect(Space::Picture, {0, 1044}, {1920, 1080}, {0.05f, 0.05f, 0.1f, 0.85f});
    DevDraw::Text(Space::Picture, {16, 1052}, 18,
                  count == 0 ? DevDraw::Colour{0.5f, 1, 0.5f, 1} : DevDraw::Colour{1, 0.55f, 0.45f, 1},
                  ("RELOADED " + m_level + said).substr(0, 120));
}
