// Gameplay behaviors: a lantern. Every lantern is a copy of the built-in "Light" archetype the object
// manager builds at start-up (a "Light" archetype file may only retune its scale); no data block
// creates one. A lantern lights up when an event of its level names "(Light)" together with "On"
// (a "(Light)" switch or push pad), goes dark on "(Light)" with "Off" (and no "On"), and answers the
// debug key binding 0: pressing it lights every dark lantern, letting go darkens them. Each change is
// announced as "LightOn" or "LightOff" (the heavy creatures wake and sleep by them) with the sound
// "Light_TurnOn_0_01" or "Light_TurnOff_0_01" on the lantern's own audio source.
//
// Which "(Light)" triggers a lantern hears: a lantern paired by "CogID" (the lantern negative, its
// switch or pad positive) hears only its own trigger, and that trigger drives only the lanterns paired
// with it. Unpaired lanterns hear every unpaired trigger of the level, so lanterns can be lit one at a
// time, in an order, while levels without pairs play as they always have.
#pragma once

#include "behaviors/Behavior.h"

class BehaviorLight : public Behavior
{
public:
    enum State : int
    {
        OFF = 0,
        ON = 1,
        STATE_COUNT = 2,
    };

    static constexpr const char* kTurnOnSound = "Light_TurnOn_0_01";
    static constexpr const char* kTurnOffSound = "Light_TurnOff_0_01";
    // The debug key binding that lights every lantern.
    static constexpr int kLightAllBinding = 0;

    explicit BehaviorLight(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorLight(const BehaviorLight& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    bool OnNotify(Subject* sender, Event* event) override;

    // Lit now: On, or switched on during this frame (the state shows it from the next update).
    bool IsLit() const { return m_nextState == ON; }

    // Whether binding 0 was held when a lantern last sampled it without switching: one memory for every
    // lantern of the game, so a lantern made while the key is held (a restarted level) waits for the key's
    // next change like the others.
    static bool& LastBindingHeld();

protected:
    // Shows the new state's lantern; the switch itself already played the sound.
    void OnEnter() override;

private:
    // Whether a "(Light)" event raised about `trigger` is meant for this lantern.
    bool Hears(const GameObject* trigger) const;
    void TurnOn();
    void TurnOff();
    void Play(const char* sound);
};
