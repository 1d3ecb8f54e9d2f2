// Game objects: an ordered list that owns its game objects: a level's active and sleep lists and the
// archetype list. An object moves between lists by being taken out of one (Take) and added to another;
// it is deleted only by the list that holds it (Delete, Destroy, or the list's own end). Lists that only
// see objects owned elsewhere (the object manager's death and waiting lists) hold handles instead.
#pragma once

#include "objects/GameObject.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

class ObjectList
{
public:
    // Walks the objects in order as plain pointers; the list keeps them.
    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = GameObject*;
        using difference_type = std::ptrdiff_t;
        using pointer = GameObject* const*;
        using reference = GameObject*;

        Iterator() = default;
        explicit Iterator(std::vector<std::unique_ptr<GameObject>>::const_iterator at) : m_at(at) {}
        GameObject* operator*() const { return m_at->get(); }
        Iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++m_at;
            return before;
        }
        bool operator==(const Iterator& other) const = default;

    private:
        std::vector<std::unique_ptr<GameObject>>::const_iterator m_at;
    };

    // Ids come from a live-list counter of their own (no trace line).
    explicit ObjectList(std::string name);
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;
    // Deletes every object still held, in order.
    ~ObjectList();

    // Takes `object` over (null is ignored); returns it.
    GameObject* Add(std::unique_ptr<GameObject> object);
    // Hands the first occurrence back to the caller and erases it; null when the list does not hold it.
    std::unique_ptr<GameObject> Take(const GameObject* object);
    // Every object, in order; the list is left empty.
    std::vector<std::unique_ptr<GameObject>> TakeAll();
    // Deletes the first occurrence and erases it; true if there was one.
    bool Delete(const GameObject* object);
    // The first object named exactly `name`, or null.
    GameObject* Find(const std::string& name) const;
    bool Contains(const GameObject* object) const;
    std::size_t Size() const { return m_objects.size(); }
    Iterator begin() const { return Iterator(m_objects.begin()); }
    Iterator end() const { return Iterator(m_objects.end()); }
    // Deletes every object, in order, and empties the list.
    void Destroy();

    const std::string& GetName() const { return m_name; }
    unsigned GetId() const { return m_id; }
    // Which change of any list the list's contents come from: it differs after every add or removal,
    // and no two lists share one, so a walk's findings can be kept until the list changes.
    std::uint64_t LastChange() const { return m_lastChange; }

private:
    std::vector<std::unique_ptr<GameObject>>::iterator Position(const GameObject* object);

    void NoteChange();

    unsigned m_id;
    std::uint64_t m_lastChange = 0;
    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_objects;
};
