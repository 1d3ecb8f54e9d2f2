/*
 * Counts down by frame time and raises one event when a run ends; a copy carries on with the same
 * state, owner and observers.
 */
#include "objects/Timer.h"

#include "objects/Event.h"

Timer::Timer(GameObject* owner) : m_owner(owner) {}

Timer::Timer(const Timer& other)
    : Subject(), m_remaining(other.m_remaining), m_interval(other.m_interval), m_running(other.m_running),
      m_owner(other.m_owner)
{
    CopyObserversFrom(other);
}

Timer& Timer::operator=(const Timer& other)
{
    m_remaining = other.m_remaining;
    m_interval = other.m_interval;
    m_running = other.m_running;
    m_owner = other.m_owner;
    CopyObserversFrom(other);
    return *this;
}

void Timer::Update(float dt)
{
    if (!m_running)
    {
        return;
    }
    // With an interval of 1 and dt 0.5, remaining goes 0.5, 0, -0.5, and the fourth update
    // notifies; the negated test also ends a NaN countdown.
    if (!(m_remaining >= 0.0f))
    {
        Event event(m_owner, "Time reached zero.");
        Notify(nullptr, &event);
        m_remaining = 0.0f;
        m_running = false;
    }
    else
    {
        m_remaining -= dt;
    }
}

void Timer::Start()
{
    m_remaining = m_interval;
    m_running = true;
}

void Timer::SetAndStart(float seconds)
{
    SetInterval(seconds);
    Start();
}
