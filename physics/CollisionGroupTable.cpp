/*
 * Keeps the table of which groups meet as a growing square of flags. Groups are appended in id
 * order, so an id is also its index in the entries and in each row, and lookups need no search.
 */
#include "physics/CollisionGroupTable.h"

#include "engine/Trace.h"

#include <utility>

const char* CollisionGroupName(int group)
{
    static const char* const kNames[COLLISION_GROUP_COUNT] = {"DEFAULT",     "VOZER",       "BOUNCY_GLOOP",
                                                              "BABY_GLOOP",  "HEAVY_GLOOP", "LIGHT_GLOOP",
                                                              "COLLECTABLE", "DEATH_ZONE",  "NULL"};
    if (group < 0 || group >= COLLISION_GROUP_COUNT)
    {
        return "UNKNOWN";
    }
    return kNames[group];
}

CollisionGroupTable::CollisionGroupTable()
{
    Reset();
}

void CollisionGroupTable::Reset()
{
    m_entries.clear();
    m_entries.push_back(Entry{DEFAULT, {1}});
}

bool CollisionGroupTable::AddGroup(int id, const std::vector<bool>& row)
{
    if (id != GroupCount())
    {
        Trace::Stream() << "INVALID COLLISION_GROUP ID -> ID : [" << id << "]";
        return false;
    }
    if (row.size() != static_cast<std::size_t>(id) + 1)
    {
        Trace::Stream() << "INVALID COLLISION_GROUP INTERACTION SIZE -> ID : [" << id << "]";
        return false;
    }
    Entry entry{id, {}};
    for (std::size_t i = 0; i < row.size(); ++i)
    {
        entry.row.push_back(row[i] ? 1 : 0);
    }
    // Mirrors the new row into the earlier ones to keep the table symmetric: adding group 1 with
    // {0, 1} turns DEFAULT's {1} into {1, 0}. This must come before the move below, which empties
    // entry.row.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
    {
        m_entries[i].row.push_back(entry.row[i]);
    }
    m_entries.push_back(std::move(entry));
    return true;
}

bool CollisionGroupTable::GroupsInteract(int a, int b) const
{
    // Ids outside the table would index past the vectors, so they meet nothing.
    if (a < 0 || b < 0 || a >= GroupCount() || b >= GroupCount())
    {
        return false;
    }
    return m_entries[static_cast<std::size_t>(a)].row[static_cast<std::size_t>(b)] != 0;
}
