// Math and physics: which collision groups meet which. The table is square and symmetric; it is built
// one group at a time, each new group giving its flags against itself and every earlier group, which
// also extends the earlier groups' rows. The collider manager owns the one table of the game and fills
// it at start-up; pair tests read it.
#pragma once

#include <cstdint>
#include <vector>

// The game's groups, in table order.
enum CollisionGroup : int
{
    DEFAULT = 0,
    VOZER = 1,
    BOUNCY_GLOOP = 2,
    BABY_GLOOP = 3,
    HEAVY_GLOOP = 4,
    LIGHT_GLOOP = 5,
    COLLECTABLE = 6,
    DEATH_ZONE = 7,
    // "NULL" in the trace; meets nothing.
    NULL_GROUP = 8,
    COLLISION_GROUP_COUNT = 9,
};

// The trace name of a game group ("DEFAULT" ... "NULL"), or "UNKNOWN".
const char* CollisionGroupName(int group);

class CollisionGroupTable
{
public:
    // Holds DEFAULT alone, meeting itself.
    CollisionGroupTable();

    // Adds group `id` with `row`, its flags against groups 0 to id. The id must be the current number
    // of groups, else "INVALID COLLISION_GROUP ID -> ID : [" id "]" is traced; the row must hold id + 1
    // flags, else "INVALID COLLISION_GROUP INTERACTION SIZE -> ID : [" id "]". Either way nothing is
    // added and the result is false.
    bool AddGroup(int id, const std::vector<bool>& row);
    // The table entry; false when either id has no entry (negative, or not added yet).
    bool GroupsInteract(int a, int b) const;
    int GroupCount() const { return static_cast<int>(m_entries.size()); }
    // Back to DEFAULT alone.
    void Reset();

private:
    struct Entry
    {
        int id;
        // One flag per group (1 = they meet), indexed by group id.
        std::vector<std::uint8_t> row;
    };

    std::vector<Entry> m_entries;
};
