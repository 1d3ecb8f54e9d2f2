// Graphics: the whole drawing order. Items are ordered by the z translation of their world matrix as it
// was when they were inserted: larger z first (drawn first, so further back); equal z keep insertion
// order. Moving an object in z later does not move its item.
#pragma once

#include "graphics/DrawItem.h"

#include <cstdint>
#include <vector>

class DrawList
{
public:
    // Inserts after every item whose z is larger or equal.
    void Insert(DrawItem* item);
    // Removes the first entry holding `item`; true if there was one.
    bool Remove(const DrawItem* item);
    // Removes the first entry whose sprite is `sprite`; true if there was one.
    bool RemoveSprite(const Sprite* sprite);

    std::size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    void Clear()
    {
        m_entries.clear();
        m_places.clear();
        m_freePlaces.clear();
        m_unordered = false;
    }

    // A copy of an item's Transform matrix as it was at `stamp` (0: no copy yet), kept apart from the
    // sprite and its Transform so the renderer can pass over an unmoved off-screen sprite without
    // reaching either. Kept out of the entries, which move whenever an item is added or taken out.
    struct Place
    {
        std::uint64_t stamp = 0;
        std::uint32_t slot = 0;
        Matrix3d matrix;
    };

    struct Entry
    {
        float z;
        // Which copy is the entry's (see PlaceOf), for as long as the entry is in the list.
        std::uint32_t place;
        DrawItem* item;
    };
    // First to last, in drawing order.
    const std::vector<Entry>& Entries() const { return m_entries; }
    // The renderer's copies, written as it draws.
    Place& PlaceOf(const Entry& entry) { return m_places[entry.place]; }

private:
    std::uint32_t TakePlace();
    void Erase(std::vector<Entry>::iterator it);

    std::vector<Entry> m_entries;
    std::vector<Place> m_places;
    std::vector<std::uint32_t> m_freePlaces;
    // True once an item with a z that is not a number went in: the list is no longer sorted by z.
    bool m_unordered = false;
};
