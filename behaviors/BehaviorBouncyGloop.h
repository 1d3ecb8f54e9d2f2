// Gameplay behaviors: the bouncy Gloop. It follows Vozer: walks when he is near, curls into a ball and
// rolls fast when he is far, uncurls when it reaches him, and once kicked flies and bounces like the baby
// Gloop (a softer dust cloud, at most one per 0.2 s). Bouncy Gloops share a collision group that does
// not collide with itself, so they pass through each other. Its object carries the baby Gloop's
// components: Transform, Physics, a CircleCollider, a RigidBody, a Navigator, Sprite, Animation, an
// AudioSource and optionally a ParticleEmitter (the trail).
#pragma once

#include "behaviors/BehaviorCreature.h"
#include "math/Point3d.h"
#include "objects/Timer.h"

// The tuning shared by every bouncy Gloop: each "BehaviorBouncyGloop" block read overwrites all of it,
// so the block read last decides.
struct BouncyGloopTuning
{
    CreatureTuning creature;
    // Launch angle above the horizontal (radians) and speed of a kick.
    float kickAngle = BehaviorCreature::kDefaultKickAngle;
    float kickPower = 25.0f;
    // Horizontal distance to Vozer (world units) from which it rolls instead of walking.
    float walkDistance = 6.0f;
    // Navigator speeds (world units per second) while walking and rolling.
    float walkSpeed = 1.0f;
    float rollSpeed = 6.0f;
};

class BehaviorBouncyGloop : public BehaviorCreature
{
public:
    enum State : int
    {
        IDLE = 0,
        WALK = 1,
        CURL = 2,
        ROLL = 3,
        UNCURL = 4,
        AIRBORNE = 5,
        BOUNCE = 6,
        STATE_COUNT = 7,
    };

    static constexpr float kDustCloudScale = 0.7f;

    explicit BehaviorBouncyGloop(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorBouncyGloop(const BehaviorBouncyGloop& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // Every key required, in this order, all class-wide: "KickAngle" (degrees), "Power", "WalkDistance",
    // "WalkSpeed", "RollSpeed", "RestSpeed", "KickDistance", "HeadButtPower", "HeadButtAngle" (degrees),
    // "BouncePower", then "Animations" and "Audio" (seven states).
    bool ReadJSON(JsonReader& block) override;
    bool OnNotify(Subject* sender, Event* event) override;
    // It acts only on contacts of its own object.
    ContactHearing HearsContacts() const override { return ContactHearing::OwnObject; }

    // The class-wide tuning (one for every bouncy Gloop of the run).
    static BouncyGloopTuning& Tuning();

    const Timer& GetDustTimer() const { return m_dustTimer; }

protected:
    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override;

private:
    // Idle: stays while Vozer is within the navigator's stopping distance (horizontally), else sets out
    // walking or rolling by his distance.
    void FollowFromIdle(const Point3d& vozerAt);
    void Launch(const Vector3d& velocity);

    // Holds back dust clouds for a moment after each one.
    Timer m_dustTimer;
};
