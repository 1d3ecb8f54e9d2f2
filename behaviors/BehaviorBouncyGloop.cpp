/*
 * Follows Vozer, walking when he is close and rolling when he is far. OnUpdate chooses by distance
 * and renews the goal on each update of WALK and ROLL, because the target moves. CURL and UNCURL
 * are passages that wait for the owner's animation to report to OnNotify, giving the round IDLE,
 * CURL, ROLL, UNCURL, IDLE. A kick also arrives there and leads to AIRBORNE, from which contacts
 * lead to BOUNCE or IDLE. The tuning, kick and speeds included, is one object shared by all these
 * Gloops.
 */
#include "behaviors/BehaviorBouncyGloop.h"

#include "engine/JsonFile.h"
#include "math/MathUtils.h"
#include "objects/Event.h"
#include "physics/Navigator.h"
#include "physics/Physics.h"
#include "physics/Transform.h"

namespace
{
constexpr float kDegreesToRadians = kPi / 180.0f;
} // namespace

BehaviorBouncyGloop::BehaviorBouncyGloop(GameObject* owner)
    : BehaviorCreature(owner, STATE_COUNT), m_dustTimer(owner)
{
    StartFrom(IDLE);
}

// The dust timer is built for the new owner and not copied, because it is tied to the object it is
// made with.
BehaviorBouncyGloop::BehaviorBouncyGloop(const BehaviorBouncyGloop& source, GameObject* newOwner)
    : BehaviorCreature(source, newOwner), m_dustTimer(newOwner)
{
    StartFrom(IDLE);
}

std::unique_ptr<Component> BehaviorBouncyGloop::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorBouncyGloop>(*this, newOwner);
}

BouncyGloopTuning& BehaviorBouncyGloop::Tuning()
{
    static BouncyGloopTuning tuning;
    return tuning;
}

bool BehaviorBouncyGloop::ReadJSON(JsonReader& block)
{
    BouncyGloopTuning& tuning = Tuning();
    // The tuning holds radians and the key degrees, so 45 in the block is stored as about 0.785. A
    // block read later overwrites the value for Gloops that already exist.
    float kickDegrees = tuning.kickAngle / kDegreesToRadians;
    if (block.Float("KickAngle", kickDegrees))
    {
        tuning.kickAngle = kickDegrees * kDegreesToRadians;
    }
    block.Float("Power", tuning.kickPower);
    block.Float("WalkDistance", tuning.walkDistance);
    block.Float("WalkSpeed", tuning.walkSpeed);
    block.Float("RollSpeed", tuning.rollSpeed);
    block.Float("RestSpeed", tuning.creature.restSpeed);
    block.Float("KickDistance", tuning.creature.kickDistance);
    block.Float("HeadButtPower", tuning.creature.headButtPower);
    block.Float("HeadButtAngle", tuning.creature.headButtAngle);
    block.Float("BouncePower", tuning.creature.bouncePower);
    // Read into separate results so that a failed "Animations" does not skip "Audio" through
    // short-circuiting.
    const bool animations = ReadAnimationsBlock(block);
    const bool audio = ReadAudioBlock(block);
    block.CheckKnownKeys({"KickAngle", "Power", "WalkDistance", "WalkSpeed", "RollSpeed", "RestSpeed",
                          "KickDistance", "HeadButtPower", "HeadButtAngle", "BouncePower", "Animations",
                          "Audio"});
    block.CheckAbove("Power", 0, "a kick without power leaves the Gloop where it is");
    block.CheckAtLeast("WalkDistance", 0,
                       "the distance to Vozer below which the Gloop walks instead of rolling");
    return block.Ok() && animations && audio;
}

void BehaviorBouncyGloop::OnEnter()
{
    if (m_prevState == -1)
    {
        // A fresh copy never starts with its trail showing, wherever its archetype lists the emitter.
        SetTrail(false);
    }
    ShowStateAnimation(m_currState);
    // The kick plays the Airborne sound itself; bounces back into the air stay quiet.
    if (m_currState != AIRBORNE)
    {
        PlayStateSound(m_currState);
    }
}

void BehaviorBouncyGloop::OnExit()
{
    StopStateSound();
}

void BehaviorBouncyGloop::OnUpdate(float dt)
{
    // Advanced before the early return below, so it keeps running while there is no one to follow.
    m_dustTimer.Update(dt);
    const GameObject* vozer = FindVozer();
    const auto* vozerPlace = vozer != nullptr ? vozer->GetComponent<Transform>() : nullptr;
    auto* navigator = Own<Navigator>();
    // Without Vozer, or without legs, there is no one to follow: it waits where it is.
    if (vozerPlace == nullptr || navigator == nullptr)
    {
        // Only the following stops here. CURL, UNCURL, BOUNCE and flight still move on through
        // OnNotify.
        return;
    }
    const Point3d vozerAt = vozerPlace->GetTranslation();
    const BouncyGloopTuning& tuning = Tuning();
    switch (m_currState)
    {
    case IDLE:
        FollowFromIdle(vozerAt);
        break;
    case WALK:
        navigator->SetGoal(vozerAt);
        // Arrival is tested before distance, so a Gloop that has reached its goal goes idle and
        // does not curl up.
        if (navigator->Navigate())
        {
            m_nextState = IDLE;
        }
        else if (navigator->DistanceTo(vozerAt, true, false) > tuning.walkDistance)
        {
            // The roll speed is set now because ROLL itself renews only the goal.
            navigator->SetSpeed(tuning.rollSpeed);
            m_nextState = CURL;
        }
        break;
    // A roll has no way back to WALK: even when Vozer comes close it goes on until Navigate
    // returns true, then uncurls.
    case ROLL:
        navigator->SetGoal(vozerAt);
        if (navigator->Navigate())
        {
            m_nextState = UNCURL;
        }
        break;
    default:
        break;
    }
}

void BehaviorBouncyGloop::FollowFromIdle(const Point3d& vozerAt)
{
    // Used without a null test: OnUpdate, the caller, has already returned if there is no
    // Navigator.
    auto* navigator = Own<Navigator>();
    // Being near enough keeps it idle; without this test it would set off again right after
    // arriving.
    if (navigator->IsNear(vozerAt, true, false))
    {
        return;
    }
    const BouncyGloopTuning& tuning = Tuning();
    navigator->SetGoal(vozerAt);
    // With a walk distance of 5, a gap of 4 starts a walk and a gap of exactly 5 starts a curl. A
    // Gloop already walking changes over only above 5, so at exactly 5 it keeps walking.
    if (navigator->DistanceTo(vozerAt, true, false) < tuning.walkDistance)
    {
        navigator->SetSpeed(tuning.walkSpeed);
        m_nextState = WALK;
    }
    else
    {
        navigator->SetSpeed(tuning.rollSpeed);
        m_nextState = CURL;
    }
}

void BehaviorBouncyGloop::Launch(const Vector3d& velocity)
{
    // A stopped navigator has no goal left to steer the flying Gloop back towards Vozer.
    if (auto* navigator = Own<Navigator>())
    {
        navigator->Stop();
    }
    if (Physics* body = Own<Physics>())
    {
        body->SetVelocity(velocity);
    }
    // Played at once, ahead of the state change. The next OnExit stops the sound of the state
    // being left, which is still the current one at this point.
    PlayStateSound(AIRBORNE);
    m_nextState = AIRBORNE;
    SetTrail(true);
}

bool BehaviorBouncyGloop::OnNotify(Subject* sender, Event* event)
{
    if (event == nullptr)
    {
        return false;
    }
    if (IsOwnComponent(sender, ANIMATION))
    {
        // Apart from a kick, these reports are the only way out of CURL, UNCURL and BOUNCE, so the
        // animations of those states must reach an end that is reported.
        switch (m_currState)
        {
        case CURL:
            m_nextState = ROLL;
            break;
        case UNCURL:
            m_nextState = IDLE;
            break;
        case BOUNCE:
            m_nextState = AIRBORNE;
            break;
        default:
            break;
        }
        return true;
    }
    const BouncyGloopTuning& tuning = Tuning();
    if (event->name.find("CollisionEvent") != std::string::npos)
    {
        // Contacts during BOUNCE are dropped too; they count again once the bounce animation has
        // returned the Gloop to AIRBORNE.
        if (m_currState == AIRBORNE)
        {
            // The style is a local, but it points to the member timer, whose count carries over
            // from one contact to the next.
            const AirborneStyle style{1.0f, kDustCloudScale, &m_dustTimer};
            switch (HandleAirborneContact(*event, tuning.creature, style))
            {
            case AirborneOutcome::LANDED:
                m_nextState = IDLE;
                break;
            case AirborneOutcome::BOUNCED:
                m_nextState = BOUNCE;
                break;
            case AirborneOutcome::IGNORED:
                break;
            }
        }
        return false;
    }
    // The test is for the presence of a velocity, not its size: an empty result means no kick,
    // while a zero velocity would still launch.
    if (const std::optional<Vector3d> launch =
            KickVelocity(sender, *event, tuning.creature.kickDistance, tuning.kickAngle, tuning.kickPower))
    {
        Launch(*launch);
    }
    return false;
}
