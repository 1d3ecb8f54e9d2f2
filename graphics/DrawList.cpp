#include "graphics/DrawList.h"

#include <algorithm>

void DrawList::Insert(DrawItem* item)
{
    const Matrix3d* world = item->World();
    const float z = world != nullptr ? world->At(2, 3) : 0.0f;
    const auto position =
        std::find_if(m_entries.begin(), m_entries.end(), [z](const Entry& entry) { return entry.z < z; });
    m_entries.insert(position, Entry{z, item});
}

bool DrawList::Remove(const DrawItem* item)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [item](const Entry& entry) { return entry.item == item; });
    if (it == m_entries.end())
    {
        return false;
    }
    m_entries.erase(it);
    return true;
}

bool DrawList::RemoveSprite(const Sprite* sprite)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [sprite](const Entry& entry) { return entry.item->sprite == sprite; });
    if (it == m_entries.end())
    {
        return false;
    }
    m_entries.erase(it);
    return true;
}
