/*
 * Turns a countdown into the width of a bar. SETUP must come before START, because it records the
 * full size and place from which OnUpdate works out each redraw; scaling the current size instead
 * would shrink the bar cumulatively.
 */
#include "behaviors/BehaviorLevelTimer.h"

#include "engine/JsonFile.h"
#include "engine/Trace.h"
#include "physics/Transform.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

BehaviorLevelTimer::BehaviorLevelTimer(GameObject* owner) : Behavior(owner, STATE_COUNT), m_timer(owner)
{
    StartFrom(SETUP);
}

BehaviorLevelTimer::BehaviorLevelTimer(const BehaviorLevelTimer& source, GameObject* newOwner)
    : Behavior(source, newOwner), m_timer(newOwner)
{
    // Only the interval is carried over, not the time left, so a copy counts from the full time.
    m_timer.SetInterval(source.m_timer.GetInterval());
    StartFrom(SETUP);
}

std::unique_ptr<Component> BehaviorLevelTimer::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorLevelTimer>(*this, newOwner);
}

bool BehaviorLevelTimer::ReadJSON(JsonReader& block)
{
    float interval = 0.0f;
    if (block.Float("Interval", interval))
    {
        // Zero has to be kept out because OnUpdate divides by the interval.
        if (interval > 0.0f)
        {
            m_timer.SetInterval(interval);
        }
        else
        {
            block.Fail("Interval", "must be a positive number of seconds");
        }
    }
    block.CheckKnownKeys({"Interval"});
    return block.Ok();
}

bool BehaviorLevelTimer::OnNotify(Subject*, Event*)
{
    return false;
}

void BehaviorLevelTimer::OnEnter()
{
    switch (m_currState)
    {
    case SETUP:
        if (const Transform* place = Own<Transform>())
        {
            m_initialScale = place->GetScale();
            m_initialTranslation = place->GetTranslation();
        }
        m_nextState = START;
        break;
    case START:
        m_timer.Start();
        m_outOfTimeRaised = false;
        m_framesRunning = 0;
        m_nextState = RUNNING;
        break;
    default:
        break;
    }
}

void BehaviorLevelTimer::OnUpdate(float dt)
{
    // Tests the requested state, so counting can begin once START has asked for RUNNING, before
    // that becomes the current state.
    if (m_nextState != RUNNING)
    {
        return;
    }
    m_timer.Update(dt);
    ++m_framesRunning;
    // The countdown can overshoot zero by one frame before the timer stops it: the bar is empty then,
    // never turned inside out.
    const float left = std::clamp(m_timer.GetRemaining() / m_timer.GetInterval(), 0.0f, 1.0f);
    if (Transform* place = Own<Transform>())
    {
        // With a full width of 8 and 15 of 60 seconds left, the width is 2 and the centre moves 3
        // to the right: the right end stays 4 from the original centre.
        const float width = m_initialScale.x * left;
        place->SetScale(width, m_initialScale.y);
        place->SetTranslation(m_initialTranslation + Vector3d((m_initialScale.x - width) / 2.0f, 0.0f));
    }
    if (m_timer.GetRemaining() <= 0.0f && !m_outOfTimeRaised)
    {
        Raise("OutOfTime");
        m_outOfTimeRaised = true;
        // Formatted apart, so the shared trace stream keeps its own number format.
        std::ostringstream counted;
        // Includes any overshoot: an interval of 60 with -0.01 remaining gives 60.01.
        counted << std::fixed << std::setprecision(2) << m_timer.GetInterval() - m_timer.GetRemaining();
        Trace::Stream() << "LEVEL TIMER: out of time after " << counted.str() << " s of game time in "
                        << m_framesRunning << " frames\n";
    }
}
