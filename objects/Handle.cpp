/*
 * Gives each Referable a slot in one shared table when it is constructed and takes the slot back
 * when it is destroyed. Freed slots are reused, last freed first, and the generation tells their
 * users apart. If the thing in slot 4 at generation 1 dies, the next to take slot 4 gets
 * generation 2, and Resolve(4, 1) returns null.
 */
#include "objects/Handle.h"

#include <vector>

namespace
{
struct Slot
{
    Referable* thing = nullptr;
    std::uint32_t generation = 1;
};

struct HandleTable
{
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
};

// Lives until the process ends: things destroyed by static destructors still leave their slots.
HandleTable& Table()
{
    static HandleTable* table = new HandleTable;
    return *table;
}

std::uint32_t Take(Referable* thing)
{
    HandleTable& table = Table();
    if (!table.freeSlots.empty())
    {
        const std::uint32_t index = table.freeSlots.back();
        table.freeSlots.pop_back();
        table.slots[index].thing = thing;
        return index;
    }
    table.slots.push_back(Slot{thing, 1});
    return static_cast<std::uint32_t>(table.slots.size() - 1);
}
} // namespace

// Relies on m_index being declared before m_generation: the slot must be taken before its
// generation can be read.
Referable::Referable() : m_index(Take(this)), m_generation(Table().slots[m_index].generation) {}

Referable::Referable(const Referable&) : Referable() {}

Referable::~Referable()
{
    HandleTable& table = Table();
    Slot& slot = table.slots[m_index];
    slot.thing = nullptr;
    // A generation never comes back round to 0, which means "nothing".
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    table.freeSlots.push_back(m_index);
}

Referable* Referable::Resolve(std::uint32_t index, std::uint32_t generation)
{
    const HandleTable& table = Table();
    if (index >= table.slots.size() || table.slots[index].generation != generation)
    {
        return nullptr;
    }
    return table.slots[index].thing;
}
