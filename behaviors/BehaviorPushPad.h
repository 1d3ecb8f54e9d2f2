// Gameplay behaviors: a push pad, the held trigger of a puzzle. It is On while anything but the floor
// it sits on rests on it (Vozer, a creature, a box) and turns Off once nothing has touched it for the
// class-wide reset time. Each change is announced as the object's name + " On" or " Off" through the
// level's event manager, with the click "Button_TurnOn_0_01" or "Button_TurnOff_0_01": the door
// paired with the pad by "CogID" follows it, and a pad whose name contains "(Light)" lights and darkens
// every lantern of the level.
//
// Objects whose names contain "Floor" never press it. Its object carries Transform, a static Physics,
// Sprite, Animation, a solid BoxCollider with a RigidBody, and an AudioSource that holds both clicks.
#pragma once

#include "behaviors/Behavior.h"

class BehaviorPushPad : public Behavior
{
public:
    enum State : int
    {
        ON = 0,
        OFF = 1,
        STATE_COUNT = 2,
    };

    static constexpr const char* kPressSound = "Button_TurnOn_0_01";
    static constexpr const char* kReleaseSound = "Button_TurnOff_0_01";

    explicit BehaviorPushPad(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorPushPad(const BehaviorPushPad& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // "ResetTimer" (seconds, class-wide), "Animations" and "Audio" (On, then Off); all required.
    bool ReadJSON(JsonReader& block) override;
    bool OnNotify(Subject* sender, Event* event) override;
    // It acts only on contacts of its own object.
    ContactHearing HearsContacts() const override { return ContactHearing::OwnObject; }

    // Seconds a pad stays On after its last contact; shared by every push pad (the block read last
    // decides), separate from the switches' reset time.
    static float& ResetTime();
    // Seconds left before this pad turns Off, while it is On.
    float GetReleaseTimer() const { return m_releaseTimer; }
    // Pressed now: On, or turned On during this frame (the state shows it from the next update).
    bool IsPressed() const { return m_nextState == ON; }

protected:
    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override;

private:
    void Press();
    void PlayClick(const char* sound);

    float m_releaseTimer = 0.0f;
};
