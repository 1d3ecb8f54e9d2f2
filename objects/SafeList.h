// Game objects: the list every manager and every subject keeps of what it serves (behaviors, bodies,
// colliders, animations, emitters, observers), as non-owning pointers in registration order.
//
// It stays well defined while a callback of its own walk adds or removes entries (an object activated
// or put to sleep from inside an update or an event changes these lists): while a walk is in progress a
// removed entry's slot is blanked, so the walk keeps its place and never calls it again, and the blanks
// are compacted when the outermost walk ends; an entry added during a walk is first visited by the next
// walk.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

template <class T>
class SafeList
{
public:
    // Marks a walk in progress for its whole scope, for walkers that go by slot (the collider grid).
    class Walk
    {
    public:
        explicit Walk(SafeList& list) : m_list(list) { ++m_list.m_walkDepth; }
        ~Walk()
        {
            if (--m_list.m_walkDepth == 0 && m_list.m_hasBlanks)
            {
                std::erase(m_list.m_slots, nullptr);
                m_list.m_hasBlanks = false;
                ++m_list.m_version;
            }
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        SafeList& m_list;
    };

    // Appends `item`; no test for duplicates (an observer registered twice hears each event twice).
    void Add(T* item)
    {
        m_slots.push_back(item);
        ++m_version;
    }
    // Removes the first registration of `item`, if any.
    void RemoveFirst(const T* item)
    {
        const auto it = std::find(m_slots.begin(), m_slots.end(), item);
        if (item == nullptr || it == m_slots.end())
        {
            return;
        }
        ++m_version;
        if (m_walkDepth > 0)
        {
            *it = nullptr;
            m_hasBlanks = true;
            return;
        }
        m_slots.erase(it);
    }
    // Removes every registration of `item`.
    void RemoveAll(const T* item)
    {
        if (item == nullptr)
        {
            return;
        }
        ++m_version;
        if (m_walkDepth > 0)
        {
            std::replace(m_slots.begin(), m_slots.end(), const_cast<T*>(item), static_cast<T*>(nullptr));
            m_hasBlanks = true;
            return;
        }
        std::erase(m_slots, item);
    }

    // Visits every entry listed when the walk starts and not removed before its turn, in order.
    template <class Visit>
    void ForEach(Visit&& visit)
    {
        VisitUntil(
            [&visit](T& item)
            {
                visit(item);
                return false;
            });
    }
    // The same walk, stopped at the first entry for which `visit` answers true; true if one did.
    template <class Visit>
    bool VisitUntil(Visit&& visit)
    {
        const Walk walk(*this);
        const std::size_t count = m_slots.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            if (T* item = m_slots[i]; item != nullptr && visit(*item))
            {
                return true;
            }
        }
        return false;
    }

    // The slots as they are, blanks of a walk in progress included (walkers by slot hold a Walk).
    const std::vector<T*>& Slots() const { return m_slots; }
    // Changes whenever a slot does (an entry added, blanked or removed, the blanks compacted).
    std::uint64_t Version() const { return m_version; }
    // The live entries, in order.
    std::vector<T*> Entries() const
    {
        std::vector<T*> live;
        std::copy_if(m_slots.begin(), m_slots.end(), std::back_inserter(live),
                     [](const T* item) { return item != nullptr; });
        return live;
    }
    bool Contains(const T* item) const
    {
        return item != nullptr && std::find(m_slots.begin(), m_slots.end(), item) != m_slots.end();
    }
    // Forgets every entry (a walk in progress sees only blanks from now on).
    void Clear()
    {
        ++m_version;
        if (m_walkDepth > 0)
        {
            std::fill(m_slots.begin(), m_slots.end(), nullptr);
            m_hasBlanks = !m_slots.empty();
            return;
        }
        m_slots.clear();
    }
    // Replaces the entries by `entries` (a countdown timer copies its observers).
    void Assign(std::vector<T*> entries)
    {
        std::erase(entries, nullptr);
        ++m_version;
        m_slots = std::move(entries);
        m_hasBlanks = false;
    }

private:
    std::vector<T*> m_slots;
    // Walks in progress; while positive, removals blank their slots.
    int m_walkDepth = 0;
    bool m_hasBlanks = false;
    std::uint64_t m_version = 0;
};
