// Graphics: the whole drawing order. Items are ordered by the z translation of their world matrix as it
// was when they were inserted: larger z first (drawn first, so further back); equal z keep insertion
// order. Moving an object in z later does not move its item.
#pragma once

#include "graphics/DrawItem.h"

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
    void Clear() { m_entries.clear(); }

    struct Entry
    {
        float z;
        DrawItem* item;
    };
    // First to last, in drawing order.
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};
