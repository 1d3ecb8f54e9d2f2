// Game objects: an ordered list of game objects. A level's active and sleep lists and the archetype list
// own what they hold (Destroy deletes it); the death and waiting lists only point at objects a level
// list owns and are cleared, never destroyed, with objects in them.
#pragma once

#include <string>
#include <vector>

class GameObject;

class ObjectList
{
public:
    using Iterator = std::vector<GameObject*>::const_iterator;

    // Ids come from a live-list counter of their own (no trace line).
    explicit ObjectList(std::string name);
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;
    // Does not delete the objects: owning lists are destroyed with Destroy() first.
    ~ObjectList();

    void Add(GameObject* object);
    // Removes the first occurrence without deleting it; true if there was one.
    bool Remove(const GameObject* object);
    // Deletes the first occurrence and erases it; true if there was one.
    bool Delete(GameObject* object);
    // The first object named exactly `name`, or null.
    GameObject* Find(const std::string& name) const;
    bool Contains(const GameObject* object) const;
    std::size_t Size() const { return m_objects.size(); }
    Iterator begin() const { return m_objects.begin(); }
    Iterator end() const { return m_objects.end(); }
    // Forgets every object without deleting any.
    void Clear() { m_objects.clear(); }
    // Deletes every object, in order, and empties the list.
    void Destroy();

    const std::string& GetName() const { return m_name; }
    unsigned GetId() const { return m_id; }

private:
    unsigned m_id;
    std::string m_name;
    std::vector<GameObject*> m_objects;
};
