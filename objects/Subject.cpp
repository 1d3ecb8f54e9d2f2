#include "objects/Subject.h"

#include <algorithm>

void Subject::AddObserver(Observer* observer)
{
    m_observers.push_back(observer);
}

void Subject::RemoveObserver(Observer* observer)
{
    const auto it = std::find(m_observers.begin(), m_observers.end(), observer);
    if (it == m_observers.end() || observer == nullptr)
    {
        return;
    }
    if (m_notifyDepth > 0)
    {
        *it = nullptr;
        m_hasBlanks = true;
    }
    else
    {
        m_observers.erase(it);
    }
}

bool Subject::Notify(Subject* sender, Event* event)
{
    ++m_notifyDepth;
    bool consumed = false;
    const std::size_t count = m_observers.size();
    for (std::size_t i = 0; i < count && !consumed; ++i)
    {
        Observer* observer = m_observers[i];
        if (observer != nullptr)
        {
            consumed = observer->OnNotify(sender, event);
        }
    }
    --m_notifyDepth;
    if (m_notifyDepth == 0 && m_hasBlanks)
    {
        Compact();
    }
    return consumed;
}

std::vector<Observer*> Subject::Observers() const
{
    std::vector<Observer*> live;
    for (Observer* observer : m_observers)
    {
        if (observer != nullptr)
        {
            live.push_back(observer);
        }
    }
    return live;
}

void Subject::CopyObserversFrom(const Subject& other)
{
    m_observers = other.Observers();
    m_hasBlanks = false;
}

void Subject::Compact()
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), nullptr), m_observers.end());
    m_hasBlanks = false;
}
