/*
 * Moves a platform back and forth between its starting place and its linked marker. Entering SETUP
 * records both ends; after that WAITING and MOVING alternate, with m_goal as the end ahead. The
 * body type picks one of two drives, by velocity or by position, and both finish a trip in Arrive,
 * which swaps the ends and restarts the wait. A player's contact can cut a wait short.
 */
#include "behaviors/BehaviorMovingPlatform.h"

#include "behaviors/CollisionContact.h"
#include "engine/JsonFile.h"
#include "objects/Event.h"
#include "physics/Physics.h"
#include "physics/Transform.h"

#include <optional>
#include <utility>

BehaviorMovingPlatform::BehaviorMovingPlatform(GameObject* owner) : Behavior(owner, STATE_COUNT)
{
    StartFrom(SETUP);
}

// The wait starts in full from the source's pause, not from what its timer has left. The start and
// the far end are not copied, since the clone finds its own on entering SETUP.
BehaviorMovingPlatform::BehaviorMovingPlatform(const BehaviorMovingPlatform& source, GameObject* newOwner)
    : Behavior(source, newOwner), m_goal(source.m_goal), m_speed(source.m_speed), m_pause(source.m_pause),
      m_pauseTimer(source.m_pause)
{
    StartFrom(SETUP);
}

std::unique_ptr<Component> BehaviorMovingPlatform::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorMovingPlatform>(*this, newOwner);
}

void BehaviorMovingPlatform::CheckTravel(const JsonReader& block, const char* speedKey, const char* pauseKey)
{
    block.CheckAbove(speedKey, 0, "a platform without speed never leaves its place");
    block.CheckAtLeast(pauseKey, 0, "the wait at each end, in seconds");
}

bool BehaviorMovingPlatform::ReadJSON(JsonReader& block)
{
    // "Goal" is looked up by hand because it is optional. The object check has to come before the
    // block's members are walked.
    if (block.IsObject())
    {
        for (const JsonMember& member : block.Block()->GetObject())
        {
            if (member.name == "Goal")
            {
                block.PointValue(member.value, "Goal", m_goal);
            }
        }
    }
    const bool audio = ReadAudioBlock(block);
    block.Float("MovementSpeed", m_speed);
    block.Float("Pause", m_pause);
    block.CheckKnownKeys({"Goal", "Audio", "MovementSpeed", "Pause"});
    CheckTravel(block, "MovementSpeed", "Pause");
    m_pauseTimer = m_pause;
    return block.Ok() && audio;
}

void BehaviorMovingPlatform::OnEnter()
{
    if (m_currState == SETUP)
    {
        m_nextState = WAITING;
        if (const Transform* place = Own<Transform>())
        {
            m_start = place->GetTranslation();
        }
        const Transform* marker =
            GetLinkedObject() != nullptr ? GetLinkedObject()->GetComponent<Transform>() : nullptr;
        // Without a marker CanTravel stays false, even if the data gave a "Goal".
        m_hasFarEnd = marker != nullptr;
        if (m_hasFarEnd)
        {
            m_goal = marker->GetTranslation();
        }
        // The first wait runs on the timer the platform was made with (its archetype's "Pause"); a
        // level's "PauseTime" sets every wait after it.
    }
    PlayStateSound(m_currState);
}

void BehaviorMovingPlatform::OnExit()
{
    StopStateSound();
}

void BehaviorMovingPlatform::OnUpdate(float dt)
{
    if (!CanTravel())
    {
        return;
    }
    const Physics* body = Own<Physics>();
    if (body == nullptr)
    {
        return;
    }
    if (body->GetBodyType() == HEAVY_BODY)
    {
        UpdateByVelocity(dt);
    }
    else if (body->GetBodyType() == STATIC_BODY)
    {
        UpdateByPosition(dt);
    }
}

// The velocity set by StartTrip does the moving; this only counts time and decides when a wait or
// a trip is over.
void BehaviorMovingPlatform::UpdateByVelocity(float dt)
{
    Physics* body = Own<Physics>();
    const Transform* place = Own<Transform>();
    if (place == nullptr)
    {
        return;
    }
    if (m_currState == WAITING)
    {
        m_pauseTimer -= dt;
        if (m_pauseTimer <= 0.0f)
        {
            StartTrip();
        }
    }
    else if (m_currState == MOVING)
    {
        m_pauseTimer -= dt;
        // Ends the trip when the next step would pass the goal: at speed 4 and dt 0.1 that is with
        // less than 0.4 left. The platform stops where it is, without being placed on the goal,
        // and the next trip is measured from there.
        if (body->GetVelocity().Length() * dt > Distance(place->GetTranslation(), m_goal) ||
            m_pauseTimer <= 0.0f)
        {
            Arrive();
        }
    }
}

// Callers check CanTravel first, because the trip time divides by m_speed.
void BehaviorMovingPlatform::StartTrip()
{
    Physics* body = Own<Physics>();
    const Transform* place = Own<Transform>();
    if (body == nullptr || place == nullptr)
    {
        return;
    }
    const Vector3d toGoal = m_goal - place->GetTranslation();
    const float length = toGoal.Length();
    if (length <= 0.0f)
    {
        // Already at the far end: nothing to travel, so the ends swap and the wait starts again.
        Arrive();
        return;
    }
    // Scaling by speed over length gives a velocity of exactly m_speed. With toGoal (3, 4) and
    // speed 10 the factor is 2, the velocity (6, 8), and the time limit 5 / 10 * 1.25 = 0.625
    // seconds.
    body->SetVelocity(toGoal * (m_speed / length));
    m_pauseTimer = length / m_speed * kTripAllowance;
    m_nextState = MOVING;
}

void BehaviorMovingPlatform::Arrive()
{
    if (Physics* body = Own<Physics>(); body != nullptr && body->GetBodyType() == HEAVY_BODY)
    {
        body->SetVelocity(Vector3d(0.0f, 0.0f));
    }
    // This also runs when a trip times out, so a blocked platform next heads for the end it came
    // from.
    std::swap(m_start, m_goal);
    m_pauseTimer = m_pause;
    m_nextState = WAITING;
}

void BehaviorMovingPlatform::UpdateByPosition(float dt)
{
    Transform* place = Own<Transform>();
    if (place == nullptr)
    {
        return;
    }
    // The timer keeps falling during a trip too, but here it is only read while waiting, and
    // Arrive sets it again.
    m_pauseTimer -= dt;
    if (m_currState == WAITING && m_pauseTimer < 0.0f)
    {
        m_nextState = MOVING;
    }
    // The update that ends the wait does not step yet; movement begins once MOVING is the current
    // state.
    if (m_currState != MOVING)
    {
        return;
    }
    const Point3d at = place->GetTranslation();
    const float remaining = Distance(at, m_goal);
    const Vector3d step = (m_goal - at).NormalizeOr(Vector3d(0.0f, 0.0f)) * (m_speed * dt);
    Point3d next = at + step;
    // A step that reaches the end (or would pass it) lands on it: a platform resting exactly on its end
    // has no direction left to step in.
    if (Distance(at, next) >= remaining)
    {
        next = Point3d(m_goal.x, m_goal.y, at.z);
        Arrive();
    }
    place->SetTranslation(next);
}

bool BehaviorMovingPlatform::OnNotify(Subject* sender, Event* event)
{
    if (!IsOwnComponent(sender, COLLIDER))
    {
        return false;
    }
    const std::optional<CollisionContact> contact = CollisionContact::Of(event, GetOwner());
    if (!contact || contact->other->Name().find("Player") == std::string::npos)
    {
        return false;
    }
    // Stepped on while waiting: the wait ends now. A trip under way goes on as it was.
    const Physics* body = Own<Physics>();
    // Testing the next state rather than the current one keeps a second contact before the state
    // change from starting the trip again.
    if (CanTravel() && body != nullptr && m_nextState == WAITING)
    {
        if (body->GetBodyType() == HEAVY_BODY)
        {
            StartTrip();
        }
        else if (body->GetBodyType() == STATIC_BODY)
        {
            m_nextState = MOVING;
        }
    }
    return true;
}
