#include "objects/ObjectList.h"

#include "objects/GameObject.h"

#include <algorithm>

namespace
{
unsigned g_liveLists = 0;
} // namespace

ObjectList::ObjectList(std::string name) : m_id(++g_liveLists), m_name(std::move(name)) {}

ObjectList::~ObjectList()
{
    --g_liveLists;
}

void ObjectList::Add(GameObject* object)
{
    m_objects.push_back(object);
}

bool ObjectList::Remove(const GameObject* object)
{
    const auto it = std::find(m_objects.begin(), m_objects.end(), object);
    if (it == m_objects.end())
    {
        return false;
    }
    m_objects.erase(it);
    return true;
}

bool ObjectList::Delete(GameObject* object)
{
    if (!Remove(object))
    {
        return false;
    }
    delete object;
    return true;
}

GameObject* ObjectList::Find(const std::string& name) const
{
    for (GameObject* object : m_objects)
    {
        if (object->Name() == name)
        {
            return object;
        }
    }
    return nullptr;
}

bool ObjectList::Contains(const GameObject* object) const
{
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

void ObjectList::Destroy()
{
    // Taken out first, so nothing reaches a half-destroyed list while objects die.
    std::vector<GameObject*> objects;
    objects.swap(m_objects);
    for (GameObject* object : objects)
    {
        delete object;
    }
}
