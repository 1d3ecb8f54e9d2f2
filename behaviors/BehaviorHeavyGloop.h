// Gameplay behaviors: the heavy Gloop. A big creature that sleeps in the dark, wakes when a light comes
// on anywhere in its level ("LightOn" from a lantern or a light Gloop), walks to the nearest lit light,
// falls when it walks off a ledge, and goes back to sleep when every light it knows of is off
// ("LightOff"). It is never kicked; Vozer dies when one lands on his head (his own behavior sees to
// that, by the "Heavy" in its name). Its object carries Transform, Physics, a CircleCollider, a
// RigidBody, a Navigator, Sprite, Animation, an AudioSource and optionally a ParticleEmitter (the sleep
// particles).
#pragma once

#include "behaviors/BehaviorCreature.h"
#include "math/Point3d.h"
#include "math/Vector2d.h"
#include "objects/Timer.h"

#include <vector>

class BehaviorHeavyGloop : public BehaviorCreature
{
public:
    enum State : int
    {
        ASLEEP = 0,
        AWAKE = 1,
        WALK = 2,
        WAKE_UP = 3,
        FALL_ASLEEP = 4,
        START_FALL = 5,
        FALLING = 6,
        LAND = 7,
        STATE_COUNT = 8,
    };

    // Falling faster than this (world units per second) while walking starts a fall.
    static constexpr float kFallSpeed = -0.2f;
    // Contacts within this many degrees of straight down end a fall.
    static constexpr float kLandingDegrees = 5.0f;
    // Seconds a death cloud holds back the next one (and the landing dust).
    static constexpr float kEffectGap = 0.6f;
    static constexpr float kLandingDustScale = 2.4f;

    // Where a death cloud appears when the Gloop touches a "DeathBox": `reach` times its radius along
    // the contact, moved by `shift` and `depth` (z), at `scale` times the archetype's size.
    struct DeathCloud
    {
        float reach;
        Vector3d shift;
        float depth;
        Vector2d scale;
    };

    explicit BehaviorHeavyGloop(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorHeavyGloop(const BehaviorHeavyGloop& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // "WalkSpeed" (class-wide), "Animations" and "Audio" (eight states), all required.
    bool ReadJSON(JsonReader& block) override;
    bool OnNotify(Subject* sender, Event* event) override;
    // It acts only on contacts of its own object.
    ContactHearing HearsContacts() const override { return ContactHearing::OwnObject; }

    // The walking speed of every heavy Gloop (world units per second); the block read last decides.
    static float& WalkSpeed();

    // The light objects that announced "LightOn" and not yet "LightOff" and still exist, in announcement
    // order.
    std::vector<GameObject*> GetLitLights() const;
    const Timer& GetEffectTimer() const { return m_effectTimer; }

protected:
    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override;

private:
    bool HandleAnimationEnd();
    // A collision this Gloop takes part in; `ownCollider` when its own collider raised it.
    void HandleContact(const Event& event, bool ownCollider);
    void LightOn(GameObject* light);
    void LightOff(const GameObject* light);
    // Drops the lights that have been destroyed; true when that put out the last one.
    bool ForgetVanishedLights();
    // The translation of the lit light nearest to this Gloop (the earlier one on a tie); false when no
    // listed light has a transform.
    bool NearestLight(Point3d& target) const;
    void SpawnDeathCloud(const Vector3d& towardsOther, const DeathCloud& cloud);
    float Radius() const;

    // Handles: a light may be destroyed (its level unloaded, a restart) while this Gloop remembers it.
    std::vector<Handle<GameObject>> m_litLights;
    // Holds back death clouds and the landing dust for a moment after a death cloud.
    Timer m_effectTimer;
};
