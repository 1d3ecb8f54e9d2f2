/*
 * Runs a wandering creature that can be kicked. A timer and the Navigator alternate it between
 * IDLE and WALK in OnUpdate, while OnNotify handles the flight: a kick leads to AIRBORNE, and
 * contacts there lead to BOUNCE or back to IDLE. Both only request a state, so the new animation
 * appears with OnEnter in the next Update. Timing and contact values sit in one shared tuning
 * object, whereas kick power, kick angle, walk speed and wander range are members of each Gloop.
 */
#include "behaviors/BehaviorBabyGloop.h"

#include "engine/JsonFile.h"
#include "math/MathUtils.h"
#include "objects/Event.h"
#include "physics/Navigator.h"
#include "physics/Transform.h"

#include <algorithm>

namespace
{
constexpr float kDegreesToRadians = kPi / 180.0f;
} // namespace

BehaviorBabyGloop::BehaviorBabyGloop(GameObject* owner) : BehaviorCreature(owner, STATE_COUNT)
{
    StartFrom(IDLE);
}

BehaviorBabyGloop::BehaviorBabyGloop(const BehaviorBabyGloop& source, GameObject* newOwner)
    : BehaviorCreature(source, newOwner), m_maxWander(source.m_maxWander)
{
    StartFrom(IDLE);
}

std::unique_ptr<Component> BehaviorBabyGloop::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorBabyGloop>(*this, newOwner);
}

BabyGloopTuning& BehaviorBabyGloop::Tuning()
{
    static BabyGloopTuning tuning;
    return tuning;
}

bool BehaviorBabyGloop::ReadJSON(JsonReader& block)
{
    BabyGloopTuning& tuning = Tuning();
    block.Float("RestSpeed", tuning.creature.restSpeed);
    block.Float("KickDistance", tuning.creature.kickDistance);
    block.Float("MinBehaviorTime", tuning.minBehaviorTime);
    block.Float("MaxBehaviorTime", tuning.maxBehaviorTime);
    block.Float("MinDistance", tuning.minDistance);
    block.Float("MaxDistance", tuning.maxDistance);
    block.Float("KickPower", m_kickPower);
    // The member is in radians and the key in degrees: 90 in the block is stored as about 1.571.
    // When the read fails the member is not written, which spares it a round trip through degrees.
    float kickDegrees = m_kickAngle / kDegreesToRadians;
    if (block.Float("KickAngle", kickDegrees))
    {
        m_kickAngle = kickDegrees * kDegreesToRadians;
    }
    block.Float("WalkSpeed", m_walkSpeed);
    block.Float("MaxWander", m_maxWander);
    block.Float("HeadButtPower", tuning.creature.headButtPower);
    block.Float("HeadButtAngle", tuning.creature.headButtAngle);
    block.Float("BouncePower", tuning.creature.bouncePower);
    // Both results are taken before they are combined, so a failure in "Animations" does not keep
    // "Audio" from being read.
    const bool animations = ReadAnimationsBlock(block);
    const bool audio = ReadAudioBlock(block);
    block.CheckKnownKeys({"RestSpeed", "KickDistance", "MinBehaviorTime", "MaxBehaviorTime", "MinDistance",
                          "MaxDistance", "KickPower", "KickAngle", "WalkSpeed", "MaxWander", "HeadButtPower",
                          "HeadButtAngle", "BouncePower", "Animations", "Audio"});
    block.CheckAtLeast("MinBehaviorTime", 0, "the shortest idle pause, in seconds");
    if (const JsonValue* shortest = block.Find("MinBehaviorTime");
        shortest != nullptr && shortest->IsNumber())
    {
        block.CheckAtLeast(
            "MaxBehaviorTime", shortest->GetDouble(),
            "the longest idle pause cannot be shorter than the shortest (\"MinBehaviorTime\")");
    }
    block.CheckAbove("KickPower", 0, "a kick without power leaves the Gloop where it is");
    return block.Ok() && animations && audio;
}

void BehaviorBabyGloop::OnEnter()
{
    if (m_prevState == -1)
    {
        // A fresh copy never starts with its trail showing, wherever its archetype lists the emitter.
        SetTrail(false);
    }
    ShowStateAnimation(m_currState);
    if (auto* navigator = Own<Navigator>())
    {
        navigator->SetSpeed(m_walkSpeed);
    }
    // Leaving the ground makes the old home stale. The flag survives any number of bounces and is
    // used up by the next IDLE. An IDLE that follows a WALK finds it false and keeps the home,
    // otherwise the wander range would drift with every walk.
    if (m_currState == AIRBORNE || m_currState == BOUNCE)
    {
        m_rehome = true;
    }
    else if (m_currState == IDLE && m_rehome)
    {
        if (const Transform* place = Own<Transform>())
        {
            m_homeX = place->GetTranslation().x;
        }
        m_rehome = false;
    }
    // The kick plays the Airborne sound itself; bounces back into the air stay quiet.
    if (m_currState != AIRBORNE)
    {
        PlayStateSound(m_currState);
    }
}

void BehaviorBabyGloop::OnExit()
{
    StopStateSound();
}

void BehaviorBabyGloop::OnUpdate(float dt)
{
    // The timer runs down in every state, flight included. A Gloop that lands with it at or below
    // zero therefore starts walking in the same Update that enters IDLE, as a fresh copy does with
    // its timer of 0.
    m_behaviorTimer -= dt;
    auto* navigator = Own<Navigator>();
    switch (m_currState)
    {
    case IDLE:
        if (m_behaviorTimer <= 0.0f)
        {
            StartWalking();
        }
        break;
    case WALK:
        // A walk ends when its time is up or when Navigate returns true, and at once without a
        // Navigator. Each way the pause that follows is the minimum time, 1 second by default.
        // Only the timeout has to stop the Navigator itself, since the goal may still lie ahead.
        if (m_behaviorTimer <= 0.0f)
        {
            m_behaviorTimer = Tuning().minBehaviorTime;
            m_nextState = IDLE;
            if (navigator != nullptr)
            {
                navigator->Stop();
            }
        }
        else if (navigator == nullptr || navigator->Navigate())
        {
            m_behaviorTimer = Tuning().minBehaviorTime;
            m_nextState = IDLE;
        }
        break;
    default:
        break;
    }
}

void BehaviorBabyGloop::StartWalking()
{
    const BabyGloopTuning& tuning = Tuning();
    // This random period is the time limit of the walk about to start.
    m_behaviorTimer = RandomFloat(tuning.minBehaviorTime, tuning.maxBehaviorTime);
    const Transform* place = Own<Transform>();
    const float ownX = place != nullptr ? place->GetTranslation().x : m_homeX;
    const float step = RandomFloat(-tuning.maxDistance, tuning.maxDistance);
    // With home at 10, a wander of 4, the Gloop at 12 and a step of 5, the target 17 is cut to 14.
    // Abs keeps the lower bound below the upper one for a negative "MaxWander", as std::clamp
    // requires.
    const float targetX = std::clamp(ownX + step, m_homeX - Abs(m_maxWander), m_homeX + Abs(m_maxWander));
    if (auto* navigator = Own<Navigator>())
    {
        navigator->SetGoal(Point3d(targetX, 0.0f, 0.0f));
    }
    m_nextState = WALK;
}

void BehaviorBabyGloop::Launch()
{
    // The current state is still the old one here, so the OnExit of the next Update stops that
    // state's sound and not this one.
    PlayStateSound(AIRBORNE);
    m_nextState = AIRBORNE;
    SetTrail(true);
}

bool BehaviorBabyGloop::OnNotify(Subject* sender, Event* event)
{
    if (event == nullptr)
    {
        return false;
    }
    // The owner's animation reports end here in every state, so they never reach the contact or
    // kick tests. Only BOUNCE acts on one.
    if (IsOwnComponent(sender, ANIMATION))
    {
        if (m_currState == BOUNCE)
        {
            m_nextState = AIRBORNE;
        }
        return true;
    }
    if (event->name.find("CollisionEvent") != std::string::npos)
    {
        // Contacts count only in flight, so touching the ground while walking changes nothing.
        // Several contacts may arrive before the next Update; each is handled, and the last one
        // not IGNORED decides the state.
        if (m_currState == AIRBORNE)
        {
            switch (HandleAirborneContact(*event, Tuning().creature))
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
    if (KickTest(sender, *event, Tuning().creature.kickDistance))
    {
        Launch();
    }
    return false;
}
