// Game objects: the one way to keep a reference to something another part of the game owns and may
// destroy first (a paired object, a lit lantern, the Transform a sprite is drawn at, the sheet an
// animation shows). A `Handle<T>` is an index into one process-wide table of live things plus the
// generation of that slot: destroying the thing bumps the generation, so every handle to it resolves to
// null from then on, even after the slot has been taken by something new. Game objects and components
// are `Referable`; a copy is a new thing with a slot of its own.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

class Referable
{
public:
    Referable();
    Referable(const Referable&);
    Referable& operator=(const Referable&) { return *this; }
    // Every handle to this thing resolves to null from now on.
    ~Referable();

    std::uint32_t HandleIndex() const { return m_index; }
    std::uint32_t HandleGeneration() const { return m_generation; }
    // The live thing in slot `index` of generation `generation`, or null.
    static Referable* Resolve(std::uint32_t index, std::uint32_t generation);

private:
    std::uint32_t m_index;
    std::uint32_t m_generation;
};

template <class T>
class Handle
{
public:
    // Refers to nothing.
    Handle() = default;
    Handle(T* thing)
    {
        static_assert(std::derived_from<std::remove_const_t<T>, Referable>, "only a Referable has handles");
        if (thing != nullptr)
        {
            m_index = thing->HandleIndex();
            m_generation = thing->HandleGeneration();
        }
    }

    // The thing, or null once it is destroyed (or when the handle never referred to one).
    T* Get() const
    {
        Referable* thing = m_generation == 0 ? nullptr : Referable::Resolve(m_index, m_generation);
        return thing != nullptr ? static_cast<T*>(thing) : nullptr;
    }
    T* operator->() const { return Get(); }
    // True for a handle that was never given a thing (as opposed to one whose thing is gone).
    bool Empty() const { return m_generation == 0; }
    // The slot and generation it refers to, for tables kept beside the handle table.
    std::uint32_t Index() const { return m_index; }
    std::uint32_t Generation() const { return m_generation; }
    explicit operator bool() const { return Get() != nullptr; }
    // Two handles are equal when they were taken from the same thing (alive or not).
    bool operator==(const Handle& other) const = default;

private:
    std::uint32_t m_index = 0;
    // 0 for "nothing": live slots start at generation 1.
    std::uint32_t m_generation = 0;
};
