#include "physics/ColliderGrid.h"

#include "physics/BoxCollider.h"
#include "physics/CircleCollider.h"
#include "physics/Collider.h"

#include <algorithm>
#include <cmath>

namespace
{
// World units per cell side: a level's tiles are one unit, its creatures one to two.
constexpr float kCellSize = 2.0f;
// A shape spanning more cells than this is kept out of the cells and met by every slot instead.
constexpr std::int64_t kMostCells = 256;
// Cells beyond this distance from the origin cannot be keyed; such shapes are met by every slot.
constexpr float kFarthestCell = 1.0e9f;
// Ends an owner's chain of slots.
constexpr std::uint32_t kNoSlot = 0xffffffffu;

// Builds of any grid so far: a nested walk's grid is built too, and the outer grid then files afresh.
std::uint64_t g_builds = 0;

// The pair tests compare points against edges in floats: widen the bounds by far more than their
// rounding, so two shapes that only touch, or overlap by a rounding error, stay candidates.
float Slack(float centre, float extent)
{
    return 1.0e-4f * (1.0f + std::fabs(centre) + extent);
}

std::uint64_t CellKey(std::int32_t x, std::int32_t y)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

// The quick rejection of the pair tests, with their sums (Collision.cpp): a box's extent, a circle's
// reach widened by a thousandth, and apart when they do not overlap by more than a touch.
struct Extent
{
    float minX;
    float maxX;
    float minY;
    float maxY;
};

bool ExtentsApart(const Extent& a, const Extent& b)
{
    return a.maxX <= b.minX || b.maxX <= a.minX || a.maxY <= b.minY || b.maxY <= a.minY;
}
} // namespace

ColliderGrid::Bounds ColliderGrid::BoundsOf(const Collider* collider)
{
    Bounds bounds;
    if (collider == nullptr || collider->GetOwner() == nullptr)
    {
        return bounds;
    }
    const std::optional<Point3d> centre = collider->WorldCenter();
    if (!centre)
    {
        return bounds;
    }
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    if (collider->GetShape() == BOX_SHAPE)
    {
        const Vector2d& half = static_cast<const BoxCollider*>(collider)->GetHalfScale();
        halfWidth = half.x;
        halfHeight = half.y;
    }
    else if (collider->GetShape() == CIRCLE_SHAPE)
    {
        halfWidth = halfHeight = static_cast<const CircleCollider*>(collider)->GetRadius();
    }
    else
    {
        return bounds;
    }
    bounds.filed = true;
    bounds.shape = collider->GetShape();
    bounds.centreX = centre->x;
    bounds.centreY = centre->y;
    bounds.halfX = halfWidth;
    bounds.halfY = halfHeight;
    const float slackX = Slack(centre->x, halfWidth);
    const float slackY = Slack(centre->y, halfHeight);
    bounds.minX = centre->x - halfWidth - slackX;
    bounds.maxX = centre->x + halfWidth + slackX;
    bounds.minY = centre->y - halfHeight - slackY;
    bounds.maxY = centre->y + halfHeight + slackY;
    const bool keyable = std::fabs(bounds.minX) < kFarthestCell && std::fabs(bounds.maxX) < kFarthestCell &&
                         std::fabs(bounds.minY) < kFarthestCell && std::fabs(bounds.maxY) < kFarthestCell;
    if (!keyable)
    {
        // Also what a NaN comes to: compared with nothing, it is kept away from no one.
        bounds.everywhere = true;
        return bounds;
    }
    bounds.cellX0 = static_cast<std::int32_t>(std::floor(bounds.minX / kCellSize));
    bounds.cellY0 = static_cast<std::int32_t>(std::floor(bounds.minY / kCellSize));
    bounds.cellX1 = static_cast<std::int32_t>(std::floor(bounds.maxX / kCellSize));
    bounds.cellY1 = static_cast<std::int32_t>(std::floor(bounds.maxY / kCellSize));
    const std::int64_t cells = (static_cast<std::int64_t>(bounds.cellX1) - bounds.cellX0 + 1) *
                               (static_cast<std::int64_t>(bounds.cellY1) - bounds.cellY0 + 1);
    bounds.everywhere = cells > kMostCells;
    return bounds;
}

bool ColliderGrid::Overlap(const Bounds& a, const Bounds& b)
{
    if (a.everywhere || b.everywhere)
    {
        return true;
    }
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

bool ColliderGrid::TestedApart(const Bounds& a, const Bounds& b)
{
    const auto boxExtent = [](const Bounds& box)
    {
        return Extent{box.centreX - box.halfX, box.centreX + box.halfX, box.centreY - box.halfY,
                      box.centreY + box.halfY};
    };
    const auto circleReach = [](const Bounds& circle)
    {
        const float reach = circle.halfX * 1.001f;
        return Extent{circle.centreX - reach, circle.centreX + reach, circle.centreY - reach,
                      circle.centreY + reach};
    };
    if (a.shape == BOX_SHAPE && b.shape == BOX_SHAPE)
    {
        return ExtentsApart(boxExtent(a), boxExtent(b));
    }
    if (a.shape == BOX_SHAPE && b.shape == CIRCLE_SHAPE)
    {
        return ExtentsApart(boxExtent(a), circleReach(b));
    }
    if (a.shape == CIRCLE_SHAPE && b.shape == BOX_SHAPE)
    {
        return ExtentsApart(boxExtent(b), circleReach(a));
    }
    if (a.shape == CIRCLE_SHAPE && b.shape == CIRCLE_SHAPE)
    {
        // Either way round: the distance's sign and the sum's order change no comparison.
        const float margin = (a.halfX + b.halfX) * 1.001f;
        return std::fabs(a.centreX - b.centreX) > margin || std::fabs(a.centreY - b.centreY) > margin;
    }
    return false;
}

void ColliderGrid::File(std::uint32_t slot)
{
    const Bounds& bounds = m_bounds[slot];
    if (!bounds.filed)
    {
        return;
    }
    CellsOf& known = m_cellsOf[slot];
    known.count = 0;
    if (bounds.everywhere)
    {
        m_everywhere.push_back(slot);
        m_everywhereChanged = ++m_changes;
        return;
    }
    std::size_t filed = 0;
    for (std::int32_t y = bounds.cellY0; y <= bounds.cellY1; ++y)
    {
        for (std::int32_t x = bounds.cellX0; x <= bounds.cellX1; ++x)
        {
            Cell& cell = m_cells[CellKey(x, y)];
            cell.slots.push_back(slot);
            cell.changed = ++m_changes;
            if (filed < kKnownCells)
            {
                known.cells[filed] = &cell;
            }
            ++filed;
        }
    }
    known.count = filed <= kKnownCells ? static_cast<std::uint8_t>(filed) : 0;
}

void ColliderGrid::Unfile(std::uint32_t slot)
{
    const Bounds& bounds = m_bounds[slot];
    auto remove = [slot](std::vector<std::uint32_t>& slots)
    { slots.erase(std::remove(slots.begin(), slots.end(), slot), slots.end()); };
    m_cellsOf[slot].count = 0;
    if (!bounds.filed)
    {
        return;
    }
    if (bounds.everywhere)
    {
        remove(m_everywhere);
        m_everywhereChanged = ++m_changes;
        return;
    }
    for (std::int32_t y = bounds.cellY0; y <= bounds.cellY1; ++y)
    {
        for (std::int32_t x = bounds.cellX0; x <= bounds.cellX1; ++x)
        {
            Cell& cell = m_cells[CellKey(x, y)];
            remove(cell.slots);
            cell.changed = ++m_changes;
        }
    }
}

void ColliderGrid::Build(const std::vector<Collider*>& colliders, std::size_t count)
{
    // Too many cells left over from scenes long gone: start the table afresh.
    if (m_cells.size() > 4 * count + 1024)
    {
        m_cells.clear();
    }
    for (auto& [key, cell] : m_cells)
    {
        cell.slots.clear();
        cell.changed = ++m_changes;
    }
    m_everywhere.clear();
    m_everywhereChanged = ++m_changes;
    m_build = ++g_builds;
    m_bounds.resize(count);
    m_cellsOf.assign(count, CellsOf{});
    m_quietSince.assign(count, 0);
    for (std::size_t slot = 0; slot < count; ++slot)
    {
        m_bounds[slot] = BoundsOf(colliders[slot]);
        File(static_cast<std::uint32_t>(slot));
    }
    // From the last slot back, so each owner's chain runs in list order.
    m_firstOfOwner.clear();
    m_nextOfOwner.assign(count, kNoSlot);
    for (std::size_t slot = count; slot-- > 0;)
    {
        if (colliders[slot] == nullptr)
        {
            continue;
        }
        const auto index = static_cast<std::uint32_t>(slot);
        const auto [entry, first] = m_firstOfOwner.try_emplace(colliders[slot]->GetOwner(), index);
        if (!first)
        {
            m_nextOfOwner[slot] = entry->second;
            entry->second = index;
        }
    }
}

bool ColliderGrid::Resume(const std::vector<Collider*>& colliders, std::size_t count,
                          const std::vector<const GameObject*>& moved)
{
    if (m_build != g_builds || count != m_bounds.size() || colliders.size() < count)
    {
        return false;
    }
    for (const GameObject* owner : moved)
    {
        Refile(colliders, owner);
    }
    return true;
}

void ColliderGrid::CandidatesAfter(std::size_t slot, std::size_t after, std::vector<std::uint32_t>& out)
{
    out.clear();
    if (slot >= m_bounds.size() || !m_bounds[slot].filed)
    {
        return;
    }
    const CellsOf& known = m_cellsOf[slot];
    // Asked from the start of its turn, a slot that had no candidates has none while nothing it could
    // meet has been filed, moved or taken out since.
    const bool fromItsTurn = after == slot && known.count > 0;
    if (fromItsTurn && m_quietSince[slot] != 0 && m_everywhereChanged <= m_quietSince[slot])
    {
        bool quiet = true;
        for (std::size_t cell = 0; cell < known.count && quiet; ++cell)
        {
            quiet = known.cells[cell]->changed <= m_quietSince[slot];
        }
        if (quiet)
        {
            return;
        }
    }
    const Bounds& bounds = m_bounds[slot];
    auto consider = [&](std::uint32_t other)
    {
        const Bounds& those = m_bounds[other];
        if (other > after && Overlap(bounds, those) && !TestedApart(bounds, those))
        {
            out.push_back(other);
        }
    };
    if (bounds.everywhere)
    {
        for (std::size_t other = after + 1; other < m_bounds.size(); ++other)
        {
            if (m_bounds[other].filed && !TestedApart(bounds, m_bounds[other]))
            {
                out.push_back(static_cast<std::uint32_t>(other));
            }
        }
        return;
    }
    for (std::uint32_t other : m_everywhere)
    {
        consider(other);
    }
    for (std::size_t cell = 0; cell < known.count; ++cell)
    {
        for (std::uint32_t other : known.cells[cell]->slots)
        {
            consider(other);
        }
    }
    for (std::int32_t y = bounds.cellY0; known.count == 0 && y <= bounds.cellY1; ++y)
    {
        for (std::int32_t x = bounds.cellX0; x <= bounds.cellX1; ++x)
        {
            const auto cell = m_cells.find(CellKey(x, y));
            if (cell != m_cells.end())
            {
                for (std::uint32_t other : cell->second.slots)
                {
                    consider(other);
                }
            }
        }
    }
    // A shape spanning several cells is met once, and the walk keeps the order of the list.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    if (fromItsTurn)
    {
        m_quietSince[slot] = out.empty() ? m_changes : 0;
    }
}

bool ColliderGrid::RefileSlot(const std::vector<Collider*>& colliders, std::uint32_t slot)
{
    const Bounds bounds = BoundsOf(colliders[slot]);
    if (bounds == m_bounds[slot])
    {
        return false;
    }
    Unfile(slot);
    m_bounds[slot] = bounds;
    File(slot);
    return true;
}

bool ColliderGrid::Refile(const std::vector<Collider*>& colliders, const GameObject* owner)
{
    const auto first = m_firstOfOwner.find(owner);
    if (first == m_firstOfOwner.end())
    {
        return false;
    }
    bool changed = false;
    // A slot blanked since the build (its collider unregistered) is filed as nothing.
    for (std::uint32_t slot = first->second; slot != kNoSlot; slot = m_nextOfOwner[slot])
    {
        changed = RefileSlot(colliders, slot) || changed;
    }
    return changed;
}

bool ColliderGrid::MayContain(std::size_t slot, float x, float y) const
{
    if (slot >= m_bounds.size())
    {
        return true;
    }
    const Bounds& bounds = m_bounds[slot];
    // Shapes the cells do not hold, and a point no comparison can place, are left to the shape itself.
    if (!bounds.filed || bounds.everywhere || !std::isfinite(x) || !std::isfinite(y))
    {
        return true;
    }
    return bounds.minX <= x && x <= bounds.maxX && bounds.minY <= y && y <= bounds.maxY;
}
