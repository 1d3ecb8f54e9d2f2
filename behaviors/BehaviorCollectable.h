// Gameplay behaviors: a collectable, the item of a level that Vozer (or a small Gloop he kicks) can pick
// up. When touched it announces "Collected", which the level score system turns into the level's
// collectable medal, plays its collected animation and leaves the level when that animation ends. The
// collision groups let only Vozer and the bouncy and baby Gloops touch it.
#pragma once

#include "behaviors/Behavior.h"

class BehaviorCollectable : public Behavior
{
public:
    enum State : int
    {
        AVAILABLE = 0,
        COLLECTED = 1,
        STATE_COUNT = 2,
    };

    explicit BehaviorCollectable(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorCollectable(const BehaviorCollectable& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // "Animations" and "Audio", two elements each (Available, Collected), both required.
    bool ReadJSON(JsonReader& block) override;
    // Consumes every collision its own collider raised and the end of its own animation.
    bool OnNotify(Subject* sender, Event* event) override;
    // It acts only on contacts of its own object.
    ContactHearing HearsContacts() const override { return ContactHearing::OwnObject; }

protected:
    void OnEnter() override;
    void OnExit() override;

private:
    // A contact it takes part in: picked up when the toucher is Vozer or a Gloop.
    void HandleContact(const Event& event);
};
