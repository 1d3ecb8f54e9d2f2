// Menus and progression: a picture that tells the player what to press or what works, where it is first
// needed (the controls in the first seconds of the first level, the way on from a podium, the skip of
// the credits, the medal at the end of the time bar). It shows its keyboard look, or its gamepad look
// while the last key pressed came from a pad; after "Seconds" of its level (none: it stays) it shrinks
// away; the event named "GoneOn" (for example "OutOfTime") turns it to its gone look for good.
#pragma once

#include "behaviors/Behavior.h"
#include "math/Vector2d.h"

#include <string>

class BehaviorHint : public Behavior
{
public:
    enum State : int
    {
        KEYS = 0,
        PAD = 1,
        GONE = 2,
        STATE_COUNT = 3,
    };

    // How long the hint takes to shrink away once its time is up.
    static constexpr float kShrinkSeconds = 0.35f;

    explicit BehaviorHint(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorHint(const BehaviorHint& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // "Animations" (keys look, pad look, gone look; a missing look keeps the one before it), optional
    // "Seconds" (number, 0 or absent: shown for good) and "GoneOn" (an event name).
    bool ReadJSON(JsonReader& block) override;
    bool OnNotify(Subject* sender, Event* event) override;
    // It goes at its named event: a contact only when that is "CollisionEvent".
    ContactHearing HearsContacts() const override;

    float GetShownSeconds() const { return m_shown; }
    bool IsGone() const { return m_gone; }

protected:
    void OnEnter() override;
    void OnUpdate(float dt) override;

private:
    // The look for `state`, or the nearest look before it that the data gave.
    void ShowLook(int state);

    float m_seconds = 0.0f;
    std::string m_goneOn;
    float m_shown = 0.0f;
    bool m_gone = false;
    bool m_scaleTaken = false;
    Vector2d m_restingScale;
};
