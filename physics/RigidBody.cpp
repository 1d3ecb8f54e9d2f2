#include "physics/RigidBody.h"

#include "engine/JsonFile.h"
#include "math/MathUtils.h"
#include "objects/Event.h"
#include "objects/GameObject.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/Transform.h"

#include <cmath>

namespace
{
enum class Responders
{
    Nobody,
    A,
    B,
    Both,
};

// Static bodies never move; heavy bodies are immovable for dynamic ones; equal moving types share.
Responders WhoResponds(int typeA, int typeB)
{
    const auto valid = [](int type) { return type >= STATIC_BODY && type <= HEAVY_BODY; };
    if (!valid(typeA) || !valid(typeB))
    {
        return Responders::Nobody;
    }
    if (typeA == typeB)
    {
        return typeA == STATIC_BODY ? Responders::Nobody : Responders::Both;
    }
    if (typeA == STATIC_BODY)
    {
        return Responders::B;
    }
    if (typeA == DYNAMIC_BODY)
    {
        return Responders::A;
    }
    return typeB == STATIC_BODY ? Responders::A : Responders::B;
}

// Takes friction `f` off velocity `v`; when the step would be larger than v's speed along `tangent`,
// it is shrunk by 1 / (1 + excess) instead.
Vector3d ApplyFriction(const Vector3d& v, const Vector3d& f, const Vector3d& tangent)
{
    const float along = Abs(Dot(tangent, v));
    const float step = Abs(Dot(tangent, f));
    const float diff = along - step;
    if (diff >= 0.0f)
    {
        return v - f;
    }
    return v - f * (1.0f / (1.0f - diff));
}

bool IsFinite(const Tuple4& value)
{
    return std::isfinite(value.x) && std::isfinite(value.y);
}

bool IsTrigger(const GameObject* object)
{
    const Collider* collider = object != nullptr ? object->GetComponent<Collider>() : nullptr;
    return collider == nullptr || collider->IsTrigger();
}
} // namespace

RigidBody::RigidBody(GameObject* owner) : Component(RIGID_BODY, owner) {}

RigidBody::RigidBody(const RigidBody& source, GameObject* newOwner) : Component(source, newOwner) {}

std::unique_ptr<Component> RigidBody::Clone(GameObject* newOwner) const
{
    return std::make_unique<RigidBody>(*this, newOwner);
}

void RigidBody::WriteJSON() const
{
    JsonFile& json = JsonFile::Shared();
    json.BeginBlock("RigidBody");
    json.EndBlock();
}

bool RigidBody::OnNotify(Subject*, Event* event)
{
    if (event == nullptr || event->name != "CollisionEvent")
    {
        return false;
    }
    const CollisionEvent* collision = event->AsCollision();
    if (collision == nullptr)
    {
        return false;
    }
    const CollisionEvent contact = *collision;
    // A trigger reports contacts but nothing answers them; so does an object without a collider.
    if (IsTrigger(contact.source) || IsTrigger(contact.other))
    {
        return false;
    }
    Respond(contact);
    return false;
}

void RigidBody::Respond(const CollisionEvent& event)
{
    if (event.source == nullptr || event.other == nullptr)
    {
        return;
    }
    Physics* physicsA = event.source->GetComponent<Physics>();
    Physics* physicsB = event.other->GetComponent<Physics>();
    Transform* transformA = event.source->GetComponent<Transform>();
    Transform* transformB = event.other->GetComponent<Transform>();
    // Without a body on both sides there is nothing to answer with.
    if (physicsA == nullptr || physicsB == nullptr || transformA == nullptr || transformB == nullptr)
    {
        return;
    }

    Point3d pA = transformA->GetTranslation();
    Point3d pB = transformB->GetTranslation();
    Vector3d vA = physicsA->GetVelocity();
    Vector3d vB = physicsB->GetVelocity();
    const float mA = physicsA->GetMass();
    const float mB = physicsB->GetMass();
    const float e = physicsA->GetRestitution() * physicsB->GetRestitution();
    const float mu = physicsA->GetFrictionFactor() * physicsB->GetFrictionFactor();

    const Vector3d& contact = event.vector;
    const Vector3d noDirection(0.0f, 0.0f);
    const Vector3d n = contact.NormalizeOr(noDirection);
    if (n == noDirection)
    {
        return;
    }
    const Vector3d w = vB - vA;
    const float vn = Dot(w, n);
    const Vector3d vt = w - n * vn;
    const Vector3d t = vt.NormalizeOr(noDirection);

    // Friction only on floors and ceilings: walls let bodies slide freely.
    Vector3d fA;
    Vector3d fB;
    if (n.IsPointingDown(kFloorToleranceDegrees) || (-n).IsPointingDown(kFloorToleranceDegrees))
    {
        fA = t * (kFrictionScale * mu * mA * vn);
        fB = (-t) * (kFrictionScale * mu * mB * vn);
    }
    // Bodies drawing apart need no answer. A static body carried by position (a lift) has no velocity
    // of its own, so its carried motion decides: a lift rising into a body at rest on it is not
    // drawing apart from it, however small the body's own rebound.
    const float approach = Dot(physicsB->GetMotion() - physicsA->GetMotion(), n);
    if (vn > 0.0f && approach > 0.0f)
    {
        return;
    }

    const float depth = contact.Length();
    const Vector3d correction = depth < kMinCorrection ? noDirection : n * (depth / kCorrectionDivisor);

    // Massless bodies have no share to split: they answer as if they weighed the same.
    const bool massless = mA + mB == 0.0f;
    const float impulseMassA = massless ? 1.0f : mA;
    const float impulseMassB = massless ? 1.0f : mB;
    const float totalMass = impulseMassA + impulseMassB;
    const float j1 = -(1.0f + e) * vn * totalMass;
    const float j2 = -2.0f * vn / totalMass;

    switch (WhoResponds(physicsA->GetBodyType(), physicsB->GetBodyType()))
    {
    case Responders::B:
        vB = vB + n * j1 * (1.0f / totalMass);
        vB = ApplyFriction(vB, fB, t);
        pB = pB + correction;
        break;
    case Responders::A:
        vA = vA - n * j1 * (1.0f / totalMass);
        vA = ApplyFriction(vA, fA, t);
        pA = pA - correction;
        break;
    case Responders::Both:
        vA = vA - n * j2 * impulseMassB * e;
        vB = vB + n * j2 * impulseMassA * e;
        pA = pA - correction * 0.5f;
        pB = pB + correction * 0.5f;
        break;
    case Responders::Nobody:
        return;
    }

    // Extreme data (masses near the float limit) could overflow; such a contact is left unanswered
    // rather than letting a non-finite value reach a body.
    if (!IsFinite(vA) || !IsFinite(vB) || !IsFinite(pA) || !IsFinite(pB))
    {
        return;
    }
    physicsA->SetVelocity(vA);
    physicsB->SetVelocity(vB);
    transformA->SetTranslation(pA);
    transformB->SetTranslation(pB);
}
