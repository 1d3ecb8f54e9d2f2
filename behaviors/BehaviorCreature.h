// Gameplay behaviors: the mechanics every Gloop shares, for the creature behaviors built on it (baby,
// bouncy, heavy, light): finding Vozer, the kick test on his "FinishedKick", the reading of a collision
// from the creature's side, the airborne contact handler (landing, head-butt off Vozer, bounce), the
// dust clouds and the particle trail. Each creature class keeps its own class-wide tuning (the block
// read last wins) and hands it to these helpers; the states the outcomes lead to are the creature's.
//
// Vozer is never remembered: he is looked up in the current level each time he is needed, so a level
// restart or unload, which destroys him, can never leave a creature pointing at a dead object.
#pragma once

#include "behaviors/Behavior.h"
#include "behaviors/CollisionContact.h"
#include "math/Vector3d.h"

#include <optional>

class Timer;

// The class-wide tuning the shared airborne and kick mechanics read.
struct CreatureTuning
{
    // A landing is only taken below this vertical speed.
    float restSpeed = 2.0f;
    // Vozer's reach: centres closer than this (both axes) can be kicked.
    float kickDistance = 4.5f;
    // Extra speed off Vozer's head.
    float headButtPower = 3.0f;
    // Degrees from straight down within which a landing on Vozer is a head-butt.
    float headButtAngle = 20.0f;
    // Push away from whatever the creature hits.
    float bouncePower = 1.0f;
};

// How a creature's airborne contacts differ from the baby Gloop's, which the defaults describe.
struct AirborneStyle
{
    // Share of the difference of vertical speeds (times the creature's restitution) a head-butt keeps.
    float headButtShare = 0.65f;
    // Scale of the dust cloud a bounce leaves.
    float dustCloudScale = 0.4f;
    // When set, a bounce leaves a cloud only while this countdown is idle and then starts it for
    // kDustCloudGap, so a run of contacts leaves one cloud. Not owned: the creature's own timer.
    Timer* dustTimer = nullptr;
};

class BehaviorCreature : public Behavior
{
public:
    // Launch angle above the horizontal (radians) and speed of a kick, and the walking speed.
    static constexpr float kDefaultKickAngle = 1.0471976f;
    static constexpr float kDefaultKickPower = 35.0f;
    static constexpr float kDefaultWalkSpeed = 1.0f;
    // Landings count within this many degrees of straight down.
    static constexpr float kLandingDegrees = 1.0f;
    // The head-butt lifts the creature off Vozer's head by this much.
    static constexpr float kHeadButtLift = 0.2f;
    // Seconds a dust timer holds back the next cloud.
    static constexpr float kDustCloudGap = 0.2f;

    enum class AirborneOutcome
    {
        IGNORED,
        LANDED,
        BOUNCED,
    };

    float GetKickAngle() const { return m_kickAngle; }
    float GetKickPower() const { return m_kickPower; }
    float GetWalkSpeed() const { return m_walkSpeed; }

protected:
    BehaviorCreature(GameObject* owner, int stateCount);
    // Copies kick angle, kick power and walk speed.
    BehaviorCreature(const BehaviorCreature& source, GameObject* newOwner);

    // Finding Vozer: the current level's active object named "Vozer", or null.
    static GameObject* FindVozer();

    // The kick test for a "FinishedKick" from any component of Vozer's object: Vozer within
    // `kickDistance`, facing the creature (a creature level with him counts as on his right). When it
    // passes, the launch velocity (`kickPower` at `kickAngle` radians above the horizontal, away from
    // him); nothing is changed.
    std::optional<Vector3d> KickVelocity(const Subject* sender, const Event& event, float kickDistance,
                                         float kickAngle, float kickPower) const;
    // The kick test with this creature's kick angle and power. When it passes, the creature's velocity
    // becomes the kick's and the result is true; the rest of the launch (sound, state, trail) is the
    // creature's.
    bool KickTest(const Subject* sender, const Event& event, float kickDistance);

    // The airborne contact handler. Triggers are ignored. A landing (contact below within 1 degree and a
    // vertical speed under the rest speed) stands the creature up and puts out its trail; any other
    // contact bounces it off (after the head-butt when it came down on Vozer's head) and leaves a dust
    // cloud. The caller requests the state the outcome leads to.
    AirborneOutcome HandleAirborneContact(const Event& event, const CreatureTuning& tuning,
                                          const AirborneStyle& style = AirborneStyle());

    // The dust cloud where the creature touched: "DustCloudFXVert" for a side contact (exactly
    // horizontal), else "DustCloudFX", `scale` times its archetype's size, turned so its bottom lies on
    // the touched surface.
    void SpawnDustCloud(const Vector3d& towardsOther, float rotation, float scale);
    // Switches the particle trail (the object's emitter, if any) on or off.
    void SetTrail(bool on);

    float m_kickAngle = kDefaultKickAngle;
    float m_kickPower = kDefaultKickPower;
    float m_walkSpeed = kDefaultWalkSpeed;

private:
    void HeadButt(const GameObject& vozer, const Vector3d& up, float share);
    // Turns the feet to the contact, pushes away from it and leaves a dust cloud (held back while the
    // style's dust timer runs).
    void Bounce(const Vector3d& towardsOther, const CreatureTuning& tuning, const AirborneStyle& style);
};
