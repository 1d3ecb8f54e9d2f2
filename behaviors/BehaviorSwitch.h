// Gameplay behaviors: a switch, the one-way trigger of a puzzle. A hit by Vozer or by any creature
// (an object whose name contains "Vozer" or "Gloop") flips it On for good, puts out its attention
// sparkle (the object's particle emitter, if it has one) and announces the object's name + " On"
// through the level's event manager; the door paired with the switch by "CogID" opens, and a switch
// whose name contains "(Light)" lights every lantern of the level. After a hit it ignores hits for the
// class-wide reset time, then every new hit announces " On" again. It never turns off.
//
// Its object carries Transform, Sprite, Animation, a collider (a trigger, so creatures fly through it),
// an optional ParticleSystem and an AudioSource (made by the "Audio" block if missing).
#pragma once

#include "behaviors/Behavior.h"

class BehaviorSwitch : public Behavior
{
public:
    enum State : int
    {
        ON = 0,
        OFF = 1,
        STATE_COUNT = 2,
    };

    explicit BehaviorSwitch(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorSwitch(const BehaviorSwitch& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // "ResetTimer" (seconds, class-wide), "Animations" and "Audio" (On, then Off); all required.
    bool ReadJSON(JsonReader& block) override;
    bool OnNotify(Subject* sender, Event* event) override;
    // It acts only on contacts of its own object.
    ContactHearing HearsContacts() const override { return ContactHearing::OwnObject; }

    // Seconds a switch ignores hits after accepting one; shared by every switch (the block read last
    // decides).
    static float& ResetTime();

protected:
    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override;

private:
    void AcceptHit();

    // Seconds left before this switch accepts another hit (counts on below zero while idle).
    float m_cooldown = 0.0f;
    // A hit reaches the switch twice in its frame (its own collider, then the event manager): with no
    // reset time the second would announce again. Cleared by each update.
    bool m_hitThisFrame = false;
};
