/*
 * Forwards registration and delivery to a SafeList of observer pointers, where a true answer from
 * OnNotify ends the walk and becomes Notify's result.
 */
#include "objects/Subject.h"

void Subject::AddObserver(Observer* observer)
{
    m_observers.Add(observer);
}

void Subject::RemoveObserver(Observer* observer)
{
    m_observers.RemoveFirst(observer);
}

bool Subject::Notify(Subject* sender, Event* event)
{
    return m_observers.VisitUntil([sender, event](Observer& observer)
                                  { return observer.OnNotify(sender, event); });
}

std::vector<Observer*> Subject::Observers() const
{
    return m_observers.Entries();
}

void Subject::CopyObserversFrom(const Subject& other)
{
    m_observers.Assign(other.Observers());
}
