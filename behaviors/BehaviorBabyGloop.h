// Gameplay behaviors: the baby Gloop. It idles and wanders back and forth around a home point with its
// Navigator, can be kicked by Vozer, flies off (trail on), bounces off whatever it hits (a dust cloud,
// and an extra push when it comes down on Vozer's head), and comes to rest on its feet, where it takes
// its new spot as home. Its object carries Transform, Physics, a CircleCollider, a RigidBody, a
// Navigator, Sprite, Animation, an AudioSource (made by the "Audio" block if missing) and optionally a
// ParticleEmitter (the trail).
#pragma once

#include "behaviors/BehaviorCreature.h"

// The tuning shared by every baby Gloop: each "BehaviorBabyGloop" block read overwrites it, so the block
// read last decides.
struct BabyGloopTuning
{
    CreatureTuning creature;
    // Seconds of the shortest idle or walk period, and of the longest idle period.
    float minBehaviorTime = 1.0f;
    float maxBehaviorTime = 2.5f;
    // Read for the data's sake; nothing uses it.
    float minDistance = 2.0f;
    // The largest random step of a wander target, in world units.
    float maxDistance = 7.0f;
};

class BehaviorBabyGloop : public BehaviorCreature
{
public:
    enum State : int
    {
        IDLE = 0,
        WALK = 1,
        AIRBORNE = 2,
        BOUNCE = 3,
        STATE_COUNT = 4,
    };

    static constexpr float kDefaultMaxWander = 4.0f;

    explicit BehaviorBabyGloop(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorBabyGloop(const BehaviorBabyGloop& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // Every key required, in this order: "RestSpeed", "KickDistance", "MinBehaviorTime",
    // "MaxBehaviorTime", "MinDistance", "MaxDistance" (class-wide), "KickPower", "KickAngle" (degrees),
    // "WalkSpeed", "MaxWander", "HeadButtPower", "HeadButtAngle" (degrees), "BouncePower" (class-wide),
    // "Animations", "Audio" (four states).
    bool ReadJSON(JsonReader& block) override;
    bool OnNotify(Subject* sender, Event* event) override;
    // It acts only on contacts of its own object.
    ContactHearing HearsContacts() const override { return ContactHearing::OwnObject; }

    // The class-wide tuning (one for every baby Gloop of the run).
    static BabyGloopTuning& Tuning();

    float GetHomeX() const { return m_homeX; }
    float GetMaxWander() const { return m_maxWander; }
    float GetBehaviorTimer() const { return m_behaviorTimer; }

protected:
    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override;

private:
    void StartWalking();
    void Launch();

    // Centre and half width of the wander range, in world units.
    float m_homeX = 0.0f;
    float m_maxWander = kDefaultMaxWander;
    // Take the current x as home on the next entry into Idle (after a flight, and at the start).
    bool m_rehome = true;
    // Seconds left of the current idle or walk period.
    float m_behaviorTimer = 0.0f;
};
