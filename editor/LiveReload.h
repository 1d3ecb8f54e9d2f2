// Level editor: live reload. While a level plays, a change on disk to its level file, to an archetype
// it uses, or to a texture or sound file under the data is picked up within a second: the archetypes
// are built again, changed textures and sounds read again, and the level restarts in place with the
// new data; the data checker's findings for it are shown on screen for a while. A file caught
// half-written (a JSON file that does not parse yet) is waited for: nothing is reloaded until it
// parses, so a save in progress can neither crash the game nor leave it with half a level.
#pragma once

#include "engine/Findings.h"

#include <set>
#include <string>
#include <vector>

class LiveReload
{
public:
    // The tree every data file lies in.
    static constexpr const char* kDataFolder = "..\\Assets\\";
    // How long the findings of a reload stay on screen, in seconds.
    static constexpr float kFindingsSeconds = 8.0f;

    // Starts watching the data, through the installed file watcher (none: nothing is watched).
    void Start();
    // One frame of play: polls the watcher, and reloads once every changed file that matters parses.
    // `editing` is true while the editor holds the level; its own saves are not reloads.
    void Update(float dt, bool editing);
    // Draws the findings of the last reload while they are fresh.
    void Draw() const;

    // What the last reload found in the level's data (empty when it was clean).
    const std::vector<Finding>& Findings() const { return m_findings; }
    int Reloads() const { return m_reloads; }

private:
    bool Matters(const std::string& path) const;
    bool EveryPendingFileParses() const;
    void Reload();

    bool m_started = false;
    std::set<std::string> m_pending;
    float m_retryIn = 0.0f;
    std::string m_level;
    std::vector<Finding> m_findings;
    float m_shownFor = 0.0f;
    int m_reloads = 0;
};
