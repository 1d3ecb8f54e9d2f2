// Engine core: findings, the problems of the game data met while the engine reads it. Every reader and
// loader reports what is wrong with a file as one finding: the file, the key (a path of blocks and
// keys inside the file, such as "Vozer/Physics/Mass") and the reason. The engine writes its trace line
// for a finding where it has one, and hands the finding to the collector listening, if any: the data
// checker listens while it loads the whole game, so it sees exactly what the engine saw.
//
// Besides problems, readers record references: names in one file that must name something defined
// elsewhere (a game state, a sound key, an archetype). They are only collected, never reported by the
// engine; the data checker resolves them once everything is read.
#pragma once

#include <string>
#include <vector>

struct Finding
{
    // The game path of the file at fault, as the game opens it ("..\\Assets\\Levels\\L.json").
    std::string file;
    // Where in the file: block names and the key, "/"-separated; empty for the file as a whole.
    std::string key;
    // What is wrong, and what the game does about it.
    std::string reason;
};

enum class ReferenceKind
{
    // A state of the state file ("GS_RESTART" is always known).
    GameState,
    // A key of the sound map: the stem of a file under the audio folder.
    SoundKey,
    // The name of an archetype.
    Archetype,
};

struct Reference
{
    std::string file;
    std::string key;
    ReferenceKind kind = ReferenceKind::GameState;
    std::string name;
};

// Collects the findings and references reported while it lives. Collectors nest, and every one alive
// gets them: the game hears each level's problems while the data checker or a test around it hears all.
// Main thread only, like every reader.
class FindingCollector
{
public:
    FindingCollector();
    ~FindingCollector();
    FindingCollector(const FindingCollector&) = delete;
    FindingCollector& operator=(const FindingCollector&) = delete;

    const std::vector<Finding>& Findings() const { return m_findings; }
    const std::vector<Reference>& References() const { return m_references; }

private:
    friend struct FindingSink;
    std::vector<Finding> m_findings;
    std::vector<Reference> m_references;
    FindingCollector* m_outer;
};

namespace Findings
{
// Hands a finding to the listening collector. The caller writes its own trace line, if the game has
// one for this problem (JsonFile::ReportError writes the usual one).
void Record(Finding finding);
// Hands a reference to the listening collector.
void Refer(Reference reference);
// True while a collector listens: a reader may skip work that only the checker needs.
bool Listening();

// The candidate nearest to `name` by edits (a letter added, dropped, changed, or two letters swapped),
// when it is near enough to be what was meant ("Tranlsation" gives "Translation"); else empty.
std::string NearestName(const std::string& name, const std::vector<std::string>& candidates);
// " (did you mean \"Translation\"?)" for the nearest candidate, or empty.
std::string DidYouMean(const std::string& name, const std::vector<std::string>& candidates);
} // namespace Findings
