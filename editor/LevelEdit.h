// Level editor: the edits an author makes to a level document, each one step that undo takes back and
// redo does again. Places are in world units around the level's own (0, 0), as the level file writes
// them; snapping puts a click on the grid the shipped levels are laid out on. Knows nothing of the
// screen: the editor's screen turns clicks and keys into these calls.
#pragma once

#include "editor/LevelDocument.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Half the drawn size of an archetype's object at entry scale 1 (its Transform scale), by name; null
// answers for a name with no archetype.
using ArchetypeSize = std::function<std::optional<DocumentVector>(const std::string& archetype)>;

namespace Snap
{
// The grid of a plain click, and the finer one of a click with the modifier held.
constexpr double kGrid = 0.5;
constexpr double kFineGrid = 0.125;
double ToGrid(double value, double grid);
} // namespace Snap

class LevelEdit
{
public:
    LevelEdit(LevelDocument document, ArchetypeSize sizes);

    const LevelDocument& Document() const { return m_document; }

    // Appends one object of `archetype` at `place` (x, y); its z and scale are those of the last
    // object of the same archetype in the level, else z 0 and scale 1. Returns its member index.
    std::size_t Place(const std::string& archetype, double x, double y);
    // Fills the rectangle between two corners with tiles of `archetype`, one per cell of the tile's own
    // size, cells aligned on multiples of that size. Returns how many were placed.
    std::size_t FillRectangle(const std::string& archetype, double x0, double y0, double x1, double y1);
    // Moves the object of member `index` to (x, y), keeping its z.
    void Move(std::size_t index, double x, double y);
    void Remove(std::size_t index);
    // Panel fields. An empty NextLevel and a CogID of 0 take the key out of the entry.
    void SetNextLevel(std::size_t index, const std::string& state);
    void SetCogId(std::size_t index, int id);
    void SetScale(std::size_t index, double x, double y);
    void SetZ(std::size_t index, double z);

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    void Undo();
    void Redo();
    // True when the document differs from the one last saved (or opened).
    bool Changed() const { return m_document != m_saved; }
    void MarkSaved() { m_saved = m_document; }

    // The topmost object (lowest z, then latest in the file) whose drawn box holds (x, y).
    std::optional<std::size_t> ObjectAt(double x, double y) const;
    // The drawn half size of member `index`'s object: its archetype's size times its resolved scale.
    std::optional<DocumentVector> HalfSize(std::size_t index) const;

private:
    // Records the document before an edit; the edit then changes m_document.
    void BeginEdit();
    bool IsObject(std::size_t index) const;
    LevelMember NewObject(const std::string& archetype, double x, double y) const;

    LevelDocument m_document;
    LevelDocument m_saved;
    ArchetypeSize m_sizes;
    std::vector<LevelDocument> m_undo;
    std::vector<LevelDocument> m_redo;
};
