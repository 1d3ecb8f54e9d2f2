// Math and physics: walks a creature sideways to a goal point by steering its Physics acceleration, and
// answers distance questions about the goal. It does not run by itself: behaviors call Navigate once a
// frame while they want to move. Movement is along x only; gravity and collisions stay with Physics and
// RigidBody. Setting a goal turns the creature to face it by mirroring its Transform scale.
#pragma once

#include "math/Point3d.h"
#include "objects/Component.h"

class Physics;
class Transform;

class Navigator : public Component
{
public:
    static constexpr ComponentType kType = NAVIGATOR;

    // A goal x of exactly this value means "no goal".
    static constexpr float kNoGoal = -55555.0f;
    // Vertical speed above which the creature counts as in the air and is not pushed sideways.
    static constexpr float kAirborneSpeed = 0.2f;
    // Seconds the push takes to reach the target speed from rest: it accelerates at speed / 0.5.
    static constexpr float kSpeedUpSeconds = 0.5f;

    // `speed` in world units per second, `stoppingDistance` in world units (the goal counts as reached
    // that close); `jumpHeight` is kept for the data's sake. The goal starts at (0, 0, 0). The owner's
    // Physics and Transform are taken now, so an archetype lists them before its Navigator.
    Navigator(GameObject* owner, float speed, float stoppingDistance, float jumpHeight);
    // The copy for `newOwner` (Clone).
    Navigator(const Navigator& source, GameObject* newOwner);

    // Copies speed, stopping distance and jump height onto `newOwner`, with the goal back at (0, 0, 0)
    // ("Component Copied  : [NAVIGATOR]").
    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // "Speed", "StoppingDistance" and "JumpHeight", all required, stored as they are.
    bool ReadJSON(JsonReader& block) override;

    // Sets the goal and turns the creature towards it when it faces away.
    void SetGoal(const Point3d& goal);
    const Point3d& GetGoal() const { return m_goal; }
    bool HasGoal() const { return m_goal.x != kNoGoal; }
    // Only positive speeds are taken.
    void SetSpeed(float speed);
    float GetSpeed() const { return m_speed; }
    float GetStoppingDistance() const { return m_stoppingDistance; }
    float GetJumpHeight() const { return m_jumpHeight; }

    // One steering step: pushes towards the goal until the speed passes the target, then coasts; no push
    // while in the air. True when there is no goal or the goal was reached by this step (which stops the
    // creature sideways and clears the goal). A creature without a Physics or Transform cannot be
    // steered: true at once.
    bool Navigate();
    // Stops sideways motion and any push, and clears the goal.
    void Stop();
    // Distance from the creature to `point`: in x alone, in y alone, or both (with neither flag);
    // 0 with both flags. A creature without a Transform is nowhere: MaxFloat.
    float DistanceTo(const Point3d& point, bool xOnly, bool yOnly) const;
    // Within the stopping distance (measured as DistanceTo); with both flags, true only when there is
    // no goal.
    bool IsNear(const Point3d& point, bool xOnly, bool yOnly) const;

private:
    // The owner's Physics and Transform; looked up again when they were not there at construction.
    Physics* Body() const;
    Transform* Place() const;
    // Reached: no sideways speed, no push, no goal.
    void Arrive(Physics& physics);

    Point3d m_goal{0.0f, 0.0f, 0.0f};
    float m_speed;
    float m_stoppingDistance;
    float m_jumpHeight;
    // The owner's components (not owned): they live as long as the owner, and so does this navigator.
    mutable Physics* m_physics;
    mutable Transform* m_transform;
};
