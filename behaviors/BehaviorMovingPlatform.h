// Gameplay behaviors: a moving platform. It shuttles for ever between the place its level puts it and
// the place of the marker object it is paired with by the level file's "CogID" (the platform holds the
// negative id), waiting the pause time at each end. How it moves follows its Physics body type: a
// static body (type 0) is placed step by step and lands exactly on each end; a heavy body (type 2) is
// given a velocity, so whatever rides on it is carried along by friction, and it turns back early when
// held up for a quarter longer than the trip should take; a dynamic body (type 1) never moves. Touched
// by an object whose name contains "Player", a waiting platform sets off at once.
//
// A platform without a marker, or without a speed above zero, has nowhere to go: it waits for ever.
// Its object carries Transform, Physics, Sprite, a solid BoxCollider with a RigidBody and an
// AudioSource; it plays one sound per state and shows no state animations.
#pragma once

#include "behaviors/Behavior.h"
#include "math/Point3d.h"

class BehaviorMovingPlatform : public Behavior
{
public:
    enum State : int
    {
        SETUP = 0,
        WAITING = 2,
        MOVING = 3,
        STATE_COUNT = 4,
    };

    // A velocity-driven trip gets this much more time than its straight path needs.
    static constexpr float kTripAllowance = 1.25f;

    explicit BehaviorMovingPlatform(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorMovingPlatform(const BehaviorMovingPlatform& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // An optional "Goal" point (replaced by the marker's place when the platform starts), "Audio" (four
    // elements, states 0 to 3), "MovementSpeed" (world units per second) and "Pause" (seconds).
    bool ReadJSON(JsonReader& block) override;
    bool OnNotify(Subject* sender, Event* event) override;
    // It acts only on contacts of its own object.
    ContactHearing HearsContacts() const override { return ContactHearing::OwnObject; }

    // Warns about a speed or a wait no platform can use, at `speedKey` and `pauseKey` of `block`: the
    // archetype's "MovementSpeed" and "Pause", or a level entry's "MovementSpeed" and "PauseTime".
    static void CheckTravel(const JsonReader& block, const char* speedKey, const char* pauseKey);
    // The level file's per-platform "MovementSpeed" and "PauseTime"; the pause applies from the next wait
    // on (the first one already runs with the archetype's).
    void SetMovementSpeed(float speed) { m_speed = speed; }
    void SetPauseTime(float pause) { m_pause = pause; }
    bool TakesEntryKey(std::string_view key) const override { return key == "MovementSpeed"; }
    void TakeEntry(const LevelEntrySettings& settings) override
    {
        if (settings.movementSpeed)
        {
            m_speed = *settings.movementSpeed;
            m_pause = settings.pauseTime;
        }
    }
    float GetMovementSpeed() const { return m_speed; }
    // The end it travels to next.
    const Point3d& GetGoal() const { return m_goal; }

protected:
    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override;

private:
    bool CanTravel() const { return m_hasFarEnd && m_speed > 0.0f; }
    void UpdateByVelocity(float dt);
    void UpdateByPosition(float dt);
    void StartTrip();
    void Arrive();

    // The end it travels to next and the end it comes from; they swap at every arrival.
    Point3d m_goal;
    Point3d m_start;
    // World units per second, and seconds of each wait.
    float m_speed = 0.0f;
    float m_pause = 0.0f;
    // Seconds left of the current wait; during a velocity-driven trip, the time left before it gives up.
    float m_pauseTimer = 0.0f;
    // Set when the platform starts and finds its marker.
    bool m_hasFarEnd = false;
};
