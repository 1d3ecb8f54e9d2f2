// Gameplay behaviors: the player character, the object named "Vozer". Turns the keys into walking,
// jumping and kicking by writing his Physics velocity (gravity and collisions stay with physics),
// detects landing and death from his collision events, shows one animation and plays one sound per
// state, raises "FinishedKick" when a kick completes (the creatures decide whether they were kicked),
// drives his dust emitter while running, puffs a "DustCloudFX" on landing and restarts the level when he
// has died. Facing is his Transform's x scale: zero or positive faces right.
#pragma once

#include "behaviors/Behavior.h"
#include "math/Vector3d.h"

struct CollisionContact;

class BehaviorVozer : public Behavior
{
public:
    enum State : int
    {
        IDLE = 0,
        RUN = 1,
        JUMP = 2,
        AIR = 3,
        FALL = 4,
        LAND = 5,
        KICK = 6,
        KICK_END = 7,
        DEAD = 8,
        STATE_COUNT = 9,
    };

    // Walking speed in world units per second, and the upward speed a jump starts with.
    static constexpr float kDefaultSpeed = 5.0f;
    static constexpr float kDefaultJumpHeight = 15.0f;
    // Running slower than this downwards means he has left the ground.
    static constexpr float kFallSpeed = -2.5f;
    // Contacts within this many degrees of straight down are landings.
    static constexpr float kLandingDegrees = 5.0f;
    // A "Heavy" creature this close to straight above him crushes him.
    static constexpr float kCrushDegrees = 10.0f;
    // Further than this many view widths from the view's centre, below it or to either side, he has
    // left the play area for good (through a gap in the floor or off the level's edge).
    static constexpr float kOutOfPlayViews = 1.0f;
    // Where the running dust rises, relative to his centre, when he faces right (mirrored for left).
    static constexpr Vector3d kDustOffsetRight{-0.5f, -2.5f};
    static constexpr Vector3d kDustOffsetLeft{0.5f, -2.5f};

    explicit BehaviorVozer(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorVozer(const BehaviorVozer& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // "Speed", "JumpHeight", then "Animations" and "Audio" (nine elements each, in state order).
    bool ReadJSON(JsonReader& block) override;
    bool OnNotify(Subject* sender, Event* event) override;
    // It acts only on contacts of its own object.
    ContactHearing HearsContacts() const override { return ContactHearing::OwnObject; }

    float GetSpeed() const { return m_speed; }
    float GetJumpHeight() const { return m_jumpHeight; }
    // He may jump: cleared when a jump starts or he starts falling, set when he lands.
    bool IsGrounded() const { return m_grounded; }

protected:
    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override;

private:
    // Reads the direction keys, writes the key trace line and turns him to the held direction; true
    // while a direction key is down (right wins over left).
    bool Move();
    void TurnAround(const Vector3d& dustOffset);
    void ApplyWalkingVelocity();
    void StartJump();
    // Far below or beside the view: he has fallen out of the level.
    bool IsOutOfPlay();
    void HandleContact(const CollisionContact& contact);
    bool HandleAnimationEnd();
    void SpawnLandingCloud();

    float m_speed = kDefaultSpeed;
    float m_jumpHeight = kDefaultJumpHeight;
    bool m_grounded = true;
};
