/*
 * Moves a body one step at a time: Update caps the time step, then either integrates a moving body
 * or, for a static one, zeroes its motion and measures how fast other code carried it. Integrate
 * turns acceleration into velocity and velocity into a new Transform position, in that order, with
 * drag, the speed cap and the snap to rest in between. The setters for drag, mass, restitution and
 * friction fold negative input to positive, and ReadJSON goes through them so that loaded data
 * obeys the same limits.
 */
#include "physics/Physics.h"

#include "engine/JsonFile.h"
#include "math/MathUtils.h"
#include "objects/GameObject.h"
#include "physics/Transform.h"

#include <cmath>
#include <string>

namespace
{
// Lower bound for restitution: setting 0 or -0.05 stores 0.1.
constexpr float kMinRestitution = 0.1f;

bool IsFinite(const Tuple4& value)
{
    // Only x and y are tested, the two axes a body moves along.
    return std::isfinite(value.x) && std::isfinite(value.y);
}
} // namespace

Physics::Physics(GameObject* owner) : Component(PHYSICS, owner) {}

std::unique_ptr<Component> Physics::Clone(GameObject* newOwner) const
{
    // The carried position and velocity are left out: they describe where the source was last
    // seen, and the copy has its own place to measure from.
    auto copy = std::make_unique<Physics>(newOwner);
    copy->m_previousPosition = m_previousPosition;
    copy->m_velocity = m_velocity;
    copy->m_acceleration = m_acceleration;
    copy->m_angularVelocity = m_angularVelocity;
    copy->m_drag = m_drag;
    copy->m_mass = m_mass;
    copy->m_restitution = m_restitution;
    copy->m_frictionFactor = m_frictionFactor;
    copy->m_bodyType = m_bodyType;
    copy->m_applyGravity = m_applyGravity;
    return copy;
}

void Physics::SetDrag(float drag)
{
    m_drag = Abs(drag);
}

void Physics::SetMass(float mass)
{
    m_mass = Abs(mass);
}

void Physics::SetRestitution(float restitution)
{
    const float value = Abs(restitution);
    m_restitution = value < kMinRestitution ? kMinRestitution : value;
}

void Physics::SetFrictionFactor(float frictionFactor)
{
    m_frictionFactor = Abs(frictionFactor);
}

void Physics::WriteJSON() const
{
    JsonFile& json = JsonFile::Shared();
    json.BeginBlock("Physics");
    json.WriteVector2("Velocity", Vector2d(m_velocity));
    json.WriteVector2("Acceleration", Vector2d(m_acceleration));
    json.WriteDouble("AngularVelocity", m_angularVelocity);
    json.WriteDouble("Drag", m_drag);
    json.WriteDouble("Mass", m_mass);
    json.WriteDouble("Restitution", m_restitution);
    json.WriteDouble("FrictionFactor", m_frictionFactor);
    json.WriteInt("Type", m_bodyType);
    json.WriteBool("ApplyGravity", m_applyGravity);
    json.EndBlock();
}

bool Physics::ReadJSON(JsonReader& block)
{
    if (!block.IsObject())
    {
        return false;
    }
    bool foundVelocity = false;
    bool foundAcceleration = false;
    // The two vectors are found by walking the members, so the first of a duplicated key wins and
    // a missing one leaves the old value. They are stored at once, whereas the numbers below wait
    // until the whole block has passed.
    for (const JsonMember& member : block.Block()->GetObject())
    {
        if (foundVelocity && foundAcceleration)
        {
            break;
        }
        const std::string name = member.name.GetString();
        Vector2d value;
        if (name == "Velocity" && !foundVelocity)
        {
            foundVelocity = true;
            if (block.Vector2Value(member.value, "Velocity", value))
            {
                SetVelocity(Vector3d(value));
            }
        }
        else if (name == "Acceleration" && !foundAcceleration)
        {
            foundAcceleration = true;
            if (block.Vector2Value(member.value, "Acceleration", value))
            {
                SetAcceleration(Vector3d(value));
            }
        }
    }

    float angularVelocity = 0.0f;
    float drag = 0.0f;
    float mass = 0.0f;
    float restitution = 0.0f;
    float frictionFactor = 0.0f;
    int bodyType = 0;
    bool applyGravity = false;
    // Every key is read even after a failure, so one load reports every problem of the block.
    block.Float("AngularVelocity", angularVelocity);
    block.Float("Drag", drag);
    block.Float("Mass", mass);
    block.Float("Restitution", restitution);
    block.Float("FrictionFactor", frictionFactor);
    block.Int("Type", bodyType);
    block.Bool("ApplyGravity", applyGravity);
    block.CheckKnownKeys({"Velocity", "Acceleration", "AngularVelocity", "Drag", "Mass", "Restitution",
                          "FrictionFactor", "Type", "ApplyGravity"});
    block.CheckBetween("Type", 0, 2, "a body is 0 (static), 1 (dynamic) or 2 (heavy)");
    block.CheckBetween("Drag", 0, 1,
                       "the share of its speed a body loses each frame; above 1 it turns round");
    if (!block.Ok())
    {
        return false;
    }
    SetAngularVelocity(angularVelocity);
    SetDrag(drag);
    SetMass(mass);
    SetRestitution(restitution);
    SetFrictionFactor(frictionFactor);
    SetBodyType(bodyType);
    SetApplyGravity(applyGravity);
    return true;
}

void Physics::Update(float dt)
{
    // After a long frame the body covers less than the real time would ask, instead of leaping far
    // in one step.
    if (dt > kMaxStep)
    {
        dt = kMaxStep;
    }
    if (m_bodyType != STATIC_BODY)
    {
        Integrate(dt);
        return;
    }
    // Whatever velocity, push or spin game code gave a static body is dropped here on each update.
    m_velocity = Vector3d(0.0f, 0.0f);
    m_acceleration = Vector3d(0.0f, 0.0f);
    m_angularVelocity = 0.0f;
    // Game code may carry a static body by its position; contacts need to know it is coming.
    m_carriedVelocity = Vector3d(0.0f, 0.0f);
    const Transform* transform = GetOwner()->GetComponent<Transform>();
    if (transform == nullptr)
    {
        return;
    }
    const Point3d& at = transform->GetTranslation();
    // The first update has no earlier place to compare with, and a zero step would divide by zero.
    if (m_carriedFromKnown && dt > 0.0f)
    {
        // Distance over time: a body carried from x = 10 to x = 10.1 in a step of 0.01 has a
        // carried velocity of 10.
        const Vector3d carried = (at - m_carriedFrom) * (1.0f / dt);
        if (IsFinite(carried))
        {
            m_carriedVelocity = carried;
        }
    }
    // Stored even when no speed could be measured, so the next update measures from here and not
    // across several frames.
    m_carriedFrom = at;
    m_carriedFromKnown = true;
}

void Physics::Integrate(float dt)
{
    Transform* transform = GetOwner()->GetComponent<Transform>();
    if (transform == nullptr)
    {
        return;
    }
    Point3d position = transform->GetTranslation();
    m_previousPosition = position;

    const Vector3d acceleration = m_applyGravity ? m_acceleration + kGravity : m_acceleration;
    // Velocity changes before position does, so a push already moves the body in the step that
    // applies it.
    m_velocity = m_velocity + acceleration * dt;
    // Drag works per step, not per second: 0.1 leaves 9 of a speed of 10, and 1 leaves none.
    // Coming after the push, it also takes its share of the speed just gained.
    m_velocity = m_velocity * (1.0f - m_drag);
    if (m_velocity.Length() > kMaxSpeed)
    {
        // Scaling the unit direction caps the speed without bending the path.
        m_velocity = m_velocity.NormalizeOr(Vector3d(0.0f, 0.0f)) * kMaxSpeed;
    }
    // Only sideways motion snaps to rest: gravity does not count as a push.
    if (Abs(m_velocity.x) < kSnapSpeed && m_acceleration.x == 0.0f)
    {
        m_velocity.x = 0.0f;
    }

    position = position + m_velocity * dt;
    const float rotation = transform->GetRotation() + m_angularVelocity * dt;
    // A broken push (a non-finite velocity or spin set by game code) stops the body where it is rather
    // than sending it nowhere.
    if (!IsFinite(position))
    {
        // Returning before the Transform is written keeps its last good position, and the rotation
        // is not touched either.
        m_velocity = Vector3d(0.0f, 0.0f);
        return;
    }
    transform->SetTranslation(position);
    if (std::isfinite(rotation))
    {
        transform->SetRotation(rotation);
    }
    else
    {
        // A bad spin costs only the turn: the new position is already stored.
        m_angularVelocity = 0.0f;
    }
}
