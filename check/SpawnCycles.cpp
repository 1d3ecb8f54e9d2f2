/*
 * Turns the recorded references into a graph of which archetype releases which, then walks it from
 * each released archetype to see whether its releaser can be reached again. IsRelease picks the
 * references that count as edges, Reaches does the walk, and FindSpawnCycles builds the graph and
 * words the findings.
 */
#include "check/SpawnCycles.h"

#include "engine/FileUtils.h"

#include <map>
#include <set>
#include <string>

namespace
{
// What an archetype releases, read from the references of its pinata block.
bool IsRelease(const Reference& reference)
{
    return reference.kind == ReferenceKind::Archetype &&
           reference.key.find("BehaviorPinata/Gloops[") != std::string::npos;
}

// Depth-first walk with its own stack. A `from` equal to `to` succeeds at once, which is how an
// archetype releasing itself is caught.
bool Reaches(const std::map<std::string, std::set<std::string>>& releases, const std::string& from,
             const std::string& to)
{
    std::set<std::string> seen;
    std::vector<std::string> next = {from};
    while (!next.empty())
    {
        const std::string name = next.back();
        next.pop_back();
        if (name == to)
        {
            return true;
        }
        // A name met before is skipped, so the walk ends even on a cycle that does not contain
        // `to`.
        if (!seen.insert(name).second)
        {
            continue;
        }
        const auto it = releases.find(name);
        if (it != releases.end())
        {
            next.insert(next.end(), it->second.begin(), it->second.end());
        }
    }
    return false;
}
} // namespace

std::vector<Finding> FindSpawnCycles(const std::vector<Reference>& references)
{
    // An archetype file is named after the archetype it holds.
    std::map<std::string, std::set<std::string>> releases;
    // The whole graph must stand before the first walk, since a cycle may close through a
    // reference recorded later.
    for (const Reference& reference : references)
    {
        if (IsRelease(reference))
        {
            releases[FileStem(reference.file)].insert(reference.name);
        }
    }
    std::vector<Finding> findings;
    std::set<std::pair<std::string, std::string>> told;
    for (const Reference& reference : references)
    {
        const std::string releaser = FileStem(reference.file);
        // If A releases B and B releases A, each gets one finding; repeats of the same pair are
        // dropped.
        if (!IsRelease(reference) || !told.insert({releaser, reference.name}).second ||
            !Reaches(releases, reference.name, releaser))
        {
            continue;
        }
        const std::string through =
            reference.name == releaser ? "itself" : "\"" + reference.name + "\", which leads back to it";
        findings.push_back(
            {reference.file, reference.key,
             "\"" + releaser + "\" releases " + through +
                 ": a spawn cycle, goodies without end until the level holds the most objects it may"});
    }
    return findings;
}
