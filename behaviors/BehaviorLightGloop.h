// Gameplay behaviors: the light Gloop, a creature that is itself a light. It never walks. Vozer, a baby
// Gloop or a bouncy Gloop touching it switches its light on or off, and so does every kick, which also
// sends it flying and bouncing like the other Gloops. It glows while it is on and announces every change
// as "LightOn" or "LightOff", which wakes or puts to sleep the heavy Gloops of its level. Its object
// carries Transform, Physics, a CircleCollider, a RigidBody, a Navigator (for the kick distance only),
// Sprite, Animation, an AudioSource and optionally a ParticleEmitter (the glow and the trail).
#pragma once

#include "behaviors/BehaviorCreature.h"
#include "objects/Timer.h"

// The tuning shared by every light Gloop: each "BehaviorLightGloop" block read overwrites it, so the
// block read last decides.
struct LightGloopTuning
{
    // A landing is only taken below this vertical speed.
    float restSpeed = 2.0f;
    // Vozer's reach (world units, both axes).
    float kickDistance = 4.5f;
    // Seconds after a touch ends before the next touch may switch the light again.
    float resetTime = 0.5f;
};

class BehaviorLightGloop : public BehaviorCreature
{
public:
    // Off and on variants of each state; states 1, 5, 8 and 9 are kept for the data's array positions
    // and no transition enters them, though a touch turns SPARE_OFF into SPARE_ON and back.
    enum State : int
    {
        IDLE_OFF = 0,
        UNUSED_OFF = 1,
        AIRBORNE_OFF = 2,
        BOUNCE_OFF = 3,
        IDLE_ON = 4,
        UNUSED_ON = 5,
        AIRBORNE_ON = 6,
        BOUNCE_ON = 7,
        SPARE_OFF = 8,
        SPARE_ON = 9,
        STATE_COUNT = 10,
    };

    static constexpr float kDefaultKickPower = 15.0f;
    // Landings count within this many degrees of straight down.
    static constexpr float kLandingDegrees = 3.0f;
    static constexpr float kDustCloudScale = 0.5f;

    explicit BehaviorLightGloop(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorLightGloop(const BehaviorLightGloop& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // Every key required, in this order: "RestSpeed", "KickDistance", "MinBehaviorTime",
    // "MaxBehaviorTime", "MinDistance", "MaxDistance" (these four are checked but change nothing),
    // "ResetTime" (all class-wide), "Animations" and "Audio" (ten states).
    bool ReadJSON(JsonReader& block) override;
    bool OnNotify(Subject* sender, Event* event) override;
    // It acts only on contacts of its own object.
    ContactHearing HearsContacts() const override { return ContactHearing::OwnObject; }

    // The class-wide tuning (one for every light Gloop of the run).
    static LightGloopTuning& Tuning();

    bool IsLit() const { return m_lit; }
    float GetToggleCooldown() const { return m_toggleCooldown; }

protected:
    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override;

private:
    bool HandleAnimationEnd();
    // A contact this Gloop takes part in; true when it switched the light.
    bool HandleContact(const Event& event);
    void HandleAirborneContact(const CollisionContact& contact);
    bool HandleTouch(const GameObject& toucher);
    // The other variant of a resting or bouncing state (the state itself for the rest).
    static int ToggledState(int state);
    void ShowGlow();
    void ShowTrail();

    // Holds back bounce clouds for a moment after each one.
    Timer m_dustTimer;
    // Seconds before a touch may switch the light again.
    float m_toggleCooldown = 0.0f;
    bool m_lit = false;
};
