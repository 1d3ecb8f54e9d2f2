// Math and physics: the collider manager's broad phase. For one frame's walk over the collider list it
// files every listed collider by the bounds of its shape in a grid of square cells, so a collider is
// tested only against the later colliders whose bounds may touch its own, instead of every later one.
// The bounds are widened a little, so a pair the grid leaves out is a pair whose pair test could not
// have found contact. When a collision response or a behavior moves or reshapes an object during the
// walk, the manager hands that object back and the grid files its colliders again, so the walk sees
// every shape where it is at that moment, exactly as a test of every pair would. While the list keeps
// its colliders from one frame to the next, the filing is kept too and only the objects moved in
// between are filed again: a level's floor and walls are filed once, not every frame.
//
// Slots are positions in the manager's collider list (not owned pointers); a blanked slot stays filed
// and is skipped by the walk.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class Collider;
class GameObject;

class ColliderGrid
{
public:
    // Files slots [0, count) of `colliders` (null entries are left out). Forgets the previous frame.
    void Build(const std::vector<Collider*>& colliders, std::size_t count);
    // Brings the previous frame's filing up to date for a list that has not changed since (the same
    // colliders in the same slots): only the `moved` objects are filed again. False, with nothing done,
    // when the grid cannot (another grid was built since, or the list has another length); then Build.
    bool Resume(const std::vector<Collider*>& colliders, std::size_t count,
                const std::vector<const GameObject*>& moved);
    // The slots after `after` that may touch slot `slot`, in ascending order, into `out`. A slot whose
    // shape the pair test would find apart from `slot`'s without looking further is left out.
    void CandidatesAfter(std::size_t slot, std::size_t after, std::vector<std::uint32_t>& out);
    // Files the slots of `owner`'s colliders again by their shapes now; true when any bounds changed.
    // `owner` is only compared, never followed: it may be an object gone since it was noted.
    bool Refile(const std::vector<Collider*>& colliders, const GameObject* owner);
    // False when slot `slot`'s shape, where it is now filed, cannot contain `point`; true when it may.
    bool MayContain(std::size_t slot, float x, float y) const;

private:
    // Where a slot is filed.
    struct Bounds
    {
        // False: its collider can touch nothing (no collider, no Transform, an unknown shape).
        bool filed = false;
        // Too large or not finite to file by cells: a candidate of every slot.
        bool everywhere = false;
        float minX = 0.0f;
        float minY = 0.0f;
        float maxX = 0.0f;
        float maxY = 0.0f;
        std::int32_t cellX0 = 0;
        std::int32_t cellY0 = 0;
        std::int32_t cellX1 = -1;
        std::int32_t cellY1 = -1;
        // The shape as the pair tests see it: its world centre and its half sizes (a circle's radius in
        // both), computed as they compute them.
        int shape = -1;
        float centreX = 0.0f;
        float centreY = 0.0f;
        float halfX = 0.0f;
        float halfY = 0.0f;

        bool operator==(const Bounds& other) const = default;
    };

    static Bounds BoundsOf(const Collider* collider);
    static bool Overlap(const Bounds& a, const Bounds& b);
    static bool TestedApart(const Bounds& a, const Bounds& b);
    void File(std::uint32_t slot);
    void Unfile(std::uint32_t slot);
    bool RefileSlot(const std::vector<Collider*>& colliders, std::uint32_t slot);

    std::vector<Bounds> m_bounds;
    // Cell key (two 32-bit cell coordinates) -> the slots filed there. Kept between frames, emptied
    // rather than freed, so a steady scene stops allocating.
    struct Cell
    {
        std::vector<std::uint32_t> slots;
        // The count of changes (m_changes) at this cell's latest change.
        std::uint64_t changed = 0;
    };
    std::unordered_map<std::uint64_t, Cell> m_cells;
    std::vector<std::uint32_t> m_everywhere;
    std::uint64_t m_everywhereChanged = 0;
    // Changes to the filing so far: every slot filed in or taken out of a cell or the everywhere list.
    std::uint64_t m_changes = 0;
    // The cells a slot is filed in, when they are few: the table's entries stay where they are until
    // the table is started afresh, which only a build does, so the walk need not look them up.
    static constexpr std::size_t kKnownCells = 4;
    struct CellsOf
    {
        std::array<const Cell*, kKnownCells> cells{};
        // How many of `cells` hold the slot's cells; 0 when they are more than kKnownCells (or none).
        std::uint8_t count = 0;
    };
    std::vector<CellsOf> m_cellsOf;
    // For each slot, the count of changes when it was last found to have no later candidates, or 0:
    // while none of its cells has changed since, it still has none (a floor tile among floor tiles).
    std::vector<std::uint64_t> m_quietSince;
    // Owner -> its first slot, and each slot's next slot of the same owner (kNoSlot ends the chain).
    std::unordered_map<const GameObject*, std::uint32_t> m_firstOfOwner;
    std::vector<std::uint32_t> m_nextOfOwner;
    // Which build of any grid this grid's filing comes from.
    std::uint64_t m_build = 0;
};
