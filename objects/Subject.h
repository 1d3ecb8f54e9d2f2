// Game objects: the sending end of events. A subject hands each event to its observers in
// registration order, synchronously, until one consumes it.
//
// Observers may be added or removed while the subject is notifying (activating or putting to sleep an
// object from inside an event handler changes its level's event manager): the observer list is a
// SafeList, so an observer removed during the walk is not called again, and an observer added during
// the walk first hears the next event.
#pragma once

#include "objects/Observer.h"
#include "objects/SafeList.h"

#include <vector>

class Subject
{
public:
    Subject() = default;
    // A copied subject starts with no observers (components are cloned this way); countdown timers copy
    // their list explicitly.
    Subject(const Subject&) {}
    Subject& operator=(const Subject&) { return *this; }
    // Releases the observer list without telling the observers.
    virtual ~Subject() = default;

    // Appends `observer` (not owned). No duplicate test: registering twice delivers each event twice.
    void AddObserver(Observer* observer);
    // Removes the first registration of `observer`, if any.
    void RemoveObserver(Observer* observer);
    // Delivers `event` to each observer in order; true as soon as one consumes it.
    bool Notify(Subject* sender, Event* event);

    // The live registrations, in order (for tests and the object manager's checks).
    std::vector<Observer*> Observers() const;
    void CopyObserversFrom(const Subject& other);

protected:
    // The list itself, for a subject that walks it by slot (the event manager's contact delivery).
    SafeList<Observer>& ObserverList() { return m_observers; }

private:
    SafeList<Observer> m_observers;
};
