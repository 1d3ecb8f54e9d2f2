// Gameplay behaviors: the level's time bar. It starts counting down as soon as its level becomes
// active, shrinks its x scale in proportion to the time left (its left end moving right, its right end
// staying put) and raises "OutOfTime" once when the time is up. Running out of time harms no one: the
// level score system takes away the level's time medal unless the level was already finished. A level
// that sleeps (under the pause menu) keeps its remaining time; a restarted level counts afresh.
#pragma once

#include "behaviors/Behavior.h"
#include "math/Point3d.h"
#include "math/Vector2d.h"
#include "objects/Timer.h"

class BehaviorLevelTimer : public Behavior
{
public:
    enum State : int
    {
        SETUP = 0,
        START = 1,
        RUNNING = 2,
        STATE_COUNT = 3,
    };

    explicit BehaviorLevelTimer(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorLevelTimer(const BehaviorLevelTimer& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // "Interval": the level's time in seconds, required and positive (a bar cannot shrink over no time;
    // anything else is reported and the behavior is dropped).
    bool ReadJSON(JsonReader& block) override;
    // Hears nothing: the bar runs by itself.
    bool OnNotify(Subject* sender, Event* event) override;
    // No contact changes it.
    ContactHearing HearsContacts() const override { return ContactHearing::None; }

    const Timer& GetTimer() const { return m_timer; }
    bool HasRaisedOutOfTime() const { return m_outOfTimeRaised; }

protected:
    void OnEnter() override;
    void OnUpdate(float dt) override;

private:
    // The countdown; its events name the bar's object.
    Timer m_timer;
    // The bar's full size and place, taken when the countdown is set up.
    Vector2d m_initialScale{1.0f, 1.0f};
    Point3d m_initialTranslation{0.0f, 0.0f, 0.0f};
    bool m_outOfTimeRaised = false;
    // The frames the bar has run for: the trace tells them with the time counted when it runs out, so
    // a slow machine can be seen to count one game step per frame.
    int m_framesRunning = 0;
};
