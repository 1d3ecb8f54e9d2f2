// Game objects: the receiving end of events.
#pragma once

class GameObject;
class Subject;
struct Event;

// Which collisions an observer can act on: the level's event manager hands a contact only to those that
// can, in their usual order. Every is the safe answer for an observer that has not said otherwise.
enum class ContactHearing
{
    Every,
    // Only contacts of the object ContactSelf names (as either of the two touching objects).
    OwnObject,
    None,
};

class Observer
{
public:
    virtual ~Observer() = default;

    // Called by a subject for each event it notifies. `sender` is the notifying subject (null for the
    // input manager and countdown timers); `event` lives only for the call. Returning true consumes the
    // event: the subject stops delivering it to its later observers.
    virtual bool OnNotify(Subject* sender, Event* event) = 0;

    // Asked when the observer joins an event manager's list (and again after the list changes); the
    // answer must not change while it is listed.
    virtual ContactHearing HearsContacts() const { return ContactHearing::Every; }
    virtual const GameObject* ContactSelf() const { return nullptr; }
};
