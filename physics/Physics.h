// Math and physics: the component that moves a game object. It holds the body's velocity, acceleration
// and spin, integrates them once a frame into the owner's Transform, and carries the material values
// (mass, restitution, friction, body type) that the rigid-body response reads. Updated by the physics
// manager while its object is active; read and steered by behaviors and the navigator.
//
// Units: world units and seconds; y points up, so gravity pulls towards negative y.
#pragma once

#include "math/Point3d.h"
#include "math/Vector3d.h"
#include "objects/Component.h"

// Body types: who is moved when two bodies meet (see RigidBody).
enum BodyType : int
{
    STATIC_BODY = 0,
    DYNAMIC_BODY = 1,
    // Moved like a dynamic body, but never pushed by dynamic bodies; pushes them instead.
    HEAVY_BODY = 2,
};

class Physics : public Component
{
public:
    static constexpr ComponentType kType = PHYSICS;

    // Shared by every body that applies gravity, in world units per second squared.
    static constexpr Vector3d kGravity{0.0f, -25.0f};
    // The longest step integrated at once, in seconds: a slow frame never tunnels further than this.
    static constexpr float kMaxStep = 0.01667f;
    // The speed cap, in world units per second.
    static constexpr float kMaxSpeed = 35.0f;
    // Horizontal speeds below this stop dead when nothing pushes sideways, so bodies come to rest.
    static constexpr float kSnapSpeed = 0.15f;

    // Velocity and acceleration zero, no spin, no drag, mass 1, restitution 0.99, friction factor 1,
    // a dynamic body that applies gravity.
    explicit Physics(GameObject* owner);

    // Copies every setting (previous position, motion, material, type, gravity) onto `newOwner`.
    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    void WriteJSON() const override;
    // "Velocity" and "Acceleration" optional ({"x", "y"}); "AngularVelocity", "Drag", "Mass",
    // "Restitution", "FrictionFactor", "Type" (integer) and "ApplyGravity" (bool) required.
    bool ReadJSON(JsonReader& block) override;
    // One integration step over `dt` seconds (clamped to kMaxStep). A static body never moves and ends
    // every step at rest.
    void Update(float dt) override;

    const Vector3d& GetVelocity() const { return m_velocity; }
    // How the body moves: its velocity, or for a static body that game code carries by position (a
    // lift, a press) how far it was carried over the latest step, per second.
    Vector3d GetMotion() const { return m_bodyType == STATIC_BODY ? m_carriedVelocity : m_velocity; }
    void SetVelocity(const Vector3d& velocity) { m_velocity = velocity; }
    const Vector3d& GetAcceleration() const { return m_acceleration; }
    void SetAcceleration(const Vector3d& acceleration) { m_acceleration = acceleration; }
    // Radians per second.
    float GetAngularVelocity() const { return m_angularVelocity; }
    void SetAngularVelocity(float angularVelocity) { m_angularVelocity = angularVelocity; }
    // Fraction of the velocity removed each step (not scaled by the step's length). Stored as its
    // absolute value.
    float GetDrag() const { return m_drag; }
    void SetDrag(float drag);
    // Stored as its absolute value; 0 is allowed.
    float GetMass() const { return m_mass; }
    void SetMass(float mass);
    // Stored as its absolute value, but never below 0.1.
    float GetRestitution() const { return m_restitution; }
    void SetRestitution(float restitution);
    // Stored as its absolute value.
    float GetFrictionFactor() const { return m_frictionFactor; }
    void SetFrictionFactor(float frictionFactor);
    // Stored unchanged: types outside 0 to 2 integrate like dynamic bodies and meet nobody.
    int GetBodyType() const { return m_bodyType; }
    void SetBodyType(int bodyType) { m_bodyType = bodyType; }
    bool GetApplyGravity() const { return m_applyGravity; }
    void SetApplyGravity(bool applyGravity) { m_applyGravity = applyGravity; }
    // The owner's translation at the start of the latest integration step.
    const Point3d& GetPreviousPosition() const { return m_previousPosition; }

private:
    void Integrate(float dt);

    Point3d m_previousPosition{0.0f, 0.0f, 0.0f};
    // A static body's place at its latest step, once it has had one, and how fast it was carried there.
    Point3d m_carriedFrom{0.0f, 0.0f, 0.0f};
    bool m_carriedFromKnown = false;
    Vector3d m_carriedVelocity;
    Vector3d m_velocity;
    Vector3d m_acceleration;
    float m_angularVelocity = 0.0f;
    float m_drag = 0.0f;
    float m_mass = 1.0f;
    float m_restitution = 0.99f;
    float m_frictionFactor = 1.0f;
    int m_bodyType = DYNAMIC_BODY;
    bool m_applyGravity = true;
};
