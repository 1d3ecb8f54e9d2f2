// Gameplay behaviors: a door. It slides 5.5 units up to open and back down to close when the one object
// it is paired with by the level file's "CogID" (the door holds the negative id; usually a switch or a
// push pad) raises an event whose name ends in " On" (it opens) or " Off" (it closes): the partner's
// name + " On" or " Off", whatever the name itself holds. Holding the debug key binding 1 opens every door;
// letting go closes them again. The door moves its Transform directly at the class-wide speed, shows one
// animation and plays one sound per state, and lets its particle emitter (if any) puff while it moves.
//
// Its object carries Transform, a static Physics, Sprite, Animation, a solid BoxCollider with a
// RigidBody (so it blocks Vozer and the creatures while shut), an optional ParticleSystem and an
// AudioSource.
#pragma once

#include "behaviors/Behavior.h"
#include "math/Point3d.h"

class BehaviorDoor : public Behavior
{
public:
    enum State : int
    {
        CLOSED = 0,
        OPEN = 1,
        CLOSING = 2,
        OPENING = 3,
        STATE_COUNT = 4,
    };

    // How far above its closed position an open door rests, in world units.
    static constexpr float kOpenHeight = 5.5f;
    // A moving door this close to its end (world units) stops there.
    static constexpr float kArrivalDistance = 0.05f;
    // The debug key binding that opens every door.
    static constexpr int kOpenAllBinding = 1;

    explicit BehaviorDoor(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorDoor(const BehaviorDoor& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // "Speed" (world units per second, class-wide), "Animations" and "Audio" (Closed, Open, Closing,
    // Opening); all required.
    bool ReadJSON(JsonReader& block) override;
    bool OnNotify(Subject* sender, Event* event) override;

    // The speed of every door (the block read last decides); a negative value counts as its size.
    static float& Speed();

    // The level file's "MoveGoal" of this door's entry; kept for the data's sake, the door's travel does
    // not depend on it.
    void SetMoveGoal(const Point3d& goal) { m_moveGoal = goal; }
    const Point3d& GetMoveGoal() const { return m_moveGoal; }

protected:
    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override;

private:
    void TakePositionsFromHere();
    bool RequestOpen();
    bool RequestClose();
    // One step of `dt` towards `goal`; true once the door is within the arrival distance (it is then
    // placed exactly on the goal).
    bool MoveTowards(const Point3d& goal, float dt);

    // Where the door rests shut and open: taken from where it stands whenever a shut door starts to open
    // (and when it is built), kept while it moves, so a reversed door heads back to the same ends.
    Point3d m_closedPosition;
    Point3d m_openPosition;
    Point3d m_moveGoal;
    // Whether binding 1 was held when this door last sampled it.
    bool m_lastBindingHeld = false;
};
