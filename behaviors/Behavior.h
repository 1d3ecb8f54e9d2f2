// Gameplay behaviors: the base of every object-specific piece of game logic (the player, creatures,
// switches, doors, exits, menu buttons). A behavior is a component and an observer: the behavior manager
// updates it once a frame, and it hears its own object's animation and collider and, through its level's
// event manager, every active object of the level. Each behavior is a small state machine: setting
// `nextState` is the only way to change state, and the change happens at the start of the next Update
// (exit hook with the old state, enter hook with the new one), never in the middle of one.
#pragma once

#include "objects/Component.h"
#include "objects/Observer.h"

class Behavior : public Component, public Observer
{
public:
    // Builds the component part (type BEHAVIOR) for `owner`. The derived constructor sets the three
    // state fields and attaches the behavior (AttachToOwner) once its own fields are ready.
    explicit Behavior(GameObject* owner);
    // The copying constructor of derived clones: a copy starts unpaired and from its initial state.
    Behavior(const Behavior& source, GameObject* newOwner);

    // Runs the state machine: a pending state change first, then OnUpdate. Not overridden again.
    void Update(float dt) final;

    // The object paired with this one by the level file's "CogID" values (not owned: it lives in the
    // same level, and pairing is only made between objects of one level file).
    void SetLinkedObject(GameObject* object) { m_linkedObject = object; }
    GameObject* GetLinkedObject() const { return m_linkedObject; }

    int GetCurrentState() const { return m_currState; }
    int GetPreviousState() const { return m_prevState; }
    int GetNextState() const { return m_nextState; }
    void SetNextState(int state) { m_nextState = state; }

protected:
    // Run once when a state becomes current (sees the new currState).
    virtual void OnEnter();
    // Run every Update for the current state.
    virtual void OnUpdate(float dt);
    // Run once when the current state is about to be left (still sees the old currState; -1 on the
    // very first change).
    virtual void OnExit();

    // Sets the state fields as a fresh behavior has them: no previous or current state, `initial` next.
    void StartFrom(int initial);

    int m_prevState = -1;
    int m_currState = -1;
    int m_nextState = -1;
    GameObject* m_linkedObject = nullptr;
};
