#include "editor/LevelFindings.h"

#include "game/Factory.h"
#include "game/GSM.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"

#include <set>

namespace LevelFindings
{
std::string LevelPath(const std::string& levelName)
{
    return "..\\Assets\\Levels\\" + levelName + ".json";
}

std::vector<Finding> OfLevel(const std::string& levelName, const FindingCollector& collected)
{
    const std::string path = LevelPath(levelName);
    std::vector<Finding> findings;
    std::set<std::pair<std::string, std::string>> seen;
    for (const Finding& finding : collected.Findings())
    {
        if (finding.file == path && seen.emplace(finding.key, finding.reason).second)
        {
            findings.push_back(finding);
        }
    }
    std::set<std::string> states{"GS_RESTART"};
    for (const auto& state : GSM::GetStates())
    {
        states.insert(state->GetName());
    }
    std::set<std::string> archetypes;
    if (const ObjectList* list = Factory::GetArchetypes())
    {
        for (const GameObject* archetype : *list)
        {
            archetypes.insert(archetype->Name());
        }
    }
    for (const Reference& reference : collected.References())
    {
        if (reference.file != path)
        {
            continue;
        }
        if (reference.kind == ReferenceKind::GameState && states.count(reference.name) == 0)
        {
            findings.push_back({path, reference.key, "\"" + reference.name + "\" is not a game state"});
        }
        else if (reference.kind == ReferenceKind::Archetype && archetypes.count(reference.name) == 0)
        {
            findings.push_back({path, reference.key, "\"" + reference.name + "\" is not an archetype"});
        }
    }
    return findings;
}

std::string Describe(const Finding& finding)
{
    return finding.key.empty() ? finding.reason : finding.key + ": " + finding.reason;
}
} // namespace LevelFindings
