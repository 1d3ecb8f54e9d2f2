#include "graphics/DrawList.h"

#include <algorithm>
#include <cmath>

void DrawList::Insert(DrawItem* item)
{
    const Matrix3d* world = item->World();
    const float z = world != nullptr ? world->At(2, 3) : 0.0f;
    // Without a z that is not a number the list runs from larger z to smaller, so the first entry of
    // smaller z is found by halving, as a big level adds and takes out items every frame; one such z
    // (which compares with nothing) leaves only the walk from the front to find the same place.
    m_unordered = m_unordered || std::isnan(z);
    const auto smaller = [z](const Entry& entry) { return entry.z < z; };
    const auto position =
        m_unordered ? std::find_if(m_entries.begin(), m_entries.end(), smaller)
                    : std::partition_point(m_entries.begin(), m_entries.end(),
                                           [&smaller](const Entry& entry) { return !smaller(entry); });
    m_entries.insert(position, Entry{z, TakePlace(), item});
}

bool DrawList::Remove(const DrawItem* item)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [item](const Entry& entry) { return entry.item == item; });
    if (it == m_entries.end())
    {
        return false;
    }
    Erase(it);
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
    Erase(it);
    return true;
}

std::uint32_t DrawList::TakePlace()
{
    if (m_freePlaces.empty())
    {
        m_places.emplace_back();
        return static_cast<std::uint32_t>(m_places.size() - 1);
    }
    const std::uint32_t place = m_freePlaces.back();
    m_freePlaces.pop_back();
    m_places[place] = Place();
    return place;
}

void DrawList::Erase(std::vector<Entry>::iterator it)
{
    m_freePlaces.push_back(it->place);
    m_entries.erase(it);
}
