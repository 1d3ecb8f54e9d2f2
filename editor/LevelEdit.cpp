/*
 * Changes a level document while keeping whole-document copies, so undo and redo swap complete
 * states instead of reversing single edits. An editing call checks its arguments first, then calls
 * BeginEdit, then changes m_document; a refused call therefore leaves the history as it was.
 * Placement values can be carried from one entry to the next, so edits that move, resize or remove
 * an entry first write the next one's inherited values into it. The queries at the end work on
 * resolved placements, the same values the game would use.
 */
#include "editor/LevelEdit.h"

#include <algorithm>
#include <cmath>

namespace Snap
{
double ToGrid(double value, double grid)
{
    // std::round takes halves away from zero: on a grid of 0.5, 1.3 gives 2.6, then 3, then 1.5,
    // while 0.25 gives 0.5 and -0.25 gives -0.5.
    const double snapped = std::round(value / grid) * grid;
    // A small negative such as -0.1 rounds to negative zero, which compares equal to 0.0.
    // Returning a plain 0.0 keeps the sign out of the document.
    return snapped == 0.0 ? 0.0 : snapped;
}
} // namespace Snap

// m_saved is copied from m_document, not from the moved-from parameter, which works because the
// class declares m_document first. A new edit thus starts unchanged.
LevelEdit::LevelEdit(LevelDocument document, ArchetypeSize sizes)
    : m_document(std::move(document)), m_saved(m_document), m_sizes(std::move(sizes))
{
}

void LevelEdit::BeginEdit()
{
    // Must run before the first change of an edit, since the copy is what Undo brings back. A new
    // edit also ends the chain of undone states, so redo is emptied.
    m_undo.push_back(m_document);
    m_redo.clear();
}

bool LevelEdit::IsObject(std::size_t index) const
{
    const auto& members = m_document.Members();
    return index < members.size() && members[index].kind == LevelMember::Kind::Entry;
}

LevelMember LevelEdit::NewObject(const std::string& archetype, double x, double y) const
{
    DocumentPoint place{x, y, 0};
    DocumentVector scale{1, 1};
    const auto& members = m_document.Members();
    // The index is unsigned, so it is tested before it is lowered: the loop visits size - 1 down
    // to 0 and ends at once on an empty level.
    for (std::size_t i = members.size(); i-- > 0;)
    {
        if (members[i].kind == LevelMember::Kind::Entry && members[i].name == archetype &&
            !members[i].refusedByLoader)
        {
            // Resolved values are used because the earlier object may itself have inherited its z
            // or scale.
            const ResolvedPlacement like = m_document.Resolve(i);
            place.z = like.translation.z;
            scale = like.scale;
            break;
        }
    }
    LevelMember member = LevelMember::Object(archetype, place, scale);
    // A rotation carried from the entries before would turn the new object.
    if (m_document.Resolve(members.size()).rotation != 0.0)
    {
        member.rotation = 0.0;
    }
    return member;
}

std::size_t LevelEdit::Place(const std::string& archetype, double x, double y)
{
    BeginEdit();
    m_document.Members().push_back(NewObject(archetype, x, y));
    return m_document.Members().size() - 1;
}

std::size_t LevelEdit::FillRectangle(const std::string& archetype, double x0, double y0, double x1, double y1)
{
    // Made at (0, 0) just to learn the scale the tiles will get; it is not added to the document.
    const LevelMember sample = NewObject(archetype, 0, 0);
    const std::optional<DocumentVector> half = m_sizes(archetype);
    if (!half || half->x == 0.0 || half->y == 0.0)
    {
        return 0;
    }
    // A negative scale mirrors the object, so the absolute value is taken to get a usable cell
    // size.
    const double width = std::fabs(2.0 * half->x * sample.scale->x);
    const double height = std::fabs(2.0 * half->y * sample.scale->y);
    // Cells of the tile's size, counted from the level's (0, 0); every cell the rectangle touches.
    const auto first = [](double a, double b, double size) { return std::floor(std::min(a, b) / size); };
    const auto last = [](double a, double b, double size) { return std::floor(std::max(a, b) / size); };
    // With tiles 2 wide, a drag from x 0.5 to 4.5 gives floor(0.25) = 0 and floor(2.25) = 2:
    // columns 0 to 2, centred on 1, 3 and 5. The corners may come in either order.
    const long columnStart = static_cast<long>(first(x0, x1, width));
    const long columnEnd = static_cast<long>(last(x0, x1, width));
    const long rowStart = static_cast<long>(first(y0, y1, height));
    const long rowEnd = static_cast<long>(last(y0, y1, height));
    // A drag across the whole world is a slip of the hand, not a level.
    constexpr long kMostTiles = 4096;
    const long count = (columnEnd - columnStart + 1) * (rowEnd - rowStart + 1);
    if (count <= 0 || count > kMostTiles)
    {
        return 0;
    }
    // One snapshot for the whole fill, so a single undo removes all its tiles.
    BeginEdit();
    // Row by row from the top, as the shipped levels list their floors.
    for (long row = rowEnd; row >= rowStart; --row)
    {
        for (long column = columnStart; column <= columnEnd; ++column)
        {
            m_document.Members().push_back(NewObject(archetype, (static_cast<double>(column) + 0.5) * width,
                                                     (static_cast<double>(row) + 0.5) * height));
        }
    }
    return static_cast<std::size_t>(count);
}

void LevelEdit::Move(std::size_t index, double x, double y)
{
    if (!IsObject(index))
    {
        return;
    }
    BeginEdit();
    // The next entry may lean on this one's place: it keeps it.
    m_document.MakePlacementExplicit(index + 1);
    // Besides fixing the other values, this gives the entry a translation of its own, which the
    // two lines below dereference without a test.
    m_document.MakePlacementExplicit(index);
    m_document.Members()[index].translation->x = x;
    m_document.Members()[index].translation->y = y;
}

void LevelEdit::Remove(std::size_t index)
{
    if (index >= m_document.Members().size())
    {
        return;
    }
    BeginEdit();
    // Done while the entry is still there, because its carried values can no longer be looked up
    // once it is erased.
    m_document.MakePlacementExplicit(index + 1);
    m_document.Members().erase(m_document.Members().begin() + static_cast<std::ptrdiff_t>(index));
}

void LevelEdit::SetNextLevel(std::size_t index, const std::string& state)
{
    if (!IsObject(index))
    {
        return;
    }
    BeginEdit();
    auto& field = m_document.Members()[index].nextLevel;
    field = state.empty() ? std::nullopt : std::optional<std::string>(state);
}

void LevelEdit::SetCogId(std::size_t index, int id)
{
    if (!IsObject(index))
    {
        return;
    }
    BeginEdit();
    auto& field = m_document.Members()[index].cogId;
    field = id == 0 ? std::nullopt : std::optional<int>(id);
}

void LevelEdit::SetScale(std::size_t index, double x, double y)
{
    if (!IsObject(index))
    {
        return;
    }
    BeginEdit();
    m_document.MakePlacementExplicit(index + 1);
    m_document.MakePlacementExplicit(index);
    m_document.Members()[index].scale = DocumentVector{x, y};
}

void LevelEdit::SetZ(std::size_t index, double z)
{
    if (!IsObject(index))
    {
        return;
    }
    BeginEdit();
    m_document.MakePlacementExplicit(index + 1);
    m_document.MakePlacementExplicit(index);
    m_document.Members()[index].translation->z = z;
}

void LevelEdit::Undo()
{
    if (m_undo.empty())
    {
        return;
    }
    // The current state moves to the redo stack before it is replaced. m_saved stays put, so
    // undoing back to the saved content makes Changed answer false again.
    m_redo.push_back(std::move(m_document));
    m_document = std::move(m_undo.back());
    m_undo.pop_back();
}

void LevelEdit::Redo()
{
    if (m_redo.empty())
    {
        return;
    }
    m_undo.push_back(std::move(m_document));
    m_document = std::move(m_redo.back());
    m_redo.pop_back();
}

std::optional<DocumentVector> LevelEdit::HalfSize(std::size_t index) const
{
    if (!IsObject(index))
    {
        return std::nullopt;
    }
    const std::optional<DocumentVector> half = m_sizes(m_document.Members()[index].name);
    if (!half)
    {
        return std::nullopt;
    }
    const DocumentVector scale = m_document.Resolve(index).scale;
    // Without the absolute values a mirrored object would have a negative half size, and ObjectAt
    // could not hit it.
    return DocumentVector{std::fabs(half->x * scale.x), std::fabs(half->y * scale.y)};
}

std::optional<std::size_t> LevelEdit::ObjectAt(double x, double y) const
{
    std::optional<std::size_t> best;
    double bestZ = 0;
    const auto& members = m_document.Members();
    for (std::size_t i = 0; i < members.size(); ++i)
    {
        const std::optional<DocumentVector> half = HalfSize(i);
        if (!half || members[i].refusedByLoader || members[i].cameraSize)
        {
            continue;
        }
        const ResolvedPlacement placement = m_document.Resolve(i);
        if (std::fabs(x - placement.translation.x) > half->x ||
            std::fabs(y - placement.translation.y) > half->y)
        {
            continue;
        }
        // Lower z is drawn in front; among equals the later entry is drawn last, on top.
        if (!best || placement.translation.z <= bestZ)
        {
            best = i;
            bestZ = placement.translation.z;
        }
    }
    return best;
}
