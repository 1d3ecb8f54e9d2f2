/*
 * Keeps game objects alive through unique_ptr and hands out plain pointers to them, so ownership
 * enters by Add and leaves by Take or TakeAll. Delete and Destroy are built on those two, which
 * means an object is already off the list when its destructor runs. Each change is stamped from
 * one counter shared by all lists.
 */
#include "objects/ObjectList.h"

#include <algorithm>

namespace
{
unsigned g_liveLists = 0;
// Changes of every list so far.
std::uint64_t g_listChanges = 0;
} // namespace

ObjectList::ObjectList(std::string name) : m_id(++g_liveLists), m_name(std::move(name))
{
    NoteChange();
}

void ObjectList::NoteChange()
{
    // Two new lists get stamps 1 and 2, and an Add to the first then moves it to 3.
    m_lastChange = ++g_listChanges;
}

ObjectList::~ObjectList()
{
    Destroy();
    --g_liveLists;
}

GameObject* ObjectList::Add(std::unique_ptr<GameObject> object)
{
    // Read before the move below, which leaves `object` empty.
    GameObject* added = object.get();
    if (added != nullptr)
    {
        m_objects.push_back(std::move(object));
        NoteChange();
    }
    return added;
}

std::vector<std::unique_ptr<GameObject>>::iterator ObjectList::Position(const GameObject* object)
{
    return std::find_if(m_objects.begin(), m_objects.end(),
                        [object](const std::unique_ptr<GameObject>& held) { return held.get() == object; });
}

std::unique_ptr<GameObject> ObjectList::Take(const GameObject* object)
{
    const auto it = Position(object);
    if (it == m_objects.end())
    {
        return nullptr;
    }
    // Moved out before the erase, which would otherwise delete the object along with its slot.
    std::unique_ptr<GameObject> taken = std::move(*it);
    m_objects.erase(it);
    NoteChange();
    return taken;
}

std::vector<std::unique_ptr<GameObject>> ObjectList::TakeAll()
{
    std::vector<std::unique_ptr<GameObject>> objects;
    objects.swap(m_objects);
    NoteChange();
    return objects;
}

bool ObjectList::Delete(const GameObject* object)
{
    // Out of the list first, so nothing finds it while it dies.
    return Take(object) != nullptr;
}

GameObject* ObjectList::Find(const std::string& name) const
{
    for (const std::unique_ptr<GameObject>& object : m_objects)
    {
        if (object->Name() == name)
        {
            return object.get();
        }
    }
    return nullptr;
}

bool ObjectList::Contains(const GameObject* object) const
{
    return std::any_of(m_objects.begin(), m_objects.end(),
                       [object](const std::unique_ptr<GameObject>& held) { return held.get() == object; });
}

void ObjectList::Destroy()
{
    // Taken out first, so nothing reaches a half-destroyed list while objects die; they die in order.
    std::vector<std::unique_ptr<GameObject>> objects = TakeAll();
    // An object that a dying one adds to this list lands in m_objects and is not reached by this
    // loop.
    for (std::unique_ptr<GameObject>& object : objects)
    {
        object.reset();
    }
}
