/*
 * Takes a screen object through a start wait, a steady scroll and an end wait, then asks the game
 * services for the next state. OnUpdate counts the waits down and chooses m_nextState, OnEnter
 * sets the velocity for the state entered, and OnExit of the end wait makes the request. A skip
 * key or a PointOccupied event from the object's own collider makes the same request in whatever
 * state the roll is.
 */
#include "ui/BehaviorScroll.h"

#include "behaviors/GameServices.h"
#include "engine/JsonFile.h"
#include "graphics/Graphics.h"
#include "input/MenuKeys.h"
#include "objects/Event.h"
#include "physics/BoxCollider.h"
#include "physics/Physics.h"

BehaviorScroll::BehaviorScroll(GameObject* owner) : Behavior(owner)
{
    StartFrom(WAITING_TO_START);
}

// The waits are copied as they stand, not reset to their defaults, so a copy of a half-run screen
// would get only the time left. The state does restart.
BehaviorScroll::BehaviorScroll(const BehaviorScroll& source, GameObject* newOwner)
    : Behavior(source, newOwner), m_nextLevel(source.m_nextLevel), m_startWait(source.m_startWait),
      m_scrollTime(source.m_scrollTime), m_endWait(source.m_endWait),
      m_scrollVelocity(source.m_scrollVelocity), m_edgePoint(source.m_edgePoint)
{
    StartFrom(WAITING_TO_START);
}

std::unique_ptr<Component> BehaviorScroll::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorScroll>(*this, newOwner);
}

bool BehaviorScroll::ReadJSON(JsonReader& block)
{
    block.String("NextLevel", m_nextLevel);
    if (!m_nextLevel.empty())
    {
        block.Refer("NextLevel", ReferenceKind::GameState, m_nextLevel);
    }
    block.Float("StartWait", m_startWait);
    block.Float("EndWait", m_endWait);
    block.OptionalVector2("ScrollVelocity", m_scrollVelocity);
    block.CheckKnownKeys({"NextLevel", "StartWait", "EndWait", "ScrollVelocity"});
    // Zero is allowed: that wait is then over at the first update that checks it.
    block.CheckAtLeast("StartWait", 0, "the seconds before the scrolling starts");
    block.CheckAtLeast("EndWait", 0, "the seconds after the scrolling ends");
    return block.Ok();
}

void BehaviorScroll::OnEnter()
{
    // The view is the camera's zoom wide and zoom / aspect high, whatever the window's own shape.
    const float viewHeight = Graphics::GetCameraZoom() / Graphics::GetAspectRatio();
    // Taken anew at each state change and then held, so a camera that moves during the scroll does
    // not move the point.
    m_edgePoint = Graphics::GetCameraPosition();
    // With a zoom of 32 and an aspect of 16/9 the view is 18 high, so a roll moving up gets the
    // point 9 below the camera. A vertical speed of exactly 0 takes the top edge.
    m_edgePoint.y += m_scrollVelocity.y > 0.0f ? -viewHeight / 2.0f : viewHeight / 2.0f;
    if (m_currState == SCROLLING)
    {
        SetVelocity(m_scrollVelocity);
    }
    else if (m_currState == WAITING_TO_FINISH)
    {
        SetVelocity(Vector2d(0.0f, 0.0f));
    }
}

void BehaviorScroll::SetVelocity(const Vector2d& velocity)
{
    if (Physics* physics = Own<Physics>())
    {
        physics->SetVelocity(Vector3d(velocity.x, velocity.y));
    }
}

bool BehaviorScroll::ReachedTheEdge(float dt)
{
    if (auto* box = Own<BoxCollider>())
    {
        // The box must cover the point when scrolling starts; if it does not, the first check
        // already ends the scroll.
        return !box->ContainsPoint(m_edgePoint, false);
    }
    // Tested before the countdown, so the update that uses up the time still returns false and the
    // next one ends the scroll.
    if (m_scrollTime <= 0.0f)
    {
        return true;
    }
    m_scrollTime -= dt;
    return false;
}

void BehaviorScroll::OnUpdate(float dt)
{
    // Returning here skips the state machine, so no wait runs down on a frame that asks to skip.
    if (IsSkipPressed())
    {
        Services().SetNextState(m_nextLevel, false);
        return;
    }
    switch (m_currState)
    {
    case WAITING_TO_START:
        // A wait of 2 seconds at 0.5 a frame reaches 0 on the fourth update, and the fifth changes
        // the state.
        if (m_startWait <= 0.0f)
        {
            m_nextState = SCROLLING;
        }
        else
        {
            m_startWait -= dt;
        }
        break;
    case SCROLLING:
        if (ReachedTheEdge(dt))
        {
            m_nextState = WAITING_TO_FINISH;
        }
        break;
    case WAITING_TO_FINISH:
        if (m_endWait <= 0.0f)
        {
            // This change is what makes OnExit run for the end wait, and OnExit holds the request
            // for the next level.
            m_nextState = WAITING_TO_START;
        }
        else
        {
            m_endWait -= dt;
        }
        break;
    default:
        break;
    }
}

void BehaviorScroll::OnExit()
{
    // Leaving the final wait asks for the next screen; until the switch takes effect the spent start wait
    // lets the roll move on again.
    if (m_currState == WAITING_TO_FINISH)
    {
        Services().SetNextState(m_nextLevel, false);
    }
}

bool BehaviorScroll::OnNotify(Subject* sender, Event* event)
{
    if (event != nullptr && IsOwnComponent(sender, COLLIDER) && event->name == "PointOccupied")
    {
        Services().SetNextState(m_nextLevel, false);
    }
    return false;
}
