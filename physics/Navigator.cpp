/*
 * Steers by writing to the owner's Physics and never moves the Transform itself: Navigate sets the
 * acceleration, and the motion follows when Physics integrates it. A new target needs SetGoal
 * first, since arriving or stopping writes kNoGoal into the goal's x, after which Navigate only
 * clears the push.
 */
#include "physics/Navigator.h"

#include "engine/JsonFile.h"
#include "math/MathUtils.h"
#include "objects/GameObject.h"
#include "physics/Physics.h"
#include "physics/Transform.h"

#include <cmath>

Navigator::Navigator(GameObject* owner, float speed, float stoppingDistance, float jumpHeight)
    : Component(NAVIGATOR, owner), m_speed(speed), m_stoppingDistance(stoppingDistance),
      m_jumpHeight(jumpHeight), m_physics(owner != nullptr ? owner->GetComponent<Physics>() : nullptr),
      m_transform(owner != nullptr ? owner->GetComponent<Transform>() : nullptr)
{
}

Navigator::Navigator(const Navigator& source, GameObject* newOwner)
    : Component(source, newOwner), m_speed(source.m_speed), m_stoppingDistance(source.m_stoppingDistance),
      m_jumpHeight(source.m_jumpHeight),
      m_physics(newOwner != nullptr ? newOwner->GetComponent<Physics>() : nullptr),
      m_transform(newOwner != nullptr ? newOwner->GetComponent<Transform>() : nullptr)
{
}

std::unique_ptr<Component> Navigator::Clone(GameObject* newOwner) const
{
    return std::make_unique<Navigator>(*this, newOwner);
}

bool Navigator::ReadJSON(JsonReader& block)
{
    // Values go into locals first, so a block that fails a check leaves the navigator as it was.
    float speed = 0.0f;
    float stoppingDistance = 0.0f;
    float jumpHeight = 0.0f;
    block.Float("Speed", speed);
    block.Float("StoppingDistance", stoppingDistance);
    block.Float("JumpHeight", jumpHeight);
    block.CheckKnownKeys({"Speed", "StoppingDistance", "JumpHeight"});
    block.CheckAbove("Speed", 0, "a creature without speed never walks");
    block.CheckAtLeast("StoppingDistance", 0, "with a negative stopping distance a creature never arrives");
    if (!block.Ok())
    {
        return false;
    }
    m_speed = speed;
    m_stoppingDistance = stoppingDistance;
    m_jumpHeight = jumpHeight;
    return true;
}

Physics* Navigator::Body() const
{
    // Only a missing component is looked up again; once found, the pointer is kept and later calls
    // skip the search.
    if (m_physics == nullptr && GetOwner() != nullptr)
    {
        m_physics = GetOwner()->GetComponent<Physics>();
    }
    return m_physics;
}

Transform* Navigator::Place() const
{
    if (m_transform == nullptr && GetOwner() != nullptr)
    {
        m_transform = GetOwner()->GetComponent<Transform>();
    }
    return m_transform;
}

void Navigator::SetGoal(const Point3d& goal)
{
    m_goal = goal;
    Transform* transform = Place();
    if (transform == nullptr)
    {
        return;
    }
    const Vector2d scale = transform->GetScale();
    // A positive x scale means facing +x. At x = 5 with scale 2, a goal at x = 1 gives differing
    // signs, so the scale becomes -2; a goal at x = 9 leaves it alone.
    if (Sign(m_goal.x - transform->GetTranslation().x) != Sign(scale.x))
    {
        transform->SetScale(-scale.x, scale.y);
    }
}

void Navigator::SetSpeed(float speed)
{
    if (speed > 0.0f)
    {
        m_speed = speed;
    }
}

void Navigator::Arrive(Physics& physics)
{
    // The vertical speed is kept so that a creature arriving in mid-air goes on falling.
    physics.SetVelocity(Vector3d(0.0f, physics.GetVelocity().y));
    physics.SetAcceleration(Vector3d(0.0f, 0.0f));
    m_goal.x = kNoGoal;
}

bool Navigator::Navigate()
{
    Physics* physics = Body();
    const Transform* transform = Place();
    if (physics == nullptr || transform == nullptr)
    {
        return true;
    }
    if (!HasGoal())
    {
        physics->SetAcceleration(Vector3d(0.0f, 0.0f));
        return true;
    }
    const float ownX = transform->GetTranslation().x;
    if (Abs(ownX - m_goal.x) <= m_stoppingDistance)
    {
        Arrive(*physics);
        return true;
    }
    // Whole units only: a goal less than one unit away counts as reached whatever the stopping distance.
    const float wholeUnits = std::trunc(m_goal.x - ownX);
    // From x = 10, a goal at 10.7 truncates to 0 and counts as reached, while one at 8.5 gives -1
    // and so a direction of -1.
    if (wholeUnits == 0.0f)
    {
        Arrive(*physics);
        return true;
    }
    const float direction = wholeUnits > 0.0f ? 1.0f : -1.0f;

    const Vector3d velocity = physics->GetVelocity();
    // Multiplying by the direction measures speed towards the goal: with target 3 and the goal to
    // the left, -4 counts as 4 and coasts, while +4 counts as -4 and is still pushed back.
    if (direction * velocity.x > m_speed || Abs(velocity.y) > kAirborneSpeed)
    {
        // Already faster than the target towards the goal, or in the air: coast.
        physics->SetAcceleration(Vector3d(0.0f, 0.0f));
        return false;
    }
    // At the target speed the push is left as it stands, not cleared, so it goes on working
    // against friction until the speed passes the target.
    if (nearval(velocity.x, direction * m_speed))
    {
        return false;
    }
    Vector3d acceleration = physics->GetAcceleration();
    // With speed 3 and the goal to the left this is 3 / 0.5 * -1 = -6, and a mass of 2 makes it
    // -12. Only x is replaced, so a vertical push set elsewhere survives.
    acceleration.x = m_speed / kSpeedUpSeconds * direction;
    // Floor friction grows with mass, so heavier creatures push harder to keep pace.
    if (physics->GetMass() > 1.0f)
    {
        acceleration.x *= physics->GetMass();
    }
    physics->SetAcceleration(acceleration);
    return false;
}

void Navigator::Stop()
{
    m_goal.x = kNoGoal;
    // The goal is already cleared by now, even when there is no Physics to halt.
    if (Physics* physics = Body())
    {
        physics->SetVelocity(Vector3d(0.0f, physics->GetVelocity().y));
        physics->SetAcceleration(Vector3d(0.0f, 0.0f));
    }
}

float Navigator::DistanceTo(const Point3d& point, bool xOnly, bool yOnly) const
{
    if (xOnly && yOnly)
    {
        return 0.0f;
    }
    const Transform* transform = Place();
    if (transform == nullptr)
    {
        // Too far for any ordinary stopping distance, so IsNear answers false.
        return MaxFloat;
    }
    const Point3d& own = transform->GetTranslation();
    if (xOnly)
    {
        return Distance(Point3d(own.x, 0.0f, 0.0f), Point3d(point.x, 0.0f, 0.0f));
    }
    if (yOnly)
    {
        return Distance(Point3d(0.0f, own.y, 0.0f), Point3d(0.0f, point.y, 0.0f));
    }
    return Distance(own, point);
}

bool Navigator::IsNear(const Point3d& point, bool xOnly, bool yOnly) const
{
    if (xOnly && yOnly)
    {
        return !HasGoal();
    }
    return DistanceTo(point, xOnly, yOnly) <= m_stoppingDistance;
}
