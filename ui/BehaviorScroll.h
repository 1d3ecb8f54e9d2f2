// Menus and progression: a scrolling screen such as the credits roll. It waits, moves its object across
// the view until the object's box no longer covers the view's leading edge (the bottom edge when it
// moves up, the top edge when it moves down), waits again and asks for its next game state. A player who
// has seen enough asks at once: a click anywhere, or a menu key that presses or goes back (Enter, Space,
// Escape, or their gamepad buttons). The change is never a slide. The
// object needs a Physics component to move; without a box collider it scrolls for a fixed time instead.
//
// Every wait counts down in place: a level object is a fresh copy of its archetype, so each showing of
// the screen starts with the archetype's values.
#pragma once

#include "behaviors/Behavior.h"
#include "math/Point3d.h"
#include "math/Vector2d.h"

#include <string>

class BehaviorScroll : public Behavior
{
public:
    enum State : int
    {
        WAITING_TO_START = 0,
        SCROLLING = 1,
        WAITING_TO_FINISH = 2,
    };

    static constexpr float kDefaultStartWait = 2.0f;
    // Seconds of scrolling for an object without a box collider.
    static constexpr float kDefaultScrollTime = 20.0f;
    static constexpr float kDefaultEndWait = 3.0f;
    // World units per second.
    static constexpr Vector2d kDefaultVelocity{0.0f, -3.0f};

    explicit BehaviorScroll(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorScroll(const BehaviorScroll& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // "NextLevel" (string), "StartWait" and "EndWait" (seconds) required; "ScrollVelocity" ({"x", "y"},
    // world units per second) optional.
    bool ReadJSON(JsonReader& block) override;
    bool OnNotify(Subject* sender, Event* event) override;
    // No contact changes it.
    ContactHearing HearsContacts() const override { return ContactHearing::None; }

    const std::string& GetNextLevel() const { return m_nextLevel; }
    const Vector2d& GetScrollVelocity() const { return m_scrollVelocity; }
    // The point of the view's leading edge the box must keep covering, as of the latest state change.
    const Point3d& GetEdgePoint() const { return m_edgePoint; }

protected:
    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override;

private:
    void SetVelocity(const Vector2d& velocity);
    bool ReachedTheEdge(float dt);

    std::string m_nextLevel = "GS_MainMenu";
    float m_startWait = kDefaultStartWait;
    float m_scrollTime = kDefaultScrollTime;
    float m_endWait = kDefaultEndWait;
    Vector2d m_scrollVelocity = kDefaultVelocity;
    Point3d m_edgePoint{0.0f, 0.0f, 0.0f};
};
