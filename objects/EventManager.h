// Game objects: a level's event hub. It hears every active collider and behavior of its level and
// rebroadcasts each event to all of its own observers (the level score system first, then every active
// behavior), never reporting an event as consumed back to the sender.
//
// A collision goes only to the observers that can act on it: those that hear every contact and those
// whose own object is one of the two touching, in the order of the list, stopping where one consumes
// it, as the full broadcast would. The others would only have looked at it and let it pass.
#pragma once

#include "objects/Observer.h"
#include "objects/Subject.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class GameObject;

class EventManager : public Subject, public Observer
{
public:
    bool OnNotify(Subject* sender, Event* event) override;

    // The slots of the observer list a contact between `source` and `other` goes to, in order.
    std::vector<std::uint32_t> ContactListeners(const GameObject* source, const GameObject* other);

private:
    // Who hears which contacts, by slot of the observer list as it was at `m_filedVersion`.
    void FileListeners();

    std::uint64_t m_filedVersion = 0;
    bool m_filed = false;
    std::vector<std::uint32_t> m_hearEvery;
    std::unordered_map<const GameObject*, std::vector<std::uint32_t>> m_hearOwn;
};
