#include "objects/EventManager.h"

#include "objects/Component.h"
#include "objects/Event.h"

#include <algorithm>
#include <iterator>

namespace
{
// A contact as the colliders raise it: told by the collider of its source. Only then do the observers'
// answers depend on nothing but the two objects; anything else is broadcast.
bool RaisedByCollider(const Subject* sender, const CollisionEvent& contact)
{
    const auto* component = dynamic_cast<const Component*>(sender);
    return component != nullptr && contact.source != nullptr && component->GetOwner() == contact.source;
}

const std::vector<std::uint32_t>*
Find(const std::unordered_map<const GameObject*, std::vector<std::uint32_t>>& map, const GameObject* object)
{
    const auto it = map.find(object);
    return it != map.end() ? &it->second : nullptr;
}
} // namespace

void EventManager::FileListeners()
{
    const SafeList<Observer>& list = ObserverList();
    if (m_filed && m_filedVersion == list.Version())
    {
        return;
    }
    m_hearEvery.clear();
    m_hearOwn.clear();
    const std::vector<Observer*>& slots = list.Slots();
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        const Observer* observer = slots[i];
        if (observer == nullptr)
        {
            continue;
        }
        const auto slot = static_cast<std::uint32_t>(i);
        switch (observer->HearsContacts())
        {
        case ContactHearing::Every:
            m_hearEvery.push_back(slot);
            break;
        case ContactHearing::OwnObject:
            // Without an object of its own it acts on no contact.
            if (const GameObject* self = observer->ContactSelf())
            {
                m_hearOwn[self].push_back(slot);
            }
            break;
        case ContactHearing::None:
            break;
        }
    }
    m_filedVersion = list.Version();
    m_filed = true;
}

std::vector<std::uint32_t> EventManager::ContactListeners(const GameObject* source, const GameObject* other)
{
    FileListeners();
    std::vector<std::uint32_t> slots = m_hearEvery;
    const std::vector<std::uint32_t>* ofSource = Find(m_hearOwn, source);
    const std::vector<std::uint32_t>* ofOther = other != source ? Find(m_hearOwn, other) : nullptr;
    for (const std::vector<std::uint32_t>* own : {ofSource, ofOther})
    {
        if (own != nullptr)
        {
            const auto middle = static_cast<std::ptrdiff_t>(slots.size());
            slots.insert(slots.end(), own->begin(), own->end());
            std::inplace_merge(slots.begin(), slots.begin() + middle, slots.end());
        }
    }
    return slots;
}

bool EventManager::OnNotify(Subject* sender, Event* event)
{
    const CollisionEvent* contact = event != nullptr ? event->AsCollision() : nullptr;
    if (contact == nullptr || !RaisedByCollider(sender, *contact))
    {
        Notify(sender, event);
        return false;
    }
    SafeList<Observer>& list = ObserverList();
    // The walk keeps every slot where it is until it ends: an observer removed meanwhile leaves a blank,
    // one added meanwhile lies past the slots listed now and first hears the next event.
    const SafeList<Observer>::Walk walk(list);
    const std::vector<std::uint32_t> listeners = ContactListeners(contact->source, contact->other);
    const std::vector<Observer*>& slots = list.Slots();
    for (const std::uint32_t slot : listeners)
    {
        Observer* observer = slots[slot];
        if (observer != nullptr && observer->OnNotify(sender, event))
        {
            break;
        }
    }
    return false;
}
