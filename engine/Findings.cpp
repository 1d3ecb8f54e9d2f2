/*
 * Passes each recorded finding or reference to all collectors alive at that moment, and suggests
 * the nearest known name for a misspelt one. Collectors form a chain through m_outer with the
 * newest at its head; the constructor links one in and the destructor takes it out. With no
 * collector the chain is empty and whatever is recorded is dropped.
 */
#include "engine/Findings.h"

#include <algorithm>
#include <utility>

struct FindingSink
{
    static FindingCollector*& Current()
    {
        static FindingCollector* current = nullptr;
        return current;
    }
    static void Add(const Finding& finding)
    {
        for (FindingCollector* collector = Current(); collector != nullptr; collector = collector->m_outer)
        {
            collector->m_findings.push_back(finding);
        }
    }
    static void Add(const Reference& reference)
    {
        for (FindingCollector* collector = Current(); collector != nullptr; collector = collector->m_outer)
        {
            collector->m_references.push_back(reference);
        }
    }
};

FindingCollector::FindingCollector() : m_outer(FindingSink::Current())
{
    FindingSink::Current() = this;
}

FindingCollector::~FindingCollector()
{
    // Puts the outer collector back at the head, which is right only if collectors end in the
    // reverse order of their making, as scoped locals do.
    FindingSink::Current() = m_outer;
}

void Findings::Record(Finding finding)
{
    FindingSink::Add(std::move(finding));
}

void Findings::Refer(Reference reference)
{
    FindingSink::Add(std::move(reference));
}

bool Findings::Listening()
{
    return FindingSink::Current() != nullptr;
}

namespace
{
// Edits between two names: insertions, deletions, substitutions and swaps of neighbours, one each.
std::size_t EditDistance(const std::string& a, const std::string& b)
{
    // d[i][j] is the cost of turning the first i letters of a into the first j of b; column 0 is
    // pure deletion, row 0 pure insertion.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
    {
        d[i][0] = i;
    }
    for (std::size_t j = 0; j <= b.size(); ++j)
    {
        d[0][j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i)
    {
        for (std::size_t j = 1; j <= b.size(); ++j)
        {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Swapped neighbours cost one edit, not two substitutions: "form" to "from" gives 1.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
            {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}
} // namespace

std::string Findings::NearestName(const std::string& name, const std::vector<std::string>& candidates)
{
    // A third of the name may be wrong, at least two letters: a slip, not a different word.
    const std::size_t allowed = std::max<std::size_t>(2, name.size() / 3);
    std::string nearest;
    // One above the limit, so the strict test below still admits a distance equal to it; among
    // equals the first candidate wins.
    std::size_t best = allowed + 1;
    for (const std::string& candidate : candidates)
    {
        // Letter case counts for the game, but "transform" still means "Transform".
        const std::size_t distance =
            std::min(EditDistance(name, candidate), EditDistance(Lowered(name), Lowered(candidate)) + 1);
        // For "SCALE" against "Scale" the plain distance is 4 and the lowered one 0 + 1, so 1 is
        // compared, within the 2 allowed.
        if (distance < best && candidate != name)
        {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

std::string Findings::DidYouMean(const std::string& name, const std::vector<std::string>& candidates)
{
    const std::string nearest = NearestName(name, candidates);
    return nearest.empty() ? "" : " (did you mean \"" + nearest + "\"?)";
}
