/*
 * Works out kicks and airborne contacts for the creature behaviors and writes the results straight
 * into the object's Transform and Physics. A kick goes from KickTest to KickVelocity, which only
 * calculates; KickTest then sets the velocity. A contact goes through HandleAirborneContact, which
 * filters it, tries a landing, then a head-butt, and ends in Bounce and its dust cloud. HeadButt
 * and Bounce use both components unchecked, relying on that handler's tests.
 */
#include "behaviors/BehaviorCreature.h"

#include "behaviors/GameServices.h"
#include "graphics/ParticleEmitter.h"
#include "math/MathUtils.h"
#include "objects/Event.h"
#include "objects/Timer.h"
#include "physics/CircleCollider.h"
#include "physics/Navigator.h"
#include "physics/Physics.h"
#include "physics/Transform.h"

BehaviorCreature::BehaviorCreature(GameObject* owner, int stateCount) : Behavior(owner, stateCount) {}

BehaviorCreature::BehaviorCreature(const BehaviorCreature& source, GameObject* newOwner)
    : Behavior(source, newOwner), m_kickAngle(source.m_kickAngle), m_kickPower(source.m_kickPower),
      m_walkSpeed(source.m_walkSpeed)
{
}

GameObject* BehaviorCreature::FindVozer()
{
    return Services().FindActiveObject("Vozer");
}

std::optional<Vector3d> BehaviorCreature::KickVelocity(const Subject* sender, const Event& event,
                                                       float kickDistance, float kickAngle,
                                                       float kickPower) const
{
    if (event.name != "FinishedKick")
    {
        return std::nullopt;
    }
    const GameObject* vozer = FindVozer();
    const auto* kicker = dynamic_cast<const Component*>(sender);
    if (vozer == nullptr || kicker == nullptr || kicker->GetOwner() != vozer)
    {
        return std::nullopt;
    }
    const auto* vozerPlace = vozer->GetComponent<Transform>();
    const Transform* place = Own<Transform>();
    if (vozerPlace == nullptr || place == nullptr)
    {
        return std::nullopt;
    }
    const Point3d& vozerAt = vozerPlace->GetTranslation();
    const auto* navigator = Own<Navigator>();
    const float distance = navigator != nullptr ? navigator->DistanceTo(vozerAt, false, false)
                                                : Distance(place->GetTranslation(), vozerAt);
    // Strict and negated, so a distance equal to the reach is refused, and so is NaN.
    if (!(distance < kickDistance))
    {
        return std::nullopt;
    }
    // Vozer's facing is the sign of his horizontal scale. With him at x 10 and the creature at 8,
    // side is -1, so the kick passes only while his scale is negative.
    const float side = Sign(place->GetTranslation().x - vozerAt.x);
    const float facing = Sign(vozerPlace->GetScale().x);
    if (side != facing)
    {
        return std::nullopt;
    }
    // At power 35 and 60 degrees this is about (17.5, 30.3) for a creature on his right and
    // (-17.5, 30.3) on his left.
    return Vector3d(side * Cos(kickAngle), Sin(kickAngle)) * kickPower;
}

bool BehaviorCreature::KickTest(const Subject* sender, const Event& event, float kickDistance)
{
    Physics* body = Own<Physics>();
    if (body == nullptr)
    {
        return false;
    }
    const std::optional<Vector3d> launch =
        KickVelocity(sender, event, kickDistance, m_kickAngle, m_kickPower);
    if (!launch)
    {
        return false;
    }
    // Replaces the old velocity, so a creature already moving leaves no faster than a resting one.
    body->SetVelocity(*launch);
    return true;
}

BehaviorCreature::AirborneOutcome BehaviorCreature::HandleAirborneContact(const Event& event,
                                                                          const CreatureTuning& tuning,
                                                                          const AirborneStyle& style)
{
    const std::optional<CollisionContact> contact = CollisionContact::Of(&event, GetOwner());
    if (!contact)
    {
        return AirborneOutcome::IGNORED;
    }
    const auto* touched = contact->other->GetComponent<Collider>();
    if (touched != nullptr && touched->IsTrigger())
    {
        return AirborneOutcome::IGNORED;
    }
    const Vector3d r = contact->towardsOther;
    // A contact without a direction says nowhere to bounce to (and would turn the creature by NaN).
    const Vector3d away = -r.NormalizeOr(Vector3d(0.0f, 0.0f));
    if (away.LengthSquared() == 0.0f)
    {
        return AirborneOutcome::IGNORED;
    }
    Transform* place = Own<Transform>();
    Physics* body = Own<Physics>();
    if (place == nullptr || body == nullptr)
    {
        return AirborneOutcome::IGNORED;
    }
    // Both conditions are needed: with a rest speed of 2, a floor contact at vertical speed -1.5
    // lands, while one at -5 goes on to bounce.
    if (r.IsPointingDown(kLandingDegrees) && Abs(body->GetVelocity().y) < tuning.restSpeed)
    {
        place->SetRotation(0.0f);
        SetTrail(false);
        return AirborneOutcome::LANDED;
    }
    // The head-butt comes on top of the bounce, not instead of it. Its extra power is added after
    // HeadButt, which overwrites the vertical speed and would wipe out an earlier push.
    if (contact->other->Name().find("Vozer") != std::string::npos && r.IsPointingDown(tuning.headButtAngle))
    {
        HeadButt(*contact->other, away, style.headButtShare);
        body->SetVelocity(body->GetVelocity() + away * tuning.headButtPower);
    }
    Bounce(r, tuning, style);
    return AirborneOutcome::BOUNCED;
}

void BehaviorCreature::HeadButt(const GameObject& vozer, const Vector3d& up, float share)
{
    Transform* place = Own<Transform>();
    Physics* body = Own<Physics>();
    place->SetTranslation(place->GetTranslation() + up * kHeadButtLift);
    const auto* vozerBody = vozer.GetComponent<Physics>();
    const float vozerSpeedY = vozerBody != nullptr ? vozerBody->GetVelocity().y : 0.0f;
    Vector3d velocity = body->GetVelocity();
    // Falling at -10 on a still Vozer, with restitution 1 and share 0.65, gives 1 * 0.65 * (0 +
    // 10) = 6.5 upwards; the horizontal speed is kept.
    velocity.y = body->GetRestitution() * share * (vozerSpeedY - velocity.y);
    body->SetVelocity(velocity);
}

void BehaviorCreature::Bounce(const Vector3d& towardsOther, const CreatureTuning& tuning,
                              const AirborneStyle& style)
{
    Transform* place = Own<Transform>();
    Physics* body = Own<Physics>();
    const Vector2d scale = place->GetScale();
    place->SetScale(Abs(scale.x), Abs(scale.y));
    const Vector3d away = -towardsOther.Normalize();
    // An away direction of straight up means upright: a floor gives pi/2 - pi/2 = 0, and a wall on
    // the left gives -pi/2, feet to the wall.
    const float feetToContact = away.Angle() - kPi / 2.0f;
    place->SetRotation(feetToContact);
    body->SetVelocity(body->GetVelocity() + away * tuning.bouncePower);
    if (style.dustTimer == nullptr)
    {
        SpawnDustCloud(towardsOther, feetToContact, style.dustCloudScale);
    }
    else if (style.dustTimer->GetRemaining() == 0.0f)
    {
        SpawnDustCloud(towardsOther, feetToContact, style.dustCloudScale);
        // Restarted only when a cloud appears, so unbroken contact still leaves one from time to
        // time instead of holding them back for good.
        style.dustTimer->SetAndStart(kDustCloudGap);
    }
}

void BehaviorCreature::SpawnDustCloud(const Vector3d& towardsOther, float rotation, float scale)
{
    const Transform* place = Own<Transform>();
    if (place == nullptr)
    {
        return;
    }
    const auto* circle = Own<CircleCollider>();
    // Without a circle the cloud appears at the creature's own position.
    const float radius = circle != nullptr ? circle->GetRadius() : 0.0f;
    const Vector3d offset = towardsOther.Normalize() * radius;
    // The comparison is exact: a contact even slightly off horizontal gets the ordinary cloud.
    const char* name = towardsOther.y == 0.0f ? "DustCloudFXVert" : "DustCloudFX";
    Services().SpawnObject(name, place->GetTranslation() + offset, Vector2d(scale, scale), rotation);
}

void BehaviorCreature::SetTrail(bool on)
{
    if (auto* trail = Own<ParticleEmitter>())
    {
        trail->SetEmitting(on);
    }
}
