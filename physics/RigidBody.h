// Math and physics: the collision response. A RigidBody listens to its own object's collider and
// answers each CollisionEvent the collider raises by changing both bodies' velocities (restitution,
// and friction on floor-like contacts) and pushing them apart along the contact. The Physics body
// types decide who moves: static bodies never, heavy bodies are not pushed by dynamic ones but push
// them, two bodies of the same moving type share the response. Triggers get no response.
//
// It has no data of its own. The object manager subscribes it to its collider on activation.
#pragma once

#include "objects/Component.h"
#include "objects/Observer.h"

struct CollisionEvent;

class RigidBody : public Component, public Observer
{
public:
    static constexpr ComponentType kType = RIGID_BODY;

    // Fraction of the overlap the bodies are pushed apart by: 1 / 0.8, a quarter more than the overlap,
    // so resting contacts do not touch again at once.
    static constexpr float kCorrectionDivisor = 0.8f;
    // Contacts shallower than this change velocities but not positions.
    static constexpr float kMinCorrection = 0.01f;
    // Friction acts only where the contact normal is within this many degrees of vertical.
    static constexpr float kFloorToleranceDegrees = 10.0f;
    // Share of the normal impulse that friction takes from the tangential motion.
    static constexpr float kFrictionScale = 0.05f;

    explicit RigidBody(GameObject* owner);
    // The copy for `newOwner` (Clone).
    RigidBody(const RigidBody& source, GameObject* newOwner);

    // A fresh RigidBody for `newOwner` ("Component Copied  : [RIGID_BODY]").
    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // The "RigidBody" block holds no keys (Component's own reader).
    void WriteJSON() const override;

    // Answers "CollisionEvent"s (ignores every other event and triggers); never consumes the event.
    bool OnNotify(Subject* sender, Event* event) override;

    // The response to one contact, for the bodies of the event's two objects. Skipped when the event's
    // flag is set, when either object lacks a Physics or a Transform, when the contact has no direction,
    // and when the result would not be finite (bodies of zero total mass are answered as equal masses).
    static void Respond(const CollisionEvent& event);
};
