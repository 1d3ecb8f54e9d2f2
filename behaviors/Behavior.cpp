#include "behaviors/Behavior.h"

Behavior::Behavior(GameObject* owner) : Component(BEHAVIOR, owner) {}

Behavior::Behavior(const Behavior&, GameObject* newOwner) : Component(BEHAVIOR, newOwner) {}

void Behavior::Update(float dt)
{
    if (m_currState != m_nextState)
    {
        OnExit();
        m_prevState = m_currState;
        m_currState = m_nextState;
        OnEnter();
    }
    OnUpdate(dt);
}

void Behavior::OnEnter() {}

void Behavior::OnUpdate(float) {}

void Behavior::OnExit() {}

void Behavior::StartFrom(int initial)
{
    m_prevState = -1;
    m_currState = -1;
    m_nextState = initial;
}
