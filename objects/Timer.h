// Game objects: a countdown owned by a behavior (creatures, the time bar, the podium). The owner sets an
// interval, starts it, updates it with the frame time and polls what remains. Not a component.
#pragma once

#include "objects/Subject.h"

class GameObject;

class Timer : public Subject
{
public:
    // `owner` is the source of the timer's event (not owned).
    explicit Timer(GameObject* owner);
    // Copies the four fields and the observer list.
    Timer(const Timer& other);
    Timer& operator=(const Timer& other);

    // While running: once remaining is below zero, notifies "Time reached zero." (sender null) and stops
    // at exactly 0; otherwise takes dt off. The zero test comes before the subtraction, so zero is
    // reported one update after remaining passed it.
    void Update(float dt);
    float GetRemaining() const { return m_remaining; }
    float GetInterval() const { return m_interval; }
    bool IsRunning() const { return m_running; }
    // remaining := interval, running.
    void Start();
    void SetInterval(float seconds) { m_interval = seconds; }
    void SetAndStart(float seconds);

private:
    float m_remaining = 0.0f;
    float m_interval = 1.0f;
    bool m_running = false;
    GameObject* m_owner;
};
